// Requests of other programs by WM_COPYDATA (chat command, dungeon list),
// the script pick hand-off and the console action "list".
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/TextConvert.h"
#include "Engine/VAction.h"
#include "Engine/VScriptManager.h"
#include "Engine/VType.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CChatCommandManager.h"
#include "Script/GameScriptHandler.h"
#include "Support/TableRows.h"
#include "Support/TestSupport.h"
#include "System/LoadTimeObjects.h"
#include "System/DeploymentSettings.h"
#include "System/EtcWindowMessageHandler.h"
#include "System/General.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Win32/Window.h"

namespace window_message_test {

namespace {

TB_UI_STRING Text(std::uint32_t id, const wchar_t* text) {
    TB_UI_STRING row{};
    row.key = id;
    row.text = text;
    return row;
}
TB_DISTRICT District(std::int16_t key, std::uint16_t textId) {
    TB_DISTRICT row{};
    row.key = key;
    row.nameTextId = textId;
    return row;
}
TB_MAZE_INFO Maze(std::uint16_t key, std::uint16_t name, std::uint16_t detail, std::uint8_t difficulty) {
    TB_MAZE_INFO row{};
    row.key = key;
    row.nameTextId = name;
    row.detailTextId = detail;
    row.difficulty = difficulty;
    return row;
}

std::string Utf16(const std::wstring& text, bool terminated = true) {
    std::string bytes;
    TextConvert::AppendWideAsUtf16Le(text, bytes);
    if (terminated) bytes.append(2, '\0');
    return bytes;
}

// Another program's window as the handler's sender thread reaches it: the
// time limit of each send is noted, and while the gate is shut the program
// holds the send there (at most ten seconds, so that a send made on the
// frame's own thread fails the test instead of hanging it).
struct ProgramGate {
    std::mutex lock;
    std::condition_variable changed;
    bool shut = false;
    bool reached = false;
    std::vector<UINT> limits;

