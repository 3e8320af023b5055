#pragma once
// The drops lying in the world as the game features see them: a list of
// drops still falling and a list of drops on the ground. It makes drops
// through the registry (also the next drop of a follow-up chain), moves a
// drop to the ground list once it has landed, removes finished ones, hides
// and shows them, and forgets them all when the world unloads.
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

    // Listens to the world unload and the frame; makes the follow-up drops.
    void Init();
    void DeInit();

    // The drops of the groups (each group's first record starts it, the
    // group rides along for the follow-ups); a boss drop uses the large
    // ether effects. Records whose item id is not above 0 are skipped.
    void CreateDropObjects(const CDropObject::FollowUps* groups, int count, bool boss);
    // One drop of a record through the registry, holding the records from
    // the index on; null when the registry makes none.
    CDropObject* CreateDropObject(const DropFollowUpRecord& record, std::unique_ptr<CDropObject::FollowUps> records,
                                  int index, bool big);
    // Takes the drop of the serial out of both lists and the registry.
    bool RemoveDropObject(std::uint64_t serial);
    // Every drop that came from the owner.
    void RemoveDropObjectsOfOwner(std::uint32_t ownerId);
    // Whether some drop's landing position lies strictly closer than the
    // distance to the point.
    bool IsDropNear(const hkvVec3& point, float distance) const;

    // Once a frame: landed drops join the ground list, finished ones leave.
    void Update();
    // Shows (where the drop may be seen) or hides every drop.
    void SetVisibleAll(bool visible);
    // The player entered another sector: every drop is shown or hidden by
    // whether it lies in the current one (last to first).
    void OnSectorChanged();
    // Forgets every drop: directing released, entity removed, registry
    // emptied, the pick-up lock lifted.
    void Clear();

    // No pick-up request is sent before this engine time (a request sets it
    // one second ahead, the server's answer back to 0).
    void SetSendLockTime(float time) { m_fSendLockTime = time; }
    float GetSendLockTime() const { return m_fSendLockTime; }

    int GetFallingCount() const { return static_cast<int>(m_Falling.size()); }
    int GetGroundCount() const { return static_cast<int>(m_Ground.size()); }

    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

private:
    using DropList = std::vector<VSmartPtr<CDropObject>>;
    static CDropObject* CreateFollowUp(const DropFollowUpRecord& record, std::unique_ptr<CDropObject::FollowUps> records,
                                       int index);
    void Release(CDropObject* drop);

    DropList m_Falling;
    DropList m_Ground;
    float m_fSendLockTime = 0.0f;
    bool m_bInit = false;
};
