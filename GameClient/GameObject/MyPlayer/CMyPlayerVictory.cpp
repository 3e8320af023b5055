// The local player's victory motions and the victory pose at a maze's end:
// which motions the player owns and selected, their binding to the model's
// animations, the pick, and the pose with its class camera file.
#include <cstdio>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include <cstdint>
#include "Table/Rows/ItemRules.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/ContentsSnapshot.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_REINFORCE_OPTION.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_OPTION.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_WIN_POSE.h"
#include "Table/TableRow.h"
#include "Win32/CrtRandom.h"

namespace {

constexpr int kTownMazeKind = 6;
constexpr float kGroundSearch = 200.0f;
constexpr int kVictoryAnimationCameraModifier = 3;

// Outside a maze, or in kind 6, nothing is bound and IsWinMotion is false for every motion.
bool InVictoryMaze() { return g_bInMaze && g_nCurrentMazeKind != kTownMazeKind; }

}  // namespace

// ===== Owned and selected ===================================================

void CMyPlayer::SetWinMotionList(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& list) {
    // The first call fills the map with all poses of the player's class; later calls only update
    // it. Motions absent from the list keep the flags they had.
    if (m_mapWinMotion.empty())
        for (const TB_WIN_POSE& row : CTableManager::GetTable<TB_WIN_POSE>())
            if (row.classNumber == GetClass()) m_mapWinMotion[row.key] = WinMotion{row.key};
    for (const auto& [id, selected] : list) {
        // An id that is not among the class's poses is logged and skipped, and the rest of the
        // list still applies.
        const auto it = m_mapWinMotion.find(id);
        if (it == m_mapWinMotion.end()) {
            CDebugLog::ShowLog(2, "SetWinMotionList fail - Invalid TableID(%d)", static_cast<int>(id));
            continue;
        }
        it->second.owned = true;
        it->second.selected = selected != 0;
    }
}

// Returns true only when the selection really changed. An unknown id, a motion not owned or a
// repeated choice gives false and leaves the changed mark alone.
bool CMyPlayer::SelectWinMotion(std::uint32_t id, bool selected) {
    const auto it = m_mapWinMotion.find(id);
    if (it == m_mapWinMotion.end() || !it->second.owned || it->second.selected == selected) return false;
    it->second.selected = selected;
    m_bWinMotionChanged = true;
    return true;
}

void CMyPlayer::ClearWinMotionSelection() {
    for (auto& [id, entry] : m_mapWinMotion) {
        // Skipping unselected entries keeps the changed mark down when there was nothing to clear.
        if (!entry.selected) continue;
        entry.selected = false;
        m_bWinMotionChanged = true;
    }
}

// True for an id outside the class's list and also for a motion already owned; only a listed
// motion not yet owned gives false.
bool CMyPlayer::IsWinMotionUnavailable(std::uint32_t id) const {
    const auto it = m_mapWinMotion.find(id);
    return it == m_mapWinMotion.end() || it->second.owned;
}

// ===== Binding to the model's animations ===================================

void CMyPlayer::SetupWinMotionClass() {
    // An empty motion list returns before the bound mark is set, so binding can still happen once
    // the list has arrived.
    if (m_bWinMotionBound || !InVictoryMaze() || m_mapWinMotion.empty()) return;
    // Set before the loop, so a pose whose animation is missing is logged once and not tried
    // again.
    m_bWinMotionBound = true;
    for (auto& [id, entry] : m_mapWinMotion) {
        const TB_WIN_POSE* row = CTableManager::FindWinPose(id);
        if (!row) continue;
        const std::string name = TextConvert::WideToUtf8(row->animationName);
        const int index = GetAnimEntity().GetAnimIndex(name);
        if (index == -1) {
            CDebugLog::ShowLog(2, "Setup Win MotionClass fail - Invalid Anim(%s), TableID(%d)", name.c_str(),
                               static_cast<int>(id));
            continue;
        }
        entry.motionClass = static_cast<std::int16_t>(GetAnimEntity().AnimKeyToMotion(index));
        // emplace keeps the first id when two poses share a motion class, so the reverse lookup
        // gives that one.
        m_mapWinMotionByClass.emplace(entry.motionClass, id);
    }
}

// Binds just the poses that use the named animation, and fills only the lookup from motion class
// to id; the entries' own motionClass stays as it was. It shares the bound mark with the overload
// above, so whichever passes its checks first blocks the other.
void CMyPlayer::SetupWinMotionClass(const char* animation) {
    if (m_bWinMotionBound || !InVictoryMaze() || !animation) return;
    m_bWinMotionBound = true;
    for (const auto& [id, entry] : m_mapWinMotion) {
        const TB_WIN_POSE* row = CTableManager::FindWinPose(id);
        if (!row || TextConvert::WideToUtf8(row->animationName) != animation) continue;
        const int index = GetAnimEntity().GetAnimIndex(animation);
        if (index == -1) {
            CDebugLog::ShowLog(2, "Setup Win MotionClass fail - Invalid Anim(%s), TableID(%d)", animation,
                               static_cast<int>(id));
            continue;
        }
        m_mapWinMotionByClass.emplace(static_cast<std::int16_t>(GetAnimEntity().AnimKeyToMotion(index)), id);
    }
}

bool CMyPlayer::IsWinMotion(int motionClass) const {
    return InVictoryMaze() && m_mapWinMotionByClass.count(static_cast<std::int16_t>(motionClass)) != 0;
}

