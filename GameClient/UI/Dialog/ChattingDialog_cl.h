#pragma once
// The chat window (in-game window 9). What the UI framework needs of it so
// far: its construction, its load call and the input preparation the UI
// manager runs at start-up.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Network/Records/ChatRecords.h"
#include "UI/InGameWindowIndex.h"
#include "UI/InGameWindow_cl.h"

struct STItemInfo;
class ChattingDialog_cl : public InGameWindow_cl<ChattingDialog_cl, InGameWindowIndex::kChatting> {
public:
    static constexpr const char* kClassName = "ChattingDialog_cl";

    static std::span<const UICallbackEntry> CallbackTable();

    // Prepares the text input; the UI manager runs it once from its Init.
    virtual void PrepareInput() {}
    // Keeps the window position for the next run (shutdown); the position
    // store comes with the chat feature.
    virtual void SaveWindowPosition() {}
    // Enter in game that no window took: the input line gets the focus.
    virtual void ActivateInput() { ++m_iInputActivations; }
    int GetInputActivationCount() const { return m_iInputActivations; }
    // The IME candidate list shows or hides ("SetIMECandidate").
    void SetIMECandidate(bool show);
    // The input mode on the language button ("SetLanguageBtnText"): 0 none,
    // 1 Korean, 2 Japanese, 3 Chinese.
    void SetIMEMode(int mode);
    int GetIMEMode() const { return m_iIMEMode; }
    // The chat log. A chat line keeps what its sender gave: the text, its
    // item links (at most kMaxLinks), the line type (prefix and colour:
    // 1 normal, 2 trade, 3 party, 4 league, 5 whisper, 7 system, 9 system
    // text, 10 + kind notices, 13 megaphone and debug figures), the filter
    // channel in subType (0 general, 1 party, 2 league, 3 whisper, 4 system,
    // 10 item gains; for coloured system lines the colour index), the type
    // prefix (empty: the type's own), the sender's name and id and the extra
    // text (a whisper's "from"/"to" text). Coloured system lines also keep
    // their second text and template id. The window keeps the newest
    // kMaxLines lines until the chat feature draws them.
    struct Line {
        std::wstring text;
        int type = 0;
        int subType = 0;
        std::wstring second;
        std::uint32_t templateId = 0;
        std::vector<STChatLinkReceived> links;
        std::wstring prefix;
        std::wstring senderName;
        std::uint32_t senderId = 0;
        std::wstring extra;
    };
    static constexpr std::size_t kMaxLines = 256;
    static constexpr int kMaxLinks = 3;
    static constexpr int kSystemLineType = 7;
    static constexpr int kSystemChannel = 4;
    static constexpr int kWhisperLineType = 5;
    static constexpr int kWhisperChannel = 3;
    // Whisper lines (by type or channel) are private to their two players.
    static constexpr bool IsPrivateLine(int lineType, int channel) {
        return lineType == kWhisperLineType || channel == kWhisperChannel;
    }
    // Adds a chat line: the text, linkCount links read from links (clamped
    // to 0..kMaxLinks; none without links), the line type, the filter
    // channel, the type prefix (null: the type's own), the sender's name and
    // id and the extra text. Each line is logged (level 2); a private line
    // (a whisper) only by its type, channel and link count.
    void AddMessage(const std::wstring& text, int linkCount, const STChatLinkReceived* links, int lineType,
                    int channel, const wchar_t* prefix, const std::wstring& senderName, std::uint32_t senderId,
                    const std::wstring& extra);
    // The system line of a text id (type 7, channel 4).
    void AddSystemMessage(std::uint32_t textId);
    // The system line of a text id with {0} replaced by the text.
    void AddSystemMessageFormat(std::uint32_t textId, const std::wstring& text);
    // The whisper reply target: the only name of the reply list.
    void SetWhisperReplyName(const std::wstring& name) { m_WhisperReplyName = name; }
    const std::wstring& GetWhisperReplyName() const { return m_WhisperReplyName; }
    // Adds a coloured system line: the kind chooses the line's template
    // (kind 7: the template text id, or 676 when it is 0), the colour index
    // its colour.
    void ReceiveSystemMessage(int kind, int colour, const std::wstring& text, const std::wstring& second,
                              std::uint32_t templateId);
    // Adds the system line of a text id with its placeholders "{0}" ...
    // replaced by the texts in order (line type 7, channel 4).
    void AddSystemMessageArgs(std::uint32_t textId, std::initializer_list<const wchar_t*> texts);
    const std::deque<Line>& GetLines() const { return m_Lines; }
    void ClearLines() { m_Lines.clear(); }

private:
    void AppendLine(Line line);