    void Watch(HWND window) {
        window->onTimedSend = &ProgramGate::OnSend;
        window->onTimedSendContext = this;
    }
    static void OnSend(void* context, UINT timeoutMs) {
        auto& gate = *static_cast<ProgramGate*>(context);
        std::unique_lock<std::mutex> hold(gate.lock);
        gate.limits.push_back(timeoutMs);
        gate.reached = true;
        gate.changed.notify_all();
        gate.changed.wait_for(hold, std::chrono::seconds(10), [&gate] { return !gate.shut; });
    }
    // Waits until a send has reached the window (at most ten seconds).
    bool WaitReached() {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, std::chrono::seconds(10), [this] { return reached; });
    }
    void Open() {
        const std::lock_guard<std::mutex> hold(lock);
        shut = false;
        changed.notify_all();
    }
    std::vector<UINT> Limits() {
        const std::lock_guard<std::mutex> hold(lock);
        return limits;
    }
};

bool LogHas(const std::string& part) {
    for (const auto& line : CDebugLog::GetHistory())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// The engine's main window with its message procedure, another program's
// window, and the handler registered; in a client root of its own (the
// start-up configuration it reads writes its files where it stands).
class CopyData : public ::testing::Test {
protected:
    qmtest::TempDir m_root;
    qmtest::ScopedCurrentDirectory m_cwd{m_root.path()};

    void SetUp() override {
        CDebugLog::ClearAll();
        Win32Window::ResetAll();
        Vision::NoteEngineStarted("Quillmarch");
        main = Win32Window::MainWindow();
        other = Win32Window::CreateForeignWindow("Dungeon Helper");
        handler.RegisterCallbacks();
        CChatCommandManager::GetInstance().ClearHistory();
        settings().allowChatCommandsByMessage = false;
    }
    void TearDown() override {
        handler.WaitForAnswers();
        handler.DeregisterCallbacks();
        settings().allowChatCommandsByMessage = false;
        Vision::NoteEngineEnded();
        Win32Window::ResetAll();
        qmtest::LoadTableRows<TB_DISTRICT>({});
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
    }
    static DeploymentSettings& settings() {
        return const_cast<DeploymentSettings&>(CGeneral::GetInstance().GetDeploymentSettings());
    }
    void Request(ULONG_PTR number, const std::string& bytes) {
        Win32Window::SendCopyData(main, other, number, bytes.empty() ? nullptr : bytes.data(),
                                  static_cast<DWORD>(bytes.size()));
    }
    std::vector<std::wstring> Commands() const {
        const auto& h = CChatCommandManager::GetInstance().GetExecutedCommands();
        return {h.begin(), h.end()};
    }

    HWND main = nullptr;
    HWND other = nullptr;
    EtcWindowMessageHandler handler;
};

TEST_F(CopyData, TheExampleAnswer) {
    qmtest::LoadTableRows<TB_UI_STRING>({Text(100, L"A"), Text(102, L"B"), Text(103, L"C")});
    qmtest::LoadTableRows<TB_DISTRICT>({District(10, 100)});
    qmtest::LoadTableRows<TB_MAZE_INFO>({Maze(201, 102, 103, 1)});
    Request(2, "");
    handler.WaitForAnswers();
    ASSERT_EQ(other->copyData.size(), 1u);
    const auto& answer = other->copyData[0];
    EXPECT_EQ(answer.number, 3u);
    const std::string expected = Utf16(L"10,A,201,B[C][Hard],");
    EXPECT_EQ(answer.size, expected.size());
    EXPECT_EQ(std::string(answer.bytes.begin(), answer.bytes.end()), expected);
    EXPECT_EQ(other->sent.back().wParam, 0u);
}

TEST_F(CopyData, DungeonListKeysTextsAndOrder) {
    qmtest::LoadTableRows<TB_UI_STRING>(
        {Text(100, L"Alpha"), Text(101, L"Beta"), Text(102, L"Gamma"), Text(103, L"Delta"), Text(104, L"Ep\u00e9")});
    // Key -1 is written unsigned and first; a district without text is left out.
    qmtest::LoadTableRows<TB_DISTRICT>({District(-1, 100), District(10, 101), District(20, 999)});
    // A dungeon key above 32767 is written negative; missing texts are empty.
    qmtest::LoadTableRows<TB_MAZE_INFO>({Maze(201, 102, 103, 0), Maze(300, 102, 103, 2), Maze(40000, 104, 999, 7)});
    EXPECT_EQ(EtcWindowMessageHandler::BuildDungeonList(),
              L"65535,Alpha,10,Beta,201,Gamma[Delta][Normal],300,Gamma[Delta][Maniac],-25536,Ep\u00e9[][Unknown],");
}

TEST_F(CopyData, EmptyTablesAnswerAnEmptyText) {
    Request(2, "");
    handler.WaitForAnswers();
    ASSERT_EQ(other->copyData.size(), 1u);
    EXPECT_EQ(other->copyData[0].size, 2u);
    EXPECT_EQ(other->copyData[0].bytes, (std::vector<unsigned char>{0, 0}));
}

TEST_F(CopyData, GoneOrHungWindowsGetNothing) {
    Win32Window::DestroyForeignWindow(other);
    Request(2, "");
    EXPECT_TRUE(other->copyData.empty());
    EXPECT_TRUE(LogHas("window that is gone"));

    HWND hung = Win32Window::CreateForeignWindow("Hung");
    hung->hung = true;
    Win32Window::SendCopyData(main, hung, 2, nullptr, 0);
    handler.WaitForAnswers();
    EXPECT_TRUE(hung->copyData.empty());
    EXPECT_TRUE(LogHas("did not take the dungeon list"));
}

// The answer waits for the other program on the handler's own thread: a
// program that is slow to take it (busy, not yet hung) never holds the
// frame, gets its answer late, and one slower than the time limit none,
// having cost the sender only that limit.
TEST_F(CopyData, ASlowProgramGetsItsAnswerLaterAndNeverHoldsTheFrame) {
    EtcWindowMessageHandler quick(300);  // a 300 ms limit in place of 3 s
    handler.DeregisterCallbacks();
    quick.RegisterCallbacks();
    HWND slow = Win32Window::CreateForeignWindow("Slow");
    ProgramGate slowGate;
    slowGate.shut = true;  // busy until the frame has gone on
    slowGate.Watch(slow);
    HWND stuck = Win32Window::CreateForeignWindow("Stuck");
    stuck->answerDelayMs = 5000;
    ProgramGate stuckGate;
    stuckGate.Watch(stuck);

    Win32Window::SendCopyData(main, slow, 2, nullptr, 0);
    Win32Window::SendCopyData(main, stuck, 2, nullptr, 0);
    // Back on the frame while the slow program still holds its answer:
    // neither send was waited for here.
    EXPECT_TRUE(slowGate.WaitReached());
    EXPECT_TRUE(slow->copyData.empty());
    EXPECT_TRUE(stuckGate.Limits().empty()) << "the stuck program's send waits behind the slow one's";
    slowGate.Open();
    quick.WaitForAnswers();
    EXPECT_EQ(slow->copyData.size(), 1u);
    EXPECT_TRUE(stuck->copyData.empty());
    EXPECT_TRUE(LogHas("the requesting program did not take the dungeon list"));
    // Each send was given the handler's limit: the stuck program cost the
    // sender 300 ms, not its five seconds.
    EXPECT_EQ(slowGate.Limits(), std::vector<UINT>{300});
    EXPECT_EQ(stuckGate.Limits(), std::vector<UINT>{300});
    quick.DeregisterCallbacks();
    handler.RegisterCallbacks();
}

// Requests are outside input: a window waits for one answer at a time, and
// the sender keeps a few answers at most.
TEST_F(CopyData, AnswersWaitingAreFewAndOnePerWindow) {
    EtcWindowMessageHandler quick(200);
    handler.DeregisterCallbacks();
    quick.RegisterCallbacks();
    HWND busy = Win32Window::CreateForeignWindow("Busy");
    ProgramGate busyGate;
    busyGate.shut = true;  // holds the sender while the rest queues
    busyGate.Watch(busy);
    Win32Window::SendCopyData(main, busy, 2, nullptr, 0);
    ASSERT_TRUE(busyGate.WaitReached());  // the sender has taken it
    std::vector<HWND> askers;
    for (std::size_t i = 0; i < EtcWindowMessageHandler::kMaxQueuedAnswers + 3; ++i)
        askers.push_back(Win32Window::CreateForeignWindow(("Asker " + std::to_string(i)).c_str()));
    Win32Window::SendCopyData(main, askers[0], 2, nullptr, 0);
    Win32Window::SendCopyData(main, askers[0], 2, nullptr, 0);  // waits already: dropped
    for (std::size_t i = 1; i < askers.size(); ++i) Win32Window::SendCopyData(main, askers[i], 2, nullptr, 0);
    busyGate.Open();
    quick.WaitForAnswers();
    std::size_t answered = 0;
    for (HWND asker : askers) answered += asker->copyData.size();
    EXPECT_EQ(askers[0]->copyData.size(), 1u);
    EXPECT_EQ(answered, EtcWindowMessageHandler::kMaxQueuedAnswers);
    EXPECT_TRUE(LogHas("a dungeon list answer waits already; request dropped"));
    quick.DeregisterCallbacks();
    handler.RegisterCallbacks();
}

TEST_F(CopyData, ChatCommandsRunOnlyWithTheSettingAndASlash) {
    Request(1, Utf16(L"/word"));
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(LogHas("chat commands by window message are off"));

    settings().allowChatCommandsByMessage = true;
    Request(1, Utf16(L"word"));
    Request(1, Utf16(L"/word 12"));
    Request(1, Utf16(L""));
    EXPECT_EQ(Commands(), std::vector<std::wstring>{L"/word 12"});
    EXPECT_TRUE(other->copyData.empty());  // no answer
}

TEST_F(CopyData, MalformedChatRequestsAreDropped) {
    settings().allowChatCommandsByMessage = true;
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"no terminator", Utf16(L"/word", false)},
        {"odd size", Utf16(L"/word") + "x"},
        {"too large", Utf16(L"/" + std::wstring(EtcWindowMessageHandler::kMaxCommandBytes, L'a'))},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        CDebugLog::ClearAll();
        Request(1, c.bytes);
        EXPECT_TRUE(LogHas("dropped")) << c.name;
    }
    EXPECT_TRUE(Commands().empty());
    // The text ends at the first terminator inside the size.
    Request(1, Utf16(L"/a") + Utf16(L"/b"));
    EXPECT_EQ(Commands(), std::vector<std::wstring>{L"/a"});
}

