/*
 * Runs the NPC conversation window: it opens on an NPC, moves through the conversation states and
 * hands control back to the player on closing. Window keys and movie clicks end in the same step
 * methods; keys first pass through a state and key table indexed by m_nState, so that field
 * decides what a key means. Open stores the NPC id, builds the function and quest lists, and only
 * then shows the default layer, which reads both. Close undoes what Open switched on: the blur,
 * the hidden quest effect, the input lock and the NPC's talk flag. The NPC is looked up by id at
 * each use instead of being kept as a pointer.
 */
#include "UI/Dialog/Quest/NPCTalkDialog_cl.h"

#include <cstring>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CQuestMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Script/VGameHelper.h"
#include "System/CKeyboardBuffer.h"
#include "System/GameSoundSystem.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CLASS_FORM.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_QUEST_SCRIPT.h"
#include "Table/Rows/TB_SPEECH.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"

QM_REGISTER_INGAME_UI(NPCTalkDialog_cl);

namespace NpcTalkFrame {

// The texts of "SetNpcTalkBtnText", in the order sent.
constexpr std::uint32_t kButtonTexts[8] = {716, 718, 717, 720, 722, 713, 724, 719};
// The affinity tooltip texts of the first opening.
constexpr std::uint32_t kFeelingTexts[3] = {21005, 21003, 21004};
// The fourth tooltip text is a literal sent as it stands; the other three come from the UI string
// table.
constexpr const wchar_t* kFeelingFourth = L"\uB3D9\uACB0\uC774\uC74C\uC11C\uC9D0";

// What a window key does.
enum class KeyAction { None, QuestList, Function, SelectQuest, Next, Back, Home, Skip, Confirm };

// One row per state: the action of each key (the three function keys share
// one column).
struct KeyRow {
    // The rows below are filled by position, so changing this field order silently moves actions
    // to other keys.
    KeyAction confirm, function, back, home, skip;
};
constexpr KeyAction N = KeyAction::None;
constexpr KeyRow kSpeechKeys{KeyAction::Next, N, KeyAction::Back, KeyAction::Home, KeyAction::Skip};
constexpr KeyRow kPromptKeys{KeyAction::Confirm, N, N, KeyAction::Home, N};
// The row index is the State value, 0 to 10, so a new state needs its row at the matching place.
// In progress (5) differs from the other speech states in having no Back action.
constexpr KeyRow kKeyTable[11] = {
    /* 0 */ {KeyAction::QuestList, KeyAction::Function, N, N, N},
    /* 1 */ {KeyAction::SelectQuest, N, N, KeyAction::Home, N},
    /* 2 */ kSpeechKeys,
    /* 3 */ kPromptKeys,
    /* 4 */ kSpeechKeys,
    /* 5 */ {KeyAction::Next, N, N, KeyAction::Home, KeyAction::Skip},
    /* 6 */ kSpeechKeys,
    /* 7 */ kSpeechKeys,
    /* 8 */ kPromptKeys,
    /* 9 */ kSpeechKeys,
    /* 10 */ kSpeechKeys,
};

// Looks up the row by state, then the column by key. In state 2 key 159 gives Next, in state 3 the
// same key gives Confirm, and key 196 in state 3 gives None. A state outside the table also gives
// None instead of reading past the array.
KeyAction ActionOf(int state, int key) {
    if (state < 0 || state >= static_cast<int>(std::size(kKeyTable))) return KeyAction::None;
    const KeyRow& row = kKeyTable[state];
    if (key == NPCTalkDialog_cl::kKeyConfirm) return row.confirm;
    if (key >= NPCTalkDialog_cl::kKeyFunction1 && key <= NPCTalkDialog_cl::kKeyFunction3) return row.function;
    if (key == NPCTalkDialog_cl::kKeyBack) return row.back;
    if (key == NPCTalkDialog_cl::kKeyHome) return row.home;
    if (key == NPCTalkDialog_cl::kKeySkip) return row.skip;
    return KeyAction::None;
}

// A missing row gives an empty string, so callers can send the result without a check.
std::wstring UIText(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring();
}

// The fade modifier of the main camera is in mode 1 and running.
bool FadeBusyInModeOne() {
    VGameHelper& helper = VGameHelper::GetInstance();
    return helper.GetScreenFadeMode() == 1 && helper.IsScreenFadeEnabled();
}

}  // namespace NpcTalkFrame

