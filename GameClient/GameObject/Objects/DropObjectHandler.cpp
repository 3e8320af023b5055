/*
 * Carries item drops from the server's announcement to their removal. CreateDropObject registers a
 * drop with the object registry and puts it in the pending list; Update, called at the start of
 * each scene update once Init has run, moves it to the active list when it has landed. Active
 * drops are then either requested automatically or compared for the HUD's single nearest-drop
 * marker. A removal is queued by serial and carried out by Update when the drop reports its
 * pick-up finished. The lists hold smart pointers, while the registry knows the same drops by
 * serial, so removing one has to deal with both.
 */
#include "GameObject/Objects/DropObjectHandler.h"

#include <algorithm>

#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/ContentsAdapter.h"
#include "Network/ContentsSnapshot.h"
#include "Network/ServerNumbers.h"
#include "Scene/SectorHandler.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {
// The handler that makes chained drops (the one initialised last).
DropObjectHandler* s_pActive = nullptr;

constexpr float kDropPassInterval = 0.1f;
constexpr float kDropMarkerRange = 200.0f;
constexpr float kDropMarkerLift = 50.0f;
constexpr float kDropWarningInterval = 3.0f;
// The limit is exclusive: an amount that would reach it is refused.
constexpr std::int64_t kDropHeldCap = 100000000000000LL;  // 10^14
constexpr std::uint32_t kDropMarkerKind = 1;

// Reach of the automatic pick-up by object ID, the held amount it is
// checked against, and the chat text of the full-currency warning.
enum class DropHeld { kNone, kMoney, kSecond, kEther };
// One row per currency; the object ID selects it. A drop that matches no row falls back to
// kDropOtherRange, which checks no held amount and has no warning.
struct DropAutoRange {
    std::uint32_t objectId;
    float range;
    DropHeld held;
    std::uint32_t warningText;
};
constexpr DropAutoRange kDropAutoRanges[] = {
    {CDropObject::kItemGold, 500.0f, DropHeld::kMoney, 52056},
    {CDropObject::kItemSoulVapour, 1000.0f, DropHeld::kSecond, 52057},
    {CDropObject::kItemEther, 1500.0f, DropHeld::kEther, 52058},
};
constexpr DropAutoRange kDropOtherRange = {0, 200.0f, DropHeld::kNone, 0};

// Joins the two halves of a serial: low 2 and high 1 give 4294967298. The high half is widened
// before the shift, since shifting a 32-bit value by 32 is undefined.
std::uint64_t DropKey(std::uint32_t low, std::uint32_t high) { return (static_cast<std::uint64_t>(high) << 32) | low; }

std::uint64_t SerialOf(const DropFollowUpRecord& record) { return DropKey(record.serialLow, record.serialHigh); }

// Without a timer the step is 0, so Update's sum does not grow and no pass starts.
float DropFrameTime() {
    const IVTimer* timer = Vision::GetTimer();
    return timer ? timer->GetTimeDifference() : 0.0f;
}

std::int64_t DropHeldAmount(const InventoryDialog_cl& inventory, DropHeld held) {
    switch (held) {
    case DropHeld::kMoney: return inventory.GetMoney();
    case DropHeld::kSecond: return inventory.GetSoulPoint();
    case DropHeld::kEther: return inventory.GetEther();
    default: return 0;
    }
}
}  // namespace

DropObjectHandler::~DropObjectHandler() {
    // The callbacks forget a handler that goes away by themselves.
    if (s_pActive == this) {
        s_pActive = nullptr;
        CDropObject::s_pfnCreateFollowUp = nullptr;
    }
}

void DropObjectHandler::Init() {
    // The callbacks and the hook are set up only on the first call, while the clearing below
    // happens on every call. Calling Init again on a handler already initialised therefore empties
    // it but does not make it the active one again.
    if (!m_bInit) {
        m_bInit = true;
        Vision::Callbacks().OnWorldDeInit.RegisterCallback(this);
        Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this);
        s_pActive = this;
        CDropObject::s_pfnCreateFollowUp = &DropObjectHandler::CreateChainedDrop;
    }
    ClearAll();
}

