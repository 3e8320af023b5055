// The NPC conversation window beside the quest flow: the speech-text tags,
// the script hook at the end of a chain, free speeches, the affinity bar and
// its tooltip, the reward-slot tooltips and their movie events.
#include <algorithm>
#include <string>
#include <vector>

#include "Engine/VScriptManager.h"
#include "Table/Rows/TB_NPC.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CCustomerGradeMgr.h"
#include "Table/Rows/TB_NPC.h"
#include <cstdint>
#include "Table/Rows/ItemRules.h"
#include "Table/CTableManager.h"
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_CLASS_FORM.h"
#include "Table/Rows/TB_CUSTOMER_BENEFIT.h"
#include "Table/Rows/TB_CUSTOMER_GRADE.h"
#include "Table/Rows/TB_HELPER.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_PACKAGE.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_NPC_SCRIPT.h"
#include "Table/Rows/TB_SPEECH.h"
#include "Table/Rows/TB_SPEECH_STRING.h"
#include "Table/Rows/TB_SPEECH_TAG.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Quest/NPCTalkDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace NpcTalkText {

// Fills in the conversation window's text and side displays from table rows and sends them to the
// movie. FormatSpeechText replaces the tags in a speech, StartSpeech begins a free chain, and
// NotifySpeechComplete reports the end of a chain to the game script. The affinity functions start
// from the row of the NPC being talked to and combine it with the player's grade from
// CCustomerGradeMgr. The movie's hover and click events arrive at the handlers at the end, which
// lead to the tooltips or store a selection.
constexpr std::uint8_t kTagClassWord = 0;
constexpr std::uint8_t kTagUserName = 3;
constexpr const wchar_t* kUserNameTag = L"%username%";
// Class numbers run from 1 to 9 and map to columns 0 to 8. The value has to agree with the array
// size of 9 in ReplaceClassTag and FormatSpeechText.
constexpr int kClassColumns = 9;
constexpr const char* kSpeechHook = "OnCompleteNPCSpeech";
// The affinity texts.
constexpr std::uint32_t kGradeLabelText = 21002;
constexpr std::uint32_t kReachedTitleText = 21027;
constexpr std::uint32_t kNotReachedTitleText = 21028;
constexpr std::uint32_t kPackageLineText = 21007;
// ShowFeelingGiftItem reads this many entries from both itemIds and counts, so neither array may
// be shorter.
constexpr int kPackageEntries = 10;
constexpr int kEquipmentWindow = 1;

// Returns a pointer into the table row, or null for an unknown id. Callers test it and leave out
// the line or the whole tooltip.
const std::wstring* UIText(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? &row->text : nullptr;
}

// The grade label: text 21002 with the decimal grade (empty without it).
std::wstring GradeLabel(int grade) {
    // Kept in a named local so the pointer from c_str stays valid during the call.
    const std::wstring number = std::to_wstring(grade);
    return FormatUITextW(kGradeLabelText, {number.c_str()});
}

// One line of a benefit by its kind, or false for none.
enum class BenefitLine { Percent, ItemName, NpcName, Plain, None };
struct BenefitKindRow {
    int kind;
    BenefitLine line;
};
constexpr BenefitKindRow kBenefitKinds[] = {
    {1, BenefitLine::Percent}, {2, BenefitLine::Percent}, {3, BenefitLine::Percent}, {4, BenefitLine::Percent},
    {5, BenefitLine::Percent}, {6, BenefitLine::Percent}, {10, BenefitLine::Percent}, {7, BenefitLine::ItemName},
    {8, BenefitLine::NpcName}, {9, BenefitLine::Plain},
};
// A kind that is not in the list, such as 0 or 11, gives None, and ShowFeelingGradeToolTip then
// leaves that benefit out.
BenefitLine LineOf(int kind) {
    for (const BenefitKindRow& row : kBenefitKinds)
        if (row.kind == kind) return row.line;
    return BenefitLine::None;
}

// The item's display name through its script row; null when either is
// missing.
const std::wstring* ItemName(std::int64_t itemId) {
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    return script ? &script->markedText : nullptr;
}

