// The quest manager's per-frame refresh: what depends on quest state (NPC
// marks and status, monster marks, portal effects) is redrawn at most every
// 0.5 s of engine time while the play scene is current and active.
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Manager/CQuestMgr.h"
#include "Scene/SceneInterface.h"
#include "Scene/SceneManager.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// Monsters of this kind never show quest marks.
constexpr int kMarklessMonsterKind = 4;

bool IsPlaySceneCurrentAndActive() {
    const SceneManager& scenes = SceneManager::GetInstance();
    const SceneInterface* current = scenes.GetCurrentScene();
    return current && current->IsActivated() && scenes.IsCurrentScene("PlayScene");
}

}  // namespace

void CQuestMgr::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    // The sender is compared by address, so only the scene-update callback can start a refresh.
    if (!data || data->m_pSender != &Vision::Callbacks().OnUpdateSceneBegin) return;
    // Returning here leaves m_dwDirty as it is, so changes made outside the play scene are drawn
    // once it is active again.
    if (!IsPlaySceneCurrentAndActive()) return;
    const IVTimer* timer = Vision::GetTimer();
    const float now = timer ? timer->GetTime() : 0.0f;
    // A clock that went back (a new timer) starts the wait again.
    if (now >= m_fLastRefreshTime && now - m_fLastRefreshTime < kRefreshSeconds) return;
    // If the last refresh was at 120.0 and the clock now reads 3.0, the stored time becomes 3.0
    // and the next pass waits for 3.5. Without this the wait would be measured from a time that
    // lies far ahead.
    if (now < m_fLastRefreshTime) {
        m_fLastRefreshTime = now;
        return;
    }
    m_fLastRefreshTime = now;
    RefreshPass();
}

// Each block tests its own bits and clears only those when it is done, so the three kinds of
// redraw stay independent.
void CQuestMgr::RefreshPass() {
    if (m_dwDirty == 0) return;
    // 1.
    if ((m_dwDirty & (kDirtyNpcMarks | kDirtyNpcStatus)) != 0) {
        const bool marks = (m_dwDirty & kDirtyNpcMarks) != 0;
        const bool status = (m_dwDirty & kDirtyNpcStatus) != 0;
        if (g_pObjectMng) {
            // The table lives just for this loop: built before it, so that status questions from
            // the NPCs are lookups and not full walks, and dropped straight after, before quest
            // state can move on.
            BuildNpcStatusTable();
            g_pObjectMng->ForEachNpc([&](CNpc* npc) {
                if (marks) npc->RefreshQuestAppearance(4);
                if (status) npc->RefreshQuestMark();
            });
            DropNpcStatusTable();
        }
        m_dwDirty &= ~(kDirtyNpcMarks | kDirtyNpcStatus);
    }
    // 2.
    if ((m_dwDirty & kDirtyMonsterMarks) != 0) {
        InGamePanel_cl* panel = GetInGamePanel();
        const HeadUpDisplay_cl* hud =
            panel ? panel->GetDialogAs<HeadUpDisplay_cl>(InGamePanel_cl::kHeadUpDisplayIndex) : nullptr;
        if (g_pObjectMng) {
            g_pObjectMng->ForEachMonster([&](CMonster* monster) {
                if (monster->GetMonsterKind() == kMarklessMonsterKind) return;
                const TB_MONSTER* row = monster->GetMonsterRow();
                // Targets get display 2. Of the rest, only monsters that still have a marker on
                // the head-up display get 1; others are left untouched, as are all non-targets
                // when there is no display.
                if (row && IsQuestTargetMonster(*row)) monster->UpdatePortalDisplay(2);
                else if (hud && hud->FindMonsterMarker(monster->GetID())) monster->UpdatePortalDisplay(1);
            });
        }
        m_dwDirty &= ~kDirtyMonsterMarks;
    }
    // 3.
    if ((m_dwDirty & kDirtyPortals) != 0) {
        IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons;
        for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(VPortalBox::BOX_TYPE)) {
            auto* portal = dynamic_cast<VPortalBox*>(box);
            if (!portal) continue;
            // The opening episode takes precedence, and the completing one is read only when it is
            // 0. The values run opposite ways: an opening portal goes from 1 to 0 once its episode
            // is accepted or complete, a completing portal from 0 to 1 on completion. A portal
            // with neither keeps its effect but still gets its map icon.
            if (const std::uint32_t opening = portal->GetOpeningEpisode(); opening != 0)
                portal->SetEffectType(m_mapAccepted.Contains(opening) || IsCompleteEpisode(opening) ? 0 : 1);
            else if (const std::uint32_t completing = portal->GetCompletingEpisode(); completing != 0)
                portal->SetEffectType(IsCompleteEpisode(completing) ? 1 : 0);
            if (icons) icons->AddObjectMapIcon(portal);
        }
        m_dwDirty &= ~kDirtyPortals;
    }
}
