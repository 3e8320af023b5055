// The login conversation read closely in the built client against the
// loopback server's scripted login, played by the sample root's headless
// user script: the requests' wire bytes and the connection each came on,
// the client's debug log and its exit code; then the refused and error
// paths, each a named variation of the server's conversation (as --answer
// chooses them). The runs themselves are the login scenarios (login-world,
// login-play-scene and login-<variation>); these tests keep the bytes no
// scenario line states. The maze visit's case changes the server's
// channels answers in process (into the sample maze and back), which no
// option gives.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Engine/hkvMath.h"
#include "LoopbackServer.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/XPacket.h"
#include "ScriptedLogin.h"
#include "SampleIniEdit.h"
#include "Support/ClientProcess.h"
#include "Support/TestSupport.h"
#include "Support/TestPaths.h"

namespace {

// The login requests of the conversation, as the server saw them.
const std::set<std::string> kConversation = {"(2, 1)",  "(2, 3)",  "(2, 5)",  "(2, 19)", "(3, 17)",
                                             "(3, 19)", "(3, 33)", "(3, 49)", "(3, 20)"};

// How a run that the script does not end is ended (with SIGTERM, which goes
// through the normal shutdown): when the client has closed its connection,
// or some seconds after the server saw a request.
struct RunEnd {
    bool onDisconnect = false;
    std::string afterRequest;
    int seconds = 0;
    int times = 1;  // counted from the server's times-th sight of afterRequest
};

struct LoginWire {
    int exitCode = -1;
    std::string log;
    bool disconnected = false;  // the client closed its connection while it ran
    // When the server saw each request first (every request, also those
    // after the login), and every time it saw it.
    std::map<std::string, std::chrono::steady_clock::time_point> seen;
    std::map<std::string, std::vector<std::chrono::steady_clock::time_point>> seenAll;
    // The bytes of each request the first time it came (main, sub, fields).
    std::map<std::string, qmloop::Bytes> firstBody;
    // Every request in order, without the connection number.
    std::vector<std::string> all;
    // The conversation's requests in order, each with the number of the
    // connection it came on ("(2, 1)@1").
    std::vector<std::string> requests;

