/*
 * Passes the display requests of monsters on to whatever draws them. Target bars, countdowns,
 * quest markers and overhead displays go to the head-up display, removed targets to the target
 * window, deaths to the camera director and debug text to the engine's message printer. The class
 * keeps no state: each call looks its window up again and checks the result, so a panel that is
 * rebuilt or gone between two calls leaves no stale pointer here. Monsters are named by object id
 * throughout.
 */
#include "UI/InGame/InGameMonsterPresentation.h"

#include "Camera/GameDirector.h"
#include "Engine/VisMessage.h"
#include "GamePlugin/CDebugLog.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Registry/CObjectMng.h"
#include "UI/InGame/EntityHeadUpDisplay.h"
#include "UI/InGame/EntityHeadUpDisplayMgr.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Hud/TargetUI_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGameWindows.h"

namespace {

}  // namespace

InGameMonsterPresentation& InGameMonsterPresentation::GetInstance() {
    static InGameMonsterPresentation instance;
    return instance;
}

void InGameMonsterPresentation::CreateMonsterTarget(std::uint32_t id) {
    if (HeadUpDisplay_cl* hud = InGameWindows::Dialog<HeadUpDisplay_cl>()) hud->CreateMonsterTarget(id, 0, 0);
}

void InGameMonsterPresentation::RemoveMonsterTarget(std::uint32_t id) {
    if (HeadUpDisplay_cl* hud = InGameWindows::Dialog<HeadUpDisplay_cl>()) hud->RemoveMonsterTarget(id);
}

// The type is narrowed to eight bits on the way, so it must lie in 0 to 255; 256 would arrive as
// 0. CreateMonsterTarget is the same request with type 0.
void InGameMonsterPresentation::CreateMonsterTargetOfType(std::uint32_t id, int targetType) {
    if (HeadUpDisplay_cl* hud = InGameWindows::Dialog<HeadUpDisplay_cl>())
        hud->CreateMonsterTarget(id, static_cast<std::uint8_t>(targetType), 0);
}

// A renewal needs just the id; the first call also needs the object manager to find the mover, and
// without it makes no bar.
void InGameMonsterPresentation::ShowMonsterRemainTime(std::uint32_t id, float seconds) {
    HeadUpDisplay_cl* hud = InGameWindows::Dialog<HeadUpDisplay_cl>();
    if (!hud) return;
    // The countdown's first time makes its bar, later ones renew the text.
    if (hud->HasMonsterTarget(id))
        hud->UpdateTimerTarget(id, seconds);
    else if (g_pObjectMng)
        hud->CreateTimerTarget(g_pObjectMng->GetMoverObject(id), seconds);
}

// The quest marker over the monster: made once at the given height (the
// monster row's height plus 50), then its type set and shown.
void InGameMonsterPresentation::ShowPortalDisplay(std::uint32_t id, int state, float height) {
    HeadUpDisplay_cl* hud = InGameWindows::Dialog<HeadUpDisplay_cl>();
    if (!hud) return;
    MonsterHeadUpDisplay* marker = hud->FindMonsterMarker(id);
    // The height counts only here: a marker that already exists keeps the one it was made with.
    if (!marker) marker = hud->CreateMonsterMarker(id, height);
    if (!marker) return;
    // The type is set before the marker is shown, so a reused marker does not appear with its
    // former type.
    marker->SetMarkerType(state, id);
    marker->SetVisible(true);
}

void InGameMonsterPresentation::OnTargetRemoved(std::uint32_t id) {
    if (TargetUI_cl* target = InGameWindows::Dialog<TargetUI_cl>()) target->OnTargetRemoved(id);
}

void InGameMonsterPresentation::RemovePanelEntries(std::uint32_t id) { (void)id; }

void InGameMonsterPresentation::RemoveOverheadDisplay(std::uint32_t id, int kind) {
    HeadUpDisplay_cl* hud = InGameWindows::Dialog<HeadUpDisplay_cl>();
    if (!hud) return;
    // Taken before the removal, so that the log line is written only when a display really went.
    const std::size_t before = hud->GetOverheadDisplayCount();
    hud->RemoveEntityDisplay(id, kind);
    if (hud->GetOverheadDisplayCount() < before)
        CDebugLog::ShowLog(0, "MonsterPresentation>> overhead display %u kind %d removed, %zu left", id, kind,
                           hud->GetOverheadDisplayCount());
}

void InGameMonsterPresentation::RaiseMonsterDeath(std::uint32_t id) {
    if (CMonster* monster = g_pObjectMng ? g_pObjectMng->GetMonster(id) : nullptr) GameDirector::RaiseDeath(monster);
}

// The coordinates lose their fraction: 12.9 prints at 12.
void InGameMonsterPresentation::PrintText(float x, float y, const char* text) {
    if (text) VisMessage_cl::Print(0, static_cast<int>(x), static_cast<int>(y), text);
}
