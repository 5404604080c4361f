#pragma once

// What the command-line host does on SIGINT and SIGTERM: it removes what the command was
// writing (the files it guards, the host's temporary files) and ends with 128 + the signal
// (130, 143), as command-line tools do.

#include <mutex>
#include <string>

namespace plexa::Interruption {

// Called first in main, before any other thread exists: from here on the two signals are
// taken by a thread of their own.
void Install();

// A file or folder (removed with what it holds) that the command is writing: removed when
// the command is interrupted, until released.
void Guard(const std::string& path);
void Release(const std::string& path);

// While one is held, an interruption waits: for steps that are done together or not at all
// (putting the outputs in place, saving the workspace).
class Hold {
public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    std::unique_lock<std::recursive_mutex> lock_;
};

}  // namespace plexa::Interruption
