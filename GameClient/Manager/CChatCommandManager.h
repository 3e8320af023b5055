#pragma once
// Runs the "/" chat commands. The words a player types are data of
// tb_ChattingCommand (up to five words per command, "-" for an empty slot);
// the code knows each command only by its id. A line is cut at its first
// line break, split into tokens at blanks, and its first token (lower-cased)
// looked up; the command's action decides whether the line was consumed.
// A line nothing consumed is sent as a game-master command when the local
// player has game-master rights; otherwise the caller sends it as chat.
//
// The manager keeps no state between calls apart from a short record of the
// lines it was given (for diagnostics and tests).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

struct TB_CHATTINGCOMMAND;
class CMyPlayer;

class CChatCommandManager {
public:
    static CChatCommandManager& GetInstance();
    virtual ~CChatCommandManager() = default;

    // The working buffer: a line is looked at within its first 255 units.
    static constexpr std::size_t kBufferUnits = 256;
    static constexpr std::size_t kHistorySize = 16;
    // A game-master batch file is read whole up to this size; each of its
    // lines is one item command.
    static constexpr std::size_t kBatchFileMaxBytes = 64 * 1024;
    // The help entry the help command opens.
    static constexpr std::uint32_t kHelpEntry = 1203;

    // Command ids the code knows.
    enum : int {
        kNotFound = 0,
        kChannelNormal = 1,
        kChannelParty = 3,
        kChannelLeague = 4,
        kWhisper = 5,
        kMegaphone = 6,
        kGmCanonical = 7,
        kReply = 8,
        kPartyInvite = 100,
        kPartyLeave = 101,
        kFriendInvite = 102,
        kBlockAdd = 104,
        kBlockRemove = 105,
        kProfileNotice = 106,
        kProfileMemo = 107,
        kProfileChoice = 108,
        kLeagueInvite = 109,
        kGestureFirst = 1000,
        kGestureStop = 1999,
        kShowInterface = 2000,
        kFriendRemove = 103,
        kHelp = 2001,
        kHpText = 2002,
        kTargetScreenShot = 2003,
        kEmoticonFirst = 3000,
        kEmoticonLast = 3999,
        kGmCanonicalFirst = 10000,
        kGmCanonicalLast = 10041,
        kServerTime = 10048,
        kFreeCamera = 10049,
        kGmBatchFile = 10050,
        kAsyncPacketSwitch = 11000,
    };
    // Text ids and formats of the system lines.
    static constexpr std::uint32_t kFreeCameraRefusedText = 63000;

    // Runs one chat line that begins with "/". linkCount and links (the chat
    // window's ChatLink records, or null) are the item links of the line,
    // passed on unchanged to the requests that carry them. True when the line was consumed (the caller must not send it as
    // chat). A line of kBufferUnits units or more is cut to kBufferUnits - 1
    // at the entry: the tokens and every text sent on see the same line.
    bool ExecuteCommand(const std::wstring& text, std::uint8_t linkCount, const void* links);

    // The id of the command one of whose words, with "/" in front and
    // lower-cased, equals the word (0 when none); wordIndex receives the
    // word's slot (0 to 4). "/stop" and its Korean form stop a gesture
    // when no row claims them (1999).
    static int FindCommand(std::wstring_view word, int& wordIndex);

    // The gesture a gesture command plays for the local player: the first
    // tb_Gesture row in key order with the command, the player's class,
    // that the player may play now; -1 without a player or such a row.
    static int FindGestureForCommand(int commandId);

    // The line as the commands see it: cut at kBufferUnits - 1 units and at
    // its first carriage return or line feed, split at U+0020 only (runs of
    // blanks are one separator, no empty tokens).
    static std::vector<std::wstring> Tokenize(std::wstring_view text);

    const std::deque<std::wstring>& GetExecutedCommands() const { return m_History; }
    void ClearHistory() { m_History.clear(); }

private:
    // What every command sees of the line.
    struct Line {
        const std::wstring& text;  // as passed in
        const std::vector<std::wstring>& tokens;
        int id;
        int wordIndex;
        const TB_CHATTINGCOMMAND* row;
        std::uint8_t linkCount;
        const void* links;
        // The words from `first` on, joined with single blanks.
        std::wstring Rest(std::size_t first) const;
    };
    // The operator and tool commands; each returns whether the line is
    // handled (false: the default handling decides).
    bool RunGmCanonical(const Line& line);
    bool RunShowInterface(const Line& line);
    bool RunHelp(const Line& line);
    bool RunHpText(const Line& line);
    bool RunTargetScreenShot(const Line& line);
    // The screenshot tool's item word: with the item's tb_Item and
    // tb_Myroom_Furniture rows the furniture model at the player's position,
    // the player hidden and the picture's frame, file and item kept; without
    // either row the player shown again and the model hidden.
    static void PreviewFurniture(CMyPlayer& player, const std::wstring& token, const std::string& file);
    bool RunServerTime(const Line& line);
    bool RunFreeCamera(const Line& line);
    bool RunGmBatchFile(const Line& line);
    bool RunAsyncPacketSwitch(const Line& line);
    // The player commands (CChatCommandPlayers.cpp).
    bool RunChannel(const Line& line);
    bool RunWhisper(const Line& line);
    bool RunMegaphone(const Line& line);
    bool RunReply(const Line& line);
    bool RunPartyInvite(const Line& line);
    bool RunPartyLeave(const Line& line);
    bool RunFriendInvite(const Line& line);
    bool RunFriendRemove(const Line& line);
    bool RunBlockAdd(const Line& line);
    bool RunBlockRemove(const Line& line);
    bool RunProfile(const Line& line);
    bool RunLeagueInvite(const Line& line);
    bool RunEmoticon(const Line& line);
    bool RunGesture(const Line& line);

    // The dispatch table: one row per command id or id range. A line with
    // fewer words than the row needs is consumed without its action. An
    // Own answer is the line's; a Handled answer is the handled flag the
    // default handling then follows.
    enum class Answer : std::uint8_t { Own, Handled };
    using Action = bool (CChatCommandManager::*)(const Line& line);
    struct DispatchRow {
        int first;
        int last;
        std::size_t tokens;
        Answer answer;
        Action action;
    };
    static const DispatchRow kDispatch[];
    static const DispatchRow* FindDispatchRow(int id);

    std::deque<std::wstring> m_History;
};

// A game-master batch file's text as its item commands: one "/item 1 <line>"
// per line that is not empty, without its line end ("\n", "\r\n" or a lone
// "\r"); a line whose command
// would not fit a chat line (kBufferUnits - 1 units) is left out and its
// number (from 1) noted.
namespace GmBatchFile {
struct Commands {
    std::vector<std::wstring> commands;
    std::vector<int> tooLong;
};
Commands Split(std::string_view content);
}  // namespace GmBatchFile
