/*
 * Runs the chat window: it fills the movie with labels, keeps its position and options, opens and
 * closes the input line, and turns typed text into chat requests. Movie callbacks hand their
 * arguments to SendTypedLine or SendWhisperLine, which resolve item links from the link registry,
 * try the text as a command, mask banned words and send the result. RecordSentLine then notes the
 * line and may set a mute, which blocks the next send and which Update counts down. The menu mode
 * stored by SetDropdownMenu later decides which refusal a group channel shows. Create resets this
 * state and publishes the window as a neighbour of the options, and Destroy and the destructor
 * withdraw it.
 */
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHATTINGFILTER.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/UITextCase.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CChatCommandManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/COptionManager.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "System/General.h"
#include "Table/Rows/TB_EMOTICON.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_VOICERING.h"
#include "UI/Dialog/Hud/HelpDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/Dialog/System/OptionDialog_cl.h"
#include "UI/Dialog/Community/CommunityDialog_cl.h"
#include "UI/Framework/RightMenu.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Time.h"

QM_REGISTER_INGAME_UI(ChattingDialog_cl);

namespace {

using Scaleform::GFx::Value;

// The millisecond tick of the flood checks.
std::uint32_t SystemTick() { return static_cast<std::uint32_t>(GetTickCount()); }
// The flood checks read time through this pointer, so SetTickSource can put another clock in its
// place; a null source brings the system tick back.
ChattingDialog_cl::TickSource g_ChatTick = &SystemTick;

// The option box's shortcuts: the chat's help page, the community window's
// blocks tab, the option window's chat tab.
enum : int { kOptionBoxHelp = 0, kOptionBoxCommunity = 1, kOptionBoxOptions = 2 };
constexpr int kChatHelpContents = 1203;
constexpr int kCommunityBlocksTab = CommunityDialog_cl::kTabBlocks;

enum : std::uint32_t {
    kForceLabelText = 60202,
    kPartyLabelText = 540,
    kPartyCheckText = 35001,
    kWhisperHintText = 549,
    kMegaphoneMissingText = 18730,
    kPartyRefusedText = 20037,
    kForceRefusedText = 53106,
    kLeagueRefusedText = 21062,
    kBlockedTargetText = 55116,
};

// The menu labels, normal, party, league, whisper (the party's or force's).
constexpr std::uint32_t kMenuTexts[4] = {538, kPartyLabelText, 541, 542};
// The labels of the 13 filter kinds.
constexpr std::uint32_t kCheckBoxTexts[13] = {35000, kPartyCheckText, 35002, 35003, 35005, 35007, 35008,
                                              35009, 35010,           35011, 35012, 22636, 1518};
constexpr std::uint32_t kOptionBoxTexts[3] = {35100, 35101, 35102};
// The drop-down: label text and channel number of each entry.
struct DropdownEntry {
    std::uint32_t text;
    // This number comes back from the movie as the selected channel and picks the branch in
    // SendTypedLine, so it must agree with the cases there: 3 and 4 need a membership, 13 takes
    // the megaphone path. OnSpaceKey treats 5 as whisper.
    int channel;
};
constexpr DropdownEntry kDropdown[5] = {{538, 1}, {kPartyLabelText, 3}, {541, 4}, {542, 5}, {18710, 13}};
// The line-type prefixes: text id and colour of types 1 to 15.
struct PrefixEntry {
    std::uint32_t text;
    const wchar_t* colour;
};
// Entry i belongs to line type i + 1, so type 13 reads index 12. Types 9 to 12 share one text and
// one colour but still need an entry each, because InitMovieTexts passes the prefixes by position.
constexpr PrefixEntry kPrefixes[15] = {
    {18701, L"FFFFFF"}, {18702, L"EF6C00"}, {18703, L"03A9F4"}, {18704, L"AA71FF"}, {18705, L"EC407A"},
    {18706, L"F50057"}, {18707, L"259B24"}, {18708, L"1DE9B6"}, {18709, L"FFD600"}, {18709, L"FFD600"},
    {18709, L"FFD600"}, {18709, L"FFD600"}, {18710, L"FDD835"}, {18711, L"FFFFFF"}, {18712, L"03A9F4"}};
// The input-language button's texts by language index.
constexpr std::uint32_t kLanguageTexts[4] = {537, 536, 35103, 35104};
// The mute notice of each reason.
constexpr std::uint32_t kMuteTexts[4] = {0, 35114, 35115, 35119};

constexpr std::size_t kSentTextUnits = 255;
constexpr std::size_t kNameUnits = 20;

bool HasUIText(std::uint32_t id) { return CTableManager::FindUIString(id) != nullptr; }

// The movie must not be null, since the array is created inside it; SetDropdownMenu checks this
// before calling.
Value StringArray(Scaleform::GFx::Movie* movie, const std::vector<std::wstring>& texts) {
    Value array;
    movie->CreateArray(&array);
    for (const std::wstring& text : texts) array.PushBack(Value(text.c_str()));
    return array;
}

// The panel's GFx movie, where the window's arrays and objects are made.
Scaleform::GFx::Movie* PanelMovie() {
    // Each step may be absent while the panel or its movie is not up, and the chain then ends in
    // null, which callers have to test.
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

// A link object's number member, cut to 8 bits (0 when missing).
std::uint8_t ChatLinkByte(const Value& object, const char* name) {
    Value member;
    if (!object.GetMember(name, &member) || !member.IsNumeric()) return 0;
    // Only the low 8 bits survive, so 300 would become 44.
    return static_cast<std::uint8_t>(member.GetInt());
}

// A decimal id text (at most 32 units) as a number; anything else is 0.
std::uint64_t ChatLinkId(std::wstring_view digits) {
    if (digits.empty() || digits.size() > 32) return 0;
    const std::string narrow = TextConvert::WideToUtf8(std::wstring(digits));
    std::int64_t id = 0;
    const auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), id);
    // The whole text must be a number: "12a" stops early and gives 0, and so does a value too
    // large for 64 bits. Parsing is signed and the result is then cast, so "-1" becomes the
    // largest unsigned id; ids with the top bit set thus keep their bits when written as signed
    // text.
    return ec == std::errc() && end == narrow.data() + narrow.size() ? static_cast<std::uint64_t>(id) : 0;
}