// Binds the names the movie calls to member handlers. The accept and complete buttons share one
// handler, because ConfirmQuest covers both answers.
std::span<const UICallbackEntry> NPCTalkDialog_cl::CallbackTable() {
    using W = NPCTalkDialog_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadNpcTalk"),
        UICallback<&W::onOverRewardSlot>("onOverRewardSlot", "n"),
        UICallback<&W::onOutRewardSlot>("onOutRewardSlot", "*"),
        UICallback<&W::onOverChoiceRewardSlot>("onOverChoiceRewardSlot", "n"),
        UICallback<&W::onOutChoiceRewardSlot>("onOutChoiceRewardSlot", "*"),
        UICallback<&W::onClickChoiceRewardSlot>("onClickChoiceRewardSlot", "n"),
        UICallback<&W::onClickQuestList>("onClickQuestList", "n"),
        UICallback<&W::onClickNpcQuestList>("onClickNpcQuestList", "n"),
        UICallback<&W::onClickFunction>("onClickFunction", "n"),
        UICallback<&W::onClickNPCBtnNext>("onClickNPCBtnNext", "*"),
        UICallback<&W::onClickNPCBtnEsc>("onClickNPCBtnEsc", "*"),
        UICallback<&W::onClickGotoHome>("onClickGotoHome", "*"),
        UICallback<&W::onClickBtnPrevConv>("onClickBtnPrevConv", "*"),
        UICallback<&W::onClickBtnQuestComplete>("onClickBtnQuestComplete", "*"),
        UICallback<&W::onClickBtnQuest>("onClickBtnQuest", "*"),
        UICallback<&W::onClickBtnQuestComplete>("onClickBtnQuestAccept", "*"),
        UICallback<&W::onClickBtnSkip>("onClickBtnSkip", "*"),
        UICallback<&W::onOverFeelingBar>("onOverFeelingBar", "n"),
        UICallback<&W::onOutFeelingBar>("onOutFeelingBar", "*"),
        UICallback<&W::onOverFeelingLockBar>("onOverFeelingLockBar", "*"),
        UICallback<&W::onOutFeelingLockBar>("onOutFeelingLockBar", "*"),
    };
    // The returned span points into kTable, which stays valid after the return because it is
    // static.
    return kTable;
}

NPCTalkDialog_cl::NPCTalkDialog_cl() = default;

void NPCTalkDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kUIName);
}

// Gives null when there is no object manager or no conversation (id 0), so every caller has to
// check the result.
CNpc* NPCTalkDialog_cl::GetTalkNpc() const {
    return g_pObjectMng && m_dwNpcID != 0 ? g_pObjectMng->GetNpc(m_dwNpcID) : nullptr;
}

void NPCTalkDialog_cl::_SwitchInputOff() {
    if (CMyPlayer* player = GetMyPlayer()) {
        // False switches the player's input off and true gives it back. The owner passed here is
        // the same one Close passes when it restores the input.
        player->SetUIInputLock(false, this);
        player->StopMoving();
    }
    if (g_pKeyboardBuffer) {
        // Keys and skill input gathered before the window opened are dropped, so they can't take
        // effect once the conversation has begun.
        g_pKeyboardBuffer->Clear();
        g_pKeyboardBuffer->ClearPendingSkillInput();
    }
}

