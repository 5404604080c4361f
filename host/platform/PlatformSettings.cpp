/*
 * Keeps one process-wide set of simulated Windows network settings (drives, shares, a server name
 * and folder mappings) and answers lookups from it. LoadSettings reads a JSON file, ParseSettings
 * checks it and builds a complete new set, and only then is the shared set replaced; SetSettings
 * replaces it directly. The lookups read that shared set at the time of the call, so results
 * follow the latest replacement. Drive and folder matching ignores case through the same folding
 * helper.
 */
#include "host/platform/PlatformSettings.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/text/CodePage.h"

namespace {
PlatformSettings gSettings;

// Lowercases A-Z and the Latin-1 capitals by adding 32, so 0xC4 becomes 0xE4. 0xD7 is the
// multiplication sign and has no lowercase form. Other characters come back unchanged, so Greek or
// Cyrillic letters match only in the same case.
char16_t Fold(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return char16_t(c + 32);
    return c;
}

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Accepts a path that begins with two backslashes, or with a letter, a colon and a backslash.
// "C:/x" and the bare "C:" are both refused.
bool IsWindowsForm(std::u16string_view p)
{
    if (p.size() >= 2 && p[0] == u'\\' && p[1] == u'\\') return true;
    return p.size() >= 3 && ((p[0] >= u'A' && p[0] <= u'Z') || (p[0] >= u'a' && p[0] <= u'z')) && p[1] == u':' &&
           p[2] == u'\\';
}

uint32 DriveTypeByName(const std::string& name, bool& ok)
{
    static const std::pair<const char*, uint32> kNames[] = {
        {"unknown", Platform::kDriveUnknown}, {"none", Platform::kDriveNoRootDir},
        {"removable", Platform::kDriveRemovable}, {"fixed", Platform::kDriveFixed},
        {"remote", Platform::kDriveRemote}, {"cdrom", Platform::kDriveCDROM},
        {"ramdisk", Platform::kDriveRAMDisk}};
    for (const auto& [text, type] : kNames)
        if (name == text) {
            ok = true;
            return type;
        }
    ok = false;
    return Platform::kDriveNoRootDir;
}
}  // namespace

