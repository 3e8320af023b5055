#pragma once
// The drops lying in the world as the game features see them: a pending
// list of drops still falling and an active list of landed ones. It makes
// drops through the registry (also the next drop of a chain), moves a drop
// to the active list once it has landed, removes drops whose pick-up has
// finished through a removal queue, collects nearby currency drops by
// itself, keeps one pick-up marker on the HUD over the nearest other drop,
// hides and shows drops, and forgets them all when the world unloads.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VRefCounter.h"
#include "GameObject/Objects/CDropObject.h"

class DropObjectHandler : public IVisCallbackHandler_cl {
public:
    DropObjectHandler() = default;
    ~DropObjectHandler() override;
    DropObjectHandler(const DropObjectHandler&) = delete;
    DropObjectHandler& operator=(const DropObjectHandler&) = delete;

    // Listens to the world unload and the frame, makes the chained drops,
    // then clears everything; DeInit clears and stops listening.
    void Init();
    void DeInit();

    // The drops of the record blocks (each block's first record; the block
    // rides along for the chained drops); a boss drop uses the large ether
    // effects. Records whose item id is not above 0 are skipped. The drops
    // wait in the pending list until StartCreation.
    void CreateDropObjects(const CDropObject::FollowUps* groups, int count, bool boss);
    // Sends the creation message to every pending drop of the key.
    void StartCreation(std::uint32_t keyLow, std::uint32_t keyHigh);
    // The drop of record `index` of the block, added to the pending list;
    // null when the registry makes none.
    // (The drops' pick-up reaches the active handler through it.)
    static CDropObject* CreateChainedDrop(std::unique_ptr<CDropObject::FollowUps> block, int index);
    // The key is removed once its active drop's pick-up has finished (no key
    // twice).
    void QueueRemoval(std::uint32_t keyLow, std::uint32_t keyHigh);
    const std::vector<std::uint64_t>& GetRemovalQueue() const { return m_Removals; }
    // The first active drop of the key leaves the list and the registry.
    bool RemoveActiveByKey(std::uint32_t keyLow, std::uint32_t keyHigh);
    // Every drop (active, then pending) that came from the source message.
    void RemoveBySource(std::uint32_t sourceId);
    // Empties the removal queue and both lists and the registry's drops.
    void ClearAll();

    int GetActiveCount() const { return static_cast<int>(m_Active.size()); }
    int GetPendingCount() const { return static_cast<int>(m_Pending.size()); }
    // Null when the index is not below the count.
    CDropObject* GetActiveDrop(int index) const;
    // Whether some drop's landing position lies strictly closer than the
    // distance to the point.
    bool IsAnyDropNear(const hkvVec3& point, float distance) const;

    // Once a frame: every pass (once the frame times add up past 0.1 s and
    // while no pick-up request waits) moves landed drops to the active list,
    // works the removal queue, collects the currency drops in reach and
    // places the pick-up marker.
    void Update();
    // Whether a drop at the distance is collected by itself now (money 500,
    // the second currency 1000, ether 1500, others 200); a currency whose
    // held amount would reach 10^14 is not, with a chat warning at most
    // every 3 s.
    bool CanAutoPickup(const CDropObject* drop, float distance);
    // The drops in the player's current sector shown or hidden.
    void SetVisibleAll(bool visible);
    // The player entered another sector: drops outside it are hidden (none
    // is shown).
    void HideOutsideCurrentSector();

    // No pass runs before this engine time (a pick-up request sets it one
    // second ahead, the server's answer back to 0).
    void SetSendLockTime(float time) { m_fSendLockTime = time; }
    float GetSendLockTime() const { return m_fSendLockTime; }
    // The serial of the drop the pick-up marker stands over (-1: none
    // shown): the id the marker carries, which a click on it picks up.
    std::int64_t GetMarkerId() const { return m_iMarkerId; }
    // The ether picked up since the counter was last shown and reset.
    std::uint32_t GetEtherCounter() const { return m_uEtherCounter; }
    // The sum of the ether picked up, held at the 32-bit limit.
    void AddEther(std::uint32_t amount) {
        m_uEtherCounter = amount > UINT32_MAX - m_uEtherCounter ? UINT32_MAX : m_uEtherCounter + amount;
    }
    void ResetEtherCounter() { m_uEtherCounter = 0; }

    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

private:
    using DropList = std::vector<VSmartPtr<CDropObject>>;
    CDropObject* CreateDropObject(const DropFollowUpRecord& record, std::unique_ptr<CDropObject::FollowUps> records,
                                  int index, bool big);
    void Release(CDropObject* drop);
    void UpdateMarker(const CDropObject* nearest);

    DropList m_Pending;
    DropList m_Active;
    std::vector<std::uint64_t> m_Removals;
    std::int64_t m_iMarkerId = -1;
    float m_fLastWarningTime = 0.0f;
    float m_fUpdateAccumulator = 0.0f;
    float m_fSendLockTime = 0.0f;
    std::uint32_t m_uEtherCounter = 0;
    bool m_bInit = false;
};
