#pragma once

// The stand-in for the operating system's network services that the plug-ins ask about
// network paths: drive types, the network connection of a drive letter, the shares this
// machine offers, and the file server that exported volumes come from. They answer from a
// table of the host's own settings, empty by default (no network drives, no shares). The
// same table maps paths of the Windows form to local folders, so that files named that way
// are found on this machine. The command-line host reads the table from a file
// (--network-settings, described in the README).

#include <string>
#include <string_view>
#include <vector>

#include "host/base/HostAPI.h"
#include "host/base/Types.h"
#include "host/files/IDFile.h"

struct PlatformSettings {
    struct Drive {
        char16_t letter = u'A';        // upper case
        uint32 type = 1;               // a drive type below
        std::u16string connection;     // the remote name of a network drive (\\host\share)
    };
    struct Share {
        std::u16string name;           // share name
        std::u16string path;           // its local path on this machine (X:\...)
    };
    struct Folder {
        std::u16string windowsPrefix;  // X:\... or \\host\share...
        std::string localFolder;       // a folder of this file system
    };
    std::vector<Drive> drives;
    std::vector<Share> shares;
    std::vector<Folder> folders;
    std::u16string fileServer;
};

namespace Platform {
// Drive types.
constexpr uint32 kDriveUnknown = 0;
constexpr uint32 kDriveNoRootDir = 1;
constexpr uint32 kDriveRemovable = 2;
constexpr uint32 kDriveFixed = 3;
constexpr uint32 kDriveRemote = 4;
constexpr uint32 kDriveCDROM = 5;
constexpr uint32 kDriveRAMDisk = 6;

HOST_API const PlatformSettings& GetSettings();
HOST_API void SetSettings(const PlatformSettings& settings);
// Reads the settings from a JSON file (README); false with a reason, the settings unchanged.
HOST_API bool LoadSettings(const IDFile& file, std::string* error);
HOST_API bool ParseSettings(std::string_view json, PlatformSettings& out, std::string* error);

// The type of the drive of a root "X:\"; kDriveNoRootDir for a letter the table lacks.
HOST_API uint32 GetDriveType(std::u16string_view root);
// The remote name of the network drive "X:"; false when the drive has no connection.
HOST_API bool GetDriveConnection(std::u16string_view drive, std::u16string& remoteName);
// The shares that this machine offers.
HOST_API std::vector<PlatformSettings::Share> EnumerateShares();
// The file server of exported volumes; empty when not set.
HOST_API std::u16string GetFileServerName();
// 0 when a and b are equal without regard to case (letters of the Latin-1 range folded).
HOST_API int CompareNoCase(std::u16string_view a, std::u16string_view b);
// A path of the Windows form under a folder of the table: the local folder followed by the
// rest of the path with "/" separators. Any other path unchanged.
HOST_API std::string MapToLocalPath(const std::string& utf8Path);
}  // namespace Platform