    bool Logged(const std::string& text) const { return log.find(text) != std::string::npos; }
    bool Sent(const std::string& request) const {
        return std::any_of(requests.begin(), requests.end(),
                           [&](const std::string& r) { return r.rfind(request + "@", 0) == 0; });
    }
    // The log position of a text (npos when missing).
    std::size_t At(const std::string& text) const { return log.find(text); }
};

// The sample script's last rule: it quits once the world is entered.
const std::string kQuitInWorld = "when UnloadMovie GUI\\outgamescenechange.gfx => quit\n";

// Runs the client on a copy of the sample root (MODE 1, TestClient 0, ID
// log-in) with the sample script and the extra rules, against the scripted
// login changed by the named variation (none: as scripted). stayInWorld
// drops the script's quit on entering the world (the run's end then ends it).
// `prepare` may change the server's answers before the run starts; it is
// given the script, the server and the path of the client's debug log, and
// what it returns is kept until the client has ended (before the server
// stops).
using Prepare = std::function<std::shared_ptr<void>(qmloop::ScriptedLogin&, qmloop::LoopbackServer&,
                                                    const std::string& logPath)>;
LoginWire RunLogin(const std::string& variation = "", const std::string& extraRules = "", const RunEnd& end = {},
                  bool stayInWorld = false, const Prepare& prepare = {},
                  const std::vector<std::string>& extraEnv = {},
                  const std::function<void(std::string&)>& editRules = {}) {
    LoginWire run;
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin script(server);
    std::mutex lock;
    script.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        const std::string name = "(" + std::to_string(frame.Main()) + ", " + std::to_string(frame.Sub()) + ")";
        std::lock_guard<std::mutex> guard(lock);
        run.seen.emplace(name, std::chrono::steady_clock::now());
        run.seenAll[name].push_back(std::chrono::steady_clock::now());
        run.firstBody.emplace(name, frame.body);
        run.all.push_back(name);
        if (!kConversation.count(name)) return;
        run.requests.push_back(name + "@" + std::to_string(server.GetAcceptCount()));
    });
    if (!variation.empty()) {
        EXPECT_TRUE(script.UseVariation(variation)) << variation;
    }
    std::shared_ptr<void> prepared;
    if (prepare) prepared = prepare(script, server, root / "DebugLog.txt");
    EXPECT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());

    UseLoopbackLogin(root.path(), port);
    std::string rules = qmtest::ReadFile(root / "UiScript/login.txt");
    if (stayInWorld) {
        const std::size_t quit = rules.find(kQuitInWorld);
        EXPECT_NE(quit, std::string::npos);
        if (quit != std::string::npos) rules.erase(quit, kQuitInWorld.size());
    }
    if (editRules) editRules(rules);
    qmtest::WriteFile(root / "UiScript/run.txt", rules + extraRules);

    const std::vector<std::string> env = {"QM_UI_SCRIPT=UiScript/run.txt", "QM_LOG_QUIET=1",
                                          // A bound for a run nothing ends (about 25 s).
                                          "QM_HEADLESS_FRAMES=3000"};
    std::vector<std::string> runEnv = env;
    runEnv.insert(runEnv.end(), extraEnv.begin(), extraEnv.end());
    qmtest::ClientCopy client;
    qmtest::ClientRun process =
        qmtest::StartClient(client.path(), root.path(), runEnv, {"IP:127.0.0.1", "PORT:" + port});
    bool stopped = false;
    run.exitCode = qmtest::WaitClientFor(process, 60, [&] {
        if (stopped) return;
        if (end.onDisconnect && server.GetAcceptCount() > 0 && !server.HasClient()) {
            run.disconnected = true;
            stopped = true;
        }
        if (!end.afterRequest.empty()) {
            std::lock_guard<std::mutex> guard(lock);
            const auto it = run.seenAll.find(end.afterRequest);
            stopped = it != run.seenAll.end() && static_cast<int>(it->second.size()) >= end.times &&
                      std::chrono::steady_clock::now() - it->second[end.times - 1] >=
                          std::chrono::seconds(end.seconds);
        }
        if (stopped) kill(process.pid, SIGTERM);
    });
    prepared.reset();
    server.Stop();
    run.log = qmtest::ReadFile(root / "DebugLog.txt");
    return run;
}

TEST(LoginWire, TheSampleScriptLogsInAndEntersTheWorld) {
    const LoginWire run = RunLogin();
    EXPECT_EQ(run.exitCode, 0) << run.log;
    // Both reconnects: to the server of the list, then to the world's server.
    EXPECT_EQ(run.requests, (std::vector<std::string>{"(2, 1)@1", "(2, 3)@1", "(2, 5)@1", "(2, 19)@2", "(3, 17)@2",
                                                      "(3, 19)@2", "(3, 33)@3", "(3, 49)@3"}))
        << run.log;
    // The handlers, the steps up to the character selection, the
    // reservation and, after the skill list, the change to the loading scene.
    const std::vector<std::string> inOrder = {
        "receive_eSUB_CMD_LOGIN_RESULT",
        "receive_eSUB_CMD_SERVER_LIST : ServerCount[1]",
        "Current (VPanelStep_ServerSelect)",
        "receive_eSUB_CMD_ENTER_SERVER",
        "receive_eSUB_CMD_ENTER_SERVER_RES Result = 0",
        "receive_eSUB_CMD_CHARACTER_LIST_RES",
        "CHARACTER_LIST_INFO : Characters : [Aldra(12648430)] [Brennik(12648431)]  / Count[2]",
        "SceneChange StartEffect : Complete",
        "Current (VPanelStep_CharacterSelect)",
        "SceneChange EndEffect : Complete",
        "send_eSUB_CMD_SELECT_CHARACTER_REQ",
        "receive_eSUB_CMD_SELECT_CHARACTER_RES",
        "receive_eSUB_CMD_ENTER_GAMESERVER_RES - LoginScene Active = TRUE",
        "receive_eSUB_CMD_CHARACTER_DB_LOAD_SYNC",
        "receive_eSUB_CMD_CHARACTER_INFO_RES",
        "SceneManager: reserved scene 'LoadingScene'",
        "receive_eSUB_CMD_SKILL_LIST",
        "SceneManager: changed to scene 'LoadingScene'",
        "UiScript>> line 29: quit",
    };
    std::size_t from = 0;
    for (const std::string& text : inOrder) {
        const std::size_t at = run.log.find(text, from);
        ASSERT_NE(at, std::string::npos) << "missing after position " << from << ": " << text << "\n" << run.log;
        from = at + text.size();
    }
    EXPECT_TRUE(run.Logged("Current (VPanelStep_Login)"));
    // The password of the script goes nowhere into the log.
    EXPECT_FALSE(run.Logged("sample-password"));
}

