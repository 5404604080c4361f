/*
 * Opens the documents that commands work on, explains why a file cannot be used, and saves a
 * document with its spread proofs into an output folder. A command first asks CheckOutputFolder
 * whether the folder can take files, and calls WriteDocument once it has a document. WriteDocument
 * works out the names of all its outputs, refuses conflicts while nothing has been touched, writes
 * into a temporary folder inside the target, and then renames the files into place. The proof name
 * pattern is shared state in effect: StaleProofs recognises older files by it, and ExistingOutput
 * finds a saved document through StaleProofs. Temporary and newly made folders are registered with
 * Interruption until the save is finished or undone.
 */
#include "DocumentFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "host/document/Documents.h"
#include "host/document/IDocument.h"
#include "host/objmodel/HostIDs.h"
#include "Interruption.h"

namespace plexa {

namespace fs = std::filesystem;

std::string SafeFileName(const std::string& name, const std::string& fallback)
{
    // "../Ads" becomes ".._Ads" when the slash is replaced, then "_Ads" when the leading dots go,
    // so the result cannot climb out of its folder. The order matters: replacing comes first,
    // trimming second. A name of dots and spaces ends up empty and gives the fallback, which is
    // returned as it was passed.
    std::string out;
    for (unsigned char c : name) out.push_back(c < 0x20 || c == 0x7F || c == '/' || c == '\\' ? '_' : char(c));
    while (!out.empty() && (out.front() == '.' || out.front() == ' ')) out.erase(0, 1);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // The cut leaves room for endings such as "-spread-12.svg" within the 255 bytes that common
    // file systems allow for a name.
    if (out.size() > 200) out.resize(200);
    return out.empty() ? fallback : out;
}

namespace {

bool SameFile(const std::string& a, const std::string& b)
{
    // Compares the files that the paths lead to, so a link or another spelling of the same path
    // counts as the same file. Both must exist first, since equivalent reports an error for
    // missing ones.
    std::error_code ec;
    return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

int32 SpreadCount(IDataBase* db)
{
    // The spread list is an interface of the document's root object. A database without one counts
    // as having no spreads, and then no proofs are expected.
    InterfacePtr<ISpreadList> spreads(static_cast<ISpreadList*>(db->Instantiate(db->GetRootUID(), host::IID_ISPREADLIST)));
    return spreads ? spreads->GetSpreadCount() : 0;
}

// WriteSpreadProofs has to name its files in the same way, because WriteDocument looks for these
// names in the temporary folder when it renames.
std::string ProofName(const std::string& name, int32 n) { return name + "-spread-" + std::to_string(n) + ".svg"; }

// Proofs NAME-spread-N.svg of the folder whose N lies beyond the document's spreads (left
// by an earlier document of that name).
std::vector<fs::path> StaleProofs(const std::string& dir, const std::string& name, int32 spreads)
{
    std::vector<std::pair<int, fs::path>> stale;
    const std::string prefix = name + "-spread-";
    std::error_code ec;
    // With the error code passed, a folder that does not exist yields no entries instead of an
    // exception, so a new --out folder has no stale proofs.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string leaf = e.path().filename().string();
        // The length test comes first and keeps the comparison of the last four characters in
        // range. For the name "Ads" the prefix has 11 characters; "Ads-spread-7.svg" has 16, more
        // than 11 + 4, so one character is left for the number.
        if (leaf.size() <= prefix.size() + 4 || leaf.compare(0, prefix.size(), prefix) != 0 ||
            leaf.compare(leaf.size() - 4, 4, ".svg") != 0)
            continue;
        const std::string n = leaf.substr(prefix.size(), leaf.size() - prefix.size() - 4);
        // Accepts a number only as ProofName writes it: "7" matches, while "07" and "7b" belong to
        // some other file and are left alone. The limit of six digits keeps std::stoi from
        // overflowing.
        if (n.empty() || n.size() > 6 || n[0] == '0' || n.find_first_not_of("0123456789") != std::string::npos) continue;
        if (std::stoi(n) > spreads && e.is_regular_file(ec)) stale.push_back({std::stoi(n), e.path()});
    }
    // Directory order is unspecified. Sorting by the number puts spread 9 before spread 10, and
    // makes the first entry the lowest one, which the messages name.
    std::sort(stale.begin(), stale.end());  // by spread number
    std::vector<fs::path> paths;
    for (auto& s : stale) paths.push_back(std::move(s.second));
    return paths;
}

}  // namespace

namespace {

// The folders of dir that do not exist yet, the outermost first.
std::vector<fs::path> MissingFolders(const fs::path& dir)
{
    std::vector<fs::path> missing;
    std::error_code ec;
    // Walks upwards until something exists. symlink_status looks at a link itself, so a dangling
    // link counts as existing and is not taken for a folder to make. A relative path ends when its
    // parent is empty.
    for (fs::path p = dir; !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
        missing.insert(missing.begin(), p);
        // The root is its own parent, so the walk would not end there without this test.
        if (p == p.parent_path()) break;
    }
    return missing;
}

std::string SystemReason(int error) { return std::strerror(error); }

}  // namespace

int CheckOutputFolder(const std::string& dir, const char* nothing)
{
    std::error_code ec;
    const std::vector<fs::path> missing = MissingFolders(dir);
    // The nearest existing ancestor decides whether dir can be made. For "new/ads" with neither
    // part present, the outermost missing folder is "new" and its parent is empty, which stands
    // for the current folder, shown as ".".
    const fs::path existing = missing.empty() ? fs::path(dir) : missing.front().parent_path();
    const fs::path shown = existing.empty() ? fs::path(".") : existing;
    if (!fs::is_directory(shown, ec)) {
        if (shown == fs::path(dir))
            std::fprintf(stderr, "plexa: --out %s is not a folder; %s\n", dir.c_str(), nothing);
        else
            std::fprintf(stderr, "plexa: --out %s: %s is not a folder; %s\n", dir.c_str(), shown.string().c_str(), nothing);
        return 64;
    }
    // Creating an entry in a folder takes both write and search permission on it.
    if (::access(shown.string().c_str(), W_OK | X_OK) != 0) {
        // Read at once, before another call can change errno.
        const std::string why = SystemReason(errno);
        if (shown == fs::path(dir))
            std::fprintf(stderr, "plexa: --out %s cannot be written (%s); %s\n", dir.c_str(), why.c_str(), nothing);
        else
            std::fprintf(stderr, "plexa: --out %s cannot be made in %s (%s); %s\n", dir.c_str(), shown.string().c_str(),
                         why.c_str(), nothing);
        return 1;
    }
    return 0;
}

std::string ExistingOutput(const std::string& dir, const std::string& name)
{
    std::error_code ec;
    const fs::path json = fs::path(dir) / (name + ".json");
    // A link named NAME.json counts as existing even when its target is gone.
    if (fs::exists(fs::symlink_status(json, ec))) return json.string();
    // With a spread count of 0 every numbered proof lies beyond the document, so this lists all
    // proofs of the name.
    const std::vector<fs::path> proofs = StaleProofs(dir, name, 0);
    return proofs.empty() ? std::string() : proofs.front().string();
}

int WriteDocument(IDataBase* db, const std::string& dir, const std::string& name, const OutputChoice& choice,
                  const std::vector<OpenedFile>& opened)
{
    const int32 spreads = SpreadCount(db);
    // Parallel to outputs below. With choice.json index 0 is the JSON file and the proofs follow
    // in spread order: "Ads" with two spreads gives Ads.json, Ads-spread-1.svg, Ads-spread-2.svg.
    // The renames and the closing messages rely on this order.
    std::vector<std::string> leaves;
    if (choice.json) leaves.push_back(name + ".json");
    for (int32 n = 1; n <= spreads; ++n) leaves.push_back(ProofName(name, n));
    std::vector<std::string> outputs;
    for (const auto& leaf : leaves) outputs.push_back((fs::path(dir) / leaf).string());
    std::vector<fs::path> stale = StaleProofs(dir, name, spreads);
    // An opened file is protected in two ways: as a target of the save it stops the command, while
    // as a stale proof it merely drops out of the list of files to remove.
    for (const auto& o : opened) {
        for (const auto& out : outputs)
            if (SameFile(out, o.path)) {
                std::fprintf(stderr, "plexa: --out: %s would overwrite %s, which this command opened (%s); nothing was saved\n",
                             out.c_str(), o.path.c_str(), o.as.c_str());
                return 1;
            }
        stale.erase(std::remove_if(stale.begin(), stale.end(), [&](const fs::path& p) { return SameFile(p, o.path); }),
                    stale.end());
    }
    // What is there already is replaced only when asked; a folder in an output's place never.
    std::error_code ec;
    std::vector<std::string> existing;
    for (const auto& out : outputs) {
        // The status is that of a link itself, not of its target; the rename below likewise
        // replaces the link.
        const fs::file_status status = fs::symlink_status(out, ec);
        if (status.type() == fs::file_type::directory) {
            std::fprintf(stderr, "plexa: --out: %s is a folder; nothing was saved\n", out.c_str());
            return 1;
        }
        if (fs::exists(status)) existing.push_back(out);
    }
    // Stale proofs would be deleted, so they need --overwrite as much as files that would be
    // replaced.
    for (const auto& p : stale) existing.push_back(p.string());
    if (!existing.empty() && !choice.overwrite) {
        std::fprintf(stderr,
                     "plexa: --out: %s exists%s; nothing was saved (add --overwrite to replace the document \"%s\" "
                     "and its proofs)\n",
                     existing.front().c_str(),
                     existing.size() > 1 ? (" (and " + std::to_string(existing.size() - 1) + " more of its files)").c_str()
                                         : "",
                     name.c_str());
        return 64;
    }

    // Everything is written under temporary names in a folder of its own inside dir, then put
    // in place together; an interruption or a failed write leaves the folder as it was.
    std::string temp, madeTop;  // the temporary folder; the outermost folder made for dir
    std::vector<fs::path> made;
    // Usable from any point, since empty temp, made and madeTop turn their steps into nothing.
    // Folders go innermost first, and fs::remove deletes just empty ones, so a folder that
    // something else has filled stays. It takes a hold of its own although some callers already
    // have one, so holds must nest.
    auto undo = [&] {
        Interruption::Hold hold;
        if (!temp.empty()) fs::remove_all(temp, ec), Interruption::Release(temp);
        for (auto it = made.rbegin(); it != made.rend(); ++it) fs::remove(*it, ec);
        if (!madeTop.empty()) Interruption::Release(madeTop);
    };
    {
        Interruption::Hold hold;
        made = MissingFolders(dir);
        // Registering the outermost new folder is enough, as the others lie inside it. It happens
        // before the folder is made, under the same hold.
        if (!made.empty()) Interruption::Guard(madeTop = made.front().string());
        // A false result without an error means that the folder is already there, which is fine:
        // "out/" lists both "out" and "out/", and the second one finds the first.
        for (size_t k = 0; k < made.size(); ++k)
            if (!fs::create_directory(made[k], ec) && ec) {
                std::fprintf(stderr, "plexa: --out: %s cannot be made (%s); nothing was saved\n",
                             made[k].string().c_str(), ec.message().c_str());
                made.resize(k);  // those before it were made
                undo();
                return 1;
            }
        // The folder lies inside dir so that the renames stay within one file system, where rename
        // works. mkdtemp replaces the six X characters in the buffer it is given, hence the
        // writable copy with a terminating zero.
        std::string pattern = (fs::path(dir) / ".plexa-saving-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data())) {
            std::fprintf(stderr, "plexa: --out %s cannot be written (%s); nothing was saved\n", dir.c_str(),
                         SystemReason(errno).c_str());
            undo();
            return 1;
        }
        temp = buffer.data();
        Interruption::Guard(temp);
    }
    std::string error;
    if (choice.json && !host::SaveDocument(db, (fs::path(temp) / leaves[0]).string(), &error)) {
        // The searched text has 19 characters, so at + 19 is where the reason behind it begins.
        // What precedes it may name the temporary file, so the message uses the final path
        // instead.
        const size_t at = error.rfind(": cannot be written");
        std::fprintf(stderr, "plexa: %s: cannot be written%s; nothing was saved\n", outputs[0].c_str(),
                     at == std::string::npos ? "" : error.substr(at + 19).c_str());
        undo();
        return 1;
    }
    if (!host::WriteSpreadProofs(db, temp, name, nullptr, &error)) {
        // Here the found words are kept, as this message has none of its own; an error without
        // them is shown whole.
        const size_t at = error.rfind(": cannot be written");
        const std::string why = at == std::string::npos ? ": " + error : error.substr(at);
        std::fprintf(stderr, "plexa: the proofs of \"%s\"%s; nothing was saved\n", name.c_str(), why.c_str());
        undo();
        return 1;
    }
    {
        Interruption::Hold hold;
        for (size_t i = 0; i < leaves.size(); ++i) {
            fs::rename(fs::path(temp) / leaves[i], outputs[i], ec);
            if (ec) {
                std::fprintf(stderr, "plexa: %s cannot be put in place (%s)\n", outputs[i].c_str(), ec.message().c_str());
                undo();
                return 1;
            }
        }
        // Older proofs go after all new files are in place. A removal that fails does not fail the
        // save; the check further down reports the file.
        for (const auto& p : stale) fs::remove(p, ec);
        fs::remove_all(temp, ec);
        Interruption::Release(temp);
        if (!madeTop.empty()) Interruption::Release(madeTop);
    }
    if (choice.json) std::fprintf(stderr, "plexa: wrote %s (the document)\n", outputs[0].c_str());
    const size_t firstProof = choice.json ? 1 : 0;
    if (choice.verbose || outputs.size() - firstProof == 1)
        for (size_t i = firstProof; i < outputs.size(); ++i) std::fprintf(stderr, "plexa: wrote %s\n", outputs[i].c_str());
    else if (outputs.size() > firstProof)
        std::fprintf(stderr, "plexa: wrote %d proofs, %s ... %s\n", int(outputs.size() - firstProof),
                     outputs[firstProof].c_str(), outputs.back().c_str());
    std::vector<std::string> removed;
    for (const auto& p : stale) {
        if (!fs::exists(fs::symlink_status(p, ec)))
            removed.push_back(p.string());
        else
            std::fprintf(stderr, "plexa: %s: an older proof that cannot be removed\n", p.string().c_str());
    }
    if (choice.verbose || removed.size() == 1)
        for (const auto& r : removed)
            std::fprintf(stderr, "plexa: removed %s (an older proof: the document has %d spread%s)\n", r.c_str(),
                         int(spreads), spreads == 1 ? "" : "s");
    else if (!removed.empty())
        std::fprintf(stderr, "plexa: removed %d older proofs (the document has %d spread%s), %s ... %s\n",
                     int(removed.size()), int(spreads), spreads == 1 ? "" : "s", removed.front().c_str(),
                     removed.back().c_str());
    return 0;
}

std::string WhyUnreadable(const std::string& path)
{
    std::error_code ec;
    // Tested first because on Linux fopen can open a folder for reading, which would hide the real
    // reason.
    if (fs::is_directory(path, ec)) return "it is a folder";
    // Cleared so that a value left by an earlier call is not mistaken for the reason.
    errno = 0;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return "it cannot be read";
    }
    return errno ? std::strerror(errno) : "it cannot be read";
}

bool HasExtension(const std::string& path, const char* extension)
{
    // Lowers the path's side alone, so the extension must be passed in lower case with its dot.
    // The cast matters because std::tolower is undefined for negative char values.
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
    // A file shorter than the buffer is allowed: gcount gives the bytes really read, and that
    // count is passed on to the check below.
    char lead[8] = {};
    in.read(lead, sizeof lead);
    if (in.gcount() == 0) return "is empty, not a saved document";
    if (IDataBase::BeginsLikeDataBase(lead, size_t(in.gcount()))) return "is a workspace file, not a saved document";
    // The open's message without the file name and without the JSON library's own text.
    std::string why = openError;
    // The 2 stands for the colon and space after the path.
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
    // The text in as is printed directly before the path, so it brings its own trailing space, as
    // "--front " does.
    if (!db) std::fprintf(stderr, "plexa: %s%s %s\n", as, path.c_str(), NotADocument(path, error).c_str());
    return db;
}

}  // namespace plexa
