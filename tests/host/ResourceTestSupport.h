#pragma once

// Resource definitions given as text, installed through a file in a fresh temporary folder.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/app/Resources.h"

namespace restest {

inline bool InstallText(const std::string& json, std::string* error, PluginResources* out = nullptr)
{
    std::string folder = (std::filesystem::temp_directory_path() / "plexa-resources-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        if (error) *error = "no temporary folder";
        return false;
    }
    const std::string path = folder + "/test.resources.json";
    std::ofstream(path) << json;
    const bool ok = Resources::Install(path, out, error);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return ok;
}

}  // namespace restest
