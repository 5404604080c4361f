#pragma once

#include <cstdio>

#include "host/base/HostAPI.h"
#include "host/files/IDFile.h"
#include "host/text/PMString.h"

namespace FileUtils {
// Text after the last '.' of the file name; false (and empty) when there is none.
HOST_API bool16 GetExtension(const IDFile& file, PMString& extension);
// The file name with its extension, without the folder.
HOST_API void GetFileName(const IDFile& file, PMString& name);
HOST_API bool16 DoesFileExist(const IDFile& file);
HOST_API bool16 IsDirectory(const IDFile& file);
HOST_API PMString IDFileToPMString(const IDFile& file);
HOST_API IDFile PMStringToIDFile(const PMString& path);
// A path of the Windows form (X:\... or \\host\share\...) goes through the folder table
// of the platform settings to a local folder (host/platform/PlatformSettings.h).
HOST_API IDFile PMStringToSysFile(const PMString& path);
// "file:///path" (percent-escapes decoded) to a file; false when the text is no file URL.
HOST_API bool16 FileURLToSysFile(const PMString& url, IDFile& file);
// The "file://" URL of a file, its path percent-escaped (FileURLToSysFile gives it back).
HOST_API PMString SysFileToFileURL(const IDFile& file);
HOST_API PMString GetDirectorySeperator();
HOST_API IDFile GetTempDir();
HOST_API std::FILE* OpenFile(const IDFile& file, const char* mode);
}  // namespace FileUtils
