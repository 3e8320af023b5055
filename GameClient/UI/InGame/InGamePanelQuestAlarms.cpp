// The in-game panel's quest alarms and signals: the main and sub alarm
// lines, the hidden-quest guide's effect (which the quest alarm window shows
// with it), and the Feralogue and title signals.
#include "GamePlugin/CDebugLog.h"
#include "Manager/CFeralogueMgr.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CTitleManager.h"
#include "Manager/CQuestMgr.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_EVENT_CONDITION.h"
#include "Table/Rows/TB_FERALOGUE.h"
#include "Table/Rows/TB_FERALOGUE_STRING.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"

namespace {

constexpr std::uint32_t kTextHiddenQuestTitle = 49917;
// The second line of the Feralogue signal, and its alternate form.
constexpr std::uint32_t kTextFeralogueSignal = 49110;
constexpr std::uint32_t kTextFeralogueSignalAlternate = 49111;
// The title signal's second line, and the alarm type of a gained title.
constexpr std::uint32_t kTextTitleSignal = 2005;
constexpr int kTitleAlarmType = 11;

QuestAlramDialog_cl* QuestAlarmOf(const InGamePanel_cl& panel) {
    return panel.GetDialogAs<QuestAlramDialog_cl>(QuestAlramDialog_cl::kWindowIndex);
}

}  // namespace

void InGamePanel_cl::SetQuestMainAlram(const std::wstring& text) { InvokeRoot("SetQuestMainAlram", {text}); }

void InGamePanel_cl::SetQuestSubAlram(const std::wstring& text) { InvokeRoot("SetQuestSubAlram", {text}); }

// The same title goes to the movie's effect and to the alarm window. The shown flag is set even
// when that window does not exist, as it stands for the effect.
void InGamePanel_cl::OpenHiddenQuestAlram(const HiddenQuestGuide& guide) {
    const std::wstring title = GetUITextW(kTextHiddenQuestTitle);
    InvokeMovieValue("HiddenQuestMainEffect", "OpenHiddenQuestAlram", {title});
    m_bHiddenQuestEffectShown = true;
    if (QuestAlramDialog_cl* alarm = QuestAlarmOf(*this)) alarm->ShowHiddenQuestAlram(title, guide.text);
}

void InGamePanel_cl::UpdateHiddenQuestAlram(const HiddenQuestGuide& guide) {
    // A guide without a table row reports a target of 0, and the progress is still passed on.
    const int target = guide.row ? static_cast<int>(guide.row->count) : 0;
    if (QuestAlramDialog_cl* alarm = QuestAlarmOf(*this))
        alarm->UpdateHideHiddenQuestAlram(static_cast<int>(guide.progress), target);
}

// Clears the flag set by OpenHiddenQuestAlram and lets the window hide its part; the argument is
// passed on to the window unchanged.
void InGamePanel_cl::HideHiddenQuestAlram(bool flag) {
    m_bHiddenQuestEffectShown = false;
    if (QuestAlramDialog_cl* alarm = QuestAlarmOf(*this)) alarm->HideHiddenQuestAlram(flag);
}

void InGamePanel_cl::ShowGetFeralogueSignal(const FeralogueEntry& entry, bool showFlag, bool alternate) {
    // Both the bound root and the movie are needed: the root receives the call, and the movie
    // creates the two arrays passed with it.
    if (!GetRootValue()) return;
    VScaleformMovieInstance* instance = GetMovieInstance();
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!movie) return;
    // The count indexes the entry's icons and found marks, so it is brought into the range 0 to
    // kMaxObjects first. Too large a count is logged and cut, and a negative one yields two empty
    // arrays.
    int count = entry.objectCount;
    if (count > FeralogueEntry::kMaxObjects) {
        CDebugLog::ShowLog(1, "InGamePanel_cl::ShowGetFeralogueSignal>> %d steps of entry %d, 5 shown", count,
                           static_cast<int>(entry.id));
        count = FeralogueEntry::kMaxObjects;
    }
    if (count < 0) count = 0;
    // Stays empty when the entry has no row or its string is not found; the signal is shown all
    // the same.
    std::wstring name;
    if (entry.row)
        if (const TB_FERALOGUE_STRING* text =
                CTableManager::FindFeralogueString(entry.row->nameString))
            name = text->text;
    Scaleform::GFx::Value icons, done;
    movie->CreateArray(&icons);
    movie->CreateArray(&done);
    for (int i = 0; i < count; ++i) {
        // Without a row an empty icon name is pushed, so both arrays keep the same length and
        // index i means the same object in each.
        icons.PushBack(entry.row ? entry.row->objectIcons[i] + L".png" : std::wstring());
        done.PushBack(entry.found[i] == 1);
    }
    // Either of the two end states counts as finished, independently of the found marks gathered
    // above.
    const bool finished = entry.state == FeralogueEntry::kAllFound || entry.state == FeralogueEntry::kCompleted;
    InvokeRoot("ShowGetFeralogueSignal",
               {name, static_cast<double>(count), icons, done, finished,
                GetUITextW(alternate ? kTextFeralogueSignalAlternate : kTextFeralogueSignal),
                static_cast<double>(showFlag ? 1 : 0)});
}

// Has two separate outputs, a general alarm and the movie's signal, and either can appear without
// the other.
void InGamePanel_cl::SetTitleSignal(const TB_TITLE_INFO* row) {
    if (!row) return;
    if (const TB_TITLE_STRING* text = CTableManager::FindTitleString(row->nameTextId))
        CGeneralMessageAlarmManager::GetInstance().AddAlarmWithText(kTitleAlarmType, text->name.c_str(), false);
    // The alarm is already queued here, so an unbound root costs just the movie's signal.
    if (!GetRootValue()) return;
    // The movie gets the name held by the title manager, not the table string used for the alarm;
    // a title unknown to the manager gives an empty name.
    const CTitleManager::TitleEntry* entry = CTitleManager::GetInstance().FindTitle(row->key);
    InvokeRoot("SetTitleSignal", {entry ? entry->name : std::wstring(), GetUITextW(kTextTitleSignal)});
}

// The message is dropped when there is no chat window.
void InGamePanel_cl::AddChatSystemText(std::uint32_t textId) {
    if (auto* chat = GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting)) chat->AddSystemMessage(textId);
}

void InGamePanel_cl::SetBattleRoomEnterCountDown(int seconds) {
    m_iBattleRoomEnterCountDown = seconds;
    InvokeRoot("SetBattleRoomEnterCountDown", {seconds});
}
