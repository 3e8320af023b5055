/*
 * Keeps the chat log, masks banned words and tracks item links for the chat window. The message
 * methods each build a Line and hand it to AppendLine, which bounds the log. Links are handled in
 * two ways: RegisterLink and FindLink share a ring cache keyed by item serial, while LocateLinks
 * and RestoreLinkTexts work on a caller's array. Those two belong around a masking pass: locate in
 * the original text, mask a copy, then restore the labels in that copy.
 */
#include "UI/Dialog/ChattingDialog_cl.h"
#include "UI/ToolTip_cl.h"
#include "UI/UIPanelLookup.h"
#include "UI/InGamePanel_cl.h"

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHATTINGFILTER.h"
#include "UI/ItemSlotColumns.h"
#include "UI/UIRegistry.h"
#include "UI/UIText.h"
#include "UI/UITextCase.h"

#include <algorithm>
#include <utility>

QM_REGISTER_INGAME_UI(ChattingDialog_cl);

std::span<const UICallbackEntry> ChattingDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadChatting"),
    };
    return kTable;
}

void ChattingDialog_cl::SetIMECandidate(bool show) { InvokeRoot("SetIMECandidate", {show}); }

void ChattingDialog_cl::SetIMEMode(int mode) {
    m_iIMEMode = mode;
    InvokeRoot("SetLanguageBtnText", {mode});
}

void ChattingDialog_cl::AppendLine(Line line) {
    m_Lines.push_back(std::move(line));
    while (m_Lines.size() > kMaxLines) m_Lines.pop_front();
}

void ChattingDialog_cl::AddMessage(const std::wstring& text, int linkCount, const STChatLinkReceived* links,
                                   int lineType, int channel, const wchar_t* prefix, const std::wstring& senderName,
                                   std::uint32_t senderId, const std::wstring& extra) {
    Line line;
    line.text = text;
    line.type = lineType;
    line.subType = channel;
    // The count comes from the caller and is not taken at its word: 5 becomes 3, -1 becomes 0, and
    // a null array counts as 0, which makes the assign below an empty range.
    const int count = links ? std::clamp(linkCount, 0, kMaxLinks) : 0;
    line.links.assign(links, links + count);
    line.prefix = prefix ? prefix : L"";
    line.senderName = senderName;
    line.senderId = senderId;
    line.extra = extra;
    // Must be decided before anything is logged, since the other branch writes out the text and
    // the sender.
    if (IsPrivateLine(lineType, channel)) {
        // A whisper is between two players: the log keeps that one arrived,
        // never its text, names or sender.
        CDebugLog::ShowLog(2, "ChattingDialog_cl::AddMessage>> type %d channel %d links %zu: private line", lineType,
                           channel, line.links.size());
    } else {
        CDebugLog::ShowLog(2,
                           "ChattingDialog_cl::AddMessage>> type %d channel %d links %zu sender \"%s\" %u extra \"%s\": %s",
                           lineType, channel, line.links.size(), TextConvert::WideToUtf8(senderName).c_str(), senderId,
                           TextConvert::WideToUtf8(extra).c_str(), TextConvert::WideToUtf8(text).c_str());
    }
    // Moved last, because the log calls above still read line.links.
    AppendLine(std::move(line));
}

void ChattingDialog_cl::AddSystemMessage(std::uint32_t textId) {
    AddMessage(GetUITextW(textId), 0, nullptr, kSystemLineType, kSystemChannel, nullptr, L"", 0, L"");
}

void ChattingDialog_cl::AddSystemMessageFormat(std::uint32_t textId, const std::wstring& text) {
    AddMessage(FormatUITextW(textId, {text.c_str()}), 0, nullptr, kSystemLineType, kSystemChannel, nullptr, L"", 0,
               L"");
}

// Fills the Line itself instead of going through AddMessage, which has no way to pass the template
// id on.
void ChattingDialog_cl::AddSystemMessageArgs(std::uint32_t textId, std::initializer_list<const wchar_t*> texts) {
    Line line;
    line.text = FormatUITextW(textId, texts);
    line.type = kSystemLineType;
    line.subType = kSystemChannel;
    line.templateId = textId;
    // Logged as it is kept, as the other system lines are.
    CDebugLog::ShowLog(2, "ChattingDialog_cl::AddSystemMessageArgs>> %u: %s", textId,
                       TextConvert::WideToUtf8(line.text).c_str());
    AppendLine(std::move(line));
}

