#pragma once
// Contents notifications shared by the scenes: the drops the server reports
// (placed at once, or a boss's held back until its death has been staged and
// the player is in a dungeon), the answers to pick-up requests and the
// removal of a source's drops.
#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/VCallback.h"
#include "GameObject/Objects/DropObjectHandler.h"
#include "Network/Records/ShopRecords.h"

class ContentsSnapshot : public IVisCallbackHandler_cl {
public:
    static ContentsSnapshot& GetInstance() {
        static ContentsSnapshot instance;
        return instance;
    }
    ContentsSnapshot() = default;
    ContentsSnapshot(const ContentsSnapshot&) = delete;
    ContentsSnapshot& operator=(const ContentsSnapshot&) = delete;

    // Listens to the world unload and the frame, then lets the drop handler
    // listen to its own; Release forgets every drop and stops listening.
    void Init();
    void Release();
    DropObjectHandler& GetDropObjectHandler() { return m_DropObjectHandler; }

    // State flags: boss drops wait; the boss's death has been staged.
    static constexpr std::uint32_t kBossDropsQueued = 0x1u;
    static constexpr std::uint32_t kBossDeathStaged = 0x2u;
    std::uint32_t GetStateFlags() const { return m_uStateFlags; }
    // The game director's mark: the boss's death has been staged.
    void SetBossDeathStaged() { m_uStateFlags |= kBossDeathStaged; }

    // One drop event now: a drop object for each item, gold and ether
    // scattered around the point and quicker one after another, then each
    // moved to a free landing place and given its source. Nothing without a
    // local player or without items.
    void PlaceDrops(const STDropInfos& infos);
    // A boss's drops wait for the staged death (see OnHandleCallback).
    void QueueBossDrops(const STDropInfos& infos);
    std::size_t GetQueuedBossDropCount() const { return m_BossDrops.size(); }
    // A landing place near the centre on the navigation mesh, out of the
    // drop blockers and 70 units from other drops' landing places; the
    // centre on the ground when none is found.
    hkvVec3 FindDropPosition(const hkvVec3& centre) const;

    // A pick-up the server granted: the chat line (not for gold), the ether
    // sum or the item's pop-up and the "Item_Get_Pop" sound while the in-game
    // panel is current; then the drop plays its pick-up and is queued to
    // leave the handler's lists once it has finished.
    void ShowItemGetPop(std::uint64_t serial);
    // The jackpot of a drop event: 0 gold, 1 ether.
    static constexpr int kJackpotGold = 0;
    static constexpr int kJackpotEther = 1;
    // A refused pick-up may be asked again at once; result 52501 marks the
    // drop refused for good and finished, and queues its removal.
    void OnPickUpRefused(std::uint64_t serial, std::uint32_t result);
    static constexpr std::uint32_t kRefusedForGood = 52501u;
    // Every drop that came from the source object leaves the world at once.
    void DeleteDrops(std::uint32_t sourceId);

    // The portal directing: the warp's continuation waits while the scene
    // script's "OnPortalDirecting" (portal id in, cutscene name out) plays
    // its cutscene. With no function or an empty name the continuation runs
    // at once. The cutscene's end finishes it: with the fade, the
    // continuation runs when the fade has ended; without, at once.
    static constexpr float kPortalFadeSeconds = 0.5f;
    void StartPortalDirecting(int portalId, std::function<void()> continuation);
    void FinishPortalDirecting(bool fade);
    void ResetPortalDirecting();
    int GetPortalDirectingId() const { return m_iPortalDirectingId; }
    bool HasPortalContinuation() const { return static_cast<bool>(m_PortalContinuation); }

    // Boss drops that waited this long while the director had nothing to
    // stage are placed without its mark.
    static constexpr float kBossDropPatience = 5.0f;
    float GetBossDropWait() const { return m_fBossDropWait; }
    // The queued presentations go: the boss drops waiting for the staged
    // death and both marks (a world unload, and a world change into the
    // world the world manager holds).
    void ClearPending();

    // World unload: queued boss drops are dropped. Frame: once both marks
    // are set and the world is a dungeon, the queued drops are placed.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

private:
    DropObjectHandler m_DropObjectHandler;
    std::vector<STDropInfos> m_BossDrops;
    std::uint32_t m_uStateFlags = 0;
    int m_iPortalDirectingId = -1;
    std::function<void()> m_PortalContinuation;
    float m_fBossDropWait = 0.0f;
    bool m_bInit = false;
};
