#pragma once
// The engine's collision toolkit, as far as the client touches it: the
// trace-line settings (a bit mask of what a trace line tests).

class VisCollisionToolkit_cl {
public:
    unsigned GetTraceLineSettings() const { return m_uTraceLineSettings; }
    void SetTraceLineSettings(unsigned settings) { m_uTraceLineSettings = settings; }

private:
    unsigned m_uTraceLineSettings = 0;
};

namespace Vision {
VisCollisionToolkit_cl& GetCollisionToolkit();
}
