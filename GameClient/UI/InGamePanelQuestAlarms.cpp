// The in-game panel's quest alarms: the main and sub alarm lines and the
// hidden-quest guide's effect, which the quest alarm window shows with it.
#include "Manager/CFeralogueMgr.h"
#include "Manager/CQuestMgr.h"
#include "Manager/QuestColumns.h"
#include "UI/Dialog/ChattingDialog_cl.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIText.h"

namespace {

constexpr std::uint32_t kTextHiddenQuestTitle = 49917;

// Null when the alarm window can't be reached, so each caller tests the result before using it.
QuestAlramDialog_cl* QuestAlarmOf(const InGamePanel_cl& panel) {
    return panel.GetDialogAs<QuestAlramDialog_cl>(QuestAlramDialog_cl::kWindowIndex);
}

}  // namespace

void InGamePanel_cl::SetQuestMainAlram(const std::wstring& text) { InvokeRoot("SetQuestMainAlram", {text}); }

void InGamePanel_cl::SetQuestSubAlram(const std::wstring& text) { InvokeRoot("SetQuestSubAlram", {text}); }

// The title goes to both the movie's effect and the alarm window, and the guide's text to the
// window alone. The effect plays and is marked as shown even when the window is missing.
void InGamePanel_cl::OpenHiddenQuestAlram(const HiddenQuestGuide& guide) {
    const std::wstring title = GetUITextW(kTextHiddenQuestTitle);
    InvokeMovieValue("HiddenQuestMainEffect", "OpenHiddenQuestAlram", {title});
    m_bHiddenQuestEffectShown = true;
    if (QuestAlramDialog_cl* alarm = QuestAlarmOf(*this)) alarm->ShowHiddenQuestAlram(title, guide.text);
}

// A guide without a table row reports a target of 0 instead of reading the row.
void InGamePanel_cl::UpdateHiddenQuestAlram(const HiddenQuestGuide& guide) {
    const int target = guide.row ? static_cast<int>(QuestColumns::Count(*guide.row)) : 0;
    if (QuestAlramDialog_cl* alarm = QuestAlarmOf(*this))
        alarm->UpdateHideHiddenQuestAlram(static_cast<int>(guide.progress), target);
}

// Only the flag and the alarm window change here; no call goes to the movie's effect.
void InGamePanel_cl::HideHiddenQuestAlram(bool flag) {
    m_bHiddenQuestEffectShown = false;
    if (QuestAlramDialog_cl* alarm = QuestAlarmOf(*this)) alarm->HideHiddenQuestAlram(flag);
}

// The movie reads five numbers by position: the entry's ID, its found count, its object total,
// then the two values from the caller.
void InGamePanel_cl::ShowGetFeralogueSignal(const FeralogueEntry& entry, int value, int extra) {
    InvokeRoot("ShowGetFeralogueSignal", {entry.id, entry.FoundCount(),
                                          static_cast<int>(entry.objectCount), value, extra});
}

void InGamePanel_cl::AddChatSystemText(std::uint32_t textId) {
    if (auto* chat = GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting)) chat->AddSystemMessage(textId);
}

// The seconds are kept in the panel as well as sent to the movie.
void InGamePanel_cl::SetBattleRoomEnterCountDown(int seconds) {
    m_iBattleRoomEnterCountDown = seconds;
    InvokeRoot("SetBattleRoomEnterCountDown", {seconds});
}
