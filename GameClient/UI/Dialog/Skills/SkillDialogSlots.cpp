// SkillDialog_cl: the 40 slot records, the main and sub skills' texts and
// tooltips, the break and class-ex skills and the slots' clicks.
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_EMOTICON.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_GESTURE_SLOT_EXTEND.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_LEVELUP_POINT.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_REINFORCE_OPTION.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_OPTION.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "Table/Rows/TB_SKILL_SLOT_EXTEND.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_VOICERING.h"
#include "Table/Rows/TB_WIN_POSE.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialogRows.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "Combat/SkillLookups.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CHelperManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CUISoundManager.h"
#include "System/General.h"
#include <cstdint>
#include "Table/Rows/ItemRules.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/GestureRecords.h"
#include "Network/Records/SkillRecords.h"
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "Engine/TextConvert.h"
#include "Manager/COptionManager.h"
#include "UiMovie/VScaleformValue.h"
#include "UiMovie/ScaleformMovie.h"
#include "UI/Framework/VUserInterfaceMovie.h"

// ---- The 40 slot records -------------------------------------------------------------

namespace SkillWindowSlots {
// Searches the class's base-skill divide ids. Zero is refused before the search, because a skill
// without a divide id would otherwise match a column that holds 0 and be marked as a base skill.
bool IsBaseSkill(const TB_CHARACTER_INFO& r, std::uint32_t divideId) {
    return divideId != 0 && std::find(std::begin(r.baseSkillDivides), std::end(r.baseSkillDivides), divideId) !=
                                std::end(r.baseSkillDivides);
}

constexpr std::uint32_t kLearnText = 7011;
constexpr std::uint32_t kLevelText = 7008;
constexpr std::uint32_t kMaximumText = 7015;
constexpr std::uint32_t kPointsText = 7013;
constexpr std::uint32_t kBranchText = 7010;
// Compared with the row's type column, and only while the current set key is 1; SetSkillList then
// shows the skill as 1 of 1 with the maximum text.
constexpr std::uint8_t kCompleteInSecondSet = 10;
constexpr std::uint8_t kPassiveSkill = 1;
// Compared with usageKind, like kToggleSkill. kPassiveSkill is also 1 but is compared with kind,
// so the two constants are not interchangeable.
constexpr std::uint8_t kJumpSkill = 1;
constexpr std::uint8_t kToggleSkill = 6;
// The log line of a chain row that names itself as its next row ("(id)" follows).
constexpr const char* kWrongChainText = "Wrong skill table data. Build_Up_Skill_ID and Skill_Index is same.";

// Learn state -> info type and text (the required level filled in for state 1).
struct MainInfoRule {
    // The value GetQuickSlotSkillInfo returns for the slot; GetMainSkillInfo takes the first entry
    // with an equal state.
    int state;
    // The info type handed to the movie. Type 0 also makes SetSkillList and RefreshMainSkill
    // append the point cost to the text.
    int type;
    std::uint32_t text;
    // Set when the text has a number to fill in. The other texts are fetched without formatting.
    bool requiredLevel;
};
// State 7 is the one entry that yields type 0, so it is the state whose text gets a cost label;
// SetSkillList also counts it as learnable. States 0, 2 and 7 share one text and differ only in
// type.
constexpr MainInfoRule kMainInfoRules[] = {
    {0, 1, kLearnText, false}, {1, 1, kLevelText, true},    {2, 1, kLearnText, false},
    {3, 1, kPointsText, false}, {4, 1, 7014, false},        {5, 1, 7009, false},
    {6, 2, kMaximumText, false}, {7, 0, kLearnText, false},
};

// What the branch rules look at.
struct BranchView {
    // A reference, so a view must not outlive the row it was built from. SubSkillInfo builds one
    // on its stack and drops it on return.
    const TB_DIVERGENCE& branch;
    const TB_DIVERGENCE* chosen;  // the slot's chosen branch row
    const TB_DIVERGENCE* next;    // the row the chosen row's next-level id names
    // True only when a chosen row exists, so a rule that has tested sameGroup may dereference
    // chosen without another null check.
    bool sameGroup;
    // Tests the slot's current row alone. FindBranchId may have found the branch on a later row of
    // the chain, and then this is false and the branch cannot be learned yet.
    bool namesBranch;             // the slot's row names a branch 0 or 1 id
    int level;
    int promotion;
    int freePoints;
};
// How SubSkillInfo builds the text. kNextLevel and kNextCost read view.next, so a rule may use
// them only where next is known to be non-null; kBranchLevel reads the branch row, which is always
// there.
enum class BranchText { kText, kEmpty, kNextLevel, kBranchLevel, kNextCost };
// One line of the decision table: the test, then the info type, the text and whether the branch
// can be learned. Order carries meaning. With a chosen row in the same group, the third rule
// catches a missing next row, which lets the rules after it dereference next. A chosen row of
// another group ends at the empty text, so the rules below it see only slots with no choice made.
// Example: player level 50 and a next row requiring 55 stops at the first rule with type 1 and 55
// in the text.
struct BranchRule {
    bool (*holds)(const BranchView&);
    int type;
    BranchText kind;
    std::uint32_t text;
    bool learnable;
};
// The first rule that holds answers.
constexpr BranchRule kBranchRules[] = {
    {[](const BranchView& v) { return v.sameGroup && v.next && v.level < v.next->requiredLevel; }, 1,
     BranchText::kNextLevel, kLevelText, false},
    {[](const BranchView& v) { return v.sameGroup && v.chosen->level >= v.branch.maxLevel; }, 2, BranchText::kText,
     kMaximumText, false},
    // Below its maximum without a next-level row: nothing can be checked, the branch stays locked.
    {[](const BranchView& v) { return v.sameGroup && !v.next; }, 1, BranchText::kText, kBranchText, false},
    {[](const BranchView& v) { return v.sameGroup && v.next->pointCost > v.freePoints; }, 1, BranchText::kText,
     kPointsText, false},
    {[](const BranchView& v) { return v.sameGroup && v.namesBranch; }, 0, BranchText::kNextCost, 0, true},
    {[](const BranchView& v) { return v.sameGroup; }, 1, BranchText::kNextLevel, kLevelText, false},
    {[](const BranchView& v) { return v.chosen != nullptr; }, 1, BranchText::kEmpty, 0, false},
    {[](const BranchView& v) { return v.level < v.branch.requiredLevel; }, 1, BranchText::kBranchLevel, kLevelText,
     false},
    {[](const BranchView& v) { return v.promotion < v.branch.requiredPromotion; }, 1, BranchText::kEmpty, 0, false},
    {[](const BranchView& v) { return v.branch.pointCost > v.freePoints; }, 1, BranchText::kText, kPointsText, false},
    {[](const BranchView& v) { return v.namesBranch; }, 0, BranchText::kText, kBranchText, true},
    {[](const BranchView&) { return true; }, 1, BranchText::kBranchLevel, kLevelText, false},
};

// Appends the cost in brackets: an empty text and cost 3 give "(3SP)".
std::wstring CostLabel(const std::wstring& text, int cost) { return text + L"(" + std::to_wstring(cost) + L"SP)"; }
// A missing script row yields an empty string instead of a bare ".png", so the movie gets no path
// to a file without a name.
std::wstring IconOfScript(std::uint16_t scriptId) {
    const TB_SKILL_SCRIPT* script = CTableManager::FindSkillScript(scriptId);
    return script ? script->iconName + L".png" : std::wstring();
}

// One slot record before it becomes a movie object.
struct SlotRecord {
    // Stays at its defaults when the chain names no such branch or the player's promotion is below
    // the one the branch requires.
    struct Branch {
        std::wstring icon;
        int infoType = 0;
        std::wstring text;
        int count = 0;
        int maximum = 0;
        bool unlock = false;
        int grade = 0;
    };
    int slot = 0;
    bool use = false;
    std::wstring icon;
    int infoType = 0;
    std::wstring text;
    int count = 0;
    int maximum = 0;
    bool unlock = false;
    bool showArrow = false;
    bool enableArrow = false;
    Branch branch[2];
    int grade = 0;
    bool active = false;
    std::wstring name;
    bool burning = false;
    bool baseSkill = false;
    bool jump = false;
    bool toggleVisible = false;
    bool toggleOn = false;
};

using Value = Scaleform::GFx::Value;
enum class PropertyType { kNumber, kBool, kInt, kText };
// The getters are lambdas without captures, so they convert to plain function pointers and the
// table can be constexpr.
struct SlotProperty {
    const char* name;
    PropertyType type;
    Value (*get)(const SlotRecord&);
};
// Converts to double, the type Scaleform uses for ordinary numbers. The grade properties bypass
// this helper and pass their int directly.
inline Value Num(int v) { return Value(static_cast<double>(v)); }
// The 33 properties in the order the movie reads them.
constexpr SlotProperty kSlotProperties[] = {
    {"iSlotIndex", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.slot); }},
    {"bSlotUse", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.use); }},
    {"strMainSkillIconURL", PropertyType::kText, [](const SlotRecord& r) { return Value(r.icon); }},
    {"byMainSkillInfoType", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.infoType); }},
    {"strMainSkillInfoDesc", PropertyType::kText, [](const SlotRecord& r) { return Value(r.text); }},
    {"iMainSkillCount", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.count); }},
    {"iMainSkillMaxCount", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.maximum); }},
    {"bMainSkillUnlock", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.unlock); }},
    {"bShowSlotArrow", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.showArrow); }},
    {"bEnableSlotArrow", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.enableArrow); }},
    {"strSubSkill_IconURL0", PropertyType::kText, [](const SlotRecord& r) { return Value(r.branch[0].icon); }},
    {"bySubSkill_InfoType0", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.branch[0].infoType); }},
    {"strSubSkill_InfoDesc0", PropertyType::kText, [](const SlotRecord& r) { return Value(r.branch[0].text); }},
    {"iSubSkill_Count0", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.branch[0].count); }},
    {"iSubSkill_MaxCount0", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.branch[0].maximum); }},
    {"bSubSkill_Unlock0", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.branch[0].unlock); }},
    {"strSubSkill_IconURL1", PropertyType::kText, [](const SlotRecord& r) { return Value(r.branch[1].icon); }},
    {"bySubSkill_InfoType1", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.branch[1].infoType); }},
    {"strSubSkill_InfoDesc1", PropertyType::kText, [](const SlotRecord& r) { return Value(r.branch[1].text); }},
    {"iSubSkill_Count1", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.branch[1].count); }},
    {"iSubSkill_MaxCount1", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.branch[1].maximum); }},
    {"bSubSkill_Unlock1", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.branch[1].unlock); }},
    {"iMainSkillAwakeningGrade", PropertyType::kInt, [](const SlotRecord& r) { return Value(r.grade); }},
    {"iSubSkill_AwakeningGrade0", PropertyType::kInt, [](const SlotRecord& r) { return Value(r.branch[0].grade); }},
    {"iSubSkill_AwakeningGrade1", PropertyType::kInt, [](const SlotRecord& r) { return Value(r.branch[1].grade); }},
    {"bIsActiveSkill", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.active); }},
    {"strMainSkillName", PropertyType::kText, [](const SlotRecord& r) { return Value(r.name); }},
    {"bBurningSkill", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.burning); }},
    {"bCharacterBaseSkill", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.baseSkill); }},
    {"bJumpSkill", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.jump); }},
    {"bVisibleToggleOption", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.toggleVisible); }},
    {"bToggleOption", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.toggleOn); }},
};
// Ties the table to the count declared in the class, so adding or removing a property without
// changing that constant fails to compile.
static_assert(std::size(kSlotProperties) == SkillDialog_cl::kSlotProperties);
}  // namespace SkillWindowSlots

