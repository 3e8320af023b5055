/*
 * Drives a two-list title picker in the game UI. Opening it reloads four ids (a selection and a
 * check per list) from CTitleManager and redraws the movie from the manager's entries. Clicks then
 * change just the window's own copies, and the apply event sends all four to the server together.
 * Favourites take a separate path: _ChangeFavorite checks a request against the manager and sends
 * it at once, without waiting for apply. The manager's data is only read here, so a favourite flag
 * or equipped id does not change through this code.
 */
#include "UI/Dialog/Character/TitleDialog_cl.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Engine/TextConvert.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CTitleManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(TitleDialog_cl);

namespace TitleWindow {
// Text ids in the argument order of "SetTitleText". The repeated 908 fills two separate places, so
// dropping it would shift each text after it by one.
constexpr std::uint32_t kTitleTexts[] = {903, 908, 908, 3, 2, 2003, 60, 912};
constexpr std::size_t kFirstTextLimit = 127;
constexpr std::uint32_t kPositiveLine = 39951;
constexpr std::uint32_t kOtherLine = 39952;
constexpr std::uint32_t kOwnedPrefix = 899;
constexpr std::size_t kValueTextLimit = 31;
constexpr std::size_t kMainTitleLimit = 511;
constexpr int kHiddenUntilOwned = 1;

// Null when the entry has no row, so callers test the result before they use its texts.
const TB_TITLE_STRING* StringsOf(const CTitleManager::TitleEntry& entry) {
    return entry.row ? CTableManager::FindTitleString(entry.row->nameTextId) : nullptr;
}
// The -1 for an entry without a row matches neither list 0 nor list 1, so SetTitleFavorite and
// _ChangeFavorite both turn such an entry away without a null test of their own.
int ListOf(const CTitleManager::TitleEntry& entry) { return entry.row ? static_cast<int>(entry.row->listValueA) : -1; }
}  // namespace TitleWindow

std::span<const UICallbackEntry> TitleDialog_cl::CallbackTable() {
    using D = TitleDialog_cl;
    // Static storage is needed because the returned span only points at this array. Handlers read
    // their arguments by position: 0 is the title id, 1 the check state.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadTitle"),
        UICallback<&D::OnClickTitleEvent>("onClickTitleEvent", "*"),
        UICallback<&D::OnClickTitleCancleEvent>("onClickTitleCancleEvent", "*"),
        UICallback<&D::OnClickFirstTitleList>("onClickFirstTitleList", "n*"),
        UICallback<&D::OnClickSecondTitleList>("onClickSecondTitleList", "n*"),
        UICallback<&D::OnClickFirstTitleListCheckBtn>("onClickFirstTitleListCheckBtn", "nb*"),
        UICallback<&D::OnClickSecondTitleListCheckBtn>("onClickSecondTitleListCheckBtn", "nb*"),
        UICallback<&D::OnSelectFirstTitleFavorite>("onSelectFirstTitleFavorite", "nb"),
        UICallback<&D::OnSelectSecondTitleFavorite>("onSelectSecondTitleFavorite", "nb"),
    };
    return kTable;
}

// ---- Opening and closing -----------------------------------------------------------

void TitleDialog_cl::Open(void* openData) {
    namespace T = TitleWindow;
    InGameWindow_cl::Open(openData);
    // The fixed captions are sent on the first opening only; the lists below are rebuilt on each
    // one.
    if (!(m_dwState & eDialogState_Initialized)) {
        if (VSmartPtr<VScaleformValue> value = GetMovieValue(kValueName)) {
            std::vector<std::wstring> texts;
            for (std::uint32_t id : T::kTitleTexts) texts.push_back(GetUITextW(id));
            TextConvert::CutToUtf16Units(texts[0], T::kFirstTextLimit);
            VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
            // The arguments are built from pointers into texts, which stays alive and unchanged
            // until the Invoke below is done.
            for (const std::wstring& text : texts) args->Add(text.c_str());
            value->Invoke("SetTitleText", args.GetPtr());
        }
        m_dwState |= eDialogState_Initialized;
    }
    ClearFavoritePending();
    // Rereads the four ids from the manager, so clicks that were never applied are dropped on the
    // next opening.
    SetTitleList();
}

