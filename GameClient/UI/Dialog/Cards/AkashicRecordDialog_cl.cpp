/*
 * Runs a card-making window whose four pages share one target card, one material list and one
 * price. A dropped card becomes the target in OnMoveItemIcon, materials follow through
 * AddMaterialFromInventory, and the page's refresh method sends price and button state to the
 * movie. The action button opens a confirmation, acceptance starts a movie effect, and the request
 * leaves for the server when the movie reports the effect's end. Cards held here stay marked in
 * their inventory slots, so each mark set on placing has to be taken back on removal or reset.
 */
#include "UI/Dialog/Cards/AkashicRecordDialog_cl.h"

#include <algorithm>
#include <cmath>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CHelperManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "Network/Records/ItemRecords.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_COMBINATION.h"
#include "Table/Rows/TB_AKASHIC_MAKE.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_ITEM.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/Dialog/Hud/UpgradeResultUI_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"

QM_REGISTER_INGAME_UI(AkashicRecordDialog_cl);

namespace {

using Value = Scaleform::GFx::Value;
using Dialog = AkashicRecordDialog_cl;

// Entry n of each four-entry table below belongs to page value n, in the order synthesis, imprint,
// hidden convert, combine. The tables and the page constants have to be reordered together. Code
// that indexes them with m_nPage checks the range first, because the tab number comes from the
// movie.
constexpr const char* kPageValues[4] = {"page0", "page1", "page2", "page3"};
constexpr const char* kClearFunctions[4] = {"ClearSynthesisPage", "ClearImprintPage", "ClearHiddenConvertPage",
                                            "ClearCombinePage"};
constexpr const char* kButtonFunctions[4] = {"SetSynthesisButtonDisabled", "SetImprintButtonEnabled",
                                             "SetHiddenConvertButtonEnabled", "SetCombineButtonEnabled"};
constexpr const char* kPriceFunctions[4] = {"SetSynthesisPrice", "SetImprintPrice", "SetHiddenConvertPrice",
                                            "SetCombinePrice"};
constexpr const char* kEffectFunctions[4] = {"SetSynthesisEffectAni", "StartImprintEffect", "StartHiddenConvertEffect",
                                             "SetCombineEffectAni"};
constexpr int kSlotRuleTypes[4] = {17, 18, 19, 20};
constexpr int kNoPageConfirm[4] = {6047, 6065, 6067, 6066};
constexpr int kImprintRecipeConfirm = 6066;
constexpr std::uint32_t kRarityText = 101013;
constexpr std::uint32_t kSynthesisEventId = 2;
constexpr int kEquipmentWindow = 1;
constexpr std::uint32_t kRootTexts[6] = {6036, 100010, 100020, 100030, 65037, 1470};


namespace CardRow {
inline std::wstring Image(const TB_AKASHIC_RECORDS& r) { return GetAkashicCardImageNameW(r) + L".png"; }
inline std::wstring Name(const TB_AKASHIC_RECORDS& r) { return GetUITextW(r.nameTextId); }
}  // namespace CardRow

const TB_AKASHIC_RECORDS* CardOf(std::uint32_t itemId) { return CTableManager::FindAkashicRecords(itemId); }
// The item id is signed, so a negative one is turned away before the cast; -1 would otherwise be
// looked up as 4294967295.
const TB_AKASHIC_RECORDS* CardOfSlot(const VUserInterfaceItem& slot) {
    return slot.GetItemData().itemId >= 0 ? CardOf(static_cast<std::uint32_t>(slot.GetItemData().itemId)) : nullptr;
}

// The experience share of a card, in per cent of its maximum; 0 for a
// maximum of 0.
float ExpPercent(std::uint32_t exp, std::uint32_t maximum) {
    // The conversion to float comes before the multiplication, so a large experience value can't
    // overflow 32 bits. 250 of 1000 gives 25.
    return maximum > 0 ? static_cast<float>(exp) * 100.0f / static_cast<float>(maximum) : 0.0f;
}

// The table's grade counts from 0 and the movie's from 1: a row with grade 2 is shown as 3, and a
// slot without an item row as 1.
int GradeOf(const VUserInterfaceItem& slot) {
    return slot.GetItemRow() ? slot.GetItemRow()->grade + 1 : 1;
}

// Each byte of the path becomes one wide character, with no text decoding, so icon paths have to
// be plain ASCII.
std::wstring MaterialImage(const VUserInterfaceItem& slot) {
    const std::string icon = slot.GetIconPath(0);
    return std::wstring(icon.begin(), icon.end());
}

// The system event bonus of synthesis (ten-thousandths), 0 outside the play scene.
std::uint32_t SynthesisBonus(std::uint32_t exp) {
    if (exp == 0) return 0;
    auto* play = dynamic_cast<PlayScene*>(SceneManager::GetInstance().GetScene("PlayScene"));
    const std::uint32_t event = play ? play->GetSystemEventValue(kSynthesisEventId) : 0;
    if (event == 0) return 0;
    // An event value of 5000 with 301 experience gives 150.5, and the cast drops the fraction to
    // 150.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(static_cast<double>(event) / 10000.0 * exp));
}

// Several rows may name the same card. The one with the lowest key wins, so the answer doesn't
// depend on the order in which the table is walked. Null when no row names the card.
const TB_AKASHIC_MAKE* ImprintPriceRow(std::int32_t cardId) {
    const TB_AKASHIC_MAKE* best = nullptr;
    for (const TB_AKASHIC_MAKE& row : CTableManager::GetTable<TB_AKASHIC_MAKE>())
        if (static_cast<std::int32_t>(row.cardId) == cardId && (!best || row.key < best->key)) best = &row;
    return best;
}

MessageBoxDialog_cl* MakingMessageBox() { return UIManager::GetInstance().GetMessageBox(); }

void SetCursor(int type) { UIManager::GetInstance().GetInputHandler().SetMouseCursorType(type, true); }

}  // namespace

// The four action buttons share one handler, which works from m_nPage, while each effect-end
// callback has its own handler that names its page. The handlers that read argument 0 as a number
// are registered with "n". The table is static because the returned span points into it after the
// function has ended.
std::span<const UICallbackEntry> AkashicRecordDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadAkashicrecordMake"),
        UILoadCallback("onLoadAkashicrecordSynthesisPage", "page0"),
        UILoadCallback("onLoadAkashicrecordImprintPage", "page1"),
        UILoadCallback("onLoadAkashicrecordHiddenConvertPage", "page2"),
        UILoadCallback("onLoadAkashicrecordCombinePage", "page3"),
        UICallback<&Dialog::onAkashicrecordMakeTabClick>("onAkashicrecordMakeTabClick", "n"),
        UICallback<&Dialog::onClickClearTargetCard>("onClickClearTargetCard", "*"),
        UICallback<&Dialog::onOverAkashicGroupCard>("onOverAkashicGroupCard", "n"),
        UICallback<&Dialog::onOutAkashicGroupCard>("onOutAkashicGroupCard", "*"),
        UICallback<&Dialog::onClickActionButton>("onClickAkashicrecordSynthesisBtn", "*"),
        UICallback<&Dialog::onSynthesisEffectAniEnd>("onSynthesisEffectAniEnd", "*"),
        UICallback<&Dialog::onClickActionButton>("onClickAkashicRecordImprint", "*"),
        UICallback<&Dialog::onEndImprintEffect>("onEndImprintEffect", "*"),
        UICallback<&Dialog::onClickActionButton>("onClickAkashicRecordHiddenConvert", "*"),
        UICallback<&Dialog::onEndHiddenConvertEffect>("onEndHiddenConvertEffect", "*"),
        UICallback<&Dialog::onClickActionButton>("onClickAkashicRecordCombine", "*"),
        UICallback<&Dialog::onEndCombineEffect>("onEndCombineEffect", "*"),
        UICallback<&Dialog::onClickRemoveAkashicMaterial>("onClickRemoveAkashicMaterial", "n"),
    };
    return kTable;
}

void AkashicRecordDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kRootValue);
}

InventoryDialog_cl* AkashicRecordDialog_cl::_Inventory() {
    if (!m_pInventory) m_pInventory = FindInGameDialog<InventoryDialog_cl>();
    return m_pInventory;
}

// The mode is read back from the panel, where RefreshPage put the page's rule type, so slots
// touched here are updated under the same rule as the rest of the inventory. Without a panel it is
// 0, the value Close also sets.
int AkashicRecordDialog_cl::_SlotRuleType() const {
    const InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetItemActionMode() : 0;
}

int AkashicRecordDialog_cl::GetMaterialCount() const {
    return static_cast<int>(std::count_if(m_Materials.begin(), m_Materials.end(), [](const Material& m) { return m.used; }));
}

// ---- Opening and closing ---------------------------------------------------------------

void AkashicRecordDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    InGamePanel_cl* panel = GetInGamePanel();
    if (!(GetState() & eDialogState_Initialized)) {
        if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        SetStaticTexts();
        m_dwState |= eDialogState_Initialized;
    }
    // The pointer arrives untyped, so the caller must pass a CNpc pointer or null; nothing here
    // can detect another type. m_nNpcId keeps its old value when there is no NPC, which is why
    // m_bOpenedOnNpc records whether the id belongs to this opening. Close relies on that flag.
    auto* npc = static_cast<CNpc*>(openData);
    m_bOpenedOnNpc = npc != nullptr;
    if (npc) {
        npc->SetActiveFunction(kWindowIndex);
        if (npc->GetID() != m_nNpcId) m_nNpcId = npc->GetID();
    }
    m_pInventory = FindInGameDialog<InventoryDialog_cl>();
    // Toggle would close an inventory that is already open, so it is called just for a closed one.
    if (m_pInventory && !m_pInventory->IsOpen() && panel) panel->Toggle(InventoryDialog_cl::kWindowIndex, nullptr);
    m_nPage = kPageSynthesis;
    RefreshPage();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

// The reset comes early because it hands the target and the materials back to their inventory
// slots. The action mode returns to 0 before the inventory and equipment windows are asked to
// refresh, so both refreshes come after the page's rule is gone.
void AkashicRecordDialog_cl::Close() {
    InGameWindow_cl::Close();
    ResetCurrentPage();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
    if (CNpc* npc = m_bOpenedOnNpc ? CNpc::Find(m_nNpcId) : nullptr) npc->ClearActiveFunction(kWindowIndex);
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel) panel->SetItemActionMode(0);
    if (m_pInventory) m_pInventory->RequestSlotRefresh(true);
    if (panel)
        if (auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(kEquipmentWindow)) equipment->RefreshSlotModes();
    // Accepting a confirmation locks the cursor mode and OnEffectEnd unlocks it. A window closed
    // in the middle of an effect needs the unlock here.
    if (panel) panel->SetCursorModeLock(false);
    // A confirmation still on screen holds a callback into this dialog, so it goes away with the
    // window.
    if (MessageBoxDialog_cl* box = MakingMessageBox()) box->CloseCurrentMessageBox();
}

void AkashicRecordDialog_cl::SetStaticTexts() {
    const auto text = [](std::uint32_t id) { return GetUITextW(id); };
    std::vector<std::wstring> root;
    for (std::uint32_t id : kRootTexts) root.push_back(text(id));
    InvokeRoot("SetText", {root[0].c_str(), root[1].c_str(), root[2].c_str(), root[3].c_str(), root[4].c_str(),
                           root[5].c_str()});
    struct PageTexts {
        const char* function;
        std::vector<std::uint32_t> ids;
    };
    const PageTexts pages[4] = {{"SetSynthesisText", {100015, 100016, 100011}},
                                {"SetImprintText", {100025, 100026, 100028, 100027, 100021, 100022}},
                                {"SetHiddenConvertText", {100037, 100038, 100031}},
                                {"SetCombineText", {65038, 65039, 65041, 65040, 65042}}};
    for (int page = 0; page < 4; ++page) {
        if (!FindMovieValue(kPageValues[page])) return;
        // All strings are stored before the first argument is built. The arguments point into the
        // strings, and adding another string could move the earlier ones.
        std::vector<std::wstring> texts;
        for (std::uint32_t id : pages[page].ids) texts.push_back(text(id));
        std::vector<Value> args;
        for (const std::wstring& t : texts) args.emplace_back(t.c_str());
        switch (args.size()) {
            case 3: InvokeMovieValue(kPageValues[page], pages[page].function, {args[0], args[1], args[2]}); break;
            case 5:
                InvokeMovieValue(kPageValues[page], pages[page].function, {args[0], args[1], args[2], args[3], args[4]});
                break;
            // The default case reads six arguments, so an id list in the table above must have
            // exactly three, five or six entries.
            default:
                InvokeMovieValue(kPageValues[page], pages[page].function,
                                 {args[0], args[1], args[2], args[3], args[4], args[5]});
                break;
        }
    }
}

// Called for a new tab, for an opening and after a server result. It releases everything the
// window holds, clears the page in the movie and then makes the inventory and equipment windows
// show their slots for the page's rule.
void AkashicRecordDialog_cl::RefreshPage() {
    ResetCurrentPage();
    InGamePanel_cl* panel = GetInGamePanel();
    if (m_nPage >= 0 && m_nPage < 4) {
        InvokeMovieValue(kPageValues[m_nPage], kClearFunctions[m_nPage]);
        // OnMakeResult can lead here while the window is closed. Setting the mode then would leave
        // a page's slot rule in force with no Close to remove it.
        if (IsOpen() && panel) panel->SetItemActionMode(kSlotRuleTypes[m_nPage]);
    }
    if (m_pInventory) m_pInventory->RequestSlotRefresh(false);
    if (panel && panel->IsDragging(false)) panel->ClearDragIcon(false);
    if (panel)
        if (auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(kEquipmentWindow)) equipment->RefreshSlotModes();
}

