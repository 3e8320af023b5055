/*
 * Runs the window for one plant pot in the player's room: placing a seed, following its growth,
 * using care items, harvesting and looking through the helpers. The pot is known by m_nPotNumber,
 * while m_SeedSlot holds either a seed dragged from the inventory or a record made from the
 * planted item's id. UpdateCultivationStatus turns the pot's times into m_nState, which the
 * buttons, the result item and the clicks depend on, so it runs before the other updates. Clicks
 * send requests without changing the stage; RefreshAll and ClearAll bring the window in line with
 * the pot data.
 */
#include "UI/Dialog/Room/CultivationDialog_cl.h"

#include <algorithm>
#include <climits>
#include <string>

#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemRecords.h"
#include "System/CGameServerTimeManager.h"
#include "System/GeneralHelpers.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CULTIVATION.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_POLLEN.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/RightMenu.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindows.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(CultivationDialog_cl);

namespace CultivationWindow {

constexpr std::uint32_t kFixedTexts[] = {34009, 34009, 34010, 34034};
constexpr std::uint32_t kIdleStatus = 34015;
constexpr std::uint32_t kStageStatus[] = {34016, 34017, 34018, 34019};
constexpr std::uint32_t kCareUnused = 34020, kCareUsed = 34021;
constexpr std::uint32_t kHelperCountText = 34039;
constexpr std::uint32_t kHarvestTitle = 34031, kHarvestTitleKind1 = 34032, kHarvestCountText = 34033;
constexpr std::uint32_t kHourUnit = 771, kMinuteUnit = 770, kSecondUnit = 769;
constexpr float kRefreshPeriod = 1.0f;
constexpr int kInventoryIndex = 0;
constexpr int kHelperPhotoSlot = 5;

// The main button's text by state; empty for any other state.
std::uint32_t MainButtonText(int state) {
    // Indexed by m_nState: 0 before planting, 1 growing, 2 to 4 ready to harvest, which share one
    // text. The 0 for other states makes SetBtnInfo send an empty caption.
    static constexpr std::uint32_t kByState[] = {34009, 34023, 34036, 34036, 34036};
    return state >= 0 && state < static_cast<int>(std::size(kByState)) ? kByState[state] : 0;
}

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// A null answer is replaced by an empty handler, so plain notices also pass a callable one.
// Without a message box dialog nothing is shown and the answer does not run.
void Box(int id, MessageBoxCallback answer, const wchar_t* text = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, answer ? std::move(answer) : MessageBoxCallback([](int) {}), text);
}

// An item's icon path, grade mask path and display name; empty without its
// item or script row.
struct ItemTexts {
    std::wstring icon, mask, name;
    int grade = 0;
    bool found = false;
};
ItemTexts TextsOf(std::uint32_t itemId) {
    ItemTexts out;
    const TB_ITEM* row = itemId ? CTableManager::FindItem(itemId) : nullptr;
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    if (!row || !script) return out;
    out.icon = script->iconName + L".png";
    out.grade = row->grade;
    out.mask = UIManager::GetSlotMaskIconPathW(out.grade);
    out.name = script->markedText;
    out.found = true;
    return out;
}

// "FormatDurationText" of a number of seconds: hours, minutes and seconds
// from the largest part above 0, no tenths. Negative times show as 0.
std::wstring TimeText(std::int64_t seconds) {
    // The upper limit keeps the milliseconds within an int: INT_MAX / 1000 is 2147483 seconds, so
    // 3725 becomes 3725000 and a longer time stops at 2147483000.
    const std::int64_t ms = std::clamp<std::int64_t>(seconds, 0, INT_MAX / 1000) * 1000;
    return FormatDurationHMSById(static_cast<int>(ms), kHourUnit, kMinuteUnit, kSecondUnit, false, false);
}

std::int64_t ServerNow() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    return clock.IsValid() ? clock.GetServerTime() : 0;
}

bool OwnsItem(std::uint32_t itemId) {
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>(CultivationWindow::kInventoryIndex);
    return inventory && inventory->GetItemCount(itemId) > 0;
}

}  // namespace CultivationWindow

