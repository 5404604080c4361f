#pragma once

#include <string>
#include <vector>

#include "host/base/HostAPI.h"
#include "host/objmodel/DataBase.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/PlugIn.h"

struct LoadedPlugin {
    std::string name;
    std::string libraryPath;   // empty for a plug-in linked into the process
    std::string resourcePath;
    PluginID id;
    PlugIn* plugIn = nullptr;
    void* handle = nullptr;    // dlopen handle
};

// The stand-in host application: its own classes, the plug-ins, the session.
namespace HostApp {

// Registers the host's own classes. Call once before anything else.
HOST_API void Startup();

// Loads a plug-in library: its resource definitions ("<name>.resources.json" beside it),
// then GetPlugIn and the plug-in's start-up with the plug-in ID of its resources.
HOST_API bool LoadPlugin(const std::string& libraryPath, std::string* error);
// The same for a plug-in linked into this process (tests).
HOST_API bool LoadLinkedPlugin(GetPlugInProc getPlugIn, const std::string& resourcePath, std::string* error);
// Every "*.so" of the folder, in name order; answers how many loaded.
HOST_API int32 LoadPluginFolder(const std::string& folder, std::vector<std::string>* errors);

// The file the session workspace is read from at start and saved to at the end of a
// session that changed it; empty (the default) keeps the workspace in memory only.
HOST_API void SetWorkspaceFile(const std::string& path);
HOST_API const std::string& GetWorkspaceFile();
// Whether the path can be a workspace file: one that does not exist yet, or a file that
// begins as a workspace file does. False with the reason for a folder, an empty file or
// any other file; such a path is never read, written or moved.
HOST_API bool CheckWorkspaceFile(const std::string& path, std::string* error);

// Creates the session with its workspace, utilities object and service providers, and
// reads the workspace file. A file that cannot be read starts the session with a new
// workspace; WorkspaceReadError says why. The file itself stays as it is until a save.
HOST_API void StartSession();
// Why the workspace file could not be read at the session's start; empty when it was read
// or did not exist.
HOST_API const std::string& WorkspaceReadError();
// Saves a changed workspace (SaveChangedWorkspace), then ends the session.
HOST_API void EndSession();

// Whether the workspace differs from the one read at the session's start (or last saved):
// a change that leaves every value as it was is no change.
HOST_API bool WorkspaceChanged();
enum class WorkspaceSaveResult {
    kUnchanged,         // nothing to save; the file was not touched, no lock taken
    kSaved,
    kChangedMeanwhile,  // another command saved the file since it was read: not saved
    kFailed,
};
// Writes the workspace to its file now, through a symbolic link to the link's target. Under
// the exclusive lock of the file (WorkspaceLock) it checks that the file is still the one
// the session read (or still absent); then a new file beside it, with the old file's mode
// and owner, replaces it once written completely. A file that could not be read at the start
// is first set aside as "<file>.damaged" (or "<file>.damaged-N"), never written over.
// False when there is no file, the file was changed meanwhile or the write failed.
HOST_API bool SaveWorkspace(std::string* error);
// SaveWorkspace when WorkspaceChanged, else nothing.
HOST_API WorkspaceSaveResult SaveChangedWorkspace(std::string* error);
// For a host that can be interrupted: called with true once a save holds the file's lock,
// before it checks, sets aside or replaces the file, and with false when it is done, so that
// an interruption waits for those steps but not for the lock (null: none).
HOST_API void SetWorkspaceSaveGuard(void (*guard)(bool saving));
// Puts the session workspace back as it was read (or last saved), dropping its changes:
// after a refused save, to tell what they were. False when it cannot be read back.
HOST_API bool RevertWorkspace();
// The database of the session workspace (null outside a session).
HOST_API IDataBase* GetWorkspaceDataBase();
// Ends the session, unloads the plug-ins and forgets every registration.
HOST_API void Shutdown();

HOST_API const std::vector<LoadedPlugin>& Plugins();

}  // namespace HostApp