// The character select's preview flies the sample's camera file onto the
// chosen character: the engine camera's journal follows the file's three
// frames (axis layout: the camera looks along minus z, here -y) placed at the
// preview, interpolated by the time since the flight began, and holds the
// last frame from the file's duration (1.6 s) on.
TEST(LoginWire, TheCharacterSelectPreviewFliesTheSamplesCameraFile) {
    qmtest::TempDir journalDir;
    const std::string journalPath = journalDir / "camera.txt";
    // The user clicks the first character as soon as the selection is shown.
    const std::string clickFirst =
        "every ExternalInterface characterSelectScene onLoadCharacterSelectScene => characterSelectScene "
        "onClickCharacterSelect 0\n";
    // ... and starts only once the flight has had its time.
    const auto startLater = [](std::string& rules) {
        const std::string start =
            "when ExternalInterface outgamescenechange onFinishedEndEffect => characterSelectScene "
            "onClickCharacterSelectStartBtn 0\n";
        const std::size_t at = rules.find(start);
        ASSERT_NE(at, std::string::npos);
        rules.replace(at, start.size(), "after 2.5 => characterSelectScene onClickCharacterSelectStartBtn 0\n");
    };
    const LoginWire run =
        RunLogin("", clickFirst, {}, false, {}, {"QM_CAMERA_JOURNAL=" + journalPath}, startLater);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    struct Line {
        float t;
        hkvVec3 position, look;
    };
    std::vector<Line> flight;
    {
        std::istringstream in(qmtest::ReadFile(journalPath));
        Line l{};
        while (in >> l.t >> l.position.x >> l.position.y >> l.position.z >> l.look.x >> l.look.y >> l.look.z)
            if (l.look.isEqual(hkvVec3(0.0f, -1.0f, 0.0f), 0.001f)) flight.push_back(l);
    }
    ASSERT_GE(flight.size(), 3u) << qmtest::ReadFile(journalPath).substr(0, 3000) << run.log;
    // The file's frames (time, position) at the preview (the sample's login
    // has no preview marker: the origin, yaw 0).
    const float times[3] = {0.0f, 0.8f, 1.6f};
    const hkvVec3 frames[3] = {{0, 420, 140}, {40, 320, 130}, {60, 260, 120}};
    auto at = [&](float a) {
        if (a >= times[2]) return frames[2];
        const int k = a < times[1] ? 0 : 1;
        const float u = (a - times[k]) / (times[k + 1] - times[k]);
        return frames[k] + (frames[k + 1] - frames[k]) * u;
    };
    // The flight's start from the first line's place on the first segment.
    const Line& first = flight.front();
    ASSERT_LE(first.position.y, 420.0f + 0.01f);
    ASSERT_GT(first.position.y, 320.0f);
    const float start = first.t - (420.0f - first.position.y) / 100.0f * 0.8f;
    float heldFrom = -1.0f;
    bool moved = false;
    for (const Line& l : flight) {
        EXPECT_TRUE(l.position.isEqual(at(l.t - start), 0.5f))
            << "at " << (l.t - start) << " s: " << l.position.x << " " << l.position.y << " " << l.position.z;
        if (l.t - start > 0.05f && l.t - start < 1.55f) moved = true;
        if (heldFrom < 0.0f && l.position.isEqual(frames[2], 0.01f)) heldFrom = l.t - start;
    }
    EXPECT_TRUE(moved);
    // The hold begins by the file's duration, within a frame.
    EXPECT_NEAR(heldFrom, 1.6f, 0.05f);
}

