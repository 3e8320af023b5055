#pragma once
// The game plug-in's system options: the graphic settings the plug-in
// applies to the engine. Only the anti-aliasing setting is here so far; its
// sets are counted so that tests see a setting applied again.
class SystemOption {
public:
    static SystemOption& GetInstance();

    int GetAntiAliasing() const { return m_iAntiAliasing; }
    void SetAntiAliasing(int mode);

    // The number of sets since the last reset.
    int GetAntiAliasingSetCount() const { return m_iAntiAliasingSets; }
    // Back to no anti-aliasing and no sets.
    void Reset();

private:
    int m_iAntiAliasing = 0;
    int m_iAntiAliasingSets = 0;
};
