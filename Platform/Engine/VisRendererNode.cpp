/*
 * Keeps the renderer nodes in a process-wide slot array and turns a forward renderer's
 * multisampling mode into a sample count.
 */
#include "Engine/VisRendererNode.h"

#include <array>

#include "Engine/VisTextureManager.h"

namespace {
std::array<VSmartPtr<IVRendererNode>, VisRendererNodes::kSlots>& Slots() {
    static std::array<VSmartPtr<IVRendererNode>, VisRendererNodes::kSlots> slots;
    return slots;
}
}  // namespace

void VForwardRenderingSystem::ApplyMultisampling(VisRenderableTextureConfig_t& config) const {
    constexpr int kSamples[] = {0, 2, 4, 8, 16};
    // The mode is an index into the table: mode 3 gives 8 samples. SetMultisampling stores
    // whatever it is given, so the range is checked here.
    if (m_iMultisampling >= 0 && m_iMultisampling < static_cast<int>(std::size(kSamples)))
        config.m_iMultiSampling = kSamples[m_iMultisampling];
}

IVRendererNode* VisRendererNodes::GetRendererNode(int slot) {
    return slot >= 0 && slot < kSlots ? Slots()[static_cast<std::size_t>(slot)].GetPtr() : nullptr;
}

void VisRendererNodes::SetRendererNode(int slot, IVRendererNode* node) {
    // A slot out of range is ignored; a null node empties the slot.
    if (slot >= 0 && slot < kSlots) Slots()[static_cast<std::size_t>(slot)] = node;
}

VForwardRenderingSystem* VisRendererNodes::FindFirstForwardRenderer() {
    // The lowest slot wins. The cast yields null for an empty slot as well as for another kind of
    // node, so both are passed over.
    for (const auto& node : Slots())
        if (auto* forward = dynamic_cast<VForwardRenderingSystem*>(node.GetPtr()); forward && forward->IsInitialized())
            return forward;
    return nullptr;
}
