/*
 * Runs the window in which a player picks a worn or carried costume piece, tries dyes on a preview
 * character and asks the server to dye the piece or reset it. Movie callbacks arrive through
 * CallbackTable and lead to SelectCostume, ChangeDyeType, TryDye, Dye and ResetDye, which share
 * the selected serial, the selected part and the dye type. Pieces are remembered by serial and
 * looked up again for each action, so no slot pointer is kept between calls. A request leaves only
 * through _SendDye, after the player has confirmed a message box. RefreshCostumeList disables the
 * slots it lists, and Close must enable them again. The movie is filled once it is ready, either
 * from Open or from ProcessToggleReservation.
 */
#include "UI/Dialog/Items/CostumeDyeDialog_cl.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/TextConvert.h"
#include "Engine/VInputCallbacks.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_DYE_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/EngineInputCallbacks.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/InGame/InGameWindows.h"

QM_REGISTER_INGAME_UI(CostumeDyeDialog_cl);

namespace CostumeDyeWindow {

constexpr int kCostumeBag = 4;
// Both ends are included, so RefreshCostumeList asks for parts 11 to 23, each with its first and
// second slot.
constexpr int kFirstListedPart = 11, kLastListedPart = 23;
constexpr std::uint32_t kMileageRow = 60002, kMileageTextRow = 60003, kFirstTextRow = 60000, kSecondTextRow = 60001;
constexpr std::uint32_t kColourText = 66001, kSpecialMark = 66012, kNoDyeText = 66013;
constexpr std::uint32_t kShortMileage = 80000, kSpecialCount = 80001, kMileageInfoText = 80006;
constexpr int kTooFewTickets = 58905, kColourConfirm = 58900, kDyeConfirm = 58901, kResetConfirm = 58904;
constexpr std::size_t kSerialChars = 63;
// Taken from colourIds but also used to walk dyeIds, so the two arrays in TB_DYE_INFO must keep
// the same length.
constexpr int kIdsPerBlock = static_cast<int>(std::extent_v<decltype(TB_DYE_INFO::colourIds)>);
// The position is the argument position in the movie's SetText call. A 0 leaves that argument an
// empty string, so entries can't be dropped or reordered without shifting the texts after them.
constexpr std::uint32_t kDoneTexts[] = {66000, 0, 66002, 66003, 66004, 66005, 66006, 66007,
                                        80003, 66009, 66010, 66011, 80004, 80002};

// Table keys are 16 bits wide, and the zero test runs before the cast. Callers holding a wider
// stored id mask it with 0xFFFF first: 0x10000 then becomes 0 and yields null, where unmasked it
// would pass the test and look up row 0.
const TB_DYE* DyeRow(std::uint32_t dyeId) {
    return dyeId > 0 ? CTableManager::FindDye(static_cast<std::uint16_t>(dyeId)) : nullptr;
}
// The item's useValue is the key of its TB_DYE_INFO row. Null means the item has no table row or
// no dye info, and callers have to check for it even after IsDyeable.
const TB_DYE_INFO* InfoOf(const VUserInterfaceItem& record) {
    const TB_ITEM* row = record.GetItemRow();
    return row ? CTableManager::FindDyeInfo(static_cast<std::uint16_t>(row->useValue)) : nullptr;
}
std::uint32_t ColourOf(std::uint32_t dyeId) {
    const TB_DYE* row = DyeRow(dyeId);
    return row ? PackColorRgb(row->red, row->green, row->blue) : 0;
}
std::wstring IconOf(const TB_DYE* row, bool square) {
    // iconName decides for both variants: when it is "0" the result is empty even if the square
    // icon was asked for. Otherwise a name such as "abc" becomes "abc.png".
    if (!row || row->iconName == L"0") return {};
    return (square ? row->secondIconName : row->iconName) + L".png";
}
// The material a dye puts on: its own when it names one, else the default.
std::string MaterialOf(std::uint32_t dyeId) {
    const TB_DYE* row = DyeRow(dyeId);
    if (row) {
        const std::wstring& name = row->materialName;
        // The table can mark "no material" in two ways, an empty string or "0", and both fall
        // through to the default.
        if (!name.empty() && name != L"0") return TextConvert::WideToUtf8(name);
    }
    return "materials";
}
// Reads a numeric setting as a whole number, with the fraction cut off, so 2.9 gives 2. A missing
// row, a non-finite value or a magnitude above 2.0e9 gives 0, because converting a float that
// doesn't fit into 32 bits is undefined behaviour; 2.0e9 is still below the limit of 2147483647.
std::int32_t CommonValue(std::uint32_t id) {
    const TB_COMMON* row = CTableManager::FindCommon(id);
    if (!row || !std::isfinite(row->value) || std::fabs(row->value) > 2.0e9f) return 0;
    return static_cast<std::int32_t>(row->value);
}
std::int32_t Mileage() {
    const CMyPlayer* me = GetMyPlayer();
    return me ? me->GetCashMileage(CMyPlayer::kDyeMileage) : 0;
}

MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }

// An owner index of -1 is refused because _SendDye later uses that index as the slot position in
// the request.
bool Qualifies(const VUserInterfaceItem* record) {
    return record && record->HasItemData() && record->GetOwnerIndex() != -1;
}