void DropObjectHandler::DeInit() {
    // The clearing comes before the test, so drops are removed even from a handler that was not
    // initialised.
    ClearAll();
    if (!m_bInit) return;
    m_bInit = false;
    Vision::Callbacks().OnWorldDeInit.DeregisterCallback(this);
    Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
    if (s_pActive == this) {
        s_pActive = nullptr;
        CDropObject::s_pfnCreateFollowUp = nullptr;
    }
}

void DropObjectHandler::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    // Both registrations arrive here and are told apart by the sender's address.
    if (data->m_pSender == &Vision::Callbacks().OnWorldDeInit) {
        // The world's entities go with it; the lists, the queue and the
        // marker are forgotten.
        m_Pending.clear();
        m_Active.clear();
        m_Removals.clear();
        m_iMarkerId = -1;
        m_fSendLockTime = 0.0f;
        m_fUpdateAccumulator = 0.0f;
    } else if (data->m_pSender == &Vision::Callbacks().OnUpdateSceneBegin) {
        Update();
    }
}

// Static, because CDropObject calls it through a plain function pointer; s_pActive supplies the
// handler. The block passes from the earlier drop to the next one together with the next index, so
// a chain keeps one copy of its records.
CDropObject* DropObjectHandler::CreateChainedDrop(std::unique_ptr<CDropObject::FollowUps> block, int index) {
    if (!s_pActive || !block || index < 0 || index >= CDropObject::kFollowUpCount) return nullptr;
    // The record is copied first because the block that holds it is given away in the next call.
    const DropFollowUpRecord record = (*block)[static_cast<std::size_t>(index)];
    return s_pActive->CreateDropObject(record, std::move(block), index, false);
}

// Returns the new drop, the one already registered under that serial, or null for a missing
// registry, an item id of zero or less, or a failed creation. In the cases where no new drop is
// made, the records are freed with their pointer.
CDropObject* DropObjectHandler::CreateDropObject(const DropFollowUpRecord& record,
                                                 std::unique_ptr<CDropObject::FollowUps> records, int index,
                                                 bool big) {
    if (!g_pObjectMng || record.itemId <= 0) return nullptr;
    CObjectMng::DropObjectInfo info;
    info.itemId = static_cast<std::uint32_t>(record.itemId);
    info.amount = record.amount;
    info.serial = SerialOf(record);
    info.position = hkvVec3(record.position[0], record.position[1], record.position[2]);
    info.startValue = record.delay;
    info.big = big ? 1u : 0u;
    // This must be asked before the creation, since afterwards the registry would know the serial
    // in either case.
    const bool known = g_pObjectMng->GetDropObject(info.serial) != nullptr;
    CDropObject* drop = g_pObjectMng->CreateDropObject(info);
    // A repeated key is the drop already kept: nothing is added twice.
    if (!drop || known) return drop;
    if (records) drop->SetFollowUps(std::move(records), index);
    // Until a landing point is set, the place of creation stands in for it, so IsAnyDropNear has a
    // position to measure from at once.
    drop->SetLandingPosition(drop->GetPosition());
    m_Pending.emplace_back(drop);
    return drop;
}

// Each group is one chain. Only its first record becomes a drop here; the whole group is copied to
// the heap and handed to that drop, so the caller's array need not outlive the call.
void DropObjectHandler::CreateDropObjects(const CDropObject::FollowUps* groups, int count, bool boss) {
    if (!groups) return;
    for (int i = 0; i < count; ++i) {
        const CDropObject::FollowUps& group = groups[i];
        // A group whose first record has no item is passed over as a whole, without looking at its
        // later records.
        if (group[0].itemId <= 0) continue;
        // A drop announced again keeps its presentation as it is.
        if (g_pObjectMng && g_pObjectMng->GetDropObject(SerialOf(group[0]))) continue;
        CreateDropObject(group[0], std::make_unique<CDropObject::FollowUps>(group), 0, boss);
    }
}

