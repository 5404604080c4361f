/*
 * Answers questions about files and converts between file specifications, strings and file URLs.
 * The name functions work on the path text alone, while the existence checks and OpenFile go to
 * the file system. The file-system queries take an error code, so an error there gives a plain
 * answer and not an exception.
 */
#include "host/files/FileUtils.h"

#include <filesystem>

#include "host/platform/PlatformSettings.h"
#include "host/text/UrlEscape.h"

namespace fs = std::filesystem;

namespace {
// Splits at either kind of slash: both "C:\a\b.txt" and "/a/b.txt" give "b.txt". A path ending in
// a slash gives an empty name.
std::string NamePart(const std::string& path)
{
    auto p = path.find_last_of("/\\");
    return p == std::string::npos ? path : path.substr(p + 1);
}
}  // namespace

namespace FileUtils {

bool16 GetExtension(const IDFile& file, PMString& extension)
{
    std::string name = NamePart(file.GetPath());
    auto dot = name.find_last_of('.');
    // A dot in first place starts a hidden name, not an extension: ".profile" has none, "a.tar.gz"
    // gives "gz".
    if (dot == std::string::npos || dot == 0) {
        extension = PMString("", PMString::kDontTranslateDuringCall);
        return kFalse;
    }
    extension = PMString(name.substr(dot + 1), PMString::kDontTranslateDuringCall);
    return kTrue;
}

void GetFileName(const IDFile& file, PMString& name)
{
    name = PMString(NamePart(file.GetPath()), PMString::kDontTranslateDuringCall);
}

bool16 DoesFileExist(const IDFile& file)
{
    std::error_code ec;
    return !file.IsEmpty() && fs::exists(file.GetPath(), ec) ? kTrue : kFalse;
}

bool16 IsDirectory(const IDFile& file)
{
    std::error_code ec;
    return !file.IsEmpty() && fs::is_directory(file.GetPath(), ec) ? kTrue : kFalse;
}

PMString IDFileToPMString(const IDFile& file)
{
    return PMString(file.GetPath(), PMString::kDontTranslateDuringCall);
}

IDFile PMStringToIDFile(const PMString& path) { return IDFile(path.GetUTF8String()); }
IDFile PMStringToSysFile(const PMString& path) { return IDFile(Platform::MapToLocalPath(path.GetUTF8String())); }

bool16 FileURLToSysFile(const PMString& url, IDFile& file)
{
    std::string s = url.GetUTF8String();
    const std::string scheme = "file://";
    if (s.size() < scheme.size() || s.compare(0, scheme.size(), scheme) != 0) return kFalse;
    s.erase(0, scheme.size());
    if (s.compare(0, 9, "localhost") == 0) s.erase(0, 9);
    file = IDFile(url::Unescape(s));
    return kTrue;
}

PMString SysFileToFileURL(const IDFile& file)
{
    return PMString("file://" + url::EscapePath(file.GetPath()), PMString::kDontTranslateDuringCall);
}

PMString GetDirectorySeperator() { return PMString("/", PMString::kDontTranslateDuringCall); }

IDFile GetTempDir()
{
    std::error_code ec;
    fs::path p = fs::temp_directory_path(ec);
    return IDFile(ec ? std::string("/tmp") : p.string());
}

std::FILE* OpenFile(const IDFile& file, const char* mode) { return std::fopen(file.GetPath().c_str(), mode); }

}  // namespace FileUtils
