// The brooch window's set simulator: its texts and label lists, the brooch
// and set catalogues, registering brooches in the simulator slots, the
// right-click menu, the option text of a brooch and the set effect of a
// simulated group. Nothing here is sent to the server.
#include <limits>

#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_BROACH_SET_BOOK.h"
#include "Table/Rows/TB_BROACH_SIMULATOR.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"
#include "UI/Dialog/Craft/SocketItemFields.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/RightMenu.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace BroachSimulator {

using Value = Scaleform::GFx::Value;

// Counted in characters for one option line, before its closing "\r" is added.
constexpr std::size_t kLineLimit = 127;
constexpr std::size_t kMenuTextLimit = 79;
constexpr std::uint32_t kSimulatorTexts[] = {28726, 28727, 28728, 28729};
constexpr std::uint32_t kTabTexts[] = {28730, 28731};
// The position in this array is the menu entry number that ShowRightMenu offers and
// OnRightMenuSelect handles, so all three must keep the same order.
constexpr std::uint32_t kMenuTexts[] = {28739, 28740, 16875};
struct Label {
    std::uint32_t text;
    int index;
};
constexpr Label kThemes[] = {{28732, 1}, {28733, 2}, {28734, 3}, {28735, 4}};
constexpr Label kEquipTypes[] = {{28736, 1}, {28737, 2}, {28738, 3}};
// The grade labels carry the indexes 4 to 6, unlike the theme and equip type labels, which count
// from 1.
constexpr Label kGrades[] = {{16584, 4}, {16585, 5}, {16586, 6}};
// A brooch in the catalogue offers registering and the market; one already in the simulator offers
// unregistering and the market.
constexpr int kListEntries[] = {0, 2};
constexpr int kSimulatedEntries[] = {1, 2};


// Returns null for an item that has no simulator row; callers use that to refuse the action.
const TB_BROACH_SIMULATOR* Row(std::uint32_t itemId) {
    return CTableManager::GetTable<TB_BROACH_SIMULATOR>().Find(itemId);
}

// Builds a movie array of {label, nIndex} objects. Taking the array by reference keeps its length,
// so a label added to a table is sent without changing a count.
template <std::size_t N>
Value LabelList(const Label (&labels)[N]) {
    Value list;
    CreatePanelMovieArray(list, true);
    for (const Label& label : labels) {
        Value entry;
        CreatePanelMovieObject(entry, true);
        entry.SetMember("label", Value(GetUITextW(label.text)));
        // Numbers are passed as double because that is the number type of a movie value.
        entry.SetMember("nIndex", Value(static_cast<double>(label.index)));
        list.PushBack(entry);
    }
    return list;
}

// The list builders create their arrays and objects through the panel's movie, so each checks this
// before building anything.
bool HasPanelMovie() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel && panel->GetMovieInstance();
}

}  // namespace BroachSimulator

// ---- Texts and catalogues ------------------------------------------------------------

void BroachDialog_cl::_SetSimulatorTexts() {
    namespace S = BroachSimulator;
    const auto& t = S::kSimulatorTexts;
    InvokeRoot("SetBroachSimulatorText", {GetUITextW(t[0]), GetUITextW(t[1]), GetUITextW(t[2]), GetUITextW(t[3])});
    InvokeRoot("SetBroachTabList", {GetUITextW(S::kTabTexts[0]), GetUITextW(S::kTabTexts[1])});
    // The menu texts are stored here, cut to 79 characters, and ShowRightMenu reads the stored
    // copies. This has to run before a menu opens, or its entries would have no text.
    for (int i = 0; i < 3; ++i) {
        m_RightMenuText[i] = GetUITextW(S::kMenuTexts[i]);
        if (m_RightMenuText[i].size() > S::kMenuTextLimit) m_RightMenuText[i].resize(S::kMenuTextLimit);
    }
}

void BroachDialog_cl::_SetLabelLists() {
    namespace S = BroachSimulator;
    // The texts above are plain strings, but these lists are movie objects and need the panel's
    // movie to exist.
    if (!S::HasPanelMovie()) return;
    InvokeRoot("SetBroachThemeList", {S::LabelList(S::kThemes)});
    InvokeRoot("SetBroachEquipTypeList", {S::LabelList(S::kEquipTypes)});
    InvokeRoot("SetBroachGradeList", {S::LabelList(S::kGrades)});
}

