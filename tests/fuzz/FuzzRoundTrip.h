#pragma once

// For the targets that build documents: every open document is saved, opened again and saved
// once more; a refusal of the reader, or saved bytes that differ, is a finding (abort), since
// whatever the host makes must open again as the same document.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/document/Documents.h"
#include "tests/fuzz/FuzzInputFile.h"

inline void ExpectSameDocumentReopened(IDataBase* db, const char* what)
{
    const std::string path = FuzzFolder() + "/saved.json";
    std::string error;
    if (!host::SaveDocument(db, path, &error)) {
        std::fprintf(stderr, "%s: the document cannot be saved: %s\n", what, error.c_str());
        std::abort();
    }
    const std::string saved = host::DocumentToJSON(db);
    IDataBase* reopened = host::Documents::Open(path, &error);
    if (!reopened) {
        std::fprintf(stderr, "%s: the saved document does not open again: %s\n", what, error.c_str());
        std::abort();
    }
    const std::string again = host::DocumentToJSON(reopened);
    host::Documents::Close(reopened);
    if (again != saved) {
        size_t at = 0;
        while (at < saved.size() && at < again.size() && saved[at] == again[at]) ++at;
        const size_t from = at > 80 ? at - 80 : 0;
        std::fprintf(stderr, "%s: the reopened document saves other bytes, from byte %zu:\n  saved:  %s\n  again:  %s\n",
                     what, at, saved.substr(from, 160).c_str(), again.substr(from, 160).c_str());
        std::abort();
    }
}

// Every document open now.
inline void ExpectOpenDocumentsReopened(const char* what)
{
    const std::vector<IDataBase*> open = host::Documents::All();
    for (IDataBase* db : open) ExpectSameDocumentReopened(db, what);
}
