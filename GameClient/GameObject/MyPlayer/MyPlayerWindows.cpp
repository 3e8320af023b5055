/*
 * Turns the local player's window requests into calls on the in-game panel, its dialogs, the main
 * camera and the damage display. Dialogs are looked up again in each call and no pointer to them
 * is kept, so windows may come and go between calls. A missing window shows up as false, as
 * kAbsent or as a call without effect. Callers go through MyPlayerWindows(), which prefers the
 * installed service and otherwise falls back to the built-in one.
 */
#include "GameObject/MyPlayer/MyPlayerWindows.h"

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraRidingModifier.h"
#include "Combat/VDamageVisualizer.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Events/TutorialDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Hud/RevivalDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// The panel index that both market methods use; the visibility test and the toggle must name the
// same window.
constexpr int kMarketDialog = 64;

// A transport row's ride camera as the riding camera takes it: the byte
// before the six values is "in front", the six values are the settings in
// this order, the byte after them the turn speed.
constexpr std::int16_t RideCameraSettings::* kRideCameraValues[6] = {
    &RideCameraSettings::height,   &RideCameraSettings::distance, &RideCameraSettings::sideOffset,
    &RideCameraSettings::pitch,    &RideCameraSettings::pitchMin, &RideCameraSettings::pitchMax,
};

RideCameraSettings RideSettingsOf(const IMyPlayerWindows::TransportView& view) {
    RideCameraSettings settings;
    settings.inFront = view.before;
    // Each value lands in the field its position names in the table: values[0] becomes the height
    // and values[3] the pitch. Reordering the table therefore changes what a transport row means,
    // and the row must supply six values.
    for (int i = 0; i < 6; ++i) settings.*kRideCameraValues[i] = view.values[i];
    settings.turnSpeed = view.after;
    return settings;
}

