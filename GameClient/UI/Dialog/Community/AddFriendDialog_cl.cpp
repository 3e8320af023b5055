/*
 * Drives two small community windows, one that searches players and invites them as friends and
 * one that puts a name on the block list. Movie callbacks read their argument and hand it to
 * OnSearch, OnInvite or OnBlock, which check it against CCommunityManager and then either show a
 * message box or send a request through the shared socket. The search list is kept in that
 * manager, not in the window, so ShowFindResults can redraw it at any time and OnInvite can turn a
 * clicked id back into a name. Both Open methods send the fixed labels only while the Initialized
 * bit is clear.
 */
#include "UI/Dialog/Community/AddFriendDialog_cl.h"

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "UI/Dialog/Community/AddBlockDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(AddFriendDialog_cl);
QM_REGISTER_INGAME_UI(AddBlockDialog_cl);

// The two small windows share their helpers.
namespace AddFriendWindows {

constexpr std::uint32_t kAddFriendTexts[] = {2545, 2108, 2541, 2111};
constexpr std::uint32_t kLevelText = 2122;
constexpr std::uint32_t kBlockTitleText = 2119;
constexpr std::uint32_t kBlockNoteText = 2120;
constexpr std::uint32_t kBlockButtonText = 2121;
constexpr std::size_t kStaticTextUnits = 127;

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// A static text cut to its buffer.
std::wstring StaticText(std::uint32_t id) {
    std::wstring text = GetUITextW(id);
    if (text.size() > kStaticTextUnits) text.resize(kStaticTextUnits);
    return text;
}

// The one id is passed as both the box's id and its text, and the empty handler means that no
// answer is acted on. Without a message box the notice is dropped silently.
void ShowInfo(int messageId) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(messageId, messageId, [](int) {});
}

// A friend state that blocking asks to confirm.
bool NeedsConfirm(std::uint8_t state) { return CCommunityManager::IsBlockConfirmState(state); }

// Looks the window up through the panel instead of using a kept pointer, because the confirm box
// may call this long after OnBlock has returned. The IsOpen test matters since Toggle would open a
// window that is already closed.
void CloseBlockWindow() {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* window = panel ? panel->GetDialogAs<QuillmarchDialogBase_cl>(AddBlockDialog_cl::kWindowIndex) : nullptr;
    if (window && window->IsOpen()) panel->Toggle(AddBlockDialog_cl::kWindowIndex, nullptr);
}

bool ReadId(const VOnExternalInterfaceCall* call, std::uint32_t& id) {
    if (!call || call->m_iArgCount != 1 || !call->m_pArgs[0].IsNumeric()) return false;
    const double value = call->m_pArgs[0].GetNumber();
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // The test must come before the cast, as converting a double outside the range of the target
    // type is undefined. A fraction is dropped: 7.9 gives id 7.
    if (!(value >= 0.0 && value <= 4294967295.0)) return false;
    id = static_cast<std::uint32_t>(value);
    return true;
}

}  // namespace AddFriendWindows

// ---- The add-friend window --------------------------------------------------------------

std::span<const UICallbackEntry> AddFriendDialog_cl::CallbackTable() {
    using D = AddFriendDialog_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadFriendAdd"),
        UICallback<&D::onClickFriendSearchEvent>("onClickFriendSearchEvent", "s"),
        UICallback<&D::onClickFriendReset>("onClickFriendReset", "*"),
        UICallback<&D::onClickAddFriendList>("onClickAddFriendList", "n"),
    };
    // The span points into a static array, so it stays valid after the return.
    return kTable;
}

void AddFriendDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    UnregisterCallbacks();
}

void AddFriendDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (!(m_dwState & eDialogState_Initialized)) {
        m_dwState |= eDialogState_Initialized;
        SetAddFriendText();
    }
    // An empty string wipes what was typed the last time; the list is then redrawn from the
    // results the manager holds now.
    InvokeRoot("SetAddFriendTextInput", {std::wstring()});
    ShowFindResults();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void AddFriendDialog_cl::Close() {
    InGameWindow_cl::Close();
    // Without this the next Open would list the results of the old search again, since
    // ShowFindResults draws whatever is stored.
    CCommunityManager::GetInstance().ClearSearchResults();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

void AddFriendDialog_cl::OnEnterGameServer() {
    if (!(m_dwState & eDialogState_Initialized)) return;
    CCommunityManager::GetInstance().Clear();
    ShowFindResults();
}

bool AddFriendDialog_cl::OnEnterKey() {
    if (!IsOpen() || !GetRootValue()) return false;
    // The typed name lives in the movie, so the key only asks the movie to raise its search click.
    // True tells the caller that the key was used; a closed window or a missing root leaves it
    // unused.
    InvokeRoot("DispatchClickSearchEvent");
    return true;
}

void AddFriendDialog_cl::SetAddFriendText() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VSmartPtr<VScaleformValueArg> texts = new VScaleformValueArg();
    // The order of kAddFriendTexts is the order of the movie function's arguments, so reordering
    // that array would swap labels on screen.
    for (std::uint32_t id : AddFriendWindows::kAddFriendTexts) texts->Add(AddFriendWindows::StaticText(id).c_str());
    root->Invoke("SetAddFriendText", texts.GetPtr());
}

