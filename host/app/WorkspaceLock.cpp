#include "host/app/WorkspaceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Whether the open lock file is still the one at its path (another command may have removed
// it between our open and our lock).
bool StillAtPath(int fd, const std::string& path)
{
    struct stat held {}, named {};
    return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

WorkspaceLock::WorkspaceLock(const std::string& file, Mode mode) : fPath(file + ".lock")
{
    const int operation = mode == Mode::kExclusive ? LOCK_EX : LOCK_SH;
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = open(fPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        const int made = errno;
        if (fd < 0 && (made == EACCES || made == EROFS)) fd = open(fPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            // A folder this user cannot write: nothing of this command is saved there, and a
            // read sees a whole file anyway (saves replace it by a rename), so a read goes on
            // without a word.
            if (mode == Mode::kExclusive || (made != EACCES && made != EROFS))
                fNote = "the lock file " + fPath + " cannot be made (" + std::strerror(made) + ")";
            return;
        }
        int locked;
        do
            locked = flock(fd, operation);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            fNote = "the file system of " + file + " has no locks (" + std::strerror(errno) + ")";
            close(fd);
            return;
        }
        if (StillAtPath(fd, fPath)) {
            fFd = fd;
            return;
        }
        close(fd);  // removed by the command that held it before us: lock the new one
    }
    fNote = "the lock file " + fPath + " keeps being replaced";
}

WorkspaceLock::~WorkspaceLock()
{
    if (fFd < 0) return;
    // Removed only by a command that holds it alone; one that opened it meanwhile finds it
    // gone once it has the lock, and makes it anew.
    if (flock(fFd, LOCK_EX | LOCK_NB) == 0 && StillAtPath(fFd, fPath)) unlink(fPath.c_str());
    close(fFd);
}