std::span<const UICallbackEntry> CultivationDialog_cl::CallbackTable() {
    using D = CultivationDialog_cl;
    // The table is static because the returned span only points at it. Handlers listed with "n"
    // read a number from argument 0; those with "*" ignore the call's arguments.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCultivation", kValueName),
        UICallback<&D::onClickCultivationBtn>("onClickCultivationBtn", "*"),
        UICallback<&D::onClickCultivationItem>("onClickCultivationItem", "n"),
        UICallback<&D::onClickCultivationResult>("onClickCultivationResult", "*"),
        UICallback<&D::onRightClickHelper>("onRightClickHelper", "n"),
        UICallback<&D::onOverCultivationItem>("onOverCultivationItem", "n"),
        UICallback<&D::onOutCultivationItem>("onOutCultivationItem", "*"),
        UICallback<&D::onChangeCultivationTab>("onChangeCultivationTab", "n"),
    };
    return kTable;
}

CultivationDialog_cl::CultivationDialog_cl() { m_SeedSlot.Clear(); }

// The lookup is repeated on each use instead of keeping the pointer. Number 0, as after Close,
// gives null, and callers must check for it.
MyRoomPollenInfo* CultivationDialog_cl::Pot() const {
    return m_nPotNumber != 0 ? CMyRoomMgr::GetInstance().FindRoomObject(static_cast<std::uint32_t>(m_nPotNumber))
                             : nullptr;
}

// The special results of stages 3 and 4 apply while the second care item is unused. State 3 gives
// stage3ResultItem without it and resultItem with it; states 0 to 2 give resultItem either way.
std::uint32_t CultivationDialog_cl::ResultItemOf(const TB_CULTIVATION& row, int state, bool careItem2Used) {
    if (!careItem2Used && state == 3) return row.stage3ResultItem;
    if (!careItem2Used && state == 4) return row.stage4ResultItem;
    return row.resultItem;
}

// ---- Life cycle -----------------------------------------------------------------------

void CultivationDialog_cl::Update(float seconds) {
    namespace W = CultivationWindow;
    InGameWindow_cl::Update(seconds);
    if (!IsOpen()) return;
    m_fRefreshTimer += seconds;
    // The timer restarts from 0 instead of carrying the excess over, so these refreshes lie at
    // least one second of frame time apart. A refresh also moves the window on to the next stage.
    if (m_fRefreshTimer >= W::kRefreshPeriod) {
        UpdateCultivationStatus();
        m_fRefreshTimer = 0.0f;
    }
}

// The argument is a pot number carried in a pointer, not an address. It is put aside here and the
// base gets nullptr, so the number reaches Open through m_nPotNumber.
bool CultivationDialog_cl::ReserveToggle(int kind, int index, void* argument) {
    m_nReservedPot = static_cast<int>(reinterpret_cast<std::intptr_t>(argument));
    return InGameWindow_cl::ReserveToggle(kind, index, nullptr);
}

void CultivationDialog_cl::ProcessToggleReservation() {
    // The number is set before the base step so that an Open made by it already finds the pot. A
    // reservation of 0 leaves the current number, and clearing it keeps this pot from being
    // applied to a later toggle.
    if (m_nReservedPot != 0) m_nPotNumber = m_nReservedPot;
    m_nReservedPot = 0;
    InGameWindow_cl::ProcessToggleReservation();
}

