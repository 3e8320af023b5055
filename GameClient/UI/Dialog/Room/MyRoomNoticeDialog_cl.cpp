/*
 * Drives the room notice board window: a paged list of posts, the current and last room rankings,
 * the favourites, and the prompts for entering or creating a room. The movie calls the handlers
 * bound in the callback table, and these either send a request over the game socket or draw what
 * CMyRoomNoticeManager already holds. A tab choice goes through SelectTab, which hides the
 * furniture preview and forgets the shown post before it requests or draws. The drawing methods
 * read the manager's records, so those must be stored before a redraw is asked for. Tab, page,
 * shown writer and own-post flag are shared between the handlers.
 */
#include "UI/Dialog/Room/MyRoomNoticeDialog_cl.h"

#include <algorithm>
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CMyRoomNoticeManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MYROOM_INFO.h"
#include "Table/Rows/TB_ROOMRANK_REWARD.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"

QM_REGISTER_INGAME_UI(MyRoomNoticeDialog_cl);

namespace {

// These numbers are also what the movie passes to onChangeMyroomBoardTab, so they must stay in
// step with the movie's tab order.
constexpr int kBoardTab = 0, kRankTab = 1, kLastRankTab = 2, kFavouriteTab = 3;
constexpr std::uint8_t kFirstPage = 1;
// Shown in the reward list in place of a rank range when both bounds of the row are 0.
constexpr std::uint32_t kAnyRankText = 29091;

// In this and the next two tables the position matters, not the id's size: each text becomes the
// movie function's argument at the same index, so inserting an id in the middle shifts every label
// after it.
constexpr std::uint32_t kBoardTitleTexts[] = {29066, 29067, 29068, 29069, 29070, 29080, 29081, 29082};
constexpr std::uint32_t kBoardPostTexts[] = {29072, 29073, 29074, 29075, 29076, 29077, 29078, 29079, 29071};
constexpr std::uint32_t kBoardRankTexts[] = {29083, 29085, 29084, 29074, 29076, 29070, 29088,
                                             29071, 29086, 29087, 29090, 29092, 29089};

// Pairs a movie function with the text ids that form its whole argument list; the span only refers
// to the static arrays above and owns nothing.
struct BoardLabelRow {
    const char* function;
    std::span<const std::uint32_t> texts;
};
const BoardLabelRow kBoardLabels[] = {
    {"SetText", kBoardTitleTexts},
    {"SetMyroomBoardText", kBoardPostTexts},
    {"SetMyroomBoardRankText", kBoardRankTexts},
};

// Indexed directly by the pad direction: 0 left, 1 up, 2 right, 3 down.
constexpr const char* kBoardPadDirections[] = {"SetPadLeft", "SetPadUp", "SetPadRight", "SetPadDown"};

CQMSocket& BoardSocket() { return CPacketParser::GetInstance().GetSocket(); }
// The account number is what a post's values[0] is compared with to tell whether the post is the
// player's own.
std::uint32_t OwnAccount() { return BoardSocket().GetAccountNumber(); }

// The panel's movie, where the window's arrays and row objects are made.
Scaleform::GFx::Movie* BoardPanelMovie() {
    // Gives null when the panel or its movie instance does not exist; callers that build arrays
    // check for that first.
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

// An item's icon path ("<icon>.png" of its script row) and grade icon path;
// false without its item row or its script row.
bool BoardItemIcons(std::uint32_t itemId, std::wstring& icon, std::wstring& grade,
                    const TB_ITEM_SCRIPT** scriptOut = nullptr) {
    // Both rows are looked up before any output is written, so a false return leaves the caller's
    // strings and script pointer as they were.
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    if (!row) return false;
    const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(row->scriptId);
    if (!script) return false;
    icon = *ItemScriptIconName(*script, 0) + L".png";
    grade = UIManager::GetSlotMaskIconPathW(row->grade);
    if (scriptOut) *scriptOut = script;
    return true;
}

// Shows the box with the given id and hands the pressed button to the answer. A null answer is
// replaced by an empty callback, so plain notices can pass nullptr. Without a message box dialog
// nothing is shown and the answer is not called.
void BoardBox(int id, MessageBoxCallback answer) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, answer ? std::move(answer) : MessageBoxCallback([](int) {}));
}

}  // namespace