// The serial a movie's text names: up to 63 characters, a signed 64-bit
// decimal number; 0 for anything else.
std::uint64_t SerialOf(const std::wstring& text) {
    if (text.empty() || text.size() > kSerialChars) return 0;
    std::string narrow;
    for (wchar_t c : text) {
        // wchar_t is signed on some platforms, hence the test below zero. After this check the
        // narrowing cast can't lose anything.
        if (c < 0 || c > 0x7F) return 0;
        narrow.push_back(static_cast<char>(c));
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    // from_chars stops at the first character it can't use, so the end must be checked too: "12a"
    // parses as 12 but is refused here. A leading space or plus sign also fails, and a number
    // beyond 64 bits reports an error. A negative number passes and wraps to unsigned; the cast
    // back to signed at lookup restores it.
    if (error != std::errc() || end != narrow.data() + narrow.size()) return 0;
    return static_cast<std::uint64_t>(value);
}

Scaleform::GFx::Value MakeObject() {
    Scaleform::GFx::Value object;
    CreatePanelMovieObject(object, true);
    return object;
}

}  // namespace CostumeDyeWindow

// Maps the names the movie calls to handlers, with the expected arguments in the last string: "n"
// for a number, "s" for a string, "nn" for two numbers. The names must match the movie's exactly.
// The returned span only views the table, which is why the table is static.
std::span<const UICallbackEntry> CostumeDyeDialog_cl::CallbackTable() {
    using D = CostumeDyeDialog_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadDye"),
        UICallback<&D::OnOverDyeItem>("onOverDyeItem", "n"),
        UICallback<&D::OnOverCostumeItem>("onOverCostumeItem", "s"),
        UICallback<&D::OnToolTipOut>("onOutDyeItem", "*"),
        UICallback<&D::OnOverDyePreviewArea>("onOverDyePreviewArea", "*"),
        UICallback<&D::OnOutDyePreviewArea>("onOutDyePreviewArea", "*"),
        UICallback<&D::OnSelectCostume>("onSelectCostume", "s"),
        UICallback<&D::OnChangeDyeType>("onChangeDyeType", "n"),
        UICallback<&D::OnClickDyeList>("onClickDyeList", "n"),
        UICallback<&D::OnClickDyeBtn>("onClickDyeBtn", "nn"),
        UICallback<&D::OnClickDefaultDyeBtn>("onClickDefaultDyeBtn", "*"),
    };
    return kTable;
}

CostumeDyeDialog_cl::CostumeDyeDialog_cl() {
    // Gives each class from 1 to 9 a preview object id of its own, at the base plus the class
    // number, so class 3 gets the base plus 3.
    for (int characterClass = 1; characterClass <= 9; ++characterClass)
        m_mapPreviewObjectID[characterClass] = kPreviewObjectBase + static_cast<std::uint32_t>(characterClass);
}

CostumeDyeDialog_cl::~CostumeDyeDialog_cl() {
    // Destroy makes the same call; this one covers an object that is deleted without Destroy
    // having run.
    EngineInputCallbacks::Deregister(this, EngineInputCallbacks::kMouseButtons | EngineInputCallbacks::kMouseWheel, m_bMouseRegistered);
}

// ---- Life ------------------------------------------------------------------------------

void CostumeDyeDialog_cl::Create() {
    InGameWindow_cl::Create();
    EngineInputCallbacks::Register(this, EngineInputCallbacks::kMouseButtons | EngineInputCallbacks::kMouseWheel, m_bMouseRegistered);
}

void CostumeDyeDialog_cl::Destroy() {
    EngineInputCallbacks::Deregister(this, EngineInputCallbacks::kMouseButtons | EngineInputCallbacks::kMouseWheel, m_bMouseRegistered);
    // The preview goes before the base class tears the window down.
    _DropPreview();
    InGameWindow_cl::Destroy();
}

void CostumeDyeDialog_cl::OnLoadMovieValue(const char* name) {
    namespace W = CostumeDyeWindow;
    InGameWindow_cl::OnLoadMovieValue(name);
    if (InGamePanel_cl* panel = GetInGamePanel())
        SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    RegisterPreviewBitmap();
    // Cached for the life of the movie: SetDyeMileageInfo passes it on and ShowDyeCost divides by
    // it. It is 0 when the table row is missing, which ShowDyeCost treats as "not affordable".
    m_nSpecialDyeMileage = W::CommonValue(W::kMileageRow);
    m_nMileageTextValue = W::CommonValue(W::kMileageTextRow);
    // These strings must stay in named storage, since FormatUITextW below receives raw pointers
    // into them.
    const std::wstring values[4] = {std::to_wstring(m_nSpecialDyeMileage), std::to_wstring(m_nMileageTextValue),
                                    std::to_wstring(W::CommonValue(W::kFirstTextRow)),
                                    std::to_wstring(W::CommonValue(W::kSecondTextRow))};
    std::wstring texts[15];
    // Fills positions 0 to 13; position 1 has the id 0 and stays empty. Position 14 is set
    // separately because its text takes the four numbers above.
    for (std::size_t i = 0; i < std::size(W::kDoneTexts); ++i)
        if (W::kDoneTexts[i] != 0) texts[i] = GetUITextW(W::kDoneTexts[i]);
    texts[14] = FormatUITextW(W::kMileageInfoText, {values[0].c_str(), values[1].c_str(), values[2].c_str(),
                                                    values[3].c_str()});
    InvokeRoot("SetText", {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7],
                           texts[8], texts[9], texts[10], texts[11], texts[12], texts[13], texts[14]});
}

void CostumeDyeDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    // With the movie gone, the next Open must not push data into it; the fill then waits for
    // ProcessToggleReservation.
    m_bReady = false;
}

// Resets the choice to "nothing selected, colour tab" and sends the mileage and the costume list
// to the movie. It needs a ready movie, and m_nCharacterClass must already be set, because the bag
// part of the list is filtered by class.
void CostumeDyeDialog_cl::_Refill() {
    m_vecListedSerials.clear();
    m_nSelectedSerial = 0;
    m_nSelectedPart = kNoPart;
    m_nDyeType = kColourType;
    SetDyeMileageInfo(CostumeDyeWindow::Mileage());
    RefreshCostumeList();
    InvokeRoot("ClearDyeTargetInfo");
    RefreshSelectedCostume();
}

void CostumeDyeDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    // Open may have run before the movie could take data. From here on Open fills the window
    // itself, and this call makes up for the fill that Open skipped.
    m_bReady = true;
    _Refill();
}

void CostumeDyeDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    CNpc* npc = CNpc::FromToggleData(openData);
    // The id is stored instead of the pointer, so Close can look the NPC up again and cope with
    // one that has since disappeared. It also goes out with each dye request, as 0 when the window
    // was opened without an NPC.
    m_uNpcId = npc ? npc->GetID() : 0;
    if (npc) npc->SetActiveFunction(kWindowIndex);
    m_bRequestPending = false;
    CMyPlayer* me = GetMyPlayer();
    // Must come before _Refill. With kNoClass the bag is left out of the list altogether.
    m_nCharacterClass = me ? me->GetClass() : kNoClass;
    if (me) {
        // Close makes the opposite call with the same owner, as it does for the camera input
        // below. A change to one side needs the same change on the other, or the player stays
        // without controls.
        me->SetUIInputLock(false, this);
        me->StopMoving();
    }
    if (m_bReady) _Refill();
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->SetEnableInput(false);
    OpenPreview();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

// Undoes what Open and RefreshCostumeList did: frees the NPC, enables the listed slots, clears the
// selection and gives input back to player and camera.
void CostumeDyeDialog_cl::Close() {
    namespace W = CostumeDyeWindow;
    InGameWindow_cl::Close();
    if (CNpc* npc = CNpc::Find(m_uNpcId)) npc->ClearActiveFunction(kWindowIndex);
    m_uNpcId = 0;
    EquipmentDialog_cl* equipment = InGameWindows::Dialog<EquipmentDialog_cl>();
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    bool wornUnlocked = false, bagUnlocked = false;
    for (const std::uint64_t serial : m_vecListedSerials) {
        if (serial == 0) continue;
        const auto id = static_cast<std::int64_t>(serial);
        // Equipment is asked first and the bag only if the piece isn't worn. Searching both by
        // serial finds a piece that was moved between them after it was listed. The slot must be
        // enabled again here, or it would stay disabled after the window is gone.
        if (VUserInterfaceItem* worn = equipment ? equipment->FindSlotByServerID(id) : nullptr) {
            if (worn->IsDisabled()) worn->SetDisabled(false), wornUnlocked = true;
        } else if (VUserInterfaceItem* held = inventory ? inventory->FindSlotByServerID(id) : nullptr) {
            if (held->IsDisabled()) held->SetDisabled(false), bagUnlocked = true;
        }
    }
    // The flag can only be true if the dialog pointer was valid, so no further null test is
    // needed; the same goes for the bag below.
    if (wornUnlocked) equipment->RefreshSlotModes();
    if (bagUnlocked) inventory->RequestSlotRefresh(false);
    // Only cleared now because the loop above needs the serials to find the slots.
    m_vecListedSerials.clear();
    m_bRequestPending = false;
    _ClearPreviewParts();
    m_nSelectedSerial = 0;
    m_nSelectedPart = kNoPart;
    m_nDyeType = kNoType;
    if (CMyPlayer* me = GetMyPlayer()) me->SetUIInputLock(true, this);
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->SetEnableInput(true);
    ClosePreview();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

// Closes through the panel's toggle instead of calling Close directly. Returns false, with nothing
// done, when the window isn't open or has no panel.
bool CostumeDyeDialog_cl::OnEscKey() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!IsOpen() || !panel) return false;
    panel->Toggle(kWindowIndex, nullptr);
    return true;
}

// ---- Outside calls ---------------------------------------------------------------------

void CostumeDyeDialog_cl::SetDyeMileageInfo(std::int32_t mileage) {
    InvokeRoot("SetDyeMileageInfo", {mileage, m_nSpecialDyeMileage});
}

void CostumeDyeDialog_cl::ChangeDyeInfo(std::uint64_t serial, bool dyed, std::uint32_t colour,
                                        const std::wstring& dyeIcon, const std::wstring& squareDyeIcon) {
    // The serial travels as text because the movie's numbers are doubles, which are exact only up
    // to 2^53: 9007199254740993 would arrive as 9007199254740992. SerialOf turns such text back
    // into a number.
    InvokeRoot("ChangeDyeInfo", {std::to_wstring(serial), dyed, static_cast<int>(colour), dyeIcon, squareDyeIcon});
}

