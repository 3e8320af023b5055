#pragma once
// What the run tests against the loopback server share: the sample root
// copied into a temporary client root set for a loopback log-in, the sample
// login rules without their quit on entering the world, the steps that wait
// for the district the scripted log-in enters, one run of a copy of the
// built client with the movie journal on, the loopback server's own program
// started on a port of its choosing, and texts checked in order.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "SampleIniEdit.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace qmtest {

// Each part found after the one before it: the position past the last, or
// npos (with a failure naming the part) when one is missing.
inline std::size_t ExpectInOrder(const std::string& text, const std::vector<std::string>& parts,
                                 std::size_t from = 0) {
    for (const std::string& part : parts) {
        const std::size_t at = text.find(part, from);
        EXPECT_NE(at, std::string::npos) << "missing in order: " << part;
        if (at == std::string::npos) return at;
        from = at + part.size();
    }
    return from;
}

// How often the part stands in the text (occurrences that do not overlap).
inline int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); !part.empty() && at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// The user-script steps that wait until the scripted log-in has put the
// player in its district for good, then take `action`: the client plays the
// play scene once on leaving character selection and again on the server's
// world entry answer (a change into the same district; the log-in's
// per-start answers, such as a script's skill pages, follow the second
// start), and the game container shows at the end of each. A step timed from
// the first show alone may land inside the second loading on a slow machine.
inline std::string WhenInDistrict(const std::string& action) {
    const std::string shown = "when SetDisplayInfo GameContainer visible=true => ";
    return shown + "mouse 0 release\n" + shown + action + "\n";
}

// The step (after WhenInDistrict) that waits until the answers to the
// district's start have been read, then takes `action`: the log-in sends the
// NPC `npcId` after what a watching script sends at that channel request,
// and the NPC's plate shows once it is read.
inline std::string WhenStartAnswered(std::uint32_t npcId, const std::string& action) {
    return "when HeadUpStat.SetHeadUpDisplayID(" + std::to_string(npcId) + ") => " + action + "\n";
}

// The sample root copied into a temporary folder and set for a log-in
// against the loopback server on `port`.
inline void PrepareLoopbackRoot(const TempDir& root, const std::string& port) {
    CopyTree(QM_SAMPLE_ROOT, root.path());
    UseLoopbackLogin(root.path(), port);
}

// The sample login rules `text` with their quit on entering the world taken
// out (a failure when the rule is not there).
inline std::string WithoutQuitInWorld(std::string text) {
    const std::string quit = "when UnloadMovie GUI\\outgamescenechange.gfx => quit\n";
    const std::size_t at = text.find(quit);
    EXPECT_NE(at, std::string::npos) << "the sample login rules quit in the world";
    if (at != std::string::npos) text.erase(at, quit.size());
    return text;
}

// The root's sample login rules with their quit on entering the world taken
// out (a failure when the rule is not there), followed by `rules`.
inline std::string LoginRulesWithoutQuit(const TempDir& root, const std::string& rules) {
    return WithoutQuitInWorld(ReadFile(root / "UiScript/login.txt")) + rules;
}

struct OnlineRunResult {
    int exitCode = -1;
    std::string journal;  // the movie journal
    std::string log;      // the client's debug log
    // The end of the debug log, for a failure message.
    std::string LogTail(std::size_t size = 4000) const { return log.substr(log.size() > size ? log.size() - size : 0); }
};


// Runs a copy of the built client in the root with the user script (below
// the root's UiScript folder), the movie journal on, the log quiet and at most
// `frames` headless frames, against 127.0.0.1 on the port; kills it after
// `seconds` (`whileRunning` is called every few milliseconds until then;
// `extraEnv` entries join the client's environment). Answers its exit code,
// journal and debug log. The caller stops its server.
inline OnlineRunResult RunOnlineClient(const TempDir& root, const std::string& script, int frames, int seconds,
                                       const std::string& port, const std::function<void()>& whileRunning = {},
                                       const std::vector<std::string>& extraEnv = {}) {
    ClientCopy client;
    std::vector<std::string> env = {"QM_UI_SCRIPT=UiScript/" + script, "QM_MOVIE_JOURNAL=MovieJournal.txt",
                                    "QM_LOG_QUIET=1", "QM_HEADLESS_FRAMES=" + std::to_string(frames)};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    ClientRun process = StartClient(client.path(), root.path(), env, {"IP:127.0.0.1", "PORT:" + port});
    OnlineRunResult result;
    result.exitCode = WaitClientFor(process, seconds, whileRunning);
    result.journal = ReadFile(root / "MovieJournal.txt");
    result.log = ReadFile(root / "DebugLog.txt");
    return result;
}

// The loopback server's own program on a port of its choosing: the port read
// from its first line of output; stopped when the run goes.
struct LoopbackProgramRun {
    ClientRun process;
    std::string output;  // the output file
    std::string port;
    LoopbackProgramRun() = default;
    LoopbackProgramRun(const LoopbackProgramRun&) = delete;
    LoopbackProgramRun& operator=(const LoopbackProgramRun&) = delete;
    ~LoopbackProgramRun() {
        if (process.pid > 0 && IsClientRunning(process)) {
            kill(process.pid, SIGTERM);
            (void)WaitClientFor(process, 5);
        }
    }
};

// Starts the program in `dir` with `args` (its output in dir/server.txt) and
// waits until it names its port (run.port stays empty when it never does).
inline void StartLoopbackProgram(LoopbackProgramRun& run, const TempDir& dir, const std::vector<std::string>& args) {
    run.output = dir / "server.txt";
    run.process = StartClient(QM_LOOPBACK_PROGRAM, dir.path(), {}, args, run.output);
    const std::string marker = "listening on 127.0.0.1:";
    for (int i = 0; i < 500 && run.port.empty() && IsClientRunning(run.process); ++i) {
        const std::string text = ReadFile(run.output);
        const std::size_t at = text.find(marker);
        if (at != std::string::npos) {
            std::size_t end = at + marker.size();
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            if (end < text.size()) run.port = text.substr(at + marker.size(), end - at - marker.size());
        }
        if (run.port.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace qmtest