std::uint64_t ChatLinkIdOf(const Value& object) {
    Value member;
    // The id has to come as text, narrow or wide. A movie number is a double and would round ids
    // above 2^53, so a numeric member counts as no id.
    if (!object.GetMember("id", &member) || !member.IsAnyString()) return 0;
    return ChatLinkId(member.IsString() ? TextConvert::Utf8ToWide(member.GetString()) : std::wstring(member.GetStringW()));
}

}  // namespace

void ChattingDialog_cl::SetTickSource(TickSource source) { g_ChatTick = source ? source : &SystemTick; }

std::span<const UICallbackEntry> ChattingDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadChatting"),
        UICallback<&ChattingDialog_cl::OnChattingMessageSend>("ChattingMessageSend", "s?n"),
        UICallback<&ChattingDialog_cl::OnChattingWhisperMessageSend>("ChattingWhisperMessageSend", "ss?*"),
        UICallback<&ChattingDialog_cl::OnCheckBoxWinCheckBtnChange>("onCheckBoxWinCheckBtnChange", "nb"),
        UICallback<&ChattingDialog_cl::OnOptionBoxBtnClick>("onOptionBoxBtnClick", "n*"),
        UICallback<&ChattingDialog_cl::OnTabButtonRightClick>("onTabButtonRightClick", "n*"),
        UICallback<&ChattingDialog_cl::OnChattingTabButtonClick>("onChattingTabButtonClick", "n*"),
        UICallback<&ChattingDialog_cl::OnChattingStopDrag>("onChattingStopDrag", ""),
        UICallback<&ChattingDialog_cl::OnDropdownMenuChange>("onDropdownMenuChange", "n"),
        UICallback<&ChattingDialog_cl::OnClickChattingLink>("onClickChattingLink", "?s"),
        UICallback<&ChattingDialog_cl::OnClickChattingUser>("onClickChattingUser", "ns"),
        UICallback<&ChattingDialog_cl::OnVisibleEmoticonList>("onVisibleEmoticonList", ""),
        UICallback<&ChattingDialog_cl::OnClickUseEmoticon>("onClickUseEmoticon", "n"),
        UICallback<&ChattingDialog_cl::OnClickChattingVoiceRing>("onClickChattingVoiceRing", "n"),
    };
    return kTable;
}

// ---- Slots ------------------------------------------------------------------------------------

void ChattingDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    // The null test must stand before the string_view, which may not be built from a null pointer.
    // Other movie values loading do not touch the labels; only the window's own root does.
    if (!name || std::string_view(name) != GetRootValueName()) return;
    InitMovieTexts();
    SetLanguageBtnText(0);
}

ChattingDialog_cl::~ChattingDialog_cl() {
    // The pointer is shared, so it is cleared only while it still names this window; otherwise a
    // window created later would lose its registration.
    if (GetOptionNeighbours().chatWindow == this) GetOptionNeighbours().chatWindow = nullptr;
    _RemoveChatPort();
}

void ChattingDialog_cl::Create() {
    InGameWindow_cl::Create();
    GetOptionNeighbours().chatWindow = this;
    // _RemoveChatPort in Destroy and in the destructor is the counterpart of this call.
    _InstallChatPort();
    m_iWhisperReplyIndex = 0;
    m_fMuteTimeLeft = 0.0f;
    m_iMuteReason = 0;
    m_dwOwnCharacterId = 0;
    m_fDrawTimer = 0.0f;
    m_WhisperTargets.clear();
    m_SendHistory.clear();
    m_GestureHistory.clear();
    m_iContextUserId = 0;
    m_ContextUserName.clear();
    ClearLinkRegistry();
    _ReserveLineRoom();
}

void ChattingDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    // The same guarded withdrawal as in the destructor, needed here because the object can outlive
    // its Destroy and must not be reached through the shared pointer meanwhile.
    if (GetOptionNeighbours().chatWindow == this) GetOptionNeighbours().chatWindow = nullptr;
    _RemoveChatPort();
    m_SendHistory.clear();
    m_GestureHistory.clear();
    m_Lines.clear();
    ClearLinkRegistry();
}

void ChattingDialog_cl::OnUnload() { UnregisterCallbacks(); }

void ChattingDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    if (m_fMuteTimeLeft >= 0.0f) {
        // The mute is kept in milliseconds while the frame time is in seconds: a frame of 0.02
        // takes 20 off. When the time runs out the reason goes back to 0, so ShowMuteNotice has
        // nothing left to report.
        m_fMuteTimeLeft -= seconds * 1000.0f;
        if (m_fMuteTimeLeft <= 0.0f) {
            m_fMuteTimeLeft = 0.0f;
            m_iMuteReason = 0;
        }
    }
    // The draw timer stands still while no line is waiting. With lines waiting, drawing happens
    // once per kDrawInterval rather than for each added line, which keeps a burst of chat from
    // invoking the movie too often.
    if (m_Lines.empty()) return;
    m_fDrawTimer -= seconds;
    if (m_fDrawTimer < 0.0f) {
        DrawPendingLines();
        m_fDrawTimer = kDrawInterval;
    }
}