// The tooltip state of a hovered grade against the player's grade.
struct GradeTip {
    // 4 is a grade already reached, 2 the next grade when the player can advance, 3 the next grade
    // when not, and 0 a grade further off.
    int state;
    std::uint32_t title;
};
// With a current grade of 3, hovering 3 gives state 4, hovering 4 gives 2 or 3 depending on
// canAdvance, and hovering 5 gives 0.
GradeTip TipOf(int hovered, int current, bool canAdvance) {
    if (hovered <= current) return {4, kReachedTitleText};
    if (hovered == current + 1) return {canAdvance ? 2 : 3, kNotReachedTitleText};
    return {0, kNotReachedTitleText};
}

// Lines joined by line breaks, each after the first on its own line.
void AppendLine(std::wstring& text, const std::wstring& line, bool first) {
    // A flag is used instead of testing for empty text, so an empty first line still keeps its own
    // row.
    if (!first) text += L"\n";
    text += line;
}

}  // namespace NpcTalkText

// ---- Speech-text tags -------------------------------------------------------------------

void NPCTalkDialog_cl::ReplaceAllInText(std::wstring& text, const std::wstring& token, const std::wstring& replacement) {
    // An empty token is found at every position, so without this test the loop would not end.
    if (token.empty()) return;
    std::size_t at = 0;
    while ((at = text.find(token, at)) != std::wstring::npos) {
        text.replace(at, token.size(), replacement);
        // Continues behind the inserted text. A replacement that contains the token is therefore
        // not expanded again, which would otherwise repeat forever.
        at += replacement.size();
    }
}

// Replaces the tag with the word for the local player's class. Without a player, for a class
// outside 1 to 9, or when the string row is missing, the tag stays in the text as written.
void NPCTalkDialog_cl::ReplaceClassTag(std::wstring& text, const std::wstring& tag,
                                       const std::uint32_t (&classTexts)[9]) {
    const CMyPlayer* player = GetMyPlayer();
    const int playerClass = player ? LocalPlayer::GetClass() : 0;
    if (playerClass < 1 || playerClass > NpcTalkText::kClassColumns) return;
    // The class number is one-based, so class 1 reads entry 0 and class 9 reads entry 8.
    const TB_SPEECH_STRING* row = CTableManager::FindSpeechString(classTexts[playerClass - 1]);
    if (row) ReplaceAllInText(text, tag, row->text);
}

void NPCTalkDialog_cl::ReplaceUserNameTag(std::wstring& text, const std::wstring& tag) {
    // A row of the user name kind takes effect only when its tag is exactly %username%. Any other
    // spelling is left in the text.
    if (tag != NpcTalkText::kUserNameTag) return;
    const CMyPlayer* player = GetMyPlayer();
    if (!player) return;
    ReplaceAllInText(text, tag, LocalPlayer::GetNameW());
}

// Works on a copy, so the table's own string is not changed. Rows with a tag kind other than the
// two handled here are passed over.
std::wstring NPCTalkDialog_cl::FormatSpeechText(const std::wstring& text) const {
    std::wstring result = text;
    // The tags are applied one after another to the same string, so a word inserted for an earlier
    // row can itself contain a tag that a later row replaces.
    for (const TB_SPEECH_TAG& row : CTableManager::GetTable<TB_SPEECH_TAG>()) {
        if (row.tagKind == NpcTalkText::kTagClassWord) {
            // ReplaceClassTag takes a reference to an array of exactly nine values, so the columns
            // are copied into one.
            const std::uint32_t classTexts[9] = {row.classTexts[0], row.classTexts[1], row.classTexts[2], row.classTexts[3], row.classTexts[4], row.classTexts[5], row.classTexts[6], row.classTexts[7], row.classTexts[8]};
            ReplaceClassTag(result, row.tag, classTexts);
        } else if (row.tagKind == NpcTalkText::kTagUserName) {
            ReplaceUserNameTag(result, row.tag);
        }
    }
    return result;
}

// ---- The end of a chain and free speeches -----------------------------------------------