void ChattingDialog_cl::ReceiveSystemMessage(int kind, int colour, const std::wstring& text, const std::wstring& second,
                                             std::uint32_t templateId) {
    // Only kind 7 gets the default; another kind with template id 0 keeps 0.
    if (kind == 7 && templateId == 0) templateId = 676;
    // Until the chat feature draws its lines, each system line is logged as
    // it is kept, so that a run can be read from outside the process.
    CDebugLog::ShowLog(2, "ChattingDialog_cl::ReceiveSystemMessage>> kind %d colour %d: \"%s\" \"%s\"", kind, colour,
                       TextConvert::WideToUtf8(text).c_str(), TextConvert::WideToUtf8(second).c_str());
    Line line;
    line.text = text;
    line.type = kind;
    line.subType = colour;
    line.second = second;
    line.templateId = templateId;
    AppendLine(std::move(line));
}

// ---- Banned words

void ChattingDialog_cl::LoadBadWords() {
    // Cleared first, so that a second load replaces the list instead of doubling it.
    m_BadWords.clear();
    for (const TB_CHATTINGFILTER& row : CTableManager::GetTable<TB_CHATTINGFILTER>())
        if (!row.f2.empty()) m_BadWords.push_back(TextCase::Upper(row.f2));
}

bool ChattingDialog_cl::FilterBadWords(std::wstring& text) const {
    if (text.empty()) return false;
    // The stored words are upper-case as well, which makes the match ignore case. The copy is made
    // once and never masked, so words that overlap are each found: with "ABC" and "CDE" listed,
    // "abcde" becomes "*****".
    const std::wstring upper = TextCase::Upper(text);
    // The upper-cased copy keeps the text's length unit for unit only when
    // the case mapping did; a word is masked only where it fits the text.
    bool replaced = false;
    for (const std::wstring& word : m_BadWords) {
        if (word.empty()) continue;
        const std::size_t at = upper.find(word);
        if (at == std::wstring::npos || at >= text.size()) continue;
        // The test above ensures that at lies inside the text, so the subtraction cannot wrap. The
        // minimum then keeps the fill within the text when upper-casing made the copy longer.
        const std::size_t count = std::min(word.size(), text.size() - at);
        std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(at), count, L'*');
        replaced = true;
    }
    return replaced;
}

namespace {
enum : std::uint32_t {
    kForceChannelText = 60202,
    kPartyChannelText = 540,
    kPartyChannelCheckText = 35001,
};
}  // namespace

void ChattingDialog_cl::SetForceChatMenu() {
    m_bForceChatMenu = true;
    const std::wstring force = GetUITextW(kForceChannelText);
    // The same text goes to both the menu entry and the check box; ResetForceChatMenu puts two
    // different ones back.
    InvokeRoot("SetPartyChannelMenuText", {force.c_str(), force.c_str()});
}

void ChattingDialog_cl::ResetForceChatMenu() {
    m_bForceChatMenu = false;
    const std::wstring menu = GetUITextW(kPartyChannelText);
    const std::wstring check = GetUITextW(kPartyChannelCheckText);
    InvokeRoot("SetPartyChannelMenuText", {menu.c_str(), check.c_str()});
}

// ---- Item links ---------------------------------------------------------------------------

void ChattingDialog_cl::RegisterLink(const std::wstring& text, std::uint8_t type, const STItemInfo& item,
                                     bool tellMovie) {
    const std::uint64_t id = static_cast<std::uint64_t>(item.serial);
    // The cast only lifts the const that FindLink adds; the slot belongs to this object's own
    // cache, which this non-const method may change.
    ChatLink* slot = const_cast<ChatLink*>(FindLink(id));
    const bool isNew = slot == nullptr;
    // Overwrites whatever the cursor's slot held, so the serial stored there can no longer be
    // found.
    if (isNew) slot = &m_LinkCache[m_iLinkCursor];
    slot->type = type;
    slot->id = id;
    slot->item = item;
    if (tellMovie) {
        // A negative item id is not looked up, and without a row the grade sent is 0.
        const TB_ITEM* row = item.itemId >= 0 ? CTableManager::FindItem(item.itemId) : nullptr;
        const int grade = row ? ItemSlotColumns::Grade(*row) : 0;
        InvokeRoot("addLink", {text, static_cast<int>(type), std::to_wstring(id), grade});
    }
    // Moves on only when a new slot was used. Registering a known serial again refreshes it in
    // place and does not postpone its replacement. After slot 99 the cursor returns to 0.
    if (isNew) m_iLinkCursor = (m_iLinkCursor + 1) % kLinkCacheSize;
}