void TitleDialog_cl::Close() {
    InGameWindow_cl::Close();
    // Forgets only the window's note of a favourite request; one already sent is not called back.
    ClearFavoritePending();
}

// Zero is also the id of the "none" row that heads each list, so a reset window counts as having
// nothing chosen. The movie is not told; the next SetTitleList reloads the ids and redraws.
void TitleDialog_cl::ResetContents() {
    m_dwFirstSelection = m_dwSecondSelection = m_dwFirstCheck = m_dwSecondCheck = 0;
}

// ---- The lists ---------------------------------------------------------------------

void TitleDialog_cl::SetTitleList() {
    namespace T = TitleWindow;
    VSmartPtr<VScaleformValue> value = GetMovieValue(kValueName);
    // Without the movie value the four ids keep their earlier values too, since they are read from
    // the manager further down.
    if (!value) return;
    value->Invoke("SetFirstListClear");
    value->Invoke("SetSecondListClear");
    SetFirstMainText(0, false);
    SetSecondMainText(0, false);

    struct Entry {
        std::uint32_t id;
        std::wstring name, number;
        bool owned, favorite;
    };
    const std::wstring none = GetUITextW(kNoneText);
    std::vector<Entry> lists[2];
    // Each list starts with a row of id 0, which lets the player choose no title. It also means
    // that neither argument list below is ever empty.
    for (auto& list : lists) list.push_back({0, none, L"", false, false});
    const CTitleManager& titles = CTitleManager::GetInstance();
    for (const CTitleManager::TitleEntry* entry : titles.GetOrder()) {
        if (!entry || !entry->row) continue;
        const bool owned = entry->state == CTitleManager::kStateAcquired;
        // Skipped altogether rather than masked, so that the player cannot tell such a title
        // exists.
        if (static_cast<int>(entry->row->hiddenKind) == T::kHiddenUntilOwned && !owned) continue;
        wchar_t number[16];
        // Padded to three digits: 7 becomes "007", while 1234 stays "1234". A 16-bit number has at
        // most five digits, so the buffer has room to spare.
        std::swprintf(number, 16, L"%03d", static_cast<std::uint16_t>(entry->row->displayNumber));
        // Starts fully masked, with only the number readable. The open state reveals the name; the
        // acquired state reveals the name and also brings the owned and favourite flags.
        Entry shown{entry->row->key, L"???", number, false, false};
        if (entry->state == CTitleManager::kStateOpen) shown.name = entry->name;
        if (owned) {
            shown.name = entry->name;
            shown.owned = true;
            shown.favorite = entry->favorite != 0;
        }
        const int list = entry->row->listValueA;
        // A row with another list value appears in neither list; the test also keeps the index
        // within the two-element array.
        if (list == 0 || list == 1) lists[list].push_back(shown);
    }
    const char* functions[2] = {"SetFirstTitleList", "SetSecondTitleList"};
    for (int l = 0; l < 2; ++l) {
        VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
        // Rows go out flat, five arguments each in this order, so three titles plus the "none" row
        // make 20 arguments. A changed order or count would have to be matched in the movie.
        for (const Entry& e : lists[l]) {
            args->Add(static_cast<double>(e.id));
            args->Add(e.name);
            args->Add(e.number);
            args->Add(e.owned);
            args->Add(e.favorite);
        }
        value->Invoke(functions[l], args.GetPtr());
    }
    // The manager keeps the record's (selection, selection, check, check)
    // in its slots 3, 4, 1 and 2.
    m_dwFirstSelection = titles.GetEquipped(3);
    m_dwSecondSelection = titles.GetEquipped(4);
    m_dwFirstCheck = titles.GetEquipped(1);
    m_dwSecondCheck = titles.GetEquipped(2);
    // Comes after the lists are filled, so that the rows to be marked already exist in the movie.
    SetListSelected(m_dwFirstSelection, m_dwSecondSelection);
    SetListCheckSelected(m_dwFirstCheck, m_dwSecondCheck);
    SetFirstMainText(m_dwFirstSelection, true);
    SetSecondMainText(m_dwSecondSelection, true);
    SetMainTitle(m_dwFirstCheck, m_dwSecondCheck);
}