void BroachDialog_cl::SetBroachAllList() {
    namespace S = BroachSimulator;
    // Builds the complete catalogue first and hands it over in one call. The owned counts are
    // those of this moment, so a change in the inventory shows only after another call.
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory || !S::HasPanelMovie()) return;
    S::Value list;
    CreatePanelMovieArray(list, true);
    for (const TB_BROACH_SIMULATOR& row : CTableManager::GetTable<TB_BROACH_SIMULATOR>()) {
        const TB_ITEM* item = CTableManager::FindItem(row.key);
        const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
        // The simulator row's key is an item id. A row is dropped when its item, script or
        // classify row is missing, so the catalogue can be shorter than the table.
        if (!script || !CTableManager::FindItemClassify(item->classifyId)) continue;
        S::Value entry;
        CreatePanelMovieObject(entry, true);
        entry.SetMember("sItemName", S::Value(script->markedText));
        entry.SetMember("sIconPath", S::Value(script->iconName + L".png"));
        entry.SetMember("nTheme", S::Value(static_cast<double>(row.theme)));
        entry.SetMember("nEquipType", S::Value(static_cast<double>(row.equipType)));
        entry.SetMember("nGrade", S::Value(static_cast<double>(row.grade)));
        entry.SetMember("nId", S::Value(static_cast<double>(row.key)));
        entry.SetMember("nOwnCount", S::Value(static_cast<double>(inventory->GetItemCount(row.key))));
        list.PushBack(entry);
    }
    InvokeRoot("SetBroachAllList", {list});
}

void BroachDialog_cl::SetBroochSetOptionList() {
    namespace S = BroachSimulator;
    if (!S::HasPanelMovie()) return;
    S::Value list;
    CreatePanelMovieArray(list, true);
    for (const TB_BROACH_SET_BOOK& row : CTableManager::GetTable<TB_BROACH_SET_BOOK>()) {
        S::Value entry;
        CreatePanelMovieObject(entry, true);
        entry.SetMember("nCategory", S::Value(static_cast<double>(row.category)));
        entry.SetMember("nThemeGroup", S::Value(static_cast<double>(row.themeGroup)));
        entry.SetMember("sThemeName", S::Value(GetUITextW(row.themeNameTextId)));
        // An empty icon name is sent as an empty path; adding the extension to it would give the
        // path ".png".
        entry.SetMember("sIconPath", S::Value(row.iconName.empty() ? std::wstring() : row.iconName + L".png"));
        static constexpr const char* kOptions[] = {"sOption0", "sOption1", "sOption2"};
        for (int i = 0; i < 3; ++i) {
            std::wstring text = GetUITextW(row.optionTextIds[i]);
            // A text of "0" marks an unused option and is sent as an empty string, so each entry
            // still has its three option members.
            if (text == L"0") text.clear();
            entry.SetMember(kOptions[i], S::Value(text));
        }
        list.PushBack(entry);
    }
    InvokeRoot("SetBroochSetOptionList", {list});
}

// ---- Registering and the right-click menu --------------------------------------------

bool BroachDialog_cl::RegisterSimulatorBrooch(std::uint32_t itemId) {
    // Reached from a double click and from menu entry 0. The item row supplies the option text and
    // the simulator row the equip type, so both must exist before the movie is called.
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_BROACH_SIMULATOR* row = item ? BroachSimulator::Row(itemId) : nullptr;
    if (!row) return false;
    InvokeRoot("SetRegistBroachSimulator", {static_cast<int>(row->equipType),
                                            BuildSimulatorOptionText(*item), static_cast<double>(itemId)});
    return true;
}

bool BroachDialog_cl::ShowRightMenu(std::uint32_t itemId, std::span<const int> entries) {
    // The menu's answer brings back only an entry number, so the item is remembered here for
    // OnRightMenuSelect.
    m_RightMenuItemId = itemId;
    std::vector<RightMenuEntry> menu;
    for (const int entry : entries)
        if (entry >= 0 && entry < 3) menu.push_back(RightMenuEntry{m_RightMenuText[entry], entry, true});
    // The panel is told of an open menu only once it really opened; on failure its state is left
    // alone.
    if (!OpenRightMenu(kRightMenuType, menu)) return false;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetRightMenuOpened(true);
    return true;
}

bool BroachDialog_cl::OnRightMenuSelect(int entry) {
    // Without the window's movie root no entry does anything, not even the market one.
    if (!GetRootValue()) return false;
    switch (entry) {
        case 0: return RegisterSimulatorBrooch(m_RightMenuItemId);
        case 1: {
            const TB_BROACH_SIMULATOR* row = BroachSimulator::Row(m_RightMenuItemId);
            if (!row) return false;
            // Only the equip type is sent, without an item id: a simulated brooch is taken out by
            // the place it fills.
            InvokeRoot("SetUnregistBroachSimulator", {static_cast<int>(row->equipType)});
            return true;
        }
        case 2: {
            InGamePanel_cl* panel = GetInGamePanel();
            auto* market = panel ? panel->GetDialogAs<ExchangeDialog_cl>(ExchangeDialog_cl::kWindowIndex) : nullptr;
            if (!market) return false;
            // An open market window is given the item directly. A closed one gets it as a pending
            // search before the toggle, so the item is already stored when the window opens.
            if (market->IsOpen()) {
                (void)market->PreviewItem(m_RightMenuItemId);
            } else {
                market->SetPendingSearchItem(m_RightMenuItemId);
                panel->Toggle(ExchangeDialog_cl::kWindowIndex, nullptr);
            }
            return true;
        }
        default: return false;
    }
}