// The slot is searched by the card's serial and not by its stored place, so a target that was
// moved within the inventory is still found. Null when there is no target or the card is gone.
VUserInterfaceItem* AkashicRecordDialog_cl::_TargetInventorySlot() {
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory || m_TargetSlot.IsSlotEmpty()) return nullptr;
    return inventory->FindSlotByServerID(m_TargetSlot.GetItemData().serial);
}

// Returns the window to a page without target or materials. m_nPrice is not cleared here: without
// a target the refresh methods show a price of 0, and OnMoveItemIcon zeroes the field before the
// next target is stored.
void AkashicRecordDialog_cl::ResetCurrentPage() {
    ++m_iPageResets;
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory) return;
    m_bEffectPlaying = false;
    m_nSynthesisExp = 0;
    InvokeRoot("ClearTargetCardInfo");
    m_dwState &= ~eDialogState_SlotHover;
    if (m_dwState & eDialogState_ToolTipShown) RemoveShownTooltip();
    // This has to come before m_TargetSlot is cleared, because the lookup needs the target's
    // serial. Placing a target either locks the slot or raises its use count, depending on the
    // stack size, and both marks are taken back here.
    if (VUserInterfaceItem* held = _TargetInventorySlot()) {
        held->SetItemFlag(VUserInterfaceItem::kItemLocked, false);
        held->DecrementUseCount();
    }
    m_TargetSlot.Clear();
    m_nTargetCardId = -1;
    ClearMaterials();
    SetCursor(0);
    inventory->ClearSelectionMarks();
    if (InGamePanel_cl* panel = GetInGamePanel()) {
        if (auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(kEquipmentWindow)) equipment->RefreshSlotModes();
    }
    inventory->RequestSlotRefresh(false);
    // Just the current page's own state is cleared, and on a tab change m_nPage already names the
    // new page. Counters of the page being left therefore stay stale until that page is entered
    // again and passes through here. The combine page's boost sum is the exception:
    // _PlaceCombineTarget zeroes it.
    switch (m_nPage) {
        case kPageSynthesis:
            InvokeMovieValue("page0", "ClearSynthesisPage");
            RefreshSynthesisState(false);
            break;
        case kPageImprint:
            m_nImprintOtherCount = 0;
            m_bImprintRecipeCard = false;
            InvokeMovieValue("page1", "ClearImprintPage");
            RefreshImprintState();
            break;
        case kPageHiddenConvert:
            m_bHiddenMaterial = false;
            InvokeMovieValue("page2", "ClearHiddenConvertPage");
            RefreshHiddenConvertState();
            break;
        case kPageCombine:
            InvokeMovieValue("page3", "ClearCombinePage");
            RefreshCombineState();
            break;
        default: break;
    }
}

// ---- The target card --------------------------------------------------------------------

bool AkashicRecordDialog_cl::OnMoveItemIcon(VUserInterfaceItem* slot, int) {
    if (!m_pInventory || !slot || !slot->HasItemData()) return false;
    const TB_AKASHIC_RECORDS* card = CardOfSlot(*slot);
    if (!card) return false;
    // The slot is copied first: the reset below may redraw the inventory.
    const VUserInterfaceItem dropped = *slot;
    // A new target replaces the old one through a full reset, which also gives back the materials
    // chosen for the old card.
    if (HasTargetCard()) ResetCurrentPage();
    // Synthesis takes a lone card as its target; a slot holding two or more gets the message box
    // instead.
    if (m_nPage == kPageSynthesis && dropped.GetCount() != 1) {
        if (MessageBoxDialog_cl* box = MakingMessageBox()) box->ShowMessageBox(kSingleCardBox, kSingleCardBox, nullptr);
        return false;
    }
    m_nSynthesisExp = 0;
    m_nPrice = 0;
    const int skillGroup = GetAkashicCardTypeGroup(card);
    // A card without a skill group can't become a target on any page.
    if (skillGroup < 0) return false;
    const std::wstring name = CardRow::Name(*card);
    const std::wstring image = CardRow::Image(*card);
    InvokeRoot("SetTargetCardInfo", {name.c_str(), static_cast<int>(card->rarity), static_cast<int>(card->rank), (card->hidden == 1),
                                     image.c_str()});
    const std::wstring skillText = UIManager::GetAkashicEffectNameW(card);
    const std::wstring skillImage = UIManager::GetAkashicEffectDescriptionW(card);
    InvokeRoot("SetTargetCardSkillInfo", {skillGroup, skillText.c_str(), skillImage.c_str()});
    // The copy is bound to this window but keeps the bag and index of the inventory slot it came
    // from. OnEffectEnd sends these as the target's place, and InsertSynthesisMaterial compares
    // them to refuse the target as its own material.
    m_TargetSlot.CopyFrom(dropped);
    (void)m_TargetSlot.Init(kWindowIndex, 0, dropped.GetOwnerIndex(), dropped.GetItemData(), dropped.GetBag(), true);
    m_nTargetCardId = dropped.GetItemData().itemId;
    const std::uint32_t maximum = card->maxExp;
    // The bar stops at 100, and a card with a maximum of 0 is shown as full: 1200 of 1000 gives
    // 100, 400 of 1000 gives 40.
    const float current =
        maximum > 0 ? std::min(100.0f, ExpPercent(dropped.GetItemData().value32, maximum)) : 100.0f;
    InvokeRoot("SetTargetCardExp", {current, 0.0});
    SetTargetCardGroupInfo(card->groupKey);
    // The bag's selection marks go before the target's slot is marked: the
    // mark is the same item flag, and the target keeps its own.
    m_pInventory->ClearSelectionMarks();
    if (VUserInterfaceItem* held = _TargetInventorySlot()) {
        // From a stack one card is counted as used, so the others can still serve as materials. A
        // lone card is locked, and _CommonInsertChecks refuses locked slots.
        if (held->GetCount() > 1) {
            held->IncrementUseCount();
            SetCursor(kCursorStackCard);
        } else {
            held->SetItemFlag(VUserInterfaceItem::kItemLocked, true);
            SetCursor(kCursorSingleCard);
        }
    }
    InGamePanel_cl* panel = GetInGamePanel();
    if (!m_pInventory->IsOpen() && panel) panel->Toggle(InventoryDialog_cl::kWindowIndex, nullptr);
    m_pInventory->RequestSlotRefresh(false);
    if (panel)
        if (auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(kEquipmentWindow)) equipment->RefreshSlotModes();
    switch (m_nPage) {
        case kPageSynthesis: RefreshSynthesisState(false); return true;
        case kPageImprint: return _PlaceImprintTarget(*card);
        case kPageHiddenConvert: return _PlaceHiddenConvertTarget(*card);
        case kPageCombine: return _PlaceCombineTarget(*card);
        default: return true;
    }
}