void CultivationDialog_cl::Open(void* openData) {
    namespace W = CultivationWindow;
    InGameWindow_cl::Open(openData);
    m_fRefreshTimer = 0.0f;
    if (const auto pot = static_cast<int>(reinterpret_cast<std::intptr_t>(openData)); pot != 0) m_nPotNumber = pot;
    // One-time setup, guarded by the flag. The caption strings stay in a local array because the
    // movie call takes raw pointers into them.
    if (!(m_dwState & eDialogState_Initialized)) {
        if (InGamePanel_cl* panel = GetInGamePanel())
            SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        if (FindMovieValue(kValueName)) {
            std::wstring texts[std::size(W::kFixedTexts)];
            for (std::size_t i = 0; i < std::size(W::kFixedTexts); ++i) texts[i] = GetUITextW(W::kFixedTexts[i]);
            InvokeRoot("SetText", {texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str()});
        }
        m_dwState |= eDialogState_Initialized;
    }
    // Starting from state 0 makes UpdateCultivationStatus see a growing pot's stage as a change
    // and show its progress effect.
    SetCultivationState(0);
    InvokeRoot("ClearCultivation");
    InvokeRoot("ClearHelperList");
    const MyRoomPollenInfo* pot = Pot();
    // A planted pot shows its seed from the item id. This comes before the updates below, since
    // SetCultivationInfo does nothing while the seed slot is empty.
    if (pot && pot->cultivationItemId != 0) {
        FillPlantedSeed(pot->cultivationItemId);
        m_SeedSlot.Show(true, 0, 0);
    }
    UpdateCultivationStatus();
    SetBtnInfo();
    SetCultivationInfo();
    SetSubItem();
    SetHelperList();
    SetHelperNewMark();
    // An empty pot needs a seed dragged in, so the inventory is opened alongside. It is toggled,
    // hence the test that it is not open yet.
    if (pot && pot->cultivationItemId == 0) {
        InGamePanel_cl* panel = GetInGamePanel();
        if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>(CultivationWindow::kInventoryIndex); panel && inventory && !inventory->IsOpen())
            panel->Toggle(W::kInventoryIndex, nullptr);
    }
    InvokeRoot("SelectTab", {0.0});
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void CultivationDialog_cl::Close() {
    InGameWindow_cl::Close();
    // From here Pot() gives null, and the plant and cancel answers, which test the number, send
    // nothing if they arrive later. DropSeed then frees the inventory slot of a seed that was
    // placed but not planted.
    m_nPotNumber = 0;
    m_nSelectedHelper = 0;
    DropSeed(true);
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

// The seed is shown from the pot's data, not from an inventory slot: the record gets just the id
// and a count of 1, and the remembered bag and slot go back to 0.
void CultivationDialog_cl::FillPlantedSeed(std::uint32_t seedId) {
    STItemInfo record;
    record.itemId = static_cast<std::int32_t>(seedId);
    record.count = 1;
    m_SeedSlot.Clear();
    m_SeedSlot.Init(kWindowIndex, 0, 0, record, kSeedStorage, true);
    m_nSeedBag = 0;
    m_nSeedSlotIndex = 0;
}

void CultivationDialog_cl::DropSeed(bool hideDisplay) {
    namespace W = CultivationWindow;
    if (m_SeedSlot.HasItemData()) {
        if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>(CultivationWindow::kInventoryIndex)) {
            // The slot is found by serial, not from m_nSeedBag and m_nSeedSlotIndex, so the in-use
            // mark is lifted where the item lies now, even if it has moved since it was placed.
            InventoryDialog_cl::SlotRef where;
            if (inventory->FindSlotBySerial(m_SeedSlot.GetItemData().serial, where))
                inventory->SetSlotInUse(where.inventoryKind, where.slot, false);
            inventory->RequestSlotRefresh(false);
        }
        if (hideDisplay) m_SeedSlot.Show(false, 0, 0);
    }
    m_SeedSlot.Clear();
    m_nSeedBag = 0;
    m_nSeedSlotIndex = 0;
}

// ---- The seed ---------------------------------------------------------------------------

