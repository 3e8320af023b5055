// The NPC conversation window's speech steps: one step shown, the showable
// test for the player's class, next, skip and step back.
#include <algorithm>
#include <string>
#include <vector>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/TextConvert.h"
#include "GameObject/Monster/MonsterColumns.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "Script/VGameHelper.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_NPC_SCRIPT.h"
#include "Table/Rows/TB_SPEECH_STRING.h"
#include "UI/Dialog/Quest/NPCTalkDialog_cl.h"
#include "UI/Dialog/Quest/SpeechColumns.h"
#include "UI/Framework/UIConfig.h"

namespace NpcTalkSpeech {

// Moves the conversation window along chains of TB_SPEECH rows, where each row names the next.
// FindShowableSpeech skips rows that IsSpeechShowable refuses for the player's class, and
// ShowSpeech sends one row to the movie, then records it in m_pCurSpeech, m_vecSpeechHistory and
// m_bHasNextSpeech. NextSpeech, SkipSpeech and StepBack work from those three fields. When a chain
// runs out, m_nState decides what follows: a prompt, the quest list, confirming the quest or
// closing.
constexpr int kFadeOutByte = 1;
constexpr int kFadeInByte = 2;
constexpr float kFadeSeconds = 1.0f;

// The class column of a class speech id for the local player: the first
// table, else the second. False without a player, a row, or for a class
// outside the nine columns (such a step shows no class columns).
bool ClassColumnOf(std::uint32_t classSpeechId, SpeechColumns::ClassColumn& column) {
    const CMyPlayer* player = GetMyPlayer();
    if (!player) return false;
    const int classNumber = player->GetClass();
    // A row in the first table settles the result even when Column refuses the class. The second
    // table is asked only when the first has no row with this id.
    if (const TB_CLASS_SPEECH* row = CTableManager::FindClassSpeech(classSpeechId))
        return SpeechColumns::Column(*row, classNumber, column);
    if (const TB_CLASS_SPEECH_2* row = CTableManager::FindClassSpeech2(classSpeechId))
        return SpeechColumns::Column(*row, classNumber, column);
    return false;
}

// Id 0 means no text and is not looked up. The pointer refers to the string inside the table row,
// so callers copy it and do not own it. A row whose text is empty still gives a non-null pointer.
const std::wstring* SpeechText(std::uint32_t id) {
    const TB_SPEECH_STRING* row = id != 0 ? CTableManager::FindSpeechString(id) : nullptr;
    return row ? &row->text : nullptr;
}

std::wstring MovieFile(const std::wstring& name) {
    return name + TextConvert::Utf8ToWide(UIConfig::GetMovieExtension());
}

// The sequence object is a local, so it exists only while the callbacks run. ShowSpeech passes 1,
// 1 for a fade byte of 1 and 0, 0 for a fade byte of 2.
void TriggerFade(int kind, int flag) {
    GamePluginCallbacks& callbacks = GamePluginCallbacks::Callbacks();
    VScreenFadeSeqObject_cl fade(&callbacks.OnScreenFadeSequence, kind, kFadeSeconds, 0, flag);
    callbacks.OnScreenFadeSequence.TriggerCallbacks(&fade);
}

}  // namespace NpcTalkSpeech

// Uses the same columns as ShowSpeech, so a change to what one of them needs has to be matched in
// the other. Without a class speech id the row needs both an NPC id and an existing text.
bool NPCTalkDialog_cl::IsSpeechShowable(const TB_SPEECH* row) const {
    if (!row) return false;
    const std::uint32_t classSpeech = SpeechColumns::ClassSpeech(*row);
    if (classSpeech == 0)
        return SpeechColumns::NpcId(*row) != 0 && NpcTalkSpeech::SpeechText(SpeechColumns::TextId(*row));
    SpeechColumns::ClassColumn column;
    if (!NpcTalkSpeech::ClassColumnOf(classSpeech, column)) return false;
    // Either half is enough for a class step: a class form with the player's text, or an NPC id
    // with the NPC's text.
    if (CTableManager::FindClassForm(column.classForm) && NpcTalkSpeech::SpeechText(column.playerText)) return true;
    return column.npcId != 0 && NpcTalkSpeech::SpeechText(column.npcText);
}

// The row with speechId itself is tested first, so callers pass the id after the current row when
// they want a later step.
const TB_SPEECH* NPCTalkDialog_cl::FindShowableSpeech(std::int32_t speechId) const {
    // The chain is walked at most once around: a chain that loops back on
    // itself ends where it would repeat.
    std::vector<const TB_SPEECH*> seen;
    for (const TB_SPEECH* row = CTableManager::FindSpeech(speechId); row;
         row = CTableManager::FindSpeech(SpeechColumns::NextSpeech(*row))) {
        // The test comes before the search in seen, so seen holds only refused rows. With A and B
        // both refused and B leading back to A, the third pass finds A in seen and returns null.
        if (IsSpeechShowable(row)) return row;
        if (std::find(seen.begin(), seen.end(), row) != seen.end()) return nullptr;
        seen.push_back(row);
    }
    return nullptr;
}