// Brings a card back as the target by its serial, through the same path as a drop by hand, so
// marks, experience bar and page state are all rebuilt. A serial the inventory doesn't hold
// changes no target.
void AkashicRecordDialog_cl::OnItemDrop(int type, int slot, const STItemInfo& item) {
    ++m_iDrops;
    m_i64ComposeSerial = item.serial;
    InventoryDialog_cl* inventory = _Inventory();
    VUserInterfaceItem* held = inventory ? inventory->FindSlotByServerID(item.serial) : nullptr;
    if (!held) return;
    // The slot takes the answer's experience before it becomes the target.
    held->GetItemData().value32 = item.value32;
    (void)OnMoveItemIcon(held, 0);
}

// The list of cards in the target's group comes from the card book dialog, normal cards first and
// hidden ones after them. If the book or the group can't be found, the movie is not called.
void AkashicRecordDialog_cl::SetTargetCardGroupInfo(std::uint32_t groupId) {
    if (!FindMovieValue(kRootValue)) return;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* book = panel ? panel->GetDialogAs<AkashicRecordBookDialog_cl>(AkashicRecordBookDialog_cl::kWindowIndex) : nullptr;
    const AkashicCardGroup* group = book ? book->FindCardGroup(groupId) : nullptr;
    if (!group) return;
    Value list;
    CreatePanelMovieArray(list, true);
    if (!list.IsArray()) return;
    std::vector<std::wstring> icons;
    // The rows keep pointers into these strings. Room for all entries is reserved at the start
    // because a reallocation would move the strings and leave the earlier rows with dead pointers.
    icons.reserve(group->m_Normal.size() + group->m_Hidden.size());
    const auto add = [&](const AkashicCardGroup::Entry& entry, bool hidden) {
        icons.push_back(AkashicRecordBookDialog_cl::GetCardIconPath(entry.cardId));
        Value row;
        CreatePanelMovieObject(row, true);
        row.SetMember("sIconPath", icons.back().c_str());
        row.SetMember("nRank", entry.rank);
        row.SetMember("nRare", group->m_iRarity);
        row.SetMember("bHidden", hidden);
        // The id is passed as a double, which holds each 32-bit id exactly.
        row.SetMember("nId", static_cast<double>(entry.cardId));
        list.PushBack(row);
    };
    for (const AkashicCardGroup::Entry& entry : group->m_Normal) add(entry, false);
    for (const AkashicCardGroup::Entry& entry : group->m_Hidden) add(entry, true);
    InvokeRoot("SetTargetCardGroupInfo", {list});
}

// ---- Materials: the common steps ------------------------------------------------------------

VUserInterfaceItem* AkashicRecordDialog_cl::_MaterialSlot(const Material& material) {
    InventoryDialog_cl* inventory = _Inventory();
    VUserInterfaceItem* slot = inventory ? inventory->GetSlot(material.bag, material.slot) : nullptr;
    return slot && slot->HasItemData() && slot->GetItemData().serial == material.serial ? slot : nullptr;
}

// Tests common to all four pages. Once this returns true the slot has a card row, which is why the
// insert methods dereference CardOfSlot without another check.
bool AkashicRecordDialog_cl::_CommonInsertChecks(VUserInterfaceItem& slot) const {
    if (!HasTargetCard() || !slot.HasItemData() || slot.IsFull()) return false;
    if (slot.GetItemFlags() & VUserInterfaceItem::kItemLocked) return false;
    return CardOfSlot(slot) != nullptr;
}

int AkashicRecordDialog_cl::FindFreeMaterialEntry() const {
    for (std::size_t i = 0; i < m_Materials.size(); ++i)
        if (!m_Materials[i].used) return static_cast<int>(i);
    return -1;
}

// Raises the slot's use count once; _ReleaseMaterial or ClearMaterials lowers it again. With
// append the entry goes to the end of the list, otherwise the first unused entry is filled if
// there is one. The count is raised before UpdateSlotState, so the slot is updated with its new
// count.
void AkashicRecordDialog_cl::_TakeMaterial(VUserInterfaceItem& slot, const Material& material, bool append) {
    slot.IncrementUseCount();
    const int free = append ? -1 : FindFreeMaterialEntry();
    if (free >= 0)
        m_Materials[static_cast<std::size_t>(free)] = material;
    else
        m_Materials.push_back(material);
    slot.UpdateSlotState(_SlotRuleType(), 0, 0);
}

// Returns false for an index out of range or an unused entry. A material whose card has left its
// slot is still removed from the list and gives true; there is just no slot to update.
bool AkashicRecordDialog_cl::_ReleaseMaterial(int index) {
    if (index < 0 || index >= static_cast<int>(m_Materials.size()) || !m_Materials[static_cast<std::size_t>(index)].used)
        return false;
    if (VUserInterfaceItem* slot = _MaterialSlot(m_Materials[static_cast<std::size_t>(index)])) {
        slot->DecrementUseCount();
        slot->UpdateSlotState(_SlotRuleType(), 0, 0);
    }
    // Later entries move down by one: after index 1 is removed, the entry at 2 is found at 1. The
    // movie names materials by this index, so the remove methods report the same index to it right
    // afterwards.
    m_Materials.erase(m_Materials.begin() + index);
    return true;
}

// The slots are given back but the movie is not told; ResetCurrentPage clears the page there with
// a separate call.
void AkashicRecordDialog_cl::ClearMaterials() {
    for (const Material& material : m_Materials) {
        if (!material.used) continue;
        if (VUserInterfaceItem* slot = _MaterialSlot(material)) {
            slot->DecrementUseCount();
            slot->UpdateSlotState(_SlotRuleType(), 0, 0);
        }
    }
    m_Materials.clear();
}

// Built when the request is sent, since slots may have changed after the materials were chosen.
// The result can be shorter than m_Materials. Bag and slot are narrowed to the 8 and 16 bits of
// the request's position record.
std::vector<STItemPos> AkashicRecordDialog_cl::_MaterialPlaces() {
    std::vector<STItemPos> places;
    for (const Material& material : m_Materials) {
        // A material whose slot no longer holds its card is dropped.
        if (!material.used || !_MaterialSlot(material)) continue;
        places.push_back({static_cast<std::uint8_t>(material.bag), static_cast<std::uint16_t>(material.slot)});
    }
    return places;
}

bool AkashicRecordDialog_cl::AddMaterialFromInventory(std::int64_t serial) {
    InventoryDialog_cl* inventory = _Inventory();
    // No material is added while an effect runs, because the request sent at its end is built from
    // the current list.
    if (!inventory || m_bEffectPlaying) return false;
    VUserInterfaceItem* slot = inventory->FindSlotByServerID(serial);
    if (!slot) return false;
    switch (m_nPage) {
        case kPageSynthesis: return InsertSynthesisMaterial(*slot);
        case kPageImprint: return InsertImprintMaterial(*slot);
        case kPageHiddenConvert: return InsertHiddenConvertMaterial(*slot);
        case kPageCombine: return InsertCombineMaterial(*slot);
        default: return false;
    }
}