// Looks the slot's learn state up in kMainInfoRules and fills text from the matching entry. The
// text comes back without a cost; a caller that gets type 0 adds it with CostLabel. The slot is
// not range-checked here.
int SkillDialog_cl::GetMainSkillInfo(int slot, std::wstring& text) const {
    namespace S = SkillWindowSlots;
    const CMySkillList& skills = CMySkillList::GetInstance();
    const int state = skills.GetQuickSlotSkillInfo(slot);
    for (const S::MainInfoRule& rule : S::kMainInfoRules) {
        if (rule.state != state) continue;
        text = rule.requiredLevel ? FormatUITextNumberW(rule.text, skills.GetSlotRequiredLevel(slot))
                                  : GetUITextW(rule.text);
        return rule.type;
    }
    // Reached for a state the table does not list; the slot then shows the learn text with type 1,
    // so no cost is appended.
    text = GetUITextW(S::kLearnText);
    return 1;
}

// Evaluates kBranchRules for one branch and reports its info type, text and whether it can be
// learned. The caller passes the free points, so the answer depends on the rows, those points and
// the player's level and promotion. Example: nothing chosen, requirements met, cost 2 with 3
// points free and a branch id on the slot's own row gives type 0 and learnable true.
int SkillDialog_cl::SubSkillInfo(const TB_SKILL& row, const TB_DIVERGENCE& branch, const TB_DIVERGENCE* chosen,
                                 int freePoints, std::wstring& text, bool& learnable) {
    namespace S = SkillWindowSlots;
    const CMyPlayer* me = GetMyPlayer();
    // A next id of 0 ends the branch's levels and leaves next null without a table lookup. Without
    // a player, level and promotion count as 0, so a branch with a requirement above 0 stays
    // locked.
    const S::BranchView view{branch,
                             chosen,
                             chosen && chosen->nextId ? CTableManager::FindDivergence(chosen->nextId) : nullptr,
                             chosen && chosen->groupId == branch.groupId,
                             S::BranchOf(row, 0) != 0 || S::BranchOf(row, 1) != 0,
                             me ? me->GetLevel() : 0,
                             me ? me->GetPromotionLevel() : 0,
                             freePoints};
    // The last rule accepts everything, so the loop always returns; the lines after it give the
    // function a locked result if that entry is ever removed.
    for (const S::BranchRule& rule : S::kBranchRules) {
        if (!rule.holds(view)) continue;
        switch (rule.kind) {
        case S::BranchText::kText: text = GetUITextW(rule.text); break;
        case S::BranchText::kEmpty: text.clear(); break;
        case S::BranchText::kNextLevel: text = FormatUITextNumberW(rule.text, view.next->requiredLevel); break;
        case S::BranchText::kBranchLevel: text = FormatUITextNumberW(rule.text, branch.requiredLevel); break;
        case S::BranchText::kNextCost: text = S::CostLabel(L"", view.next->pointCost); break;
        }
        learnable = rule.learnable;
        return rule.type;
    }
    learnable = false;
    return 1;
}

