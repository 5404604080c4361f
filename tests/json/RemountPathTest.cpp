// Network paths through the host's table of network settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fixtures/LmrExportBuilder.h"
#include "host/files/FileUtils.h"
#include "host/platform/PlatformSettings.h"
#include "host/text/UrlEscape.h"
#include "jsonimport/model/LMRDocument.h"
#include "jsonimport/paths/RemountPath.h"

using lmrfix::json;
using lmrfix::With;
using lmrfix::Without;

namespace {
// Sets the table for one test and empties it afterwards.
class NetworkSettings {
public:
    // SetSettings replaces the table of the whole program, so the guard must be declared before
    // the first path is resolved and must live until the last check.
    explicit NetworkSettings(const char* json)
    {
        std::string error;
        PlatformSettings s;
        // EXPECT_TRUE, since gtest's ASSERT macros return from the function and do not compile in
        // a constructor. After a failed parse the test therefore runs on and shows its own
        // failures too.
        EXPECT_TRUE(Platform::ParseSettings(json, s, &error)) << error;
        Platform::SetSettings(s);
    }
    ~NetworkSettings() { Platform::SetSettings({}); }
};

// The result comes back as UTF-8, so it compares with plain literals. An empty string is how a
// path that cannot be resolved shows.
std::string Resolve(const char* url, const char* rel)
{
    return ResolveRemountPath(PMString(url), PMString(rel), PMString(""), true).GetUTF8String();
}

// In the raw string only JSON's escaping counts: "\\\\server\\ads" is the share \\server\ads. X is
// remote without a connection and Y is connected elsewhere, so neither may match. Z and W name the
// same share in different case, with W written last, so the expected W does not come from the
// order in the text.
const char* kTable = R"({
  "fileServer": "fs1",
  "drives": {"C": {"type": "fixed"}, "X": {"type": "remote"}, "Y": {"type": "remote", "connection": "\\\\other\\ads"},
             "Z": {"type": "remote", "connection": "\\\\SERVER\\ADS"}, "W": {"type": "remote", "connection": "\\\\server\\ads"}},
  "shares": {"Local Ads": "D:\\Data\\Local"}
})";
}  // namespace