void NPCTalkDialog_cl::NotifySpeechComplete() {
    // A null current speech means there is nothing to report, either because none was shown or
    // because this function has already run for it.
    if (!m_pCurSpeech) return;
    // The last row of the chain (a chain that loops ends where it would
    // repeat).
    const TB_SPEECH* last = m_pCurSpeech;
    std::vector<const TB_SPEECH*> walked{last};
    // Follows the plain links without asking whether a row is showable. With A on show and A
    // leading to B and then C, the id of C is reported, even if the player stopped at A or cannot
    // see C.
    while (const TB_SPEECH* next = CTableManager::FindSpeech(last->nextSpeech)) {
        if (std::find(walked.begin(), walked.end(), next) != walked.end()) break;
        walked.push_back(next);
        last = next;
    }
    // One call per chain on show.
    m_pCurSpeech = nullptr;
    IVScriptManager* manager = Vision::GetScriptManager();
    IVScriptInstance* script = manager ? manager->GetGameScript() : nullptr;
    if (!script || !script->HasFunction(NpcTalkText::kSpeechHook)) return;
    // The key is passed as signed decimal text, and the local keeps that text alive for the
    // duration of the call.
    const std::string id = std::to_string(static_cast<std::int32_t>(last->key));
    script->CallFunction(NpcTalkText::kSpeechHook, "s", id.c_str());
}

// An unknown id returns before anything is changed, so the conversation on show stays as it was.
// The first row is shown without the showable test; that test applies from the following step on.
void NPCTalkDialog_cl::StartSpeech(std::int32_t speechId) {
    const TB_SPEECH* row = CTableManager::FindSpeech(speechId);
    if (!row) return;
    m_nFreeSpeechID = speechId;
    // Has to be set before ShowSpeech, which chooses the buttons from m_nState. The history is
    // cleared beforehand for a similar reason: ShowSpeech adds the first row and counts the
    // entries for the back button.
    m_nState = eState_FreeSpeech;
    m_vecSpeechHistory.clear();
    ShowSpeechOnlyButtonLayer();
    ShowSpeech(row);
}

// NextSpeech uses this at the end of a chain to choose between the quest list and closing the
// window. No NPC id or no NPC object counts as no mark.
bool NPCTalkDialog_cl::HasQuestMark() const {
    if (m_dwNpcID == 0) return false;
    CNpc* npc = GetTalkNpc();
    if (!npc) return false;
    // The status is read only after this refresh, so the answer does not rest on an older mark.
    npc->RefreshQuestMark();
    const int status = npc->GetQuestMarkStatus();
    return status == 3 || status == 6 || status == 7;
}

// The result tells whether the window was open on entry. It is true even when no owner panel was
// found and nothing was toggled.
bool NPCTalkDialog_cl::CloseIfOpen() {
    if (!IsOpen()) return false;
    // The panel is looked up on first need and then kept in m_pOwnerPanel, as in
    // ShowRewardTooltip.
    if (!m_pOwnerPanel) m_pOwnerPanel = GetInGamePanel();
    if (m_pOwnerPanel) m_pOwnerPanel->Toggle(kWindowIndex, nullptr);
    return true;
}

// ---- The affinity bar -------------------------------------------------------------------

void NPCTalkDialog_cl::SetFeelingBarVisible(bool visible) { InvokeRoot("SetFeelingBarVisible", {visible}); }

void NPCTalkDialog_cl::SetFeelingToolTipVisible(bool visible) { InvokeRoot("SetFeelingToolTipVisible", {visible}); }

void NPCTalkDialog_cl::SetFeelingToolTipText(const std::wstring& first, const std::wstring& second,
                                             const std::wstring& third, const std::wstring& fourth) {
    InvokeRoot("SetFeelingToolTipText", {first, second, third, fourth});
}

void NPCTalkDialog_cl::SetFeelingBar(int state, const std::wstring& gradeLabel, double progress, double maximum,
                                     int grade) {
    // The movie call takes seven values, with progress and maximum sent once before the grade and
    // once more after it. Their order is part of the interface with the movie.
    InvokeRoot("SetFeelingBar", {state, gradeLabel, progress, maximum, grade, progress, maximum});
}