// Returns the first branch id found on the start row or on the rows that follow it through
// nextSkillId, or 0 if there is none. Example: row 100 names no branch and leads to row 101, which
// names 9; the result is 9. This lets a slot show a branch before its skill has reached the row
// that opens it. Any branch value other than 0 reads the second column.
std::uint32_t SkillDialog_cl::FindBranchId(const TB_SKILL& start, int branch, const char* wrongText) {
    const TB_SKILL* row = &start;
    // The step limit ends the walk when the table data forms a loop over several rows, which the
    // self-reference test below does not catch.
    for (int step = 0; row && step < kBranchWalkLimit; ++step) {
        if (const std::uint32_t id = SkillWindowSlots::BranchOf(*row, branch); id > 0) return id;
        const std::uint32_t next = row->nextSkillId;
        // A row that leads to itself would repeat until the limit, so it is logged with the
        // caller's text and treated as having no branch.
        if (next == row->key) {
            CDebugLog::ShowLog(1, "SkillDialog_cl::FindBranchId>> %s (%u)", wrongText, next);
            return 0;
        }
        row = next ? CTableManager::FindSkill(next) : nullptr;
    }
    return 0;
}

// Rebuilds the whole slot list: it clears the movie's list, fills one SlotRecord per slot, turns
// each into a movie object through kSlotProperties and passes them all in a single call.
// RefreshMainSkill and RefreshSubSkills update single slots afterwards and must keep to the same
// rules.
void SkillDialog_cl::SetSkillList() {
    namespace S = SkillWindowSlots;
    InvokeMovieValue(kValueName, "ResetClassSkill");
    VSmartPtr<VScaleformValue> clip = GetMovieValue(kValueName);
    // Arrays and objects have to be created by the movie that will receive them. Without a movie
    // the method stops before it resets the learnable count, which keeps its previous value.
    Scaleform::GFx::Movie* movie = clip ? clip->GetGFxValue().GetMovie() : nullptr;
    if (!movie) return;
    m_iLearnableCount = 0;
    const CMyPlayer* me = GetMyPlayer();
    const int promotion = me ? me->GetPromotionLevel() : 0;
    const bool exSkill = me && me->IsClassExSkillAvailable();
    const TB_CHARACTER_INFO* info = me ? me->GetCharacterInfoRow() : nullptr;
    const CMySkillList& skills = CMySkillList::GetInstance();
    const int setKey = skills.GetCurrentSkillSet();
    const ClassFormSkillSet* set = skills.GetSkillSet(setKey);

    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (int i = 0; i < kSlotCount; ++i) {
        S::SlotRecord record;
        record.slot = i;
        // A missing set leaves every slot pointer null, so the movie still receives kSlotCount
        // records, all of them empty.
        const SkillSlotRecord* slot = set ? &set->divide[i] : nullptr;
        const TB_SKILL* row = slot && slot->skillId ? CTableManager::FindSkill(slot->skillId) : nullptr;
        if (row) {
            if (skills.GetQuickSlotSkillInfo(i) == 7) ++m_iLearnableCount;
            record.use = true;
            record.icon = MakeSkillIconPathW(slot->skillId);
            record.name = GetSkillNameText(slot->skillId);
            // Every kind except passive counts as active here, whereas OnRClickIcon and
            // GetSlotSkill demand kActiveSkill exactly.
            record.active = row->kind != S::kPassiveSkill;
            record.grade = row->requiredPromotion;
            record.unlock = skills.IsSlotLearnedOrLearnable(i);
            record.infoType = GetMainSkillInfo(i, record.text);
            record.count = slot->level;
            record.maximum = slot->maxLevel;
            // Must follow GetMainSkillInfo, whose result it replaces, and precede the cost step
            // below: with type 2 in place no cost is appended to the maximum text.
            if (setKey == 1 && row->type == S::kCompleteInSecondSet) {
                record.maximum = 1;
                record.infoType = 2;
                record.text = GetUITextW(S::kMaximumText);
            }
            if (record.infoType == 0) {
                // An unlearned skill costs what its own row says; a learned one costs what the
                // next row says. At level 2 with a next row costing 3, the text ends in "(3SP)".
                // If there is no next row, the current row's cost is used.
                const TB_SKILL* next = slot->level > 0 && row->nextSkillId
                                           ? CTableManager::FindSkill(row->nextSkillId)
                                           : nullptr;
                record.text = S::CostLabel(record.text, (next ? *next : *row).pointCost);
            }
            record.showArrow = slot->linkedSkill > 0;
            // The arrow appears as soon as a linked skill exists but is enabled only once this
            // skill has at least one level.
            record.enableArrow = record.showArrow && slot->level > 0;
            // Only the use flag is taken back; the icon, name and grade stay filled so that the
            // movie still receives them.
            if (promotion < row->requiredPromotion) record.use = false;
            const TB_DIVERGENCE* chosen = slot->divergence ? CTableManager::FindDivergence(slot->divergence) : nullptr;
            for (int b = 0; b < 2; ++b) {
                const std::uint32_t id = FindBranchId(*row, b, S::kWrongChainText);
                const TB_DIVERGENCE* branch = id ? CTableManager::FindDivergence(id) : nullptr;
                if (!branch || promotion < branch->requiredPromotion) continue;
                S::SlotRecord::Branch& out = record.branch[b];
                out.icon = S::IconOfScript(branch->scriptId);
                out.text = GetUITextW(S::kBranchText);
                out.infoType = GetSubSkillInfo(*row, *branch, chosen, out.text, out.unlock);
                // The chosen row stands for this branch only if both share a group. Example: a
                // chosen row at level 2 of 3 shows 2 of 3 on its own branch, while the other
                // branch shows 0 and its own row's maximum.
                const bool same = chosen && chosen->groupId == branch->groupId;
                const TB_DIVERGENCE& shown = same ? *chosen : *branch;
                out.count = same ? chosen->level : 0;
                out.maximum = shown.maxLevel;
                out.grade = shown.requiredPromotion;
            }
            record.burning = exSkill && row->burning == 1;
            record.baseSkill = info && S::IsBaseSkill(*info, row->divideId);
            record.jump = row->usageKind == S::kJumpSkill;
            record.toggleVisible = row->usageKind == S::kToggleSkill;
            // The slot's extra value counts as the toggle state only for toggle skills; for other
            // skills it is ignored here.
            record.toggleOn = record.toggleVisible && slot->extra != 0;
        }
        Scaleform::GFx::Value object;
        movie->CreateObject(&object);
        // Copies the record into the object in table order; a field without a table entry never
        // reaches the movie.
        for (const S::SlotProperty& property : S::kSlotProperties) object.SetMember(property.name, property.get(record));
        list.PushBack(object);
    }
    InvokeMovieValue(kValueName, "SetSkillList", {list});
}

