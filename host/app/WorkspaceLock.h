#pragma once

#include <string>

// An advisory lock (flock) on "<file>.lock" beside a workspace file: every command that reads
// or saves the file takes it, so that a save checks and replaces the file while no other
// command reads or saves it. The lock ends with the object, or with the process when it is
// killed; the lock file is removed when no other command holds or waits for it.
class WorkspaceLock {
public:
    enum class Mode { kShared, kExclusive };

    // Waits for the lock on the file (a path that is no link: the lock of a link's target).
    // When it cannot be had (a file system without locks, a folder where the lock file cannot
    // be made) the lock is not held and Note says why.
    WorkspaceLock(const std::string& file, Mode mode);
    ~WorkspaceLock();
    WorkspaceLock(const WorkspaceLock&) = delete;
    WorkspaceLock& operator=(const WorkspaceLock&) = delete;

    bool Held() const { return fFd >= 0; }
    const std::string& Note() const { return fNote; }

private:
    std::string fPath;  // the lock file
    std::string fNote;
    int fFd = -1;
};
