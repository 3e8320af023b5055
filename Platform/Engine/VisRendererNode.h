#pragma once
// The engine's renderer nodes: up to kSlots nodes render the scene, each
// with its own settings. Only the forward renderer's multisampling is kept
// here; nothing renders.
#include "Engine/VRefCounter.h"

struct VisRenderableTextureConfig_t;

class IVRendererNode : public VRefCounter {
public:
    bool IsInitialized() const { return m_bInitialized; }
    void SetInitialized(bool initialized) { m_bInitialized = initialized; }

private:
    bool m_bInitialized = true;
};

class VForwardRenderingSystem : public IVRendererNode {
public:
    // The multisampling mode: 0 off, 1..4 for 2, 4, 8 and 16 samples.
    int GetMultisampling() const { return m_iMultisampling; }
    void SetMultisampling(int mode) { m_iMultisampling = mode; }
    // A render target of the node's multisampling: modes 0..4 give 0 (off),
    // 2, 4, 8 or 16 samples; any other mode leaves the configuration.
    void ApplyMultisampling(VisRenderableTextureConfig_t& config) const;

private:
    int m_iMultisampling = 0;
};

class VisRendererNodes {
public:
    static constexpr int kSlots = 16;
    // The node of a slot (held by reference), or null.
    static IVRendererNode* GetRendererNode(int slot);
    static void SetRendererNode(int slot, IVRendererNode* node);
    // The first initialised forward renderer among the slots, or null.
    static VForwardRenderingSystem* FindFirstForwardRenderer();
};
