// qm_scenario: runs one scenario file: the real loopback server with the
// scenario's options, the real client in a fresh copy of the sample root with
// the scenario's ini edits and user script, then checks what the server
// printed, the movie journal, the logs and the files against the scenario's
// expectations. The file format is described in the README ("Scenarios").
//
//   qm_scenario --client PATH --server PATH --sample-root DIR [--work DIR] [--keep] SCENARIO
//
// Exit code 0 when every expectation holds, 1 when one fails (each failure is
// printed with its line, the first unmet expectation of the file first, then
// the run's own failures and the rest, followed by the tails of the server's
// output, the movie journal and the debug log), 2 on a malformed scenario or
// arguments. A client over its time is stopped as the window's close would
// stop it (SIGTERM), so that its shutdown writes the journal, and killed only
// when it has not ended after a grace period. The server must still run when
// the client has ended and must end with exit code 0 when stopped; one that
// died, or ended otherwise, fails the run.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ScenarioNumbers.h"
#include "ScenarioTimes.h"

extern char** environ;

namespace fs = std::filesystem;

namespace qmscenario {

// One check of the scenario.
struct Expectation {
    enum class Kind { kExpect, kThen, kLater, kCount, kNever, kNone, kNumbers };
    Kind kind = Kind::kExpect;
    int line = 0;        // its line in the scenario file
    std::string log;     // server, journal, debug, user, client, any, or file:<path>
    std::string text;
    char compare = '=';  // count: '=' exactly, '>' at least, '<' at most
    int count = 0;
    // later: the line comes at least `minMs` and at most `maxMs` after the
    // line the expect, then or later before it matched in the same log.
    long minMs = 0, maxMs = 0;
    // numbers: the ranges the numbers after the last match of an expect,
    // then or later in the same log, on its line, lie within in order.
    std::vector<NumberRange> ranges;
};

struct Scenario {
    std::string name;
    std::vector<std::string> serverOptions;
    bool online = true;
    bool withServer = true;
    // Ini edits: file (below the root), section ("" = the key's first line
    // wherever it stands), key, value.
    struct IniEdit {
        std::string file, section, key, value;
        int line = 0;
    };
    std::vector<IniEdit> iniEdits;
    // The user script, assembled in order from files and inline rules; a
    // dropped line is taken out of what was assembled before it.
    struct ScriptPart {
        enum class Kind { kFile, kRule, kDrop } kind = Kind::kFile;
        std::string text;
        int line = 0;
    };
    std::vector<ScriptPart> script;
    std::vector<std::string> env;
    std::vector<std::string> clientArgs;
    int frames = 3000;
    int seconds = 120;
    int exitCode = 0;
    std::vector<Expectation> expectations;
    // Files copied over the root before the run: (source below the sample
    // root, destination below the run's root).
    std::vector<std::pair<std::string, std::string>> copies;
    // The rows the run may find missing ("tb_Item 99999"): a run that asks
    // for an absent row on purpose. Any other "MissingRow>>" line of the
    // debug log fails the run.
    std::vector<std::string> allowedMissingRows;
};

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// The first word of `s` and the rest after one run of blanks.
std::pair<std::string, std::string> SplitWord(const std::string& s) {
    const std::size_t at = s.find_first_of(" \t");
    if (at == std::string::npos) return {s, ""};
    return {s.substr(0, at), Trim(s.substr(at + 1))};
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool IsLogName(const std::string& log) {
    return log == "server" || log == "journal" || log == "debug" || log == "user" || log == "client" ||
           log == "any" || (log.rfind("file:", 0) == 0 && log.size() > 5);
}

bool Fail(const std::string& file, int line, const std::string& what) {
    std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, what.c_str());
    return false;
}

bool ParseScenario(const std::string& path, Scenario& sc) {
    std::ifstream in(path);
    if (!in) return Fail(path, 0, "cannot read the scenario");
    sc.name = fs::path(path).stem().string();
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        auto [word, rest] = SplitWord(line);
        if (word == "server") {
            sc.serverOptions = Words(rest);
        } else if (word == "no-server") {
            sc.withServer = false;
        } else if (word == "offline") {
            sc.online = false;
        } else if (word == "ini") {
            // ini FILE [SECTION] KEY=VALUE
            Scenario::IniEdit edit;
            edit.line = lineNo;
            auto [file, more] = SplitWord(rest);
            edit.file = file;
            if (!more.empty() && more[0] == '[') {
                const std::size_t close = more.find(']');
                if (close == std::string::npos) return Fail(path, lineNo, "ini: section without ']'");
                edit.section = more.substr(1, close - 1);
                more = Trim(more.substr(close + 1));
            }
            const std::size_t eq = more.find('=');
            if (file.empty() || eq == std::string::npos || eq == 0)
                return Fail(path, lineNo, "ini: expected FILE [SECTION] KEY=VALUE");
            edit.key = more.substr(0, eq);
            edit.value = more.substr(eq + 1);
            sc.iniEdits.push_back(edit);
        } else if (word == "copy") {
            const std::vector<std::string> w = Words(rest);
            if (w.size() != 2) return Fail(path, lineNo, "copy: expected SOURCE DESTINATION");
            sc.copies.emplace_back(w[0], w[1]);
        } else if (word == "script") {
            if (rest.empty()) return Fail(path, lineNo, "script: expected a file of UiScript/");
            sc.script.push_back({Scenario::ScriptPart::Kind::kFile, rest, lineNo});
        } else if (word == "rule") {
            if (rest.empty()) return Fail(path, lineNo, "rule: expected a rule");
            sc.script.push_back({Scenario::ScriptPart::Kind::kRule, rest, lineNo});
        } else if (word == "drop") {
            if (rest.empty()) return Fail(path, lineNo, "drop: expected a rule line");
            sc.script.push_back({Scenario::ScriptPart::Kind::kDrop, rest, lineNo});
        } else if (word == "env") {
            if (rest.find('=') == std::string::npos) return Fail(path, lineNo, "env: expected NAME=VALUE");
            sc.env.push_back(rest);
        } else if (word == "missing-row") {
            const std::vector<std::string> w = Words(rest);
            char* end = nullptr;
            if (w.size() != 2 || (std::strtoll(w[1].c_str(), &end, 10), *end != '\0'))
                return Fail(path, lineNo, "missing-row: expected TABLE ID");
            sc.allowedMissingRows.push_back(w[0] + " " + w[1]);
        } else if (word == "arg") {
            sc.clientArgs.push_back(rest);
        } else if (word == "frames" || word == "seconds" || word == "exit") {
            char* end = nullptr;
            const long v = std::strtol(rest.c_str(), &end, 10);
            if (rest.empty() || *end != '\0' || v < (word == "exit" ? -1000 : 1) || v > 1000000)
                return Fail(path, lineNo, word + ": expected a number");
            (word == "frames" ? sc.frames : word == "seconds" ? sc.seconds : sc.exitCode) = static_cast<int>(v);
        } else if (word == "later") {
            // later journal MIN MAX TEXT (milliseconds, the client's clock)
            Expectation e;
            e.line = lineNo;
            e.kind = Expectation::Kind::kLater;
            auto [log, more] = SplitWord(rest);
            e.log = log;
            if (e.log != "journal") return Fail(path, lineNo, "later: only the journal's lines carry their times");
            auto [low, more2] = SplitWord(more);
            auto [high, text] = SplitWord(more2);
            char* end = nullptr;
            e.minMs = std::strtol(low.c_str(), &end, 10);
            const bool lowOk = !low.empty() && *end == '\0';
            e.maxMs = std::strtol(high.c_str(), &end, 10);
            const bool highOk = !high.empty() && *end == '\0';
            if (!lowOk || !highOk || e.minMs < 0 || e.maxMs < e.minMs || text.empty())
                return Fail(path, lineNo, "later: expected journal MIN MAX TEXT (milliseconds, MIN <= MAX)");
            e.text = text;
            sc.expectations.push_back(e);
        } else if (word == "numbers") {
            // numbers LOG MIN..MAX [MIN..MAX ...]
            Expectation e;
            e.line = lineNo;
            e.kind = Expectation::Kind::kNumbers;
            const std::vector<std::string> w = Words(rest);
            if (w.empty() || !IsLogName(w[0])) return Fail(path, lineNo, "numbers: expected LOG MIN..MAX ...");
            e.log = w[0];
            for (std::size_t i = 1; i < w.size(); ++i) {
                NumberRange range;
                if (!ParseNumberRange(w[i], range))
                    return Fail(path, lineNo, "numbers: '" + w[i] + "' is no range MIN..MAX (MIN <= MAX)");
                e.ranges.push_back(range);
            }
            if (e.ranges.empty()) return Fail(path, lineNo, "numbers: expected at least one range MIN..MAX");
            sc.expectations.push_back(e);
        } else if (word == "expect" || word == "then" || word == "never" || word == "none" || word == "count") {
            Expectation e;
            e.line = lineNo;
            e.kind = word == "expect" ? Expectation::Kind::kExpect
                     : word == "then" ? Expectation::Kind::kThen
                     : word == "never" ? Expectation::Kind::kNever
                     : word == "none"  ? Expectation::Kind::kNone
                                       : Expectation::Kind::kCount;
            auto [log, text] = SplitWord(rest);
            e.log = log;
            if (!IsLogName(e.log)) return Fail(path, lineNo, "unknown log '" + e.log + "'");
            if (e.kind == Expectation::Kind::kCount) {
                auto [number, after] = SplitWord(text);
                std::string n = number;
                if (!n.empty() && (n[0] == '>' || n[0] == '<')) {
                    e.compare = n[0];
                    n = n.substr(n.size() > 1 && n[1] == '=' ? 2 : 1);
                }
                char* end = nullptr;
                const long v = std::strtol(n.c_str(), &end, 10);
                if (n.empty() || *end != '\0' || v < 0) return Fail(path, lineNo, "count: expected N, >=N or <=N");
                e.count = static_cast<int>(v);
                text = after;
            }
            if (text.empty()) return Fail(path, lineNo, word + ": expected a text");
            e.text = text;
            sc.expectations.push_back(e);
        } else {
            return Fail(path, lineNo, "unknown word '" + word + "'");
        }
    }
    if (sc.withServer && sc.serverOptions.empty() && sc.online)
        return Fail(path, 0, "an online scenario names its server's options ('server ...') or says 'no-server'");
    return true;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Sets KEY=VALUE in an ini text: on the key's first line within the section
// (anywhere when no section is given); a key that is not there is added at
// the section's end (the file's end when no section is given; a section that
// is not there is added).
std::string SetIni(std::string text, const std::string& section, const std::string& key, const std::string& value) {
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    std::string current;
    int sectionEnd = -1;  // the line after the section's last line
    bool inSection = section.empty();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string t = Trim(lines[i]);
        if (!t.empty() && t[0] == '[') {
            current = t.substr(1, t.find(']') == std::string::npos ? std::string::npos : t.find(']') - 1);
            inSection = section.empty() || current == section;
            continue;
        }
        if (!inSection) continue;
        sectionEnd = static_cast<int>(i) + 1;
        const std::size_t eq = t.find('=');
        if (t.empty() || t[0] == ';' || eq == std::string::npos) continue;
        if (Trim(t.substr(0, eq)) == key) {
            lines[i] = key + "=" + value;
            std::string out;
            for (const std::string& l : lines) out += l + "\n";
            return out;
        }
    }
    if (sectionEnd < 0) {
        if (!section.empty()) lines.push_back("[" + section + "]");
        lines.push_back(key + "=" + value);
    } else {
        lines.insert(lines.begin() + sectionEnd, key + "=" + value);
    }
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

struct Process {
    pid_t pid = 0;
    int status = -1;      // the exit code; -1000 when a signal ended it
    int signal = 0;       // the signal that ended it, if one did
    bool done = false;
    bool killed = false;  // the runner had to kill it (SIGKILL)
};

// How a process ended, for the report: "exit code N" or "signal N (NAME)".
std::string EndOf(const Process& p) {
    if (p.signal == 0) return "exit code " + std::to_string(p.status);
    const char* name = strsignal(p.signal);
    return "signal " + std::to_string(p.signal) + (name ? std::string(" (") + name + ")" : std::string());
}

bool Spawn(Process& p, const std::string& program, const std::vector<std::string>& args, const fs::path& dir,
           const std::vector<std::string>& extraEnv, const fs::path& output) {
    std::vector<std::string> argvStore = {program};
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore(extraEnv);
    for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int rc = posix_spawn(&p.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0;
}

bool Poll(Process& p) {
    if (p.done || p.pid <= 0) return p.done;
    int status = 0;
    const pid_t r = waitpid(p.pid, &status, WNOHANG);
    if (r == p.pid) {
        p.done = true;
        p.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
        p.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    } else if (r < 0) {
        p.done = true;
    }
    return p.done;
}

// Asks the process to end with `signal` and waits up to `graceMs` for it;
// one that is still running then is killed (SIGKILL).
void Stop(Process& p, int signal, int graceMs = 5000) {
    if (p.pid <= 0 || Poll(p)) return;
    kill(p.pid, signal);
    for (int waited = 0; waited < graceMs && !Poll(p); waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!Poll(p)) {
        kill(p.pid, SIGKILL);
        int status = 0;
        waitpid(p.pid, &status, 0);
        p.done = true;
        p.killed = true;
        p.status = -1000;
        p.signal = SIGKILL;
    }
}

// A client that overran its time is asked to quit as the window's close
// would (SIGTERM: the normal shutdown, which writes the movie journal), and
// the server is stopped so at the run's end; a loaded machine's sanitizer
// shutdown takes a while, so each has this long before it is killed.
constexpr int kStopGraceMs = 20000;

std::string Tail(const std::string& text, std::size_t lines) {
    std::size_t at = text.size();
    for (std::size_t n = 0; at > 0 && n <= lines;) {
        --at;
        if (text[at] == '\n' && ++n > lines) {
            ++at;
            break;
        }
    }
    return text.substr(at);
}

int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// What every run must not show: a report of the sanitizers.
const char* const kForbidden[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                                  "WARNING: AddressSanitizer"};

// The client's line for a row it asked for and the tables lack.
constexpr const char* kMissingRow = "MissingRow>> ";

// The client's line, once the play scene is active, when a port its classes
// call through is left empty (GameClient/System/ClientPortCheck.h).
constexpr const char* kEmptyPorts = "PortCheck>> empty ports: ";

// The rest of every line of a log that holds the marker, from the marker on.
std::vector<std::string> LinesFrom(const std::string& log, const std::string& marker) {
    std::vector<std::string> lines;
    for (std::size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + marker.size())) {
        const std::size_t end = log.find('\n', at);
        lines.push_back(Trim(log.substr(at, end == std::string::npos ? std::string::npos : end - at)));
    }
    return lines;
}

// The "TABLE ID" of every missing-row line of a log, in order.
std::vector<std::string> MissingRowsOf(const std::string& log) {
    std::vector<std::string> rows;
    const std::string marker = kMissingRow;
    for (std::size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + marker.size())) {
        const std::size_t from = at + marker.size();
        const std::size_t end = log.find('\n', from);
        rows.push_back(Trim(log.substr(from, end == std::string::npos ? std::string::npos : end - from)));
    }
    return rows;
}