// ---- One slot, the break skills and the ex skill ------------------------------------------

namespace SkillWindowSlots {
// tb_Skill kind of an active skill.
constexpr std::uint8_t kActiveSkill = 2;
constexpr const char* kWrongChainText3 = "Wrong skill table data(3). Build_Up_Skill_ID and Skill_Index is same.";

// Break type -> kind, label and the hovered label.
struct BreakKind {
    // Matched against the row's breakType. The hovered label differs from the plain one for type 3
    // only.
    std::uint8_t type;
    int kind;
    std::uint32_t label;
    std::uint32_t hoveredLabel;
};
constexpr BreakKind kBreakKinds[] = {{1, 0, 7007, 7007}, {2, 1, 7018, 7018}, {3, 2, 7020, 7022}};
constexpr std::uint32_t kExLabelText = 7019;
constexpr std::uint32_t kExAvailableText = 7021;
// First of six consecutive key actions, so SetKeyTexts reads actions 13 to 18.
constexpr int kFirstSkillKeyAction = 13;
constexpr int kSkillKeyActions = 6;
}  // namespace SkillWindowSlots

// Updates one slot in place. Every lookup comes before the first movie call, so an invalid or
// empty slot or a missing table row leaves the movie's slot untouched instead of half updated.
void SkillDialog_cl::RefreshMainSkill(int slot) {
    namespace S = SkillWindowSlots;
    if (slot < 0 || slot >= kSlotCount) return;
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set || set->divide[slot].skillId == 0) return;
    const SkillSlotRecord& record = set->divide[slot];
    const std::wstring name = GetSkillNameText(record.skillId);
    const bool open = skills.IsSlotLearnedOrLearnable(slot);
    std::wstring text;
    const int type = GetMainSkillInfo(slot, text);
    const TB_SKILL* row = CTableManager::FindSkill(record.skillId);
    if (!row) return;
    std::wstring label = text;
    if (type == 0) {
        const std::uint32_t nextId = row->nextSkillId;
        // Same cost rule as in SetSkillList: the next row's cost once the skill has a level,
        // otherwise its own. Change both together, or a refreshed slot shows another cost than the
        // rebuilt list.
        const TB_SKILL* next = record.level > 0 && nextId ? CTableManager::FindSkill(nextId) : nullptr;
        label = S::CostLabel(text, (next ? *next : *row).pointCost);
    }
    const double index = slot;
    InvokeMovieValue(kValueName, "SetMainSkillCount",
                     {index, static_cast<double>(record.level), static_cast<double>(record.maxLevel), name});
    // The lock call gets the plain text, while the info-type call after it gets the label that may
    // carry the cost.
    InvokeMovieValue(kValueName, "SetMainSkillLock", {index, open, text});
    InvokeMovieValue(kValueName, "SetMainSkillInfoType", {index, static_cast<double>(type), label});
    InvokeMovieValue(kValueName, "SetMainSkillArrow", {index, record.linkedSkill > 0 && record.level > 0});
    InvokeMovieValue(kValueName, "SetMainSkillAutoUse", {index, record.extra != 0});
}