// Binds the movie's callback names to handlers. The letters describe the arguments a handler
// reads: "n" goes with UIArgInt and "ss" with two UIArgText reads, so a handler that starts
// reading another argument needs its entry changed too. The post, write and reward item callbacks
// share one over handler and one out handler, as they differ only in where the item is drawn.
std::span<const UICallbackEntry> MyRoomNoticeDialog_cl::CallbackTable() {
    using D = MyRoomNoticeDialog_cl;
    // Static storage is needed here: the returned span points into this array after the function
    // has returned.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadMyroomBoard"),
        UICallback<&D::onChangeMyroomBoardTab>("onChangeMyroomBoardTab", "n"),
        UICallback<&D::onOverMyroomBoardItem>("onOverMyroomBoardPostItem", "n"),
        UICallback<&D::onOverMyroomBoardItem>("onOverMyroomBoardWriteItem", "n"),
        UICallback<&D::onOverMyroomBoardItem>("onOverMyroomBoardRewardItem", "n"),
        UICallback<&D::onOutMyroomBoardItem>("onOutMyroomBoardPostItem", "*"),
        UICallback<&D::onOutMyroomBoardItem>("onOutMyroomBoardWriteItem", "*"),
        UICallback<&D::onOutMyroomBoardItem>("onOutMyroomBoardRewardItem", "*"),
        UICallback<&D::onEnterMyroom>("onEnterMyroom", "n"),
        UICallback<&D::onClickMyroomEnter>("onClickMyroomEnter", "*"),
        UICallback<&D::onClickViewMyPost>("onClickViewMyPost", "*"),
        UICallback<&D::onClickMyroomBoardPageBtn>("onClickMyroomBoardPageBtn", "n"),
        UICallback<&D::onClickMyroomBoardlist>("onClickMyroomBoardlist", "n"),
        UICallback<&D::onOpenMyroomBoardWritePopup>("onOpenMyroomBoardWritePopup", "*"),
        UICallback<&D::onClickMyroomBoardPost>("onClickMyroomBoardPost", "ss"),
        UICallback<&D::onClickMyroomBoardTakeReward>("onClickMyroomBoardTakeReward", "*"),
        UICallback<&D::onCancelMyroomFavorite>("onCancelMyroomFavorite", "n"),
        UICallback<&D::onOpenMyroomBoardRewardPopup>("onOpenMyroomBoardRewardPopup", "*"),
        UICallback<&D::onClickMyroomBoardPostItem>("onClickMyroomBoardPostItem", "n"),
        UICallback<&D::onChangeMyroomBoardPreview>("onChangeMyroomBoardPreview", "nb"),
        UICallback<&D::onOverMyroomBoardPreviewArea>("onOverMyroomBoardPreviewArea", "b"),
    };
    return kTable;
}

// ---- Life cycle -----------------------------------------------------------------------

void MyRoomNoticeDialog_cl::OnLoadMovieValue(const char*) {
    // The tooltip dialog is fetched once here and kept through SetToolTip; the item handlers later
    // read it back with GetToolTip and do nothing if it is null.
    if (InGamePanel_cl* panel = GetInGamePanel()) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    RegisterPreviewBitmap();
    SetLabelTexts();
}

// Sends each label group to the movie in one call, with one argument per text. It does nothing
// while the window's root value is not bound, so it has to run after the movie has loaded.
void MyRoomNoticeDialog_cl::SetLabelTexts() {
    const Scaleform::GFx::Value* bound = FindMovieValue(kValueName);
    if (!bound) return;
    const Scaleform::GFx::Value root = *bound;
    for (const BoardLabelRow& row : kBoardLabels) {
        std::vector<std::wstring> texts;
        texts.reserve(row.texts.size());
        for (std::uint32_t id : row.texts) texts.push_back(GetUITextW(id));
        // A GFx value made from a wide string keeps only the pointer. The arguments are therefore
        // built after the text list is complete, and the list has to stay alive until Invoke
        // returns.
        std::vector<Scaleform::GFx::Value> args;
        args.reserve(texts.size());
        for (const std::wstring& text : texts) args.emplace_back(text.c_str());
        root.Invoke(row.function, nullptr, args.data(), static_cast<unsigned>(args.size()));
    }
}

// Prepares the preview, then selects a tab, which requests or draws its content again on every
// open. The first open starts on the board; later opens return to the tab that was last chosen,
// because Close leaves m_nTab alone.
void MyRoomNoticeDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (CMyPlayer* me = GetMyPlayer()) me->SetUIInputLock(false);
    // Cleared on each open so that the first board list to arrive shows the player's own post, if
    // there is one, ahead of the page's first post.
    m_bOwnPostShown = false;
    // The preview is opened before SelectTab below, since that call already uses it to hide the
    // furniture.
    OpenPreview();
    m_nPreviewItemId = 0;
    if (!WasOpenedBefore()) {
        m_nTab = kBoardTab;
        // Marks the first open as done; until then onChangeMyroomBoardTab ignores the movie's tab
        // events.
        m_dwState |= eDialogState_Initialized;
    }
    SelectTab(m_nTab);
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

