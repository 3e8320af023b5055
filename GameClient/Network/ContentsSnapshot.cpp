/*
 * Places the drops the server announces into the world, shows what was picked up and holds back a
 * warp while its portal cutscene plays. Ordinary drops go straight to PlaceDrops; boss drops wait
 * in a queue that the per-frame callback empties once the boss death is staged or the wait has run
 * out. The drop objects live with the drop handler and are found again through the object manager
 * by their 64-bit serial. Init must run before boss drops can leave the queue, since it registers
 * that callback.
 */
#include "Network/ContentsSnapshot.h"

#include <cmath>

#include "Camera/CutSceneManager_cl.h"
#include "Camera/GameDirector.h"
#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/TextConvert.h"
#include "Engine/Vision.h"
#include "GameObject/Objects/CDropObject.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Camera/ParticleEffectSpawner.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/NetworkServices.h"
#include "Physics/vHavokAiModule.h"
#include "System/GameSoundSystem.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Script/GameScriptManager.h"
#include "Win32/CrtRandom.h"

namespace {

// "name x count" for two or more, else the name.
std::wstring CountedName(const std::wstring& name, std::uint32_t count) {
    if (count < 2) return name;
    return name + L" x " + std::to_wstring(count);
}

constexpr float kScatteredStep = 0.03f;
constexpr float kItemStep = 0.1f;
constexpr float kFirstDelay = 0.1f;
constexpr int kScatter = 30;
constexpr int kTries = 32;
constexpr int kNearTries = 15;
constexpr float kNearRadius = 180.0f;
constexpr float kFarRadius = 300.0f;
// Sixteen steps of pi / 8 make one full turn, so the angles of one round are all different
// directions.
constexpr int kAngleCount = 16;
constexpr float kAngleStep = 0.3926991f;  // pi / 8
constexpr float kHeightSearch = 400.0f;
constexpr float kDropSpacing = 70.0f;
constexpr float kFallbackSnap = 100000.0f;
constexpr int kDropBlockerBoxType = 5;
constexpr const char* kSoundProject = "Sounds/QM_Project";

// The extra effect, sound and panel display of a drop message whose own item id matches;
// PlaceDrops looks it up.
struct Jackpot {
    std::uint32_t itemId;
    const char* effect;  // null: none
    const char* sound;
    int display;
};
constexpr Jackpot kJackpots[] = {
    {CDropObject::kItemGold, "FXs/Common/Drop_Gold_Start02.vpfx", "/Common/Item_Act/Item_Jackpot_Gold",
     ContentsSnapshot::kJackpotGold},
    {CDropObject::kItemEther, nullptr, "/Common/Item_Act/Item_Jackpot_Ether", ContentsSnapshot::kJackpotEther},
};

// Gold, soul vapour and ether are known by id and need no table; other items count when their
// classification has category 1, the one ShowItemGetPop treats as money.
bool IsScattered(std::uint32_t itemId) {
    if (itemId == CDropObject::kItemGold || itemId == CDropObject::kItemSoulVapour || itemId == CDropObject::kItemEther)
        return true;
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(item ? item->classifyId : 0);
    return classify && classify->category == 1;
}

std::uint64_t SerialOf(const DropFollowUpRecord& record) {
    return (static_cast<std::uint64_t>(record.serialHigh) << 32) | record.serialLow;
}

// Pushes a candidate inside a drop blocker out through the box's third
// bounding plane (its lower y face, the faces taken as -x, +x, -y, +y, -z,
// +z) by 10 to 30 units beyond it; only the first box holding it acts.
bool PushOutOfBlockers(hkvVec3& candidate) {
    for (const VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(kDropBlockerBoxType)) {
        if (!box || !box->IsPointInside(candidate)) continue;
        const hkvVec3 normal(0.0f, -1.0f, 0.0f);
        const float offset = box->GetPos().y - box->GetSize().y * 0.5f;
        // The distance from the candidate to the lower y face. For a box at y 100 with size 40 the
        // face lies at 80; a candidate at 95 is 15 away, and with r = 10 it moves down by 25 to
        // 70, 10 units outside.
        const float distance = std::fabs(normal.dot(candidate) + offset);
        const int r = QmRand() % 21 + 10;
        candidate += normal * (distance + static_cast<float>(r));
        return true;
    }
    return false;
}

}  // namespace

void ContentsSnapshot::Init() {
    // The flag keeps a second Init from registering the callbacks twice; the drop handler's Init
    // runs on each call.
    if (!m_bInit) {
        m_bInit = true;
        Vision::Callbacks().OnWorldDeInit.RegisterCallback(this);
        Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this);
    }
    m_DropObjectHandler.Init();
}