TEST(RemountPath, ResolvesThroughTheSettings)
{
    struct Case {
        const char* settings;
        const char* url;
        const char* rel;
        const char* result;
    };
    // The results are ordinary C++ literals, with each backslash doubled once. Escapes are decoded
    // in the URL's share but not in the relative path: "my%20ads" with "a%20b.pdf" gives
    // \\server\my ads\a%20b.pdf. Folders after the share in the URL are dropped.
    const Case cases[] = {
        // Drive letters: the first connected to the share, case ignored (W before Z).
        {kTable, "smb://server/ads", "/2024/ad 1.pdf", "W:\\2024\\ad 1.pdf"},
        {R"({"drives": {"Z": {"type": "remote", "connection": "\\\\SERVER\\ADS"}}})", "smb://server/ads",
         "/2024/ad 1.pdf", "Z:\\2024\\ad 1.pdf"},
        // A drive that is not remote does not count.
        {R"({"drives": {"Z": {"type": "fixed", "connection": "\\\\server\\ads"}}})", "smb://server/ads", "a.pdf",
         "\\\\server\\ads\\a.pdf"},
        // A share this machine offers.
        {R"({"shares": {"ads": "D:\\Data\\Ads"}})", "smb://server/ads", "/2024/ad 1.pdf",
         "D:\\Data\\Ads\\2024\\ad 1.pdf"},
        {R"({"shares": {"ads": "D:\\Data\\Ads\\"}})", "smb://server/ads", "x.pdf", "D:\\Data\\Ads\\x.pdf"},
        {kTable, "smb://server/Local%20Ads/x", "sub/x.pdf", "D:\\Data\\Local\\sub\\x.pdf"},
        // Else the UNC form.
        {"{}", "smb://server/ads/2024/a.pdf", "/2024/ad 1.pdf", "\\\\server\\ads\\2024\\ad 1.pdf"},
        {"{}", "smb://user:pw@server/ads", "a.pdf", "\\\\server\\ads\\a.pdf"},
        {"{}", "smb://server/my%20ads/x", "a%20b.pdf", "\\\\server\\my ads\\a%20b.pdf"},
        {"{}", "smb://server/ads", "//a///b.pdf", "\\\\server\\ads\\a\\\\\\b.pdf"},
        // Unresolvable.
        {"{}", "smb://server/", "a.pdf", ""},
        {"{}", "SMB://server/ads", "a.pdf", ""},
        {"{}", "afp://server/ads", "a.pdf", ""},
        {"{}", "smb://server", "a.pdf", ""},
        {"{}", "smb:///ads", "a.pdf", ""},
        {"{}", "", "a.pdf", ""},
        {"{}", "smb://server/ads", "", ""},
        // A share is decoded once; a decoded share or host with a path separator is refused.
        {"{}", "smb://server/my%2520ads", "a.pdf", "\\\\server\\my%20ads\\a.pdf"},
        {"{}", "smb://server/a%2Fb/x", "a.pdf", ""},
        {"{}", "smb://server/a%5Cb/x", "a.pdf", ""},
        {"{}", "smb://ser%2Fver/ads", "a.pdf", ""},
        {"{}", "smb://server/ad%00s", "a.pdf", "\\\\server\\ad\\a.pdf"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so its destructor empties the table before the next case sets
        // its own.
        NetworkSettings settings(c.settings);
        EXPECT_EQ(Resolve(c.url, c.rel), c.result) << c.url << " " << c.rel;
    }
}

TEST(RemountPath, SettingsFileIsCheckedWhole)
{
    PlatformSettings s;
    std::string error;
    // In order: not an object, cut off, a drive name of two letters, a drive without a type, an
    // unknown type, a share that is not a string, an unknown key, and a file server that is not a
    // string.
    for (const char* bad : {"[]", "{", R"({"drives": {"ZZ": {"type": "remote"}}})", R"({"drives": {"Z": {}}})",
                            R"({"drives": {"Z": {"type": "tape"}}})", R"({"shares": {"a": 1}})", R"({"other": 1})",
                            R"({"fileServer": 3})"}) {
        // Cleared for every input, or the message of an earlier one would satisfy the check below.
        error.clear();
        EXPECT_FALSE(Platform::ParseSettings(bad, s, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(RemountPath, WindowsPathsMapToLocalFolders)
{
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "remount-map";
    std::filesystem::create_directories(dir / "2024");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is looked up.
    std::ofstream(dir / "2024" / "ad 1.pdf") << "%PDF";
    // The folder is spliced into the JSON as it stands, so its path must need no JSON escaping. Z:
    // is declared both as a connected drive and as a mapped folder: the first turns the share into
    // Z:, the second turns Z: into the local folder.
    const std::string settings = R"({"drives": {"Z": {"type": "remote", "connection": "\\\\server\\ads"}},
        "folders": {"Z:\\": ")" + dir.string() + R"(", "\\\\server\\other": "/nowhere"}})";
    NetworkSettings table(settings.c_str());

    // The mapped prefix is replaced and the backslashes of the rest become slashes. Prefixes match
    // in any case, but only up to a whole name, so \\server\other does not claim
    // \\server\otherwise. A path that matches no prefix comes back unchanged.
    EXPECT_EQ(Platform::MapToLocalPath("Z:\\2024\\ad 1.pdf"), (dir / "2024" / "ad 1.pdf").string());
    EXPECT_EQ(Platform::MapToLocalPath("z:\\2024"), (dir / "2024").string());
    EXPECT_EQ(Platform::MapToLocalPath("\\\\SERVER\\Other\\x.pdf"), "/nowhere/x.pdf");
    EXPECT_EQ(Platform::MapToLocalPath("\\\\server\\otherwise\\x.pdf"), "\\\\server\\otherwise\\x.pdf");
    EXPECT_EQ(Platform::MapToLocalPath("/local/x.pdf"), "/local/x.pdf");
    EXPECT_TRUE(FileUtils::DoesFileExist(FileUtils::PMStringToSysFile(PMString("Z:\\2024\\ad 1.pdf"))));

    // A placeable whose remount pair names that file gets the drive path, which is found here.
    json e = lmrfix::ValidExport();
    e = With(e, lmrfix::kPlaceable + "/location/remountURL", "smb://server/ads");
    e = With(e, lmrfix::kPlaceable + "/location/shareRelativePath", "/2024/ad 1.pdf");
    {
        LMRDocument doc(e);
        const LMRPlaceable& p = *doc.GetIssue()->GetManifest()[0];
        // The document keeps the Windows spelling; the mapping serves only to find the file on
        // disk.
        EXPECT_EQ(p.GetResolvedFilePathUTF8(), "Z:\\2024\\ad 1.pdf");
        EXPECT_EQ(p.GetExportedFileName(), PMString("Z:\\2024\\ad 1.pdf"));
    }
    // A resolution that names a missing file never replaces a resolved path that exists, nor
    // does one that comes back empty; the existing file names both.
    const std::string existing = (dir / "2024" / "ad 1.pdf").string();
    e = With(e, lmrfix::kPlaceable + "/location/resolvedFilePath", existing);
    e = With(e, lmrfix::kPlaceable + "/location/shareRelativePath", "/2024/missing.pdf");
    // The first URL resolves to Z:\2024\missing.pdf, which maps to a file that was not created;
    // the second has a scheme that resolves to nothing. Both must leave the existing path in
    // place.
    for (const char* url : {"smb://server/ads", "afp://server/ads"}) {
        LMRDocument doc(With(e, lmrfix::kPlaceable + "/location/remountURL", url));
        EXPECT_EQ(doc.GetIssue()->GetManifest()[0]->GetResolvedFilePathUTF8(), existing) << url;
        EXPECT_EQ(doc.GetIssue()->GetManifest()[0]->GetExportedFileName(), PMString(existing)) << url;
    }
}

TEST(RemountPath, VolumesFallbackAsksTheFileServer)
{
    // There are no drives here, so a volume's name is either a share of this machine or is looked
    // for on fs1.
    NetworkSettings table(R"({"fileServer": "fs1", "shares": {"Ad Art": "D:\\Art"}})");
    const json e = lmrfix::ValidExport();  // exported "/Volumes/Ad Art/acme.pdf", no remount keys
    struct Case {
        std::string exported;
        std::string resolved;
    };
    // "/Volumes/Ad Art/acme.pdf" splits into the share "Ad Art", offered here as D:\Art, and the
    // rest "acme.pdf". "Other Art" is not offered, so it becomes a UNC path on fs1. In the last
    // four cases the exported name gives no share with a path, and the result does not depend on
    // it.
    const Case cases[] = {
        {"/Volumes/Ad Art/acme.pdf", "D:\\Art\\acme.pdf"},
        {"/Volumes/Other Art/sub/x.pdf", "\\\\fs1\\Other Art\\sub\\x.pdf"},
        {"/Volumes/Ad Art", "/art/acme.pdf"},    // no slash after the share
        {"/Volumes//x.pdf", "/art/acme.pdf"},    // empty share
        {"/Volumes/", "/art/acme.pdf"},
        {"/Users/x.pdf", "/art/acme.pdf"},
    };
    for (const auto& c : cases) {
        LMRDocument doc(With(e, lmrfix::kPlaceable + "/location/exportedFileName", c.exported));
        EXPECT_EQ(doc.GetIssue()->GetManifest()[0]->GetResolvedFilePathUTF8(), c.resolved) << c.exported;
    }
}

TEST(UrlEscape, DecodesAndEncodesOnce)
{
    // An escape that is cut short or not hexadecimal stays as text, and hex digits count in either
    // case. In the wide form the bytes C3 A9 are read as UTF-8 and become one character. A decoded
    // zero byte ends the string.
    EXPECT_EQ(url::Unescape(std::string_view("a%20b%2")), "a b%2");
    EXPECT_EQ(url::Unescape(std::string_view("%zz%4A%4a")), "%zzJJ");
    EXPECT_EQ(url::Unescape(std::u16string_view(u"caf%C3%A9")), u"caf\u00e9");
    EXPECT_EQ(url::Unescape(std::string_view("ab%00cd")), "ab");
    // The path has a percent sign of its own, so the round trip holds only if that sign is escaped
    // on the way out and decoded a single time on the way back.
    const std::string path = "/ads/Big Ad %1 é.pdf";
    EXPECT_EQ(url::Unescape(url::EscapePath(path)), path);
    IDFile f;
    ASSERT_TRUE(FileUtils::FileURLToSysFile(FileUtils::SysFileToFileURL(IDFile(path)), f));
    EXPECT_EQ(f.GetPath(), path);
}