void NPCTalkDialog_cl::Open(void* openData) {
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    scene.SetParamPostProcessDepthOfField(kDepthOfField[0], kDepthOfField[1], kDepthOfField[2]);
    scene.ShowPostProcessDepthOfField(true);

    InGameWindow_cl::Open(openData);
    if (!m_pOwnerPanel) m_pOwnerPanel = GetInGamePanel();
    if (m_pOwnerPanel) m_pOwnerPanel->SetHiddenQuestMainEffect(true);

    // The tooltip hookup and its texts are done once, while the bit is still clear. The texts are
    // sent only if all three rows exist, and the bit is set either way.
    if ((m_dwState & kFirstOpeningBit) == 0) {
        if (m_pOwnerPanel) SetToolTip(m_pOwnerPanel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        m_dwState |= kFirstOpeningBit;
        const TB_UI_STRING* texts[3] = {};
        for (int i = 0; i < 3; ++i) texts[i] = CTableManager::FindUIString(NpcTalkFrame::kFeelingTexts[i]);
        if (texts[0] && texts[1] && texts[2])
            SetFeelingToolTipText(texts[0]->text, texts[1]->text, texts[2]->text, NpcTalkFrame::kFeelingFourth);
    }

    // A free speech is marked by setting state 10 before the window opens. This branch returns
    // before the resets below, which would wipe m_nFreeSpeechID and m_pCurSpeech, and it doesn't
    // read openData.
    if (m_nState == eState_FreeSpeech) {
        SetNpcTalkBtnText();
        _SwitchInputOff();
        SetFeelingBarVisible(false);
        return;
    }

    // Clears what the previous conversation left behind. -1 stands for no chosen quest and no
    // chosen reward, and HandleKey tests for it.
    m_bHasNextSpeech = false;
    m_nSelectedEpisodeID = -1;
    m_nSelectedChoiceReward = -1;
    m_pCurSpeech = nullptr;
    m_nFreeSpeechID = 0;

    // The cast is unchecked: outside the free speech case the caller must pass a CNpc pointer or
    // null.
    CNpc* npc = static_cast<CNpc*>(openData);
    if (!npc) {
        CDebugLog::ShowLog(0, "RenewalNPCTalkDialog_cl::OpenDialog(void* pDataA) => pNpc data is Null !!");
        CloseWindow();
        return;
    }
    // The id has to be stored before the lists and layers are built, since GetTalkNpc finds the
    // NPC through it.
    m_dwNpcID = npc->GetID();
    const TB_NPC* row = npc->GetNpcRow();
    if (!row) {
        CDebugLog::ShowLog(0, "RenewalNPCTalkDialog_cl::OpenDialog(void* pDataA) => pNpcTB data is Null !!");
        return;
    }
    CMyPlayer* player = GetMyPlayer();
    if (row->facePlayer == 1 && player) npc->SetTargetID(player->GetID());
    // Only the talk bit is added, so other open-window flags of the NPC survive; Close removes the
    // same single bit.
    npc->SetOpenUiFlags(npc->GetOpenUiFlags() | CNpc::UI_TALK);

    SetNpcTalkBtnText();
    // Both lists must be ready before the default layer, which turns their sizes into button
    // visibility.
    _MakeFuncList();
    _MakeQuestList();
    ShowDefaultButtonLayer();

    const std::wstring& sound = row->greetingSound;
    GameSoundSystem& sounds = GameSoundSystem::GetInstance();
    // Both "0" and an empty name mean the NPC has no greeting sound.
    if (sound != L"0" && !sound.empty() && sounds.GetMuteMode() == 0)
        sounds.PlayEventAtPosition("", TextConvert::WideToUtf8(sound).c_str(), npc->GetPosition(), -1.0f);

    CDebugLog::ShowLog(1,
                       "GetMyPlayer()->SetEnableInputProcess(FALSE) => from 'NPCTalkDialog_cl::OpenDialog(void* "
                       "pDataA)' ");
    _SwitchInputOff();
    RefreshFeelingBar();

    _MatchingGuard(*row);
}

// Warns a player who talks to a regional transport NPC while waiting in a maze matching. Only the
// NPC's first function type is looked at, and other matching kinds pass without a box.
void NPCTalkDialog_cl::_MatchingGuard(const TB_NPC& row) {
    if (row.functionTypes[0] != kFunctionRegionalMove) return;
    CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    if (!arena.IsMatching()) return;
    const int kind = arena.GetMatchingKind();
    if (kind != CBattleArenaManager::kKindPvpMaze && kind != CBattleArenaManager::kKindMaze) return;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    const int id = kind == CBattleArenaManager::kKindPvpMaze ? kPvpMatchingBox : kMazeMatchingBox;
    // The kind is captured by value, so the answer leaves the matching the box was about. Button 0
    // sends the exit request and keeps the window open; another button closes the window and
    // leaves the matching running. For PvP maze the box is 1493, otherwise 29102.
    box->ShowMessageBox(id, id, [this, kind](int button) {
        if (button != 0) {
            CloseWindow();
            return;
        }
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        if (kind == CBattleArenaManager::kKindPvpMaze) socket.send_eSUB_CMD_MODE_MAZE_PVP_MATCHING_EXIT();
        else socket.send_eSUB_CMD_MODE_MAZE_MATCHING_EXIT();
    });
}

void NPCTalkDialog_cl::Close() {
    VGamePlugInSceneManager::GetInstance().ShowPostProcessDepthOfField(false);
    // The closing fade is triggered only when a mode 1 fade is still enabled, so an ordinary close
    // doesn't start one.
    if (NpcTalkFrame::FadeBusyInModeOne()) {
        GamePluginCallbacks& callbacks = GamePluginCallbacks::Callbacks();
        VScreenFadeSeqObject_cl fade(&callbacks.OnScreenFadeSequence, 0, kCloseFadeSeconds, 0, 0);
        callbacks.OnScreenFadeSequence.TriggerCallbacks(&fade);
    }
    InGameWindow_cl::Close();
    // Without this reset, closing during a free speech would leave state 10, and the next Open
    // would take the free speech branch and ignore its NPC.
    m_nState = eState_Default;
    if (!m_pOwnerPanel) m_pOwnerPanel = GetInGamePanel();
    if (m_pOwnerPanel) m_pOwnerPanel->SetHiddenQuestMainEffect(false);

    CMyPlayer* player = GetMyPlayer();
    // While a camera direction is active the input is not given back here, so closing the window
    // can't free the player in the middle of it.
    if (player && !player->IsCameraDirectingActive()) {
        player->SetUIInputLock(true, this);
        CDebugLog::ShowLog(1, "GetMyPlayer()->SetEnableInputProcess(TRUE) => from 'NPCTalkDialog_cl::CloseDialog()' ");
        player->UpdateTargetMarkers(true);
    }
    // Must come before the id is cleared, because GetTalkNpc returns null for id 0 and the talk
    // flag would then stay set on the NPC.
    if (CNpc* npc = GetTalkNpc()) npc->SetOpenUiFlags(npc->GetOpenUiFlags() & ~static_cast<std::uint32_t>(CNpc::UI_TALK));
    m_dwNpcID = 0;
    // Comes last, so the script hook runs with the window already reset and nothing it starts is
    // overwritten by the lines above.
    NotifySpeechComplete();
}

void NPCTalkDialog_cl::CloseWindow() {
    // The panel call below is a toggle, so it must not be reached while the window is closed.
    if (!IsOpen()) return;
    if (!m_pOwnerPanel) m_pOwnerPanel = GetInGamePanel();
    if (m_pOwnerPanel) m_pOwnerPanel->Toggle(kWindowIndex, nullptr);
}

void NPCTalkDialog_cl::ClearNPCImageArr() { InvokeRoot("ClearNPCImageArr"); }

void NPCTalkDialog_cl::SetNpcTalkBtnText() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    std::wstring texts[8];
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (int i = 0; i < 8; ++i) {
        // A text without a row is sent as an empty string, which keeps the other texts at their
        // positions.
        texts[i] = NpcTalkFrame::UIText(NpcTalkFrame::kButtonTexts[i]);
        args->Add(texts[i]);
    }
    root->Invoke("SetNpcTalkBtnText", args.GetPtr());
}