// Gold equal to the price is enough. Without a player the answer is false, which keeps the action
// button off.
bool AkashicRecordDialog_cl::_Affordable() const {
    const CMyPlayer* me = GetMyPlayer();
    return me && me->GetGold() >= static_cast<std::int64_t>(m_nPrice);
}

// The shared first step of the page refreshes. True means that there is no target and that the
// empty state has been shown: bar at 0, button off, price 0 drawn as affordable. The refresh
// method then stops and returns false.
bool AkashicRecordDialog_cl::_EmptyTargetRefresh(const char* page, const char* button, const char* price) {
    if (!HasTargetCard()) {
        InvokeRoot("SetTargetCardExp", {0.0, 0.0});
        InvokeMovieValue(page, button, {false});
        InvokeMovieValue(page, price, {0, true});
        return true;
    }
    return false;
}

// ---- Synthesis ----------------------------------------------------------------------------

bool AkashicRecordDialog_cl::InsertSynthesisMaterial(VUserInterfaceItem& slot) {
    if (!_CommonInsertChecks(slot)) return false;
    // The target's own slot can't feed its synthesis.
    if (slot.GetBag() == m_TargetSlot.GetBag() && slot.GetOwnerIndex() == m_TargetSlot.GetOwnerIndex()) return false;
    // In check mode the refresh says whether the bar still has room. A target at 60 percent with
    // 40 percent already added turns the next material away.
    if (!RefreshSynthesisState(true)) return false;
    if (GetMaterialCount() >= kSynthesisMaterials) return false;
    const TB_AKASHIC_RECORDS& card = *CardOfSlot(slot);
    // The entry keeps the price and the experience it contributes, bonus included, so that removal
    // takes away the same amounts that were added.
    Material material{true, slot.GetBag(), slot.GetOwnerIndex(), slot.GetItemData().serial,
                      static_cast<std::uint32_t>(slot.GetItemData().itemId), 0, 0, static_cast<std::int32_t>(card.materialPrice), false};
    const std::uint32_t exp = card.materialExp;
    material.gainedExp = exp + SynthesisBonus(exp);
    _TakeMaterial(slot, material, true);
    m_nSynthesisExp += material.gainedExp;
    m_nPrice += material.price;
    const std::wstring image = MaterialImage(slot);
    InvokeMovieValue("page0", "AddSynthesisMaterial",
                     {image.c_str(), GradeOf(slot), static_cast<int>(card.rank),
                      ExpPercent(slot.GetItemData().value32, card.maxExp)});
    RefreshSynthesisState(false);
    return true;
}

void AkashicRecordDialog_cl::RemoveSynthesisMaterial(int index) {
    if (index < 0 || index >= static_cast<int>(m_Materials.size())) return;
    const Material material = m_Materials[static_cast<std::size_t>(index)];
    if (!material.used || !CardOf(material.cardId)) return;
    // The amount this material added, whatever the event value is now.
    m_nSynthesisExp -= std::min(m_nSynthesisExp, material.gainedExp);
    // The totals are changed before the release. That works because _ReleaseMaterial tests the
    // same two things as the checks above, index range and used flag, and so won't refuse here.
    m_nPrice -= material.price;
    if (!_ReleaseMaterial(index)) return;
    InvokeMovieValue("page0", "DeleteSynthesisMaterial", {index});
    RefreshSynthesisState(false);
}

// Works out the experience preview and sends bar, price and button state. With checkMode set it
// returns false when the bar is already full, before anything is sent; if there is room it goes on
// and updates the movie as usual.
bool AkashicRecordDialog_cl::RefreshSynthesisState(bool checkMode) {
    if (_EmptyTargetRefresh("page0", "SetSynthesisButtonDisabled", "SetSynthesisPrice")) return false;
    if (!GetMyPlayer()) return false;
    const TB_AKASHIC_RECORDS* card = CardOf(GetCurrentCard());
    if (!card) return false;
    m_fSynthesisAddPercent = 0.0f;
    float current = 100.0f;
    const std::uint32_t maximum = card->maxExp;
    if (maximum > 0) {
        m_fSynthesisAddPercent = ExpPercent(m_nSynthesisExp, maximum);
        current = ExpPercent(m_TargetSlot.GetItemData().value32, maximum);
        // The added share is cut to what still fits: with a maximum of 1000, a card at 400 and
        // materials worth 700 start as 40 plus 70, and the addition becomes 60. A maximum of 0
        // keeps 100 plus 0, so the button stays off.
        if (current + m_fSynthesisAddPercent >= 100.0f) m_fSynthesisAddPercent = 100.0f - current;
    }
    if (checkMode && current + m_fSynthesisAddPercent >= 100.0f) return false;
    const bool affordable = _Affordable();
    InvokeRoot("SetTargetCardExp", {current, m_fSynthesisAddPercent});
    InvokeMovieValue("page0", "SetSynthesisPrice", {m_nPrice, affordable});
    // Despite the function's name the flag is true when synthesis is possible, the same sense as
    // on the other pages: something is added and the gold suffices.
    InvokeMovieValue("page0", "SetSynthesisButtonDisabled", {m_fSynthesisAddPercent > 0.0f && affordable});
    return true;
}

// ---- Imprint --------------------------------------------------------------------------------

bool AkashicRecordDialog_cl::_PlaceImprintTarget(const TB_AKASHIC_RECORDS& target) {
    const TB_AKASHIC_MAKE* recipe = CTableManager::FindAkashicMake(GetCurrentCard());
    const TB_AKASHIC_RECORDS* result = recipe ? CardOf(recipe->imprintResultCardId) : nullptr;
    if (!result) return false;
    const std::wstring name = CardRow::Name(target);
    const std::wstring image = CardRow::Image(target);
    InvokeMovieValue("page1", "SetImprintTargetCardInfo",
                     {name.c_str(), static_cast<int>(target.rarity), static_cast<int>(target.rank), (target.hidden == 1),
                      image.c_str(), static_cast<int>(recipe->imprintMaterialCount)});
    const std::wstring resultName = CardRow::Name(*result);
    const std::wstring resultImage = CardRow::Image(*result);
    const std::wstring rarity = std::to_wstring(static_cast<int>(result->rarity));
    const std::wstring rarityText = FormatUITextW(kRarityText, {rarity.c_str()});
    InvokeMovieValue("page1", "SetImprintResultCardInfo",
                     {resultName.c_str(), static_cast<int>(result->rarity), static_cast<int>(result->rank), (result->hidden == 1),
                      resultImage.c_str(), rarityText.c_str()});
    // Agrees with m_bImprintRecipeCard, which is false for a newly placed target.
    InvokeMovieValue("page1", "SetVisibleRandomCard", {false});
    return true;
}