void NPCTalkDialog_cl::SetFeelingToolTip(int state, const std::wstring& gradeLabel, const std::wstring& npcName,
                                         const std::wstring& title, const std::wstring& benefits, double value,
                                         double maximum) {
    InvokeRoot("SetFeelingToolTip", {state, gradeLabel, npcName, title, benefits, value, maximum});
}

void NPCTalkDialog_cl::SetFeelingToolTipItem(const std::wstring& icon, const std::wstring& frame,
                                             const std::wstring& name, const std::wstring& contents) {
    InvokeRoot("SetFeelingToolTipItem", {icon, frame, name, contents});
}

// Needs an NPC with a table row. Without one it returns before touching the bar, so even its
// visibility stays unchanged.
void NPCTalkDialog_cl::RefreshFeelingBar() {
    CNpc* npc = m_dwNpcID != 0 ? GetTalkNpc() : nullptr;
    const TB_NPC* row = npc ? npc->GetNpcRow() : nullptr;
    if (!row) return;
    const std::uint16_t group = row->affinityGroup;
    const CCustomerGradeMgr& grades = CCustomerGradeMgr::GetInstance();
    const CCustomerGradeMgr::GradeInfo* info = grades.FindGradeInfo(group);
    // The bar is hidden when the player has no grade information for this group. When the
    // information exists but no grade row is found, the bar is visible and its values are not
    // sent.
    SetFeelingBarVisible(info != nullptr);
    if (!info) return;
    const TB_CUSTOMER_GRADE* next = grades.FindGradeRow(group, -1);
    if (!next) return;
    // The bar uses only 2 for can advance and 0 for not, while the tooltip states from TipOf also
    // include 3 and 4.
    const int state = grades.CanAdvanceGrade(group) ? 2 : 0;
    const double maximum = next->maxProgress;
    SetFeelingBar(state, NpcTalkText::GradeLabel(info->grade), info->progress, maximum, info->grade);
}

// Collects everything for the hovered grade first and sends it at the end, so a missing grade row,
// NPC name or title leaves the tooltip's contents as they were.
void NPCTalkDialog_cl::ShowFeelingGradeToolTip(std::int32_t grade) {
    CNpc* npc = m_dwNpcID != 0 ? GetTalkNpc() : nullptr;
    const TB_NPC* npcRow = npc ? npc->GetNpcRow() : nullptr;
    if (!npcRow) return;
    const std::uint16_t group = npcRow->affinityGroup;
    const CCustomerGradeMgr& grades = CCustomerGradeMgr::GetInstance();
    const CCustomerGradeMgr::GradeInfo* info = grades.FindGradeInfo(group);
    // Narrowed to a byte, so the grade has to lie between 0 and 255; 256 would turn into 0.
    const auto hovered = static_cast<std::uint8_t>(grade);
    const TB_CUSTOMER_GRADE* row = grades.FindGradeRow(group, hovered);
    if (!info || !row) return;
    const NpcTalkText::GradeTip tip = NpcTalkText::TipOf(hovered, info->grade, grades.CanAdvanceGrade(group));
    // A reached grade shows a full bar, with value equal to maxProgress. The next grade shows the
    // player's present progress, and grades beyond it stay at 0.
    double value = 0;
    if (tip.state == 4) value = row->maxProgress;
    else if (tip.state != 0) value = info->progress;
    const std::wstring label = NpcTalkText::GradeLabel(hovered);
    const TB_NPC_SCRIPT* npcName = CTableManager::FindNpcScript(npcRow->scriptId);
    const std::wstring* title = NpcTalkText::UIText(tip.title);
    if (!npcName || !title) return;

    std::wstring lines;
    bool first = true;
    // Each benefit adds at most one line. The continue statements inside the switch go on to the
    // next benefit, so a skipped one leaves no blank line and first stays true until a line is
    // really added.
    for (const std::uint32_t benefitId : row->benefits) {
        const TB_CUSTOMER_BENEFIT* benefit = CTableManager::FindCustomerBenefit(benefitId);
        const std::wstring* text = benefit ? NpcTalkText::UIText(benefit->textId) : nullptr;
        if (!text) continue;
        std::wstring line;
        switch (NpcTalkText::LineOf(benefit->kind)) {
        case NpcTalkText::BenefitLine::Percent: {
            // The stored value counts hundredths of a percent, so 1500 is shown as 15. The percent
            // sign is passed as an argument of its own.
            const std::wstring number = std::to_wstring(benefit->value / 100);
            line = FormatTextW(*text, {number.c_str(), L"%"});
            break;
        }
        case NpcTalkText::BenefitLine::ItemName: {
            // Only the first item id of the benefit is used for the name.
            const std::wstring* name = NpcTalkText::ItemName(static_cast<std::int32_t>(benefit->itemIds[0]));
            if (!name) continue;
            line = FormatTextW(*text, {name->c_str()});
            break;
        }
        // This is the name of the NPC being talked to, not one taken from the benefit row.
        case NpcTalkText::BenefitLine::NpcName: line = FormatTextW(*text, {npcName->text.c_str()}); break;
        case NpcTalkText::BenefitLine::Plain: line = *text; break;
        case NpcTalkText::BenefitLine::None: continue;
        }
        NpcTalkText::AppendLine(lines, line, first);
        first = false;
    }
    SetFeelingToolTip(tip.state, label, npcName->text, *title, lines, value, row->maxProgress);
    ShowFeelingGiftItem(static_cast<std::int32_t>(row->giftPackage));
}