// Only pending drops are searched. A serial that is already active or unknown is ignored.
void DropObjectHandler::StartCreation(std::uint32_t keyLow, std::uint32_t keyHigh) {
    const std::uint64_t key = DropKey(keyLow, keyHigh);
    for (const VSmartPtr<CDropObject>& drop : m_Pending)
        if (drop->GetSerial() == key) drop->SetCreation();
}

// A serial is queued once however often it is reported. Nothing is removed until Update sees the
// drop finished.
void DropObjectHandler::QueueRemoval(std::uint32_t keyLow, std::uint32_t keyHigh) {
    const std::uint64_t key = DropKey(keyLow, keyHigh);
    if (std::find(m_Removals.begin(), m_Removals.end(), key) == m_Removals.end()) m_Removals.push_back(key);
}

// The registry is asked to destroy the drop first. The entity is removed directly only when there
// is no registry or it reports failure. Callers hold a smart pointer during this call, because the
// drop has already left their list.
void DropObjectHandler::Release(CDropObject* drop) {
    drop->ReleaseDirecting();
    if (!g_pObjectMng || !g_pObjectMng->DestroyDropObject(drop->GetSerial())) VisGame_cl::RemoveEntity(drop);
}

bool DropObjectHandler::RemoveActiveByKey(std::uint32_t keyLow, std::uint32_t keyHigh) {
    const std::uint64_t key = DropKey(keyLow, keyHigh);
    const auto it = std::find_if(m_Active.begin(), m_Active.end(),
                                 [key](const VSmartPtr<CDropObject>& drop) { return drop->GetSerial() == key; });
    if (it == m_Active.end()) return false;
    // This copy keeps the drop alive after its list entry is erased, until Release is done with
    // it.
    VSmartPtr<CDropObject> drop = *it;
    m_Active.erase(it);
    Release(drop.GetPtr());
    // From here on the lists and the registry are searched only for the log line; the result does
    // not change what is returned.
    bool listed = false;
    for (const DropList* list : {&m_Pending, &m_Active})
        listed = listed || std::any_of(list->begin(), list->end(),
                                       [key](const VSmartPtr<CDropObject>& d) { return d->GetSerial() == key; });
    const bool registered = g_pObjectMng && g_pObjectMng->GetDropObject(key) != nullptr;
    CDebugLog::ShowLog(2, "DropObjectHandler>> removed %lld : listed %s, registered %s", static_cast<long long>(key),
                       listed ? "yes" : "no", registered ? "yes" : "no");
    return true;
}

void DropObjectHandler::RemoveBySource(std::uint32_t sourceId) {
    for (DropList* list : {&m_Active, &m_Pending}) {
        // Matching drops are first moved out of the list and released afterwards, so nothing is
        // released while the list is being rearranged. The copies in this local list keep them
        // alive until then.
        DropList taken;
        std::erase_if(*list, [&](const VSmartPtr<CDropObject>& drop) {
            if (drop->GetOwnerId() != sourceId) return false;
            taken.push_back(drop);
            return true;
        });
        for (const VSmartPtr<CDropObject>& drop : taken) Release(drop.GetPtr());
    }
}

CDropObject* DropObjectHandler::GetActiveDrop(int index) const {
    if (index < 0 || index >= GetActiveCount()) return nullptr;
    return m_Active[static_cast<std::size_t>(index)].GetPtr();
}

// Measures to the landing position, not to where the drop is at the moment, and covers pending
// drops too. A drop exactly at the distance does not count.
bool DropObjectHandler::IsAnyDropNear(const hkvVec3& point, float distance) const {
    for (const DropList* list : {&m_Pending, &m_Active})
        for (const VSmartPtr<CDropObject>& drop : *list)
            if ((drop->GetLandingPosition() - point).getLength() < distance) return true;
    return false;
}