void NPCTalkDialog_cl::OpenNpcImg(const std::wstring& file, double frame, bool leftSide) {
    InvokeRoot("OpenNpcImg", {file, frame, leftSide});
}

// A null row closes an open window. For a real row the order matters: m_nState must already be
// set, because it picks the buttons, and the row is pushed onto the history here, so a caller
// showing a row that is already the last entry must pop it first.
void NPCTalkDialog_cl::ShowSpeech(const TB_SPEECH* row) {
    if (!GetRootValue()) return;
    if (!row) {
        if (IsOpen()) {
            CloseWindow();
            if (CMyPlayer* player = GetMyPlayer()) player->SetInputSuppressed(true);
        }
        return;
    }
    m_pCurSpeech = row;
    m_vecSpeechHistory.push_back(row);

    std::wstring leftImage, rightImage, leftName, rightName, text;
    double leftFrame = 1, rightFrame = 1;
    std::uint32_t rightNpc = 0;
    const std::uint32_t classSpeech = SpeechColumns::ClassSpeech(*row);
    if (classSpeech == 0) {
        rightNpc = SpeechColumns::NpcId(*row);
        rightFrame = SpeechColumns::NpcFrame(*row);
        if (const std::wstring* found = NpcTalkSpeech::SpeechText(SpeechColumns::TextId(*row))) text = *found;
    } else {
        SpeechColumns::ClassColumn column;
        if (NpcTalkSpeech::ClassColumnOf(classSpeech, column)) {
            if (const TB_CLASS_FORM* form = CTableManager::FindClassForm(column.classForm)) {
                leftImage = NpcTalkSpeech::MovieFile(SpeechColumns::FormImage(*form));
                if (const CMyPlayer* player = GetMyPlayer()) leftName = player->GetNameW();
            }
            leftFrame = column.playerFrame;
            if (const std::wstring* found = NpcTalkSpeech::SpeechText(column.playerText)) text = *found;
            rightNpc = column.npcId;
            rightFrame = column.npcFrame;
            // Runs after the player's text, so when a class step has both texts the NPC's text is
            // the one shown.
            if (const std::wstring* found = NpcTalkSpeech::SpeechText(column.npcText)) text = *found;
        }
    }
    if (rightNpc != 0) {
        const TB_NPC* npcRow = CTableManager::FindNpc(rightNpc);
        // An image column of "0" counts as none, like an empty one. The name is read inside this
        // branch, so an NPC without a talk image is also shown without a name.
        if (npcRow && NpcColumns::TalkImage(*npcRow) != L"0" && !NpcColumns::TalkImage(*npcRow).empty()) {
            rightImage = NpcTalkSpeech::MovieFile(NpcColumns::TalkImage(*npcRow));
            if (const TB_NPC_SCRIPT* name = CTableManager::FindNpcScript(NpcColumns::ScriptId(*npcRow)))
                rightName = name->text;
        }
    }
    // Both sides are sent on every step, with an empty file and frame 1 for a side without a
    // picture, so the movie is told about a speaker who is no longer there.
    if (leftImage.empty()) OpenNpcImg(L"", 1, true);
    else OpenNpcImg(leftImage, leftFrame, true);
    if (rightImage.empty()) OpenNpcImg(L"", 1, false);
    else OpenNpcImg(rightImage, rightFrame, false);
    InvokeRoot("SetNpcName", {rightName, leftName});
    if (!text.empty()) InvokeRoot("SetSpeechText", {FormatSpeechText(text)});

    // Looks past rows this player cannot see, so the next button depends on a showable step and
    // not merely on a further row.
    const bool hasNext = FindShowableSpeech(static_cast<std::int32_t>(SpeechColumns::NextSpeech(*row))) != nullptr;
    // The current row is already in the history, so two entries mean there is one earlier step.
    // StepBack uses the same limit.
    const bool twoSteps = m_vecSpeechHistory.size() >= 2;
    switch (m_nState) {
    case eState_Offer:
    case eState_Accepted:
    case eState_InProgress:
    case eState_TalkTarget:
    case eState_Report:
    case eState_Completed: InvokeRoot("SetVisbleQuestConvButton", {hasNext, twoSteps, true}); break;
    case eState_FreeSpeech: InvokeRoot("SetVisbleQuestConvButton", {hasNext, twoSteps, hasNext}); break;
    // In the remaining states, such as eState_AcceptPrompt, the function ends here:
    // m_bHasNextSpeech keeps its earlier value and no fade starts.
    default: return;
    }
    m_bHasNextSpeech = hasNext;

    const int fade = SpeechColumns::ScreenFade(*row);
    if (fade == NpcTalkSpeech::kFadeOutByte) {
        VGameHelper& helper = VGameHelper::GetInstance();
        // A fade out is started only when the helper reports neither mode 1 nor an enabled fade.
        // The fade in below has no such condition.
        if (helper.GetScreenFadeMode() != 1 && !helper.IsScreenFadeEnabled()) NpcTalkSpeech::TriggerFade(1, 1);
    } else if (fade == NpcTalkSpeech::kFadeInByte) {
        NpcTalkSpeech::TriggerFade(0, 0);
    }
}