// The package is itself an item: its own row supplies the icon, the frame and the name, and the
// package row with the same id supplies the contents. If any of these or the line text is missing,
// nothing is sent.
void NPCTalkDialog_cl::ShowFeelingGiftItem(std::int32_t packageItemId) {
    const TB_ITEM* item = CTableManager::FindItem(packageItemId);
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    const TB_ITEM_PACKAGE* package = CTableManager::FindItemPackage(packageItemId);
    const std::wstring* lineText = NpcTalkText::UIText(NpcTalkText::kPackageLineText);
    if (!item || !script || !package || !lineText) return;
    const std::uint32_t* contents = package->itemIds;
    const std::uint32_t* counts = package->counts;
    // Entry 0 starts the text (empty when its item is missing) and every
    // later entry with an item follows a line break.
    std::wstring lines;
    for (int i = 0; i < NpcTalkText::kPackageEntries; ++i) {
        const std::wstring* name = NpcTalkText::ItemName(contents[i]);
        // An entry whose item or item script cannot be found is left out. With only entries 0 and
        // 2 present, the text has two lines and no gap between them.
        if (!name) continue;
        const std::wstring count = std::to_wstring(static_cast<std::int32_t>(counts[i]));
        // Tests the position and not whether lines already has text, so if entry 0 is missing the
        // text begins with a line break.
        if (i > 0) lines += L"\n";
        lines += FormatTextW(*lineText, {name->c_str(), count.c_str()});
    }
    SetFeelingToolTipItem(script->iconName + L".png", UIManager::GetSlotMaskIconPathW(item->grade),
                          script->markedText, lines);
}

// ---- Reward-slot tooltips ---------------------------------------------------------------

