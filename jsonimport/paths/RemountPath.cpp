#include "jsonimport/paths/RemountPath.h"

#include "core/importer/CKLVFileImporter.h"
#include "host/files/FileUtils.h"
#include "host/platform/PlatformSettings.h"
#include "host/text/CodePage.h"
#include "host/text/UrlEscape.h"

namespace {
std::u16string ToUtf16(const PMString& text) { return text.GetUTF16(); }

PMString FromUtf16(const std::u16string& text)
{
    return PMString(codepage::ToUTF8(text), PMString::kDontTranslateDuringCall);
}

bool HasSeparator(const std::u16string& s) { return s.find_first_of(u"/\\") != std::u16string::npos; }

std::u16string CleanRelative(std::u16string rel)
{
    // Slashes are converted first, so the strip below removes leading separators of both kinds:
    // "/a/b.pdf" becomes "a\b.pdf".
    for (char16_t& c : rel)
        if (c == u'/') c = u'\\';
    const size_t first = rel.find_first_not_of(u'\\');
    // A text of separators alone gives npos, and substr(npos) would throw.
    return first == std::u16string::npos ? std::u16string() : rel.substr(first);
}
}  // namespace

namespace remount {

std::u16string ParseSmbShare(const std::u16string& url)
{
    if (url.empty()) return {};
    static const std::u16string kScheme = u"smb://";
    if (url.compare(0, kScheme.size(), kScheme) != 0) return {};
    const std::u16string rest = url.substr(kScheme.size());
    const size_t slash = rest.find(u'/');
    if (slash == std::u16string::npos) return {};
    std::u16string host = rest.substr(0, slash);
    const std::u16string tail = rest.substr(slash + 1);
    const size_t at = host.rfind(u'@');
    if (at != std::u16string::npos) host = host.substr(at + 1);
    host = url::Unescape(host);
    if (host.empty() || HasSeparator(host)) return {};
    const size_t end = tail.find(u'/');
    // Without a further slash end is npos, and the whole tail is the share name.
    const std::u16string share = url::Unescape(tail.substr(0, end));
    if (share.empty() || HasSeparator(share)) return {};
    return u"\\\\" + host + u"\\" + share;
}

std::u16string JoinUncPath(const std::u16string& share, const std::u16string& rel)
{
    std::u16string s = share;
    while (!s.empty() && s.back() == u'\\') s.pop_back();
    return s + u"\\" + CleanRelative(rel);
}

std::u16string DriveLetterPath(char16_t letter, const std::u16string& rel)
{
    return std::u16string(1, letter) + u":\\" + CleanRelative(rel);
}

bool FindDriveForShare(const std::u16string& share, char16_t& letter)
{
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        // The drive type is asked for with the root form "X:\", the connection below with the bare
        // "X:".
        if (Platform::GetDriveType(std::u16string(1, c) + u":\\") != Platform::kDriveRemote) continue;
        std::u16string remote;
        if (!Platform::GetDriveConnection(std::u16string(1, c) + u":", remote)) continue;
        if (Platform::CompareNoCase(remote, share) == 0) {
            letter = c;
            return true;
        }
    }
    return false;
}

bool FindLocalSharePath(const std::u16string& unc, std::u16string& path)
{
    if (unc.size() < 2 || unc[0] != u'\\' || unc[1] != u'\\') return false;
    // For "\\srv\ads\a\b.pdf" hostEnd is 5 and shareEnd is 9, so share is "ads" (3 characters from
    // 6) and rest is "a\b.pdf".
    const size_t hostEnd = unc.find(u'\\', 2);
    if (hostEnd == std::u16string::npos) return false;
    const size_t shareEnd = unc.find(u'\\', hostEnd + 1);
    const std::u16string share = unc.substr(hostEnd + 1, shareEnd == std::u16string::npos ? std::u16string::npos
                                                                                           : shareEnd - hostEnd - 1);
    const std::u16string rest = shareEnd == std::u16string::npos ? std::u16string() : unc.substr(shareEnd + 1);
    for (const auto& entry : Platform::EnumerateShares()) {
        if (Platform::CompareNoCase(entry.name, share) != 0) continue;
        path = entry.path;
        if (!rest.empty()) {
            // A shared drive root such as "D:\" already ends in a separator, while a folder such
            // as "D:\ads" needs one.
            if (path.empty() || path.back() != u'\\') path += u'\\';
            path += rest;
        }
        return true;
    }
    return false;
}

bool NamesExistingFile(const std::string& path)
{
    if (path.empty()) return false;
    IDFile file;
    PMString used;
    CKLVFileImporter::FileFromPathText(file, PMString(path, PMString::kDontTranslateDuringCall), used);
    return FileUtils::DoesFileExist(file) && !FileUtils::IsDirectory(file);
}

}  // namespace remount

PMString ResolveRemountPath(const PMString& remountURL, const PMString& shareRelativePath, const PMString&,
                            bool tryLocal)
{
    const std::u16string url = ToUtf16(remountURL), rel = ToUtf16(shareRelativePath);
    if (url.empty() || rel.empty()) return {};
    const std::u16string share = remount::ParseSmbShare(url);
    if (share.empty()) return {};
    const std::u16string unc = remount::JoinUncPath(share, rel);
    if (tryLocal) {
        char16_t letter = 0;
        // The drive form is built from rel, since the letter already stands for the whole share.
        if (remount::FindDriveForShare(share, letter)) return FromUtf16(remount::DriveLetterPath(letter, rel));
        std::u16string local;
        if (remount::FindLocalSharePath(unc, local)) return FromUtf16(local);
    }
    return FromUtf16(unc);
}

std::string ResolveRemountPathUTF8(const std::string& remountURL, const std::string& shareRelativePath)
{
    return ResolveRemountPath(PMString(remountURL, PMString::kDontTranslateDuringCall),
                              PMString(shareRelativePath, PMString::kDontTranslateDuringCall), PMString(), true)
        .GetUTF8String();
}

// Two passes are needed so that an existing later name wins over a missing earlier one: of "",
// "a.eps" and "b.eps" the result is "b.eps" if only that file exists, and "a.eps" if neither does.
std::string ChooseReferencedPath(std::initializer_list<std::string> names)
{
    for (const std::string& name : names)
        if (remount::NamesExistingFile(name)) return name;
    for (const std::string& name : names)
        if (!name.empty()) return name;
    return {};
}