void TitleDialog_cl::SetListSelected(std::uint32_t first, std::uint32_t second) {
    // Ids travel as doubles, which hold any 32-bit unsigned value exactly.
    InvokeMovieValue(kValueName, "SetListSelected", {static_cast<double>(first), static_cast<double>(second)});
}

void TitleDialog_cl::SetListCheckSelected(std::uint32_t first, std::uint32_t second) {
    InvokeMovieValue(kValueName, "SetListCheckSelected", {static_cast<double>(first), static_cast<double>(second)});
}

// ---- Details -----------------------------------------------------------------------

void TitleDialog_cl::BuildMainText(std::uint32_t titleId, bool detailMode, std::wstring& nameLine,
                                   std::wstring& detail) {
    namespace T = TitleWindow;
    // Both outputs are cleared first, so an unknown id gives two empty strings and the movie's old
    // text is overwritten with nothing.
    nameLine.clear();
    detail.clear();
    const CTitleManager::TitleEntry* entry = CTitleManager::GetInstance().FindTitle(titleId);
    if (!entry) return;
    const std::wstring positiveFormat = GetUITextW(T::kPositiveLine);
    const std::wstring otherFormat = GetUITextW(T::kOtherLine);
    const TB_TITLE_STRING* strings = T::StringsOf(*entry);
    if (entry->state == CTitleManager::kStateAcquired) {
        // The table is asked first so that a missing prefix text adds neither a word nor the stray
        // space.
        if (detailMode && CTableManager::FindUIString(T::kOwnedPrefix)) nameLine = GetUITextW(T::kOwnedPrefix) + L" ";
        nameLine += entry->name;
        if (!strings) return;
        bool anyLine = false;
        for (int i = 0; i < CTitleManager::kStatLines; ++i) {
            const CTitleManager::StatLine& line = entry->stats[i];
            // A zero value marks a stat line with nothing to show.
            if (line.value == 0.0f) continue;
            // Option ids below 1000 are looked up 200 higher: 15 becomes 215, while 1000 and above
            // stay as they are. The range test must precede the narrowing cast, or 70000 would
            // wrap to 4464 and find an unrelated option.
            const std::uint32_t id = line.optionId < 1000 ? line.optionId + 200u : line.optionId;
            const TB_OPTION_STRING* option =
                id <= 0xFFFF ? CTableManager::FindOptionString(static_cast<std::uint16_t>(id)) : nullptr;
            if (!option) continue;
            std::wstring number = CGeneral::GetInstance().FormatFixedPoint(line.value, 2, true, true);
            if (option->kind == 1) number += L"%";
            // Cut after the percent sign is added, so the limit covers the whole number text.
            TextConvert::CutToUtf16Units(number, T::kValueTextLimit);
            const std::wstring name = GetUITextW(option->nameTextId);
            // Zero was skipped above, so the other format is used here for negative values only.
            detail += FormatTextW(line.value > 0 ? positiveFormat : otherFormat, {name.c_str(), number.c_str()});
            if (i != CTitleManager::kStatLines - 1) detail += L"\n";
            anyLine = true;
        }
        // Despite its name, detailMode true gives the shorter text: stats alone, as on opening.
        // False, used after a click in a list, adds the description and how the title is obtained.
        if (!detailMode) {
            if (anyLine) detail += L"\n\n";
            detail += strings->description + L"\n\n" + strings->obtainText;
        }
        return;
    }
    if (entry->state == CTitleManager::kStateOpen) {
        nameLine = entry->name;
        if (!strings) return;
        // Zero lines are not skipped here, so kStatLines masked lines come out whatever the title
        // really gives.
        for (int i = 0; i < CTitleManager::kStatLines; ++i) {
            const CTitleManager::StatLine& line = entry->stats[i];
            detail += FormatTextW(line.value > 0 ? positiveFormat : otherFormat, {L"???", L"???"}) + L"\n";
        }
        detail += L"\n";
        detail += L"???\n";
        detail += strings->obtainText;
        return;
    }
    nameLine = L"???";
}

