#pragma once
// An engine timer that only moves when a test sets it, installed as the
// engine's timer while the object lives.
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"

namespace qmtest {

class ScopedManualTimer {
public:
    ScopedManualTimer() : m_pTimer(new Timer) {
        m_pTimer->AddRef();
        Vision::SetTimer(m_pTimer);
    }
    ~ScopedManualTimer() {
        Vision::SetTimer(nullptr);
        m_pTimer->Release();
    }
    ScopedManualTimer(const ScopedManualTimer&) = delete;
    ScopedManualTimer& operator=(const ScopedManualTimer&) = delete;
    void Set(float seconds) { m_pTimer->SetTime(seconds); }
    // The time difference of the frame the engine reports.
    void SetStep(float seconds) { m_pTimer->SetTimeDifference(seconds); }

private:
    class Timer : public IVTimer {
    public:
        void Init() override {}
        void Update() override {}
    };
    Timer* m_pTimer;
};

}  // namespace qmtest
