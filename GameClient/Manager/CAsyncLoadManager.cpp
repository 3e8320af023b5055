#include "Manager/CAsyncLoadManager.h"

#include <cstring>
#include <string>

#include "Engine/EngineClock.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Scene/GameWorldManager.h"
#include "UI/Framework/UIManager.h"
#include "Win32/Time.h"

namespace {

constexpr std::size_t kNameBytes = 22;  // 21 bytes and the terminator
constexpr float kGroundSearch = 200.0f;

using Entry = CAsyncLoadManager::LoadEntry;

// Step 1: the registered entity with its character-info row.
bool CreateStep(Entry& entry, CPlayer*& player) {
    const std::uint8_t playerClass = entry.info.base.charClass;
    std::string name = UIManager::WideToString(entry.info.base.name.c_str());
    if (name.size() >= kNameBytes) name.resize(kNameBytes - 1);
    const hkvVec3 position(entry.info.header.x, entry.info.header.y, entry.info.header.z);
    player = g_pObjectMng->CreatePlayerEntity(position, name.c_str(), playerClass, entry.id, false);
    if (!player) return false;
    player->SetLoadStep(entry.step);
    // Not created for the registry's lookups until step 36 has run.
    player->m_nCreateStep = entry.step;
    return true;
}

bool DefaultItemsStep(Entry&, CPlayer*& player) {
    player->LoadDefaultItems();
    return true;
}

// Step 3: body, physics, collision, motion, placement and group views, then
// the character record.
bool BodyStep(Entry& entry, CPlayer*& player) {
    if (!g_pObjectMng->FinishPlayerCreation(player)) return false;
    player->ApplyCharInfo(entry.info);
    return true;
}

// Steps 4 to 36: the player's staged dressing from the record.
bool PartStep(Entry& entry, CPlayer*& player) {
    player->SetLoadStep(entry.step);
    player->RunCreationStep(entry.info, entry.step);
    return true;
}

bool FinishStep(Entry& entry, CPlayer*& player) {
    player->UpdateHeadUpEnemyMark();
    player->UpdateNamePlate();
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARACTER_UPDATE_SPECIAL_OPTION_LIST(entry.id);
    return true;
}

// The 37 steps: each row covers the steps first..last.
struct StepRow {
    int first, last;
    bool (*run)(Entry& entry, CPlayer*& player);
};
constexpr StepRow kSteps[] = {
    {1, 1, CreateStep},
    {2, 2, DefaultItemsStep},
    {3, 3, BodyStep},
    {4, 36, PartStep},
    {37, 37, FinishStep},
};

const StepRow* FindStep(int step) {
    for (const StepRow& row : kSteps) {
        if (step >= row.first && step <= row.last) return &row;
    }
    return nullptr;
}

}  // namespace

CPlayer* CAsyncLoadManager::Add(const STCharInfoEx& info) {
    LoadEntry entry;
    entry.info = info;
    entry.id = info.objectId;
    CPlayer* player = Step(entry);
    m_Queue.push_back(std::move(entry));
    return player;
}

CPlayer* CAsyncLoadManager::Step(LoadEntry& entry) {
    if (!g_pObjectMng) {
        entry.step = kFinished;
        return nullptr;
    }
    CPlayer* player = g_pObjectMng->GetPlayer(entry.id, true);
    if (entry.step == kFirstStep && player) {
        // The player exists already: it only moves to the record's place.
        // The first queued entry of the player parks the move (an entry
        // still building it applies it when done); an entry not queued yet,
        // or the one running, parks it itself. The step stays 1: the frame
        // and the finishing operations end such an entry by applying it.
        SetPendingMove(entry.id, entry.info.header.x, entry.info.header.y);
        if (LoadEntry* own = FindEntry(entry.id); !own || own == &entry) {
            entry.pendingMove = true;
            entry.pendingX = entry.info.header.x;
            entry.pendingY = entry.info.header.y;
        }
        return player;
    }
    if (entry.step != kFirstStep && !player) {
        entry.step = kFinished;
        return nullptr;
    }
    const StepRow* row = FindStep(entry.step);
    if (!row || !row->run(entry, player)) return player;
    ++entry.step;
    if (entry.step == kFinished && player) ApplyPending(entry, *player);
    return player;
}

