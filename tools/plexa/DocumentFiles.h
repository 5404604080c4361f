#pragma once

// The documents the commands open and the files they write into an --out folder.

#include <string>
#include <vector>

class IDataBase;

namespace plexa {

// A file the command opened: an output of the same name would destroy it.
struct OpenedFile {
    std::string path;
    std::string as;  // "--into", "--front", "the layout file", ...
};

// A file name from a document name: no folder separators, control characters or leading
// dots, so that the output stays inside its folder.
std::string SafeFileName(const std::string& name, const std::string& fallback);

// Saves the document (json) and draws its proofs into dir; refuses, before writing anything,
// an output that is a file the command opened. Says each file written and removed.
bool WriteDocument(IDataBase* db, const std::string& dir, const std::string& name, bool json,
                   const std::vector<OpenedFile>& opened);

// True when the path's extension, ignoring case, is extension (".klv").
bool HasExtension(const std::string& path, const char* extension);

// Opens a saved document; null, after saying why ("plexa: AS PATH ..."), when it cannot.
IDataBase* OpenDocument(const std::string& path, const char* as);

}  // namespace plexa