// Answers whether the drop may be requested now, and may write the warning to the chat on the way.
// The range is inclusive, so gold exactly 500 away still qualifies. Without the inventory dialog
// the held amounts are unknown and the answer is no.
bool DropObjectHandler::CanAutoPickup(const CDropObject* drop, float distance) {
    if (!drop) return false;
    const InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
    if (!inventory) return false;
    const DropAutoRange* row = &kDropOtherRange;
    for (const DropAutoRange& candidate : kDropAutoRanges)
        if (candidate.objectId == drop->GetID()) row = &candidate;
    if (distance > row->range) return false;
    if (row->held == DropHeld::kNone) return true;
    // The sum saturates instead of wrapping, so a huge amount cannot turn negative and slip under
    // the cap. Holding 10^14 - 10, a drop of 9 is accepted and a drop of 10 is refused.
    const std::int64_t total = ServerNumbers::SaturatingAdd(DropHeldAmount(*inventory, row->held), drop->GetAmount());
    if (total < kDropHeldCap) return true;
    const float now = EngineClock::Now();
    // One time stamp serves all currencies: a gold warning also holds back an ether warning for
    // the next 3 seconds. The pick-up is refused whether or not the text is shown.
    if (now - m_fLastWarningTime >= kDropWarningInterval) {
        m_fLastWarningTime = now;
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) chat->AddSystemMessage(row->warningText);
    }
    return false;
}

