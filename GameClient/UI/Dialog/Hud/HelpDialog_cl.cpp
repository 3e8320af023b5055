/*
 * Fills the movie's help tree from the help manager and answers a pick with the entry's
 * description. A request for an entry can come before the movie is loaded, so its id is kept and
 * the selection is repeated in ProcessToggleReservation, after the tree has been filled. A click
 * travels from the movie's id through the manager's entry and DescriptionText back to the movie,
 * and only then is the entry marked as viewed. The search box's focus flag decides whether the
 * window claims Enter.
 */
#include "UI/Dialog/Hud/HelpDialog_cl.h"

#include <map>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CHelperManager.h"
#include "Manager/CUISoundManager.h"
#include "System/General.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(HelpDialog_cl);

namespace {
// The table mode in which descriptions name help files.
constexpr int kHelpFileTableMode = 2;
constexpr const wchar_t* kHelpFileFolder = L"..\\Localization\\help\\";

// A help file is a plain name: no folder part and no way up.
bool IsPlainHelpFileName(const std::wstring& name) {
    // The test for two dots looks anywhere in the name, so "a..b.txt" is refused too, while
    // "quest.txt" passes.
    return !name.empty() && name.find(L'/') == std::wstring::npos && name.find(L'\\') == std::wstring::npos &&
           name.find(L"..") == std::wstring::npos;
}
}  // namespace

std::span<const UICallbackEntry> HelpDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadHelp"),
        UICallback<&HelpDialog_cl::onClickHelpContents>("onClickHelpContents", "?"),
        UICallback<&HelpDialog_cl::onSearchFocusIn>("onSearchFocusIn", "*"),
        UICallback<&HelpDialog_cl::onSearchFocusOut>("onSearchFocusOut", "*"),
        UICallback<&HelpDialog_cl::HelpPadPosition>("HelpPadPosition", "*"),
    };
    return kTable;
}

void HelpDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName("HelpDialog");
}

void HelpDialog_cl::SelectHelpContents(int id) {
    // Stored before the toggle: without a root value the calls below are skipped, and
    // ProcessToggleReservation selects this id later. The value 0 means that no entry was asked
    // for.
    m_iPendingEntry = id;
    if (!IsOpen())
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
    if (!GetRootValue()) return;
    InvokeRoot("ReduceCategoryTree");
    InvokeRoot("SelectHelpContents", {static_cast<double>(id)});
}

void HelpDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    // The tree must be filled before the selection, or the movie would be asked to select an entry
    // it has not been given.
    FillHelpContents();
    if (m_iPendingEntry != 0) SelectHelpContents(m_iPendingEntry);
}

void HelpDialog_cl::FillHelpContents() {
    // The map is ordered by id, which gives the tree its ascending order.
    const std::map<std::uint32_t, CHelperManager::HelpEntry> entries = CHelperManager::GetInstance().GetHelpEntries();
    for (const auto& [id, entry] : entries) {
        // Both texts are kept in locals because InvokeRoot gets bare pointers into them.
        const std::wstring title = GetUITextW(entry.titleText);
        const std::wstring second = GetUITextW(entry.secondText);
        InvokeRoot("AddHelpContents", {title.c_str(), second.c_str(), static_cast<double>(id)});
    }
}

std::wstring HelpDialog_cl::DescriptionText(const std::wstring& description, int tableMode) {
    if (tableMode != kHelpFileTableMode) return description;
    if (!IsPlainHelpFileName(description)) {
        CDebugLog::ShowLog(1, "HelpDialog_cl::DescriptionText>> the help file name is not a plain name; shown as text");
        return description;
    }
    // The buffer holds kDescriptionUnits characters with the end: a longer
    // path is cut.
    std::wstring text = std::wstring(kHelpFileFolder) + description;
    // At most 510 characters remain, one less than the limit, for the end character. The folder
    // takes 21 of them, so a file name of more than 489 characters loses its tail.
    if (text.size() > kDescriptionUnits - 1) text.resize(kDescriptionUnits - 1);
    return text;
}

void HelpDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // The title goes out at the first opening only; closing does not reset the flag.
    if (!m_bTitleSent) {
        InvokeRoot("SetText", {GetUITextW(kTitleText).c_str()});
        m_bTitleSent = true;
    }
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void HelpDialog_cl::Close() {
    // OnEnterKey returns this flag, so a value left over from the search box would let the closed
    // window go on claiming Enter.
    m_bSearchFocused = false;
    InGameWindow_cl::Close();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

ScaleformListenerResult_t* HelpDialog_cl::onClickHelpContents(VOnExternalInterfaceCall* call) {
    CHelperManager& helpers = CHelperManager::GetInstance();
    // Asked for before any check, so even a click without a usable id brings up the first-pick
    // pop-up request.
    helpers.ShowHelpPopup(kFirstPickPopup);
    if (!GetRootValue()) return nullptr;
    const int id = UIArgInt(call, 0);
    if (id <= 0) return nullptr;
    const CHelperManager::HelpEntry* entry = helpers.FindHelper(static_cast<std::uint32_t>(id));
    if (!entry) return nullptr;
    const std::wstring text = DescriptionText(entry->description, CGeneral::GetInstance().m_iFileArchive);
    InvokeRoot("SetHelpDescText", {text.c_str()});
    // Reached only when the entry was found and its text handed over; a failed lookup marks
    // nothing.
    helpers.MarkHelperViewed(entry->id);
    return nullptr;
}

ScaleformListenerResult_t* HelpDialog_cl::onSearchFocusIn(VOnExternalInterfaceCall*) {
    m_bSearchFocused = true;
    return nullptr;
}

ScaleformListenerResult_t* HelpDialog_cl::onSearchFocusOut(VOnExternalInterfaceCall*) {
    m_bSearchFocused = false;
    return nullptr;
}

ScaleformListenerResult_t* HelpDialog_cl::HelpPadPosition(VOnExternalInterfaceCall*) { return nullptr; }

bool HelpDialog_cl::PadNavigate() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    return DynamicGamepadPannel_noTab().SetStartHint(root.GetPtr());
}

bool HelpDialog_cl::PadNavigate(int step) {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    return DynamicGamepadPannel_noTab().SetDirectionHint(step, root.GetPtr());
}

bool HelpDialog_cl::SetPadDefaultFocus() {
    // The pad position is the one the movie reported for the panel (none:
    // the origin).
    float x = 0.0f, y = 0.0f;
    (void)VScaleformGamePadManager::GetInstance().GetFocusPosition(kPadPanel, x, y);
    // The casts drop the fraction: a reported x of 12.7 becomes 12.
    m_PadDefaultFocus = GamepadDefaultFocusHelper(kPadPanel, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                                                  false, false);
    return true;
}