void ContentsSnapshot::Release() {
    m_DropObjectHandler.DeInit();
    if (!m_bInit) return;
    m_bInit = false;
    Vision::Callbacks().OnWorldDeInit.DeregisterCallback(this);
    Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
    m_BossDrops.clear();
    m_uStateFlags = 0;
}

void ContentsSnapshot::ClearPending() {
    m_BossDrops.clear();
    // Clears just the two boss bits and leaves other state flags alone; Release clears them all.
    m_uStateFlags &= ~(kBossDropsQueued | kBossDeathStaged);
    m_fBossDropWait = 0.0f;
}

void ContentsSnapshot::PlaceDrops(const STDropInfos& infos) {
    // Nothing is placed without the own player. The test for an empty list also makes
    // groups.front() below valid.
    if (!g_pObjectMng || !g_pObjectMng->GetMyPlayer() || infos.drops.empty()) return;
    // Each item is a group of its own; only its first slot is filled.
    std::vector<CDropObject::FollowUps> groups;
    groups.reserve(infos.drops.size());
    for (const STDropItem& item : infos.drops) {
        // Taken before the group is added, so the first item has n = 0 and waits only the first
        // delay.
        const int n = static_cast<int>(groups.size());
        CDropObject::FollowUps& group = groups.emplace_back();
        group = {};
        DropFollowUpRecord& slot = group[0];
        slot.itemId = static_cast<std::int32_t>(item.itemId);
        slot.amount = item.count;
        // The serial is made unsigned before it is split, so a negative one is not sign-extended
        // by the shift; SerialOf joins the halves again.
        slot.serialLow = static_cast<std::uint32_t>(static_cast<std::uint64_t>(item.serial));
        slot.serialHigh = static_cast<std::uint32_t>(static_cast<std::uint64_t>(item.serial) >> 32);
        slot.position[0] = item.x;
        slot.position[1] = item.y;
        slot.position[2] = item.z;
        if (IsScattered(item.itemId)) {
            // A remainder of 0 to 60 less 30 gives -30 to 30 on x and y; the height stays as sent.
            slot.position[0] += static_cast<float>(QmRand() % (2 * kScatter + 1) - kScatter);
            slot.position[1] += static_cast<float>(QmRand() % (2 * kScatter + 1) - kScatter);
            slot.delay = kFirstDelay + kScatteredStep * static_cast<float>(n);
        } else {
            slot.delay = kFirstDelay + kItemStep * static_cast<float>(n);
        }
    }
    // Must come before the last loop, which looks up by serial the drops created here.
    m_DropObjectHandler.CreateDropObjects(groups.data(), static_cast<int>(groups.size()), infos.bossDrop != 0);

    const DropFollowUpRecord& first = groups.front()[0];
    const hkvVec3 jackpotAt(first.position[0], first.position[1], first.position[2]);
    for (const Jackpot& jackpot : kJackpots) {
        // Chosen by the item id of the message, not by the ids of its drops. The effect and sound
        // play where the first drop starts, scatter included, not where it will land.
        if (jackpot.itemId != infos.itemId) continue;
        if (jackpot.effect) ParticleEffectSpawner::CreateParticleEffect(jackpot.effect, jackpotAt, hkvVec3());
        GameSoundSystem::GetInstance().PlaySound3D(kSoundProject, jackpot.sound, jackpotAt, nullptr, 0.0f, -1.0f,
                                                   false);
        if (IDropPresentation* presentation = NetworkServices::DropPresentation();
            presentation && presentation->IsInGamePanelCurrent())
            presentation->ShowJackpot(jackpot.display, infos.value);
    }

    for (const CDropObject::FollowUps& group : groups) {
        const DropFollowUpRecord& slot = group[0];
        const hkvVec3 target = FindDropPosition(hkvVec3(slot.position[0], slot.position[1], slot.position[2]));
        CDropObject* drop = g_pObjectMng->GetDropObject(SerialOf(slot));
        // A drop that was not created is passed over; the others are still placed.
        if (!drop) continue;
        drop->SetPosition(target);
        drop->SetLandingPosition(target);
        drop->SetOwnerId(infos.sourceId);
        // Comes last, so that position, landing place and owner are set when the creation starts.
        m_DropObjectHandler.StartCreation(slot.serialLow, slot.serialHigh);
    }
}

void ContentsSnapshot::QueueBossDrops(const STDropInfos& infos) {
    // Keeps a copy, since the drops are placed in a later frame by OnHandleCallback.
    m_BossDrops.push_back(infos);
    m_uStateFlags |= kBossDropsQueued;
}