// Undoes what Open set up: the preview is reset and the input lock call gets the opposite value. A
// new early return between the two would leave the player's input state as the open window had it.
void MyRoomNoticeDialog_cl::Close() {
    InGameWindow_cl::Close();
    ResetPreview();
    m_bMouseOverPreview = false;
    if (CMyPlayer* me = GetMyPlayer()) me->SetUIInputLock(true);
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

void MyRoomNoticeDialog_cl::OnPadStart() { InvokeRoot("SetPadStart"); }

void MyRoomNoticeDialog_cl::OnPadDirection(int direction) {
    // The direction is used as an array index, so anything outside 0 to 3 is dropped.
    if (direction < 0 || direction >= static_cast<int>(std::size(kBoardPadDirections))) return;
    InvokeRoot(kBoardPadDirections[direction]);
}

// ---- Tabs -----------------------------------------------------------------------------

void MyRoomNoticeDialog_cl::SelectTab(int tab) {
    ShowFurniturePreview(false, 0);
    // With no shown writer, the next click on a list row or on the own-post button is not mistaken
    // for a repeat of the post already on display.
    m_nShownPostWriterId = 0;
    CMyRoomNoticeManager& notices = CMyRoomNoticeManager::GetInstance();
    switch (tab) {
        case kBoardTab:
            // Page and page count start over with the request. While the count is 1,
            // onClickMyroomBoardPageBtn refuses every page change.
            m_nPage = kFirstPage;
            m_nPageCount = 1;
            BoardSocket().send_eSUB_CMD_MYROOM_BOARD_LIST(OwnAccount(), kFirstPage);
            break;
        case kRankTab:
        case kLastRankTab:
            // One request serves both ranking tabs. On the first visit nothing is drawn here; the
            // lists can only be drawn once the manager has the rank data.
            if (!notices.IsRankInfoReceived())
                BoardSocket().send_eSUB_CMD_MYROOM_RANK_INFO();
            else if (tab == kRankTab)
                ShowRankList();
            else
                ShowLastRankList();
            break;
        case kFavouriteTab:
            BoardSocket().send_eSUB_CMD_MYROOM_FAVORITE_INFO();
            break;
        default:
            break;
    }
}

ScaleformListenerResult_t* MyRoomNoticeDialog_cl::onChangeMyroomBoardTab(VOnExternalInterfaceCall* call) {
    // Tab events that arrive before the first open would send requests for a window that is not in
    // use, and Open would then replace the tab anyway.
    if (!WasOpenedBefore()) return nullptr;
    m_nTab = UIArgInt(call, 0);
    SelectTab(m_nTab);
    return nullptr;
}

// ---- Item tooltips --------------------------------------------------------------------

ScaleformListenerResult_t* MyRoomNoticeDialog_cl::onOverMyroomBoardItem(VOnExternalInterfaceCall* call) {
    ToolTip_cl* tip = GetToolTip();
    if (!tip) return nullptr;
    // The old tooltip goes first, so an id without an item row leaves no tooltip instead of the
    // previous item's.
    tip->RemoveTooltip(false);
    if (const TB_ITEM* row = CTableManager::FindItem(static_cast<std::uint32_t>(UIArgInt(call, 0))))
        tip->ShowItemTooltipByData(*row);
    return nullptr;
}

ScaleformListenerResult_t* MyRoomNoticeDialog_cl::onOutMyroomBoardItem(VOnExternalInterfaceCall*) {
    if (ToolTip_cl* tip = GetToolTip()) tip->RemoveTooltip(false);
    return nullptr;
}

// ---- Entering rooms -------------------------------------------------------------------

ScaleformListenerResult_t* MyRoomNoticeDialog_cl::onEnterMyroom(VOnExternalInterfaceCall* call) {
    // The owner id is copied into the callback, so the answer enters the room that was clicked
    // even if the list is redrawn while the box is open.
    const auto ownerId = static_cast<std::uint32_t>(UIArgInt(call, 0));
    BoardBox(kEnterBox, [this, ownerId](int button) { OnEnterAnswer(button, ownerId); });
    return nullptr;
}

// Button 0 is the confirming one, as in the other answers of this window. The window is toggled
// before the request goes out, and the owner id is the second argument with 0 as the first.
void MyRoomNoticeDialog_cl::OnEnterAnswer(int button, std::uint32_t ownerId) {
    if (button != 0) return;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
    BoardSocket().send_eSUB_CMD_MYROOM_ENTER_REQ(0, ownerId);
}

// For the player's own room the arguments are the other way round from OnEnterAnswer: the own
// player id comes first and the owner is 0. The window is not toggled here.
void MyRoomNoticeDialog_cl::OnOwnRoomEnterAnswer(int button) {
    if (button != 0 || !g_pObjectMng) return;
    BoardSocket().send_eSUB_CMD_MYROOM_ENTER_REQ(g_pObjectMng->GetMyPlayerID(), 0);
}

// Looks up the player and the room row again, because the answer can come long after the question.
// Having exactly the cost is enough: with a cost of 5000, 5000 gold sends the request and 4999
// brings up the no-gold box.
void MyRoomNoticeDialog_cl::OnCreateAnswer(int button, std::uint32_t roomInfoKey) {
    if (button != 0) return;
    const CMyPlayer* me = GetMyPlayer();
    const TB_MYROOM_INFO* row = CTableManager::FindMyroomInfo(roomInfoKey);
    if (!me || !row) return;
    if (me->GetMoney() >= static_cast<std::int64_t>(row->creationCost)) {
        BoardSocket().send_eSUB_CMD_MYROOM_CREATE_REQ(1);
    } else if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) {
        // This runs inside the answer of the create box, and the refusal goes through
        // ReserveMessageBox rather than ShowMessageBox.
        box->ReserveMessageBox(kNoGoldBox, [](int) {}, false, nullptr, 0);
    }
}