void CAsyncLoadManager::ApplyPending(const LoadEntry& entry, CPlayer& player) {
    player.SetLoadStep(kFinished);
    if (entry.pendingMove) {
        const hkvVec3 at = player.GetPosition();
        const float dx = at.x - entry.pendingX, dy = at.y - entry.pendingY;
        const bool far = dx * dx + dy * dy > kSnapDistanceSq;
        CDebugLog::ShowLog(2, "CAsyncLoadManager - entry %u loaded, parked move to (%.1f,%.1f) %s", entry.id,
                           entry.pendingX, entry.pendingY, far ? "placed" : "walked");
        if (far) {
            hkvVec3 target(entry.pendingX, entry.pendingY, at.z);
            GameWorldManager& world = GameWorldManager::GetInstance();
            if (world.GetLoadState() == GameWorldManager::LOAD_LOADED) world.SnapToGround(target, kGroundSearch);
            player.SetPosition(target);
            player.MoveingValueClear();
        }
        player.SetMovePosition(entry.pendingX, entry.pendingY);
        if (far) {
            player.StampLastMove(EngineClock::Now());
            player.SetMoveObserver(hkvVec3(entry.pendingX, entry.pendingY, player.GetPosition().z), hkvVec3());
        }
    }
    // The stance the server relayed while it loaded.
    if (entry.pendingState) player.SetStance(entry.pendingStateA, entry.pendingStateB != 0);
}

void CAsyncLoadManager::Update(float timeStep) {
    (void)timeStep;
    if (m_Queue.empty() || !g_pObjectMng) return;
    LoadEntry& entry = m_Queue.front();
    if (!g_pObjectMng->GetPlayer(entry.id, true)) {
        m_Queue.pop_front();
        return;
    }
    const DWORD start = timeGetTime();
    do {
        (void)_Advance(entry, "CAsyncLoadManager::Update");
    } while (timeGetTime() - start < kFrameBudgetMs && entry.step != kFinished);
    if (entry.step == kFinished) m_Queue.pop_front();
}

bool CAsyncLoadManager::_Advance(LoadEntry& entry, const char* operation) {
    const int before = entry.step;
    CPlayer* player = Step(entry);
    if (entry.step != before) return true;
    if (before == kFirstStep && player) {
        // The existing-player path: nothing to build, the parked move (the
        // record's own place, or a later move) is applied and the entry ends.
        ApplyPending(entry, *player);
        entry.step = kFinished;
        return true;
    }
    // A failed step never advances: the entry is given up.
    CDebugLog::ShowLog(0, "%s - step %d failed, entry %u dropped", operation, before, entry.id);
    entry.step = kFinished;
    return false;
}

bool CAsyncLoadManager::RunToEnd(LoadEntry& entry) {
    while (entry.step != kFinished)
        if (!_Advance(entry, "CAsyncLoadManager")) return false;
    return true;
}

bool CAsyncLoadManager::Remove(std::uint32_t id) {
    for (auto it = m_Queue.begin(); it != m_Queue.end(); ++it) {
        if (it->id != id) continue;
        m_Queue.erase(it);
        return true;
    }
    return false;
}

void CAsyncLoadManager::FinishNow(std::uint32_t id) {
    for (auto it = m_Queue.begin(); it != m_Queue.end(); ++it) {
        if (it->id != id) continue;
        RunToEnd(*it);
        m_Queue.erase(it);
        return;
    }
}

void CAsyncLoadManager::FinishAll() {
    // Taken out first: a step that adds or removes entries works on the
    // manager's own queue, not on this walk.
    std::list<LoadEntry> entries;
    entries.swap(m_Queue);
    for (LoadEntry& entry : entries) RunToEnd(entry);
}

CAsyncLoadManager::LoadEntry* CAsyncLoadManager::FindEntry(std::uint32_t id) {
    for (LoadEntry& entry : m_Queue) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

bool CAsyncLoadManager::RefreshQueuedRecord(const STCharInfoEx& info) {
    LoadEntry* entry = FindEntry(info.objectId);
    if (!entry) return false;
    entry->info = info;
    return true;
}

void CAsyncLoadManager::SetPendingMove(std::uint32_t id, float x, float y) {
    if (LoadEntry* entry = FindEntry(id)) {
        entry->pendingMove = true;
        entry->pendingX = x;
        entry->pendingY = y;
    }
}

void CAsyncLoadManager::SetPendingState(std::uint32_t id, std::uint32_t stance, std::uint32_t flag) {
    if (LoadEntry* entry = FindEntry(id)) {
        entry->pendingState = true;
        entry->pendingStateA = stance;
        entry->pendingStateB = flag;
    }
}