bool CultivationDialog_cl::OnMoveItemIcon(VUserInterfaceItem* source, int) {
    namespace W = CultivationWindow;
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>(CultivationWindow::kInventoryIndex);
    // A seed can be placed in state 0 alone; in other states the drop is refused without a notice.
    if (!FindMovieValue(kValueName) || !inventory || !source || !source->HasItemData() || !source->GetClassifyRow() ||
        m_nState != 0)
        return false;
    if (source->GetClassifyRow()->useType != kSeedCategory) {
        W::Box(kNotSeedBox, nullptr);
        return false;
    }
    // The former seed goes first, so its inventory slot is released before the new one is marked;
    // otherwise both slots would stay in use.
    DropSeed(true);
    STItemInfo record = source->GetItemData();
    record.count = 1;
    InventoryDialog_cl::SlotRef where;
    // The place found by serial is preferred; the source icon's own bag and slot serve when the
    // search fails. OnPlantAnswer sends this pair to the server to name the seed to plant.
    const bool placed = inventory->FindSlotBySerial(record.serial, where);
    m_SeedSlot.CopyFrom(*source);
    m_SeedSlot.Init(kWindowIndex, 0, 0, record, kSeedStorage, true);
    m_nSeedBag = placed ? where.inventoryKind : static_cast<std::uint8_t>(source->GetBag());
    m_nSeedSlotIndex = placed ? where.slot : static_cast<std::uint16_t>(source->GetSlotIndex());
    if (placed) inventory->SetSlotInUse(where.inventoryKind, where.slot, true);
    inventory->RequestSlotRefresh(false);
    m_SeedSlot.Show(true, 0, 0);
    SetBtnInfo();
    SetCultivationInfo();
    SetSubItem();
    return true;
}

// ---- Status -------------------------------------------------------------------------------

void CultivationDialog_cl::UpdateCultivationStatus() {
    namespace W = CultivationWindow;
    const MyRoomPollenInfo* pot = Pot();
    if (!FindMovieValue(kValueName) || !pot) return;
    std::wstring status = GetUITextW(W::kIdleStatus), time;
    int progress = 0;
    bool visible = false;
    int stage = 0;
    const std::int64_t* t = pot->stageTimes;
    // A start time of 0 means nothing is growing. Otherwise growth runs on one scale, 100 per
    // stage: 42.7 is stage 1 with progress 42, exactly 100 is still stage 1, 250 is stage 3, and
    // anything above 300 is stage 4, where no time remains.
    if (t[0] != 0) {
        const float growth = CMyRoomMgr::GetInstance().GetObjectRemainTime(pot->pollenIndex);
        const std::int64_t now = W::ServerNow();
        std::int64_t remaining = 0;
        if (growth <= 100.0f) {
            stage = 1;
            progress = static_cast<int>(growth);
            // Before the start time the whole span is shown instead of a longer wait. With t[0]
            // 1000 and t[1] 4600, now 900 gives 3600 and now 1600 gives 3000.
            remaining = now < t[0] ? t[1] - t[0] : t[1] - now;
        } else if (growth <= 200.0f) {
            stage = 2;
            progress = 100;
            remaining = t[2] - now;
        } else if (growth <= 300.0f) {
            stage = 3;
            progress = 100;
            remaining = t[3] - now;
        } else {
            stage = 4;
            progress = 100;
        }
        status = GetUITextW(W::kStageStatus[stage - 1]);
        time = W::TimeText(remaining);
        visible = true;
        // Redrawn on a stage change alone, not on each refresh. The state is set first because the
        // button and result texts are chosen by it.
        if (stage != m_nState) {
            SetCultivationState(stage);
            SetBtnInfo();
            SetCultivationInfo();
        }
    } else if (m_SeedSlot.HasItemData()) {
        const TB_CULTIVATION* seed = CTableManager::FindCultivation(m_SeedSlot.GetItemId());
        const TB_POLLEN* potRow = CTableManager::FindPollen(pot->pollenIndex);
        if (seed && potRow) {
            // For a seed placed but not planted, this previews the growth time with the pot's
            // reduction: 120 minutes and 25 percent give 120 - 30 = 90 minutes, passed on as 5400
            // seconds. A reduction above 100 percent gives 0.
            const double growthMinutes = seed->growthMinutes;
            auto minutes = static_cast<std::int64_t>(growthMinutes - growthMinutes * potRow->growthReductionPercent * 0.01);
            if (minutes < 1) minutes = 0;
            time = W::TimeText(minutes * 60);
            progress = 0;
            visible = true;
        }
    }
    // With the second care item used, anything but stage 1 is shown with the stage 2 text and no
    // time. This changes the display alone; m_nState keeps the stage worked out above.
    if (pot->values[1] != 0 && stage != 1) {
        status = GetUITextW(W::kStageStatus[1]);
        time.clear();
        progress = 0;
        visible = false;
    }
    InvokeRoot("UpdateCultivationStatus", {status.c_str(), time.c_str(), static_cast<double>(progress), visible});
}