// Picks one of three boxes. A player with a room is asked about entering it; one without is asked
// about creating it if the level suffices, otherwise told that it is too low. The minimum itself
// suffices: with a minimum of 10, level 10 may create and level 9 may not. Gold is checked only
// after the answer.
ScaleformListenerResult_t* MyRoomNoticeDialog_cl::onClickMyroomEnter(VOnExternalInterfaceCall*) {
    if (CMyRoomMgr::GetInstance().HasRoom()) {
        BoardBox(kEnterBox, [this](int button) { OnOwnRoomEnterAnswer(button); });
        return nullptr;
    }
    const CMyPlayer* me = GetMyPlayer();
    const TB_MYROOM_INFO* row = CTableManager::FindMyroomInfo(kRoomInfoKey);
    if (!me || !row) return nullptr;
    if (row->minimumLevel <= me->GetLevel())
        BoardBox(kCreateBox, [](int button) { OnCreateAnswer(button, kRoomInfoKey); });
    else
        BoardBox(kLevelTooLowBox, nullptr);
    return nullptr;
}

// ---- Redraws the room answers ask for -------------------------------------------------

// ---- Posts ----------------------------------------------------------------------------

void MyRoomNoticeDialog_cl::OnBoardList() {
    const CMyRoomNoticeManager& notices = CMyRoomNoticeManager::GetInstance();
    InvokeRoot("ClearMyroomBoardList");
    const std::vector<STRoomBoardPost>& posts = notices.GetBoardPosts();
    for (std::size_t i = 0; i < posts.size(); ++i) {
        const STRoomBoardPost& post = posts[i];
        // The row index sent here must match the position in GetBoardPosts, since
        // onClickMyroomBoardlist uses the index from the movie to look up the post in that vector.
        InvokeRoot("SetMyroomBoardList", {static_cast<double>(i), post.writerName.c_str(), post.text.c_str(),
                                          static_cast<double>(post.values[2]), post.valueByte != 0,
                                          static_cast<double>(i)});
    }
    const STRoomBoardPost& own = notices.GetCurrentPost();
    // The test for 0 keeps an empty record, whose writer is 0, from passing as the own post while
    // the account number is still 0.
    if (!m_bOwnPostShown && own.values[0] == OwnAccount() && OwnAccount() != 0)
        ShowBoardPost(own);
    else if (!posts.empty())
        ShowBoardPost(posts.front());
    InvokeRoot("SetMyRoomBoardPage", {static_cast<double>(m_nPage), static_cast<double>(m_nPageCount)});
}