// Looks in the bag first, then among worn equipment. Serial 0 stands for "no piece" and is never
// searched for. Null is a normal result when the piece has left both places, so callers test for
// it.
VUserInterfaceItem* CostumeDyeDialog_cl::_FindRecord(std::uint64_t serial) const {
    if (serial == 0) return nullptr;
    const auto id = static_cast<std::int64_t>(serial);
    if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>())
        if (VUserInterfaceItem* held = inventory->FindSlotByServerID(id)) return held;
    EquipmentDialog_cl* equipment = InGameWindows::Dialog<EquipmentDialog_cl>();
    return equipment ? equipment->FindSlotByServerID(id) : nullptr;
}

// Besides the use kind, this guarantees a script row and a table row, which AddCostumeEntry,
// ShowDyeTarget and ShowDyeList dereference without testing again. It doesn't promise that a dye
// info row exists for useValue.
bool CostumeDyeDialog_cl::IsDyeable(const VUserInterfaceItem& record) {
    const TB_ITEM* row = record.GetItemRow();
    return row && record.GetScriptRow() && row->useKind == kDyeableUseKind &&
           row->useValue != 0;
}

void CostumeDyeDialog_cl::RefreshSelectedCostume() {
    if (m_nSelectedSerial == 0 || m_nDyeType == kNoType) return;
    const VUserInterfaceItem* record = _FindRecord(m_nSelectedSerial);
    if (!record || !IsDyeable(*record)) return;
    ShowDyeTarget(*record);
    // The list must come before the cost. ShowDyeList may switch m_nDyeType when the current tab
    // has nothing to offer, and ShowDyeCost picks ticket or mileage by that type.
    ShowDyeList(*record);
    ShowDyeCost(*record);
}

// ---- The costume list ------------------------------------------------------------------

void CostumeDyeDialog_cl::RefreshCostumeList() {
    namespace W = CostumeDyeWindow;
    {
        // Empties the list shown in the movie before the new one is built; the block ends this
        // value's life before the second array is created.
        Scaleform::GFx::Value empty;
        CreatePanelMovieArray(empty, true);
        InvokeRoot("SetCostumeList", {empty});
    }
    // Both containers are rebuilt from nothing. The serials are what Close uses to enable slots
    // again, so each slot disabled below must have its serial pushed here.
    m_vecListedSerials.clear();
    m_EntryTexts.clear();
    Scaleform::GFx::Value list;
    CreatePanelMovieArray(list, true);
    int index = 0;
    if (EquipmentDialog_cl* equipment = InGameWindows::Dialog<EquipmentDialog_cl>()) {
        bool added = false;
        for (int part = W::kFirstListedPart; part <= W::kLastListedPart; ++part) {
            for (const bool second : {false, true}) {
                // The slot lookup yields item data only, so the serial is used to get from there
                // to the slot record that can be disabled.
                const STItemInfo* worn = equipment->FindItemSlot(part, second);
                VUserInterfaceItem* record = worn ? equipment->FindSlotByServerID(worn->serial) : nullptr;
                // AddCostumeEntry comes last in the test because it appends to the list: a piece
                // reaches the steps below exactly when it was listed.
                if (!W::Qualifies(record) || !AddCostumeEntry(list, *record, index, false)) continue;
                m_vecListedSerials.push_back(static_cast<std::uint64_t>(record->GetItemData().serial));
                record->SetDisabled(true);
                added = true;
            }
        }
        if (added) equipment->RefreshSlotModes();
    }
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    // Worn pieces need no class check, but carried ones are compared with the player's class, so
    // an unknown class means no bag entries.
    if (inventory && m_nCharacterClass != kNoClass) {
        bool added = false;
        const ItemBag* bag = inventory->GetBag(W::kCostumeBag);
        const int slots = bag ? bag->GetSlotCount() : 0;
        for (int i = 0; i < slots; ++i) {
            VUserInterfaceItem* record = inventory->GetSlot(W::kCostumeBag, i);
            if (!W::Qualifies(record) || !AddCostumeEntry(list, *record, index, true)) continue;
            m_vecListedSerials.push_back(static_cast<std::uint64_t>(record->GetItemData().serial));
            record->SetDisabled(true);
            added = true;
        }
        if (added) inventory->RequestSlotRefresh(false);
    }
    // The entries hold pointers into m_EntryTexts, which therefore must not be cleared before this
    // call.
    InvokeRoot("SetCostumeList", {list});
}

