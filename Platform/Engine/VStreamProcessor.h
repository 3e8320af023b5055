#pragma once
// The engine's stream processing (worker jobs over vertex streams): nothing
// runs in this build; the last initialisation is kept.
class VStreamProcessor {
public:
    static void Initialize(int mode);
    static bool IsInitialized();
    static int GetMode();
    static int GetInitializeCount();
};