void CultivationDialog_cl::SetCultivationState(int state) {
    if (IsOpen()) InvokeRoot("SetProgressEffect", {state == 1, state >= 2 && state <= 4});
    m_nState = state;
}

void CultivationDialog_cl::SetBtnInfo() {
    namespace W = CultivationWindow;
    const MyRoomPollenInfo* pot = Pot();
    std::wstring care[2];
    bool enabled[2] = {};
    for (int k = 0; k < 2; ++k) {
        // values[0] belongs to kCareItem1 and values[1] to kCareItem2; non-zero means used on this
        // pot. A care button is enabled while the pot is growing, the item is unused and the
        // player owns one.
        const bool used = pot && pot->values[k] != 0;
        care[k] = GetUITextW(used ? W::kCareUsed : W::kCareUnused);
        enabled[k] = !used && m_nState == 1 && W::OwnsItem(k == 0 ? kCareItem1 : kCareItem2);
    }
    const std::uint32_t mainId = W::MainButtonText(m_nState);
    const std::wstring main = mainId ? GetUITextW(mainId) : std::wstring();
    InvokeRoot("SetBtnInfo", {care[0].c_str(), care[1].c_str(), main.c_str(), enabled[0], enabled[1],
                              m_SeedSlot.HasItemData()});
}

void CultivationDialog_cl::SetCultivationInfo() {
    namespace W = CultivationWindow;
    const MyRoomPollenInfo* pot = Pot();
    if (!pot || !m_SeedSlot.HasItemData()) return;
    const W::ItemTexts seed = W::TextsOf(m_SeedSlot.GetItemId());
    W::ItemTexts result;
    if (const TB_CULTIVATION* row = CTableManager::FindCultivation(m_SeedSlot.GetItemId()))
        result = W::TextsOf(ResultItemOf(*row, m_nState, pot->values[1] != 0));
    const std::wstring count = std::to_wstring(pot->helpers.size());
    const std::wstring helpers =
        pot->helpers.empty() ? std::wstring() : FormatUITextW(W::kHelperCountText, {count.c_str(), count.c_str()});
    InvokeRoot("SetCultivationInfo", {seed.name.c_str(), static_cast<double>(seed.grade), result.icon.c_str(),
                                      result.mask.c_str(), result.name.c_str(), static_cast<double>(seed.grade),
                                      helpers.c_str()});
}

void CultivationDialog_cl::SetSubItem() {
    namespace W = CultivationWindow;
    const MyRoomPollenInfo* pot = Pot();
    if (!pot) return;
    const W::ItemTexts a = W::TextsOf(kCareItem1), b = W::TextsOf(kCareItem2);
    // A care item stays lit after its use on this pot, when the last one may have left the
    // inventory.
    const bool litA = W::OwnsItem(kCareItem1) || pot->values[0] != 0;
    const bool litB = W::OwnsItem(kCareItem2) || pot->values[1] != 0;
    InvokeRoot("SetSubItem", {a.icon.c_str(), a.mask.c_str(), 1.0, a.name.c_str(), b.icon.c_str(), b.mask.c_str(), 1.0,
                              b.name.c_str(), litA, litB});
}

void CultivationDialog_cl::SetHelperList() {
    namespace W = CultivationWindow;
    const MyRoomPollenInfo* pot = Pot();
    if (!pot) return;
    for (std::size_t i = 0; i < pot->helpers.size(); ++i) {
        const MyRoomPollenHelper& helper = pot->helpers[i];
        const int frame = CPhotoManager::GetPhotoFrameIndex(helper.bytes[0], helper.bytes[1],
                                                            static_cast<int>(helper.value));
        const std::wstring photo = CPhotoManager::GetPhotoImagePath(static_cast<int>(helper.value), W::kHelperPhotoSlot);
        InvokeRoot("SetHelper",
                   {static_cast<double>(i), static_cast<double>(frame), helper.name.c_str(), photo.c_str()});
    }
}