// Picks at random among the selected motions, or among all owned ones when none is selected. With
// nothing owned both outputs stay untouched, so the caller must set them beforehand.
void CMyPlayer::PickWinMotion(int& motionClass, std::uint32_t& winPoseId) const {
    std::vector<std::int16_t> owned, selected;
    for (const auto& [id, entry] : m_mapWinMotion) {
        if (entry.owned) owned.push_back(entry.motionClass);
        if (entry.selected) selected.push_back(entry.motionClass);
    }
    if (owned.empty()) return;
    const std::vector<std::int16_t>& from = selected.empty() ? owned : selected;
    // The remainder keeps the index in range: a random 7 with two candidates takes index 1. The
    // list cannot be empty here, as owned was checked and selected is used only when filled.
    const std::int16_t picked = from[static_cast<std::size_t>(QmRand()) % from.size()];
    motionClass = picked;
    const auto it = m_mapWinMotionByClass.find(picked);
    winPoseId = it == m_mapWinMotionByClass.end() ? 0 : it->second;
}

// ===== The pose =============================================================

int CMyPlayer::StartVictoryPose() {
    // A result of 0 means the pose has not begun: no ground, in the air, or a motion that first
    // had to be replaced by standing. A dead player gets 1 without any pose.
    if (IsDead()) return 1;
    hkvVec3 ground = GetLandedPos();
    // A landed position of zero counts as not set, and the current position serves as the start of
    // the ground search.
    if (ground.isZero(1e-6f)) ground = GetPosition();
    if (!FindGround(ground, kGroundSearch)) return 0;
    SetPosition_ForLua(ground);
    ResetMotionDelta();
    // The map's address only identifies who holds the lock; EndVictoryPose must pass the same one
    // to release it.
    SetUIInputLock(false, &m_mapWinMotion);
    if (IsFlying()) return 0;
    if (!IsMoveMotion(GetCurMotion())) {
        if (IsUpperBodyFlag()) {
            SetUpperBodyFlag(false);
            BlendOutUpperBodyAnimation();
        }
        StopMoving();
        SetMotion(MOTION_STAND, true, 1);
        return 0;
    }
    BlendOutUpperBodyAnimation();
    ClearPitchBlendAnimation();
    UpperDamageAnimationClear();
    if (g_pObjectMng) {
        // Particles, marks, HUD and dropped items hidden from here on are shown again by
        // EndVictoryPose.
        g_pObjectMng->SetMoverParticlesVisible(0);
        g_pObjectMng->SetNpcMarksVisible(0);
    }
    StartAlphaFade(1.0f, 1.0f, 0.0f, 0);
    Record("HudVisible", 0);
    MyPlayerWorld().SetCutSceneUIVisible(false);
    ContentsSnapshot::GetInstance().GetDropObjectHandler().SetVisibleAll(false);
    m_bVictoryPoseActive = true;
    // The snapped ground point and the yaw are kept, and the camera animation below is placed by
    // these same values.
    m_vVictoryPosePos = ground;
    m_fVictoryPoseYaw = GetYaw();

    // Must come before the pick, which reads the motion classes set here. It does nothing if the
    // binding was already made.
    SetupWinMotionClass();
    int motion = 0;
    std::uint32_t id = 0;
    PickWinMotion(motion, id);
    // Without a usable motion the pose still counts as started, with the HUD hidden, but no motion
    // or camera animation plays.
    if (motion == 0 || id == 0) return 1;
    SetMotion(motion, true, 1);
    const TB_WIN_POSE* row = CTableManager::FindWinPose(id);
    const TB_CHARACTER_INFO* classRow = GetCharacterInfoRow();
    if (row && classRow) {
        const std::string className = TextConvert::WideToUtf8(classRow->resourceName);
        char file[512];
        // Class resource A with animation B gives Camera/A/A_B.CAM. A path too long for the buffer
        // is cut short, not written past its end.
        std::snprintf(file, sizeof file, "Camera/%s/%s_%s.CAM", className.c_str(), className.c_str(),
                      TextConvert::WideToUtf8(row->animationName).c_str());
        Record((std::string("CameraAnimation ") + file).c_str());
        if (g_spMainCamera)
            (void)g_spMainCamera->PlayCameraAnimation(file, ground, m_fVictoryPoseYaw, 1.0f, 0.0f, nullptr, 0);
    }
    return 1;
}

void CMyPlayer::EndVictoryPose() {
    // The pose mark and the dropped items are reset before the death check, so this part also runs
    // for a dead player.
    m_bVictoryPoseActive = false;
    ContentsSnapshot::GetInstance().GetDropObjectHandler().SetVisibleAll(true);
    if (IsDead()) return;
    // Only a victory motion is replaced by standing; any other motion that has started since goes
    // on.
    if (IsWinMotion(GetCurMotion())) SetMotion(MOTION_STAND, true, 1);
    MyPlayerWorld().ResetCameraView();
    SetUIInputLock(true, &m_mapWinMotion);
    if (g_pObjectMng) {
        g_pObjectMng->SetMoverParticlesVisible(1);
        g_pObjectMng->SetNpcMarksVisible(1);
    }
    Record("HudVisible", 1);
    MyPlayerWorld().SetCutSceneUIVisible(true);
    FadeOutSummons(true);
}

// True while the victory motion's sequence is still running, and after that for as long as the
// camera animation plays on. Any motion that is not a bound victory motion ends it at once.
bool CMyPlayer::IsCameraDirectingActive() const {
    if (!IsWinMotion(GetCurMotion())) return false;
    const VAnimationEntity_cl& anim = GetAnimEntity();
    if (anim.IsPlaying() && anim.GetSequenceTime() < anim.GetSequenceLength()) return true;
    // The cast gives null when there is no camera or the modifier at that index is of another
    // type, and the result is then false.
    const auto* camera =
        g_spMainCamera ? dynamic_cast<const MaxCameraAnimationModifier*>(g_spMainCamera->GetModifier(kVictoryAnimationCameraModifier))
                       : nullptr;
    return camera && camera->IsPlaying();
}
