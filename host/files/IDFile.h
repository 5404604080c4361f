#pragma once

#include <string>

#include "host/base/HostAPI.h"

// A file specification: a path in the file system (UTF-8).
class HOST_API IDFile {
public:
    IDFile() = default;
    explicit IDFile(std::string path) : fPath(std::move(path)) {}
    const std::string& GetPath() const { return fPath; }
    bool IsEmpty() const { return fPath.empty(); }
    friend bool operator==(const IDFile& a, const IDFile& b) { return a.fPath == b.fPath; }

private:
    std::string fPath;
};
