#include "Interruption.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <set>
#include <thread>

#include "host/files/TempFiles.h"

namespace plexa::Interruption {

namespace {

std::recursive_mutex& Lock()
{
    static auto* lock = new std::recursive_mutex;  // never destroyed: the signal thread outlives main
    return *lock;
}

std::set<std::string>& Guarded()
{
    static auto* paths = new std::set<std::string>;
    return *paths;
}

pthread_t gMain;
std::atomic<bool> gParked{false};

// The main thread, stopped where it is so that it writes nothing more while its files go.
void Park(int)
{
    gParked.store(true);
    for (;;) ::pause();
}

sigset_t Signals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// Removes a file, or a folder with what it holds, without the heap (the stopped main thread
// may hold its locks): the folder's entries are read straight from the system.
int RemoveTree(int parent, const char* name, int depth)
{
    if (::unlinkat(parent, name, 0) == 0) return 1;
    if (depth > 16) return 0;
    const int dir = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return 0;
    int removed = 0;
    alignas(8) char buffer[4096];
    for (;;) {
        const long n = ::syscall(SYS_getdents64, dir, buffer, sizeof buffer);
        if (n <= 0) break;
        for (long at = 0; at < n;) {
            const auto* e = reinterpret_cast<const dirent64*>(buffer + at);  // the system's record
            at += e->d_reclen;
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
            removed += RemoveTree(dir, e->d_name, depth + 1);
        }
    }
    ::close(dir);
    if (::unlinkat(parent, name, AT_REMOVEDIR) == 0) ++removed;
    return removed;
}

void Say(const char* text) { (void)!::write(STDERR_FILENO, text, std::strlen(text)); }

[[noreturn]] void Interrupted(int signal)
{
    std::lock_guard<std::recursive_mutex> held(Lock());  // no output is being put in place
    struct sigaction park {};
    park.sa_handler = Park;
    sigemptyset(&park.sa_mask);
    ::sigaction(SIGUSR2, &park, nullptr);
    ::pthread_kill(gMain, SIGUSR2);
    for (int i = 0; i < 2000 && !gParked.load(); ++i) {
        const timespec pause{0, 1000000};
        ::nanosleep(&pause, nullptr);
    }
    int removed = 0;
    for (const std::string& path : Guarded()) removed += RemoveTree(AT_FDCWD, path.c_str(), 0);
    removed += TempFiles::RemoveAll();
    Say(signal == SIGINT ? "plexa: interrupted (SIGINT)" : "plexa: interrupted (SIGTERM)");
    Say(removed ? "; what the command was writing was removed\n" : "\n");
    ::_exit(128 + signal);
}

}  // namespace

void Install()
{
    gMain = ::pthread_self();
    sigset_t set = Signals();
    if (::pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return;
    std::thread([set] {
        sigset_t usr2;
        sigemptyset(&usr2);
        sigaddset(&usr2, SIGUSR2);
        ::pthread_sigmask(SIG_BLOCK, &usr2, nullptr);  // only the main thread parks
        int signal = 0;
        while (sigwait(&set, &signal) != 0) {
        }
        Interrupted(signal);
    }).detach();
}

void Guard(const std::string& path)
{
    std::lock_guard<std::recursive_mutex> held(Lock());
    Guarded().insert(path);
}

void Release(const std::string& path)
{
    std::lock_guard<std::recursive_mutex> held(Lock());
    Guarded().erase(path);
}

Hold::Hold() : lock_(Lock()) {}
Hold::~Hold() = default;

}  // namespace plexa::Interruption
