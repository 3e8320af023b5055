/*
 * Shows tutorial help in the in-game movie in three ways: a timed pop-up that can play a video, a
 * key guide that follows the player's input, and notice lines that are also written to the chat.
 * ShowTutorialSmallPopup stores its request, fills the movie if its value is bound and toggles the
 * window open; Open then starts the countdown that Update runs down to the closing toggle. The key
 * guide does not depend on the pop-up being open: ShowControlTutorial sets the flag that lets
 * OnHandleCallback forward input, and HideControlTutorial clears it. Notices look up their text
 * first, so an unknown id leaves the screen and the chat unchanged.
 */
#include "UI/Dialog/Events/TutorialDialog_cl.h"

#include <cstdlib>
#include <vector>

#include "Engine/TextConvert.h"
#include "Engine/VInputCallbacks.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceMovie.h"
#include "UI/Framework/EngineInputCallbacks.h"

QM_REGISTER_INGAME_UI(TutorialDialog_cl);

namespace TutorialWindow {

using Value = Scaleform::GFx::Value;

constexpr int kVideoLoops = 1;
constexpr int kChatLineType = 7;
constexpr int kChatChannel = 4;
constexpr int kAttackAction = 8;
// The key actions compared with a keyboard key, in order.
constexpr int kKeyActions[] = {0, 1, 2, 3, 5, 4};
// Added to the raw key code before it is compared with a bound key, so raw code 10 is looked up as
// 137. Mouse buttons use the separate codes from MouseCode.
constexpr int kKeyCodeShift = 127;
// The first four arguments of "SetText", in this order; Open picks them by index.
constexpr std::uint32_t kFixedTexts[] = {36002, 25212, 25213, 25222};
// First of kNameTexts consecutive ids, 40010 to 40018.
constexpr std::uint32_t kFirstNameText = 40010;
constexpr int kNameTexts = 9;

// The movie code of a watched action.
int MovieCode(int action) {
    // The movie numbers the actions differently from the key options: action 4 is sent as 1 and
    // action 0 as 3. Any action not listed, the attack action 8 included, is sent as 0.
    switch (action) {
    case 0: return 3;
    case 1: return 5;
    case 2: return 4;
    case 3: return 6;
    case 4: return 1;
    case 5: return 2;
    default: return 0;
    }
}

// The key code of a mouse button as the key options store it.
int MouseCode(int button) {
    // Buttons 1 and 2 map crosswise, to 102 and 101, so the code cannot be computed by adding the
    // button number to 100.
    switch (button) {
    case 0: return 100;
    case 1: return 102;
    case 2: return 101;
    case 3: return 106;
    case 4: return 107;
    default: return 127;
    }
}

int BoundKey(int action) { return COptionManager::GetInstance().m_Key.GetKey(action); }

// The class texts of the pop-up's "SetText": by the player's class number.
void ClassTexts(int playerClass, std::uint32_t& first, std::uint32_t& second) {
    // Classes 1 and 6 share their texts. Open passes 0 when there is no local player, which gives
    // text id 0 for both.
    switch (playerClass) {
    case 1:
    case 6: first = 25311, second = 25312; return;
    case 2: first = 25313, second = 25314; return;
    case 3: first = 25315, second = 25316; return;
    case 4: first = 25317, second = 25318; return;
    case 5: first = 25319, second = 25320; return;
    default: first = second = 0; return;
    }
}

// The texts "SetTutorialKeyOpen" carries for an add type: a positive entry
// is a UI text id, a negative one the key of action -(entry + 1).
std::vector<int> AddTypeEntries(int addType) {
    // The extra 1 lets action 0 be told apart from a text id: key(0) is -1 and key(4) is -5.
    // ShowControlTutorial reverses it with -entry - 1, so -5 becomes action 4 again.
    auto key = [](int action) { return -(action + 1); };
    // The order inside each list is the order of the movie call's arguments, so entries cannot be
    // rearranged freely. An unknown type gives an empty list, and the movie then receives the type
    // number alone.
    switch (addType) {
    case 0: return {25100, key(0), key(2), key(1), key(3)};
    case 1: return {25101, key(4)};
    case 2: return {25100, key(0), key(2), key(1), key(3), 25101, key(4)};
    case 3: return {25101};
    case 4: return {25101, key(4), 25103, 25106};
    case 5: return {25104, key(5), key(0), key(2), key(1), key(3), 25105, key(4)};
    case 6: return {22507, key(5), key(0), key(2), key(1), key(3)};
    default: return {};
    }
}

}  // namespace TutorialWindow

std::span<const UICallbackEntry> TutorialDialog_cl::CallbackTable() {
    // Static, because the returned span only points at the table and has to stay valid after the
    // call.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadTutorialsmallpopup", kValueName),
    };
    return kTable;
}