    std::deque<Line> m_Lines;
    std::wstring m_WhisperReplyName;
    int m_iInputActivations = 0;
    int m_iIMEMode = 0;

    // ---- The input line's state and channel as other windows set them (the
    // chat window's own input keeps them once it is built).
public:
    bool IsInputActive() const { return m_bInputActive; }
    void SetInputActive(bool active) { m_bInputActive = active; }
    // Chooses the channel of the input line's dropdown with a target name
    // (channel 5: a whisper to the name).
    void SetDropdownSelected(int channel, const std::wstring& name) {
        m_iDropdownChannel = channel;
        m_DropdownName = name;
    }
    int GetDropdownChannel() const { return m_iDropdownChannel; }
    const std::wstring& GetDropdownName() const { return m_DropdownName; }

private:
    bool m_bInputActive = false;
    int m_iDropdownChannel = 0;
    std::wstring m_DropdownName;
    // ---- The force's channel texts
public:
    // The party channel's menu and check-box texts become the force's (text
    // 60202) and back (texts 540 and 35001): "SetPartyChannelMenuText" on the
    // root, recorded in the movie journal.
    void SetForceChatMenu();
    void ResetForceChatMenu();
    bool IsForceChatMenu() const { return m_bForceChatMenu; }

private:
    bool m_bForceChatMenu = false;
    // ---- Banned words
public:
    // Rebuilds the banned-word list: every non-empty word of
    // tb_ChattingFilter in key order, upper-cased. The UI manager runs it at
    // start-up.
    void LoadBadWords();
    const std::vector<std::wstring>& GetBadWords() const { return m_BadWords; }
    // For each banned word in list order, its first occurrence in the
    // upper-cased text is overwritten with '*' (a second occurrence stays as
    // typed); true when anything was overwritten. Texts of any length.
    bool FilterBadWords(std::wstring& text) const;

private:
    std::vector<std::wstring> m_BadWords;
    // ---- Item links
public:
    // One item link: where its label stands in a text (start, size, in
    // UTF-16 units), its type (1 an item), the item's serial (0: an empty
    // link), the label and the linked item. `located` is set when
    // LocateLinks found the label in the text; it never travels.
    struct ChatLink {
        std::uint8_t start = 0;
        std::uint8_t size = 0;
        std::uint8_t type = 0;
        std::uint64_t id = 0;
        std::wstring text;
        STItemInfo item;
        bool located = false;
        // The wire form of the link (start, size, type, serial, label).
        STChatLinkInfo ToWire() const { return STChatLinkInfo{start, size, type, id, text}; }
    };
    static constexpr int kLinkCacheSize = 100;
    static constexpr std::uint8_t kItemLinkType = 1;
    // Keeps an item link in the cache of the last 100 linked items: the slot
    // of the same serial again, else the next slot in ring order (the 101st
    // item takes the oldest slot). The type, serial and item are stored; with
    // tellMovie the chat movie gets "addLink"(label, type, serial as decimal
    // digits, the item row's grade or 0).
    void RegisterLink(const std::wstring& text, std::uint8_t type, const STItemInfo& item, bool tellMovie);
    // The cached link of a serial; null for 0 or an unknown serial.
    const ChatLink* FindLink(std::uint64_t id) const;
    int GetLinkCursor() const { return m_iLinkCursor; }
    // For each link with a label, in order: its first occurrence in the text
    // at or after the end of the label located before gives its start and
    // size, and marks it located; a label that does not occur (or would not
    // fit the 8-bit fields) keeps the link's values.
    static void LocateLinks(std::wstring_view text, int count, ChatLink* links);
    // Writes each located link's label back over its place in the text (a
    // filtered copy of the located one); a link that was not located, or
    // whose place reaches past the text's end, is left alone.
    static void RestoreLinkTexts(std::wstring& text, int count, const ChatLink* links);
    // Whether a banned word remains once every link label is taken out of a
    // copy of the text.
    bool HasBadWordsOutsideLinks(std::wstring_view text, int count, const ChatLink* links) const;

private:
    ChatLink m_LinkCache[kLinkCacheSize];
    int m_iLinkCursor = 0;

    // ===== linked item tooltip block =====
public:
    // The tooltip of a clicked item link, pinned (mode 4) with its close and
    // market-search buttons; a pinned tooltip shown before is removed by
    // force first, and no item only removes it (the close button).
    void ShowLinkedItemTooltip(const STItemInfo* item);
    // ===== end of linked item tooltip block =====
};