// ---- Button layers ----------------------------------------------------------------------

void NPCTalkDialog_cl::_SetObjectLayout(std::initializer_list<double> numbers) {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (double number : numbers) args->Add(number);
    root->Invoke("SetObjectLayout", args.GetPtr());
}

void NPCTalkDialog_cl::ShowDefaultButtonLayer() {
    m_vecSpeechHistory.clear();
    _SetObjectLayout({0});
    const std::size_t functions = m_vecFunction.size();
    // The first three flags show one function button each, the fourth the quest button. With two
    // functions and no quests the movie gets true, true, false, false.
    InvokeRoot("ShowDefaultButtonLayer", {functions >= 1, functions >= 2, functions >= 3, !m_vecQuest.empty()});
    // The state is set before the NPC lookup, so the keys of state 0 work even when the NPC or its
    // default speech can't be found.
    m_nState = eState_Default;
    CNpc* npc = nullptr;
    const TB_NPC* row = _TalkNpcRow(npc, nullptr);
    if (!row) return;
    if (const TB_SPEECH* speech = CTableManager::FindSpeech(row->defaultSpeech)) ShowSpeech(speech);
}

void NPCTalkDialog_cl::ShowQuestListButtonLayer() {
    m_vecSpeechHistory.clear();
    // An empty list keeps the present layer and state, so the keys never switch to a list with
    // nothing in it.
    if (m_vecQuest.empty()) return;
    _SetObjectLayout({2});
    InvokeRoot("ShowQuestListButtonLayer");
    m_nState = eState_QuestList;
}