// The mode goes to the movie as well as to BuildMainText. The two strings are locals passed by
// pointer, which is enough because they outlive the call.
void TitleDialog_cl::SetFirstMainText(std::uint32_t titleId, bool detailMode) {
    std::wstring nameLine, detail;
    BuildMainText(titleId, detailMode, nameLine, detail);
    InvokeMovieValue(kValueName, "SetFirstMainText", {nameLine.c_str(), detail.c_str(), detailMode});
}

void TitleDialog_cl::SetSecondMainText(std::uint32_t titleId, bool detailMode) {
    std::wstring nameLine, detail;
    BuildMainText(titleId, detailMode, nameLine, detail);
    InvokeMovieValue(kValueName, "SetSecondMainText", {nameLine.c_str(), detail.c_str(), detailMode});
}

void TitleDialog_cl::SetMainTitle(std::uint32_t first, std::uint32_t second) {
    const CTitleManager& titles = CTitleManager::GetInstance();
    // FindTitle can yield null, and a title in a state other than open or acquired must not leak
    // its name, so both cases add nothing to the heading.
    const auto shown = [](const CTitleManager::TitleEntry* e) {
        return e && (e->state == CTitleManager::kStateOpen || e->state == CTitleManager::kStateAcquired);
    };
    std::wstring text;
    if (const CTitleManager::TitleEntry* a = titles.FindTitle(first); shown(a)) text = a->name;
    if (const CTitleManager::TitleEntry* b = titles.FindTitle(second); shown(b)) text += L"  " + b->name;
    TextConvert::CutToUtf16Units(text, TitleWindow::kMainTitleLimit);
    InvokeMovieValue(kValueName, "SetMainTitle", {text.c_str()});
}

// Sends the manager's flag, not the one the player clicked. That is why it also serves to undo a
// tick in the movie when _ChangeFavorite refuses a request.
void TitleDialog_cl::SetTitleFavorite(std::uint32_t titleId) {
    if (!GetMovieValue(kValueName)) return;
    const CTitleManager::TitleEntry* entry = CTitleManager::GetInstance().FindTitle(titleId);
    if (!entry) return;
    const int list = TitleWindow::ListOf(*entry);
    if (list != 0 && list != 1) return;
    InvokeMovieValue(kValueName, list == 0 ? "SetFirstTitleFavorite" : "SetSecondTitleFavorite",
                     {static_cast<double>(titleId), entry->favorite != 0});
}

// ---- Events ------------------------------------------------------------------------

ScaleformListenerResult_t* TitleDialog_cl::OnClickTitleEvent(VOnExternalInterfaceCall*) {
    if (!GetMovieValue(kValueName)) return nullptr;
    // The one place where the four ids leave the window; they are sent as they stand, changed or
    // not.
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARACTER_UPDATE_TITLE(m_dwFirstSelection, m_dwSecondSelection,
                                                                                 m_dwFirstCheck, m_dwSecondCheck);
    if (IsOpen())
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
    return nullptr;
}

ScaleformListenerResult_t* TitleDialog_cl::OnClickTitleCancleEvent(VOnExternalInterfaceCall*) {
    // Sends nothing. The edited ids stay in the members until SetTitleList next reads the
    // manager's. Toggle is reached only while the window is open, so here it serves to close it.
    if (IsOpen())
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
    return nullptr;
}

// Redraws from the four members, so handlers must store their new ids before calling it.
void TitleDialog_cl::_RefreshAfterListClick() {
    SetListSelected(m_dwFirstSelection, m_dwSecondSelection);
    SetListCheckSelected(m_dwFirstCheck, m_dwSecondCheck);
    SetFirstMainText(m_dwFirstSelection, false);
    SetSecondMainText(m_dwSecondSelection, false);
    SetMainTitle(m_dwFirstCheck, m_dwSecondCheck);
}

