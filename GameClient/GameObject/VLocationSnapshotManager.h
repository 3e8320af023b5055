#pragma once
// The movers waiting for their location snapshot to be placed. One static
// instance; while the object registry exists it is registered on the engine's
// world de-initialisation, which empties the list.
#include <vector>

#include "Engine/VCallback.h"

class CMoverEx;

class VLocationSnapshotManager_cl : public IVisCallbackHandler_cl {
public:
    static VLocationSnapshotManager_cl& GetInstance();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override { m_Movers.clear(); }

    void AddMover(CMoverEx* mover) { m_Movers.push_back(mover); }
    int GetMoverCount() const { return static_cast<int>(m_Movers.size()); }

private:
    std::vector<CMoverEx*> m_Movers;
};