// Past the login into the world: the loading scene reports the world loaded
// and the play scene becomes current; the server's district entry loads the
// world again; another player enters and waits in the visible-player queue
// (its first move only updates the queued record), the keep-alive is
// answered, then, once the player is built, it walks, stops and leaves.
TEST(LoginWire, TheSampleScriptReachesThePlaySceneAndPlaysTheFirstMessages) {
    const LoginWire run = RunLogin("", "", {false, "(1, 5)", 4}, true);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    // After the login's requests: the world loaded and the play scene's
    // channel request, twice, then the keep-alive's answer.
    std::vector<std::string> play;
    for (const std::string& r : run.all)
        if (r == "(4, 6)" || r == "(241, 1)" || r == "(1, 5)") play.push_back(r);
    EXPECT_EQ(play, (std::vector<std::string>{"(4, 6)", "(241, 1)", "(4, 6)", "(241, 1)", "(1, 5)"})) << run.log;
    // The answer's wire bytes: main 1, sub 5, the client's tick (8 bytes),
    // then the server's number (4242).
    ASSERT_TRUE(run.firstBody.count("(1, 5)"));
    const qmloop::Bytes& answer = run.firstBody.at("(1, 5)");
    ASSERT_GE(answer.size(), 14u);
    EXPECT_EQ(qmloop::Bytes(answer.begin(), answer.begin() + 2), (qmloop::Bytes{1, 5}));
    EXPECT_EQ(qmloop::Bytes(answer.begin() + 10, answer.begin() + 14), (qmloop::Bytes{0x92, 0x10, 0, 0}));
    EXPECT_EQ(run.firstBody.at("(4, 6)"), (qmloop::Bytes{4, 6}));
    const std::vector<std::string> inOrder = {
        "receive_eSUB_CMD_CHARACTER_INFO_RES",
        "SceneManager: changed to scene 'LoadingScene'",
        "SceneManager: changed to scene 'PlayScene'",
        "send_eSUB_CMD_CHANNEL_INFO",
        "receive_eSUB_CMD_WORLD_ENTER_RES",
        "Change World 10001 => 10001",
        "SceneManager: changed to scene 'LoadingScene'",
        "SceneManager: changed to scene 'PlayScene'",
        "send_eSUB_CMD_CHANNEL_INFO",
        "receive_eSUB_CMD_IN_PC_INFO",
        "receive_eSUB_CMD_IN_INFO_NPC",
        "receive_eSUB_CMD_SYSTEM_KEEP_ALIVE",
        ">> 13631489(Corvel) ",
        "receive_eSUB_CMD_OUT_INFO_PC : 13631489",
        "receive_eSUB_CMD_OUT_INFO_NPC",
    };
    std::size_t from = 0;
    for (const std::string& text : inOrder) {
        const std::size_t at = run.log.find(text, from);
        ASSERT_NE(at, std::string::npos) << "missing after position " << from << ": " << text << "\n" << run.log;
        from = at + text.size();
    }
    EXPECT_FALSE(run.Logged("unreadable body")) << run.log;
}

// The server's requests from the first of `from` on, keeping only those of
// the given ones.
std::vector<std::string> RequestsOf(const LoginWire& run, const std::string& from, const std::set<std::string>& kept) {
    std::vector<std::string> out;
    bool started = false;
    for (const std::string& r : run.all) {
        started = started || r == from;
        if (started && kept.count(r)) out.push_back(r);
    }
    return out;
}

// The start-of-play requests, in the order the play scene's first activation
// sends them: inventory, party (update, recruit list, own applications),
// bank, friends (recommendations, recruit list, recruit info), titles, mail,
// the maze-entry check.
const std::vector<std::string> kStartOfPlay = {"(8, 1)",   "(18, 9)",  "(18, 54)", "(18, 55)",
                                               "(8, 16)",  "(25, 81)", "(25, 65)", "(25, 68)",
                                               "(3, 35)",  "(32, 16)", "(3, 64)"};