// Draws one post with its items and previews one of them. It also records the writer, which the
// click handlers compare to avoid drawing the same post twice, and notes when the own post has
// been shown. For the own post the flag argument is forced to false, and values[3] is passed on
// only in that case.
void MyRoomNoticeDialog_cl::ShowBoardPost(const STRoomBoardPost& post) {
    const bool own = post.values[0] == OwnAccount();
    if (own) m_bOwnPostShown = true;
    m_nShownPostWriterId = post.values[0];
    // Hidden first, so a post without a drawable item does not keep the furniture of the post
    // before it.
    ShowFurniturePreview(false, 0);
    InvokeRoot("SetMyroomBoardPostInfo",
               {post.writerName.c_str(), post.text.c_str(), static_cast<double>(post.lastValue), own,
                static_cast<double>(post.values[2]), own ? false : post.valueByte != 0,
                static_cast<double>(own ? post.values[3] : 0), static_cast<double>(post.values[0])});
    InvokeRoot("ClearMyroomBoardPostItemInfo");
    auto showItem = [this](int slot, std::int32_t itemId) {
        // Ids are compared as signed numbers: 0 is an empty slot, and a stored value above
        // 0x7fffffff turns negative and is skipped as well.
        if (itemId <= 0) return false;
        std::wstring icon, grade;
        if (!BoardItemIcons(static_cast<std::uint32_t>(itemId), icon, grade)) return false;
        InvokeRoot("SetMyroomBoardPostItemInfo",
                   {static_cast<double>(slot), icon.c_str(), grade.c_str(), static_cast<double>(itemId)});
        return true;
    };
    // The items drawn fill the slots from 0 in order: an empty item or one
    // without its rows takes no slot. The first of the twelve that is drawn
    // is the one previewed; the further entries count from slot 12.
    std::int32_t previewed = 0;
    // For example, with slots 0, 501, 502, 503 and no table row for 502, item 501 is drawn in slot
    // 0 and 503 in slot 1, and 501 is previewed.
    int slot = 0;
    for (int i = 0; i < kPostItems; ++i) {
        const auto itemId = static_cast<std::int32_t>(post.slots[i]);
        if (!showItem(slot, itemId)) continue;
        ++slot;
        if (previewed == 0) previewed = itemId;
    }
    // The second group starts at its fixed position even if fewer items were drawn above, so the
    // slots between stay empty. Its items are never previewed.
    slot = kPostItems;
    for (int i = 0; i < STRoomBoardPost::kPairs; ++i)
        if (showItem(slot, static_cast<std::int32_t>(post.pairValues[i]))) ++slot;
    if (previewed > 0) ShowFurniturePreview(true, previewed);
}

// Splits a list of item ids joined by '&' and keeps the positive numbers in order. "12&&0&abc&7x"
// has four tokens and gives 12 and 7: "0" and "abc" read as 0 and are dropped, yet both use up one
// of the twelve tokens. Duplicates are kept.
std::vector<std::uint32_t> MyRoomNoticeDialog_cl::ParsePostItems(const std::wstring& list) {
    std::vector<std::uint32_t> items;
    std::size_t start = 0;
    // Consecutive separators give no empty tokens: only tokens with text
    // count towards the twelve looked at.
    for (int token = 0; token < kPostItems; ++token) {
        start = list.find_first_not_of(L'&', start);
        if (start == std::wstring::npos) break;
        std::size_t end = list.find(L'&', start);
        if (end == std::wstring::npos) end = list.size();
        // Leading digits as the number, saturated; anything else reads as 0.
        std::uint64_t value = 0;
        // Capping after each digit keeps the value small enough that the next multiplication by
        // ten cannot overflow 64 bits, however long the run of digits. The result also stays
        // positive when read as a signed 32-bit id.
        for (std::size_t i = start; i < end && list[i] >= L'0' && list[i] <= L'9'; ++i)
            value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(list[i] - L'0'), 0x7fffffffu);
        if (value > 0) items.push_back(static_cast<std::uint32_t>(value));
        // After the last token this is one past the end of the list; the next search then finds
        // nothing and ends the loop.
        start = end + 1;
    }
    return items;
}

ScaleformListenerResult_t* MyRoomNoticeDialog_cl::onClickViewMyPost(VOnExternalInterfaceCall*) {
    const STRoomBoardPost& own = CMyRoomNoticeManager::GetInstance().GetCurrentPost();
    // Draws only if the held post really belongs to this account and is not already on display,
    // which also avoids restarting the preview.
    if (own.values[0] == OwnAccount() && own.values[0] != m_nShownPostWriterId) ShowBoardPost(own);
    return nullptr;
}

ScaleformListenerResult_t* MyRoomNoticeDialog_cl::onClickMyroomBoardPageBtn(VOnExternalInterfaceCall* call) {
    const int page = UIArgInt(call, 0);
    // The current page and anything outside 1 to the page count are ignored, so no request is sent
    // for them.
    if (page == m_nPage || page <= 0 || page > m_nPageCount) return nullptr;
    m_nPage = page;
    // The request carries the page as one byte; the cap keeps a number above 255 from wrapping, as
    // 256 would become 0.
    BoardSocket().send_eSUB_CMD_MYROOM_BOARD_LIST(OwnAccount(), static_cast<std::uint8_t>(std::min(page, 255)));
    return nullptr;
}

ScaleformListenerResult_t* MyRoomNoticeDialog_cl::onClickMyroomBoardlist(VOnExternalInterfaceCall* call) {
    const std::vector<STRoomBoardPost>& posts = CMyRoomNoticeManager::GetInstance().GetBoardPosts();
    const int index = UIArgInt(call, 0);
    // The index comes from the movie and the posts may have been replaced since the list was
    // drawn, so it is checked against the present size.
    if (index < 0 || index >= static_cast<int>(posts.size())) return nullptr;
    const STRoomBoardPost& post = posts[static_cast<std::size_t>(index)];
    // Posts are told apart by their writer alone.
    if (post.values[0] != m_nShownPostWriterId) ShowBoardPost(post);
    return nullptr;
}