// Looks for a free landing place around the centre: up to 32 tries, the first 15 at a radius of
// 180 and the rest at 300. A try fails when the navigation finds no height there or another drop
// is too near. When all fail, the centre snapped to the ground is used, or the centre itself.
hkvVec3 ContentsSnapshot::FindDropPosition(const hkvVec3& centre) const {
    vHavokAiModule* navigation = vHavokAiModule::GetInstance();
    std::vector<float> angles;
    angles.reserve(kAngleCount);
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        // A new round of angles starts once all sixteen are used, so no direction repeats within a
        // round: tries 1 to 16 use the first round, 17 to 32 the second.
        if (angles.empty()) {
            const float start = static_cast<float>(QmRand() % 360 - 180);
            for (int k = 1; k <= kAngleCount; ++k) angles.push_back(start + static_cast<float>(k) * kAngleStep);
        }
        // The cast to unsigned keeps the index in range whatever the sign of the random number;
        // the refill above keeps the divisor from being 0.
        const std::size_t pick = static_cast<std::size_t>(static_cast<unsigned>(QmRand())) % angles.size();
        const float angle = angles[pick];
        angles.erase(angles.begin() + static_cast<std::ptrdiff_t>(pick));
        const float radius = attempt <= kNearTries ? kNearRadius : kFarRadius;
        hkvVec3 candidate = centre + hkvVec3(std::sin(angle) * radius, std::cos(angle) * radius, 0.0f);
        // Without a navigation module every try fails here, and the fallback below decides.
        if (!navigation || !navigation->GetHeight(candidate, kHeightSearch)) continue;
        // A candidate pushed out of a blocker is taken at once, without the spacing test.
        if (PushOutOfBlockers(candidate)) return candidate;
        if (!m_DropObjectHandler.IsAnyDropNear(candidate, kDropSpacing)) return candidate;
    }
    hkvVec3 fallback = centre;
    IDropWorld* world = NetworkServices::DropWorld();
    if (!world || !world->SnapToGround(fallback, kFallbackSnap)) {
        CDebugLog::ShowLog(1, ">> Drop Position Search failed.");
        // Set back to the centre, in case the failed snap has moved it.
        fallback = centre;
    }
    return fallback;
}

// Completes a pick-up: shows the item while the in-game panel is current, then marks the drop as
// picked up and queues its removal. The removal does not depend on the panel, so a drop is let go
// even when nothing can be shown.
void ContentsSnapshot::ShowItemGetPop(std::uint64_t serial) {
    CDropObject* drop = g_pObjectMng ? g_pObjectMng->GetDropObject(serial) : nullptr;
    if (!drop) return;
    const std::uint32_t itemId = drop->GetID();
    const TB_ITEM* item = drop->GetItemRow() ? drop->GetItemRow() : CTableManager::FindItem(itemId);
    const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    const bool money = classify && classify->category == 1;
    const std::uint32_t count = drop->GetAmount();
    const std::wstring name = script ? script->markedText : std::wstring();
    const std::wstring counted = CountedName(name, count);
    IDropPresentation* presentation = NetworkServices::DropPresentation();
    if (presentation && presentation->IsInGamePanelCurrent()) {
        // Gold gets no chat line. Other money is named without its count, and items with it, such
        // as "name x 3".
        if (itemId != CDropObject::kItemGold) presentation->AddChatLine(money ? name : counted);
        if (item) {
            if (money && itemId == CDropObject::kItemEther) {
                // The amount is added to the handler's counter first, so the sum shown includes
                // this drop.
                m_DropObjectHandler.AddEther(count);
                presentation->ShowEtherSum(m_DropObjectHandler.GetEtherCounter());
            } else if (!money && script) {
                const std::string icon = TextConvert::WideToUtf8(script->iconName) + ".png";
                presentation->ShowItemPop(icon, counted, item->grade);
            }
        }
        presentation->PlayItemGetPopSound();
    }
    // Being picked up, the drop is no longer offered; the handler lets it go
    // once its pick-up has finished.
    drop->SetPickup();
    m_DropObjectHandler.QueueRemoval(static_cast<std::uint32_t>(serial), static_cast<std::uint32_t>(serial >> 32));
}

void ContentsSnapshot::OnPickUpRefused(std::uint64_t serial, std::uint32_t result) {
    CDropObject* drop = g_pObjectMng ? g_pObjectMng->GetDropObject(serial) : nullptr;
    if (!drop) return;
    // Ends the pending state RequestPickUp set. For any result other than kRefusedForGood that is
    // all, and the drop stays in the world.
    drop->ClearPickupPending();
    if (result != kRefusedForGood) return;
    drop->SetPickupRefused();
    // Adds the finished bit and keeps the others.
    drop->SetObjectFlags(drop->GetObjectFlags() | CDropObject::kStatusFinished);
    m_DropObjectHandler.QueueRemoval(static_cast<std::uint32_t>(serial), static_cast<std::uint32_t>(serial >> 32));
}