// What the client's own windows answer.
class BuiltInWindows final : public IMyPlayerWindows {
public:
    bool HasSkillWindow() override { return FindInGameDialog<SkillDialog_cl>() != nullptr; }
    void RefreshSkillMotionList() override {
        if (SkillDialog_cl* skills = FindInGameDialog<SkillDialog_cl>()) skills->RefreshMotionList();
    }
    bool IsMarketWindowOpen() override {
        InGamePanel_cl* panel = GetInGamePanel();
        QuillmarchUIBase_cl* market = panel ? panel->GetDialog(kMarketDialog) : nullptr;
        // A dialog can exist while hidden, so finding it is not enough to call the market open.
        return market && market->IsVisible();
    }
    void ToggleMarketWindow() override {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kMarketDialog, nullptr);
    }
    // The first slot of the three bags holding the item: its bag type and
    // its place in the bag.
    bool FindInventoryItem(std::uint32_t itemId, int& slot, int& bagPosition) override {
        const InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
        STItemPos where;
        // The two outputs are written only after a hit; on false the caller's slot and bagPosition
        // keep their old values.
        if (!inventory || !inventory->FindItemById(itemId, &where)) return false;
        slot = where.invenType;
        bagPosition = where.slotPos;
        return true;
    }
    bool GetInventoryMoney(std::int64_t& money) override {
        const InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
        // False means there is no inventory window to ask, which keeps that case apart from a
        // balance of 0; money is then left untouched.
        if (!inventory) return false;
        money = inventory->GetMoney();
        return true;
    }
    // The equipment window's slot list of the container (1 the gear, 0 the
    // costumes, 3 the second costume layer); an empty slot has flag 2.
    bool GetEquipmentSlotList(int container, std::vector<EquipSlot>& out) override {
        // Cleared ahead of the checks, so a failed call leaves an empty list and not the entries
        // of an earlier one.
        out.clear();
        const EquipmentDialog_cl* equipment = FindInGameDialog<EquipmentDialog_cl>();
        const int list = EquipmentDialog_cl::ContainerToList(container);
        // The range test guards the kListSizes index below against a container that has no list.
        if (!equipment || list < 0 || list >= EquipmentDialog_cl::kListCount) return false;
        // One entry is added per slot, filled or not, so the index in out equals the slot number.
        // With three slots and only the middle one filled, out has three entries: the outer two
        // carry flag 2 and the middle one the item.
        for (int i = 0; i < EquipmentDialog_cl::kListSizes[list]; ++i) {
            EquipSlot slot;
            // A slot counts as empty in two ways: there is no record, or the record holds kNoItem.
            if (const STItemInfo* record = equipment->GetListRecord(list, i);
                record && record->itemId != STItemInfo::kNoItem) {
                slot.itemId = record->itemId;
                slot.hasItem = true;
                slot.enhancement = record->upgrade;
            } else {
                slot.flags = 2;
            }
            out.push_back(slot);
        }
        return true;
    }
    void SetFashionPointGauge(int total, int booster, int bonus, const std::wstring& text) override {
        // The bonus is passed on as yes or no: 0 gives false, any other number true.
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetFPGage(total, booster, bonus != 0, text.c_str());
    }
    void SetFashionPointToolTip(const std::wstring& title, const std::wstring& body) override {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetFPToolTip(title.c_str(), body.c_str());
    }
    // Changes the posture value only; ShowPosture also makes the display visible.
    void SetPostureState(bool secondForm) override {
        InGamePanel_cl* panel = GetInGamePanel();
        if (auto* bar = panel ? panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex) : nullptr)
            bar->SetPosture(secondForm ? 1 : 0);
    }
    void UpdateBattleMode() override {
        InGamePanel_cl* panel = GetInGamePanel();
        if (auto* bar = panel ? panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex) : nullptr)
            bar->UpdateBattleMode();
    }
    void ShowPosture(bool secondForm) override {
        if (auto* bar = FindInGameDialog<QuickSlotDialog_cl>()) {
            bar->SetPostureVisible(true);
            bar->SetPosture(secondForm ? 1 : 0);
        }
    }
    void CloseRevivalDialog() override {
        if (auto* revival = FindInGameDialog<RevivalDialog_cl>()) revival->CloseAndRestoreCursor();
    }
    void ResetSuperArmourGauge() override {
        if (auto* hud = FindInGameDialog<HeadUpDisplay_cl>()) {
            hud->SetSuperArmorGaugeOn(false);
            // The amount goes back to 1.0 as the gauge is switched off, so the value of the last
            // use does not linger for the next one.
            hud->SetSuperArmorGaugeAmount(1.0f);
        }
    }
    void RefreshQuickSlots() override {
        if (auto* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->RefreshAllSlots();
    }
    // The riding camera follows the local player with the row's values.
    void SetTransportView(const TransportView& view) override {
        CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
        // Both are needed: the camera runs the ride and the player is what it follows. If either
        // is missing, the current view stays.
        if (!g_spMainCamera || !me) return;
        g_spMainCamera->StartRidingCamera(me, RideSettingsOf(view));
    }
    void EndTransportView() override {
        // Only a camera still in riding mode is reset. If another mode has taken over since the
        // ride began, the end of the ride must not break it off.
        if (g_spMainCamera && g_spMainCamera->m_iCameraMode == eCameraMode_Riding)
            g_spMainCamera->ResetToFollowCamera(false);
    }
    WindowState GetChatWindowState() override {
        const ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>();
        // Absent is kept apart from closed, since a closed window can be toggled open while an
        // absent one cannot.
        if (!chat) return WindowState::kAbsent;
        return chat->IsOpen() ? WindowState::kOpen : WindowState::kClosed;
    }
    void ToggleChatWindow() override {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(ChattingDialog_cl::kWindowIndex, nullptr);
    }
    bool HasQuickSlotAndQuickMenu() override {
        // True only when both dialogs are found, so one of them alone does not count.
        return FindInGameDialog<QuickSlotDialog_cl>() && FindInGameDialog<QuickMenuDialog_cl>();
    }
    void SetQuickSlotHotKeys(bool on) override {
        if (auto* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->SetHotKeyUseToggle(on);
    }
    void SetQuickMenuToggle(bool on) override {
        if (auto* menu = FindInGameDialog<QuickMenuDialog_cl>()) menu->SetQuickMenuToggleUI(on);
    }
    void ShowControlTutorial(int kind) override {
        if (auto* tutorial = FindInGameDialog<TutorialDialog_cl>()) tutorial->ShowControlTutorial(kind);
    }
    void HideControlTutorial() override {
        if (auto* tutorial = FindInGameDialog<TutorialDialog_cl>()) tutorial->HideControlTutorial();
    }
    void ShowForSkillScene(bool shown) override {
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetVisible(shown);
        if (auto* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetCrossHairVisible(shown);
        // This global flag is the reverse of shown and is set even without a panel or head-up
        // display. A call with false therefore needs a later call with true, or the damage display
        // stays hidden after the scene.
        g_DamageVisualizer.m_bHidden = !shown;
    }
    bool OpenMazeRetryPrompt() override {
        InGamePanel_cl* panel = GetInGamePanel();
        // False tells the caller that no retry prompt was due and nothing was done; true means the
        // retry action was started.
        if (!panel || !panel->GetMazeRetryState().shown) return false;
        panel->ActionMazeRetry();
        return true;
    }
    bool EndCursorModeForSkillKey() override {
        InGamePanel_cl* panel = GetInGamePanel();
        if (!panel) return false;
        if (panel->IsUIMode()) panel->SetCursorMode(false);
        QuillmarchUIBase_cl* skills = panel->GetDialog(SkillDialog_cl::kWindowIndex);
        // The result is the skill window's visibility, read after cursor mode has ended. It does
        // not say whether cursor mode was on: with the window hidden the answer is false even if
        // the cursor was just released.
        return skills && skills->IsVisible();
    }
    void SetFurnitureItemMode(int mode) override {
        InGamePanel_cl* panel = GetInGamePanel();
        if (!panel) return;
        // The mode is set before either window refreshes, so that both refreshes run under the new
        // mode.
        panel->SetItemActionMode(mode);
        if (auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex))
            inventory->RequestSlotRefresh(false);
        auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
        if (!equipment) return;
        // A window without the initialized bit is toggled twice, which opens it once and leaves it
        // as it was, before its slot modes are refreshed. A single toggle would leave it on
        // screen.
        if (!(equipment->GetState() & eDialogState_Initialized)) {
            panel->Toggle(EquipmentDialog_cl::kWindowIndex, nullptr);
            panel->Toggle(EquipmentDialog_cl::kWindowIndex, nullptr);
        }
        equipment->RefreshSlotModes();
    }
};

// A borrowed pointer: the installer keeps ownership and must set null or another service before
// destroying this one.
IMyPlayerWindows* g_pInstalledWindows = nullptr;

}  // namespace

IMyPlayerWindows& ClientMyPlayerWindows() {
    // Built at the first call and kept until exit, so it can answer before anything is installed.
    static BuiltInWindows own;
    return own;
}

IMyPlayerWindows& MyPlayerWindows() { return g_pInstalledWindows ? *g_pInstalledWindows : ClientMyPlayerWindows(); }

// The earlier service is neither deleted nor returned; null brings the built-in windows back at
// the next MyPlayerWindows() call.
void SetMyPlayerWindows(IMyPlayerWindows* windows) { g_pInstalledWindows = windows; }

bool IsMyPlayerWindowsInstalled() { return g_pInstalledWindows != nullptr; }