// Changes only the movie. Like the speech, accept and complete layers below, it leaves m_nState
// alone, so the state must be set separately for the keys to match what is shown.
void NPCTalkDialog_cl::ShowQuestConvButtonLayer() {
    _SetObjectLayout({1, 0});
    InvokeRoot("ShowQuestConvButtonLayer");
}

// Calls the same movie function as the quest conversation layer; only the layout numbers differ.
void NPCTalkDialog_cl::ShowSpeechOnlyButtonLayer() {
    _SetObjectLayout({0});
    InvokeRoot("ShowQuestConvButtonLayer");
}

void NPCTalkDialog_cl::ShowQuestAcceptButtonLayer() {
    // The choice rewards must be filled before this call, because layout part 4 is added only when
    // there are some. The complete layer follows the same rule.
    if (m_vecChoiceReward.empty()) _SetObjectLayout({0, 1, 3});
    else _SetObjectLayout({0, 1, 3, 4});
    InvokeRoot("ShowQuestAcceptButtonLayer");
    std::wstring summary;
    if (const QuestEpisodeState* record = FindListedEpisode(m_nSelectedEpisodeID)) {
        if (const TB_QUEST_SCRIPT* script = CTableManager::FindQuestScript(record->row->scriptTextId))
            summary = script->markedText;
    }
    // Sent even when the episode is no longer listed or has no script row; the empty text then
    // replaces the previous speech.
    InvokeRoot("SetSpeechText", {summary});
}

void NPCTalkDialog_cl::ShowQuestCompleteButtonLayer() {
    if (m_vecChoiceReward.empty()) _SetObjectLayout({1, 3});
    else _SetObjectLayout({1, 3, 4});
    InvokeRoot("ShowQuestCompleteButtonLayer");
}

void NPCTalkDialog_cl::GoHome() {
    // Read before ShowDefaultButtonLayer, which sets the state to 0 and would hide that a free
    // speech was on show.
    const bool freeSpeech = m_nState == eState_FreeSpeech;
    _MakeQuestList();
    ShowDefaultButtonLayer();
    if (freeSpeech) StartSpeech(m_nFreeSpeechID);
}