void CultivationDialog_cl::SetHelperNewMark() {
    const MyRoomPollenInfo* pot = Pot();
    // pot->state is the number of helpers already seen, as stored by onChangeCultivationTab: 2
    // with 5 helpers shows the mark. Each step down the movie tree may yield null, and then
    // nothing is set.
    const bool unseen = pot && pot->state < pot->helpers.size();
    VSmartPtr<VScaleformValue> root = GetMovieValue(kValueName);
    VSmartPtr<VScaleformValue> tab = root ? root->GetMemberValue("tab1") : nullptr;
    VSmartPtr<VScaleformValue> mark = tab ? tab->GetMemberValue("NewMark") : nullptr;
    if (mark) mark->SetMember("visible", unseen);
}

// ---- Buttons and items ----------------------------------------------------------------------

ScaleformListenerResult_t* CultivationDialog_cl::onClickCultivationBtn(VOnExternalInterfaceCall*) {
    namespace W = CultivationWindow;
    // The main button's meaning follows m_nState: plant, cancel or harvest. The first two ask
    // first and act in the answer handler; a harvest is sent at once. The handlers hold this, so
    // the window must outlive an open box.
    switch (m_nState) {
        case 0:
            if (m_SeedSlot.HasItemData()) W::Box(kPlantBox, [this](int button) { OnPlantAnswer(button); });
            break;
        case 1: {
            const MyRoomPollenInfo* pot = Pot();
            if (!pot || !CTableManager::FindCultivation(pot->cultivationItemId)) break;
            const std::wstring name = W::TextsOf(pot->cultivationItemId).name;
            W::Box(kCancelBox, [this](int button) { OnCancelAnswer(button); }, name.c_str());
            break;
        }
        case 2:
        case 3:
        case 4:
            W::Socket().send_eSUB_CMD_MYROOM_POLLEN_HARVEST(static_cast<std::uint32_t>(m_nPotNumber));
            break;
        default:
            break;
    }
    return nullptr;
}

void CultivationDialog_cl::OnPlantAnswer(int button) {
    // Button 0 is the agreeing one. The pot and seed are tested again because the window may have
    // been closed while the box was open.
    if (button != 0 || m_nPotNumber == 0 || !m_SeedSlot.HasItemData()) return;
    CultivationWindow::Socket().send_eSUB_CMD_MYROOM_POLLEN_CULTIVATION(static_cast<std::uint32_t>(m_nPotNumber),
                                                                       m_nSeedBag, m_nSeedSlotIndex);
}

void CultivationDialog_cl::OnCancelAnswer(int button) {
    if (button != 0 || m_nPotNumber == 0) return;
    CultivationWindow::Socket().send_eSUB_CMD_MYROOM_PLLLEN_CANCEL(static_cast<std::uint32_t>(m_nPotNumber));
}

ScaleformListenerResult_t* CultivationDialog_cl::onClickCultivationItem(VOnExternalInterfaceCall* call) {
    namespace W = CultivationWindow;
    const std::uint32_t itemId = UIArgInt(call, 0) == 0 ? kCareItem1 : kCareItem2;
    const W::ItemTexts item = W::TextsOf(itemId);
    if (!item.found) return nullptr;
    W::Box(kCareItemBox, [this, itemId](int button) { OnCareItemAnswer(button, itemId); }, item.name.c_str());
    return nullptr;
}

