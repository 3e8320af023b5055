#pragma once
// The built client (or a copy of it) run as a child process in a client root.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace qmtest {

struct ClientRun {
    pid_t pid = 0;
};

// Starts the program in `root` with the extra environment entries (before the
// test's own) and arguments; with `outputFile` its standard output and error
// go to that file.
ClientRun StartClient(const std::string& client, const std::string& root, const std::vector<std::string>& env,
                      const std::vector<std::string>& args = {}, const std::string& outputFile = {});
// Waits for the end: the exit code, or -1000 when it did not exit normally.
int WaitClient(ClientRun& run);
// Waits at most `seconds`; then kills the program (and answers -1000).
// `whileRunning` is called every few milliseconds until the end.
int WaitClientFor(ClientRun& run, int seconds, const std::function<void()>& whileRunning = {});
bool IsClientRunning(const ClientRun& run);

}  // namespace qmtest