// Gathers the slot's skill row, its chosen branch row and the row of the requested branch. It
// returns true even if the branch row is null, so callers must test rows.branch themselves; false
// means the slot has no usable skill at all.
bool SkillDialog_cl::_FindBranchRows(int slot, int branch, BranchRows& rows) {
    namespace S = SkillWindowSlots;
    // Cleared first, so a caller never sees rows left from an earlier lookup when this returns
    // false.
    rows = BranchRows{};
    if (slot < 0 || slot >= kSlotCount) return false;
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set) return false;
    const SkillSlotRecord& record = set->divide[slot];
    rows.skill = record.skillId ? CTableManager::FindSkill(record.skillId) : nullptr;
    if (!rows.skill) return false;
    rows.chosen = record.divergence ? CTableManager::FindDivergence(record.divergence) : nullptr;
    // Passes a log text of its own, so a self-referencing chain found here can be told apart in
    // the log from one found by SetSkillList.
    const std::uint32_t id = FindBranchId(*rows.skill, branch, S::kWrongChainText3);
    rows.branch = id ? CTableManager::FindDivergence(id) : nullptr;
    return true;
}

void SkillDialog_cl::RefreshSubSkills(int slot) {
    namespace S = SkillWindowSlots;
    for (int b = 0; b < 2; ++b) {
        BranchRows rows;
        // A failure concerns the slot, not the branch, so the second branch would fail as well and
        // the loop ends. A missing branch row below skips just that one.
        if (!_FindBranchRows(slot, b, rows)) return;
        if (!rows.branch) continue;
        const TB_DIVERGENCE* branch = rows.branch;
        const TB_DIVERGENCE* chosen = rows.chosen;
        std::wstring text = GetUITextW(S::kBranchText);
        bool learnable = false;
        const int type = GetSubSkillInfo(*rows.skill, *branch, chosen, text, learnable);
        const bool same = chosen && chosen->groupId == branch->groupId;
        const double index = slot;
        const double which = b;
        InvokeMovieValue(kValueName, "SetSubSkillCount",
                         {index, which, static_cast<double>(same ? chosen->level : 0),
                          static_cast<double>((same ? *chosen : *branch).maxLevel)});
        InvokeMovieValue(kValueName, "SetSubSkillLock", {index, which, learnable});
        InvokeMovieValue(kValueName, "SetSubSkillInfoType", {index, which, static_cast<double>(type), text});
    }
}

