#pragma once
// The client's engine timer: turns the engine's high-resolution counter into
// the game time and the time difference of each update.
#include "Engine/IVTimer.h"

class VGameTimer : public IVTimer {
public:
    explicit VGameTimer(bool deleteOnRelease);
    void Init() override;
    void Update() override;

protected:
    void DeleteThis() override;

private:
    bool m_bDeleteOnRelease;
};
