// NPC presence by quest progress and the quest mark over its head.
#include <cstdio>

#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "Combat/AttackJudgment.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Npc/NpcNeighbours.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"

namespace {

constexpr float kMarkLift = 50.0f;
constexpr float kMarkNear = 1000.0f;
constexpr float kFadeSeconds = 0.5f;
constexpr unsigned kMarkObjectFlags = 0x20u;
constexpr unsigned kMarkResourceFlag = 0x200u;

// Episode status -> the number in the mark's file name (5 uses 04, 6 uses 03).
struct MarkNumber {
    int status;
    const char* number;
};
// A status outside this table, such as 0, 1 or 4, has no file, and the NPC then carries no mark.
constexpr MarkNumber kMarkNumbers[] = {{2, "01"}, {3, "02"}, {5, "04"}, {6, "03"}, {7, "05"}};
// Episode kind -> the word; any other kind uses "Sub".
constexpr const char* kMarkWords[] = {"Main", "Sub", "Repeat", "Hidden", "Plus", "Event"};

// Every file name, built once: [status row][kind].
struct MarkFiles {
    // The longest names, those with Repeat or Hidden, take 41 characters plus the terminator, so
    // 64 bytes hold every one. A longer word or path must still fit, since snprintf cuts silently.
    char names[std::size(kMarkNumbers)][std::size(kMarkWords)][64];
    MarkFiles() {
        for (std::size_t s = 0; s < std::size(kMarkNumbers); ++s)
            for (std::size_t k = 0; k < std::size(kMarkWords); ++k)
                std::snprintf(names[s][k], sizeof names[s][k], "FXs\\Common\\EF_UI_QuestIcon_%s_%s.vpfx", kMarkWords[k],
                              kMarkNumbers[s].number);
    }
};

// A quest condition: 0 no match; 1 the episode is complete; 2 mode 0 and the
// entry's state is 5 or 7; 3 mode 1 and the state is 7.
int MatchCondition(INpcWorld& world, std::uint32_t episode, int mode) {
    // Completion is tested first and ignores the mode. Only an episode that is not complete goes
    // on to its entry's state, where state 5 matches under mode 0 but not under mode 1.
    if (world.IsCompleteEpisode(episode)) return 1;
    int state = 0;
    if (!world.FindCompleteEpisode(episode, state)) return 0;
    if (mode == 0 && (state == 5 || state == 7)) return 2;
    if (mode == 1 && state == 7) return 3;
    return 0;
}

}  // namespace

const char* CNpc::GetQuestMarkFile(int status, int episodeKind) {
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // pointer without copying the text.
    static const MarkFiles files;
    // The range check keeps an unknown kind from indexing past the words. Kind 9 with status 5
    // falls back to index 1 and gives the name ending in Sub_04.vpfx.
    const std::size_t kind = episodeKind >= 0 && episodeKind < static_cast<int>(std::size(kMarkWords))
                                 ? static_cast<std::size_t>(episodeKind)
                                 : 1;
    for (std::size_t s = 0; s < std::size(kMarkNumbers); ++s)
        if (kMarkNumbers[s].status == status) return files.names[s][kind];
    return nullptr;
}

float CNpc::GetQuestMarkLift(float distance, float visibility) {
    // A negative lift is the signal to hide the mark; UpdateQuestMarkPlacement tests for it.
    if (distance > visibility) return -1.0f;
    // The second test also protects the division below: past this line visibility is greater than
    // kMarkNear, so the divisor is positive.
    if (distance < kMarkNear || visibility <= kMarkNear) return kMarkLift;
    // The lift falls evenly from 50 at distance 1000 to 45 at the visibility limit. With
    // visibility 3000 and distance 2000 it is 50 - 5 * 1000 / 2000 = 47.5.
    return kMarkLift - 5.0f * (distance - kMarkNear) / (visibility - kMarkNear);
}

// Applies one presence to the particles, the quest mark and the overhead display together. The old
// m_bShown must be read before it is overwritten, or the hidden-to-shown change would go
// unnoticed.
void CNpc::SetShown(bool shown) {
    // Hidden to shown: the character particles start again.
    if (!m_bShown && shown)
        if (auto* particles = static_cast<VCharacterParticleComponent*>(
                GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent))))
            particles->Start();
    m_bShown = shown ? 1 : 0;
    if (m_pQuestMark) {
        m_pQuestMark->AttachToParent(this);
        m_pQuestMark->SetVisible(shown);
    }
    INpcWorld& world = NpcWorld();
    if (world.HasHeadUpDisplay()) {
        world.SetEntityDisplayVisible(GetID(), 0, shown);
        if (!shown) world.RemoveDropTarget(GetID());
    }
}