void CultivationDialog_cl::OnCareItemAnswer(int button, std::uint32_t itemId) {
    if (button != 0) return;
    InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
    InventoryDialog_cl::SlotRef where;
    // The slot is searched at answer time, since the inventory can change while the box is open.
    // With no such item left, nothing is sent.
    if (!inventory || !inventory->FindSlotRefByItemId(static_cast<std::int32_t>(itemId), where)) return;
    CultivationWindow::Socket().send_eSUB_CMD_MYROOM_POLLEN_ITEM_USE(static_cast<std::uint32_t>(m_nPotNumber),
                                                                    where.inventoryKind, where.slot);
}

ScaleformListenerResult_t* CultivationDialog_cl::onClickCultivationResult(VOnExternalInterfaceCall*) {
    return nullptr;
}

// ---- Helpers --------------------------------------------------------------------------------

ScaleformListenerResult_t* CultivationDialog_cl::onChangeCultivationTab(VOnExternalInterfaceCall* call) {
    MyRoomPollenInfo* pot = Pot();
    if (UIArgInt(call, 0) != 1 || !pot) return nullptr;
    // The seen count is sent and stored as one byte, hence the cap at 255.
    const std::size_t helpers = std::min<std::size_t>(pot->helpers.size(), 255);
    if (pot->state < helpers) {
        CultivationWindow::Socket().send_eSUB_CMD_MYROOM_PLLLEN_CANCEL_Sub56(static_cast<std::uint32_t>(m_nPotNumber),
                                                                            static_cast<std::uint8_t>(helpers));
        // Stored at once, so choosing the tab again without new helpers sends nothing.
        pot->state = static_cast<std::uint8_t>(helpers);
    }
    return nullptr;
}

ScaleformListenerResult_t* CultivationDialog_cl::onRightClickHelper(VOnExternalInterfaceCall* call) {
    const MyRoomPollenInfo* pot = Pot();
    const int index = UIArgInt(call, 0);
    if (!GetIconManagerValue() || !pot || index < 0 || index >= static_cast<int>(pot->helpers.size())) return nullptr;
    // Remembered because the menu choice arrives later in OnHelperMenuClick, whose cases 0, 1 and
    // 2 match the numbers in the entries.
    m_nSelectedHelper = index;
    const RightMenuEntry entries[] = {{GetUITextW(501), 0, true}, {GetUITextW(642), 1, true}, {GetUITextW(506), 2, true}};
    OpenRightMenu(kHelperMenuType, entries);
    return nullptr;
}

void CultivationDialog_cl::OnHelperMenuClick(int choice) {
    namespace W = CultivationWindow;
    const MyRoomPollenInfo* pot = Pot();
    // The list may have changed since the right click, so the index is tested again before use.
    if (!pot || m_nSelectedHelper < 0 || m_nSelectedHelper >= static_cast<int>(pot->helpers.size())) return;
    const MyRoomPollenHelper& helper = pot->helpers[static_cast<std::size_t>(m_nSelectedHelper)];
    switch (choice) {
        case 0:
            W::Socket().send_eSUB_CMD_OTHER_CHARACTER_INFO(helper.helperId, 1, 1);
            break;
        case 1:
            if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) {
                if (!chat->IsInputActive()) chat->ActivateInput();
                chat->SetDropdownSelected(5, helper.name);
            }
            break;
        case 2:
            if (CCommunityManager::GetInstance().FindFriend(helper.helperId))
                W::Box(kAlreadyFriendBox, nullptr);
            else
                W::Socket().send_eSUB_CMD_FRIEND_INVITE(helper.name.c_str());
            break;
        default:
            break;
    }
}

// ---- Tooltips -------------------------------------------------------------------------------

bool CultivationDialog_cl::OnOverSlot(int slot) {
    InGamePanel_cl* panel = GetInGamePanel();
    if ((panel && panel->IsDragging(false)) || slot != 0) return false;
    m_dwState |= eDialogState_SlotHover;
    RemoveShownTooltip();
    if (m_SeedSlot.HasItemData())
        if (ToolTip_cl* tooltip = GetToolTip()) {
            const VUserInterfaceItem copy = m_SeedSlot;
            tooltip->ShowItemTooltip(copy, nullptr, nullptr, nullptr);
            m_dwState |= eDialogState_ToolTipShown;
        }
    return true;
}

