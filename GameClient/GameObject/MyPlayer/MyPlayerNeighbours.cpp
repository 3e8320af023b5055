/*
 * Answers the local player's questions about the camera, cut scenes, party, map and in-game panel
 * by passing each call on to the global object or singleton that holds the state. The class has no
 * data of its own, so an answer reflects the moment of the call. A null camera, scene, panel or
 * cut-scene manager becomes a default value or a call without effect. Callers go through
 * MyPlayerWorld(), which chooses between the installed service and the built-in one at each call,
 * so a newly installed service takes over from the next call on.
 */
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Camera/CutSceneManager_cl.h"
#include "GameObject/CBatchLayer.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CParty.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "Network/CPacketParser.h"
#include "Scene/PlayScene.h"
#include "Script/VGameHelper.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Maze/InfiniteTowerDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Hud/RevivalDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/VScaleformValue.h"

namespace {

// What the client's own areas answer.
class BuiltInWorld final : public IMyPlayerWorld {
public:
    hkvVec3 GetCameraLookDirection() override {
        // Set before the camera test, so without a camera the caller still gets a vector of length
        // 1 and not a zero vector.
        hkvVec3 direction(0.0f, -1.0f, 0.0f);
        if (g_spMainCamera) g_spMainCamera->GetLookDirection(direction);
        return direction;
    }
    // Mode 0 is also the answer without a camera, so a caller cannot tell the two cases apart.
    int GetCameraMode() override { return g_spMainCamera ? g_spMainCamera->m_iCameraMode : 0; }
    void ResetCameraView() override {
        if (!g_spMainCamera) return;
        // The cast gives null both for an empty slot 1 and for a modifier of another type; in
        // either case nothing is reset.
        if (auto* follow = dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1))) follow->ResetState();
    }
    void ResetToFollowCamera() override {
        if (g_spMainCamera) g_spMainCamera->ResetToFollowCamera(false);
    }
    void ResetFlowerpotMarkers() override {
        if (PlayScene* scene = VGameHelper::CurrentPlayScene())
            if (CBatchLayer* room = scene->GetBatchLayer()) room->ResetFlowerpotMarkers();
    }
    bool IsInGamePanelShown() override { return ::IsInGamePanelCurrent(); }
    void ReleaseRoomPreviewObjects() override {
        if (PlayScene* scene = VGameHelper::CurrentPlayScene())
            if (CBatchLayer* room = scene->GetBatchLayer()) room->ReleasePreviewObjects();
    }
    bool HasFollowCamera() override {
        // The same test that ResetCameraView and SetFollowCameraYaw make, so true here means those
        // two will reach a modifier.
        return g_spMainCamera && dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1));
    }
    void SetFollowCameraYaw(float yaw) override {
        if (!g_spMainCamera) return;
        if (auto* follow = dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1))) follow->SetYaw(yaw);
    }
    bool IsCutSceneUserLock() override { return g_pCutSceneManager && g_pCutSceneManager->IsUserLock(); }
    void SetCutSceneUIVisible(bool show) override {
        if (g_pCutSceneManager) g_pCutSceneManager->SetUIVisible(show);
    }
    bool IsInPartyOrGroup() override { return CParty::GetInstance().IsParty(); }
    bool IsWorldEntered() override { return CPacketParser::GetInstance().m_iWorldEntered != 0; }
    // In a maze its row's kind byte (6: a town maze), which the world
    // manager stores when the maze has loaded; a district counts as a town.
    int GetMapType() override { return g_bInMaze ? g_nCurrentMazeKind : 6; }
    // Reads the same kind as GetMapType inside a maze and differs only outside, where this gives
    // 22 and GetMapType gives 6. With kind 6 loaded both return 6, and IsWorldEnteredNotType6
    // stays false even after the world is entered.
    int GetMazeKind() override { return g_bInMaze ? g_nCurrentMazeKind : 22; }
    int GetMapId() override { return g_nCurrentWorldID; }
    int GetArenaMatchingState() override { return CBattleArenaManager::GetInstance().GetMatchingState(); }
    bool HasInGamePanel() override { return GetInGamePanel() != nullptr; }
    // An item drag runs in the in-game panel.
    bool IsDraggingItem() override {
        InGamePanel_cl* panel = GetInGamePanel();
        return panel && panel->IsDragging(false);
    }
    // The common box of the id; any button runs the answer.
    void ShowMessageBox(int id, std::function<void()> answer) override {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        // Without a box the answer is dropped and not run, so a caller must not wait for it.
        if (!box) return;
        box->ShowMessageBox(id, id, [answer = std::move(answer)](int) {
            // An empty std::function throws when called, so a box without an answer needs this
            // test.
            if (answer) answer();
        });
    }
    // The same with the message's placeholder texts (the box takes four).
    void ShowMessageBoxWithTexts(int id, const std::vector<std::wstring>& texts,
                                 std::function<void()> answer) override {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        if (!box) return;
        // Texts beyond the end of the vector become null: two texts fill places 0 and 1 and leave
        // 2 and 3 null, and a fifth text is not passed on. The pointers lead into the caller's
        // strings and hold only as long as that vector is unchanged.
        const auto text = [&texts](std::size_t n) { return n < texts.size() ? texts[n].c_str() : nullptr; };
        box->ShowMessageBox(
            id, id,
            [answer = std::move(answer)](int) {
                if (answer) answer();
            },
            text(0), text(1), text(2), text(3));
    }
    void ShowScreenFocusing(int state, float time) override {
        VGamePlugInSceneManager::GetInstance().ShowScreenFocusing(state, time);
    }
    void AddScreenFocusing(std::uint32_t objectId, float time, std::uint32_t rgba) override {
        // A missing object manager and an id without a mover both end as null here, and then no
        // object is added.
        if (CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(objectId) : nullptr)
            VGamePlugInSceneManager::GetInstance().AddScreenFocusing(mover, time, rgba);
    }
    // The in-game movie's "UserHP" value, when the movie has it.
    void SetHpPercent(int percent) override {
        InGamePanel_cl* panel = GetInGamePanel();
        if (VSmartPtr<VScaleformValue> hp = panel ? panel->GetMovieValue("UserHP") : nullptr)
            hp->Invoke("SetHp", {static_cast<double>(percent)});
    }
    void OpenRevivalDialog() override {
        InGamePanel_cl* panel = GetInGamePanel();
        auto* revival = panel ? panel->GetDialogAs<RevivalDialog_cl>(RevivalDialog_cl::kWindowIndex) : nullptr;
        // Toggle is reached only for a closed window, so a repeated call during the same death
        // does not shut it again.
        if (revival && !revival->IsOpen()) panel->Toggle(RevivalDialog_cl::kWindowIndex, nullptr);
    }
    void SetCharacterAlive(bool alive) override {
        if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetCharacterIsLife(alive ? 1 : 0);
    }
    void AddDeathTimer(float seconds) override {
        InGamePanel_cl* panel = GetInGamePanel();
        if (!panel) return;
        // The handle from AddTimer is what the flag is set on, so the timer has to be added first.
        const InGameTimerList::Handle timer = panel->AddTimer(kDeathTimerMessage, seconds);
        panel->GetTimers().SetParameterFlag(timer, InGameTimerList::kFlagSendMessage);
    }
    // A death on a tower floor: the stage HUD's fail panel.
    void ShowInfiniteTowerResult(int result) override {
        if (auto* tower = FindInGameDialog<InfiniteTowerDialog_cl>()) tower->ShowStageResult(result != 0);
    }
    void AddRoguelikeFlags(int flags) override {
        CRoguelikeGameModeManager::GetInstance().RaiseDisplayFlags(static_cast<std::uint32_t>(flags));
    }
    // The chat window's system line of the text (none while the panel
    // keeps its windows back).
    void ChatSystemMessage(int textId) override {
        // Tested while the id is still signed: -1 would turn into 4294967295 in the cast below and
        // be looked up as a text.
        if (textId <= 0) return;
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
            chat->AddSystemMessage(static_cast<std::uint32_t>(textId));
    }
    bool HasMazeInfoRow() override { return CTableManager::FindMazeInfo(g_nCurrentWorldID) != nullptr; }
};

// Not owned: nothing here deletes it, so whoever installs a service must keep it alive until
// another one or null is set.
IMyPlayerWorld* g_pInstalledWorld = nullptr;

}  // namespace

// The object is built at the first call and lives until the program exits, so the reference may be
// kept.
IMyPlayerWorld& ClientMyPlayerWorld() {
    static BuiltInWorld own;
    return own;
}

IMyPlayerWorld& MyPlayerWorld() { return g_pInstalledWorld ? *g_pInstalledWorld : ClientMyPlayerWorld(); }

void SetMyPlayerWorld(IMyPlayerWorld* world) { g_pInstalledWorld = world; }

// Tells whether a pointer is set, not whose it is: installing ClientMyPlayerWorld() itself also
// gives true, though the answers are then the same as with none installed.
bool IsMyPlayerWorldInstalled() { return g_pInstalledWorld != nullptr; }