bool SkillDialog_cl::IsSkillLocked(int slot) {
    return !CMySkillList::GetInstance().IsSlotLearnedOrLearnable(slot);
}

// Asks the same rule table that labels the branch and keeps only the learnable flag. If the slot
// or branch has no row the answer is locked, so a caller needs no separate existence check.
bool SkillDialog_cl::IsUpgradeLocked(int slot, int branch) {
    BranchRows rows;
    if (!_FindBranchRows(slot, branch, rows) || !rows.branch) return true;
    std::wstring text;
    bool learnable = false;
    SubSkillInfo(*rows.skill, *rows.branch, rows.chosen, CMySkillList::GetInstance().GetAvailablePoints(-1), text,
                 learnable);
    return !learnable;
}

// Returns the row that learning the branch would lead to: the branch's first row if nothing of its
// group is chosen, otherwise the row after the chosen one, or null at the end of the levels. It
// checks neither points nor level nor whether the other branch is taken; IsUpgradeLocked answers
// that.
const TB_DIVERGENCE* SkillDialog_cl::FindUpgradeRow(int slot, int branch) {
    namespace S = SkillWindowSlots;
    BranchRows rows;
    if (!_FindBranchRows(slot, branch, rows) || !rows.branch) return nullptr;
    if (!rows.chosen || rows.chosen->groupId != rows.branch->groupId) return rows.branch;
    return rows.chosen->nextId ? CTableManager::FindDivergence(rows.chosen->nextId) : nullptr;
}

void SkillDialog_cl::RefreshSkillSlot(int slot, bool breakSkill) {
    // Cleared before any early return, so a request does not stay pending when the set is missing
    // or the slot is out of range.
    m_bLearnRequested = false;
    CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set) return;
    if (breakSkill) {
        // Break skills live in basicAttack, which has its own size, so the index is checked
        // against kBasicSlots and not kSlotCount.
        if (slot < 0 || slot >= ClassFormSkillSet::kBasicSlots) return;
        InvokeRoot("BreakSkillOpen", {static_cast<double>(set->basicAttack[slot].skillId)});
        return;
    }
    if (slot < 0 || slot >= kSlotCount) return;
    RefreshMainSkill(slot);
    RefreshSubSkills(slot);
    // A linked skill has a slot of its own in the list, which is redrawn along with this one. The
    // range test covers a linked skill without a slot, and the comparison with slot avoids a
    // second redraw of the same one.
    if (const std::uint32_t linked = set->divide[slot].linkedSkill; linked > 0) {
        const int other = skills.FindSkillSlot(linked);
        if (other >= 0 && other < kSlotCount && other != slot) {
            RefreshMainSkill(other);
            RefreshSubSkills(other);
        }
    }
}

