// ChattingDialog_cl: the lines of the chat window (the queue the other
// windows, handlers and managers fill) and the paced passes that hand them
// to the movie.
#include "UI/Dialog/Community/ChattingDialog_cl.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CForceMgr.h"
#include "Manager/COptionManager.h"
#include "Manager/CParty.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_EMOTICON.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_VOICERING.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"

namespace {

using Scaleform::GFx::Value;

// A party line is queued as type 15 instead of 3 while the player is in a force; see
// ChatLineTypeInGroup.
constexpr int kChatPartyLineType = 3;
constexpr int kChatForceLineType = 15;
// The longest text one argument of AddSystemMessageArgs may put into a line, in wchar_t units.
constexpr std::size_t kChatSystemArgumentUnits = 511;
constexpr const wchar_t* kChatSystemLineColour = L"FFFFFF";
// The arguments of the three line calls, each kind with its own kept values
// (a value keeps its text's room only while it keeps its type).
constexpr unsigned kChatTextLineArgs = 9;
constexpr unsigned kChatEmoticonLineArgs = 7;
constexpr unsigned kChatVoiceRingLineArgs = 8;
// The three calls share one array, laid end to end: the text line has 0 to 8, the emoticon 9 to 15
// and the voice ring 16 to 23, 24 in all. A change to one count moves the blocks after it, and the
// table of text arguments below must still name the right places.
constexpr unsigned kChatDrawArgs = kChatTextLineArgs + kChatEmoticonLineArgs + kChatVoiceRingLineArgs;
// The text arguments among them: the line's text, colour, sender's name (and
// a text line's target name).
constexpr unsigned kChatDrawTextArgs[] = {0,
                                          4,
                                          5,
                                          6,
                                          kChatTextLineArgs + 0,
                                          kChatTextLineArgs + 3,
                                          kChatTextLineArgs + 4,
                                          kChatTextLineArgs + kChatEmoticonLineArgs + 1,
                                          kChatTextLineArgs + kChatEmoticonLineArgs + 4,
                                          kChatTextLineArgs + kChatEmoticonLineArgs + 5};

// A coloured system line's text and its colour option by kind: kind 7 takes
// the caller's text id (0 here), and kinds 3 and 9 fill "{1}" too.
struct SystemKindRow {
    std::uint32_t textId;
    int colourIndex;
    bool secondText;
};
// The kind is the index into this table, so the order of the rows matters. Kind 3, for example,
// takes text 35108 with colour option 3 and fills both placeholders, while kind 4 takes 35109 with
// the same colour and one placeholder.
constexpr SystemKindRow kChatSystemKinds[ChattingDialog_cl::kSystemKinds] = {
    {35105, 0, false}, {35106, 1, false}, {35107, 2, false}, {35108, 3, true},  {35109, 3, false}, {35110, 3, false},
    {35111, 3, false}, {0, 4, false},     {675, 4, false},   {35112, 4, true}, {35113, 4, false}};
// Stands in when a line of kind 7 arrives with text id 0.
constexpr std::uint32_t kChatDefaultKindSevenText = 676;

// Only the party type changes, and only in a force. Callers keep the type they were given for the
// colour and store the result of this in the line.
int ChatLineTypeInGroup(int type) {
    return type == kChatPartyLineType && CForceMgr::GetInstance().IsInForce() ? kChatForceLineType : type;
}

std::wstring ChatTypeColour(int type) {
    std::wstring colour;
    COptionManager::GetInstance().GetChatColorHex(type, colour);
    return colour;
}

// The panel's GFx movie, where the pass makes its arrays and objects.
Scaleform::GFx::Movie* ChatPanelMovie() {
    // Each step may be missing, so the result is null unless the panel, its movie instance and the
    // GFx movie are all there. Callers test it before use.
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

// The socket map a link's tooltip and its registry slot are built from.
ChattingDialog_cl::LinkSockets ChatLinkSocketMap(const std::vector<STItemSocketInfo>& sockets) {
    ChattingDialog_cl::LinkSockets map;
    for (const STItemSocketInfo& socket : sockets) CMySocketManager::SetSocket(&map, &socket);
    return map;
}

}  // namespace

// ---- Lines ------------------------------------------------------------------------------------

void ChattingDialog_cl::_ReserveLineRoom() {
    // Takes the room for long texts up front, so that lines up to kLineTextUnits need not grow
    // these strings while the game runs.
    m_Lines.Reserve(kLineTextUnits);
    m_SystemLineText.reserve(kLineTextUnits);
    // UTF-8 takes at most three bytes for a UTF-16 unit.
    m_LogText.reserve(3 * kLineTextUnits);
    m_DrawnLine.text.reserve(kLineTextUnits);
    m_DrawnLine.color.reserve(kColourUnits);
    // DrawPendingLines makes the same array if it finds none, so whichever runs first creates it
    // and the other keeps it.
    if (!m_pDrawArgs) m_pDrawArgs = std::make_unique<Value[]>(kChatDrawArgs);
    // Only the arguments that hold text get room; the numbers, the flags and the link array have
    // no use for it.
    for (unsigned i : kChatDrawTextArgs) m_pDrawArgs[i].ReserveStringW(kLineTextUnits);
}

// Keeps the queue within kMaxLines by dropping the oldest waiting line, which is then never drawn.
// The line is taken by value so that callers can move theirs in.
void ChattingDialog_cl::AppendLine(ChatLine line) {
    if (m_Lines.size() >= kMaxLines) m_Lines.pop_front();
    m_Lines.push_back(std::move(line));
}

// The common way in for text lines: it builds a whole line from the caller's values, logs it and
// queues it. It has no early return, and the system line methods rely on that when they write to
// the last line afterwards.
void ChattingDialog_cl::AddMessage(const std::wstring& text, int linkCount, const STChatLinkReceived* links,
                                   int lineType, int channel, const wchar_t* color, const std::wstring& senderName,
                                   std::uint32_t senderId, const std::wstring& targetName) {
    ChatLine line;
    line.text = text;
    line.type = ChatLineTypeInGroup(lineType);
    line.channel = channel;
    // Without a link array the count is 0 whatever linkCount says, and a negative count becomes 0
    // too, so the copy below is given an empty range in both cases.
    const int count = links ? std::clamp(linkCount, 0, kMaxLinks) : 0;
    line.links.assign(links, links + count);
    // An overlong link text is cut, not refused; the link itself stays with its item and position.
    for (STChatLinkReceived& link : line.links)
        if (link.linkText.size() > kMaxLinkTextUnits) link.linkText.resize(kMaxLinkTextUnits);
    // A party line in a force keeps the party's colour.
    line.color = color ? std::wstring(color) : ChatTypeColour(lineType);
    line.senderName = senderName;
    line.senderId = senderId;
    line.targetName = targetName;
    if (IsPrivateLine(lineType, channel)) {
        // A whisper is between two players: the log keeps that one arrived,
        // never its text, names or sender.
        CDebugLog::ShowLog(2, "ChattingDialog_cl::AddMessage>> type %d channel %d links %zu: private line", lineType,
                           channel, line.links.size());
    } else {
        CDebugLog::ShowLog(2,
                           "ChattingDialog_cl::AddMessage>> type %d channel %d links %zu sender \"%s\" %u extra \"%s\": %s",
                           lineType, channel, line.links.size(), TextConvert::WideToUtf8(senderName).c_str(), senderId,
                           TextConvert::WideToUtf8(targetName).c_str(), TextConvert::WideToUtf8(text).c_str());
    }
    // The line is moved away here, so the logging above, which reads its link count, has to come
    // first.
    AppendLine(std::move(line));
    // Asks the caller's type, not the one stored in the line.
    if (lineType == kWhisperLineType) ResetWhisperTargetIndex();
}

// Tells a missing row from an empty text in the log, under the calling method's name. Callers
// return on false before AddMessage, so no blank line reaches the queue.
bool ChattingDialog_cl::_HasSystemText(std::uint32_t textId, const char* operation) {
    if (!CTableManager::FindUIString(textId)) {
        CDebugLog::ShowLog(1, "ChattingDialog_cl::%s>> no text row %u: no line added", operation, textId);
        return false;
    }
    if (GetUITextW(textId).empty()) {
        CDebugLog::ShowLog(1, "ChattingDialog_cl::%s>> text %u is empty: no line added", operation, textId);
        return false;
    }
    return true;
}

void ChattingDialog_cl::AddSystemMessage(std::uint32_t textId) {
    if (!_HasSystemText(textId, "AddSystemMessage")) return;
    AddMessage(GetUITextW(textId), 0, nullptr, kSystemLineType, kSystemChannel, nullptr, L"", 0, L"");
    // AddMessage has just appended this line, so the last one is it. The template id is set
    // afterwards because AddMessage has no parameter for it.
    m_Lines.back().templateId = textId;
}

// The single text fills the template before the line is queued; the template id still names the
// unfilled row.
void ChattingDialog_cl::AddSystemMessageFormat(std::uint32_t textId, const std::wstring& text) {
    if (!_HasSystemText(textId, "AddSystemMessageFormat")) return;
    AddMessage(FormatUITextW(textId, {text.c_str()}), 0, nullptr, kSystemLineType, kSystemChannel, nullptr, L"", 0,
               L"");
    m_Lines.back().templateId = textId;
}

// Fills the placeholders in the order of the list: with two texts, the first replaces "{0}" and
// the second "{1}". A placeholder beyond the last text is left as it is.
void ChattingDialog_cl::AddSystemMessageArgs(std::uint32_t textId, std::initializer_list<const wchar_t*> texts) {
    if (!_HasSystemText(textId, "AddSystemMessageArgs")) return;
    std::wstring text = GetUITextW(textId);
    int index = 0;
    for (const wchar_t* argument : texts) {
        // A null ends the list, so texts after it are not used even if they are set.
        if (!argument) break;
        std::wstring value(argument);
        if (value.size() > kChatSystemArgumentUnits) value.resize(kChatSystemArgumentUnits);
        ReplacePlaceholder(text, L"{" + std::to_wstring(index) + L"}", value);
        ++index;
    }
    // Logged as it is kept, as the other system lines are.
    CDebugLog::ShowLog(2, "ChattingDialog_cl::AddSystemMessageArgs>> %u: %s", textId,
                       TextConvert::WideToUtf8(text).c_str());
    AddMessage(text, 0, nullptr, kSystemLineType, kSystemChannel, nullptr, L"", 0, L"");
    m_Lines.back().templateId = textId;
}

// Adds a coloured line straight into the queue's own slot instead of going through AddMessage.
// Channel 0, two empty texts, a missing movie or an unknown kind drop the line; it is not kept for
// later.
void ChattingDialog_cl::ReceiveSystemMessage(int kind, int channel, const std::wstring& text,
                                             const std::wstring& second, std::uint32_t textId) {
    if (channel == 0 || (text.empty() && second.empty())) return;
    if (!FindMovieValue(GetRootValueName())) return;
    if (!ChatPanelMovie()) {
        CDebugLog::ShowLog(1, "ChattingDialog ReceiveSystemMessage ScaleformMovieInstance NULL ---------------------error");
        return;
    }
    // Must come before the table is indexed by kind.
    if (kind < 0 || kind >= kSystemKinds) return;
    const SystemKindRow& row = kChatSystemKinds[kind];
    std::uint32_t id = row.textId;
    // Kind 7 has 0 in the table, so its id comes from the caller or the default. For the other
    // kinds the caller's textId is ignored.
    if (kind == 7) id = textId != 0 ? textId : kChatDefaultKindSevenText;
    // Every hit on or by the local player writes a line: the text is filled
    // in a kept string and the line in its slot, so that a line allocates
    // nothing once the strings have held their longest texts.
    const wchar_t* const texts[2] = {text.c_str(), second.c_str()};
    FormatUITextWInto(m_SystemLineText, id, row.secondText ? 2 : 1, texts);
    // Tested before the slot is taken, so an empty text leaves no blank line in the queue.
    if (m_SystemLineText.empty()) return;
    ChatLine& line = m_Lines.PushSlot();
    line.text = m_SystemLineText;
    line.type = kSystemLineType;
    line.channel = channel;
    line.templateId = id;
    // White is written first, then the same string is handed to the option manager for the kind's
    // colour.
    line.color = kChatSystemLineColour;
    COptionManager::GetInstance().GetSystemMessageColorHex(row.colourIndex, line.color);
    // The log's copies are converted into kept strings as well, for the same reason as the line's
    // text.
    TextConvert::AssignWideAsUtf8(m_LogColour, line.color);
    TextConvert::AssignWideAsUtf8(m_LogText, line.text);
    CDebugLog::ShowLog(2, "ChattingDialog_cl::ReceiveSystemMessage>> kind %d channel %d colour %s: %s", kind, channel,
                       m_LogColour.c_str(), m_LogText.c_str());
}

// Queues an emoticon as a line whose text is the icon's file name. An id without a table row adds
// nothing. As in AddMessage, the colour follows the caller's type even where the stored type
// becomes the force's.
void ChattingDialog_cl::AddEmoticonLine(int emoticonId, int lineType, int channel, const std::wstring& senderName,
                                        std::uint32_t senderId) {
    const TB_EMOTICON* row = emoticonId >= 0 ? CTableManager::FindEmoticon(static_cast<std::uint32_t>(emoticonId))
                                             : nullptr;
    if (!row) return;
    ChatLine line;
    line.text = row->iconName + L".png";
    line.type = ChatLineTypeInGroup(lineType);
    line.channel = channel;
    line.color = ChatTypeColour(lineType);
    line.senderName = senderName;
    line.senderId = senderId;
    // The kind decides which movie call DrawPendingLines makes: 0 for text, 1 for an emoticon, 2
    // for a voice ring.
    line.kind = 1;
    AppendLine(std::move(line));
}

// Takes no type or channel from the caller: the line is a party line on channel 1, and its type
// alone changes in a force.
void ChattingDialog_cl::AddVoiceRingLine(int voiceRingId, const std::wstring& senderName, std::uint32_t senderId) {
    const TB_VOICERING* row =
        voiceRingId >= 0 ? CTableManager::FindVoiceRing(static_cast<std::uint32_t>(voiceRingId)) : nullptr;
    if (!row) return;
    // A ring is a group's line: only in a party or a force (the force's
    // kind in a force).
    if (!CParty::GetInstance().IsParty() && !CForceMgr::GetInstance().IsInForce()) return;
    ChatLine line;
    const std::wstring name = GetUITextW(row->titleTextId);
    // The ring's title is put into a template text, so the line reads as a sentence and not as the
    // bare title.
    line.text = FormatUITextW(22699, {name.c_str()});
    line.type = ChatLineTypeInGroup(kChatPartyLineType);
    line.channel = 1;
    line.color = ChatTypeColour(kChatPartyLineType);
    line.senderName = senderName;
    line.senderId = senderId;
    // The id travels with the line because the movie receives it along with the text.
    line.voiceRingId = static_cast<std::uint32_t>(voiceRingId);
    line.kind = 2;
    AppendLine(std::move(line));
}

// ---- Drawing ----------------------------------------------------------------------------------

void ChattingDialog_cl::DrawPendingLines() {
    // Hands over at most kLinesPerDraw lines a call and leaves the rest for the next one, so a
    // burst of lines is spread over several passes.
    if (m_Lines.empty()) return;
    Scaleform::GFx::Movie* movie = ChatPanelMovie();
    // Checked before any line is taken: while the root value or the movie is missing, the lines
    // stay queued, within the limit AppendLine keeps.
    if (!FindMovieValue(GetRootValueName()) || !movie) return;
    // The line drawn and its call's arguments are kept: their texts keep
    // their room from line to line.
    if (!m_pDrawArgs) m_pDrawArgs = std::make_unique<Value[]>(kChatDrawArgs);
    int taken = 0;
    while (!m_Lines.empty() && taken < kLinesPerDraw) {
        ChatLine& line = m_DrawnLine;
        // Copied, not moved, so the kept line reuses its own strings and the queue's slot is not
        // robbed of its room. After the pop, the drawing below reads only this copy.
        line = m_Lines.front();
        m_Lines.pop_front();
        ++taken;
        // Tells the movie whether the local player sent the line.
        const bool own = line.senderId == m_dwOwnCharacterId;
        const int senderId = static_cast<int>(line.senderId);
        if (line.kind == 0) {
            Value* const args = m_pDrawArgs.get();
            Value& links = args[2];
            // A fresh array is made for each text line, even one without links, so none carries
            // over from the line before.
            movie->CreateArray(&links);
            for (const STChatLinkReceived& link : line.links) {
                // An id of 0 marks an entry that holds no link, and the movie is not told of it.
                if (link.linkId == 0) continue;
                Value object;
                movie->CreateObject(&object);
                object.SetMember("start", static_cast<int>(link.start));
                object.SetMember("size", static_cast<int>(link.size));
                object.SetMember("type", static_cast<int>(link.type));
                // The id goes as decimal text, so its digits reach the movie exactly, whatever its
                // size.
                object.SetMember("id", std::to_wstring(link.linkId).c_str());
                // A link whose item has no row is still drawn, with rank 0, but it is not
                // registered.
                const TB_ITEM* row = link.item.itemId >= 0 ? CTableManager::FindItem(link.item.itemId) : nullptr;
                const std::wstring label = GetItemLinkTextW(link.item);
                if (row && !label.empty()) {
                    // The registry keeps the linked item with its records for
                    // a later click on the drawn link.
                    STItemInfo item = link.item;
                    // The copy's serial is replaced by the link id before it is registered; the
                    // item in the line keeps its own serial.
                    item.serial = static_cast<std::int64_t>(link.linkId);
                    const LinkSockets sockets = ChatLinkSocketMap(link.sockets);
                    const LinkPackage package = CMyRePackageCostumeItemManager::EntryOf(link.package);
                    RegisterLink(label, kItemLinkType, item, &sockets, &link.broach, &package, false);
                }
                object.SetMember("text", label.c_str());
                object.SetMember("rank", row ? row->grade : 0);
                links.PushBack(object);
            }
            // The texts are set in place rather than by assigning a new value, which would give up
            // the room the argument keeps.
            args[0].SetStringW(std::wstring_view(line.text));
            args[1] = line.type;
            args[3] = line.channel;
            args[4].SetStringW(std::wstring_view(line.color));
            args[5].SetStringW(std::wstring_view(line.senderName));
            args[6].SetStringW(std::wstring_view(line.targetName));
            args[7] = senderId;
            args[8] = own;
            InvokeRootArgs("addChattingMessage", args, kChatTextLineArgs);
            // The call's array is the movie's now.
            links = Value();
        } else if (line.kind == 1) {
            // The emoticon's arguments start at index 9, past the text line's block, so each place
            // holds the same type from call to call.
            Value* const args = m_pDrawArgs.get() + kChatTextLineArgs;
            args[0].SetStringW(std::wstring_view(line.text));
            args[1] = line.type;
            args[2] = line.channel;
            args[3].SetStringW(std::wstring_view(line.color));
            args[4].SetStringW(std::wstring_view(line.senderName));
            args[5] = senderId;
            args[6] = own;
            InvokeRootArgs("AddEmoticonMessage", args, kChatEmoticonLineArgs);
        } else if (line.kind == 2) {
            // The voice ring's block starts at 16, after the other two. Here the ring's id comes
            // first and the text second, unlike in the other calls.
            Value* const args = m_pDrawArgs.get() + kChatTextLineArgs + kChatEmoticonLineArgs;
            // Passed as a double because the id is unsigned and might not fit an int.
            args[0] = static_cast<double>(line.voiceRingId);
            args[1].SetStringW(std::wstring_view(line.text));
            args[2] = line.type;
            args[3] = line.channel;
            args[4].SetStringW(std::wstring_view(line.color));
            args[5].SetStringW(std::wstring_view(line.senderName));
            args[6] = senderId;
            args[7] = own;
            InvokeRootArgs("AddVoiceRingMessage", args, kChatVoiceRingLineArgs);
        }
    }
    // One refresh serves the whole batch, after its last line has been handed over.
    if (taken > 0) InvokeRoot("RefreshChattingMessage");
}