ScaleformListenerResult_t* TitleDialog_cl::OnClickFirstTitleList(VOnExternalInterfaceCall* call) {
    // Clicking a row picks and checks it in one go: row 12 sets both ids to 12, and the "none" row
    // sets both to 0.
    m_dwFirstSelection = m_dwFirstCheck = static_cast<std::uint32_t>(UIArgInt(call, 0));
    _RefreshAfterListClick();
    return nullptr;
}

ScaleformListenerResult_t* TitleDialog_cl::OnClickSecondTitleList(VOnExternalInterfaceCall* call) {
    m_dwSecondSelection = m_dwSecondCheck = static_cast<std::uint32_t>(UIArgInt(call, 0));
    _RefreshAfterListClick();
    return nullptr;
}

ScaleformListenerResult_t* TitleDialog_cl::OnClickFirstTitleListCheckBtn(VOnExternalInterfaceCall* call) {
    // The check box moves only the check, so a displayed title may differ from the selected one.
    // Unticking stores 0 whatever the row. The selection is untouched, so the detail texts need no
    // redraw.
    m_dwFirstCheck = UIArgBool(call, 1) ? static_cast<std::uint32_t>(UIArgInt(call, 0)) : 0;
    SetListCheckSelected(m_dwFirstCheck, m_dwSecondCheck);
    SetMainTitle(m_dwFirstCheck, m_dwSecondCheck);
    return nullptr;
}

ScaleformListenerResult_t* TitleDialog_cl::OnClickSecondTitleListCheckBtn(VOnExternalInterfaceCall* call) {
    m_dwSecondCheck = UIArgBool(call, 1) ? static_cast<std::uint32_t>(UIArgInt(call, 0)) : 0;
    SetListCheckSelected(m_dwFirstCheck, m_dwSecondCheck);
    SetMainTitle(m_dwFirstCheck, m_dwSecondCheck);
    return nullptr;
}

ScaleformListenerResult_t* TitleDialog_cl::OnSelectFirstTitleFavorite(VOnExternalInterfaceCall* call) {
    _ChangeFavorite(0, static_cast<std::uint32_t>(UIArgInt(call, 0)), UIArgBool(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* TitleDialog_cl::OnSelectSecondTitleFavorite(VOnExternalInterfaceCall* call) {
    _ChangeFavorite(1, static_cast<std::uint32_t>(UIArgInt(call, 0)), UIArgBool(call, 1));
    return nullptr;
}

void TitleDialog_cl::_ChangeFavorite(int list, std::uint32_t titleId, bool favorite) {
    const CTitleManager& titles = CTitleManager::GetInstance();
    const CTitleManager::TitleEntry* entry = titles.FindTitle(titleId);
    if (!entry) return;
    // A title of the other list, or one already in the wanted state, needs no request; the movie's
    // box is just set back to the manager's flag.
    if (TitleWindow::ListOf(*entry) != list || (entry->favorite != 0) == favorite) {
        SetTitleFavorite(titleId);
        return;
    }
    // Only adding is limited, so a full list can still be reduced. With a limit of 10, a list
    // holding 9 favourites accepts one more and a list holding 10 refuses. Without the table row
    // there is no limit.
    if (favorite) {
        const TB_COMMON* limit = CTableManager::FindCommon(kFavoriteLimitRow);
        if (limit && static_cast<float>(titles.CountFavorites(static_cast<std::uint8_t>(list))) >= limit->value) {
            if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
                box->ShowMessageBox(kFavoriteLimitBox, kFavoriteLimitBox,
                                    [titleId](int) {
                                        // The callback captures the id rather than this and looks
                                        // the window up again, because the box may be answered
                                        // after the window is gone.
                                        if (TitleDialog_cl* window = FindInGameDialog<TitleDialog_cl>())
                                            window->SetTitleFavorite(titleId);
                                    });
            return;
        }
    }
    const std::uint32_t me = g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0;
    // Nothing is sent or marked pending without a player id, nor for the "none" row's id 0.
    if (me == 0 || titleId == 0) return;
    // Recorded before the send, so the pending id is in place by the time an answer can arrive.
    m_dwPendingFavorite = titleId;
    m_bFavoritePending = true;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARACTER_FAVORITE_TITLE(me, titleId, favorite ? 1 : 0);
}
