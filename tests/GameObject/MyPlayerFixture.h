#pragma once
// Fixture of the local-player tests: the registry fixture with a local
// player (id 7) at the origin, the built-in key bindings, a keyboard buffer
// whose key events go to the player, a recording fake of the player's world
// (camera, community, map, panel), and a frame loop of the engine's entity
// pass on the manual clock. The movement tests add a loopback server and
// read the requests on the wire with the clock time they were sent at.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "LoopbackServer.h"
#include "RegistryFixture.h"

class CKeyboardBuffer;

namespace regtest {

class RecordingWorld : public IMyPlayerWorld {
public:
    explicit RecordingWorld(Journal& journal) : m_journal(journal) {}
    hkvVec3 GetCameraLookDirection() override { return look; }
    int GetCameraMode() override { return cameraMode; }
    void ResetCameraView() override { Note("ResetCameraView"); }
    void ResetToFollowCamera() override { Note("ResetToFollowCamera"); }
    void ResetFlowerpotMarkers() override { Note("ResetFlowerpotMarkers"); }
    void SetFollowCameraYaw(float yaw) override { Note("FollowCameraYaw " + std::to_string(static_cast<int>(yaw))); }
    bool IsCutSceneUserLock() override { return cutSceneLock; }
    void SetCutSceneUIVisible(bool show) override { hudShown = show; }
    bool IsInPartyOrGroup() override { return party; }
    bool IsWorldEntered() override { return entered; }
    int GetMapType() override { return mapType; }
    int GetMazeKind() override { return mazeKind; }
    int GetMapId() override { return mapId; }
    int GetArenaMatchingState() override { return arenaState; }
    bool HasInGamePanel() override { return panel; }
    bool IsDraggingItem() override { return dragging; }
    void ShowMessageBox(int textId, std::function<void()> answer) override {
        Note("MessageBox " + std::to_string(textId));
        boxAnswer = std::move(answer);
    }
    void ShowMessageBoxWithTexts(int textId, const std::vector<std::wstring>& texts,
                                 std::function<void()> answer) override {
        std::string line = "MessageBoxTexts " + std::to_string(textId);
        for (const std::wstring& text : texts) line += " " + std::string(text.begin(), text.end());
        Note(line);
        ShowMessageBox(textId, std::move(answer));
    }
    void ShowScreenFocusing(int state, float) override { Note("ScreenFocusing " + std::to_string(state)); }
    void AddScreenFocusing(std::uint32_t id, float, std::uint32_t) override {
        Note("AddScreenFocusing " + std::to_string(id));
    }
    void SetHpPercent(int percent) override { Note("UserHP SetHp " + std::to_string(percent)); }
    void OpenRevivalDialog() override { Note("OpenRevivalDialog"); }
    void SetCharacterAlive(bool alive) override { Note(std::string("CharacterAlive ") + (alive ? "1" : "0")); }
    void AddDeathTimer(float seconds) override { Note("DeathTimer " + std::to_string(static_cast<int>(seconds))); }
    void ShowInfiniteTowerResult(int result) override { Note("InfiniteTowerResult " + std::to_string(result)); }
    void AddRoguelikeFlags(int flags) override { Note("RoguelikeFlags " + std::to_string(flags)); }
    void ChatSystemMessage(int textId) override { Note("ChatSystemMessage " + std::to_string(textId)); }
    bool HasMazeInfoRow() override { return mazeInfoRow; }

    hkvVec3 look{0.0f, 1.0f, 0.0f};
    int cameraMode = 0, mapType = 0, mazeKind = 22, mapId = 0, arenaState = 0;
    bool cutSceneLock = false, hudShown = true, party = false, entered = true, panel = false, dragging = false, mazeInfoRow = false;
    std::function<void()> boxAnswer;

private:
    void Note(const std::string& line) { m_journal.push_back(line); }
    Journal& m_journal;
};

class MyPlayerTest : public RegistryTest {
protected:
    static constexpr std::uint32_t kMe = 7;
    void SetUp() override;
    void TearDown() override;

    // Engine keys of the built-in bindings (the key code minus 127).
    static constexpr int kW = 87, kS = 83, kA = 65, kD = 68, kSpace = 32, kZ = 90, kShift = 2, kOne = 49;
    // One frame of dt seconds: the clock moves, then the engine's entity
    // pass (pre-think, think, motion delta).
    void Frame(float dt = 1.0f / 120.0f);
    // Frames until the clock reaches the time.
    void RunUntil(float time);
    void KeyDown(int engineKey);
    void KeyUp(int engineKey);
    float Time() const { return m_fNow; }
    int Input(int action, int state);
    int Key(int action) const;
    std::vector<CMyPlayer::ActionCall> Actions() const {
        return {me->GetActionJournal().begin(), me->GetActionJournal().end()};
    }

    CMyPlayer* me = nullptr;
    CKeyboardBuffer* m_pKeys = nullptr;
    RecordingWorld m_world{m_journal};
    float m_fNow = 0.0f;
    // Requests the socket handed on, with the clock time of the frame.
    struct Sent {
        float time;
        std::uint8_t main, sub;
    };
    std::vector<Sent> m_sent;
    std::size_t m_sentSeen = 0;
};

// The same with the parser's socket connected to a loopback server.
class MyPlayerWireTest : public MyPlayerTest {
public:
    // A request on the wire: when it was sent, main, sub and its bytes
    // after main and sub.
    struct Request {
        float time;
        std::uint8_t main, sub;
        qmloop::ReceivedFrame frame;
    };

protected:
    void SetUp() override;
    void TearDown() override;
    // Every request sent so far, read from the server (waits for them).
    std::vector<Request> Requests();
    // Only those of main 5.
    std::vector<Request> Moves();
    qmloop::LoopbackServer server;
};

}  // namespace regtest
