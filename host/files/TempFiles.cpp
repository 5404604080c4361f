#include "host/files/TempFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

#include "host/files/FileUtils.h"

namespace TempFiles {

namespace {
// The files made and not yet removed; an interruption may come from another thread.
std::mutex& LiveLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}
std::set<std::string>& Live()
{
    static auto* live = new std::set<std::string>;
    return *live;
}
}  // namespace

bool CreateUnique(const std::string& prefix, const std::string& suffix, IDFile& file)
{
    file = IDFile();
    std::string name = FileUtils::GetTempDir().GetPath() + "/" + prefix + "XXXXXX" + suffix;
    std::vector<char> path(name.begin(), name.end());
    path.push_back('\0');
    // mkostemps opens with O_CREAT | O_EXCL: it never opens a file that exists, a link included.
    const int fd = mkostemps(path.data(), int(suffix.size()), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    ::close(fd);
    file = IDFile(std::string(path.data()));
    std::lock_guard<std::mutex> held(LiveLock());
    Live().insert(file.GetPath());
    return true;
}

bool WriteAll(const IDFile& file, const std::string& bytes)
{
    const int fd = ::open(file.GetPath().c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // Only the caller's own regular file, as made by CreateUnique.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    size_t done = 0;
    while (ok && done < bytes.size()) {
        // One write may take only part of the bytes: the loop goes on from there, retries after a
        // signal, and treats 0 as failure so that it cannot spin.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += size_t(n);
    }
    if (::close(fd) != 0) ok = false;
    return ok;
}

bool Remove(const IDFile& file)
{
    if (file.IsEmpty()) return false;
    std::lock_guard<std::mutex> held(LiveLock());
    Live().erase(file.GetPath());
    return std::remove(file.GetPath().c_str()) == 0;
}

int RemoveAll()
{
    // Called by an interrupted host whose other thread may be stopped holding the lock: then
    // nothing is removed rather than waiting for ever. Nothing here takes the heap.
    std::unique_lock<std::mutex> held(LiveLock(), std::try_to_lock);
    if (!held.owns_lock()) return 0;
    int removed = 0;
    for (const std::string& path : Live())
        if (::unlink(path.c_str()) == 0) ++removed;
    return removed;
}

}  // namespace TempFiles