// Two kinds of material are counted apart: at most one recipe card, and other cards up to the
// recipe's count. The recipe card is tested first, so a second copy of it is refused and not taken
// as an ordinary material. The counters change after the last refusal for their kind, and nothing
// below them can fail.
bool AkashicRecordDialog_cl::InsertImprintMaterial(VUserInterfaceItem& slot) {
    if (!_CommonInsertChecks(slot)) return false;
    const TB_AKASHIC_MAKE* recipe = CTableManager::FindAkashicMake(GetCurrentCard());
    if (!recipe || GetMaterialCount() >= kOtherMaterials) return false;
    const auto itemId = static_cast<std::uint32_t>(slot.GetItemData().itemId);
    const bool recipeCard = itemId == recipe->imprintRecipeCardId;
    if (recipeCard) {
        if (m_bImprintRecipeCard) return false;
        m_bImprintRecipeCard = true;
    } else {
        if (m_nImprintOtherCount >= recipe->imprintMaterialCount) return false;
        ++m_nImprintOtherCount;
    }
    const TB_AKASHIC_RECORDS& card = *CardOfSlot(slot);
    _TakeMaterial(slot, {true, slot.GetBag(), slot.GetOwnerIndex(), slot.GetItemData().serial, itemId, 0, 0, 0, recipeCard},
                  false);
    const std::wstring image = MaterialImage(slot);
    InvokeMovieValue("page1", "AddImprintMaterial",
                     {image.c_str(), GradeOf(slot), static_cast<int>(card.rank),
                      ExpPercent(slot.GetItemData().value32, card.maxExp), recipeCard});
    InvokeMovieValue("page1", "SetVisibleRandomCard", {m_bImprintRecipeCard});
    RefreshImprintState();
    return true;
}

void AkashicRecordDialog_cl::RemoveImprintMaterial(int index) {
    if (index < 0 || index >= static_cast<int>(m_Materials.size())) return;
    const Material material = m_Materials[static_cast<std::size_t>(index)];
    if (!material.used || !CardOf(material.cardId) || !CTableManager::FindAkashicMake(GetCurrentCard())) return;
    // The flag stored at insertion decides which counter goes back, so it always matches the one
    // that was raised.
    if (material.recipeCard)
        m_bImprintRecipeCard = false;
    else if (m_nImprintOtherCount > 0)
        --m_nImprintOtherCount;
    if (!_ReleaseMaterial(index)) return;
    InvokeMovieValue("page1", "DeleteImprintMaterial", {index});
    InvokeMovieValue("page1", "SetVisibleRandomCard", {m_bImprintRecipeCard});
    RefreshImprintState();
}

bool AkashicRecordDialog_cl::RefreshImprintState() {
    if (_EmptyTargetRefresh("page1", "SetImprintButtonEnabled", "SetImprintPrice")) return false;
    if (!GetMyPlayer()) return false;
    const TB_AKASHIC_MAKE* row = ImprintPriceRow(m_nTargetCardId);
    if (!row) return false;
    // The recipe card is optional and switches the price to the recipe's other price column.
    m_nPrice = static_cast<std::int32_t>(m_bImprintRecipeCard ? row->imprintRecipePrice : row->imprintPrice);
    const bool affordable = _Affordable();
    InvokeMovieValue("page1", "SetImprintPrice", {m_nPrice, affordable});
    // The button needs the exact number of ordinary cards. With a count of 3, two ordinary cards
    // and the recipe card are not enough, although three materials lie in the list.
    InvokeMovieValue("page1", "SetImprintButtonEnabled", {row->imprintMaterialCount == m_nImprintOtherCount && affordable});
    return true;
}

// ---- Hidden convert ---------------------------------------------------------------------------

bool AkashicRecordDialog_cl::_PlaceHiddenConvertTarget(const TB_AKASHIC_RECORDS& target) {
    const std::wstring name = CardRow::Name(target);
    const std::wstring image = CardRow::Image(target);
    InvokeMovieValue("page2", "SetHiddenConvertTargetCardInfo",
                     {name.c_str(), static_cast<int>(target.rarity), static_cast<int>(target.rank), (target.hidden == 1), image.c_str()});
    const TB_AKASHIC_MAKE* recipe = CTableManager::FindAkashicMake(GetCurrentCard());
    const TB_AKASHIC_RECORDS* result = recipe ? CardOf(recipe->hiddenResultCardId) : nullptr;
    if (!result) return false;
    const std::wstring resultName = CardRow::Name(*result);
    const std::wstring resultImage = CardRow::Image(*result);
    InvokeMovieValue("page2", "SetHiddenConvertResultCardInfo",
                     {resultName.c_str(), static_cast<int>(result->rarity), static_cast<int>(result->rank), (result->hidden == 1),
                      resultImage.c_str()});
    return true;
}

// A material fits if it belongs to the target's group or is the one card the recipe names. Without
// a target row or a recipe nothing fits.
bool AkashicRecordDialog_cl::_HiddenMaterialAccepted(const TB_AKASHIC_RECORDS& material) const {
    const TB_AKASHIC_RECORDS* target = CardOf(GetCurrentCard());
    const TB_AKASHIC_MAKE* recipe = CTableManager::FindAkashicMake(GetCurrentCard());
    if (!target || !recipe) return false;
    return material.groupKey == target->groupKey || material.key == recipe->hiddenMaterialCardId;
}

// This page holds a single material; the flag and the list count both guard that limit.
bool AkashicRecordDialog_cl::InsertHiddenConvertMaterial(VUserInterfaceItem& slot) {
    if (!_CommonInsertChecks(slot) || m_bHiddenMaterial) return false;
    const TB_AKASHIC_RECORDS& card = *CardOfSlot(slot);
    if (!_HiddenMaterialAccepted(card) || GetMaterialCount() >= 1) return false;
    _TakeMaterial(slot, {true, slot.GetBag(), slot.GetOwnerIndex(), slot.GetItemData().serial, card.key, 0, 0, 0, false},
                  false);
    m_bHiddenMaterial = true;
    const std::wstring name = CardRow::Name(card);
    const std::wstring image = CardRow::Image(card);
    InvokeMovieValue("page2", "SetHiddenConvertMaterialCardInfo",
                     {name.c_str(), static_cast<int>(card.rarity), static_cast<int>(card.rank), (card.hidden == 1), image.c_str()});
    RefreshHiddenConvertState();
    return true;
}

void AkashicRecordDialog_cl::RemoveHiddenConvertMaterial(int index) {
    if (index < 0 || index >= static_cast<int>(m_Materials.size())) return;
    const Material material = m_Materials[static_cast<std::size_t>(index)];
    const TB_AKASHIC_RECORDS* card = material.used ? CardOf(material.cardId) : nullptr;
    if (!card || !_HiddenMaterialAccepted(*card)) return;
    if (!_ReleaseMaterial(index)) return;
    // The flag falls after the entry is released and before the refresh, which reads it to switch
    // the button off.
    m_bHiddenMaterial = false;
    InvokeMovieValue("page2", "ClearHiddenConvertMaterial");
    RefreshHiddenConvertState();
}