namespace Platform {

const PlatformSettings& GetSettings() { return gSettings; }
void SetSettings(const PlatformSettings& settings) { gSettings = settings; }

// Fills a local set and moves it to the output at the very end, so a failure leaves the caller's
// settings as they were. Unknown keys are errors, which makes a misspelt setting visible. The
// error pointer may be null.
bool ParseSettings(std::string_view text, PlatformSettings& out, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // The false argument turns parse exceptions off; malformed text yields a discarded value,
    // tested next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("the network settings are not a JSON object");
    PlatformSettings s;
    for (const auto& [key, value] : j.items()) {
        if (key == "fileServer") {
            if (!value.is_string()) return fail("\"fileServer\" must be a text");
            s.fileServer = codepage::FromUTF8(value.get<std::string>());
        } else if (key == "drives") {
            if (!value.is_object()) return fail("\"drives\" must be an object of drive letters");
            for (const auto& [letter, drive] : value.items()) {
                // A key that is not exactly one character becomes 0, which fails the letter test
                // below.
                const char c = letter.size() == 1 ? letter[0] : 0;
                if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                    return fail("\"drives\": '" + letter + "' is not a drive letter");
                if (!drive.is_object() || !drive.contains("type") || !drive["type"].is_string())
                    return fail("\"drives\": drive " + letter + " needs a \"type\" text");
                PlatformSettings::Drive d;
                d.letter = char16_t(c >= 'a' ? c - 32 : c);
                bool ok = false;
                d.type = DriveTypeByName(drive["type"].get<std::string>(), ok);
                if (!ok) return fail("\"drives\": drive " + letter + " has an unknown type");
                if (drive.contains("connection")) {
                    if (!drive["connection"].is_string())
                        return fail("\"drives\": the connection of drive " + letter + " must be a text");
                    d.connection = codepage::FromUTF8(drive["connection"].get<std::string>());
                }
                s.drives.push_back(d);
            }
        } else if (key == "shares" || key == "folders") {
            if (!value.is_object()) return fail("\"" + key + "\" must be an object of texts");
            for (const auto& [name, path] : value.items()) {
                if (!path.is_string()) return fail("\"" + key + "\": '" + name + "' must name a text");
                // Both sides of a share become UTF-16, but a folder's local side stays UTF-8
                // because MapToLocalPath returns UTF-8.
                if (key == "shares")
                    s.shares.push_back({codepage::FromUTF8(name), codepage::FromUTF8(path.get<std::string>())});
                else
                    s.folders.push_back({codepage::FromUTF8(name), path.get<std::string>()});
            }
        } else {
            return fail("unknown network setting \"" + key + "\"");
        }
    }
    out = std::move(s);
    return true;
}

bool LoadSettings(const IDFile& file, std::string* error)
{
    // Cleared first so that the message cannot report an error left by an earlier call.
    errno = 0;
    std::ifstream in(file.GetPath(), std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file.GetPath() + (errno ? " (" + std::string(std::strerror(errno)) + ")" : "");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    PlatformSettings s;
    if (!ParseSettings(text.str(), s, error)) return false;
    gSettings = std::move(s);
    return true;
}

// The root must have exactly the form "X:\"; anything else, or a letter not configured, gives
// kDriveNoRootDir. The first matching drive wins.
uint32 GetDriveType(std::u16string_view root)
{
    if (root.size() != 3 || root[1] != u':' || root[2] != u'\\') return kDriveNoRootDir;
    for (const auto& d : gSettings.drives)
        if (Fold(d.letter) == Fold(root[0])) return d.type;
    return kDriveNoRootDir;
}

// Takes "X:" without the backslash that GetDriveType requires. remoteName is written only when the
// result is true.
bool GetDriveConnection(std::u16string_view drive, std::u16string& remoteName)
{
    if (drive.size() != 2 || drive[1] != u':') return false;
    for (const auto& d : gSettings.drives)
        if (Fold(d.letter) == Fold(drive[0])) {
            if (d.type != kDriveRemote || d.connection.empty()) return false;
            remoteName = d.connection;
            return true;
        }
    return false;
}

std::vector<PlatformSettings::Share> EnumerateShares() { return gSettings.shares; }

std::u16string GetFileServerName() { return gSettings.fileServer; }

// Orders by folded value, so "Z" (folded to 0x7A) sorts after "_" (0x5F). When one text is a
// prefix of the other, the shorter sorts first.
int CompareNoCase(std::u16string_view a, std::u16string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char16_t x = Fold(a[i]), y = Fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Replaces the longest matching Windows prefix with its local folder; a path with no match returns
// unchanged. With "S:\Jobs\" mapped to "/mnt/jobs/", "s:\jobs\a\b.txt" becomes
// "/mnt/jobs/a/b.txt".
std::string MapToLocalPath(const std::string& utf8Path)
{
    if (gSettings.folders.empty()) return utf8Path;
    const std::u16string path = codepage::FromUTF8(utf8Path);
    if (!IsWindowsForm(path)) return utf8Path;
    const PlatformSettings::Folder* best = nullptr;
    size_t bestLength = 0;
    for (const auto& f : gSettings.folders) {
        std::u16string_view prefix = f.windowsPrefix;
        while (!prefix.empty() && IsSeparator(prefix.back())) prefix.remove_suffix(1);
        if (prefix.empty() || prefix.size() > path.size()) continue;
        if (CompareNoCase(prefix, std::u16string_view(path).substr(0, prefix.size())) != 0) continue;
        // The match must end at a component boundary; otherwise "S:\Jobs" would also capture
        // "S:\Jobs2\x".
        if (prefix.size() < path.size() && !IsSeparator(path[prefix.size()])) continue;
        // Strictly longer, so of two equally long prefixes the one listed first stays.
        if (!best || prefix.size() > bestLength) {
            best = &f;
            bestLength = prefix.size();
        }
    }
    if (!best) return utf8Path;
    // bestLength counts UTF-16 units, so the cut is made on the converted path and not on
    // utf8Path.
    std::u16string rest = path.substr(bestLength);
    for (char16_t& c : rest)
        if (c == u'\\') c = u'/';
    std::string local = best->localFolder;
    while (!local.empty() && local.back() == '/') local.pop_back();
    const std::string tail = codepage::ToUTF8(rest);
    return local + (tail.empty() || tail[0] == '/' ? tail : "/" + tail);
}

}  // namespace Platform