bool ChattingDialog_cl::OnSpaceKey() {
    // Only a visible, open input line without an IME composition running.
    if (!IsInputVisible() || !m_bInputOpen ||
        UIManager::GetInstance().GetInputHandler().GetIMEState() != VUserInterfaceHandler::eIME_None)
        return false;
    // The reply command is tried before the channel, since it can apply on any channel. Only when
    // it does not match, and the drop-down stands on whisper, is the movie put into whisper mode;
    // otherwise false leaves the space to others.
    if (CheckWhisperReply()) return true;
    if (m_iSelectedChannel != 5) return false;
    InvokeRoot("SetWhisperMode");
    return true;
}

// ---- Movie set-up -----------------------------------------------------------------------------

std::vector<std::wstring> ChattingDialog_cl::CheckBoxTexts(bool force) const {
    std::vector<std::wstring> texts;
    // Only the party entry is exchanged for the force label; the order must stay that of the
    // filter kinds, because SetCheckBoxText takes the texts by position.
    for (std::uint32_t id : kCheckBoxTexts) texts.push_back(GetUITextW(force && id == kPartyCheckText ? kForceLabelText : id));
    return texts;
}

void ChattingDialog_cl::SetChatMenuTexts(bool force) {
    std::vector<std::wstring> menu;
    for (std::uint32_t id : kMenuTexts) menu.push_back(GetUITextW(force && id == kPartyLabelText ? kForceLabelText : id));
    InvokeRoot("SetChattingMenuText", {menu[0], menu[1], menu[2], menu[3]});
    const std::vector<std::wstring> boxes = CheckBoxTexts(force);
    InvokeRoot("SetCheckBoxText", {boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5], boxes[6], boxes[7],
                                   boxes[8], boxes[9], boxes[10], boxes[11], boxes[12]});
}

void ChattingDialog_cl::InitMovieTexts() {
    if (!GetRootValue()) return;
    SetChatMenuTexts(false);
    InvokeRoot("SetOptionBoxText",
               {GetUITextW(kOptionBoxTexts[0]), GetUITextW(kOptionBoxTexts[1]), GetUITextW(kOptionBoxTexts[2])});
    InvokeRoot("SetWhisperString", {GetUITextW(kWhisperHintText)});
    SetDropdownMenu(1);
    std::vector<std::wstring> prefixes;
    for (const PrefixEntry& entry : kPrefixes) {
        const std::wstring text = GetUITextW(entry.text);
        // A missing text gives an empty prefix rather than empty coloured brackets, and it is
        // still pushed, so the later types keep their position.
        prefixes.push_back(HasUIText(entry.text)
                               ? std::wstring(L"<font color='#") + entry.colour + L"'>[" + text + L"]</font>"
                               : std::wstring());
    }
    InvokeRoot("SetChatTypeString",
               {prefixes[0], prefixes[1], prefixes[2], prefixes[3], prefixes[4], prefixes[5], prefixes[6], prefixes[7],
                prefixes[8], prefixes[9], prefixes[10], prefixes[11], prefixes[12], prefixes[13], prefixes[14]});
}

// Mode 1 shows the party label and any other mode the force label on the same channel number 3.
// The mode is stored only after the movie got the menu, so an early return leaves the old mode in
// step with what is on screen.
void ChattingDialog_cl::SetDropdownMenu(int mode) {
    Scaleform::GFx::Movie* movie = PanelMovie();
    if (!GetRootValue() || !movie) return;
    std::vector<std::wstring> labels;
    Value numbers;
    movie->CreateArray(&numbers);
    for (const DropdownEntry& entry : kDropdown) {
        labels.push_back(GetUITextW(entry.text == kPartyLabelText && mode != 1 ? kForceLabelText : entry.text));
        numbers.PushBack(Value(entry.channel));
    }
    InvokeRoot("SetDropdownMenu", {StringArray(movie, labels), numbers});
    m_iChannelMenuMode = mode;
}

void ChattingDialog_cl::SetForceMenuTexts() {
    if (!GetRootValue()) return;
    SetChatMenuTexts(true);
    SetDropdownMenu(2);
}

void ChattingDialog_cl::SetPartyMenuTexts() {
    if (!GetRootValue()) return;
    SetChatMenuTexts(false);
    SetDropdownMenu(1);
}

void ChattingDialog_cl::SetLanguageBtnText(int index) {
    // The index is remembered even when it has no label; only 0 to 3 with an existing text change
    // the button.
    m_iLanguageIndex = index;
    if (index < 0 || index > 3 || !HasUIText(kLanguageTexts[index])) return;
    InvokeRoot("SetLanguageBtnText", {GetUITextW(kLanguageTexts[index])});
}

void ChattingDialog_cl::SetIMECandidate(bool show) { InvokeRoot("SetIMECandidate", {show}); }

void ChattingDialog_cl::SetDropdownSelected(int channel, const std::wstring& name) {
    // The channel changes with the movie's drop-down only.
    if (!GetRootValue()) return;
    m_iSelectedChannel = channel;
    m_DropdownName = name;
    // Without a name the movie gets an undefined value instead of an empty string, so it can tell
    // "no whisper partner" from a partner's name.
    if (name.empty())
        InvokeRoot("SetDropdownSelected", {channel, Value()});
    else
        InvokeRoot("SetDropdownSelected", {channel, name});
}

// ---- Input ------------------------------------------------------------------------------------