void ContentsSnapshot::DeleteDrops(std::uint32_t sourceId) { m_DropObjectHandler.RemoveBySource(sourceId); }

void ContentsSnapshot::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    // Both registered callbacks arrive here; the sender tells them apart.
    if (data->m_pSender == &Vision::Callbacks().OnWorldDeInit) {
        // The queued boss drops belong to the world that is going, so they are dropped with it.
        ClearPending();
        return;
    }
    if (data->m_pSender != &Vision::Callbacks().OnUpdateSceneBegin) return;
    const std::uint32_t both = kBossDropsQueued | kBossDeathStaged;
    // With nothing queued the wait is held at 0, so the next boss drops start with the full
    // patience.
    if (!(m_uStateFlags & kBossDropsQueued)) {
        m_fBossDropWait = 0.0f;
        return;
    }
    IDropWorld* world = NetworkServices::DropWorld();
    // Outside a dungeon world the queue is kept, and its wait does not grow.
    if (!world || !world->IsDungeonWorld()) return;
    // A boss death the director never stages would hold its drops until the
    // world goes: once they have waited while it had nothing to stage, they
    // are placed without the mark.
    const GameDirector* director = g_pGameDirector;
    // Idle means no scene running and none queued; a missing director counts as idle too.
    const bool directorIdle =
        !director || (director->GetState() == GameDirector::eDirectState_None && director->GetQueuedCount() == 0);
    if (directorIdle) {
        IVTimer* timer = Vision::GetTimer();
        // Grows only in idle frames. While the director is busy it pauses and keeps its value, so
        // a long scene does not use up the patience.
        m_fBossDropWait += timer ? timer->GetTimeDifference() : 0.0f;
    }
    const bool waitedEnough = directorIdle && m_fBossDropWait >= kBossDropPatience;
    // Normally both bits must be set, queued and staged; the patience stands in for a missing
    // staged bit.
    if ((m_uStateFlags & both) != both && !waitedEnough) return;
    if ((m_uStateFlags & both) != both)
        CDebugLog::ShowLog(1, "ContentsSnapshot>> boss drops placed after %.1f s without the boss death directing",
                           static_cast<double>(m_fBossDropWait));
    std::vector<STDropInfos> queued;
    // Empties the member and leaves the loop a list of its own, which calls made from PlaceDrops
    // cannot change.
    queued.swap(m_BossDrops);
    for (const STDropInfos& infos : queued) PlaceDrops(infos);
    m_uStateFlags &= ~both;
    m_fBossDropWait = 0.0f;
}

// Holds the continuation of a warp until its cutscene is over. The script function names the
// cutscene for the portal; without a name, or without a cutscene manager, the warp goes on at
// once. The id must be 0 or more, since FinishPortalDirecting takes a negative one as nothing
// under way.
void ContentsSnapshot::StartPortalDirecting(int portalId, std::function<void()> continuation) {
    m_iPortalDirectingId = portalId;
    m_PortalContinuation = std::move(continuation);
    const char* cutscene = nullptr;
    const bool called = GameScriptManager::CallScriptFunction(ScriptFunction::OnPortalDirecting, portalId, &cutscene);
    if (called && cutscene && *cutscene && g_pCutSceneManager) {
        CDebugLog::ShowLog(1, "PortalDirecting>> portal %d plays the cutscene %s", portalId, cutscene);
        g_pCutSceneManager->Start(cutscene);
        return;
    }
    // No cutscene will end it: the warp goes on now.
    FinishPortalDirecting(false);
}

void ContentsSnapshot::FinishPortalDirecting(bool fade) {
    // Makes a second call harmless: the first one resets the id, so a continuation is passed on at
    // most once.
    if (m_iPortalDirectingId < 0) return;
    // Moved out before the reset, which would otherwise clear it. The members are already free
    // when it runs, so it may start another portal directing.
    std::function<void()> continuation = std::move(m_PortalContinuation);
    ResetPortalDirecting();
    if (fade) {
        IDropWorld* world = NetworkServices::DropWorld();
        const bool keep = static_cast<bool>(continuation);
        // When the fade accepts, it has been given the continuation and nothing more is done here;
        // when there is no world or it declines, the continuation runs directly below.
        if (world && world->FadeOutIn(kPortalFadeSeconds, keep, continuation)) return;
    }
    if (continuation) continuation();
}

void ContentsSnapshot::ResetPortalDirecting() {
    m_iPortalDirectingId = -1;
    m_PortalContinuation = nullptr;
}
