#pragma once
// The chat window (in-game window 9). What the UI framework needs of it so
// far: its construction, its load call and the input preparation the UI
// manager runs at start-up.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Manager/CMyRePackageCostumeItemManager.h"
#include "Manager/CMySocketManager.h"
#include "Manager/OptionNeighbours.h"
#include "Network/Records/ChatRecords.h"
#include "System/AreaPorts.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/RightMenu.h"
#include "UI/Framework/InGameWindow_cl.h"

struct STItemInfo;
namespace Scaleform::GFx {
class Value;
}

class ChattingDialog_cl : public InGameWindow_cl<ChattingDialog_cl, InGameWindowIndex::kChatting>,
                          public IOptionChatWindow {
public:
    static constexpr const char* kClassName = "ChattingDialog_cl";

    static std::span<const UICallbackEntry> CallbackTable();

    ChattingDialog_cl() = default;
    ~ChattingDialog_cl() override;
    ChattingDialog_cl(const ChattingDialog_cl&) = delete;
    ChattingDialog_cl& operator=(const ChattingDialog_cl&) = delete;

    // ---- The window's own slots
    void OnLoadMovieValue(const char* name) override;
    void Create() override;
    void Destroy() override;
    void Update(float seconds) override;
    void OnUnload() override;
    bool OnSpaceKey() override;
    // The close key (Escape), offered to the chat window before the other
    // windows: drops a pinned link tooltip, else closes the open input
    // line; true when the key was used.
    bool OnEscKey() override;
    // The movie's "ChattingInput" is visible.
    bool IsInputVisible() const;
    // Keeps the window position in the chat options (the drag's end, UI
    // shutdown); nothing before the first restore.
    void SaveWindowPosition();
    // Places the window at the saved position pulled inside the screen
    // (482 x 340); once per run unless forced. A negative saved coordinate
    // leaves the window where the movie placed it.
    void RestoreWindowPosition(bool force) override;
    static constexpr int kWindowWidth = 482;
    static constexpr int kWindowHeight = 340;
    // The chat colours 0-3, the font size and the time-stamp switch.
    void ApplyChattingOption();
    // The play scene's activation: position, options, opening, line limit,
    // the toggle, the cutscene flags, and the chat cleared when another
    // character than the last one entered.
    void OnPlaySceneActivated(int mazeKind, std::uint32_t playerId);
    int GetMaxLines() const { return m_iMaxLines; }
    // Empties the 100 link slots and sets the ring cursor to 0.
    void ClearLinkRegistry();

    // ---- Movie set-up: the menu, check-box, option-box and whisper texts,
    // the drop-down in party mode and the fifteen line-type prefixes.
    void InitMovieTexts();
    // The drop-down's labels and channel numbers (mode 1 the party labels,
    // any other mode the force's); the mode is kept as the channel-menu mode.
    void SetDropdownMenu(int mode);
    int GetChannelMenuMode() const { return m_iChannelMenuMode; }
    // The menu, check-box and drop-down labels of a force or of a party.
    void SetForceMenuTexts();
    void SetPartyMenuTexts();
    // The input-language button: index 0 to 3 shows the text of 537, 536,
    // 35103 or 35104; a missing text or another index shows nothing.
    void SetLanguageBtnText(int index);
    int GetLanguageIndex() const { return m_iLanguageIndex; }
    // The IME candidate list shows or hides ("SetIMECandidate").
    void SetIMECandidate(bool show);
    void SetChattingMaxLines(int lines) {
        m_iMaxLines = lines;
        InvokeRoot("SetChattingMaxLines", {lines});
    }
    void SetChattingUseToggle(bool use) { InvokeRoot("SetChattingToggleUI", {use}); }
    void ClearChatMessage() { InvokeRoot("ClearChatMessage"); }
    void CloseCheckBox() { InvokeRoot("CloseCheckBox"); }

    // ---- Input
    // Enter in game that no window took, and the start of every whisper:
    // opens the input line unless the panel or the world refuses it.
    void ActivateInput();
    // Leaves writable mode.
    void DisableWritableMode();
    int GetInputActivationCount() const { return m_iInputActivations; }
    int GetSelectedChannel() const { return m_iSelectedChannel; }
    int GetCurrentTab() const { return m_iCurrentTab; }

    // ---- The tab filter: which of the 13 line kinds each of the first four
    // tabs shows, kept per account in one file of the machine
    // ("UserData/chattingTabFilter.xml" below the client root).
    static constexpr int kFilterTabs = 4;
    static constexpr int kFilterKinds = 13;
    static constexpr const char* kTabFilterFile = "chattingTabFilter.xml";
    static constexpr const char* kTabFilterRoot = "ChattingSetting_1.3";
    // The defaults, then the logged-in account's rows from the file; a file
    // that is missing or of another version, or one without the account, is
    // written with the defaults. Every row is handed to the movie.
    void LoadTabFilter();
    // The default rows, handed to the movie.
    void ResetTabFilter();
    // "SetChattingOption"(tab, the row) while the movie is bound.
    void ApplyTabFilter(int tab);
    bool IsTabFilterFileValid() const;
    // Writes the account's four rows, keeping the other accounts' elements
    // of a valid file; a failed write is logged.
    void SaveTabFilter();
    bool IsKindShown(int tab, int kind) const;
    static std::string TabFilterPath();

    // ---- Whisper partners: the latest five, most recent first.
    static constexpr std::size_t kMaxWhisperTargets = 5;
    void AddWhisperTarget(const std::wstring& name);
    const std::deque<std::wstring>& GetWhisperTargets() const { return m_WhisperTargets; }
    // Starts a whisper to the partner at the reply index and advances it
    // (wrapping); false without a partner.
    bool SelectNextWhisperTarget();
    void ResetWhisperTargetIndex() { m_iWhisperReplyIndex = 0; }
    int GetWhisperReplyIndex() const { return m_iWhisperReplyIndex; }
    // "CheckWhisperReplyCommand" on the movie; true when it recognised the
    // reply command and a partner was chosen.
    bool CheckWhisperReply();

    // ---- Sending
    // The typed line on a send channel (2 trade, 3 party, 4 league, 13
    // megaphone, any other a normal line) and the whisper; links are the
    // movie's link objects (at most three are read).
    void SendTypedLine(const std::wstring& text, const Scaleform::GFx::Value& links, int channel);
    void SendWhisperLine(const std::wstring& target, const std::wstring& text, const Scaleform::GFx::Value& links);
    // Macro 0..9 of the chat options, always on channel 1.
    void SendMacroMessage(int index);
    // The party channel (3) outside party and force, or the league channel
    // (4) outside a league: the refusal box (none for a party refusal in
    // another channel-menu mode than 1 or 2) and true.
    bool RefusesGroupChannel(int channel) const;

    // ---- Emoticons and voice rings
    // "SetEmoticonList": the four shortcut slots with a row, then every row
    // the player may use (free or owned) in id order.
    void RefreshEmoticonList();
    // An emoticon on the selected channel (not whisper or megaphone), a voice
    // ring always on the party channel; both count in the flood checks.
    void UseEmoticon(int emoticonId);
    void UseVoiceRing(int voiceRingId);
    // Flood control: every sent line and gesture is recorded on the tick.
    void RecordSentLine(const std::wstring& text);
    void RecordGestureCommand(const std::wstring& text);
    void ShowMuteNotice();
    bool IsMuted() const { return m_iMuteReason != 0; }
    int GetMuteReason() const { return m_iMuteReason; }
    float GetMuteTimeLeft() const { return m_fMuteTimeLeft; }
    // The millisecond tick of the flood checks (the system tick by default).
    using TickSource = std::uint32_t (*)();
    static void SetTickSource(TickSource source);

    // ---- Lines
    // A queued chat line: the text (an emoticon line: its image file), the
    // sender's name, a whisper's target name, the colour as "RRGGBB" (may be
    // empty), the sender's id (0 for system lines), the line type (prefix
    // and colour), the filter channel 0..12, its item links (at most
    // kMaxLinks; a link is in use when its id is not 0), the voice ring's id
    // and the kind (0 text, 1 emoticon, 2 voice ring). A system line made
    // from a text id keeps the id.
    struct ChatLine {
        std::wstring text;
        std::wstring senderName;
        std::wstring targetName;
        std::wstring color;
        std::uint32_t senderId = 0;
        int type = 0;
        int channel = 0;
        std::vector<STChatLinkReceived> links;
        std::uint32_t voiceRingId = 0;
        int kind = 0;
        std::uint32_t templateId = 0;
        // Empties the line for its next use; its texts and links keep their
        // room.
        void Reset() {
            text.clear();
            senderName.clear();
            targetName.clear();
            color.clear();
            senderId = 0;
            type = 0;
            channel = 0;
            links.clear();
            voiceRingId = 0;
            kind = 0;
            templateId = 0;
        }
    };
    // The pending queue holds the newest 101 lines until they are drawn.
    static constexpr std::size_t kMaxLines = 101;
    // The room every line's text and colour ("RRGGBB") is given when the
    // window is made: a line up to that length is queued and drawn without
    // allocating (a longer one grows its strings once).
    static constexpr std::size_t kLineTextUnits = 64;
    static constexpr std::size_t kColourUnits = 8;
    // The pending queue: a ring of kMaxLines lines, oldest first. Its slots
    // are made once, so queueing and drawing lines allocates no storage of
    // the queue's own. A queue that empties starts again at its first slot,
    // so lines that are drawn as they come reuse the same few slots, whose
    // texts keep their room.
    class LineQueue {
    public:
        class const_iterator {
        public:
            const_iterator(const LineQueue* queue, std::size_t index) : m_queue(queue), m_index(index) {}
            const ChatLine& operator*() const { return (*m_queue)[m_index]; }
            const ChatLine* operator->() const { return &(*m_queue)[m_index]; }
            const_iterator& operator++() {
                ++m_index;
                return *this;
            }
            bool operator==(const const_iterator& other) const { return m_index == other.m_index; }
            bool operator!=(const const_iterator& other) const { return m_index != other.m_index; }

        private:
            const LineQueue* m_queue;
            std::size_t m_index;
        };
        std::size_t size() const { return m_count; }
        bool empty() const { return m_count == 0; }
        const ChatLine& operator[](std::size_t i) const { return m_slots[(m_head + i) % kMaxLines]; }
        ChatLine& front() { return m_slots[m_head]; }
        const ChatLine& front() const { return m_slots[m_head]; }
        ChatLine& back() { return m_slots[(m_head + m_count - 1) % kMaxLines]; }
        const ChatLine& back() const { return m_slots[(m_head + m_count - 1) % kMaxLines]; }
        const_iterator begin() const { return {this, 0}; }
        const_iterator end() const { return {this, m_count}; }
        // A full queue drops its oldest line first.
        void push_back(ChatLine&& line) { PushSlot() = std::move(line); }
        // Makes the slots, each with room for a text of `units` units and
        // a colour.
        void Reserve(std::size_t units) {
            if (m_slots.empty()) m_slots.resize(kMaxLines);
            for (ChatLine& slot : m_slots) {
                slot.text.reserve(units);
                slot.color.reserve(kColourUnits);
            }
        }
        // Queues a line filled in place: the new last slot, emptied by
        // ChatLine::Reset (a full queue drops its oldest line first).
        ChatLine& PushSlot() {
            if (m_slots.empty()) m_slots.resize(kMaxLines);
            if (m_count == kMaxLines) pop_front();
            ChatLine& slot = m_slots[(m_head + m_count) % kMaxLines];
            ++m_count;
            slot.Reset();
            return slot;
        }
        void pop_front() {
            if (m_count == 0) return;
            m_head = --m_count == 0 ? 0 : (m_head + 1) % kMaxLines;
        }
        void clear() {
            m_head = 0;
            m_count = 0;
        }

    private:
        std::vector<ChatLine> m_slots;
        std::size_t m_head = 0;
        std::size_t m_count = 0;
    };
    static constexpr int kLinesPerDraw = 100;
    static constexpr float kDrawInterval = 0.05f;
    static constexpr int kMaxLinks = 3;
    static constexpr std::size_t kMaxLinkTextUnits = 63;
    static constexpr int kSystemLineType = 7;
    static constexpr int kSystemChannel = 4;
    static constexpr int kWhisperLineType = 5;
    static constexpr int kWhisperChannel = 3;
    // Whisper lines (by type or channel) are private to their two players.
    static constexpr bool IsPrivateLine(int lineType, int channel) {
        return lineType == kWhisperLineType || channel == kWhisperChannel;
    }
    // Queues a chat line: the text, linkCount links read from links (clamped
    // to 0..kMaxLinks; none without links; link texts cut to 63 units), the
    // line type (a party line in a force becomes 15), the filter channel,
    // the colour (null: the chat colour option of the type, empty for a type
    // without one), the sender's name and id and the target name. A whisper
    // line resets the reply index.
    void AddMessage(const std::wstring& text, int linkCount, const STChatLinkReceived* links, int lineType,
                    int channel, const wchar_t* color, const std::wstring& senderName, std::uint32_t senderId,
                    const std::wstring& targetName);
    // The system line of a text id (type 7, channel 4). A text id without a
    // row, or whose text is empty, adds no line (here and in the two below); a
    // level-1 log line names the id.
    void AddSystemMessage(std::uint32_t textId);
    // The system line of a text id with {0} replaced by the text.
    void AddSystemMessageFormat(std::uint32_t textId, const std::wstring& text);
    // A coloured system line (type 7) on a filter channel: the kind (0..10)
    // picks its text and colour, and the texts fill the text's "{0}" (and
    // "{1}" for kinds 3 and 9); kind 7 takes the given text id (676 when it
    // is 0). An empty text stands for none. Channel 0, no text at all,
    // another kind, a text that comes out empty, or a chat or panel movie
    // not there yet adds nothing. The colour is the system message colour
    // option of the kind ("FFFFFF" without one).
    void ReceiveSystemMessage(int kind, int channel, const std::wstring& text, const std::wstring& second,
                              std::uint32_t textId);
    static constexpr int kSystemKinds = 11;
    // The system line of a text id with its placeholders "{0}" ... replaced
    // by the texts in order, up to the first null text (each cut to 511
    // units).
    void AddSystemMessageArgs(std::uint32_t textId, std::initializer_list<const wchar_t*> texts);
    // The emoticon line of a tb_Emoticon row and the voice-ring line of a
    // tb_VoiceRing row (in or out of a group).
    void AddEmoticonLine(int emoticonId, int lineType, int channel, const std::wstring& senderName,
                         std::uint32_t senderId);
    void AddVoiceRingLine(int voiceRingId, const std::wstring& senderName, std::uint32_t senderId);
    // The pending queue, oldest first.
    const LineQueue& GetLines() const { return m_Lines; }
    void ClearLines() { m_Lines.clear(); }
    // Hands at most 100 pending lines to the movie; without the chat movie
    // value or the panel's movie the lines stay queued.
    void DrawPendingLines();
    std::uint32_t GetOwnCharacterId() const { return m_dwOwnCharacterId; }
    void SetOwnCharacterId(std::uint32_t id) { m_dwOwnCharacterId = id; }

private:
    void AppendLine(ChatLine line);
    void SetMute(float milliseconds, int reason);
    void SetChatMenuTexts(bool force);
    std::vector<std::wstring> CheckBoxTexts(bool force) const;
    // The callbacks.
    ScaleformListenerResult_t* OnChattingMessageSend(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnChattingWhisperMessageSend(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnCheckBoxWinCheckBtnChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOptionBoxBtnClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnTabButtonRightClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnChattingTabButtonClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnChattingStopDrag(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnDropdownMenuChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickChattingLink(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickChattingUser(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnVisibleEmoticonList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickUseEmoticon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickChattingVoiceRing(VOnExternalInterfaceCall* call);

    struct TimedText {
        std::uint32_t tick = 0;
        std::wstring text;
    };
    LineQueue m_Lines;
    // Kept for the per-line work, so that a line in steady state allocates
    // nothing: a system line's filled text, the log's UTF-8 forms of a line,
    // the line being drawn and the arguments of its movie call.
    std::wstring m_SystemLineText;
    std::string m_LogText;
    std::string m_LogColour;
    ChatLine m_DrawnLine;
    std::unique_ptr<Scaleform::GFx::Value[]> m_pDrawArgs;
    // Gives the kept strings and the queue's slots their room.
    void _ReserveLineRoom();
    std::deque<std::wstring> m_WhisperTargets;
    std::deque<TimedText> m_SendHistory;
    std::deque<TimedText> m_GestureHistory;
    int m_iWhisperReplyIndex = 0;
    int m_iInputActivations = 0;
    int m_iLanguageIndex = 0;
    int m_iSelectedChannel = 1;
    int m_iCurrentTab = 0;
    bool m_TabFilter[kFilterTabs][kFilterKinds] = {};
    int m_iChannelMenuMode = 0;
    int m_iMuteReason = 0;
    float m_fMuteTimeLeft = 0.0f;
    float m_fDrawTimer = 0.0f;
    std::uint32_t m_dwOwnCharacterId = 0;
    int m_iContextUserId = 0;
    std::wstring m_ContextUserName;


    bool m_bInputOpen = false;
    bool m_bPositionRestored = false;
    int m_iMaxLines = 100;

    // The chat port of the key actions and the world's event boxes
    // (ChattingPorts.cpp): the window while it is loaded; Create installs
    // it, Destroy and the destructor take it out again.
    class ChatPortOfWindow final : public IChatPort {
    public:
        explicit ChatPortOfWindow(ChattingDialog_cl& window) : m_Window(window) {}
        bool Exists() override { return true; }
        bool IsVisible() override;
        bool IsWritingFocused() override;
        void SetDisableChattingWritableMode() override;
        void SendMacroChat(int index) override;
        void AddSystemLine(const std::wstring& text) override;
        void AddSystemMessage(std::uint32_t textId) override;

    private:
        ChattingDialog_cl& m_Window;
    };
    ChatPortOfWindow m_ChatPort{*this};
    void _InstallChatPort();
    void _RemoveChatPort();

public:
    bool IsInputActive() const { return m_bInputOpen; }
    void SetInputActive(bool active) { m_bInputOpen = active; }
    // Chooses the channel of the input line's drop-down with a target name
    // (channel 5: a whisper to the name): "SetDropdownSelected".
    void SetDropdownSelected(int channel, const std::wstring& name);
    int GetDropdownChannel() const { return m_iSelectedChannel; }
    const std::wstring& GetDropdownName() const { return m_DropdownName; }

private:
    std::wstring m_DropdownName;
    // Whether the system text of an id has a row with a text; logs the
    // refusal.
    static bool _HasSystemText(std::uint32_t textId, const char* operation);
    // ---- Banned words
public:
    // Rebuilds the banned-word list: every non-empty word of
    // tb_ChattingFilter in key order, upper-cased. The UI manager runs it at
    // start-up.
    void LoadBadWords();
    const std::vector<std::wstring>& GetBadWords() const { return m_BadWords; }
    // Every occurrence of each banned word in the upper-cased text is
    // overwritten with '*'; true when anything was overwritten. Texts of any
    // length.
    bool FilterBadWords(std::wstring& text) const;

private:
    std::vector<std::wstring> m_BadWords;
    // ---- Item links
public:
    // One item link: where its label stands in a text (start, size, in
    // UTF-16 units), its type (1 an item), the item's serial (0: an empty
    // link), the label, the linked item and what its tooltip shows with it:
    // its sockets (each with the link's serial), its brooch record (every
    // field all ones without one) and its repackaged costume's contents.
    // `located` is set when LocateLinks found the label in the text; it
    // never travels, nor do the item and its records.
    struct ChatLink {
        std::uint8_t start = 0;
        std::uint8_t size = 0;
        std::uint8_t type = 0;
        std::uint64_t id = 0;
        std::wstring text;
        STItemInfo item;
        std::vector<STItemSocketInfo> sockets;
        STItemBroachInfo broach;
        std::vector<CMyRePackageCostumeItemManager::Content> repackage;
        bool located = false;
        // The wire form of the link (start, size, type, serial, label).
        STChatLinkInfo ToWire() const { return STChatLinkInfo{start, size, type, id, text}; }
    };
    static constexpr int kLinkCacheSize = 100;
    static constexpr std::uint8_t kItemLinkType = 1;
    using LinkSockets = CMySocketManager::ItemSockets;
    using LinkPackage = CMyRePackageCostumeItemManager::Entry;
    // Keeps an item link in the cache of the last 100 linked items: the slot
    // of the same serial again, else the next slot in ring order (the 101st
    // item takes the oldest slot). The type, serial and item are stored, the
    // sockets of the map in its order, a copy of the brooch record when one
    // is given (else the slot's stays) and the package's contents when one
    // with contents is given (else none). With tellMovie the chat movie gets
    // "addLink"(label, type, serial as decimal digits, the item row's grade
    // or 0).
    void RegisterLink(const std::wstring& text, std::uint8_t type, const STItemInfo& item, const LinkSockets* sockets,
                      const STItemBroachInfo* broach, const LinkPackage* repackage, bool tellMovie);
    // RegisterLink with the records the own-item managers keep for the
    // item's serial (the shift-click of an own item).
    void RegisterOwnItemLink(const std::wstring& text, const STItemInfo& item, bool tellMovie);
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

    // Hands a text beginning with "/" to the chat command manager; true when
    // it took the text.
    bool ExecuteIfCommand(const std::wstring& text, int count, const ChatLink* links);
    // The movie's link objects resolved through the link cache: at most
    // three; an id that is not cached gives an empty link. Returns the count.
    int ReadLinkObjects(const Scaleform::GFx::Value& links, ChatLink* out) const;
    // The first megaphone (item kind 71) of the bags when it may be used now:
    // without one the system line 18730, a locked one gives the inventory's
    // own refusal; false then, and silently without the inventory window.
    bool FindUsableMegaphone(STItemPos& where);
    // The megaphone line from that item, its text cut to 255 units.
    void SendMegaphone(const STItemPos& where, const std::wstring& text, int count, const ChatLink* links);
private:
    void SendMegaphoneLine(const std::wstring& text, int count, const ChatLink* links);
    ChatLink m_LinkCache[kLinkCacheSize];
    int m_iLinkCursor = 0;

    // ===== linked item tooltip block =====
public:
    // The pinned tooltip of an item link (mode 4, with its close and market
    // search buttons, compared with the worn piece of the item's equipment
    // slot), with the link's sockets, brooch and package contents. A pinned
    // tooltip shown before is removed first; without the show flag or a
    // link that is all (the tooltip's close button).
    void ShowLinkTooltip(bool show, const ChatLink* link);
    // ===== end of linked item tooltip block =====

    // ---- The name menu
public:
    // The in-game panel's right-menu type of the name menu.
    static constexpr int kUserMenuType = 8;
    // The shown entries of the name menu for a character, in index order,
    // with their labels and whether each is enabled.
    std::vector<RightMenuEntry> UserMenuEntries(std::uint32_t id) const;
    // Runs a name-menu entry (0..7) for the character last clicked; false
    // for another index and for the league entry outside a league.
    bool OnUserMenuClick(int entry);
    int GetContextUserId() const { return m_iContextUserId; }
    const std::wstring& GetContextUserName() const { return m_ContextUserName; }
};
