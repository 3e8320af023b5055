/*
 * Keeps one record per sector box and tracks the player's sector as an index into that list. Init
 * fills the list and registers two engine callbacks: one drives Update each frame, the other
 * empties the list when the scene unloads. Update compares the sector found at the player with the
 * current index; a difference sends the entered and left events, while an unchanged sector only
 * runs its title timer. Clear and boss reports set flags in the records, which the events and
 * queries read. Listeners run inside these calls and may empty the list, so a record must be
 * fetched again after an event.
 */
#include "Scene/SectorHandler.h"

#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Network/ContentsSnapshot.h"
#include "Scene/WorldResourceHandler.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

constexpr int kMazeWorldType = 1;
constexpr int kLevelStride = 100000;

float Now() {
    return EngineClock::Now();
}

int MazeLevel() { return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentLayer() : 0; }

}  // namespace

SectorHandler::~SectorHandler() { DeInit(); }

bool SectorHandler::MatchesSectorId(const VSectorBox& box, int id, int mazeLevel) {
    if (box.IsInLayerMask(1)) return box.GetID() == id;
    // Id 12 on level 2 gives 12 + 200000 + 100000 = 300012. The sum is done in 64 bits so that a
    // large id or level cannot overflow.
    const long long generated = static_cast<long long>(id) + static_cast<long long>(mazeLevel) * kLevelStride + kLevelStride;
    return static_cast<long long>(box.GetGenerateID()) == generated;
}

void SectorHandler::Init() {
    if (!g_pWorldResourceHandler || g_pWorldResourceHandler->GetWorldType() != kMazeWorldType) return;
    // A second Init while active rebuilds the list but must not register the callbacks again.
    if (!m_bActive) {
        Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this);
        Vision::Callbacks().OnBeforeSceneUnloaded.RegisterCallback(this);
    }
    m_Sectors.clear();
    for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(kSectorBoxType)) {
        auto* sector = dynamic_cast<VSectorBox*>(box);
        if (!sector) continue;
        SectorRecord record;
        record.id = sector->GetID();
        record.box = sector;
        m_Sectors.push_back(record);
    }
    CDebugLog::ShowLog(2, "Sector Init>> ID:%d / Level:%d / Count:%d", g_pWorldResourceHandler->GetCurrentWorldId(),
                       MazeLevel(), static_cast<int>(m_Sectors.size()));
    // With no current sector, the first sector found sends an entered event and no left event.
    m_iPrevious = m_iCurrent = -1;
    m_bActive = 1;
}

void SectorHandler::DeInit() {
    // Release followed by the destructor comes here twice; the second call returns at once.
    if (!m_bActive) return;
    m_Sectors.clear();
    m_iPrevious = m_iCurrent = -1;
    Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
    Vision::Callbacks().OnBeforeSceneUnloaded.DeregisterCallback(this);
    m_bActive = 0;
}

void SectorHandler::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    if (data->m_pSender == &Vision::Callbacks().OnUpdateSceneBegin) {
        IVTimer* timer = Vision::GetTimer();
        Update(timer ? timer->GetTimeDifference() : 0.0f);
    } else if (data->m_pSender == &Vision::Callbacks().OnBeforeSceneUnloaded) {
        // The boxes go with the scene: nothing may point at them any more.
        m_Sectors.clear();
        // No left event is sent. The handler stays registered, and Update returns early while the
        // list is empty.
        m_iPrevious = m_iCurrent = -1;
    }
}

int SectorHandler::_FindSectorAt(const hkvVec3& position) const {
    // Where boxes overlap, the first in list order wins.
    for (std::size_t i = 0; i < m_Sectors.size(); ++i)
        if (m_Sectors[i].box && m_Sectors[i].box->IsPointInside(position)) return static_cast<int>(i);
    return -1;
}

void SectorHandler::_Send(SectorRecord& record, int kind) {
    VSectorEventDataObject_cl data(&OnSectorEvent, record.box, kind, record.boss);
    OnSectorEvent.TriggerCallbacks(&data);
}