TEST_F(CopyData, OtherRequestsAreIgnoredAndDeregisteredHandlerHearsNothing) {
    settings().allowChatCommandsByMessage = true;
    Request(7, Utf16(L"/word"));
    handler.DeregisterCallbacks();
    Request(1, Utf16(L"/word"));
    Request(2, "");
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(other->copyData.empty());
}

// ------------------------------------------------------------ script pick

TEST(GameScript, PickGoesToOnPickOnlyWithAGameScript) {
    GameScriptHandler handler;
    VTypedObject picked;
    handler.OnPick(&picked);  // no script manager: nothing

    qmtest::TempDir dir;
    qmtest::WriteFile(dir / "main.lua", "function OnPick(object) print('picked ' .. type(object)) end\n");
    VScriptResourceManager::SetScriptingEnabled(true);
    VScriptResourceManager::InitScripting();
    ASSERT_NE(VScriptResourceManager::GetInstance(), nullptr);
    handler.OnPick(&picked);  // no game script: nothing
    CDebugLog::ClearAll();
    VSmartPtr<IVScriptInstance> script(
        VScriptResourceManager::GetInstance()->CreateScriptInstanceFromFile((dir / "main.lua").c_str()));
    ASSERT_TRUE(script);
    VScriptResourceManager::GetInstance()->SetGameScript(script.GetPtr());
    handler.OnPick(&picked);
    EXPECT_TRUE(LogHas("picked "));
    VScriptResourceManager::GetInstance()->SetGameScript(nullptr);
    script = nullptr;
    VScriptResourceManager::DeInitScripting();
}