ScaleformListenerResult_t* MyRoomNoticeDialog_cl::onOpenMyroomBoardWritePopup(VOnExternalInterfaceCall*) {
    // Both refusals close the write popup whichever button answers them.
    auto closePopup = [this](int) { CloseMyroomBoardWritePopup(); };
    if (!CMyRoomMgr::GetInstance().HasRoom()) {
        BoardBox(kNoRoomBox, closePopup);
        return nullptr;
    }
    const STRoomBoardPost& own = CMyRoomNoticeManager::GetInstance().GetCurrentPost();
    const std::int64_t now = CGameServerTimeManager::GetInstance().GetServerTime();
    // The own post's 64-bit value is the server time from which the next post may be written.
    const auto next = static_cast<std::int64_t>(own.value64);
    if (own.values[0] == OwnAccount() && next > now) {
        // Whole minutes rounded down, but at least 1: 150 seconds left show 2, and 30 seconds show
        // 1 instead of 0.
        const std::wstring minutes = std::to_wstring(std::max<std::int64_t>(1, (next - now) / 60));
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(kWriteWaitBox, kWriteWaitBox, closePopup, minutes.c_str());
        return nullptr;
    }
    BoardSocket().send_eSUB_CMD_MYROOM_WRITE_INFO();
    return nullptr;
}

ScaleformListenerResult_t* MyRoomNoticeDialog_cl::onClickMyroomBoardPost(VOnExternalInterfaceCall* call) {
    // Both texts are read bounded: the post text to the request's 30 units
    // (never splitting a surrogate pair), the item list only as far as its
    // first twelve tokens go.
    if (!GetMyPlayer()) return nullptr;
    std::wstring text = UIArgText(call, 0, kPostTextUnits);
    const std::wstring list = UIArgText(call, 1, kItemListUnits);
    if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) {
        // The filter runs before the blank check and before anything is sent, so a hit ends the
        // posting with only the notice.
        if (chat->FilterBadWords(text)) {
            if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowBannedWordNotice();
            return nullptr;
        }
    }
    // Only the plain space counts as a blank.
    if (text.find_first_not_of(L' ') == std::wstring::npos) {
        // An empty text ends up here too, because the search for a non-space then finds nothing.
        BoardBox(kBlankPostBox, nullptr);
        return nullptr;
    }
    STRoomBoardWriteRequest request;
    request.id = g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0;
    request.text = text;
    const std::vector<std::uint32_t> items = ParsePostItems(list);
    // Bounded by both the parsed list and the request's array; slots beyond the parsed items keep
    // the value they were constructed with.
    for (std::size_t i = 0; i < items.size() && i < std::size(request.slots); ++i) request.slots[i] = items[i];
    BoardSocket().send_eSUB_CMD_MYROOM_WRITE_BOARD(request);
    return nullptr;
}

// Draws the manager's current post at once. If it is the player's own, ShowBoardPost also sets the
// own-post flag, so the next list shows its first post instead.
void MyRoomNoticeDialog_cl::FillBoardPosts() {
    ShowBoardPost(CMyRoomNoticeManager::GetInstance().GetCurrentPost());
}

void MyRoomNoticeDialog_cl::CloseMyroomBoardWritePopup() { InvokeRoot("CloseMyroomBoardWritePopup"); }

void MyRoomNoticeDialog_cl::SetMyroomboardWriteItemList(const std::vector<std::uint32_t>& itemIds) {
    // Stored before the movie is checked, so the offer is kept even when it cannot be drawn now.
    m_vecWriteItems = itemIds;
    Scaleform::GFx::Movie* movie = BoardPanelMovie();
    if (!movie || !FindMovieValue(kValueName)) return;
    Scaleform::GFx::Value rows;
    movie->CreateArray(&rows);
    // An item without its item or script row is left out of the list (it
    // takes no array index); m_vecWriteItems keeps the whole offer.
    for (std::uint32_t id : m_vecWriteItems) {
        std::wstring icon, grade;
        if (!BoardItemIcons(id, icon, grade)) continue;
        Scaleform::GFx::Value row;
        movie->CreateObject(&row);
        row.SetMember("iconpath0", Scaleform::GFx::Value(icon.c_str()));
        row.SetMember("gradepath0", Scaleform::GFx::Value(grade.c_str()));
        // Movie numbers are doubles, which hold every 32-bit id exactly, so the id comes back
        // unchanged from a click.
        row.SetMember("id", Scaleform::GFx::Value(static_cast<double>(id)));
        rows.PushBack(row);
    }
    InvokeRoot("SetMyroomboardWriteItemList", {rows});
}