void ChattingDialog_cl::ActivateInput() {
    // Counts each request to activate, including those refused below.
    ++m_iInputActivations;
    // While the room is being arranged the line may not open, and one that is already open is
    // closed.
    if (CMyRoomMgr::GetInstance().IsArrangeMode()) {
        if (m_bInputOpen) DisableWritableMode();
        return;
    }
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || panel->IsChatBlocked()) return;
    // No chat in a maze of kind 1.
    if (g_bInMaze && g_nCurrentMazeKind == 1) return;
    if (const auto* help = panel->GetDialogAs<HelpDialog_cl>(HelpDialog_cl::kWindowIndex); help && help->IsSearchFocused())
        return;
    // Another text field has the focus, so the key belongs to it. The test applies only while this
    // line is closed, since an open chat line may itself be the focused field.
    if (!m_bInputOpen && panel->IsInputTextFocused()) return;
    if (!GetRootValue()) return;
    // Kept from before the call, because the cursor rules below compare the old state and
    // m_bInputOpen is about to be replaced.
    const bool wasOpen = m_bInputOpen;
    Value result;
    if (!InvokeRoot("onEnterClick", {}, &result)) return;
    // Closing the line leaves the cursor mode it brought (unless a window
    // needs the cursor); opening it from game mode brings the cursor.
    if (panel->IsUIMode() && wasOpen && !panel->HasOpenDialogWithFlags(eDialogAttribute_NeedCursor))
        panel->SetCursorMode(false);
    else if (panel->IsGameMode() && !wasOpen)
        panel->SetCursorMode(true);
    // The movie decides whether the line is now open and returns that as a bool. Any other result
    // leaves the known state unchanged.
    if (result.IsBool()) {
        m_bInputOpen = result.GetBool();
        if (!m_bInputOpen) CloseCheckBox();
    }
}

void ChattingDialog_cl::DisableWritableMode() {
    // Done before the early return, so the filter box closes even when the input line is already
    // shut.
    CloseCheckBox();
    if (!m_bInputOpen || !GetRootValue()) return;
    InvokeRoot("SetDisableChattingWritableMode");
    m_bInputOpen = false;
}

// ---- Position and options --------------------------------------------------------------------

void ChattingDialog_cl::RestoreWindowPosition(bool force) {
    if (!force && m_bPositionRestored) return;
    if (!GetRootValue()) return;
    const COptionManager& options = COptionManager::GetInstance();
    const int x = static_cast<int>(options.GetChatOption().windowX);
    const int y = static_cast<int>(options.GetChatOption().windowY);
    const int width = options.GetGraphic().width;
    const int height = options.GetGraphic().height;
    // A negative saved coordinate means the window stays where the movie placed it. Otherwise the
    // window is pulled back inside the screen: if its right edge lies 30 pixels beyond the width,
    // dx is -30, and an edge within the screen gives 0. This covers a position saved at a larger
    // resolution.
    if (x >= 0 && y >= 0) {
        const int dx = x + kWindowWidth > width ? width - (x + kWindowWidth) : 0;
        const int dy = y + kWindowHeight > height ? height - (y + kWindowHeight) : 0;
        SetPosition(x + dx, y + dy);
    }
    // SaveWindowPosition writes only after this flag is set, so the movie's default place cannot
    // overwrite the stored one before it was read.
    m_bPositionRestored = true;
}

void ChattingDialog_cl::SaveWindowPosition() {
    if (!GetRootValue()) return;
    int x = 0;
    int y = 0;
    GetPosition(x, y);
    if (m_bPositionRestored) COptionManager::GetInstance().SetChatWindowPosition(static_cast<float>(x), static_cast<float>(y));
}

void ChattingDialog_cl::ApplyChattingOption() {
    if (!GetRootValue()) return;
    const CChattingOption& option = COptionManager::GetInstance().GetChatOption();
    InvokeRoot("SetChattingMenuColor",
               {static_cast<int>(option.chatColors[0]), static_cast<int>(option.chatColors[1]),
                static_cast<int>(option.chatColors[2]), static_cast<int>(option.chatColors[3])});
    InvokeRoot("SetChattingFontSize", {option.fontSize});
    // The stored value 0 is passed as true and any other value as false, so the option must not be
    // handed over directly.
    InvokeRoot("SetUseTimeStamp", {option.useTimeStamp == 0});
}

void ChattingDialog_cl::OnPlaySceneActivated(int mazeKind, std::uint32_t playerId) {
    RestoreWindowPosition(false);
    ApplyChattingOption();
    InGamePanel_cl* panel = GetInGamePanel();
    // Toggle flips the state, so it may run only while the window is closed.
    if (panel && !IsOpen()) panel->Toggle(kWindowIndex, nullptr);
    SetChattingMaxLines(mazeKind == 12 ? 20 : 100);
    SetChattingUseToggle(true);
    constexpr unsigned kCutsceneFlags = 0x80 | 0x100;
    // The window keeps these attribute bits in all scenes but kind 9. They are set again in the
    // other branch because the same window object goes from scene to scene.
    if (mazeKind == 9)
        m_dwAttribute &= ~kCutsceneFlags;
    else
        m_dwAttribute |= kCutsceneFlags;
    // The same character entering another scene keeps the chat on screen. A different one must not
    // see the former player's lines or links, so both are dropped; Create sets the id to 0, so a
    // first scene with a nonzero id clears as well.
    if (m_dwOwnCharacterId != playerId) {
        ClearChatMessage();
        m_dwOwnCharacterId = playerId;
        ClearLinkRegistry();
    }
}

void ChattingDialog_cl::ClearLinkRegistry() {
    // The slots are emptied in place, so the registry keeps its size and earlier link ids no
    // longer find their item.
    for (ChatLink& link : m_LinkCache) link = ChatLink{};
    m_iLinkCursor = 0;
}