// Works out the presence in layers, where a later one overrides an earlier: the row's default,
// then up to two flips, then the NPC's own episode. The result goes to SetShown, the alpha fade
// and the maze log.
void CNpc::RefreshQuestAppearance(int reason) {
    INpcWorld& world = NpcWorld();
    // 1. Quest progress never shows or hides an NPC in the test client, in a
    // cut-scene or while the camera directing runs.
    if (IsTestClientMode() || world.IsCutScenePlaying() || world.IsCameraDirectingActive()) return;
    // 2, 3.
    const bool wasVisible = GetVisibleBitmask() == 0xFFFFFFFFu;
    // An NPC without a table row starts hidden and has no conditions; only the episode status
    // further down can still show it.
    bool shown = m_pNpcRow && m_pNpcRow->showDefault != 0;
    // 4. Each matching condition flips the presence.
    int kinds[2] = {0, 0};
    if (m_pNpcRow) {
        const std::uint32_t episodes[2] = {m_pNpcRow->toggleEpisode1, m_pNpcRow->toggleEpisode2};
        const int modes[2] = {m_pNpcRow->toggleMode1, m_pNpcRow->toggleMode2};
        for (int i = 0; i < 2; ++i) {
            // Episode 0 means the condition is not in use.
            if (episodes[i] == 0) continue;
            kinds[i] = MatchCondition(world, episodes[i], modes[i]);
            // Two matches cancel out: with showDefault 1, the first match hides the NPC and the
            // second shows it again. The kinds are kept only for the log line.
            if (kinds[i] != 0) shown = !shown;
        }
    }
    // 5. The NPC's own episode at status 6 or 7 always shows it.
    std::uint32_t episode = 0;
    const int status = world.GetEpisodeStatusByNPCID(m_pNpcRow ? m_pNpcRow->key : 0, episode);
    if (status == 6 || status == 7) shown = true;
    // 6-8.
    SetShown(shown);
    const float target = shown ? 1.0f : 0.0f;
    // The fade starts from the present alpha, so a change in the middle of a fade continues from
    // there instead of jumping. An NPC already at its target starts no fade.
    if (GetAlpha() != target) StartAlphaFade(GetAlpha(), target, kFadeSeconds, 0);
    ReportAppearanceChange(reason, kinds[0], kinds[1], wasVisible, shown);
}

void CNpc::ReportAppearanceChange(int reason, int kind1, int kind2, bool wasVisible, bool shown) {
    INpcWorld& world = NpcWorld();
    // Only real changes inside a maze are logged; a refresh that leaves the presence as it was
    // sends nothing.
    if (!g_bInMaze || wasVisible == shown) return;
    const int mapType = world.GetMapType();
    if (mapType == 5 || mapType == 11) return;
    const hkvVec3 position = GetPosition();
    char text[128];
    // World 12, NPC 345, reason 1, kinds 2 and 0, going from hidden to shown at (1, 2, 3) gives
    // "12:345 1/2/0 0/1 1.00/2.00/3.00".
    std::snprintf(text, sizeof text, "%d:%d %d/%d/%d %d/%d %0.2f/%0.2f/%0.2f", world.GetWorldId(),
                  static_cast<int>(m_pNpcRow ? m_pNpcRow->key : 0), reason, kind1, kind2, wasVisible ? 1 : 0,
                  shown ? 1 : 0, static_cast<double>(position.x), static_cast<double>(position.y),
                  static_cast<double>(position.z));
    CPacketParser::GetInstance().GetSocket().SendClientLog(0, text);
}

void CNpc::RefreshQuestMark() {
    std::uint32_t episode = 0;
    const int status = NpcWorld().GetEpisodeStatusByNPCID(m_pNpcRow ? m_pNpcRow->key : 0, episode);
    SetQuestMark(status, episode);
}

void CNpc::SetQuestMark(int status, std::uint32_t episode) {
    // 1, 2. The old mark goes in every case.
    if (m_pQuestMark) m_pQuestMark->AttachToParent(nullptr);
    m_pQuestMark = nullptr;
    // Stored before the early returns, so status and episode are current even when no mark can be
    // made.
    m_nQuestMarkStatus = status;
    m_dwQuestMarkEpisode = episode;
    // 3-5.
    const TB_QUEST_EPISODE* row = CTableManager::FindQuestEpisode(episode);
    if (!row) return;
    const char* file = GetQuestMarkFile(status, row->kind);
    if (!file) return;
    VisParticleEffectFile_cl* effects = VisParticleGroupManager_cl::GlobalManager().LoadFromFile(file, false, false);
    if (!effects) return;
    effects->AddResourceFlag(kMarkResourceFlag);
    // 6, 7.
    hkvVec3 position = GetPosition();
    position.z += (m_pNpcRow ? m_pNpcRow->headHeight : 0.0f) + kMarkLift;
    m_pQuestMark = effects->CreateParticleEffectInstance(position, GetOrientation(), 0, 0);
    if (!m_pQuestMark) return;
    m_pQuestMark->SetObjectFlags(kMarkObjectFlags);
    // Status 2 alone has its effect removed once it finishes playing.
    if (status == 2) m_pQuestMark->SetRemoveWhenFinished(true);
    m_pQuestMark->AttachToParent(this);
    // A mark made while the NPC is hidden must start hidden too, since SetShown acts only on the
    // mark that exists when it runs.
    m_pQuestMark->SetVisible(IsShown());
}

void CNpc::UpdateQuestMarkPlacement() {
    if (!m_pQuestMark) return;
    INpcWorld& world = NpcWorld();
    const float visibility = world.GetObjectVisibility();
    // Measured from the camera to the mark itself, not to the NPC or the player.
    const float distance = (world.GetCameraPosition() - m_pQuestMark->GetPosition()).getLength();
    const float lift = GetQuestMarkLift(distance, visibility);
    if (!IsShown() || lift < 0.0f) {
        m_pQuestMark->SetVisible(false);
        return;
    }
    m_pQuestMark->SetVisible(true);
    hkvVec3 position = GetPosition();
    // The height is rebuilt from the NPC's position on each call, so lifts do not add up.
    position.z += (m_pNpcRow ? m_pNpcRow->headHeight : 0.0f) + lift;
    m_pQuestMark->SetPosition(position);
}