// The price depends on the target's recipe alone, so it is known before a material is chosen. The
// button also needs the material.
bool AkashicRecordDialog_cl::RefreshHiddenConvertState() {
    if (_EmptyTargetRefresh("page2", "SetHiddenConvertButtonEnabled", "SetHiddenConvertPrice")) return false;
    if (!GetMyPlayer()) return false;
    const TB_AKASHIC_MAKE* recipe = CTableManager::FindAkashicMake(GetCurrentCard());
    if (!recipe) return false;
    m_nPrice = static_cast<std::int32_t>(recipe->hiddenConvertPrice);
    const bool affordable = _Affordable();
    InvokeMovieValue("page2", "SetHiddenConvertPrice", {m_nPrice, affordable});
    InvokeMovieValue("page2", "SetHiddenConvertButtonEnabled", {m_bHiddenMaterial && affordable});
    return true;
}

// ---- Combine ------------------------------------------------------------------------------------

bool AkashicRecordDialog_cl::_PlaceCombineTarget(const TB_AKASHIC_RECORDS& target) {
    m_nBoostSum = 0;
    const TB_AKASHIC_COMBINATION* row =
        CTableManager::FindAkashicCombination(static_cast<std::uint8_t>(static_cast<int>(target.rarity) + 1));
    if (!row) return false;
    m_nBoostMax = row->boostMax;
    m_nBoostMaxPercent = row->boostMaxPercent;
    m_nPrice = static_cast<std::int32_t>(row->price);
    RefreshCombineState();
    return true;
}

// The boost grows with the cube of the filled share. With a maximum of 100 points and a top value
// of 80, a sum of 50 gives 80 * 0.125 / 100 = 0.1, and a full gauge gives 0.8. The sum is cut to
// the maximum for display, and a maximum of 0 gives no boost and avoids the division.
void AkashicRecordDialog_cl::_UpdateCombineGauge() {
    const std::int32_t gauge = std::min(m_nBoostSum, m_nBoostMax);
    const float boost = m_nBoostMax > 0 ? static_cast<float>(m_nBoostMaxPercent) *
                                              std::pow(static_cast<float>(gauge) / static_cast<float>(m_nBoostMax), 3.0f) /
                                              100.0f
                                        : 0.0f;
    InvokeMovieValue("page3", "SetCombineBoostGauge", {gauge, m_nBoostMax, boost});
}

bool AkashicRecordDialog_cl::InsertCombineMaterial(VUserInterfaceItem& slot) {
    if (!_CommonInsertChecks(slot)) return false;
    // The limit is tested before the card is added, so the last card may pass it: at 90 of 100 a
    // card worth 30 is taken and the sum becomes 120. With a maximum of 0 no card is taken.
    if (m_nBoostSum >= m_nBoostMax || GetMaterialCount() >= kOtherMaterials) return false;
    const TB_AKASHIC_RECORDS& card = *CardOfSlot(slot);
    Material material{true, slot.GetBag(), slot.GetOwnerIndex(), slot.GetItemData().serial, card.key,
                      0, static_cast<std::int32_t>(card.boostPoints), 0, false};
    _TakeMaterial(slot, material, false);
    m_nBoostSum += material.boost;
    const std::wstring image = MaterialImage(slot);
    InvokeMovieValue("page3", "AddCombineMaterial",
                     {image.c_str(), GradeOf(slot), static_cast<int>(card.rank),
                      ExpPercent(slot.GetItemData().value32, card.maxExp)});
    _UpdateCombineGauge();
    RefreshCombineState();
    return true;
}

void AkashicRecordDialog_cl::RemoveCombineMaterial(int index) {
    if (index < 0 || index >= static_cast<int>(m_Materials.size())) return;
    const Material material = m_Materials[static_cast<std::size_t>(index)];
    if (!material.used || !CardOf(material.cardId)) return;
    // The sum is kept uncapped, so this subtraction is exact: 120 less a card worth 30 goes back
    // to 90, and further cards are accepted again.
    m_nBoostSum -= material.boost;
    if (!_ReleaseMaterial(index)) return;
    _UpdateCombineGauge();
    InvokeMovieValue("page3", "DeleteCombineMaterial", {index});
    RefreshCombineState();
}

bool AkashicRecordDialog_cl::RefreshCombineState() {
    if (_EmptyTargetRefresh("page3", "SetCombineButtonEnabled", "SetCombinePrice")) return false;
    if (!GetMyPlayer()) return false;
    const bool affordable = _Affordable();
    InvokeMovieValue("page3", "SetCombinePrice", {m_nPrice, affordable});
    // Any positive boost is enough; the gauge doesn't have to be full.
    InvokeMovieValue("page3", "SetCombineButtonEnabled", {affordable && m_nBoostSum > 0});
    return true;
}

// ---- Confirmation, effect and request ---------------------------------------------------------

void AkashicRecordDialog_cl::ConfirmAction() {
    if (m_nPage < 0 || m_nPage >= 4) return;
    MessageBoxDialog_cl* box = MakingMessageBox();
    if (!box) return;
    int id = kNoPageConfirm[m_nPage];
    if (m_nPage == kPageImprint && m_bImprintRecipeCard) id = kImprintRecipeConfirm;
    InventoryDialog_cl* inventory = _Inventory();
    const bool newCardWithExp = inventory && inventory->HasSelectedCardWithExp();
    // A marked card that has experience: the second confirmation's id stands
    // for the plain box's on the imprint page.
    if (newCardWithExp && m_nPage == kPageImprint) id = kNoPageConfirm[kPageImprint];
    box->ShowMessageBox(id, id, [this, newCardWithExp](int button) { OnConfirmAnswer(button, newCardWithExp); });
}

// Button 0 accepts and button 1 declines; other values do nothing. Declining turns the action
// button on again. The page is read and range-checked anew, because it may have changed since the
// question was asked. Acceptance starts just the effect: nothing is sent to the server here.
void AkashicRecordDialog_cl::OnConfirmAnswer(int button, bool askAgain) {
    if (m_nPage < 0 || m_nPage >= 4) return;
    if (button == 1) {
        InvokeMovieValue(kPageValues[m_nPage], kButtonFunctions[m_nPage], {true});
        return;
    }
    if (button != 0) return;
    // The second question passes false for askAgain, so there are at most two: 0 then 0 starts the
    // effect, 0 then 1 turns the button on again. This code runs inside the first box's callback,
    // and the next box is reserved instead of shown directly.
    if (askAgain) {
        if (MessageBoxDialog_cl* box = MakingMessageBox()) {
            MessageBoxParam param;
            param.m_iMessageId = kSecondConfirmBox;
            param.m_Callback = [this](int again) { OnConfirmAnswer(again, false); };
            box->ReserveMessageBoxRecord(param);
        }
        return;
    }
    if (!FindMovieValue(kPageValues[m_nPage]) || !IsOpen()) return;
    // Stays set past the end of the effect, until ResetCurrentPage clears it. Materials therefore
    // can't be added between the request and the refresh that OnMakeResult starts.
    m_bEffectPlaying = true;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetCursorModeLock(true);
    InvokeMovieValue(kPageValues[m_nPage], kEffectFunctions[m_nPage]);
    CUISoundManager::PlayActSound("Akashic_Combine", 4);
}