// ---- Whisper partners -------------------------------------------------------------------------

void ChattingDialog_cl::AddWhisperTarget(const std::wstring& name) {
    if (name.empty()) return;
    // Removing the name first keeps each partner in the list once and moves a repeated one to the
    // front: with A, B, C stored, adding C gives C, A, B. Whatever exceeds kMaxWhisperTargets
    // falls off the back, where the longest unused names are.
    std::erase(m_WhisperTargets, name);
    m_WhisperTargets.push_front(name);
    while (m_WhisperTargets.size() > kMaxWhisperTargets) m_WhisperTargets.pop_back();
}

bool ChattingDialog_cl::SelectNextWhisperTarget() {
    if (m_WhisperTargets.empty()) return false;
    const int count = static_cast<int>(m_WhisperTargets.size());
    // The list may have become shorter since the last call, so an index outside it starts again at
    // the newest partner.
    if (m_iWhisperReplyIndex < 0 || m_iWhisperReplyIndex >= count) m_iWhisperReplyIndex = 0;
    const std::wstring name = m_WhisperTargets[static_cast<std::size_t>(m_iWhisperReplyIndex)];
    if (name.empty() || IsInputTextFocused()) return false;
    // The line is opened first, then the partner is set.
    if (!m_bInputOpen) ActivateInput();
    SetDropdownSelected(5, name);
    // Moves on only after a partner was really selected. With three partners the index runs 0, 1,
    // 2 and then (2 + 1) % 3 = 0, so repeated calls walk the list in a circle.
    m_iWhisperReplyIndex = (m_iWhisperReplyIndex + 1) % count;
    return true;
}

bool ChattingDialog_cl::CheckWhisperReply() {
    Value result;
    if (!GetRootValue() || !InvokeRoot("CheckWhisperReplyCommand", {}, &result)) return false;
    if (!result.IsBool() || !result.GetBool()) return false;
    SelectNextWhisperTarget();
    // The typed reply command counts as used even if there was no partner to select, so the
    // caller's further space handling is skipped.
    return true;
}

// ---- Callbacks --------------------------------------------------------------------------------

ScaleformListenerResult_t* ChattingDialog_cl::OnChattingMessageSend(VOnExternalInterfaceCall* call) {
    // Requires a non-null call that carries the text, the link array and the channel, in this
    // order; the link argument is read directly from the array.
    SendTypedLine(UIArgText(call, 0, kSentTextUnits), call->m_pArgs[1].GetGFxValue(), UIArgInt(call, 2));
    return nullptr;
}

ScaleformListenerResult_t* ChattingDialog_cl::OnChattingWhisperMessageSend(VOnExternalInterfaceCall* call) {
    SendWhisperLine(UIArgText(call, 0, kNameUnits), UIArgText(call, 1, kSentTextUnits),
                    call->m_pArgs[2].GetGFxValue());
    return nullptr;
}

ScaleformListenerResult_t* ChattingDialog_cl::OnOptionBoxBtnClick(VOnExternalInterfaceCall* call) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!call || call->m_iArgCount < 1 || !panel) return nullptr;
    switch (UIArgInt(call, 0)) {
    case kOptionBoxHelp:
        if (auto* help = panel->GetDialogAs<HelpDialog_cl>(HelpDialog_cl::kWindowIndex)) {
            // Help and community are opened first and then told their page, whereas the options
            // window gets its tab beforehand when it is closed.
            if (!help->IsOpen()) panel->Toggle(HelpDialog_cl::kWindowIndex, nullptr);
            help->SelectHelpContents(kChatHelpContents);
        }
        break;
    case kOptionBoxCommunity:
        if (auto* community = panel->GetDialogAs<CommunityDialog_cl>(CommunityDialog_cl::kWindowIndex)) {
            if (!community->IsOpen()) panel->Toggle(CommunityDialog_cl::kWindowIndex, nullptr);
            community->SelectTab(kCommunityBlocksTab);
        }
        break;
    case kOptionBoxOptions:
        if (auto* options = panel->GetDialogAs<OptionDialog_cl>(OptionDialog_cl::kWindowIndex)) {
            if (options->IsOpen()) {
                options->SetSelectTab(OptionDialog_cl::kChatTab);
            } else {
                // A closed options window has to know its tab before Toggle opens it; an open one
                // can switch at once.
                options->SetOpeningTab(OptionDialog_cl::kChatTab);
                panel->Toggle(OptionDialog_cl::kWindowIndex, nullptr);
            }
        }
        break;
    default:
        break;
    }
    return nullptr;
}

ScaleformListenerResult_t* ChattingDialog_cl::OnChattingTabButtonClick(VOnExternalInterfaceCall* call) {
    // The movie counts the tabs from 1.
    int number = 0;
    if (!UIArgInRange(call, 0, 1, 6, number)) return nullptr;
    // Stored from 0, so the movie's tab 1 becomes 0 and tab 6 becomes 5. A number outside 1 to 6
    // leaves the current tab alone.
    m_iCurrentTab = number - 1;
    return nullptr;
}

ScaleformListenerResult_t* ChattingDialog_cl::OnChattingStopDrag(VOnExternalInterfaceCall*) {
    SaveWindowPosition();
    return nullptr;
}

ScaleformListenerResult_t* ChattingDialog_cl::OnDropdownMenuChange(VOnExternalInterfaceCall* call) {
    // Stored without a call back into the movie, which already shows the choice. OnSpaceKey reads
    // it to recognise the whisper channel.
    m_iSelectedChannel = UIArgInt(call, 0);
    return nullptr;
}