TutorialDialog_cl::TutorialDialog_cl() {
    // Gives each watched action an entry from the start, so the first change OnHandleCallback
    // forwards already carries the state of all seven.
    for (int action : {0, 1, 2, 3, 5, 4, TutorialWindow::kAttackAction}) m_mapKeyState[action] = false;
}

TutorialDialog_cl::~TutorialDialog_cl() {
    // Repeats the deregistration of Destroy for an object that is deleted without it, so that no
    // registration for this object outlives it. Both places pass the same m_bRegistered that
    // Create hands to Register.
    EngineInputCallbacks::Deregister(this, EngineInputCallbacks::kKeys | EngineInputCallbacks::kMouseButtons,
                                     m_bRegistered);
}

void TutorialDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    SetNameTutorial(name);
}

void TutorialDialog_cl::Create() {
    InGameWindow_cl::Create();
    // Input is registered from Create to Destroy rather than from Open to Close, because the key
    // guide also has to follow keys while the pop-up is closed.
    EngineInputCallbacks::Register(this, EngineInputCallbacks::kKeys | EngineInputCallbacks::kMouseButtons,
                                   m_bRegistered);
    SetRootValueName(kValueName);
}

void TutorialDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    EngineInputCallbacks::Deregister(this, EngineInputCallbacks::kKeys | EngineInputCallbacks::kMouseButtons,
                                     m_bRegistered);
}

void TutorialDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    // The countdown only runs while the window is open.
    if (!IsOpen()) return;
    m_fRemainTime -= seconds;
    // Sent once per opening: m_bDisappear blocks repeats until Open clears it. After a long frame
    // the remaining time may already be negative here, and the window is then toggled in the same
    // update.
    if (m_fRemainTime <= kDisappearSeconds && !m_bDisappear) {
        InvokeRoot("SetDisappear", {static_cast<double>(m_fRemainTime)});
        m_bDisappear = true;
    }
    if (m_fRemainTime <= 0.0f)
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
}

void TutorialDialog_cl::ProcessToggleReservation() {
    // Replays the last stored request, which lets texts reach the movie that were skipped while
    // its value was not yet bound. An empty video name goes back to null, so no video is started.
    ShowTutorialSmallPopup(m_nPopupType, m_nPopupTitle, m_nPopupText,
                           m_strPopupVideo.empty() ? nullptr : m_strPopupVideo.c_str());
}

bool TutorialDialog_cl::OnEscKey() {
    if (!IsOpen()) return false;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
    return true;
}

void TutorialDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    InGamePanel_cl* panel = GetInGamePanel();
    // The bitmap is registered on the first open only. _PlayTutorialVideo later plays into it with
    // the same name and size.
    if (!(m_dwState & eDialogState_Initialized)) {
        if (panel)
            panel->InvokeRoot("RegisterBitmapResToDialog",
                              {static_cast<double>(kWindowIndex), kVideoBitmap, static_cast<double>(kVideoWidth),
                               static_cast<double>(kVideoHeight)});
        m_dwState |= eDialogState_Initialized;
    }
    std::uint32_t first = 0, second = 0;
    const bool me = LocalPlayer::Exists();
    TutorialWindow::ClassTexts(me ? LocalPlayer::GetClass() : 0, first, second);
    using V = TutorialWindow::Value;
    InvokeRoot("SetText", {V(GetUITextW(TutorialWindow::kFixedTexts[0])), V(GetUITextW(TutorialWindow::kFixedTexts[1])),
                           V(GetUITextW(TutorialWindow::kFixedTexts[2])), V(GetUITextW(TutorialWindow::kFixedTexts[3])),
                           V(GetUITextW(first)), V(GetUITextW(second))});
    // Each opening gets the full display time again and rearms the "SetDisappear" call.
    m_fRemainTime = kPopupSeconds;
    m_bDisappear = false;
}

void TutorialDialog_cl::Close() {
    InGameWindow_cl::Close();
    // The player is dropped with the window; _PlayTutorialVideo builds a new one for the next
    // video.
    if (m_pVideo) {
        m_pVideo->Stop();
        m_pVideo.reset();
    }
    m_fRemainTime = 0.0f;
}