void SectorHandler::Update(float dt) {
    CMyPlayer* player = GetMyPlayer();
    if (!player) return;
    const int found = _FindSectorAt(player->GetPosition());
    // Past this test, equal indices mean a valid sector, so the list can be indexed directly
    // below.
    if (m_iCurrent < 0 && found < 0) return;
    const float now = Now();
    if (found == m_iCurrent) {
        SectorRecord& record = m_Sectors[static_cast<std::size_t>(m_iCurrent)];
        if (!record.titlePending) return;
        // A zero timer means the title is still waiting for its delay; a positive one means the
        // hold is running. Entered at 10.0 s, the title is due in the first frame after 11.0 s.
        // The hold then starts at 2.0 and, at 0.3 s a frame, drops below zero in the seventh
        // frame, which ends the pending state.
        if (record.titleTimer <= 0.0f) {
            if (now - record.enterTime <= kTitleDelay) return;
            const int title = record.box ? record.box->GetSectorTitle() : 0;
            // A sector without a title shows nothing but still goes through the hold.
            if (title > 0)
                if (InGamePanel_cl* panel = GetInGamePanel()) panel->ShowZoneName(title);
            record.titleTimer = kTitleHold;
            return;
        }
        record.titleTimer -= dt;
        if (record.titleTimer < 0.0f) {
            record.titleTimer = 0.0f;
            record.titlePending = 0;
        }
        return;
    }
    // Both indices move before anyone is told, so a listener that queries the handler already gets
    // the new sector. The entered event goes out before the left event.
    m_iPrevious = m_iCurrent;
    m_iCurrent = found;
    ContentsSnapshot::GetInstance().GetDropObjectHandler().HideOutsideCurrentSector();
    if (SectorRecord* current = _Record(m_iCurrent)) {
        current->enterTime = now;
        current->titlePending = 1;
        current->titleTimer = 0.0f;
        _Send(*current, VSectorEventDataObject_cl::kEntered);
    }
    // A listener may have emptied the list (the boxes went away).
    if (SectorRecord* previous = _Record(m_iPrevious)) {
        // Must be computed before the enter time is reset: entered at 12.0 s and left at 19.5 s
        // gives 7.5 s.
        previous->stayTime = now - previous->enterTime;
        previous->enterTime = 0.0f;
        _Send(*previous, VSectorEventDataObject_cl::kLeft);
    }
}

void SectorHandler::_Clear(SectorRecord& record, float now) {
    // The flag and time are set before the event so that listeners see them; the record is not
    // touched afterwards.
    record.cleared = 1;
    record.clearTime = now;
    _Send(record, VSectorEventDataObject_cl::kCleared);
}

void SectorHandler::OnSectorClear(int sectorId) {
    const float now = Now();
    // The player's own sector is tried first, by its plain id and without the maze level.
    if (SectorRecord* current = _Record(m_iCurrent); current && current->box && current->box->GetID() == sectorId) {
        _Clear(*current, now);
        return;
    }
    const int level = MazeLevel();
    for (SectorRecord& record : m_Sectors) {
        if (record.box && MatchesSectorId(*record.box, sectorId, level)) {
            _Clear(record, now);
            // Leaving the loop here matters: a listener may have emptied the list being walked.
            return;
        }
    }
    CDebugLog::ShowLog(2, "Sector %d is not exist.", sectorId);
}

bool SectorHandler::MarkBossSector(const hkvVec3& position) {
    const int level = MazeLevel();
    for (SectorRecord& record : m_Sectors) {
        // Tested against the record's own id, a common-layer box passes on any level, while
        // another box passes only if its generate id belongs to the current maze level.
        if (!record.box || !MatchesSectorId(*record.box, record.id, level) || !record.box->IsPointInside(position))
            continue;
        record.boss = 1;
        CDebugLog::ShowLog(2, "Boss Sector>>>> %x(%d)",
                           static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(record.box)), record.id);
        return false;
    }
    return true;
}

int SectorHandler::GetCurrentSectorId() const {
    const SectorRecord* current = _Record(m_iCurrent);
    return current && current->box ? current->box->GetID() : -1;
}

int SectorHandler::GetCurrentSectorPortalId() const {
    const SectorRecord* current = _Record(m_iCurrent);
    return current && current->box ? current->box->GetSectorPortalID() : -1;
}

bool SectorHandler::IsCurrentSectorCleared() const {
    const SectorRecord* current = _Record(m_iCurrent);
    return current && current->cleared != 0;
}

bool SectorHandler::IsCurrentSectorBoss() const {
    const SectorRecord* current = _Record(m_iCurrent);
    return current && current->boss != 0;
}

bool SectorHandler::IsInCurrentSector(const hkvVec3& position) const {
    const int id = GetCurrentSectorId();
    // Covers the -1 of no current sector; an id of 0 counts as none too.
    if (id <= 0) return false;
    for (const SectorRecord& record : m_Sectors)
        if (record.id == id) return record.box && record.box->IsPointInside(position);
    return false;
}