ScaleformListenerResult_t* ChattingDialog_cl::OnClickChattingLink(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 2) return nullptr;
    const std::wstring digits = UIArgText(call, 1, 31);
    if (digits.empty()) return nullptr;
    std::int64_t id = 0;
    const std::string narrow(digits.begin(), digits.end());
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), id);
    // Text left over after the number, an overflow or the id 0 all end here without a tooltip. An
    // id that is no longer in the registry is ignored at the next step.
    if (error != std::errc() || end != narrow.data() + narrow.size() || id == 0) return nullptr;
    if (const ChatLink* link = FindLink(static_cast<std::uint64_t>(id))) ShowLinkTooltip(true, link);
    return nullptr;
}

ScaleformListenerResult_t* ChattingDialog_cl::OnClickChattingUser(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 2) return nullptr;
    const int id = UIArgInt(call, 0);
    // The player's own name opens no menu, and without the icon manager there is none to open.
    if (static_cast<std::uint32_t>(id) == m_dwOwnCharacterId || !GetIconManagerValue()) return nullptr;
    // The id and the name are stored before the menu is built, so they already describe the
    // clicked user when it opens.
    m_iContextUserId = id;
    m_ContextUserName = UIArgText(call, 1, 255);
    const std::vector<RightMenuEntry> entries = UserMenuEntries(static_cast<std::uint32_t>(id));
    (void)OpenRightMenu(kUserMenuType, entries);
    return nullptr;
}

// ---- Sending ----------------------------------------------------------------------------------

int ChattingDialog_cl::ReadLinkObjects(const Value& links, ChatLink* out) const {
    if (!out || !links.IsArray()) return 0;
    const int count = static_cast<int>(std::min<std::uint32_t>(links.GetArraySize(), kMaxLinks));
    for (int i = 0; i < count; ++i) {
        Value object;
        (void)links.GetElement(static_cast<std::uint32_t>(i), &object);
        ChatLink& link = out[i];
        link = ChatLink{};
        const ChatLink* cached = FindLink(ChatLinkIdOf(object));
        if (!cached) continue;  // sent empty: zeros and no label
        link = *cached;
        link.start = ChatLinkByte(object, "start");
        link.size = ChatLinkByte(object, "size");
        link.type = ChatLinkByte(object, "type");
        // The label is built anew from the item, because LocateLinks and RestoreLinkTexts work on
        // the text with it.
        link.text = GetItemLinkTextW(link.item);
        if (link.text.size() > kMaxLinkTextUnits) link.text.resize(kMaxLinkTextUnits);
        // The place in the text is not known yet; the flag of the cached entry must not carry
        // over.
        link.located = false;
    }
    return count;
}

bool ChattingDialog_cl::ExecuteIfCommand(const std::wstring& text, int count, const ChatLink* links) {
    // False means "not handled": both for text without a leading slash and for a command the
    // manager does not take. The caller then sends the line as ordinary chat.
    if (text.empty() || text[0] != L'/') return false;
    return CChatCommandManager::GetInstance().ExecuteCommand(text, static_cast<std::uint8_t>(count), links);
}

namespace {
// The text to send: links placed, banned words masked outside the links.
std::wstring PreparedChatText(const ChattingDialog_cl& chat, std::wstring text, int count,
                              ChattingDialog_cl::ChatLink* links) {
    // Locating has to come before masking, since an item name containing a banned word would be
    // starred out and no longer be found. Masking replaces unit by unit and keeps the length, so
    // the places found here still hold when the labels are written back. The write-back is skipped
    // when nothing was masked or there are no links.
    if (count > 0) ChattingDialog_cl::LocateLinks(text, count, links);
    if (chat.FilterBadWords(text) && count > 0) ChattingDialog_cl::RestoreLinkTexts(text, count, links);
    return text;
}

std::vector<STChatLinkInfo> WireLinks(int count, const ChattingDialog_cl::ChatLink* links) {
    std::vector<STChatLinkInfo> wire;
    // Empty slots are sent too, so the wire list has the same count and order as the resolved
    // links.
    for (int i = 0; i < count; ++i) wire.push_back(links[i].ToWire());
    return wire;
}

void ShowChatRefusal(std::uint32_t text, const wchar_t* name = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(static_cast<int>(text), static_cast<int>(text), [](int) {}, name);
}
}  // namespace

void ChattingDialog_cl::SendTypedLine(const std::wstring& typed, const Value& links, int channel) {
    // Nothing is sent while the room is arranged, and no notice is shown; a mute, in contrast,
    // tells the player how long it lasts.
    if (CMyRoomMgr::GetInstance().IsArrangeMode()) return;
    if (IsMuted()) {
        ShowMuteNotice();
        return;
    }
    ChatLink resolved[kMaxLinks];
    const int count = ReadLinkObjects(links, resolved);
    std::wstring text = typed.substr(0, kSentTextUnits);
    // Commands are tried on the unmasked text, so their arguments arrive as typed. A handled
    // command returns before RecordSentLine and does not count as a sent chat line here.
    if (ExecuteIfCommand(text, count, resolved)) return;
    text = PreparedChatText(*this, text, count, resolved);
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    switch (channel) {
    case 2: {
        STChatTradeRequest request;
        request.text = text;
        request.links = WireLinks(count, resolved);
        (void)socket.send_eSUB_CMD_CHAT_TRADE(request);
        break;
    }
    case 3:
    case 4:
        // Group channels only add a membership test. A party member on channel 3 passes it and
        // falls through to the normal request, which then carries the value 3.
        if (RefusesGroupChannel(channel)) return;
        [[fallthrough]];
    default: {
        // The megaphone path returns early, so its lines never reach the flood history below.
        if (channel == 13) {
            SendMegaphoneLine(text, count, resolved);
            return;
        }
        STChatNormalRequest request;
        request.line.value = static_cast<std::uint8_t>(channel);
        request.line.text = text;
        request.links = WireLinks(count, resolved);
        (void)socket.send_eSUB_CMD_CHAT_NORMAL(request);
        break;
    }
    }
    // Records the text as sent, after masking. A mute triggered here does not stop this line; it
    // meets the next one.
    RecordSentLine(text);
}