// Appends one piece to the movie array and returns true, or returns false and leaves the array as
// it was. On true the caller must record the serial and disable the slot.
bool CostumeDyeDialog_cl::AddCostumeEntry(Scaleform::GFx::Value& array, const VUserInterfaceItem& record, int& index,
                                          bool fromInventory) {
    namespace W = CostumeDyeWindow;
    if (!IsDyeable(record)) return false;
    const TB_ITEM& row = *record.GetItemRow();
    const int restriction = row.itemClass;
    // An itemClass of 0 fits every class. For a player of class 3, carried pieces with 0 or 3 are
    // listed and one with 5 is not; worn pieces skip the test.
    if (fromInventory && restriction != 0 && restriction != m_nCharacterClass) return false;
    const STItemInfo& item = record.GetItemData();
    const TB_DYE* dye = W::DyeRow(item.dyeId & 0xFFFF);
    // The strings live until the call; the movie copies them.
    m_EntryTexts.push_back((record.GetScriptRow())->iconName + L".png");
    // This pointer is held across the push_back calls that follow, so m_EntryTexts has to be a
    // container that leaves existing strings in place when it grows.
    const wchar_t* icon = m_EntryTexts.back().c_str();
    m_EntryTexts.push_back(W::IconOf(dye, false));
    const wchar_t* dyeIcon = m_EntryTexts.back().c_str();
    m_EntryTexts.push_back(W::IconOf(dye, true));
    const wchar_t* squareIcon = m_EntryTexts.back().c_str();
    m_EntryTexts.push_back(std::to_wstring(static_cast<std::uint64_t>(item.serial)));
    const wchar_t* serial = m_EntryTexts.back().c_str();
    Scaleform::GFx::Value entry = W::MakeObject();
    entry.SetMember("sIconPath", icon);
    entry.SetMember("sSlotType", row.slotMask.c_str());
    entry.SetMember("bDyeInfo", item.dyeId > 0);
    entry.SetMember("nColor", static_cast<int>(dye ? PackColorRgb(dye->red, dye->green, dye->blue) : 0));
    entry.SetMember("nId", static_cast<double>(row.key));
    entry.SetMember("sDyeIconPath", dyeIcon);
    entry.SetMember("sDyeIconSqrPath", squareIcon);
    entry.SetMember("nSerial", serial);
    entry.SetMember("bEquip", !fromInventory);
    array.PushBack(entry);
    ++index;
    return true;
}

// ---- The chosen piece ------------------------------------------------------------------

void CostumeDyeDialog_cl::SelectCostume(const std::string& serialText) {
    std::wstring wide = TextConvert::Utf8ToWide(serialText);
    if (wide.size() > CostumeDyeWindow::kSerialChars) wide.resize(CostumeDyeWindow::kSerialChars);
    if (wide.empty() || !GetPreviewCharacter()) return;
    const std::uint64_t serial = CostumeDyeWindow::SerialOf(wide);
    if (serial == 0 || serial == m_nSelectedSerial) return;
    const VUserInterfaceItem* record = _FindRecord(serial);
    if (!record) return;
    // Runs only when changing from one piece to another; the first choice goes straight to
    // PreviewCostume.
    if (m_nSelectedSerial != 0) DressPreviewCharacter();
    const std::uint32_t dye = record->GetItemData().dyeId;
    PreviewCostume(record->GetItemId(), serial, dye, dye);
    // The serial, part and type must all be set before RefreshSelectedCostume: the Show methods
    // refuse a record whose serial isn't the selected one, and ShowDyeList also needs the part.
    m_nSelectedSerial = serial;
    // Stays kNoPart if the piece has no classify row. ShowDyeList and TryDye then do nothing.
    m_nSelectedPart = kNoPart;
    if (const TB_ITEM_CLASSIFY* classify = record->GetClassifyRow())
        m_nSelectedPart = VGamePlugInSceneManager::GenerateCItemType(classify->equipSlot);
    m_nDyeType = kColourType;
    RefreshSelectedCostume();
}

void CostumeDyeDialog_cl::ShowDyeTarget(const VUserInterfaceItem& record) {
    namespace W = CostumeDyeWindow;
    // Guards against a record that is no longer the chosen one, so the panel can't show one
    // piece's data under another's selection.
    if (static_cast<std::uint64_t>(record.GetItemData().serial) != m_nSelectedSerial || !IsDyeable(record)) return;
    const std::uint32_t dyeId = record.GetItemData().dyeId;
    const TB_DYE* dye = W::DyeRow(dyeId & 0xFFFF);
    std::wstring colourText;
    if (dye) {
        const std::wstring r = std::to_wstring(dye->red), g = std::to_wstring(dye->green), b = std::to_wstring(dye->blue);
        // The three numbers are formatted as text, so a dye of 255, 128, 0 passes "255", "128" and
        // "0". A special dye gets the mark appended after a space.
        colourText = FormatUITextW(W::kColourText, {r.c_str(), g.c_str(), b.c_str()});
        if (dye->special > 0) colourText += L" " + GetUITextW(W::kSpecialMark);
    } else {
        colourText = GetUITextW(W::kNoDyeText);
    }
    InvokeRoot("SetDyeTargetInfo",
               {(record.GetScriptRow())->iconName + L".png",
                (record.GetScriptRow())->markedText, dyeId > 0,
                static_cast<int>(dye ? PackColorRgb(dye->red, dye->green, dye->blue) : 0), colourText,
                W::IconOf(dye, false), W::IconOf(dye, true)});
}

// Tells whether the special tab would have anything to show: a special dye in the block other than
// the one already on. With ids 5 and 7, of which only 7 is special, a piece that already has 7
// gives false.
bool CostumeDyeDialog_cl::HasOtherSpecialDye(std::uint32_t dyeInfoId, std::uint32_t currentDye) {
    namespace W = CostumeDyeWindow;
    const TB_DYE_INFO* info = CTableManager::FindDyeInfo(static_cast<std::uint16_t>(dyeInfoId));
    // A zero in the first position means the whole block is empty. Later zeros are skipped one by
    // one, so gaps don't end the search.
    if (!info || info->dyeIds[0] == 0) return false;
    for (int i = 0; i < W::kIdsPerBlock; ++i) {
        const std::uint16_t id = info->dyeIds[i];
        if (id == 0 || id == currentDye) continue;
        if (const TB_DYE* dye = W::DyeRow(id); dye && dye->special > 0) return true;
    }
    return false;
}