bool CultivationDialog_cl::OnOutSlot(int) {
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    RemoveShownTooltip();
    return true;
}

ScaleformListenerResult_t* CultivationDialog_cl::onOverCultivationItem(VOnExternalInterfaceCall* call) {
    const MyRoomPollenInfo* pot = Pot();
    if (!pot) return nullptr;
    // Stays 0 when the seed has no cultivation row, and the lookup below is then skipped. The
    // result tooltip uses ResultItemOf with the same inputs as SetCultivationInfo, so both name
    // the same item.
    std::uint32_t itemId = 0;
    switch (UIArgInt(call, 0)) {
        case 0:
            if (!m_SeedSlot.HasItemData()) return nullptr;
            if (const TB_CULTIVATION* row = CTableManager::FindCultivation(m_SeedSlot.GetItemId()))
                itemId = ResultItemOf(*row, m_nState, pot->values[1] != 0);
            break;
        case 1:
            itemId = kCareItem1;
            break;
        case 2:
            itemId = kCareItem2;
            break;
        default:
            return nullptr;
    }
    if (const TB_ITEM* row = itemId ? CTableManager::FindItem(itemId) : nullptr) {
        const TB_ITEM copy = *row;
        ShowItemToolTip(copy);
    }
    return nullptr;
}

ScaleformListenerResult_t* CultivationDialog_cl::onOutCultivationItem(VOnExternalInterfaceCall*) {
    RemoveShownTooltip();
    return nullptr;
}

// ---- Answers ----------------------------------------------------------------------------------

void CultivationDialog_cl::RefreshAll() {
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>(CultivationWindow::kInventoryIndex);
    if (!inventory) return;
    const MyRoomPollenInfo* pot = Pot();
    // A pot no longer found drops the seed. For a planted pot an empty slot is filled, a different
    // item is replaced, and the same id is left as it is. In an unplanted pot, a seed the player
    // has placed stays.
    if (!pot) {
        DropSeed(true);
    } else if (pot->cultivationItemId != 0) {
        if (!m_SeedSlot.HasItemData()) {
            FillPlantedSeed(pot->cultivationItemId);
            m_SeedSlot.Show(true, 0, 0);
        } else if (m_SeedSlot.GetItemId() != pot->cultivationItemId) {
            DropSeed(true);
            FillPlantedSeed(pot->cultivationItemId);
            m_SeedSlot.Show(true, 0, 0);
        }
    }
    UpdateCultivationStatus();
    SetBtnInfo();
    SetCultivationInfo();
    SetSubItem();
    SetHelperList();
    SetHelperNewMark();
}

void CultivationDialog_cl::ClearAll() {
    // This runs before the movie test so that the inventory slot is freed even without a movie.
    // The icon is not hidden here, as ClearCultivation follows, and the emptied slot makes
    // SetBtnInfo report no seed.
    DropSeed(false);
    if (!FindMovieValue(kValueName)) return;
    InvokeRoot("ClearCultivation");
    InvokeRoot("ClearHelperList");
    SetCultivationState(0);
    SetBtnInfo();
    SetSubItem();
}

void CultivationDialog_cl::OnHarvestResult(std::uint32_t itemId, std::int16_t count, std::uint8_t kind) {
    namespace W = CultivationWindow;
    const W::ItemTexts item = W::TextsOf(itemId);
    // An item without its table rows, or a missing movie, shows no result and plays no sound.
    if (!FindMovieValue(kValueName) || !item.found) return;
    const std::wstring title = GetUITextW(kind == 1 ? W::kHarvestTitleKind1 : W::kHarvestTitle);
    const std::wstring number = std::to_wstring(count);
    const std::wstring countText = FormatUITextW(W::kHarvestCountText, {number.c_str()});
    InvokeRoot("SetResult", {title.c_str(), item.icon.c_str(), item.mask.c_str(), static_cast<double>(count),
                             item.name.c_str(), countText.c_str()});
    CUISoundManager::PlayActSound("Harvest_Success", 4);
}
