#pragma once
// The loopback server as qm_loopback_server runs it, built from an option
// list: the options are one table (OptionRow, a few rows per family in
// Options<Family>.cpp), the parser walks it, --help prints it, and the
// setup installs the answer sets of the options given in the table's order.
// The program and the tests build the server only through this entry:
//
//   qmloop::ServerOptions options;
//   std::string error;
//   if (!qmloop::ParseOptions({"--login", "--items"}, options, error)) ...
//   qmloop::ServerSetup setup(options);
//   setup.Start();            // installs the answer sets and listens
//   ... setup.Tick() every 100 ms (timed sends, journals printed) ...
//   setup.Stop();
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"

namespace qmloop {

class ScriptedLogin;
class ScriptedCombat;
class ServerSetup;

// One option of the program: a row of the table.
struct OptionRow {
    const char* name = nullptr;  // "--combat"
    // The value's name ("N", "FILE"), or with `choice` its allowed values
    // ("accept|refuse|silence"); none: the option takes no value.
    const char* argument = nullptr;
    // The line --help prints. None: a row that only installs a later part of
    // an earlier row's answers (its place in the table orders them).
    const char* help = nullptr;
    const char* needs = nullptr;    // an option that must be given too
    const char* implies = nullptr;  // an option this one gives too
    bool choice = false;            // the value is one of `argument`'s
    bool number = false;            // the value is a whole number within [low, high]
    long long low = 0, high = 0;
    bool repeatable = false;        // every value counts (else the last)
    // The value may be left out: the next word is taken as the value only
    // when it does not look like an option ("-...").
    bool optional = false;
    // A further check of the value and the message when it fails ("no
    // answer named %s").
    bool (*accepts)(std::string_view value) = nullptr;
    const char* refusal = nullptr;
    // Installs the option's answer sets when it is given.
    void (*install)(ServerSetup& setup) = nullptr;
    // Text --help prints after the table (the --answer variations).
    std::string (*moreHelp)() = nullptr;
};

// The whole table, in the order the answer sets are installed.
std::span<const OptionRow> GetOptionTable();
// The row of an option name; null for an unknown one.
const OptionRow* FindOption(std::string_view name);
// The table as --help prints it (and the README's "The loopback server's
// options" section holds).
std::string OptionHelp();

// The options given, each with its values in order.
class ServerOptions {
public:
    bool Has(std::string_view name) const;
    // The last value given, or the fallback.
    std::string Value(std::string_view name, std::string fallback = {}) const;
    std::vector<std::string> Values(std::string_view name) const;
    int Number(std::string_view name, int fallback) const;
    bool WantsHelp() const { return m_bHelp; }

private:
    friend bool ParseOptions(std::span<const std::string> args, ServerOptions& out, std::string& error);
    std::vector<std::pair<std::string, std::vector<std::string>>> m_Given;
    bool m_bHelp = false;
};

// Parses the program's arguments (without the program's name). False with a
// one-line reason for an unknown option, a missing or bad value or an option
// given without the one it needs; `out` then holds nothing.
bool ParseOptions(std::span<const std::string> args, ServerOptions& out, std::string& error);
inline bool ParseOptions(std::initializer_list<std::string> args, ServerOptions& out, std::string& error) {
    return ParseOptions(std::span<const std::string>(args.begin(), args.size()), out, error);
}

class ServerSetup {
public:
    // Where the printed lines go (whole lines, each with its newline); by
    // default standard output, flushed at once.
    using Output = std::function<void(std::string_view text)>;
    explicit ServerSetup(ServerOptions options, Output output = {});
    ~ServerSetup();
    ServerSetup(const ServerSetup&) = delete;
    ServerSetup& operator=(const ServerSetup&) = delete;

    // Installs the answer sets of the options and listens on --port; prints
    // "listening on 127.0.0.1:PORT for N seconds". False when it cannot listen.
    bool Start();
    // One pass of the timed work (every 100 ms): the timed sends, the
    // journals printed, the keep-alive.
    void Tick();
    // Ticks every 100 ms for --seconds, or until `stopAsked` answers true.
    void Run(const std::function<bool()>& stopAsked = {});
    void Stop();
    std::uint16_t GetPort() const { return m_Server.GetPort(); }

    // For the families' installers.
    const ServerOptions& Options() const { return m_Options; }
    LoopbackServer& Server() { return m_Server; }
    ScriptedLogin* Login() const { return m_Login.get(); }
    void SetLogin(std::unique_ptr<ScriptedLogin> login);
    ScriptedCombat* Fight() const { return m_Fight; }
    void SetFight(ScriptedCombat* fight) { m_Fight = fight; }
    // The channels request (241, 1) at which the play scene has come: the
    // second with --login (after the district entry), else the first.
    int PlaySceneChannelRequest() const { return m_Login ? 2 : 1; }
    static bool IsChannelRequest(const ReceivedFrame& frame);
    // Called for every frame the client sends, on the server's thread, after
    // the watchers installed before.
    void Watch(std::function<void(const ReceivedFrame&)> watcher);
    // Called on every Tick, after the tickers installed before.
    void OnTick(std::function<void()> ticker);
    void Print(const char* format, ...) QM_PRINTF_FORMAT(2, 3);
    // Prints the lines past `printed`, each behind the prefix, and moves
    // `printed` on.
    void PrintNew(const std::vector<std::string>& lines, std::size_t& printed, const char* prefix = "");
    // Watches with an answer set: when it answered a frame, the lines it
    // added to its journal are printed, behind the prefix.
    template <class Answers>
    void WatchAnswers(std::shared_ptr<Answers> answers, const char* prefix = "") {
        Watch([this, answers, prefix, printed = std::size_t{0}](const ReceivedFrame& frame) mutable {
            if (answers->OnRequest(frame)) PrintNew(answers->GetJournal(), printed, prefix);
        });
    }

private:
    void PrintFrame(const ReceivedFrame& frame);

    // The server goes last: the answer sets the watchers hold refer to it.
    LoopbackServer m_Server;
    ServerOptions m_Options;
    Output m_Output;
    std::mutex m_PrintLock;
    std::unique_ptr<ScriptedLogin> m_Login;
    ScriptedCombat* m_Fight = nullptr;
    std::vector<std::function<void(const ReceivedFrame&)>> m_Watchers;
    std::vector<std::function<void()>> m_Tickers;
    bool m_bStarted = false;
    std::chrono::steady_clock::time_point m_NextKeepAlive{};
    std::int32_t m_iKeepAliveNumber = 1000;
};

}  // namespace qmloop
