#pragma once
// The component a window uses to show a mover as a live 3-D model. The
// number of live previews is counted: outside mazes the mover visibility
// budget waits while one is open.
#include "Engine/VisObjectComponent.h"

class MoverPreviewComponent : public IVObjectComponent {
public:
    MoverPreviewComponent() { ++s_iLiveCount; }
    ~MoverPreviewComponent() override { --s_iLiveCount; }
    MoverPreviewComponent(const MoverPreviewComponent&) = delete;
    MoverPreviewComponent& operator=(const MoverPreviewComponent&) = delete;

    static int GetLiveCount() { return s_iLiveCount; }

private:
    static inline int s_iLiveCount = 0;
};