void AddFriendDialog_cl::ShowFindResults() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    // Clearing first keeps a repeated call from listing the same players twice. The id goes out as
    // a double, which holds every 32-bit value exactly, so it can be matched again in OnInvite.
    root->Invoke("FriendListClear");
    for (const CommunityFriendInfo& result : CCommunityManager::GetInstance().GetSearchResults())
        root->Invoke("AddFriendList", {result.name, FormatUITextNumberW(AddFriendWindows::kLevelText, result.level),
                                       result.locationText, static_cast<double>(result.characterId)});
}

void AddFriendDialog_cl::OnSearch(const std::wstring& name) {
    if (name.empty() || name.size() > kFindNameUnits) return;
    AddFriendWindows::Socket().send_eSUB_CMD_FRIEND_FIND(name.c_str());
}

// The invite request carries a name, so the id is looked up in the stored search results; an id
// that is not among them sends nothing. Existing friends and blocked players are caught first and
// get their own box.
void AddFriendDialog_cl::OnInvite(std::uint32_t characterId) {
    const CCommunityManager& community = CCommunityManager::GetInstance();
    if (community.FindFriend(characterId)) return AddFriendWindows::ShowInfo(kAlreadyFriendBox);
    if (community.FindBlock(characterId)) return AddFriendWindows::ShowInfo(kBlockedBox);
    for (const CommunityFriendInfo& result : community.GetSearchResults()) {
        if (result.characterId != characterId) continue;
        if (!result.name.empty() && result.name.size() <= kInviteNameUnits)
            AddFriendWindows::Socket().send_eSUB_CMD_FRIEND_INVITE(result.name.c_str());
        return;
    }
}

ScaleformListenerResult_t* AddFriendDialog_cl::onClickFriendSearchEvent(VOnExternalInterfaceCall* call) {
    // Reading up to 128 units, far more than a name may have, lets OnSearch see that a name is too
    // long. Were the text cut to 20 units here, a 25-unit name would pass as a different, shorter
    // one.
    OnSearch(UIArgText(call, 0, kInputUnits));
    return nullptr;
}

ScaleformListenerResult_t* AddFriendDialog_cl::onClickFriendReset(VOnExternalInterfaceCall*) { return nullptr; }

ScaleformListenerResult_t* AddFriendDialog_cl::onClickAddFriendList(VOnExternalInterfaceCall* call) {
    std::uint32_t id = 0;
    if (AddFriendWindows::ReadId(call, id)) OnInvite(id);
    return nullptr;
}

// ---- The add-block window ---------------------------------------------------------------

std::span<const UICallbackEntry> AddBlockDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadBlackFriend"),
        UICallback<&AddBlockDialog_cl::onClickBlackFriendEvent>("onClickBlackFriendEvent", "s"),
    };
    return kTable;
}

void AddBlockDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    UnregisterCallbacks();
}

void AddBlockDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (!(m_dwState & eDialogState_Initialized)) {
        SetBlockFriendText();
        m_dwState |= eDialogState_Initialized;
    }
    // Without a movie root there is no input to empty, and the opening sound is left out as well.
    if (!GetRootValue()) return;
    InvokeRoot("SetBlockFriendTextInput", {std::wstring()});
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void AddBlockDialog_cl::Close() {
    InGameWindow_cl::Close();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

bool AddBlockDialog_cl::OnEnterKey() {
    if (!IsOpen() || !GetRootValue()) return false;
    InvokeRoot("DispatchClickBlockEvent");
    return true;
}

void AddBlockDialog_cl::SetBlockFriendText() {
    namespace W = AddFriendWindows;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    const std::wstring title = W::StaticText(W::kBlockTitleText);
    // Only the second argument falls back to the fixed English words when the table has no title;
    // the title itself is still sent empty.
    const std::wstring field = title.empty() ? std::wstring(L"Character Name") : title;
    root->Invoke("SetBlockFriendText",
                 {title, field, W::StaticText(W::kBlockNoteText), W::StaticText(W::kBlockButtonText)});
}

void AddBlockDialog_cl::OnBlock(const std::wstring& name) {
    if (name.empty() || name.size() > kBlockNameUnits) return;
    // Exists is tested first, so the name is compared only when there is a local player.
    if (const bool me = LocalPlayer::Exists(); me && LocalPlayer::GetNameW() == name) return;
    const CCommunityManager& community = CCommunityManager::GetInstance();
    if (community.FindBlockByName(name)) return AddFriendWindows::ShowInfo(kBlockedBox);
    // A null record means the name is no friend; such a name skips the question and is blocked at
    // once.
    const CommunityFriendInfo* friendRecord = community.FindFriendByName(name);
    if (friendRecord && AddFriendWindows::NeedsConfirm(friendRecord->state)) {
        // The name is captured by value because the handler runs after this call has ended and its
        // reference is gone. Button 0 confirms; another button sends nothing and leaves the window
        // open.
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(kConfirmBox, kConfirmBox, [name](int button) {
                if (button != 0) return;
                AddFriendWindows::Socket().send_eSUB_CMD_FRIEND_BLOCK_ADD(name.c_str());
                AddFriendWindows::CloseBlockWindow();
            });
        // The request must not go out before the answer, so this path ends here even when no
        // message box could be shown.
        return;
    }
    AddFriendWindows::Socket().send_eSUB_CMD_FRIEND_BLOCK_ADD(name.c_str());
    AddFriendWindows::CloseBlockWindow();
}

ScaleformListenerResult_t* AddBlockDialog_cl::onClickBlackFriendEvent(VOnExternalInterfaceCall* call) {
    OnBlock(UIArgText(call, 0, kInputUnits));
    return nullptr;
}
