/*
 * Sets up and tears down the world of a local-player test and drives it by hand. Key events raised
 * through the engine callbacks reach the player through the keyboard buffer's dispatcher, while
 * Input calls the player directly with a bound key. Frame moves the manual clock, runs the entity
 * pass and stamps newly sent requests with the clock time. The wire fixture then pairs those
 * stamps, by position, with the frames its loopback server received.
 */
#include "MyPlayerFixture.h"

#include <chrono>
#include <thread>

#include "Engine/VInputCallbacks.h"
#include "Engine/VisGame.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "Support/ParserSocket.h"
#include "System/CKeyboardBuffer.h"

namespace regtest {

namespace {

// Looks the player up at each event, so a key that arrives while there is none is dropped.
void ToPlayer(int code, int state) {
    if (CMyPlayer* player = GetMyPlayer()) player->InputProcess(code, state);
}

}  // namespace

void MyPlayerTest::SetUp() {
    RegistryTest::SetUp();
    // A newly built key record binds nothing, and TearDown leaves such a record behind, so the
    // bindings must be reset before a test looks up a key.
    COptionManager::GetInstance().m_Key.Reset();
    COptionManager::GetInstance().m_Control = CControlOption();
    // The game options as the option window's reset leaves them: among them
    // the four that show the damage and attack numbers.
    COptionManager::GetInstance().m_Game.Reset();
    m_pKeys = new CKeyboardBuffer();
    g_pKeyboardBuffer = m_pKeys;
    CKeyboardBuffer::SetDispatcher(&ToPlayer);
    SetMyPlayerWorld(&m_world);
    m_pTimer->SetTime(0.0f);
    m_pTimer->SetTimeDifference(0.0f);
    me = AddMyPlayer(kMe);
    me->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));
    me->SetMoveSync(true);
    CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    m_sentSeen = 0;
}

void MyPlayerTest::TearDown() {
    CKeyboardBuffer::SetDispatcher(nullptr);
    // Cleared before the delete, so the global does not point at freed memory.
    g_pKeyboardBuffer = nullptr;
    delete m_pKeys;
    SetMyPlayerWorld(nullptr);
    COptionManager::GetInstance().m_Key = CKeyOption();
    COptionManager::GetInstance().m_Control = CControlOption();
    // These statics and globals outlive the fixture; a value left here would carry into the next
    // test.
    CMyPlayer::SetTickCountForTest(0);
    CMyPlayer::s_nWideHitEvade = 0;
    g_nCurrentMazeKind = 0;
    g_bWorldActive = true;
    RegistryTest::TearDown();
}

void MyPlayerTest::Frame(float dt) {
    m_fNow += dt;
    m_pTimer->SetTime(m_fNow);
    m_pTimer->SetTimeDifference(dt);
    VisGame_cl::RunEntityPass(dt);
    const auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
    // m_sentSeen is the index of the first request not yet copied. A request made by a direct
    // Input call gets the time of the next Frame.
    for (; m_sentSeen < sent.size(); ++m_sentSeen) m_sent.push_back({m_fNow, sent[m_sentSeen].first, sent[m_sentSeen].second});
}

// The small tolerance absorbs rounding from the summed steps, which could otherwise cost an extra
// frame.
void MyPlayerTest::RunUntil(float time) {
    while (m_fNow + 1e-4f < time) Frame();
}

void MyPlayerTest::KeyDown(int engineKey) {
    VInputKeyDataObject data(&VInputCallbacks::OnKeyDown, engineKey);
    VInputCallbacks::OnKeyDown.TriggerCallbacks(&data);
}

void MyPlayerTest::KeyUp(int engineKey) {
    VInputKeyDataObject data(&VInputCallbacks::OnKeyUp, engineKey);
    VInputCallbacks::OnKeyUp.TriggerCallbacks(&data);
}

int MyPlayerTest::Key(int action) const { return COptionManager::GetInstance().m_Key.GetKey(action); }

int MyPlayerTest::Input(int action, int state) { return me->InputProcess(Key(action), state); }

void MyPlayerWireTest::SetUp() {
    MyPlayerTest::SetUp();
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    // List and index are reset together; an index beyond the emptied list would make Frame skip
    // new requests.
    CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    m_sentSeen = 0;
}

void MyPlayerWireTest::TearDown() {
    qmtest::ResetParserSocket();
    server.Stop();
    MyPlayerTest::TearDown();
}

std::vector<MyPlayerWireTest::Request> MyPlayerWireTest::Requests() {
    // Only requests noted by Frame are counted, so run a frame after the last input.
    EXPECT_TRUE(server.WaitForFrames(m_sent.size(), 5000));
    const auto frames = server.GetFrames();
    std::vector<Request> out;
    // Stops at the shorter list; the size check below reports a difference.
    for (std::size_t i = 0; i < frames.size() && i < m_sent.size(); ++i) {
        EXPECT_EQ(frames[i].Main(), m_sent[i].main);
        EXPECT_EQ(frames[i].Sub(), m_sent[i].sub);
        out.push_back({m_sent[i].time, frames[i].Main(), frames[i].Sub(), frames[i]});
    }
    EXPECT_EQ(frames.size(), m_sent.size());
    return out;
}

std::vector<MyPlayerWireTest::Request> MyPlayerWireTest::Moves() {
    std::vector<Request> out;
    for (Request& r : Requests())
        if (r.main == 5) out.push_back(std::move(r));
    return out;
}

}  // namespace regtest
