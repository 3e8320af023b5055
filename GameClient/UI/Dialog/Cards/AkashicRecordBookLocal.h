/*
 * Prepares what the card book passes to its Scaleform movie: localized texts, image names and row
 * objects, with short lookups for the panel, the message box and the socket around them. Text ids
 * become owned wide strings first, and the movie call then borrows pointers into those strings, so
 * the string list has to outlive the call. Row objects are kept in a list the caller owns and are
 * used again on the next fill. The unnamed namespace gives each source file that includes this its
 * own copy of the helpers, and none of them keeps state between calls.
 */
#pragma once
// The helpers the card book window's files share (AkashicRecordBookDialog_cl.cpp,
// AkashicRecordBookCollection.cpp): the record columns, the texts, the
// movie rows, the panel lookups and the liberation request.
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_AKASHIC_SLOT_EXTEND.h"
#include "Table/Rows/TB_ITEM.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"

#include <algorithm>
#include <cmath>
#include "Combat/CMySkillList.h"
#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/SkillRecords.h"
#include "Scene/WorldFlags.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindows.h"
#include "UI/Framework/RightMenu.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace {

using Scaleform::GFx::Value;
using CardBookDialog = AkashicRecordBookDialog_cl;


constexpr int kBookDeckEntries = CMySkillList::kCardSlots;
constexpr int kBookQuickSlotBarIndex = 4;
constexpr int kBookUnrestrictedMazeKind = 6;
constexpr int kBookRightMenuCardBook = 1;
constexpr std::uint32_t kBookMenuTexts[3] = {31136, 31137, 101007};
constexpr int kBookMenuHidden = 0, kBookMenuDisabled = 1, kBookMenuEnabled = 2;
constexpr std::uint32_t kBookTextUnnamedPage = 7308, kBookTextNotEnoughItems = 7307, kBookTextOpenPage = 7306;
constexpr std::uint32_t kBookTextBadPageName = 7309, kBookTextCardInPage = 7310;
constexpr int kBookHotKeyActions[5] = {23, 24, 25, 26, 27};
constexpr std::uint32_t kBookSetTextIds[15] = {101000, 29005, 101001, 101002, 101003, 101004, 101006, 101005,
                                           101010, 0,      0,     0,      101009, 101008, 66032};
constexpr std::uint32_t kBookSetTextExIds[4] = {155, 156, 157, 158};
constexpr std::uint32_t kBookLiberationTextIds[4] = {101011, 101012, 1, 2};
constexpr int kBookCardItemKind = 5;

// Card id 0 counts as no card and skips the table, so callers have to test the result for null.
inline const TB_AKASHIC_RECORDS* CardBookRecordOf(std::uint32_t cardId) {
    return cardId ? CTableManager::FindAkashicRecords(cardId) : nullptr;
}

// The localized text decides where the number stands: page 3 puts "3" wherever the text has {0}.
inline std::wstring CardBookPageText(int number) {
    std::wstring text = GetUITextW(kBookTextUnnamedPage);
    ReplaceAllW(text, L"{0}", std::to_wstring(number));
    return text;
}

// The Value is built from the string's own buffer, so the string must stay alive and unchanged
// while the Value is in use.
inline Value CardBookArg(const std::wstring& s) { return Value(s.c_str()); }

// The argument list is a braced list whose length is fixed when compiled, so each supported count
// has its own case. A list of any size other than 4, 5 or 15 calls nothing and reports nothing; a
// text table that changes its length needs a matching case here.
inline void CardBookInvokeTexts(const CardBookDialog& book, const char* function, std::span<const std::wstring> texts) {
    // The texts live in the caller's vector until the call returns.
    switch (texts.size()) {
    case 4: book.InvokeRoot(function, {CardBookArg(texts[0]), CardBookArg(texts[1]), CardBookArg(texts[2]), CardBookArg(texts[3])}); break;
    case 5:
        book.InvokeRoot(function, {CardBookArg(texts[0]), CardBookArg(texts[1]), CardBookArg(texts[2]), CardBookArg(texts[3]), CardBookArg(texts[4])});
        break;
    case 15:
        book.InvokeRoot(function, {CardBookArg(texts[0]), CardBookArg(texts[1]), CardBookArg(texts[2]), CardBookArg(texts[3]), CardBookArg(texts[4]),
                                   CardBookArg(texts[5]), CardBookArg(texts[6]), CardBookArg(texts[7]), CardBookArg(texts[8]), CardBookArg(texts[9]),
                                   CardBookArg(texts[10]), CardBookArg(texts[11]), CardBookArg(texts[12]), CardBookArg(texts[13]), CardBookArg(texts[14])});
        break;
    default: break;
    }
}

// An id of 0 becomes an empty string instead of being skipped, which keeps each text at the
// position of its id. In kBookSetTextIds the zeros at indices 9 to 11 hold those places, so index
// 12 still carries text 101009.
inline std::vector<std::wstring> CardBookTextsOf(std::span<const std::uint32_t> ids) {
    std::vector<std::wstring> texts;
    for (std::uint32_t id : ids) texts.push_back(id ? GetUITextW(id) : std::wstring());
    return texts;
}

inline std::wstring CardIconPathOf(const TB_AKASHIC_RECORDS& record) {
    std::wstring path = GetAkashicCardImageNameW(record);
    path += L".png";
    return path;
}

inline int CardSkillTypeOf(const TB_AKASHIC_RECORDS& record) {
    return record.kind != 0 ? GetAkashicCardTypeGroup(&record) : -1;
}

inline Value CardBookRow() {
    Value row;
    CreatePanelMovieObject(row, true);
    return row;
}

// Row `i` of a kept row list, made when the list is shorter; the kept rows of
// a movie that is gone are dropped first. Null when no row can be made.
inline Value* CardBookKeptRow(std::vector<Value>& rows, std::size_t i) {
    // The check for a lost movie runs just for row 0, so a fill has to start there and go up one
    // by one; an index past the end adds a single row, whatever its distance.
    if (i == 0 && !rows.empty() && !rows.front().GetMovie()) rows.clear();
    if (i < rows.size()) return &rows[i];
    Value row = CardBookRow();
    if (!row.IsObject()) return nullptr;
    // Growing the list may move its rows, so a pointer from an earlier call must not be used after
    // this.
    rows.push_back(std::move(row));
    return &rows.back();
}

inline bool CardBookDragging() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel && panel->GetIconDrag(InGamePanel_cl::eIconDrag_Card).active;
}

inline MessageBoxDialog_cl* CardBookMessageBox() { return UIManager::GetInstance().GetMessageBox(); }

inline CQMSocket& CardBookSocket() { return CPacketParser::GetInstance().GetSocket(); }

// An empty selection sends no request.
inline void CardBookSendLiberation(const std::vector<std::uint32_t>& ids) {
    if (!ids.empty()) CardBookSocket().send_eSUB_CMD_ITEM_AKASHIC_DISASSEMBLE(ids);
}

}  // namespace