void MyRoomNoticeDialog_cl::SetBoardFavoriteList() {
    Scaleform::GFx::Movie* movie = BoardPanelMovie();
    if (!movie || !FindMovieValue(kValueName)) return;
    Scaleform::GFx::Value rows;
    movie->CreateArray(&rows);
    // Sends all favourites as one array that is handed over in a single call; an entry with owner
    // 0 names no room and is left out.
    for (const auto& [ownerId, favourite] : CMyRoomNoticeManager::GetInstance().GetFavorites()) {
        if (ownerId == 0) continue;
        Scaleform::GFx::Value row;
        movie->CreateObject(&row);
        row.SetMember("txt0", Scaleform::GFx::Value(favourite.ownerName.c_str()));
        row.SetMember("txt1", Scaleform::GFx::Value(static_cast<double>(favourite.secondId)));
        row.SetMember("id", Scaleform::GFx::Value(static_cast<double>(ownerId)));
        rows.PushBack(row);
    }
    InvokeRoot("SetMyroomBoardFavoriteList", {rows});
}

// Fills the texts for item 1 or, for any other n, item 2 of a reward row. A count of 3 gives the
// script's marked text followed by " X 3". If the item or its script is not found, all three
// strings come back empty and the caller still sends the row.
void MyRoomNoticeDialog_cl::GetRewardItemTexts(const TB_ROOMRANK_REWARD& row, int n, std::wstring& text,
                                               std::wstring& icon, std::wstring& grade) {
    const std::uint32_t itemId = n == 1 ? row.item1 : row.item2;
    const unsigned count = n == 1 ? row.count1 : row.count2;
    text.clear();
    icon.clear();
    grade.clear();
    const TB_ITEM_SCRIPT* script = nullptr;
    if (!BoardItemIcons(itemId, icon, grade, &script) || !script) {
        icon.clear();
        grade.clear();
        return;
    }
    text = script->markedText + L" X " + std::to_wstring(count);
}

// Builds one movie row per reward table row, each with both items. A row for ranks 1 to 3 reads
// "1-3"; one nonzero bound is enough for a range, and only two zeros give the any-rank text.
void MyRoomNoticeDialog_cl::SetMyroomBoardRankRewardList() {
    Scaleform::GFx::Movie* movie = BoardPanelMovie();
    if (!movie || !FindMovieValue(kValueName)) return;
    Scaleform::GFx::Value rows;
    movie->CreateArray(&rows);
    for (const TB_ROOMRANK_REWARD& reward : CTableManager::GetTable<TB_ROOMRANK_REWARD>()) {
        const std::wstring range = reward.rankFrom != 0 || reward.rankTo != 0
                                       ? std::to_wstring(reward.rankFrom) + L"-" + std::to_wstring(reward.rankTo)
                                       : GetUITextW(kAnyRankText);
        std::wstring texts[2], icons[2], grades[2];
        // The item number runs from 1, the arrays from 0. The strings live until the end of this
        // pass, so the pointers given to SetMember below are valid while it uses them.
        for (int n = 1; n <= 2; ++n) GetRewardItemTexts(reward, n, texts[n - 1], icons[n - 1], grades[n - 1]);
        Scaleform::GFx::Value row;
        movie->CreateObject(&row);
        row.SetMember("txt0", Scaleform::GFx::Value(range.c_str()));
        row.SetMember("txt1", Scaleform::GFx::Value(texts[0].c_str()));
        row.SetMember("iconpath0", Scaleform::GFx::Value(icons[0].c_str()));
        row.SetMember("gradepath0", Scaleform::GFx::Value(grades[0].c_str()));
        row.SetMember("id0", Scaleform::GFx::Value(static_cast<double>(reward.item1)));
        row.SetMember("txt2", Scaleform::GFx::Value(texts[1].c_str()));
        row.SetMember("iconpath1", Scaleform::GFx::Value(icons[1].c_str()));
        row.SetMember("gradepath1", Scaleform::GFx::Value(grades[1].c_str()));
        row.SetMember("id1", Scaleform::GFx::Value(static_cast<double>(reward.item2)));
        rows.PushBack(row);
    }
    InvokeRoot("SetMyroomBoardRankRewardList", {rows});
    // Set only once the list has gone out. If the movie was not ready, the early return above
    // leaves the flag clear and the next opening of the popup tries again.
    m_bRewardListSent = true;
}

ScaleformListenerResult_t* MyRoomNoticeDialog_cl::onOpenMyroomBoardRewardPopup(VOnExternalInterfaceCall*) {
    if (!m_bRewardListSent) SetMyroomBoardRankRewardList();
    return nullptr;
}

// ---- Rankings and favourites ----------------------------------------------------------
// A rank entry's values: owner id, current rank, last rank, score, fourth
// value; its byte is the reward-taken flag.