// Without a current speech the default buttons are shown. Otherwise the next showable step is
// shown, or the state's closing action runs.
void NPCTalkDialog_cl::NextSpeech() {
    if (!m_pCurSpeech) {
        ShowDefaultButtonLayer();
        return;
    }
    if (const TB_SPEECH* next = FindShowableSpeech(static_cast<std::int32_t>(SpeechColumns::NextSpeech(*m_pCurSpeech)))) {
        const std::wstring& cut = SpeechColumns::CutScene(*next);
        // Only the first character is tested, so a column of "0" or anything else starting with 0
        // means no cut scene. A name such as "abc" starts "abc.cut". ShowSpeech does not do this,
        // so steps reached by skipping or stepping back start no cut scene.
        if (g_pCutSceneManager && !cut.empty() && cut[0] != L'0')
            g_pCutSceneManager->Start((TextConvert::WideToUtf8(cut) + ".cut").c_str());
        ShowSpeech(next);
        return;
    }
    // No showable step is left. An offer or a report first moves to its prompt state, while a free
    // speech falls to the default and stays as it is.
    switch (m_nState) {
    case eState_Offer:
        m_nState = eState_AcceptPrompt;
        ShowQuestAcceptButtonLayer();
        break;
    case eState_Accepted:
    case eState_InProgress:
    case eState_Completed:
        if (HasQuestMark()) {
            _MakeQuestList();
            ShowQuestListButtonLayer();
        } else {
            if (CMyPlayer* player = GetMyPlayer()) player->SetInputSuppressed(true);
            CloseWindow();
        }
        break;
    case eState_TalkTarget: ConfirmQuest(); break;
    case eState_Report:
        m_nState = eState_CompletePrompt;
        ShowQuestCompleteButtonLayer();
        break;
    default: break;
    }
}

// Depends on m_bHasNextSpeech from the last ShowSpeech, so it does nothing on the final step.
void NPCTalkDialog_cl::SkipSpeech() {
    if (!m_bHasNextSpeech || !m_pCurSpeech) return;
    // The current row is entered first, so a chain leading back to it stops before it is added to
    // the history again.
    std::vector<const TB_SPEECH*> walked{m_pCurSpeech};
    for (const TB_SPEECH* row = CTableManager::FindSpeech(SpeechColumns::NextSpeech(*m_pCurSpeech)); row;
         row = CTableManager::FindSpeech(SpeechColumns::NextSpeech(*row))) {
        if (std::find(walked.begin(), walked.end(), row) != walked.end()) break;  // a chain that loops
        walked.push_back(row);
        // Skipped steps are added to the history as if they had been shown, so StepBack can still
        // visit them.
        if (IsSpeechShowable(row)) m_vecSpeechHistory.push_back(row);
    }
    switch (m_nState) {
    case eState_Offer:
        m_nState = eState_AcceptPrompt;
        ShowQuestAcceptButtonLayer();
        break;
    case eState_Accepted:
    case eState_InProgress:
    case eState_Completed:
    case eState_FreeSpeech:
        if (!m_vecSpeechHistory.empty()) {
            const TB_SPEECH* last = m_vecSpeechHistory.back();
            // ShowSpeech pushes the row again, so it is popped first. With A on show and B and C
            // following, the history becomes A, B, C, loses C, and ends as A, B, C once C is
            // shown.
            m_vecSpeechHistory.pop_back();
            ShowSpeech(last);
        }
        break;
    case eState_TalkTarget: ConfirmQuest(); break;
    case eState_Report:
        m_nState = eState_CompletePrompt;
        ShowQuestCompleteButtonLayer();
        break;
    default: break;
    }
}

// Removes two entries because ShowSpeech puts one back. From A, B, C it drops C, takes B off, and
// showing B leaves A, B. With fewer than two entries there is nothing to return to.
void NPCTalkDialog_cl::StepBack() {
    if (m_vecSpeechHistory.size() < 2) return;
    m_vecSpeechHistory.pop_back();
    const TB_SPEECH* previous = m_vecSpeechHistory.back();
    m_vecSpeechHistory.pop_back();
    ShowSpeech(previous);
}
