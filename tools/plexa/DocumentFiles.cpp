#include "DocumentFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/document/Documents.h"
#include "host/document/IDocument.h"
#include "host/objmodel/HostIDs.h"

namespace plexa {

namespace fs = std::filesystem;

std::string SafeFileName(const std::string& name, const std::string& fallback)
{
    std::string out;
    for (unsigned char c : name) out.push_back(c < 0x20 || c == 0x7F || c == '/' || c == '\\' ? '_' : char(c));
    while (!out.empty() && (out.front() == '.' || out.front() == ' ')) out.erase(0, 1);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (out.size() > 200) out.resize(200);
    return out.empty() ? fallback : out;
}

namespace {

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

int32 SpreadCount(IDataBase* db)
{
    InterfacePtr<ISpreadList> spreads(static_cast<ISpreadList*>(db->Instantiate(db->GetRootUID(), host::IID_ISPREADLIST)));
    return spreads ? spreads->GetSpreadCount() : 0;
}

std::string ProofName(const std::string& name, int32 n) { return name + "-spread-" + std::to_string(n) + ".svg"; }

// Proofs NAME-spread-N.svg of the folder whose N lies beyond the document's spreads (left
// by an earlier document of that name).
std::vector<fs::path> StaleProofs(const std::string& dir, const std::string& name, int32 spreads)
{
    std::vector<fs::path> stale;
    const std::string prefix = name + "-spread-";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string leaf = e.path().filename().string();
        if (leaf.size() <= prefix.size() + 4 || leaf.compare(0, prefix.size(), prefix) != 0 ||
            leaf.compare(leaf.size() - 4, 4, ".svg") != 0)
            continue;
        const std::string n = leaf.substr(prefix.size(), leaf.size() - prefix.size() - 4);
        if (n.empty() || n.size() > 6 || n[0] == '0' || n.find_first_not_of("0123456789") != std::string::npos) continue;
        if (std::stoi(n) > spreads && e.is_regular_file(ec)) stale.push_back(e.path());
    }
    std::sort(stale.begin(), stale.end());
    return stale;
}

}  // namespace

// Saves the document (json) and draws its proofs into dir; refuses, before writing anything,
// an output that is a file the command opened. Says each file written and removed.
bool WriteDocument(IDataBase* db, const std::string& dir, const std::string& name, bool json,
                   const std::vector<OpenedFile>& opened)
{
    const int32 spreads = SpreadCount(db);
    std::vector<std::string> outputs;
    if (json) outputs.push_back((fs::path(dir) / (name + ".json")).string());
    for (int32 n = 1; n <= spreads; ++n) outputs.push_back((fs::path(dir) / ProofName(name, n)).string());
    std::vector<fs::path> stale = StaleProofs(dir, name, spreads);
    for (const auto& o : opened) {
        for (const auto& out : outputs)
            if (SameFile(out, o.path)) {
                std::fprintf(stderr, "plexa: --out: %s would overwrite %s, which this command opened (%s); nothing was saved\n",
                             out.c_str(), o.path.c_str(), o.as.c_str());
                return false;
            }
        stale.erase(std::remove_if(stale.begin(), stale.end(), [&](const fs::path& p) { return SameFile(p, o.path); }),
                    stale.end());
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string error;
    if (json && !host::SaveDocument(db, outputs[0], &error)) {
        std::fprintf(stderr, "plexa: %s\n", error.c_str());
        return false;
    }
    if (json) std::fprintf(stderr, "plexa: wrote %s (the document)\n", outputs[0].c_str());
    std::vector<std::string> written;
    const bool drawn = host::WriteSpreadProofs(db, dir, name, &written, &error);
    for (const auto& w : written) std::fprintf(stderr, "plexa: wrote %s\n", w.c_str());
    if (!drawn) {
        std::fprintf(stderr, "plexa: %s\n", error.c_str());
        return false;
    }
    for (const auto& p : stale) {
        if (fs::remove(p, ec))
            std::fprintf(stderr, "plexa: removed %s (an older proof: the document has %d spreads)\n", p.string().c_str(),
                         int(spreads));
        else
            std::fprintf(stderr, "plexa: %s: an older proof that cannot be removed (%s)\n", p.string().c_str(),
                         ec.message().c_str());
    }
    return true;
}

bool HasExtension(const std::string& path, const char* extension)
{
    std::string e = fs::path(path).extension().string();
    for (char& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
    return e == extension;
}

// Why the file is no saved document, in a sentence (after "plexa: FILE "), from a look at
// the file and the open's own message.
std::string NotADocument(const std::string& path, const std::string& openError)
{
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "is a folder, not a saved document";
    if (!fs::exists(path, ec)) return "does not exist";
    if (HasExtension(path, ".klv") || HasExtension(path, ".klvx") || HasExtension(path, ".nrc") ||
        HasExtension(path, ".cf"))
        return "is a layout file, not a saved document: use plexa import";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read";
    char lead[8] = {};
    in.read(lead, sizeof lead);
    if (in.gcount() == 0) return "is empty, not a saved document";
    if (IDataBase::BeginsLikeDataBase(lead, size_t(in.gcount()))) return "is a workspace file, not a saved document";
    // The open's message without the file name and without the JSON library's own text.
    std::string why = openError;
    if (why.compare(0, path.size() + 2, path + ": ") == 0) why = why.substr(path.size() + 2);
    if (why.compare(0, 8, "not JSON") == 0) return "is not a saved document (it is not JSON)";
    if (const size_t at = why.find(" ("); at != std::string::npos && why.compare(0, 24, "a value of the wrong kind") == 0)
        why = why.substr(0, at);
    return "is not a saved document that can be opened: " + why;
}

IDataBase* OpenDocument(const std::string& path, const char* as)
{
    std::string error;
    IDataBase* db = host::Documents::Open(path, &error);
    if (!db) std::fprintf(stderr, "plexa: %s%s %s\n", as, path.c_str(), NotADocument(path, error).c_str());
    return db;
}

}  // namespace plexa