void TutorialDialog_cl::ShowTutorialSmallPopup(int type, int titleId, int textId, const char* video) {
    // Stored before any early return, so ProcessToggleReservation can replay the request even if
    // nothing could be shown now.
    m_nPopupType = type;
    m_nPopupTitle = titleId;
    m_nPopupText = textId;
    m_strPopupVideo = video ? video : "";
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    const bool bound = FindMovieValue(kValueName) != nullptr;
    if (bound) {
        using V = TutorialWindow::Value;
        // A negative id means no text and gives an empty string; 0 is looked up like any other id.
        const auto text = [](int id) { return id < 0 ? std::wstring() : GetUITextW(static_cast<std::uint32_t>(id)); };
        InvokeRoot("SetTypeText", {V(static_cast<double>(type)), V(text(titleId)), V(text(textId)), V(true)});
        if (video) _PlayTutorialVideo(video);
    }
    // Toggling an open window would close it. A request made while it is open therefore only
    // replaces the contents, and the countdown carries on from where it was.
    if (!IsOpen()) panel->Toggle(kWindowIndex, nullptr);
}

void TutorialDialog_cl::_PlayTutorialVideo(const char* name) {
    // Created on first use and kept until Close, so further videos in the same opening reuse it.
    // Without a movie instance the request ends here silently.
    if (!m_pVideo) {
        InGamePanel_cl* panel = GetInGamePanel();
        VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
        if (!movie) return;
        m_pVideo = std::make_unique<VUserInterfaceMovie>(movie);
    }
    // A video that fails to start is only logged; the pop-up stays up with its texts.
    if (name && !m_pVideo->Play(kVideoBitmap, name, kVideoWidth, kVideoHeight, TutorialWindow::kVideoLoops, 0, 0))
        CDebugLog::ShowLog(1, "TutorialDialog_cl::PlayTutorialVideo>> the video did not start");
}

void TutorialDialog_cl::HideTutorialSmallPopup() {
    // Without this check the toggle would open a closed window.
    if (!IsOpen()) return;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
}

void TutorialDialog_cl::ShowControlTutorial(int addType) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !panel->FindMovieValue(panel->GetRootValueName())) return;
    // Filled completely before args is built and still alive during Invoke, so the strings stay
    // valid for the whole movie call.
    std::vector<std::wstring> texts;
    for (int entry : TutorialWindow::AddTypeEntries(addType))
        texts.push_back(entry >= 0 ? GetUITextW(static_cast<std::uint32_t>(entry))
                                   : COptionManager::GetInstance().GetKeyText(-entry - 1));
    using V = TutorialWindow::Value;
    std::vector<V> args;
    args.emplace_back(static_cast<double>(addType));
    for (const std::wstring& text : texts) args.emplace_back(text);
    // The argument count depends on the add type, so the call passes an array and its size. Type 1
    // sends three arguments: 1, text 25101 and the key name of action 4. The check at the top of
    // the method makes this dereference valid.
    const Scaleform::GFx::Value rootCopy = *panel->FindMovieValue(panel->GetRootValueName());
    Scaleform::GFx::Value result;
    rootCopy.Invoke("SetTutorialKeyOpen", &result, args.data(), static_cast<unsigned>(args.size()));
    m_bControlTutorial = true;
    CDebugLog::ShowLog(1, "AddControlTutorial addType : %d", addType);
}

void TutorialDialog_cl::HideControlTutorial() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !panel->FindMovieValue(panel->GetRootValueName())) return;
    panel->InvokeRoot("SetTutorialKeyClose");
    m_bControlTutorial = false;
    CDebugLog::ShowLog(1, "DeleteAllControlTutorial");
}

void TutorialDialog_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    // Input is ignored while no key guide is shown.
    if (!m_bControlTutorial || !data) return;
    bool changed = false;
    const auto update = [&](int action, bool pressed) {
        bool& state = m_mapKeyState[action];
        // Only a real change counts, so repeated key-down events for a held key send nothing to
        // the movie.
        if (state != pressed) {
            state = pressed;
            changed = true;
        }
    };
    if (data->m_pSender == &VInputCallbacks::OnKeyDown || data->m_pSender == &VInputCallbacks::OnKeyUp) {
        const int code = static_cast<VInputKeyDataObject*>(data)->m_iKey + TutorialWindow::kKeyCodeShift;
        const bool pressed = data->m_pSender == &VInputCallbacks::OnKeyDown;
        // The loop does not stop at the first match, because one key may be bound to several
        // actions.
        for (int action : TutorialWindow::kKeyActions)
            if (TutorialWindow::BoundKey(action) == code) update(action, pressed);
    } else if (data->m_pSender == &VInputCallbacks::OnMouseButtonDown ||
               data->m_pSender == &VInputCallbacks::OnMouseButtonUp) {
        const int code = TutorialWindow::MouseCode(static_cast<VInputMouseButtonDataObject*>(data)->m_iButton);
        // Mouse buttons are compared with the attack action only, and the keyboard branch does not
        // look at that action.
        if (TutorialWindow::BoundKey(TutorialWindow::kAttackAction) == code)
            update(TutorialWindow::kAttackAction, data->m_pSender == &VInputCallbacks::OnMouseButtonDown);
    } else {
        return;
    }
    InGamePanel_cl* panel = GetInGamePanel();
    if (!changed || !panel || !panel->FindMovieValue(panel->GetRootValueName())) return;
    // One change resends the state of every watched action, not just the changed one.
    for (const auto& [action, pressed] : m_mapKeyState)
        panel->InvokeRoot("SetTutorialKeyMovement", {static_cast<double>(TutorialWindow::MovieCode(action)), pressed});
}