// After the skill list the client loads the world, tells the server
// (4, 6), then sends the start-of-play requests in order, then asks for the
// channels; entering the district again repeats none of them.
TEST(LoginWire, AfterTheSkillListTheStartOfPlayRequestsFollowTheLoadingDone) {
    const LoginWire run = RunLogin("", "", {false, "(1, 5)", 1}, true);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    std::set<std::string> kept(kStartOfPlay.begin(), kStartOfPlay.end());
    kept.insert({"(4, 6)", "(241, 1)"});
    std::vector<std::string> expected = {"(4, 6)"};
    expected.insert(expected.end(), kStartOfPlay.begin(), kStartOfPlay.end());
    expected.insert(expected.end(), {"(241, 1)", "(4, 6)", "(241, 1)"});
    EXPECT_EQ(RequestsOf(run, "(3, 49)", kept), expected) << run.log;
    // Nothing else came between the loading done and the first request of
    // the list but the own player's latency probe (1, 6), which its think
    // sends once a second from its first frame in the world.
    const auto done = std::find(run.all.begin(), run.all.end(), "(4, 6)");
    ASSERT_NE(done, run.all.end());
    const auto next = std::find_if(done + 1, run.all.end(), [](const std::string& r) { return r != "(1, 6)"; });
    ASSERT_NE(next, run.all.end());
    EXPECT_EQ(*next, "(8, 1)");
    // The inventory request names its six storage kinds.
    ASSERT_TRUE(run.firstBody.count("(8, 1)"));
    const qmloop::Bytes& inventory = run.firstBody.at("(8, 1)");
    ASSERT_GE(inventory.size(), 6u);
    EXPECT_EQ(qmloop::Bytes(inventory.end() - 6, inventory.end()), (qmloop::Bytes{0, 3, 1, 2, 4, 13}));
    EXPECT_TRUE(run.Logged("send_eSUB_CMD_CHARACTER_CHECK_ENTER_MAZE")) << run.log;
}

