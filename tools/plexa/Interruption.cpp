#include "Interruption.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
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

sigset_t Signals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

[[noreturn]] void Interrupted(int signal)
{
    std::lock_guard<std::recursive_mutex> held(Lock());
    std::error_code ec;
    int removed = 0;
    for (const std::string& path : Guarded())
        if (std::filesystem::remove_all(path, ec) > 0) ++removed;
    removed += TempFiles::RemoveAll();
    std::fprintf(stderr, "plexa: interrupted (%s)%s\n", signal == SIGINT ? "SIGINT" : "SIGTERM",
                 removed ? "; what the command was writing was removed" : "");
    std::fflush(stderr);
    ::_exit(128 + signal);
}

}  // namespace

void Install()
{
    sigset_t set = Signals();
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return;
    std::thread([set] {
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