// Serves two calls: hovered fills the tooltip and may start its video, otherwise the button gets
// its icon and label. A missing skill or script row ends both before any icon or tooltip is set.
void SkillDialog_cl::ShowBreakSkill(int index, bool hovered) {
    namespace S = SkillWindowSlots;
    if (index < 0 || index >= ClassFormSkillSet::kBasicSlots) return;
    if (!hovered) InvokeMovieValue(kValueName, "SetBreakButtonEnabled", {index, false});
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    const std::uint32_t id = set ? set->basicAttack[index].skillId : 0;
    const TB_SKILL* row = id ? CTableManager::FindSkill(id) : nullptr;
    const TB_SKILL_SCRIPT* script = row ? CTableManager::FindSkillScript(row->scriptId) : nullptr;
    if (!script) return;
    const std::wstring icon = MakeSkillIconPathW(id);
    const std::wstring image = TextConvert::Utf8ToWide(MakeSkillSubIconPath(id).AsChar());
    int kind = 0;
    std::wstring label;
    std::wstring hoveredLabel;
    // A break type that is not in the table keeps kind 0 and empty labels.
    for (const S::BreakKind& k : S::kBreakKinds) {
        if (k.type != row->breakType) continue;
        kind = k.kind;
        label = GetUITextW(k.label);
        hoveredLabel = GetUITextW(k.hoveredLabel);
    }
    if (hovered) {
        // A video name of "0" marks a skill without a clip. With a clip the still image is passed
        // empty, so the tooltip receives one or the other.
        const bool clip = script->videoName != L"0";
        if (clip) PlayTooltipPreview(TextConvert::WideToUtf8(script->videoName) + ".avi");
        InvokeMovieValue(kValueName, "SetBreakSkillProperties",
                         {static_cast<double>(kind), icon, clip ? std::wstring() : image, hoveredLabel,
                          script->markedText, L"", script->description});
        return;
    }
    InvokeMovieValue(kValueName, "SetBreakSkillIcon", {kind, icon, label});
    InvokeMovieValue(kValueName, "SetBreakButtonEnabled", {kind, true});
}

// Shows or hides the ex button first, then fills the button or the tooltip. The button is already
// visible when a missing script row ends the method, and it then gets no new icon.
void SkillDialog_cl::ShowExSkill(bool hovered) {
    namespace S = SkillWindowSlots;
    const CMySkillList& skills = CMySkillList::GetInstance();
    if (!skills.HasExSkill()) {
        InvokeMovieValue(kValueName, "SetExBtnVisible", {false});
        return;
    }
    InvokeMovieValue(kValueName, "SetExBtnVisible", {true});
    const TB_SKILL* row = CTableManager::FindSkill(skills.GetExSkill(0));
    const TB_SKILL_SCRIPT* script = row ? CTableManager::FindSkillScript(row->scriptId) : nullptr;
    if (!script) return;
    // Texts of any length (the icon names are table text).
    const std::wstring icon = script->iconName + L".png";
    const std::wstring image = script->imageName + L".png";
    const std::wstring label = GetUITextW(S::kExLabelText);
    if (!hovered) {
        InvokeMovieValue(kValueName, "SetBreakSkillIcon", {kExSkillIndex, icon, label});
        return;
    }
    const bool clip = script->videoName != L"0";
    if (clip) PlayTooltipPreview(TextConvert::WideToUtf8(script->videoName) + ".avi");
    const CMyPlayer* me = GetMyPlayer();
    // The extra paragraph is added only while the player can use the ex skill; the plain
    // description is sent otherwise.
    const std::wstring description = me && me->IsClassExSkillAvailable()
                                         ? script->description + L"\n\n" + GetUITextW(S::kExAvailableText)
                                         : script->description;
    InvokeMovieValue(kValueName, "SetExSkillProperties",
                     {icon, clip ? std::wstring() : image, label, script->markedText, L"", description});
}