void CostumeDyeDialog_cl::ShowDyeList(const VUserInterfaceItem& record) {
    namespace W = CostumeDyeWindow;
    if (static_cast<std::uint64_t>(record.GetItemData().serial) != m_nSelectedSerial || !IsDyeable(record)) return;
    CPlayer* character = GetPreviewCharacter();
    if (!character || m_nSelectedPart == kNoPart) return;
    const CItem* worn = character->FindEquipItem(m_nSelectedPart);
    const TB_DYE_INFO* info = W::InfoOf(record);
    if (!worn || !info) return;
    // Read from the piece on the preview character and not from the slot record, so the dye that
    // piece carries is the one left out of the list.
    const std::uint32_t current = worn->GetDyeID();
    const bool hasColour = info->colourIds[0] > 0;
    const bool hasDye = info->dyeIds[0] > 0;
    const bool hasSpecial = hasDye && HasOtherSpecialDye(record.GetItemRow()->useValue, current);
    // Moves away from a tab that has nothing to offer, preferring colours, then dyes, then none.
    // With the colour tab active, colourIds[0] at 0 and dyeIds[0] at 12, the type becomes
    // kDyeType. Dye refuses to run while the type is kNoType.
    if (!hasColour && !hasDye && !hasSpecial) {
        m_nDyeType = kNoType;
    } else if (m_nDyeType == kColourType && !hasColour) {
        m_nDyeType = hasDye ? kDyeType : kNoType;
    } else if (m_nDyeType == kDyeType && !hasDye) {
        m_nDyeType = hasColour ? kColourType : kNoType;
    } else if (m_nDyeType == kSpecialType && !hasSpecial) {
        m_nDyeType = hasColour ? kColourType : hasDye ? kDyeType : kNoType;
    }
    Scaleform::GFx::Value list;
    CreatePanelMovieArray(list, true);
    m_EntryTexts.clear();
    if (m_nDyeType != kNoType) {
        for (int i = 0; i < W::kIdsPerBlock; ++i) {
            // The dye and special tabs share dyeIds. The special tab keeps only rows marked
            // special, while the dye tab shows the whole block.
            const std::uint16_t id = m_nDyeType == kColourType ? info->colourIds[i] : info->dyeIds[i];
            if (id == 0 || id == current) continue;
            const TB_DYE* dye = W::DyeRow(id);
            if (!dye || (m_nDyeType == kSpecialType && dye->special == 0)) continue;
            m_EntryTexts.push_back(W::IconOf(dye, false));
            const wchar_t* icon = m_EntryTexts.back().c_str();
            m_EntryTexts.push_back(W::IconOf(dye, true));
            const wchar_t* square = m_EntryTexts.back().c_str();
            Scaleform::GFx::Value entry = W::MakeObject();
            entry.SetMember("nId", static_cast<double>(id));
            entry.SetMember("nColor", static_cast<int>(PackColorRgb(dye->red, dye->green, dye->blue)));
            entry.SetMember("sDyeIconPath", icon);
            entry.SetMember("sDyeIconSqrPath", square);
            list.PushBack(entry);
        }
    }
    // The type is sent along because it may have just been changed above, and the three flags tell
    // the movie which tabs have content.
    InvokeRoot("SetDyeList", {list, m_nDyeType, hasColour, hasDye, hasSpecial});
}

void CostumeDyeDialog_cl::ShowDyeCost(const VUserInterfaceItem& record) {
    namespace W = CostumeDyeWindow;
    if (static_cast<std::uint64_t>(record.GetItemData().serial) != m_nSelectedSerial || !IsDyeable(record)) return;
    const TB_DYE_INFO* info = W::InfoOf(record);
    if (!info) return;
    if (m_nDyeType == kColourType || m_nDyeType == kDyeType) {
        const bool colour = m_nDyeType == kColourType;
        // A ticket id of 0, or one without item and script rows, ends the method without a call,
        // so the movie gets no new ticket data.
        const std::uint32_t ticket = colour ? info->colourTicketItemId : info->dyeTicketItemId;
        const TB_ITEM* row = ticket != 0 ? CTableManager::FindItem(ticket) : nullptr;
        const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
        if (!script) return;
        InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
        const int owned = inventory ? inventory->GetItemCount(ticket) : 0;
        const auto needed = static_cast<int>(colour ? info->colourTicketCount : info->dyeTicketCount);
        InvokeRoot("SetDyeTicketInfo",
                   {script->iconName + L".png", owned, needed, static_cast<double>(ticket)});
    } else if (m_nDyeType == kSpecialType) {
        const std::int32_t mileage = W::Mileage();
        // Without a mileage per special dye (its table row missing) no
        // special dye is affordable: no quotient is taken.
        if (m_nSpecialDyeMileage <= 0 || mileage < m_nSpecialDyeMileage) {
            InvokeRoot("SetSpecialDyeTicketMessage", {GetUITextW(W::kShortMileage), false});
        } else {
            // Whole dyes the mileage pays for: 2500 at 1000 each gives 2. The test above ensures a
            // positive divisor and a result of at least 1.
            const std::wstring count = std::to_wstring(mileage / m_nSpecialDyeMileage);
            InvokeRoot("SetSpecialDyeTicketMessage", {FormatUITextW(W::kSpecialCount, {count.c_str()}), true});
        }
    }
}

