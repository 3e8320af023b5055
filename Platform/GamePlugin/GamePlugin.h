#pragma once
// The game plug-in: its engine plug-in entry and the plug-in scene manager.
class IVisPlugin_cl;

IVisPlugin_cl* GetEnginePlugin_QuillmarchGamePlugin();

class VGamePlugInSceneManager {
public:
    static VGamePlugInSceneManager& GetInstance();
    void ResetMainRenderContext() { ++m_iRenderContextResets; }
    int GetRenderContextResetCount() const { return m_iRenderContextResets; }

private:
    int m_iRenderContextResets = 0;
};