// Plays a video on the tooltip's bitmap through a new movie widget, which the dialog keeps so that
// it survives this call. The new widget is constructed before the assignment destroys the old one.
// Without a panel or movie the old preview stays as it is.
void SkillDialog_cl::PlayTooltipPreview(const std::string& file) {
    InGamePanel_cl* panel = _Panel();
    VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
    if (!movie) return;
    // A stopped widget takes no other video: the old one goes with its video.
    m_pPreview = std::make_unique<VUserInterfaceMovie>(movie);
    // A video that does not start is only logged; the tooltip is still filled by the caller.
    if (!m_pPreview->Play(kTooltipBitmap, file.c_str(), kTooltipBitmapWidth, kTooltipBitmapHeight, 1, 0, 0))
        CDebugLog::ShowLog(1, "SkillDialog_cl::PlayTooltipPreview>> %s did not start", file.c_str());
}

void SkillDialog_cl::SetKeyTexts() {
    namespace S = SkillWindowSlots;
    std::vector<std::wstring> texts;
    for (int i = 0; i < S::kSkillKeyActions; ++i)
        texts.push_back(COptionManager::GetInstance().GetKeyText(S::kFirstSkillKeyAction + i));
    // The key texts are read once and sent to both clips; a clip that is not there is skipped
    // without affecting the other.
    for (const char* clip : {kValueName, kSocialClip}) {
        VSmartPtr<VScaleformValue> value = GetMovieValue(clip);
        if (!value) continue;
        VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
        for (const std::wstring& text : texts) args->Add(text.c_str());
        // Compares pointers, not characters, which works because clip was copied from these very
        // constants in the loop's list. The strings in texts live past this call, so the pointers
        // from c_str stay valid.
        value->Invoke(clip == kValueName ? "SetSkillKeyText" : "SetSocialKeyText", args.GetPtr());
    }
}

// Puts the hovered skill into the first free quick-slot place and returns true if it did. On tab 3
// the click goes to the social entries instead. No free place, a flying player or an unsuitable
// skill gives false and changes nothing.
bool SkillDialog_cl::OnRClickIcon(int slot) {
    namespace S = SkillWindowSlots;
    if (m_iCurrentTab == 3) return _RClickSocialEntry(slot);
    if (m_iCurrentTab != 1 && m_iCurrentTab != 2) return false;
    const CMyPlayer* me = GetMyPlayer();
    if (!me || me->IsFlying()) return false;
    // The skill to place is the hovered one, so the tooltip has to be up; slot itself serves only
    // for the learned-level check below.
    if (!(m_dwState & eDialogState_ToolTipShown) || m_uHoveredSkill == 0 || slot < 0 || slot >= kSlotCount) return false;
    const TB_SKILL* row = CTableManager::FindSkill(m_uHoveredSkill);
    if (!row || row->kind != S::kActiveSkill || row->usageKind == S::kJumpSkill)
        return false;
    CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set || set->divide[slot].level == 0) return false;
    SkillQuickSlotPage* page = skills.FindSkillPage(m_iCurrentPage);
    if (!page) return false;
    // Limits the search to the places the set has unlocked, and never beyond the size of a group.
    const int rows = std::min<int>(set->extensionCount, CMySkillList::kGroupSize);
    const auto skill = static_cast<std::int32_t>(m_uHoveredSkill);
    // The position is the outer loop, so position 0 is tried in every group before position 1 in
    // any. With group 0 position 0 taken, the skill goes to group 1 position 0 if that is free.
    for (int p = 0; p < rows; ++p) {
        for (int g = 0; g < CMySkillList::kGroups; ++g) {
            if (skills.GetActiveGroupSkill(g, p) != 0) continue;
            // The page record and the active groups both hold the assignment and must be written
            // together; the changed flag marks the group on the page. All this comes before the
            // redraws below, so they run on the new state.
            page->groups[g][p] = skill;
            page->groupChanged[g] = 1;
            skills.SetActiveGroupSkill(g, p, skill);
            InGamePanel_cl* panel = _Panel();
            if (auto* bar = panel ? panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex) : nullptr) {
                bar->RefreshSlotGroup(g);
                bar->SetChainCoolTime();
            }
            RefreshSkillSlots();
            return true;
        }
    }
    return false;
}

// Prepares the drag icon for a learned active skill that is not a jump skill, the same conditions
// OnRClickIcon applies. The dialog owns the returned object and reuses it, so the next successful
// call changes what an earlier pointer shows; callers must not delete it.
VUserInterfaceSkill* SkillDialog_cl::GetSlotSkill(int slot) {
    namespace S = SkillWindowSlots;
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set) return nullptr;
    const SkillSlotRecord& record = set->divide[slot];
    const TB_SKILL* row = record.skillId ? CTableManager::FindSkill(record.skillId) : nullptr;
    if (!row || row->kind != S::kActiveSkill || row->usageKind == S::kJumpSkill ||
        record.level == 0)
        return nullptr;
    // Created on first use and kept. If Set refuses the skill the object remains, but the caller
    // gets null.
    if (!m_pDragIcon) m_pDragIcon = std::make_unique<VUserInterfaceSkill>();
    if (!m_pDragIcon->Set(kWindowIndex, slot, slot, record.skillId)) return nullptr;
    return m_pDragIcon.get();
}