const ChattingDialog_cl::ChatLink* ChattingDialog_cl::FindLink(std::uint64_t id) const {
    // Unused slots have id 0, so without this test a search for 0 would return an empty slot as if
    // it were a link.
    if (id == 0) return nullptr;
    for (const ChatLink& link : m_LinkCache)
        if (link.id == id) return &link;
    return nullptr;
}

void ChattingDialog_cl::LocateLinks(std::wstring_view text, int count, ChatLink* links) {
    std::size_t offset = 0;
    for (int i = 0; links && i < std::clamp(count, 0, kMaxLinks); ++i) {
        ChatLink& link = links[i];
        // Reset before any check, so a link that fails now does not keep a mark from an earlier
        // run.
        link.located = false;
        const std::wstring label = GetItemLinkTextW(link.item);
        if (label.empty()) continue;
        const std::size_t at = text.find(label, offset);
        // Position and length must each fit 8 bits. A label that fails leaves offset alone, so the
        // next one is searched from the same place.
        if (at == std::wstring_view::npos || at > 0xFF || label.size() > 0xFF) continue;
        link.start = static_cast<std::uint8_t>(at);
        link.size = static_cast<std::uint8_t>(label.size());
        link.located = true;
        // Searching on from the label's end gives equal labels separate places: in "A [Sword]
        // [Sword]" the first is found at 2 with size 7, and the second, searched from 9, at 10.
        offset = at + label.size();
    }
}

void ChattingDialog_cl::RestoreLinkTexts(std::wstring& text, int count, const ChatLink* links) {
    for (int i = 0; links && i < std::clamp(count, 0, kMaxLinks); ++i) {
        const ChatLink& link = links[i];
        if (!link.located) continue;
        const std::wstring label = GetItemLinkTextW(link.item);
        const std::size_t start = link.start;
        const std::size_t size = link.size;
        // The start is compared first so that the subtraction cannot wrap below zero.
        if (label.empty() || start > text.size() || size > text.size() - start) continue;
        // Exactly size units are written and the text keeps its length, so the places of later
        // links still hold. A longer label is cut and a shorter one is filled up with null
        // characters.
        for (std::size_t k = 0; k < size; ++k) text[start + k] = k < label.size() ? label[k] : L'\0';
    }
}

bool ChattingDialog_cl::HasBadWordsOutsideLinks(std::wstring_view text, int count, const ChatLink* links) const {
    // Works on a copy, because both the removal and the FilterBadWords call below change the text.
    // Removing a label joins its two sides, so a word split around it is matched: "ba[Sword]d" is
    // tested as "bad".
    std::wstring rest(text);
    for (int i = 0; links && i < std::clamp(count, 0, kMaxLinks); ++i) {
        const std::wstring label = GetItemLinkTextW(links[i].item);
        if (!label.empty()) ReplaceAllW(rest, label, L"");
    }
    return FilterBadWords(rest);
}
// ===== linked item tooltip block =====
void ChattingDialog_cl::ShowLinkedItemTooltip(const STItemInfo* item) {
    ToolTip_cl* tooltip = GetToolTip();
    // Falls back to the in-game panel's own tooltip dialog when the direct lookup gives none.
    if (!tooltip)
        if (InGamePanel_cl* panel = GetInGamePanel()) tooltip = panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip);
    if (!tooltip) return;
    // Only a pinned tooltip is removed; with a null item and a tooltip in another state, nothing
    // happens.
    if (tooltip->GetState() == ToolTip_cl::eTooltipState_PinnedItem) tooltip->RemoveTooltip(true);
    if (item) tooltip->ShowItemTooltipById(*item, nullptr, nullptr, nullptr, nullptr, ToolTip_cl::eMode_Pinned, nullptr, 0, 0);
}
// ===== end of linked item tooltip block =====