// Switches the tab for the chosen piece. As in RefreshSelectedCostume, the list goes first because
// it may replace the type that the cost depends on.
void CostumeDyeDialog_cl::ChangeDyeType(int type) {
    if (type == kNoType || type == m_nDyeType || m_nSelectedSerial == 0) return;
    const VUserInterfaceItem* record = _FindRecord(m_nSelectedSerial);
    if (!record) return;
    m_nDyeType = type;
    ShowDyeList(*record);
    ShowDyeCost(*record);
}

void CostumeDyeDialog_cl::TryDye(double dyeId) {
    // Negative numbers are refused before the cast, since converting one to an unsigned integer is
    // undefined behaviour.
    if (dyeId < 0.0 || m_nSelectedSerial == 0 || m_nSelectedPart == kNoPart) return;
    const auto id = static_cast<std::uint32_t>(dyeId);
    // Changes the preview only; nothing is sent to the server. An id without a table row, 0
    // included, gets the default material.
    ApplyPartDye(m_nSelectedPart, CostumeDyeWindow::MaterialOf(id), id, true);
}

// Builds and sends the request for both dyeing and resetting, using the container and slot the
// piece occupies at this moment.
void CostumeDyeDialog_cl::_SendDye(std::uint64_t serial, int type, std::int32_t dyeId, bool reset) {
    // The piece is looked up again: it may have moved while the box was up.
    const VUserInterfaceItem* record = _FindRecord(serial);
    if (!record) return;
    STItemDyeRequest request;
    request.item.invenType = static_cast<std::uint8_t>(record->GetContainerKind());
    request.item.slotPos = static_cast<std::uint16_t>(record->GetOwnerIndex());
    request.valueByte = reset ? kResetKind : type == kDyeType ? kDyeKind : type == kSpecialType ? kSpecialKind
                                                                                                : kColourKind;
    // What the value holds depends on the kind: -1 for a reset, sent as 0xFFFFFFFF, 0 for
    // kDyeType, whose request names no particular dye, and the chosen id for colour and special.
    // Colour id 12 is sent as 12.
    const std::int32_t value = reset ? -1 : type == kDyeType ? 0 : dyeId;
    request.values[0] = static_cast<std::uint32_t>(value);
    request.values[1] = m_uNpcId;
    // Makes Dye ignore further clicks. Open and Close both clear it.
    m_bRequestPending = true;
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_DYE(request);
}

void CostumeDyeDialog_cl::Dye(int type, double dyeIdNumber) {
    namespace W = CostumeDyeWindow;
    // The type from the movie must equal the current one, so a click that belongs to a tab no
    // longer active is dropped.
    if (m_bRequestPending || m_nSelectedSerial == 0 || m_nDyeType == kNoType || type != m_nDyeType) return;
    // Clamped first because a double outside the 32-bit range can't be converted safely; both
    // limits fit, and 3.0e9 becomes 2000000000.
    const auto dyeId = static_cast<std::int32_t>(std::trunc(std::clamp(dyeIdNumber, -2.0e9, 2.0e9)));
    const VUserInterfaceItem* record = _FindRecord(m_nSelectedSerial);
    const TB_DYE_INFO* info = record && IsDyeable(*record) ? W::InfoOf(*record) : nullptr;
    if (!info) return;
    const std::uint32_t ticket =
        type == kSpecialType ? 0 : type == kColourType ? info->colourTicketItemId : info->dyeTicketItemId;
    MessageBoxDialog_cl* box = W::Box();
    // Special dyes use no ticket, so their id is 0 and the count check is skipped.
    if (ticket != 0) {
        InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
        const std::int64_t owned = inventory ? inventory->GetItemCount(ticket) : 0;
        const std::int64_t needed = type == kColourType ? info->colourTicketCount : info->dyeTicketCount;
        // Both counts are widened to 64 bits to avoid comparing signed with unsigned. Owning 2
        // with 3 needed shows the message and stops; owning exactly 3 goes on.
        if (owned < needed) {
            if (box) box->ShowMessageBox(W::kTooFewTickets, W::kTooFewTickets, nullptr);
            return;
        }
    }
    const int confirm = type == kDyeType ? W::kDyeConfirm : W::kColourConfirm;
    // Copied into the callback so that the confirmation applies to the piece chosen when the box
    // was opened, even if the selection changes meanwhile. Button 0 is the one that confirms, and
    // without a message box nothing is sent.
    const std::uint64_t serial = m_nSelectedSerial;
    if (box)
        box->ShowMessageBox(confirm, confirm, [this, serial, dyeId](int button) {
            if (button == 0) _SendDye(serial, m_nDyeType, dyeId, false);
        });
}

