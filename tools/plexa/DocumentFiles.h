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

// Before a command works: --out DIR is a folder, or can be made, that the command can write.
// 0 when it is; else the exit code (64 not a folder, 1 cannot be written) after saying why,
// ending with the words nothing ("nothing was imported").
int CheckOutputFolder(const std::string& dir, const char* nothing);

struct OutputChoice {
    bool json = true;        // the document itself, beside its proofs
    bool overwrite = false;  // --overwrite: a document of the same name in dir is replaced
    bool verbose = false;    // --verbose: one line per proof written or removed, else one for all
};

// The first file of a document of that name (file name) in dir: NAME.json or one of its
// proofs; empty when dir holds none.
std::string ExistingOutput(const std::string& dir, const std::string& name);

// Saves the document (NAME.json, when choice.json) and its proofs into dir, and removes older
// proofs of that name beyond its spreads. Refuses, before writing anything, an output that is
// a file the command opened (1) and, without choice.overwrite, a document or proofs of that
// name already there (64). Everything is written under temporary names first and put in
// place together; a failed write leaves dir as it was. Says each file written and removed.
// 0 when saved, else the exit code.
int WriteDocument(IDataBase* db, const std::string& dir, const std::string& name, const OutputChoice& choice,
                  const std::vector<OpenedFile>& opened);

// True when the path's extension, ignoring case, is extension (".klv").
bool HasExtension(const std::string& path, const char* extension);

// Why the file cannot be opened for reading, in the system's words ("No such file or
// directory", "Permission denied", "it is a folder").
std::string WhyUnreadable(const std::string& path);

// Opens a saved document; null, after saying why ("plexa: AS PATH ..."), when it cannot.
IDataBase* OpenDocument(const std::string& path, const char* as);

}  // namespace plexa
