#pragma once

// Network paths of the files that an LMR export names: a file-server address
// ("smb://host/share/...") and a path inside the share become a path that this machine can
// open: a mapped network drive, the local folder of a share this machine offers, or the UNC
// form. The operating system's answers come from the host's platform layer.

#include <initializer_list>
#include <string>

#include "host/text/PMString.h"

// The path of shareRelativePath in the share of remountURL; empty when the pair cannot be
// resolved (an empty text, an address that is not "smb://", no host or no share). The
// current path is not used. With tryLocal a mapped drive, then a local share, is preferred
// to the UNC form.
PMString ResolveRemountPath(const PMString& remountURL, const PMString& shareRelativePath,
                            const PMString& currentPath, bool tryLocal);

namespace remount {
// "\\host\share" of an "smb://" address, or empty. The address is split before it is decoded,
// and host and share are each decoded once; a decoded host or share that holds a path
// separator is refused (empty).
std::u16string ParseSmbShare(const std::u16string& url);
// share + "\" + rel, with "/" in rel made "\", leading "\" of rel and trailing "\" of share removed.
std::u16string JoinUncPath(const std::u16string& share, const std::u16string& rel);
// letter + ":\" + rel (rel as in JoinUncPath).
std::u16string DriveLetterPath(char16_t letter, const std::u16string& rel);
// The first drive letter A to Z that is a network drive connected to share.
bool FindDriveForShare(const std::u16string& share, char16_t& letter);
// The local path of "\\host\share[\rest]" when this machine offers the share.
bool FindLocalSharePath(const std::u16string& unc, std::u16string& path);

// True when the path names a file (not a folder) that exists, read as the placement of
// artwork reads it: a path that begins with "/" as a "file://" URL, any other through the
// platform's local folders of Windows paths.
bool NamesExistingFile(const std::string& path);
}  // namespace remount

// The resolution of the pair in UTF-8 (empty when it cannot be resolved).
std::string ResolveRemountPathUTF8(const std::string& remountURL, const std::string& shareRelativePath);

// The one name a referenced file goes by, of the names in order of preference: the first that
// names an existing file; when none does, the first that is not empty (so that a missing file
// is named by it); empty when all are.
std::string ChooseReferencedPath(std::initializer_list<std::string> names);
