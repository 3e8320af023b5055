/*
 * Answers the questions NPC code asks of the panel, head-up display, quests, camera and world
 * through one replaceable service. NpcWorld hands out the installed service, or the built-in one
 * when none is set. The built-in one holds no state of its own: each call finds its panel, dialog
 * or manager afresh and passes the question on. Where it looks up a panel, dialog or player that
 * is absent, it gives a negative answer or does nothing, so callers need not test for those
 * themselves.
 */
#include "GameObject/Npc/NpcNeighbours.h"

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "Manager/COptionManager.h"
#include "Manager/CQuestMgr.h"
#include "Scene/WorldFlags.h"
#include "System/AreaPorts.h"
#include "UI/Dialog/Craft/ProductionDialog_cl.h"
#include "UI/InGame/EntityHeadUpDisplay.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchUIBase_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// Keeps "no such window" apart from "window not shown", which a plain bool would merge; the pick
// ladder relies on the difference for the talk window.
int StateOf(QuillmarchUIBase_cl* ui) {
    if (!ui) return INpcWorld::kMissing;
    return ui->IsVisible() ? INpcWorld::kVisible : INpcWorld::kHidden;
}

constexpr int kNpcPlateColour = 3;

// What the client's own areas answer; the overhead displays are the HUD's.
class BuiltInNpcWorld final : public INpcWorld {
public:
    bool HasInGamePanel() override { return GetInGamePanel() != nullptr; }
    bool IsCursorModeLocked() override {
        // Without a panel the cursor counts as not locked, so a caller that needs the panel must
        // ask HasInGamePanel as well.
        InGamePanel_cl* panel = GetInGamePanel();
        return panel && panel->IsCursorModeLocked();
    }
    // The local player's neighbours answer these for both.
    int GetArenaMatchingState() override { return MyPlayerWorld().GetArenaMatchingState(); }
    // The callback is empty because the message is only for information; nothing waits for the
    // button.
    void ShowMessageBox(int textId) override { MyPlayerWorld().ShowMessageBox(textId, [] {}); }
    int GetDialogState(int index) override {
        InGamePanel_cl* panel = GetInGamePanel();
        return panel ? StateOf(panel->GetDialog(index)) : kMissing;
    }
    void ToggleDialog(int index, CNpc* npc) override {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->ToggleForNpc(index, npc);
    }
    // Head-up components share the panel's dialog indices, so this is the same lookup under
    // another name.
    int GetHudComponentState(int index) override { return GetDialogState(index); }
    void HideHudComponent(int index) override {
        // Sets the visibility outright rather than toggling, so hiding a component that is already
        // hidden cannot bring it up.
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetVisibleDialog(index, false);
    }
    bool IsDragging() override { return MyPlayerWorld().IsDraggingItem(); }
    bool IsProductionRunning() override {
        const ProductionDialog_cl* production = FindInGameDialog<ProductionDialog_cl>();
        return production && production->IsProducing();
    }
    bool HasHeadUpDisplay() override { return HudPort().HasHeadUpDisplay(); }
    void SetCrossHairType(int type) override { HudPort().SetCrossHairType(type); }
    // The NPC's plate: name and title as the last two stat texts, colour
    // type 3, no rank.
    void CreateEntityDisplay(std::uint32_t objectId, float headHeight, const std::wstring& name,
                             const std::wstring& title) override {
        HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>();
        // Either step may yield null, the display or the new plate, and then no text is set. The
        // object id is passed for both of the first two arguments.
        if (CharacterHeadUpDisplay* plate = hud ? hud->CreateEntityDisplay(objectId, objectId, headHeight) : nullptr)
            plate->SetDisplayInfo(L"", L"", L"", L"", name, title, kNpcPlateColour, -1, L"");
    }
    void SetEntityDisplayVisible(std::uint32_t objectId, int kind, bool visible) override {
        if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>())
            hud->SetEntityDisplayVisible(objectId, kind, visible);
    }
    void RemoveEntityDisplay(std::uint32_t objectId, int kind) override {
        if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->RemoveEntityDisplay(objectId, kind);
    }
    void RemoveDropTarget(std::uint64_t serial) override {
        if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>())
            hud->RemoveDropTarget(static_cast<std::int64_t>(serial));
    }
    int GetEpisodeStatusByNPCID(std::uint32_t npcId, std::uint32_t& episode) override {
        return CQuestMgr::GetInstance().GetEpisodeStatusByNPCID(npcId, episode);
    }
    bool IsCompleteEpisode(std::uint32_t episode) override {
        return CQuestMgr::GetInstance().IsCompleteEpisode(episode);
    }
    bool FindCompleteEpisode(std::uint32_t episode, int& state) override {
        return CQuestMgr::GetInstance().FindCompleteEpisode(episode, state);
    }
    bool IsCutScenePlaying() override { return g_pCutSceneManager && g_pCutSceneManager->IsPlay(); }
    bool IsCameraDirectingActive() override {
        // The registry and the player in it can each be missing; both cases read as no camera
        // directing, which lets RefreshQuestAppearance go on.
        const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
        return me && me->IsCameraDirectingActive();
    }
    int GetWorldId() override { return g_nCurrentWorldID; }
    // The same map type the local player sees (the loaded maze row's kind).
    int GetMapType() override { return MyPlayerWorld().GetMapType(); }
    hkvVec3 GetCameraPosition() override { return g_spMainCamera ? g_spMainCamera->GetPosition() : hkvVec3(); }
    float GetObjectVisibility() override { return COptionManager::GetInstance().GetObjectVisibility(); }
};

BuiltInNpcWorld g_builtIn;
// Not owned: nothing here deletes it. Whoever installs a service must keep it alive while it is
// set and pass null to SetNpcWorld before destroying it.
INpcWorld* g_installed = nullptr;

}  // namespace

// The choice is made at each call, so a reference kept from earlier does not follow a later
// SetNpcWorld.
INpcWorld& NpcWorld() { return g_installed ? *g_installed : g_builtIn; }
void SetNpcWorld(INpcWorld* world) { g_installed = world; }
// False also while NpcWorld is answering through the built-in fallback.
bool IsNpcWorldInstalled() { return g_installed != nullptr; }
// Returns the built-in service even when another one is installed.
INpcWorld& ClientNpcWorld() { return g_builtIn; }