// ---- Keys -------------------------------------------------------------------------------

bool NPCTalkDialog_cl::HandleKey(int keyCode) {
    if (!IsOpen()) return false;
    if (g_pCutSceneManager && g_pCutSceneManager->IsPlay()) return false;
    switch (NpcTalkFrame::ActionOf(m_nState, keyCode)) {
    case NpcTalkFrame::KeyAction::None: break;
    case NpcTalkFrame::KeyAction::QuestList:
        if (!m_vecQuest.empty()) ShowQuestListButtonLayer();
        break;
    // Turns the key into a zero-based index: key 177 in state 0 runs function 1, the second
    // button.
    case NpcTalkFrame::KeyAction::Function: ExecuteFunction(keyCode - kKeyFunction1); break;
    case NpcTalkFrame::KeyAction::SelectQuest:
        if (m_nSelectedEpisodeID != -1) SelectQuest(m_nSelectedEpisodeID);
        break;
    case NpcTalkFrame::KeyAction::Next: NextSpeech(); break;
    case NpcTalkFrame::KeyAction::Back: StepBack(); break;
    case NpcTalkFrame::KeyAction::Home: GoHome(); break;
    case NpcTalkFrame::KeyAction::Skip: SkipSpeech(); break;
    case NpcTalkFrame::KeyAction::Confirm: ConfirmQuest(); break;
    }
    return true;
}

// ---- Movie events -----------------------------------------------------------------------

ScaleformListenerResult_t* NPCTalkDialog_cl::onClickQuestList(VOnExternalInterfaceCall* call) {
    SelectQuest(UIArgInt(call, 0));
    return nullptr;
}
ScaleformListenerResult_t* NPCTalkDialog_cl::onClickFunction(VOnExternalInterfaceCall* call) {
    ExecuteFunction(UIArgInt(call, 0));
    return nullptr;
}
// Clicks such as this one call the step method directly and skip the state check that ActionOf
// makes for keys.
ScaleformListenerResult_t* NPCTalkDialog_cl::onClickNPCBtnNext(VOnExternalInterfaceCall*) {
    NextSpeech();
    return nullptr;
}
// Goes through the panel as CloseWindow does, so it ends the whole conversation instead of
// stepping back one speech.
ScaleformListenerResult_t* NPCTalkDialog_cl::onClickNPCBtnEsc(VOnExternalInterfaceCall*) {
    CloseWindow();
    return nullptr;
}
ScaleformListenerResult_t* NPCTalkDialog_cl::onClickGotoHome(VOnExternalInterfaceCall*) {
    GoHome();
    return nullptr;
}
ScaleformListenerResult_t* NPCTalkDialog_cl::onClickBtnPrevConv(VOnExternalInterfaceCall*) {
    StepBack();
    return nullptr;
}
ScaleformListenerResult_t* NPCTalkDialog_cl::onClickBtnQuestComplete(VOnExternalInterfaceCall*) {
    // The accept and complete buttons confirm only while their prompt is on
    // show (the states in which the confirm key confirms too). A late or
    // double click lands after the answer, when the record may already be in
    // progress with a talk condition here: confirming then would send the talk
    // event and skip the talk speech.
    if (NpcTalkFrame::ActionOf(m_nState, kKeyConfirm) == NpcTalkFrame::KeyAction::Confirm) ConfirmQuest();
    return nullptr;
}
// Needs no check for an empty list, since ShowQuestListButtonLayer returns before switching the
// layer in that case.
ScaleformListenerResult_t* NPCTalkDialog_cl::onClickBtnQuest(VOnExternalInterfaceCall*) {
    ShowQuestListButtonLayer();
    return nullptr;
}
ScaleformListenerResult_t* NPCTalkDialog_cl::onClickBtnSkip(VOnExternalInterfaceCall*) {
    SkipSpeech();
    return nullptr;
}