bool ChattingDialog_cl::RefusesGroupChannel(int channel) const {
    // Either a party or a force is enough for channel 3. When both are missing, the box follows
    // the label the menu showed, and in a menu mode other than 1 or 2 the line is refused without
    // a box.
    if (channel == 3 && !CParty::GetInstance().IsParty() && !CForceMgr::GetInstance().IsInForce()) {
        if (m_iChannelMenuMode == 1) ShowChatRefusal(kPartyRefusedText);
        if (m_iChannelMenuMode == 2) ShowChatRefusal(kForceRefusedText);
        return true;
    }
    if (channel == 4 && !CLeagueManager::GetInstance().IsLeagueMember()) {
        ShowChatRefusal(kLeagueRefusedText);
        return true;
    }
    return false;
}

void ChattingDialog_cl::SendMegaphoneLine(const std::wstring& text, int count, const ChatLink* links) {
    STItemPos where;
    // The text is tested first, so an empty line does not bring up the message about a missing
    // megaphone. FindUsableMegaphone fills the position that the request needs.
    if (text.empty() || !FindUsableMegaphone(where)) return;
    SendMegaphone(where, text, count, links);
}

bool ChattingDialog_cl::FindUsableMegaphone(STItemPos& where) {
    InGamePanel_cl* panel = GetInGamePanel();
    InventoryDialog_cl* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(0) : nullptr;
    if (!inventory) return false;
    constexpr int kMegaphoneKind = 71;
    // Both the count and the search must succeed, since the request names a concrete slot. If not,
    // a system line in the chat tells the player.
    if (inventory->GetItemCountByKind(kMegaphoneKind) <= 0 || !inventory->FindItemByKind(kMegaphoneKind, false, where)) {
        AddMessage(GetUITextW(kMegaphoneMissingText), 0, nullptr, kSystemLineType, kSystemChannel, nullptr, L"", 0,
                   L"");
        return false;
    }
    // A locked slot (trade, personal shop) gives its own feedback.
    InventoryDialog_cl::SlotRef slot;
    return inventory->FindSlotRefAt(where.invenType, where.slotPos, slot) && inventory->CheckItemUsable(slot, true);
}

void ChattingDialog_cl::SendMegaphone(const STItemPos& where, const std::wstring& text, int count,
                                      const ChatLink* links) {
    STChatMegaphoneRequest request;
    // The server is told which inventory type and slot to use, not which item, so the position
    // must be the one just found.
    request.megaphone.megaphoneKind = where.invenType;
    request.megaphone.megaphoneValue = static_cast<std::int16_t>(where.slotPos);
    request.megaphone.text = text.substr(0, kSentTextUnits);
    request.links = WireLinks(count, links);
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHAT_MEGAPHONE(request);
}

bool ChattingDialog_cl::OnEscKey() {
    InGamePanel_cl* panel = GetInGamePanel();
    // A pinned item tooltip goes first; only the next press closes the line.
    ToolTip_cl* tooltip = panel ? panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip) : nullptr;
    // Each press undoes one thing: with a pinned tooltip and an open line, the first press removes
    // the tooltip and the second closes the line.
    if (tooltip && tooltip->GetState() == ToolTip_cl::eTooltipState_PinnedItem) {
        tooltip->RemoveTooltip(true);
        return true;
    }
    // With no visible input line the key stays unused and can go to another window.
    if (!IsInputVisible()) return false;
    DisableWritableMode();
    // Closing the line also ends the cursor mode, unless an open window still needs the cursor.
    if (panel && panel->IsUIMode() && !panel->HasOpenDialogWithFlags(eDialogAttribute_NeedCursor))
        panel->SetCursorMode(false);
    return true;
}

bool ChattingDialog_cl::IsInputVisible() const {
    // Asks the movie itself instead of m_bInputOpen, since the line can be shown or hidden there
    // on its own. A missing root or member counts as not visible.
    const Scaleform::GFx::Value* root = FindMovieValue(GetRootValueName());
    if (!root) return false;
    Value input, visible;
    if (!root->GetMember("ChattingInput", &input) || !input.GetMember("visible", &visible)) return false;
    return visible.IsBool() && visible.GetBool();
}

void ChattingDialog_cl::SendWhisperLine(const std::wstring& target, const std::wstring& typed, const Value& links) {
    if (CMyRoomMgr::GetInstance().IsArrangeMode()) return;
    if (IsMuted()) {
        ShowMuteNotice();
        return;
    }
    ChatLink resolved[kMaxLinks];
    const int count = ReadLinkObjects(links, resolved);
    const std::wstring name = target.substr(0, kNameUnits);
    // Tested before the command check, so even a line starting with a slash is refused when the
    // chosen partner is blocked.
    if (CCommunityManager::GetInstance().FindBlockByName(name)) {
        ShowChatRefusal(kBlockedTargetText, name.c_str());
        return;
    }
    std::wstring text = typed.substr(0, kSentTextUnits);
    if (ExecuteIfCommand(text, count, resolved)) return;
    text = PreparedChatText(*this, text, count, resolved);
    STChatWhisperRequest request;
    request.whisper.targetName = name;
    request.whisper.text = text;
    request.links = WireLinks(count, resolved);
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHAT_WHISPER(request);
    RecordSentLine(text);
}