void DropObjectHandler::Update() {
    // 1. One pass once the frame times add up past 0.1 s; a frame that
    // leaves the sum at or below it counts twice.
    const float step = DropFrameTime();
    // With steady frames of 0.03 s the sum goes 0.03 and then 0.06, 0.09 and then 0.12, and the
    // third frame reaches 0.15 and starts the pass.
    m_fUpdateAccumulator += step;
    if (m_fUpdateAccumulator <= kDropPassInterval) {
        m_fUpdateAccumulator += step;
        return;
    }
    m_fUpdateAccumulator = 0.0f;
    // 2. No pass while a pick-up request waits for its answer.
    const float now = EngineClock::Now();
    // The lock holds back the whole pass, including landings, removals and the marker. The sum was
    // already reset, so the next look at the lock comes only after another interval.
    if (now < m_fSendLockTime) {
        CDebugLog::ShowLog(2, "DropObjectHandler>> Send Lock!! %.2f > %.2f", static_cast<double>(m_fSendLockTime),
                           static_cast<double>(now));
        return;
    }
    // 3. Landed drops become active (last to first).
    for (std::size_t i = m_Pending.size(); i-- > 0;) {
        // Going from the back keeps the remaining indices valid when an entry is erased. Drops
        // that land in the same pass therefore enter the active list in reverse order.
        if (!m_Pending[i]->IsLanded()) continue;
        m_Active.push_back(m_Pending[i]);
        m_Pending.erase(m_Pending.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // 4. Queued removals whose drop has finished its pick-up.
    for (std::size_t i = 0; i < m_Removals.size();) {
        const std::uint64_t key = m_Removals[i];
        // Only active drops are looked at, so a removal for a drop still in the air stays queued
        // until it has landed and finished.
        const bool finished = std::any_of(m_Active.begin(), m_Active.end(), [key](const VSmartPtr<CDropObject>& d) {
            return d->GetSerial() == key && (d->GetObjectFlags() & CDropObject::kStatusFinished) != 0;
        });
        if (!finished) {
            ++i;
            continue;
        }
        RemoveActiveByKey(static_cast<std::uint32_t>(key), static_cast<std::uint32_t>(key >> 32));
        // The index is not advanced here, because the next serial has moved into this position.
        m_Removals.erase(m_Removals.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // 5. and 6. The currency drops in reach are asked for; the nearest other
    // drop strictly within 200 gets the marker.
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    // Without a player there is no point to measure from, and the marker stays as it is.
    if (!me) return;
    const hkvVec3 at = me->GetPosition();
    const CDropObject* nearest = nullptr;
    float best = kDropMarkerRange;
    for (std::size_t i = 0; i < m_Active.size(); ++i) {
        CDropObject* drop = m_Active[i].GetPtr();
        const float d = (drop->GetPosition() - at).getLength();
        // A drop meant for automatic pick-up never gets the marker, even when it is out of reach
        // or refused.
        if (drop->IsAutoPickup()) {
            // With drops at 150 and 120 the second wins; at equal distance the earlier one in the
            // list stays.
            if (CanAutoPickup(drop, d)) ContentsAdapter::GetInstance().RequestPickUp(drop);
        } else if (d < kDropMarkerRange && d < best) {
            nearest = drop;
            best = d;
        }
    }
    UpdateMarker(nearest);
}

// Brings the HUD in line with the given drop. Null, or a drop with an empty visibility mask, takes
// the marker away; m_iMarkerId is -1 while none is shown.
void DropObjectHandler::UpdateMarker(const CDropObject* nearest) {
    HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>();
    if (!hud) return;
    if (nearest && nearest->GetVisibleBitmask() != 0) {
        hkvVec3 point = nearest->GetPosition();
        // The marker is projected from a point 50 units above the drop.
        point.z += kDropMarkerLift;
        const VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
        float x = 0.0f, y = 0.0f, depth = 0.0f;
        // If the point cannot be projected, a marker already shown keeps its last place and
        // serial.
        if (!context || !context->Project2D(point, x, y, depth)) return;
        // The marker carries the drop's serial, by which a click on it
        // ("onClickDropItem") finds the drop; when another drop becomes the
        // nearest, the marker is made again under that drop's serial.
        const auto serial = static_cast<std::int64_t>(nearest->GetSerial());
        // For the same drop the marker is only moved, which follows the camera and the player
        // without making it anew.
        if (m_iMarkerId == serial) {
            hud->SetDropTargetPosition(m_iMarkerId, x, y);
        } else {
            if (m_iMarkerId != -1) hud->RemoveDropTarget(m_iMarkerId);
            m_iMarkerId = serial;
            hud->SetDropTarget(kDropMarkerKind, x, y, m_iMarkerId);
        }
    } else if (m_iMarkerId != -1) {
        hud->RemoveDropTarget(m_iMarkerId);
        m_iMarkerId = -1;
    }
}

void DropObjectHandler::SetVisibleAll(bool visible) {
    for (DropList* list : {&m_Pending, &m_Active}) {
        for (const VSmartPtr<CDropObject>& drop : *list) {
            // Drops outside the current sector are skipped for showing and hiding alike, so
            // showing everything cannot reveal one of them. Without a sector handler every drop is
            // changed.
            if (g_pSectorHandler && !g_pSectorHandler->IsInCurrentSector(drop->GetPosition())) continue;
            drop->SetVisible(visible);
            CDebugLog::ShowLog(0, "dropobject visible [%s][%s]", drop->CGameObject::GetName(), visible ? "True" : "False");
        }
    }
}

// This only hides. Drops inside the sector keep the visibility they have, and without a sector
// handler nothing changes.
void DropObjectHandler::HideOutsideCurrentSector() {
    if (m_Active.empty()) return;
    for (DropList* list : {&m_Active, &m_Pending})
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (g_pSectorHandler && !g_pSectorHandler->IsInCurrentSector((*it)->GetPosition())) (*it)->SetVisible(false);
}

void DropObjectHandler::ClearAll() {
    m_Removals.clear();
    m_fSendLockTime = 0.0f;
    // The marker is taken off the HUD while its id is still known; the id is then reset even if
    // there is no HUD.
    if (m_iMarkerId != -1)
        if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->RemoveDropTarget(m_iMarkerId);
    m_iMarkerId = -1;
    // Both member lists are emptied before any entity is removed, so code that runs during the
    // removal finds no half-cleared list. The local list holds the references meanwhile, which
    // also keeps the serial readable for the log after RemoveEntity.
    DropList all;
    all.swap(m_Pending);
    all.insert(all.end(), m_Active.begin(), m_Active.end());
    m_Active.clear();
    for (const VSmartPtr<CDropObject>& drop : all) {
        drop->ReleaseDirecting();
        VisGame_cl::RemoveEntity(drop.GetPtr());
        CDebugLog::ShowLog(2, "DropObjectHandler>> cleared %lld", static_cast<long long>(drop->GetSerial()));
    }
    // The registry is emptied last, in one call, instead of drop by drop as in Release.
    if (g_pObjectMng) g_pObjectMng->DestroyAllDropObject();
}
