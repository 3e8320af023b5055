#pragma once
// A player's personal shop standing in the world: picked to browse the shop.
// Registers itself with the interaction manager as kind 4.
#include <cstdint>

#include "GameObject/Mover/CMoverEx.h"

class CPersonalShopObject : public CMoverEx {
    V_DECLARE_DYNCREATE(CPersonalShopObject)

public:
    // A stand is opened from this far or nearer (NPCs need strictly less).
    static constexpr float kBrowseDistance = 300.0f;
    static constexpr int kTradeDialog = 31;

    // Sets the mover's mesh from both paths; with either missing nothing
    // happens. Used for shop stands and gacha capsules.
    static void SetMoverMesh(CMoverEx& mover, const char* modelPath, const char* animPath);

    // Any pick kind: the panel, no personal trade, not the own stand, within
    // reach; the highlight goes off, then the shop is asked for.
    void OnPicked(int kind) override;
    // The highlight flag; cross-hair 2 when on, 0 when off (with a HUD).
    void SetHighlightStatus(bool on);
    // The scene's mouse-over highlight is this object's highlight.
    void SetPickHighlight(bool on) override {
        CMoverEx::SetPickHighlight(on);
        SetHighlightStatus(on);
    }
    bool GetHighlightStatus() const { return m_byHighlight != 0; }

    void InitFunction() override;
    void DeInitFunction() override;
    void ThinkFunction() override;

private:
    std::uint8_t m_byHighlight = 0;
};