void NPCTalkDialog_cl::ShowRewardTooltip(const std::vector<NPCRewardEntry>& rewards, int index, bool helpers) {
    // The index comes from the movie, so it is checked against the list before use. An empty list
    // refuses every index.
    if (index < 0 || index >= static_cast<int>(rewards.size())) return;
    const NPCRewardEntry& entry = rewards[static_cast<std::size_t>(index)];
    if (entry.kind == NPCRewardEntry::kItem && entry.item) {
        const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(entry.item->classifyId);
        if (!classify || !GetToolTip()) return;
        // Stays null when the equipment window is unavailable, and the tooltip call is then made
        // with null as the worn item.
        const STItemInfo* worn = nullptr;
        if (!m_pOwnerPanel) m_pOwnerPanel = GetInGamePanel();
        if (auto* equipment = m_pOwnerPanel ? m_pOwnerPanel->GetDialogAs<EquipmentDialog_cl>(NpcTalkText::kEquipmentWindow)
                                            : nullptr)
            worn = equipment->FindItemSlot(classify->equipSlot, false);
        const TB_ITEM copy = *entry.item;
        GetToolTip()->ShowItemTooltipWithCompare(copy, worn);
        // Records in m_dwState that a tooltip is up. The flag is set only after the tooltip was
        // really requested, here and in ShowHelperRewardTooltip.
        m_dwState |= eDialogState_ToolTipShown;
        return;
    }
    // The basic rewards pass true for helpers and the choice rewards pass false, so a helper entry
    // in the choice list shows no tooltip.
    if (entry.kind == NPCRewardEntry::kHelper && helpers) ShowHelperRewardTooltip(entry.helper);
}

void NPCTalkDialog_cl::ShowHelperRewardTooltip(const TB_HELPER* helper) {
    if (!helper || !GetToolTip()) return;
    GetToolTip()->ShowMonsterTooltip(*helper);
    m_dwState |= eDialogState_ToolTipShown;
}

// ---- Movie events of the rewards and the affinity bar ----------------------------------

ScaleformListenerResult_t* NPCTalkDialog_cl::onOverRewardSlot(VOnExternalInterfaceCall* call) {
    ShowRewardTooltip(m_vecBasicReward, UIArgInt(call, 0), true);
    return nullptr;
}
ScaleformListenerResult_t* NPCTalkDialog_cl::onOutRewardSlot(VOnExternalInterfaceCall*) {
    RemoveShownTooltip();
    return nullptr;
}
ScaleformListenerResult_t* NPCTalkDialog_cl::onOverChoiceRewardSlot(VOnExternalInterfaceCall* call) {
    ShowRewardTooltip(m_vecChoiceReward, UIArgInt(call, 0), false);
    return nullptr;
}
ScaleformListenerResult_t* NPCTalkDialog_cl::onOutChoiceRewardSlot(VOnExternalInterfaceCall*) {
    RemoveShownTooltip();
    return nullptr;
}
ScaleformListenerResult_t* NPCTalkDialog_cl::onClickChoiceRewardSlot(VOnExternalInterfaceCall* call) {
    // A click outside the list clears an earlier choice by setting it to -1, and clicking the
    // chosen slot again keeps it selected.
    const int slot = UIArgInt(call, 0);
    // Any negative slot is none, as is one past the list.
    m_nSelectedChoiceReward = slot >= 0 && slot < static_cast<int>(m_vecChoiceReward.size()) ? slot : -1;
    return nullptr;
}
ScaleformListenerResult_t* NPCTalkDialog_cl::onClickNpcQuestList(VOnExternalInterfaceCall* call) {
    m_nSelectedEpisodeID = UIArgInt(call, 0);
    return nullptr;
}
ScaleformListenerResult_t* NPCTalkDialog_cl::onOverFeelingBar(VOnExternalInterfaceCall* call) {
    // Bar i shows grade i + 1 (a grade byte).
    int bar = 0;
    // If the argument is refused, the tooltip is neither made visible nor filled.
    if (!UIArgIndex(call, 0, 255, bar)) return nullptr;
    SetFeelingToolTipVisible(true);
    ShowFeelingGradeToolTip(bar + 1);
    return nullptr;
}
ScaleformListenerResult_t* NPCTalkDialog_cl::onOutFeelingBar(VOnExternalInterfaceCall*) {
    SetFeelingToolTipVisible(false);
    return nullptr;
}
// Hovering a locked bar has no effect; both lock handlers only return.
ScaleformListenerResult_t* NPCTalkDialog_cl::onOverFeelingLockBar(VOnExternalInterfaceCall*) { return nullptr; }
ScaleformListenerResult_t* NPCTalkDialog_cl::onOutFeelingLockBar(VOnExternalInterfaceCall*) { return nullptr; }