// Sends the request once the movie's effect is over. The cursor is unlocked before any early
// return, so it can't stay locked when the target was cleared during the effect; in that case no
// request goes out. The cards stay held until a reset releases them.
void AkashicRecordDialog_cl::OnEffectEnd(int page) {
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetCursorModeLock(false);
    if (!HasTargetCard()) return;
    const std::vector<STItemPos> places = _MaterialPlaces();
    const STItemPos target{static_cast<std::uint8_t>(m_TargetSlot.GetBag()),
                           static_cast<std::uint16_t>(m_TargetSlot.GetOwnerIndex())};
    // The bag goes into the low bits and the slot starts at bit 16: bag 2 and slot 5 give
    // 0x00050002, or 327682.
    const std::uint32_t packedTarget = static_cast<std::uint32_t>(target.invenType) | (static_cast<std::uint32_t>(target.slotPos) << 16);
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    switch (page) {
        case kPageSynthesis: (void)socket.send_eSUB_CMD_ITEM_AKASHIC_COMPOSE(m_nNpcId, packedTarget, places); break;
        case kPageImprint:
            (void)socket.send_eSUB_CMD_ITEM_AKASHIC_MAKE_EX(GetCurrentCard(), m_nNpcId, packedTarget, places);
            CHelperManager::GetInstance().ShowHelpPopup(kImprintHelpPopup);
            break;
        case kPageHiddenConvert:
        case kPageCombine:
            (void)socket.send_eSUB_CMD_ITEM_AKASHIC_COMPOSE_EX(
                STAkashicComposeExRequest{static_cast<std::uint8_t>(page == kPageHiddenConvert ? 2 : 1), m_nNpcId, target, places});
            break;
        default: break;
    }
}

// ---- Result display -----------------------------------------------------------------------

void AkashicRecordDialog_cl::ShowResultUI(int kind, std::uint32_t cardItemId, int value, std::uint32_t previous,
                                          std::uint32_t progress) {
    m_LastResult = {kind, cardItemId, value, previous, progress};
    ++m_iResultsShown;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* display = panel ? panel->GetDialogAs<UpgradeResultUI_cl>(UpgradeResultUI_cl::kWindowIndex) : nullptr;
    const TB_AKASHIC_RECORDS* card = CardOf(cardItemId);
    if (!display || !card) return;
    float first = 0.0f;
    float second = 0.0f;
    if (kind == 3) {
        const float maximum = static_cast<float>(card->maxExp);
        // With a maximum of 1000, a previous value of 250 and a progress of 600, the first share
        // is 60 and the second 35. A maximum of 0 leaves both at 0.
        if (maximum > 0.0f) {
            // The share times 100, multiplied first so that whole shares stay whole.
            first = std::min(100.0f, static_cast<float>(progress) * 100.0f / maximum);
            // Both values become floats before the subtraction; as unsigned numbers a progress
            // below the previous value would wrap round instead of giving a negative share.
            second = (static_cast<float>(progress) - static_cast<float>(previous)) * 100.0f / maximum;
        }
        // Kind 4 is just for the display call; m_LastResult keeps the 3 it was given.
        if (value != 0) kind = 4;
    }
    display->ShowResult(kind, cardItemId, first, second);
}

// The refresh releases the cards still held for the finished request and clears m_bEffectPlaying,
// so materials can be added again once a new target is placed.
void AkashicRecordDialog_cl::OnMakeResult() {
    ++m_iMakeResults;
    RefreshPage();
}

// ---- Movie callbacks ----------------------------------------------------------------------

ScaleformListenerResult_t* AkashicRecordDialog_cl::onAkashicrecordMakeTabClick(VOnExternalInterfaceCall* call) {
    m_nPage = UIArgInt(call, 0);
    RefreshPage();
    return nullptr;
}

// Drops the materials and the page's state along with the target, since they were chosen for that
// card.
ScaleformListenerResult_t* AkashicRecordDialog_cl::onClickClearTargetCard(VOnExternalInterfaceCall*) {
    ResetCurrentPage();
    return nullptr;
}

ScaleformListenerResult_t* AkashicRecordDialog_cl::onOverAkashicGroupCard(VOnExternalInterfaceCall* call) {
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return nullptr;
    // Ids of 0 or below and ids without an item row show no tooltip and leave the state flags
    // alone.
    const int id = UIArgInt(call, 0);
    const TB_ITEM* row = id > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(id)) : nullptr;
    if (!row) return nullptr;
    m_dwState |= eDialogState_SlotHover;
    tooltip->ShowItemTooltipByData(*row);
    // The flag tells onOutAkashicGroupCard and ResetCurrentPage that there is a tooltip to remove.
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* AkashicRecordDialog_cl::onOutAkashicGroupCard(VOnExternalInterfaceCall*) {
    m_dwState &= ~eDialogState_SlotHover;
    if (m_dwState & eDialogState_ToolTipShown) RemoveShownTooltip();
    return nullptr;
}

ScaleformListenerResult_t* AkashicRecordDialog_cl::onClickActionButton(VOnExternalInterfaceCall*) {
    ConfirmAction();
    return nullptr;
}

// The request depends on this call from the movie: until the animation reports its end, nothing is
// sent. The page is given as a constant, so it doesn't depend on the tab shown at that moment.
ScaleformListenerResult_t* AkashicRecordDialog_cl::onSynthesisEffectAniEnd(VOnExternalInterfaceCall*) {
    OnEffectEnd(kPageSynthesis);
    return nullptr;
}
ScaleformListenerResult_t* AkashicRecordDialog_cl::onEndImprintEffect(VOnExternalInterfaceCall*) {
    OnEffectEnd(kPageImprint);
    return nullptr;
}
ScaleformListenerResult_t* AkashicRecordDialog_cl::onEndHiddenConvertEffect(VOnExternalInterfaceCall*) {
    OnEffectEnd(kPageHiddenConvert);
    return nullptr;
}
ScaleformListenerResult_t* AkashicRecordDialog_cl::onEndCombineEffect(VOnExternalInterfaceCall*) {
    OnEffectEnd(kPageCombine);
    return nullptr;
}

// The index is the material's position in m_Materials. It comes from the movie, so each remove
// method checks the range before using it.
ScaleformListenerResult_t* AkashicRecordDialog_cl::onClickRemoveAkashicMaterial(VOnExternalInterfaceCall* call) {
    const int index = UIArgInt(call, 0);
    switch (m_nPage) {
        case kPageSynthesis: RemoveSynthesisMaterial(index); break;
        case kPageImprint: RemoveImprintMaterial(index); break;
        case kPageHiddenConvert: RemoveHiddenConvertMaterial(index); break;
        case kPageCombine: RemoveCombineMaterial(index); break;
        default: break;
    }
    return nullptr;
}
