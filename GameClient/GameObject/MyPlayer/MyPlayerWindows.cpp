#include "GameObject/MyPlayer/MyPlayerWindows.h"

#include "UI/Dialog/QuickSlotDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"

namespace {

constexpr int kMarketDialog = 64;

// What the client's own windows answer; the windows not built yet are
// absent (no skill, inventory or equipment window, no transport view).
class BuiltInWindows final : public IMyPlayerWindows {
public:
    bool HasSkillWindow() override { return false; }
    void RefreshSkillMotionList() override {}
    bool IsMarketWindowOpen() override {
        InGamePanel_cl* panel = GetInGamePanel();
        QuillmarchUIBase_cl* market = panel ? panel->GetDialog(kMarketDialog) : nullptr;
        return market && market->IsVisible();
    }
    void ToggleMarketWindow() override {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kMarketDialog, nullptr);
    }
    bool FindInventoryItem(std::uint32_t, int&, int&) override { return false; }
    bool GetEquipmentSlotList(int, std::vector<EquipSlot>&) override { return false; }
    void SetFashionPointGauge(int total, int booster, int bonus, const std::wstring& text) override {
        if (InGamePanel_cl* panel = GetInGamePanel())
            panel->InvokeRoot("SetFPGage", {static_cast<double>(total), 200.0, bonus != 0, 400.0,
                                            static_cast<double>(booster), 200.0, text.c_str()});
    }
    void SetFashionPointToolTip(const std::wstring& title, const std::wstring& body) override {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->InvokeRoot("SetFPToolTip", {title.c_str(), body.c_str()});
    }
    void SetPostureState(bool secondForm) override {
        InGamePanel_cl* panel = GetInGamePanel();
        if (auto* bar = panel ? panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex) : nullptr)
            bar->SetPosture(secondForm ? 1 : 0);
    }
    void SetTransportView(const TransportView&) override {}
};

IMyPlayerWindows* g_pInstalled = nullptr;

}  // namespace

IMyPlayerWindows& MyPlayerWindows() {
    static BuiltInWindows builtIn;
    return g_pInstalled ? *g_pInstalled : builtIn;
}

void SetMyPlayerWindows(IMyPlayerWindows* windows) { g_pInstalled = windows; }