namespace {

// Positions in a rank entry's values array; both ranking lists use them, one drawing the current
// rank and the other the last.
constexpr int kRankOwner = 0, kRankCurrent = 1, kRankLast = 2, kRankScore = 3, kRankFourth = 4;

// Gives the movie's trend code by comparing ranks, where a smaller number is the better place.
// From 5 to 3 gives 2, from 3 to 5 gives 3, an unchanged rank gives 1, and 4 means there was no
// last rank.
int RankTrend(const STRoomRankInfo& row) {
    const std::uint32_t now = row.values[kRankCurrent], last = row.values[kRankLast];
    if (last == 0) return 4;
    return now < last ? 2 : now > last ? 3 : 1;
}

}  // namespace

// Draws the current ranking from the manager's A records: the player's own line first, then the
// cleared and refilled list. Each row also carries the favourite mark, looked up by owner id at
// this moment, so a later change of favourites shows only after a redraw.
void MyRoomNoticeDialog_cl::ShowRankList() {
    const CMyRoomNoticeManager& notices = CMyRoomNoticeManager::GetInstance();
    const STRoomRankInfo& mine = notices.GetMyRankA();
    InvokeRoot("SetMyroomBoardMyRank", {static_cast<double>(mine.values[kRankCurrent]), mine.ownerName.c_str(),
                                        static_cast<double>(mine.values[kRankScore]),
                                        static_cast<double>(mine.values[kRankFourth])});
    InvokeRoot("ClearMyroomBoardRankList");
    const std::vector<STRoomRankInfo>& rows = notices.GetRankListA();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const STRoomRankInfo& row = rows[i];
        InvokeRoot("SetMyroomBoardRankList",
                   {static_cast<double>(i), static_cast<double>(row.values[kRankCurrent]), row.ownerName.c_str(),
                    static_cast<double>(row.values[kRankScore]), notices.IsFavorite(row.values[kRankOwner]),
                    static_cast<double>(row.values[kRankOwner]), static_cast<double>(RankTrend(row))});
    }
}

// The same drawing for the last ranking, taken from the B records and their last rank. Its rows
// pass no trend code, so they have one argument fewer than those of ShowRankList.
void MyRoomNoticeDialog_cl::ShowLastRankList() {
    const CMyRoomNoticeManager& notices = CMyRoomNoticeManager::GetInstance();
    const STRoomRankInfo& mine = notices.GetMyRankB();
    InvokeRoot("SetMyroomBoardMyRank", {static_cast<double>(mine.values[kRankLast]), mine.ownerName.c_str(),
                                        static_cast<double>(mine.values[kRankScore]),
                                        static_cast<double>(mine.values[kRankFourth])});
    InvokeRoot("ClearMyroomBoardRankList");
    const std::vector<STRoomRankInfo>& rows = notices.GetRankListB();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const STRoomRankInfo& row = rows[i];
        InvokeRoot("SetMyroomBoardRankList",
                   {static_cast<double>(i), static_cast<double>(row.values[kRankLast]), row.ownerName.c_str(),
                    static_cast<double>(row.values[kRankScore]), notices.IsFavorite(row.values[kRankOwner]),
                    static_cast<double>(row.values[kRankOwner])});
    }
}

// The reward belongs to the last ranking, hence the B record. A reward already taken is reported
// first, then a last rank of 0, which means unranked; only a ranked player with an untaken reward
// sends the request.
ScaleformListenerResult_t* MyRoomNoticeDialog_cl::onClickMyroomBoardTakeReward(VOnExternalInterfaceCall*) {
    const STRoomRankInfo& mine = CMyRoomNoticeManager::GetInstance().GetMyRankB();
    if (mine.valueByte != 0)
        BoardBox(kRewardTakenBox, nullptr);
    else if (mine.values[kRankLast] == 0)
        BoardBox(kNotRankedBox, nullptr);
    else
        BoardSocket().send_eSUB_CMD_MYROOM_RANK_REWARD();
    return nullptr;
}

ScaleformListenerResult_t* MyRoomNoticeDialog_cl::onCancelMyroomFavorite(VOnExternalInterfaceCall* call) {
    const auto ownerId = static_cast<std::uint32_t>(UIArgInt(call, 0));
    const STRoomFavoriteInfo* favorite = CMyRoomNoticeManager::GetInstance().FindFavorite(ownerId);
    // An owner without a record, or whose record is no longer marked as a favourite, has nothing
    // to cancel, so no box appears.
    if (!favorite || favorite->favorite == 0) return nullptr;
    // Captures the id rather than the record pointer, since the manager's favourites may change
    // before the box is answered. The 0 in the request clears the mark.
    BoardBox(kCancelFavouriteBox, [ownerId](int button) {
        if (button == 0) BoardSocket().send_eSUB_CMD_MYROOM_FAVORITE(ownerId, 0);
    });
    return nullptr;
}
