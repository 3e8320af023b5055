// The hidden-quest (event) guide the server drives: its text from the
// event-condition and quest-script rows, its progress, and its display in
// the in-game panel and the quest alarm window.
#include "Manager/CQuestMgr.h"
#include "Manager/QuestMgrSupport.h"
#include "System/AreaPorts.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {


// Mode 5 takes the script's second text; any other inserts the values.
constexpr std::uint8_t kModeSecondText = 5;

}  // namespace

std::wstring CQuestMgr::BuildGuideText(const TB_EVENT_CONDITION& row) {
    const TB_QUEST_SCRIPT* script = CTableManager::FindQuestScript(row.scriptTextId);
    if (!script) return {};
    // The table's text is never a format: the values go in, in order.
    const std::wstring& text = script->markedText;
    const std::wstring count = QuestMgrSupport::Decimal(row.count);
    const std::uint8_t mode = row.textMode;
    switch (row.kind) {
    case 1: {
        const std::wstring name = QuestMgrSupport::MonsterName(row.target);
        return InsertValuesW(text, {name, count});
    }
    case 8:
    case 9:
        if (mode == kModeSecondText) return script->text2;
        return InsertValuesW(text, {count});
    case 10:
        if (mode == kModeSecondText) return script->text2;
        if (CTableManager::FindItem(row.target)) {
            const std::wstring name = QuestMgrSupport::ItemName(row.target);
            return InsertValuesW(text, {name, count});
        }
        return InsertValuesW(text, {count});
    default: return InsertValuesW(text, {count});
    }
}

void CQuestMgr::_ShowGuide() {
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->OpenHiddenQuestAlram(m_HiddenQuestGuide);
    HelpPopupPort().ShowHelpPopup(kHelpPopupGuide);
}

void CQuestMgr::SetHiddenQuest(std::uint32_t eventConditionId) {
    const TB_EVENT_CONDITION* row = QuestMgrSupport::FindEventConditionRow(eventConditionId);
    if (!row) return;
    m_HiddenQuestGuide.eventConditionId = eventConditionId;
    m_HiddenQuestGuide.row = row;
    m_HiddenQuestGuide.text.clear();
    m_HiddenQuestGuide.progress = 0;
    m_HiddenQuestGuide.text = BuildGuideText(*row);
    if (!m_bGuideSuppressed) _ShowGuide();
}

void CQuestMgr::SetHiddenQuestProgress(std::uint32_t eventConditionId, std::uint32_t value) {
    if (m_HiddenQuestGuide.eventConditionId == 0 || m_HiddenQuestGuide.eventConditionId != eventConditionId) return;
    m_HiddenQuestGuide.progress = value;
    if (m_bGuideSuppressed) return;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->UpdateHiddenQuestAlram(m_HiddenQuestGuide);
}

void CQuestMgr::CloseHiddenQuest(bool flag) {
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->HideHiddenQuestAlram(flag);
    m_HiddenQuestGuide = HiddenQuestGuide{};
}

void CQuestMgr::ShowPendingHiddenQuest() {
    if (m_bGuideSuppressed && m_HiddenQuestGuide.eventConditionId != 0) _ShowGuide();
    m_bGuideSuppressed = false;
}