// Sends a frame from a thread of its own once the client's debug log holds a
// text a given number of times (or never, after 30 s); stops and joins when
// destroyed.
class SendWhenLogged {
public:
    SendWhenLogged(qmloop::LoopbackServer& server, std::string logPath, std::string text, int times,
                   qmloop::Bytes frame)
        : m_thread([this, &server, logPath = std::move(logPath), text = std::move(text), times,
                    frame = std::move(frame)] {
              for (int i = 0; i < 300 && !m_stop.load(); ++i) {
                  const std::string log = qmtest::ReadFile(logPath);
                  int seen = 0;
                  for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++seen;
                  if (seen >= times) {
                      server.Send(frame);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              }
          }) {}
    ~SendWhenLogged() {
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Online, the server moves the player into the sample maze and back: each
// world is loaded (and reported loaded) and the play scene comes back each
// time; the start-of-play requests went out once, on the first entry.
TEST(LoginWire, IntoTheMazeAndBackTheStartOfPlayRequestsGoOutOnce) {
    const auto prepare = [](qmloop::ScriptedLogin& script, qmloop::LoopbackServer& server,
                            const std::string& logPath) -> std::shared_ptr<void> {
        // The first channel request (the play scene in the district) is
        // answered with the way into the maze.
        auto channels = std::make_shared<int>(0);
        script.SetAnswer(241, 1, [&script, channels](const qmloop::ReceivedFrame&) {
            return ++*channels == 1 ? std::vector<qmloop::Bytes>{script.WorldEntryFrame(20001)}
                                    : std::vector<qmloop::Bytes>{};
        });
        // The play scene asks nothing of the server in the maze: the way
        // back goes out once its second activation (the maze's) has ended.
        return std::make_shared<SendWhenLogged>(server, logPath, "Play Scene ActivateScene >> End", 2,
                                                script.WorldEntryFrame(script.GetScript().worldId));
    };
    const LoginWire run = RunLogin("", "", {false, "(241, 1)", 1, 2}, true, prepare);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    std::set<std::string> kept(kStartOfPlay.begin(), kStartOfPlay.end());
    kept.insert({"(4, 6)", "(241, 1)", "(17, 34)"});
    std::vector<std::string> expected = {"(4, 6)"};
    expected.insert(expected.end(), kStartOfPlay.begin(), kStartOfPlay.end());
    // The maze reports its loading with its completion request and asks for
    // no channels.
    expected.insert(expected.end(), {"(241, 1)", "(17, 34)", "(4, 6)", "(241, 1)"});
    std::string all;
    for (const std::string& r : run.all) all += r + " ";
    EXPECT_EQ(RequestsOf(run, "(3, 49)", kept), expected) << all;
    const std::vector<std::string> inOrder = {
        "SceneManager: changed to scene 'PlayScene'",
        "Change World 10001 => 20001",
        "SceneManager: changed to scene 'LoadingScene'",
        "ChangeMaze>> Scene Index =  20001",
        "SceneManager: changed to scene 'PlayScene'",
        "Play Scene ActivateScene >> End...",
        "Change World 20001 => 10001",
        "SceneManager: changed to scene 'LoadingScene'",
        "SceneManager: changed to scene 'PlayScene'",
        "Play Scene ActivateScene >> End...",
    };
    std::size_t from = 0;
    for (const std::string& text : inOrder) {
        const std::size_t at = run.log.find(text, from);
        ASSERT_NE(at, std::string::npos) << "missing after position " << from << ": " << text << "\n" << run.log;
        from = at + text.size();
    }
}

// The refused and error paths: the server's changed answer, the user's
// answers to the boxes and the run's end (rules added to the sample script),
// and what the client then shows, sends and logs.
struct RefusedPath {
    const char* variation;
    std::string rules;
    RunEnd end;
    std::vector<std::string> logged;  // in this order
    std::vector<std::string> notLogged;
    std::vector<std::string> sent;
    std::vector<std::string> notSent;
};

// The login scene leaves the character selection only when it deactivates at
// shutdown.
const std::string kStepFiveUntilShutdown = "Before (VPanelStep_CharacterSelect), Current (VPanelStep_None)";

class LoginWireRefused : public testing::TestWithParam<RefusedPath> {};

TEST_P(LoginWireRefused, ShowsTheAnswerAndGoesNoFurther) {
    const RefusedPath& path = GetParam();
    const LoginWire run = RunLogin(path.variation, path.rules, path.end);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    std::size_t from = 0;
    for (const std::string& text : path.logged) {
        const std::size_t at = run.log.find(text, from);
        ASSERT_NE(at, std::string::npos) << "missing after position " << from << ": " << text << "\n" << run.log;
        from = at + text.size();
    }
    for (const std::string& text : path.notLogged) EXPECT_FALSE(run.Logged(text)) << text << "\n" << run.log;
    for (const std::string& request : path.sent) EXPECT_TRUE(run.Sent(request)) << request;
    for (const std::string& request : path.notSent) EXPECT_FALSE(run.Sent(request)) << request;
    if (path.end.onDisconnect) {
        EXPECT_TRUE(run.disconnected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LoginWireRefused,
    testing::Values(
        // Log-in result 1: box 50105; its OK enables the log-in button again.
        RefusedPath{"login-refused",
                    "every OpenMessageBox(L\"Notice\", L\"The ID or the password is not right.\", 50105"
                    " => loginScene onMessageBoxClick 50105 0\n"
                    "every SetLoginButtonEnabled(true) => quit\n",
                    {},
                    {"box 50105 shown", "UiScript>> line 31: quit"},
                    {},
                    {"(2, 1)"},
                    {"(2, 3)"}},
        // Log-in result 2: box 51007; its OK disconnects.
        RefusedPath{"login-blocked",
                    "every OpenMessageBox(L\"Notice\", L\"This account cannot log in now.\", 51007"
                    " => loginScene onMessageBoxClick 51007 0\n",
                    {true, "", 0},
                    {"box 51007 shown"},
                    {},
                    {"(2, 1)"},
                    {"(2, 3)"}},
        // Server entry refused: the server button is enabled again.
        RefusedPath{"server-entry-refused",
                    "every SetServerSelectButtonEnabled(true) => quit\n",
                    {},
                    {"receive_eSUB_CMD_ENTER_SERVER_RES Result = 1", "UiScript>> line 30: quit"},
                    {},
                    {"(2, 19)"},
                    {"(3, 17)"}},
        // Selection errors: the text of the code, or the built text for 7; the
        // character selection stays.
        RefusedPath{"select-error-7",
                    "every OpenMessageBox(L\"ERROR\" => quit\n",
                    {},
                    {"Current (VPanelStep_CharacterSelect)", "\"ERROR\" \"Character Select Fail! : ErrorCode(7)\"",
                     "UiScript>> line 30: quit", kStepFiveUntilShutdown},
                    {"reserved scene"},
                    {"(3, 19)"},
                    {"(3, 33)"}},
        RefusedPath{"select-error-text",
                    "every OpenMessageBox(L\"ERROR\" => quit\n",
                    {},
                    {"Current (VPanelStep_CharacterSelect)", "\"ERROR\" \"Quillmarch Harbour\"",
                     "UiScript>> line 30: quit", kStepFiveUntilShutdown},
                    {"reserved scene"},
                    {"(3, 19)"},
                    {"(3, 33)"}},
        // The error reply to the selection: the box of its code.
        RefusedPath{"select-error-reply",
                    "every OpenMessageBox(L\"Notice\", L\"The character cannot be selected now.\" => quit\n",
                    {},
                    {"Error: Main: 3,Sub:13 ErrorCode:D742", "box 55106 shown", "UiScript>> line 30: quit"},
                    {},
                    {"(3, 19)"},
                    {"(3, 33)"}},
        // Game-server entry refused: no character data request, also after
        // the five seconds of waiting.
        RefusedPath{"entry-refused",
                    "",
                    {false, "(3, 33)", 6},
                    {"receive_eSUB_CMD_ENTER_GAMESERVER_RES - LoginScene Active = TRUE"},
                    {"Not packet recieve!!!", "reserved scene"},
                    {"(3, 33)"},
                    {"(3, 49)"}},
        // Kick-out: an exclusive box with the reason; its OK quits.
        RefusedPath{"kick-out",
                    "every OpenMessageBox(L\"Error\" => severSelectScene onMessageBoxClick 1 0\n",
                    {},
                    {"\"Error\" \"The server ended the connection.-[5]\"",
                     "LoginScene::receive_eSUB_CMD_CHARACTER_KICK_OUT -> g_spApp->Quit()"},
                    {},
                    {"(3, 17)"},
                    {"(3, 19)"}}),
    [](const testing::TestParamInfo<RefusedPath>& info) {
        std::string name = info.param.variation;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// The server enters the game server but never sends the load sync: the
// client asks for its character after five seconds, and goes on to the world.
TEST(LoginWire, WithoutTheLoadSyncTheCharacterIsAskedForAfterFiveSeconds) {
    const LoginWire run = RunLogin("entry-silent");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    ASSERT_TRUE(run.seen.count("(3, 33)") && run.seen.count("(3, 49)")) << run.log;
    EXPECT_GE(run.seen.at("(3, 49)") - run.seen.at("(3, 33)"), std::chrono::milliseconds(4900));
    EXPECT_TRUE(run.Logged("Not packet recieve!!! (eSUB_CMD_CHARACTER_DB_LOAD_SYNC)")) << run.log;
    EXPECT_FALSE(run.Logged("receive_eSUB_CMD_CHARACTER_DB_LOAD_SYNC"));
    EXPECT_TRUE(run.Logged("SceneManager: changed to scene 'LoadingScene'"));
}

// The sample root as it stands (offline, TestClient 1): after the intro the
// login scene's test entry makes the test character the own player and the
// client goes through the loading scene into the play scene.
TEST(LoginWire, TheSampleRootsTestEntryGoesThroughTheLoadingSceneIntoThePlayScene) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    std::string ini = qmtest::ReadFile(root / "General.ini");
    SetIniValue(ini, "CreateLogFile", "1");
    qmtest::WriteFile(root / "General.ini", ini);
    qmtest::ClientCopy client;
    qmtest::ClientRun process =
        qmtest::StartClient(client.path(), root.path(), {"QM_LOG_QUIET=1", "QM_HEADLESS_FRAMES=400"});
    const int exitCode = qmtest::WaitClientFor(process, 60);
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    EXPECT_EQ(exitCode, 0) << log;
    const std::vector<std::string> inOrder = {
        "SetLoginPanel (VPanelStep_TestClient), Enable ShiftEffect(FALSE)",
        "Current (VPanelStep_TestClient)",
        "SetLastSettingPosition( -300.00, -310.00, 110.00 )",
        "GetMyPlayer()->SetEnableInputProcess(FALSE) => from 'LoginScene::TestLoadScene()' ",
        "SceneManager: changed to scene 'LoadingScene'",
        "SceneManager: changed to scene 'PlayScene'",
    };
    std::size_t from = 0;
    for (const std::string& text : inOrder) {
        const std::size_t at = log.find(text, from);
        ASSERT_NE(at, std::string::npos) << "missing after position " << from << ": " << text << "\n" << log;
        from = at + text.size();
    }
    // No server: nothing was asked of one.
    EXPECT_EQ(log.find("send_eSUB_CMD_CHARACTER_INFO_REQ"), std::string::npos);
}

}  // namespace