// ------------------------------------------------------------ "list"

TEST(ConsoleList, ListsModulesAndTheirActions) {
    RunLoadTimeRegistrations();  // "list" is registered while the program loads
    VActionManager& manager = Vision::GetActionManager();
    VModule game("Quillmarch", 0x1000100, "", "This module contains some classes");
    game.RegisterScriptAction("changemap", nullptr, "[<mapid> <roomid>]");
    manager.RegisterModule(&GetEngineModule());
    manager.RegisterModule(&game);

    VAction::ClearConsoleOutput();
    EXPECT_TRUE(manager.Execute("list quillmarch"));
    EXPECT_EQ(std::vector<std::string>(VAction::GetConsoleOutput().begin(), VAction::GetConsoleOutput().end()),
              (std::vector<std::string>{"Module Quillmarch (This module contains some classes)", "  changemap"}));

    VAction::ClearConsoleOutput();
    EXPECT_TRUE(manager.Execute("list nothing"));
    const std::vector<std::string> all(VAction::GetConsoleOutput().begin(), VAction::GetConsoleOutput().end());
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(all.front(), "Warning: Module nothing not found!");
    EXPECT_EQ(all[all.size() - 3], "Module: Engine (Engine actions)");
    EXPECT_EQ(all[all.size() - 2], "Module: Quillmarch (This module contains some classes)");
    EXPECT_EQ(all.back(), "List <modulename> for list of actions in module.");
    manager.UnregisterModule(&game);
}

}  // namespace

}  // namespace window_message_test