bool TutorialDialog_cl::_NoticeText(int textId, std::wstring& text) const {
    // Checks that the row exists before reading it, so callers can tell a missing row from an
    // empty text. On failure the caller's text is left as it was.
    if (textId < 0 || !CTableManager::FindUIString(static_cast<std::uint32_t>(textId))) return false;
    text = GetUITextW(static_cast<std::uint32_t>(textId));
    return true;
}

void TutorialDialog_cl::_AddChatLine(const std::wstring& text) const {
    InGamePanel_cl* panel = GetInGamePanel();
    // Without a panel or a chat window the line is dropped silently.
    if (auto* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting) : nullptr)
        chat->AddMessage(text, 0, nullptr, TutorialWindow::kChatLineType, TutorialWindow::kChatChannel, nullptr, L"", 0,
                         L"");
}

void TutorialDialog_cl::SetTutorialNotics(int textId) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    std::wstring text;
    if (!_NoticeText(textId, text)) {
        CDebugLog::ShowLog(0, "Failed : TutorialDialog_cl::SetTutorialNotics(%d) Function. Invalid String Index", textId);
        return;
    }
    panel->SetTutorialNotics(text);
    _AddChatLine(text);
}

void TutorialDialog_cl::DeleteTutorialNotics() {
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->DeleteTutorialNotics();
}

void TutorialDialog_cl::SetCasualRaidNotice(int textId, float seconds) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    std::wstring text;
    if (!_NoticeText(textId, text)) {
        CDebugLog::ShowLog(0, "Failed : TutorialDialog_cl::CasualRaidNotice(%d) Function. Invalid String Index", textId);
        return;
    }
    // Both notice kinds are removed before the new one is set, so a plain notice also replaces a
    // raid boss notice. SetCasualRaidNoticeEx does the same the other way round.
    panel->DeleteCasualraidNotics();
    panel->DeleteRaidBossNotice();
    panel->SetCasualraidNotics(text, seconds);
    _AddChatLine(text);
}

void TutorialDialog_cl::SetCasualRaidNoticeEx(int textId, float seconds, int kind, const char* portraitId, int value) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    std::wstring text;
    if (!_NoticeText(textId, text)) {
        CDebugLog::ShowLog(0, "Failed : TutorialDialog_cl::CasualRaidNoticeEx(%d) Function. Invalid String Index",
                           textId);
        return;
    }
    // Checked before the deletes below, so a call without a portrait leaves the current notice on
    // screen.
    if (!portraitId) {
        CDebugLog::ShowLog(0, "Failed : TutorialDialog_cl::CasualRaidNoticeEx Function. PortraitID = Null");
        return;
    }
    // Reads leading digits only: "12ab" gives 12, and a text that does not start with a number
    // gives 0.
    const int portrait = static_cast<int>(std::strtol(portraitId, nullptr, 10));
    panel->DeleteCasualraidNotics();
    panel->DeleteRaidBossNotice();
    panel->SetRaidBossNotice(text, seconds, kind, portrait, value);
    _AddChatLine(text);
}

void TutorialDialog_cl::SetNameTutorial(const char* valueName) {
    if (!valueName || !FindMovieValue(valueName)) return;
    std::wstring texts[TutorialWindow::kNameTexts];
    for (int i = 0; i < TutorialWindow::kNameTexts; ++i) {
        const std::uint32_t id = TutorialWindow::kFirstNameText + static_cast<std::uint32_t>(i);
        // All or nothing: one missing row ends the method before the movie is called, so it never
        // gets a partial set of names.
        if (!CTableManager::FindUIString(id)) return;
        texts[i] = GetUITextW(id);
        // A longer text is cut without splitting a character of two units.
        TextConvert::CutToUtf16Units(texts[i], kNameTextUnits);
    }
    using V = TutorialWindow::Value;
    // Lists the nine texts by hand, so a change to kNameTexts has to be matched here.
    InvokeMovieValue(valueName, "SetNameTutorial", {V(texts[0]), V(texts[1]), V(texts[2]), V(texts[3]), V(texts[4]),
                                                    V(texts[5]), V(texts[6]), V(texts[7]), V(texts[8])});
}
