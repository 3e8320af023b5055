#pragma once
// The engine's shader effect libraries: no shader is compiled in this build;
// the manager counts the resets of its compiled-effect caches.
class VisShaderFXLibManager_cl {
public:
    static VisShaderFXLibManager_cl& GetInstance();
    void ResetCompiledEffectCaches() { ++m_iCacheResets; }
    int GetCacheResetCount() const { return m_iCacheResets; }

private:
    int m_iCacheResets = 0;
};