// Asks to take the dye off the chosen piece. It is paid for with the colour ticket and its count,
// whatever tab is active, and a piece without a dye is ignored.
void CostumeDyeDialog_cl::ResetDye() {
    namespace W = CostumeDyeWindow;
    if (m_nSelectedSerial == 0) return;
    const VUserInterfaceItem* record = _FindRecord(m_nSelectedSerial);
    if (!record || record->GetItemData().dyeId == 0 || !IsDyeable(*record)) return;
    const TB_DYE_INFO* info = W::InfoOf(*record);
    if (!info || info->colourTicketItemId == 0) return;
    MessageBoxDialog_cl* box = W::Box();
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    const std::int64_t owned = inventory ? inventory->GetItemCount(info->colourTicketItemId) : 0;
    if (owned < static_cast<std::int64_t>(info->colourTicketCount)) {
        if (box) box->ShowMessageBox(W::kTooFewTickets, W::kTooFewTickets, nullptr);
        return;
    }
    const std::wstring name =
        record->GetScriptRow() ? (record->GetScriptRow())->markedText : std::wstring();
    const std::uint64_t serial = m_nSelectedSerial;
    if (box)
        box->ShowMessageBox(
            W::kResetConfirm, W::kResetConfirm,
            [this, serial](int button) {
                // The type plays no part in a reset: the last argument makes _SendDye choose the
                // reset kind and the value -1.
                if (button == 0) _SendDye(serial, kNoType, -1, true);
            },
            name.c_str());
}

// ---- Movie callbacks -------------------------------------------------------------------

ScaleformListenerResult_t* CostumeDyeDialog_cl::OnSelectCostume(VOnExternalInterfaceCall* call) {
    SelectCostume(TextConvert::WideToUtf8(UIArgText(call, 0, CostumeDyeWindow::kSerialChars)));
    return nullptr;
}

ScaleformListenerResult_t* CostumeDyeDialog_cl::OnChangeDyeType(VOnExternalInterfaceCall* call) {
    ChangeDyeType(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* CostumeDyeDialog_cl::OnClickDyeList(VOnExternalInterfaceCall* call) {
    TryDye(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* CostumeDyeDialog_cl::OnClickDyeBtn(VOnExternalInterfaceCall* call) {
    Dye(UIArgInt(call, 0), UIArgInt(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* CostumeDyeDialog_cl::OnClickDefaultDyeBtn(VOnExternalInterfaceCall*) {
    ResetDye();
    return nullptr;
}

ScaleformListenerResult_t* CostumeDyeDialog_cl::OnOverDyeItem(VOnExternalInterfaceCall* call) {
    // This number is looked up in the item table, so it is an item id such as the ticket id
    // ShowDyeCost sends, not a dye id.
    const int id = UIArgInt(call, 0);
    const TB_ITEM* row = id > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(id)) : nullptr;
    if (!row) return nullptr;
    RemoveShownTooltip();
    if (ToolTip_cl* tooltip = GetToolTip()) {
        tooltip->ShowItemTooltipByData(*row);
        // Set only after a tooltip has really been shown; RemoveShownTooltip runs first so that an
        // earlier one doesn't stay behind.
        m_dwState |= eDialogState_ToolTipShown;
    }
    return nullptr;
}

ScaleformListenerResult_t* CostumeDyeDialog_cl::OnOverCostumeItem(VOnExternalInterfaceCall* call) {
    namespace W = CostumeDyeWindow;
    const std::uint64_t serial = W::SerialOf(UIArgText(call, 0, W::kSerialChars));
    if (serial == 0) return nullptr;
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    EquipmentDialog_cl* equipment = InGameWindows::Dialog<EquipmentDialog_cl>();
    const auto id = static_cast<std::int64_t>(serial);
    const VUserInterfaceItem* held = inventory ? inventory->FindSlotByServerID(id) : nullptr;
    const VUserInterfaceItem* record = held ? held : equipment ? equipment->FindSlotByServerID(id) : nullptr;
    if (!record || !record->GetClassifyRow()) return nullptr;
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return nullptr;
    RemoveShownTooltip();
    const VUserInterfaceItem copy = *record;
    // Only a carried piece is compared, with whatever is worn in the slot it would go into. A worn
    // piece would be compared with itself, so it gets none.
    const STItemInfo* compared =
        held && equipment ? equipment->FindItemSlot(record->GetClassifyRow()->equipSlot, false) : nullptr;
    // Declared outside the if so that the comparison pointer still refers to a living object when
    // the tooltip is built.
    VUserInterfaceItem comparedSlot;
    const VUserInterfaceItem* comparison = nullptr;
    if (compared) {
        if (const VUserInterfaceItem* worn = equipment->FindSlotByServerID(compared->serial)) {
            comparedSlot = *worn;
            comparison = &comparedSlot;
        }
    }
    tooltip->ShowItemTooltip(copy, nullptr, nullptr, comparison);
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* CostumeDyeDialog_cl::OnOverDyePreviewArea(VOnExternalInterfaceCall*) {
    // Set only while a preview exists, whereas leaving the area clears the flag unconditionally,
    // so it can't stay set after the mouse has left.
    if (m_pPreview) m_bMouseOverPreview = true;
    return nullptr;
}

ScaleformListenerResult_t* CostumeDyeDialog_cl::OnOutDyePreviewArea(VOnExternalInterfaceCall*) {
    m_bMouseOverPreview = false;
    return nullptr;
}