int Run(const Scenario& sc, const std::string& scenarioPath, const std::string& client, const std::string& server,
        const fs::path& sampleRoot, const fs::path& work, bool keep) {
    std::error_code ec;
    const fs::path root = work / "root";
    fs::create_directories(work, ec);
    fs::copy(sampleRoot, root, fs::copy_options::recursive, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot copy the sample root %s: %s\n", sc.name.c_str(), sampleRoot.c_str(),
                     ec.message().c_str());
        return 2;
    }
    // Logs a run in the build's own sample root may have left (the smoke run).
    for (const char* log : {"DebugLog.txt", "UserLog.txt", "MovieJournal.txt"}) fs::remove(root / log, ec);
    for (const auto& [from, to] : sc.copies) {
        fs::create_directories((root / to).parent_path(), ec);
        fs::copy_file(root / from, root / to, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::fprintf(stderr, "%s: cannot copy %s to %s\n", sc.name.c_str(), from.c_str(), to.c_str());
            return 2;
        }
    }
    // The client refuses a second instance of its own name: each run has its
    // own copy under its own name.
    const fs::path clientCopy = work / ("qm-scn-" + std::to_string(getpid()));
    fs::copy_file(client, clientCopy, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot copy the client %s\n", sc.name.c_str(), client.c_str());
        return 2;
    }

    // The server, on a port of its choosing, for a little longer than the run
    // (its time limit and the stop's grace).
    Process serverProcess;
    std::string port;
    const fs::path serverOutput = work / "server.txt";
    if (sc.withServer && !sc.serverOptions.empty()) {
        std::vector<std::string> args = sc.serverOptions;
        bool hasSeconds = false;
        for (const std::string& a : args) hasSeconds = hasSeconds || a == "--seconds";
        args.insert(args.end(), {"--port", "0"});
        if (!hasSeconds) args.insert(args.end(), {"--seconds", std::to_string(sc.seconds + kStopGraceMs / 1000 + 10)});
        if (!Spawn(serverProcess, server, args, root, {}, serverOutput)) {
            std::fprintf(stderr, "%s: cannot start %s\n", sc.name.c_str(), server.c_str());
            return 2;
        }
        const std::string marker = "listening on 127.0.0.1:";
        for (int i = 0; i < 1500 && port.empty() && !Poll(serverProcess); ++i) {
            const std::string text = ReadFile(serverOutput);
            const std::size_t at = text.find(marker);
            if (at != std::string::npos) {
                std::size_t end = at + marker.size();
                while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
                if (end < text.size()) port = text.substr(at + marker.size(), end - at - marker.size());
            }
            if (port.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (port.empty()) {
            std::fprintf(stderr, "%s: the server named no port; its output:\n%s\n", sc.name.c_str(),
                         Tail(ReadFile(serverOutput), 40).c_str());
            Stop(serverProcess, SIGTERM);
            return 1;
        }
    }

    // The root: online log-in against the server (ID log-in, the test client
    // off, a log file), then the scenario's own edits.
    const fs::path generalIni = root / "General.ini";
    std::map<std::string, std::string> files;
    auto edit = [&](const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value) {
        if (!files.count(file)) files[file] = ReadFile(root / file);
        files[file] = SetIni(files[file], section, key, value);
    };
    edit("General.ini", "", "CreateLogFile", "1");
    if (sc.online) {
        edit("General.ini", "", "MODE", "1");
        edit("General.ini", "", "AUTO", "0");
        edit("General.ini", "", "TestClient", "0");
        if (!port.empty()) edit("General.ini", "", "PORT", port);
    }
    for (const auto& e : sc.iniEdits) edit(e.file, e.section, e.key, e.value);
    for (const auto& [file, text] : files)
        if (!WriteFile(root / file, text)) {
            std::fprintf(stderr, "%s: cannot write %s\n", sc.name.c_str(), file.c_str());
            Stop(serverProcess, SIGTERM);
            return 2;
        }

    // The user script.
    std::vector<std::string> scriptLines;
    for (const auto& part : sc.script) {
        if (part.kind == Scenario::ScriptPart::Kind::kFile) {
            const fs::path file = root / "UiScript" / part.text;
            if (!fs::exists(file)) {
                Fail(scenarioPath, part.line, "no script UiScript/" + part.text + " in the sample root");
                Stop(serverProcess, SIGTERM);
                return 2;
            }
            std::istringstream in(ReadFile(file));
            for (std::string l; std::getline(in, l);) scriptLines.push_back(l);
        } else if (part.kind == Scenario::ScriptPart::Kind::kRule) {
            scriptLines.push_back(part.text);
        } else {
            bool dropped = false;
            for (auto it = scriptLines.begin(); it != scriptLines.end();)
                if (Trim(*it) == part.text) {
                    it = scriptLines.erase(it);
                    dropped = true;
                } else {
                    ++it;
                }
            if (!dropped) {
                Fail(scenarioPath, part.line, "drop: the script assembled so far has no line '" + part.text + "'");
                Stop(serverProcess, SIGTERM);
                return 2;
            }
        }
    }
    std::vector<std::string> env = {"QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_MOVIE_JOURNAL_TIMES=1", "QM_LOG_QUIET=1",
                                    "QM_HEADLESS_FRAMES=" + std::to_string(sc.frames)};
    if (!sc.script.empty()) {
        std::string text;
        for (const std::string& l : scriptLines) text += l + "\n";
        WriteFile(root / "UiScript" / "scenario-run.txt", text);
        env.push_back("QM_UI_SCRIPT=UiScript/scenario-run.txt");
    }
    env.insert(env.end(), sc.env.begin(), sc.env.end());
    std::vector<std::string> args;
    if (sc.online && !port.empty()) args = {"IP:127.0.0.1", "PORT:" + port};
    args.insert(args.end(), sc.clientArgs.begin(), sc.clientArgs.end());

    Process clientProcess;
    const fs::path clientOutput = work / "client.txt";
    const auto started = std::chrono::steady_clock::now();
    if (!Spawn(clientProcess, clientCopy.string(), args, root, env, clientOutput)) {
        std::fprintf(stderr, "%s: cannot start the client\n", sc.name.c_str());
        Stop(serverProcess, SIGTERM);
        return 2;
    }
    const auto deadline = started + std::chrono::seconds(sc.seconds);
    bool timedOut = false;
    while (!Poll(clientProcess)) {
        if (std::chrono::steady_clock::now() > deadline) {
            timedOut = true;
            Stop(clientProcess, SIGTERM, kStopGraceMs);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The server runs until it is stopped (or its --seconds are over): one
    // that has ended by now died on its own.
    const bool serverEndedEarly = serverProcess.pid > 0 && Poll(serverProcess);
    Stop(serverProcess, SIGTERM, kStopGraceMs);

    std::map<std::string, std::string> logs;
    logs["server"] = ReadFile(serverOutput);
    const TimedLog journal = ReadTimedLog(ReadFile(root / "MovieJournal.txt"));
    logs["journal"] = journal.text;
    logs["debug"] = ReadFile(root / "DebugLog.txt");
    logs["user"] = ReadFile(root / "UserLog.txt");
    logs["client"] = ReadFile(clientOutput);
    logs["any"] = logs["server"] + logs["journal"] + logs["debug"] + logs["user"] + logs["client"];
    auto logOf = [&](const std::string& name) -> const std::string& {
        if (name.rfind("file:", 0) == 0 && !logs.count(name)) logs[name] = ReadFile(root / name.substr(5));
        return logs[name];
    };

    // Each failure with its line (0: the run's own, such as its time).
    std::vector<std::pair<int, std::string>> failures;
    auto failed = [&](int line, const std::string& what) {
        failures.emplace_back(line, scenarioPath + ":" + std::to_string(line) + ": " + what);
    };
    if (timedOut)
        failed(0, "the client did not end within " + std::to_string(sc.seconds) + " s" +
                      (clientProcess.killed ? "; it did not quit within " + std::to_string(kStopGraceMs / 1000) +
                                                  " s of SIGTERM and was killed (its logs may be cut short)"
                                            : "; stopped with SIGTERM (its logs were written at its shutdown)"));
    else if (clientProcess.signal != 0)
        failed(0, "the client ended by " + EndOf(clientProcess) + ", not with exit code " + std::to_string(sc.exitCode));
    else if (clientProcess.status != sc.exitCode)
        failed(0, "the client exited with " + std::to_string(clientProcess.status) + ", not " +
                      std::to_string(sc.exitCode));
    if (serverEndedEarly)
        failed(0, "the server (" + server + ") ended before the run did, by " + EndOf(serverProcess));
    else if (serverProcess.pid > 0 && (serverProcess.signal != 0 || serverProcess.status != 0))
        failed(0, "the server (" + server + ") ended by " + EndOf(serverProcess) + " when the run stopped it, not with exit code 0");
    for (const char* forbidden : kForbidden)
        for (const char* name : {"client", "server"})
            if (logs[name].find(forbidden) != std::string::npos)
                failed(0, std::string("the ") + name + " output holds a sanitizer report ('" + forbidden + "')");
    for (const std::string& row : MissingRowsOf(logs["debug"]))
        if (std::find(sc.allowedMissingRows.begin(), sc.allowedMissingRows.end(), row) == sc.allowedMissingRows.end())
            failed(0, "the debug log names a row the sample's tables lack ('" + std::string(kMissingRow) + row +
                          "'): add it to sample/tables, or allow it with 'missing-row " + row + "'");
    for (const std::string& line : LinesFrom(logs["debug"], kEmptyPorts))
        failed(0, "the client left ports empty ('" + line +
                      "'): install them at start-up or the play scene's activation, or list one as empty by design "
                      "in GameClient/System/ClientPortCheck.cpp");
    std::map<std::string, std::size_t> after;  // per log: past the last match of expect/then/later
    std::map<std::string, std::size_t> lastMatch;  // per log: where that match starts
    for (const Expectation& e : sc.expectations) {
        const std::string& text = logOf(e.log);
        switch (e.kind) {
            case Expectation::Kind::kExpect:
            case Expectation::Kind::kThen:
            case Expectation::Kind::kLater: {
                const bool inOrder = e.kind != Expectation::Kind::kExpect;
                const std::size_t from = inOrder ? after[e.log] : 0;
                const std::size_t at = text.find(e.text, from);
                if (at == std::string::npos) {
                    const bool earlier = inOrder && text.find(e.text) != std::string::npos;
                    failed(e.line, "the " + e.log + " lacks " + (earlier ? "(after the line before; it stands earlier) " : "") +
                                       "'" + e.text + "'");
                    break;
                }
                if (e.kind == Expectation::Kind::kLater) {
                    if (!lastMatch.count(e.log)) {
                        failed(e.line, "later: no expect or then before it in the " + e.log);
                    } else if (const std::string wrong = LaterFailure(journal, lastMatch[e.log], at, e.minMs, e.maxMs);
                               !wrong.empty()) {
                        failed(e.line, "the " + e.log + " has '" + e.text + "' " + wrong);
                    }
                }
                after[e.log] = at + e.text.size();
                lastMatch[e.log] = at;
                break;
            }
            case Expectation::Kind::kNumbers:
                if (!lastMatch.count(e.log)) {
                    failed(e.line, "numbers: no expect, then or later before it in the " + e.log);
                } else if (const std::string wrong = NumbersFailure(text, after[e.log], e.ranges); !wrong.empty()) {
                    failed(e.line, "the " + e.log + "'s line of the match before " + wrong);
                }
                break;
            case Expectation::Kind::kNever:
                if (text.find(e.text) != std::string::npos) failed(e.line, "the " + e.log + " holds '" + e.text + "'");
                break;
            case Expectation::Kind::kNone:
                // Not after the last match of an expect or then in that log.
                if (text.find(e.text, after[e.log]) != std::string::npos)
                    failed(e.line, "the " + e.log + " holds '" + e.text + "' after the line before");
                break;
            case Expectation::Kind::kCount: {
                const int n = CountOf(text, e.text);
                const bool ok = e.compare == '=' ? n == e.count : e.compare == '>' ? n >= e.count : n <= e.count;
                if (!ok)
                    failed(e.line, "the " + e.log + " holds '" + e.text + "' " + std::to_string(n) + " times, not " +
                                       (e.compare == '=' ? "" : e.compare == '>' ? "at least " : "at most ") +
                                       std::to_string(e.count));
                break;
            }
        }
    }

    if (failures.empty()) {
        std::printf("scenario %s passed in %.1f s\n", sc.name.c_str(), took);
        if (!keep) fs::remove_all(work, ec);
        return 0;
    }
    std::printf("scenario %s FAILED (%.1f s):\n", sc.name.c_str(), took);
    // The expectation that failed first in the file is where the road broke:
    // it comes first, before the run's own failures (a timeout) and the
    // expectations that failed after it.
    const auto first = std::find_if(failures.begin(), failures.end(), [](const auto& f) { return f.first > 0; });
    if (first != failures.end()) std::printf("  first unmet: %s\n", first->second.c_str());
    for (auto it = failures.begin(); it != failures.end(); ++it)
        if (it != first) std::printf("  %s\n", it->second.c_str());
    for (const char* name : {"server", "journal", "debug", "client"}) {
        std::printf("---- the %s's last lines ----\n%s", name, Tail(logs[name], 40).c_str());
        if (!logs[name].empty() && logs[name].back() != '\n') std::printf("\n");
    }
    std::printf("---- the run's folder: %s\n", work.c_str());
    return 1;
}

}  // namespace qmscenario

int main(int argc, char** argv) {
    std::string client, server, sampleRoot, work, scenario;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--client" && i + 1 < argc) client = argv[++i];
        else if (a == "--server" && i + 1 < argc) server = argv[++i];
        else if (a == "--sample-root" && i + 1 < argc) sampleRoot = argv[++i];
        else if (a == "--work" && i + 1 < argc) work = argv[++i];
        else if (a == "--keep") keep = true;
        else if (!a.empty() && a[0] != '-' && scenario.empty()) scenario = a;
        else {
            scenario.clear();
            break;
        }
    }
    if (client.empty() || server.empty() || sampleRoot.empty() || scenario.empty()) {
        std::fprintf(stderr,
                     "usage: %s --client PATH --server PATH --sample-root DIR [--work DIR] [--keep] SCENARIO\n",
                     argv[0]);
        return 2;
    }
    // The programs start in their own folders: their paths must not be relative.
    client = fs::absolute(client).string();
    server = fs::absolute(server).string();
    sampleRoot = fs::absolute(sampleRoot).string();
    qmscenario::Scenario sc;
    if (!qmscenario::ParseScenario(scenario, sc)) return 2;
    fs::path workDir;
    if (!work.empty()) {
        workDir = fs::path(work) / (sc.name + "-" + std::to_string(getpid()));
    } else {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / ("qm-scenario-" + sc.name + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "cannot make a folder for the run\n");
            return 2;
        }
        workDir = pattern;
    }
    return qmscenario::Run(sc, scenario, client, server, sampleRoot, workDir, keep);
}