// The result is dropped: an id without an item or simulator row makes the double click do nothing.
ScaleformListenerResult_t* BroachDialog_cl::onBroachDoubleClick(VOnExternalInterfaceCall* call) {
    (void)RegisterSimulatorBrooch(static_cast<std::uint32_t>(UIArgInt64(call, 0)));
    return nullptr;
}

ScaleformListenerResult_t* BroachDialog_cl::onBroachRightClick(VOnExternalInterfaceCall* call) {
    (void)ShowRightMenu(static_cast<std::uint32_t>(UIArgInt64(call, 0)), BroachSimulator::kListEntries);
    return nullptr;
}

ScaleformListenerResult_t* BroachDialog_cl::onEquipBroachRightClick(VOnExternalInterfaceCall* call) {
    (void)ShowRightMenu(static_cast<std::uint32_t>(UIArgInt64(call, 0)), BroachSimulator::kSimulatedEntries);
    return nullptr;
}

ScaleformListenerResult_t* BroachDialog_cl::onOverBroachListItem(VOnExternalInterfaceCall* call) {
    const TB_ITEM* row = CTableManager::FindItem(static_cast<std::uint32_t>(UIArgInt64(call, 0)));
    // An unknown id returns before the hover state and the shown tooltip are touched.
    if (!row) return nullptr;
    m_dwState |= eDialogState_SlotHover;
    RemoveShownTooltip();
    ShowItemToolTip(*row);
    return nullptr;
}

// ---- Option texts --------------------------------------------------------------------

std::wstring BroachDialog_cl::BuildSimulatorOptionText(const TB_ITEM& row) {
    // Joins one line per usable option. Slots with id 0 and options without a row or a name are
    // skipped and leave no blank line.
    std::wstring text;
    for (int i = 0; i < ItemRules::kOptionCount; ++i) {
        const struct {
            std::uint32_t id;
            std::int32_t value;
        } o{row.optionId[i], row.optionValue[i]};
        if (o.id == 0) continue;
        const TB_OPTION_STRING* option = FindOptionStringRow(o.id);
        const std::wstring name = option ? GetUITextW(option->nameTextId) : std::wstring();
        if (name.empty()) continue;
        std::wstring line;
        // From id 1000 on, the name is a format text with the value placed inside it, never shown
        // as a percentage. Zero gets no special case here, so it appears in red markup.
        if (o.id >= 1000) {
            // This case comes before the zero test below, which would otherwise show the format
            // text with its placeholder unfilled.
            line = FormatTextW(name, {FormatOptionValue(o.value, false).c_str()});
        } else if (o.value == 0) {
            line = name;
        } else {
            // A non-empty name proves that the option row was found, so the pointer can be used
            // here.
            const std::uint8_t kind = option->kind;
            // Only the plus sign is added here, as a negative number brings its own. A value of 5
            // gives "name +5", or "name +5%" for kinds 1 and 3; -3 gives the name, a space and -3
            // in red markup.
            line = name + (o.value > 0 ? L" +" : L" ") + FormatOptionValue(o.value, kind == 1 || kind == 3);
        }
        // The limit applies to the finished line, name and markup included. The "\r" comes
        // afterwards, so a full line takes 128 characters of the result.
        if (line.size() > BroachSimulator::kLineLimit) line.resize(BroachSimulator::kLineLimit);
        text += line + L"\r";
    }
    return text;
}

void BroachDialog_cl::OnBroachSimulatorMatchSet(int rowPlusOne, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The movie counts rows from 1 and GetRowType from 0, so row number 1 becomes display row 0,
    // which is type 3.
    const int type = GetRowType(rowPlusOne - 1);
    if (type == 0) return;
    const std::uint32_t key = GetBroachSetKey(type, a, b, c);
    // A key of 0 means the three brooches form no set; it is tested before the table lookup.
    if (key == 0 || !GetRootValue()) return;
    const TB_BROACH_SET* set = FindBroachSet(key);
    const std::wstring effect = set ? GetUITextW(set->effectTextId) : std::wstring();
    // When the set row or its text is missing, the movie is not called at all, not even with an
    // empty text.
    if (!set || effect.empty()) return;
    InvokeRoot("SetBroachSetOption", {effect});
}

ScaleformListenerResult_t* BroachDialog_cl::onBroachSimulatorMatchSet(VOnExternalInterfaceCall* call) {
    // The row counted from 1 (a row past the simulator's has no type).
    int rowNumber = 0;
    // The lower bound of 1 rejects zero and negative rows, so subtracting 1 later cannot give a
    // negative row.
    if (!UIArgInRange(call, 0, 1, std::numeric_limits<int>::max(), rowNumber)) return nullptr;
    OnBroachSimulatorMatchSet(rowNumber, static_cast<std::uint32_t>(UIArgInt(call, 1)),
                              static_cast<std::uint32_t>(UIArgInt(call, 2)), static_cast<std::uint32_t>(UIArgInt(call, 3)));
    return nullptr;
}