void ChattingDialog_cl::SendMacroMessage(int index) {
    if (IsMuted()) {
        ShowMuteNotice();
        return;
    }
    // The index selects from a fixed array of macros, so it has to be checked before the read. An
    // unset macro sends nothing.
    if (index < 0 || index >= CChattingOption::kMacroCount) return;
    std::wstring text = COptionManager::GetInstance().GetChatOption().macroMessages[index];
    if (text.empty()) return;
    // Macros carry no item links, hence the zero count. A slash text that is no known command goes
    // on as ordinary chat.
    if (text[0] == L'/' && CChatCommandManager::GetInstance().ExecuteCommand(text, 0, nullptr)) return;
    // Masking before the cut also catches a banned word that reaches across the 255-unit limit, of
    // which the cut would leave only a part.
    FilterBadWords(text);
    text = text.substr(0, kSentTextUnits);
    STChatNormalRequest request;
    // Macros go out on channel 1, whatever the drop-down shows.
    request.line.value = 1;
    request.line.text = text;
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHAT_NORMAL(request);
    RecordSentLine(text);
}

// ---- Flood control ----------------------------------------------------------------------------

void ChattingDialog_cl::SetMute(float milliseconds, int reason) {
    // A new mute replaces the running one, both time and reason, even when it is shorter.
    m_fMuteTimeLeft = milliseconds;
    m_iMuteReason = reason;
}

void ChattingDialog_cl::RecordSentLine(const std::wstring& text) {
    const std::uint32_t now = g_ChatTick();
    m_SendHistory.push_back(TimedText{now, text});
    const std::size_t count = m_SendHistory.size();
    // Five lines within three seconds mute for ten. With ticks 0, 500, 1000, 1500 and 2900 the
    // fifth line sees 2900 - 0, which is within 3000. The unsigned subtraction stays right when
    // the 32-bit tick wraps around.
    if (count >= 5 && now - m_SendHistory[count - 5].tick <= 3000u) SetMute(10000.0f, 1);
    if (count >= 3) {
        const TimedText& oldest = m_SendHistory[count - 3];
        // Three equal lines in a row within 30 seconds mute for a minute. This runs after the
        // speed check, so when both apply the longer mute wins. Another line in between breaks the
        // row.
        if (oldest.text == m_SendHistory[count - 2].text && oldest.text == m_SendHistory[count - 1].text &&
            now - oldest.tick <= 30000u)
            SetMute(60000.0f, 2);
    }
    while (m_SendHistory.size() >= 8) m_SendHistory.pop_front();
}

void ChattingDialog_cl::RecordGestureCommand(const std::wstring& text) {
    const std::uint32_t now = g_ChatTick();
    m_GestureHistory.push_back(TimedText{now, text});
    const std::size_t count = m_GestureHistory.size();
    // Gestures have their own history and limit, so they do not add to the count of chat lines:
    // the third within five seconds mutes for five. Trimming below leaves at most five entries,
    // enough to look three back.
    if (count >= 3 && now - m_GestureHistory[count - 3].tick <= 5000u) SetMute(5000.0f, 3);
    while (m_GestureHistory.size() >= 6) m_GestureHistory.pop_front();
}

void ChattingDialog_cl::ShowMuteNotice() {
    // The reason is also the index into kMuteTexts, whose entry 0 is only a filler, so nothing but
    // 1 to 3 may pass.
    if (m_iMuteReason < 1 || m_iMuteReason > 3 || m_fMuteTimeLeft <= 0.0f) return;
    // Whole seconds, rounded down but never below one: 9500 ms shows 9, and 400 ms shows 1 instead
    // of 0.
    const int seconds = std::max(1, static_cast<int>(m_fMuteTimeLeft / 1000.0f));
    const std::wstring number = std::to_wstring(seconds);
    AddMessage(FormatUITextW(kMuteTexts[m_iMuteReason], {number.c_str()}), 0, nullptr, kSystemLineType, kSystemChannel,
               nullptr, L"", 0, L"");
}

// ---- Banned words

void ChattingDialog_cl::LoadBadWords() {
    // Cleared first, so loading again replaces the list instead of doubling it. The words are
    // stored in upper case because FilterBadWords searches an upper-cased copy of the text, which
    // makes the match ignore case.
    m_BadWords.clear();
    for (const TB_CHATTINGFILTER& row : CTableManager::GetTable<TB_CHATTINGFILTER>())
        if (!row.word.empty()) m_BadWords.push_back(TextCase::Upper(row.word));
}

bool ChattingDialog_cl::FilterBadWords(std::wstring& text) const {
    if (text.empty()) return false;
    const std::wstring upper = TextCase::Upper(text);
    // The upper-cased copy keeps the text's length unit for unit only when
    // the case mapping did; a word is masked only where it fits the text.
    bool replaced = false;
    for (const std::wstring& word : m_BadWords) {
        // An empty word would match at every position without moving forward, and the loop below
        // would never end.
        if (word.empty()) continue;
        // The search runs in the untouched copy while the stars go into the text, so one hit
        // cannot hide another. With the words AB and BC, "xabc" first becomes "x**c" and then
        // "x***".
        for (std::size_t at = upper.find(word); at != std::wstring::npos && at < text.size();
             at = upper.find(word, at + word.size())) {
            const std::size_t count = std::min(word.size(), text.size() - at);
            std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(at), count, L'*');
            replaced = true;
        }
    }
    // PreparedChatText uses the result to decide whether link labels have to be written back.
    return replaced;
}
