// The tooltip's one-line texts: stat and skill-option lines, the grade and
// restriction texts, the roll quality, the operators' item-id line and a
// duration. Appending a line puts a line feed first when the text is not
// empty.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "System/CStringUtil.h"
#include "System/General.h"
#include "System/GeneralHelpers.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_SKILL_OPTION.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/ToolTipData.h"
#include "UI/Framework/UIText.h"

namespace ToolTipLineRules {
// Option kinds from 1000 up have a name text that is itself a format string with a place for the
// number. Lower kinds have a plain name, and the value is written after it.
constexpr std::uint32_t kFirstTextOption = 1000;
// The option's level is added to this base to get the text id, so level 3 uses text 18602.
constexpr std::uint32_t kSkillLevelTextBase = 18599;

// The line feed goes before the new line and never after it, so the text has no trailing break. An
// empty line appended to a non-empty text still adds the line feed.
void AppendLine(std::wstring& text, const std::wstring& line) {
    if (!text.empty()) text += L'\n';
    text += line;
}

}  // namespace ToolTipLineRules

// Kind 0 means no option and leaves the text untouched. A kind whose name cannot be found still
// gets a line, showing its number, so a gap in the tables stays visible in the tooltip.
void ToolTip_cl::AppendStatLine(std::uint32_t kind, float value, std::wstring& text) {
    namespace R = ToolTipLineRules;
    if (kind == 0) return;
    const TB_OPTION_STRING* row = FindOptionStringRow(kind);
    const std::wstring name = GetUITextW(row ? row->nameTextId : 0);
    std::wstring line;
    if (name.empty()) {
        line = L"NoString : " + std::to_wstring(kind);
    } else if (kind >= R::kFirstTextOption) {
        const std::wstring number = BroachDialog_cl::FormatOptionValue(ToolTipNumbers::Saturate(value), false);
        line = FormatTextW(name, {number.c_str()});
    } else {
        line = name + L" +" + CGeneral::GetInstance().FormatFixedPoint(value, 2, true, false);
        if (row && (row->kind == 1 || row->kind == 3)) line += L'%';  // a percentage option
    }
    R::AppendLine(text, line);
}

void ToolTip_cl::AppendSkillOptionLine(std::uint32_t id, std::int32_t value, std::uint32_t classTextId,
                                       std::wstring& text, bool gold) {
    const TB_SKILL_OPTION* row = CTableManager::FindSkillOption(id);
    // A level of 0 or below gives no line, so the text id built below is always above the base.
    if (!row || row->level <= 0) return;
    std::wstring line;
    if (gold) line += L"<font color = '#E0B94F'>";
    // Going through 16 bits keeps the id between 0 and 65535. A stored -1 becomes 65535 instead of
    // 4294967295.
    line += GetUITextW(static_cast<std::uint32_t>(static_cast<std::uint16_t>(row->optionKind)));
    line += L' ';
    const std::wstring number = CStringUtil::GetInstance()->IntToWString(value);
    line += FormatUITextW(static_cast<std::uint32_t>(row->level) + ToolTipLineRules::kSkillLevelTextBase,
                          {number.c_str()});
    line += L' ';
    line += L"(" + GetUITextW(classTextId) + L")";
    // Closes the tag opened above under the same flag; the two must stay paired, or the gold would
    // run into the lines appended later.
    if (gold) line += L"</font>";
    ToolTipLineRules::AppendLine(text, line);
}

// The grade is an offset into one of three text ranges: grade 3 gives 16573 for use type 1, 16583
// for use type 52 and 16553 otherwise, including when there is no classify row. Use type 5 has no
// grade text, so callers must expect null.
const TB_UI_STRING* GetItemGradeText(const TB_ITEM& row, const TB_ITEM_CLASSIFY* classify) {
    const std::uint8_t grade = row.grade;
    const int useType = classify ? classify->useType : 0;
    if (useType == 5) return nullptr;
    const std::uint32_t base = useType == 1 ? 16570 : useType == 52 ? 16580 : 16550;
    return CTableManager::FindUIString(base + grade);
}

void ToolTip_cl::GetRestrictionTexts(const TB_ITEM& row, std::vector<std::wstring>& out) {
    out.clear();
    const std::uint8_t bits = row.restriction;
    // Only three bits are defined; a value with any higher bit set gives no texts at all, not a
    // partial list. The push order is the display order: 5 gives 878, then 946.
    if (bits > 7) return;
    if (bits & 4) out.push_back(GetUITextW(878));
    if (bits & 1) out.push_back(GetUITextW(946));
    if (bits & 2) out.push_back(GetUITextW(947));
}

// Places the item's rolled value between its row's minimum and maximum. Attack takes precedence,
// and defence is used only when the row has no attack maximum. On false, neither output is
// written, so the caller's initial values stand.
bool ToolTip_cl::GetRollQualityText(std::wstring& text, float& percent, const TB_ITEM& row, const STItemInfo& record) {
    namespace C = ToolTipColumns;
    std::int64_t minimum = 0, maximum = 0, value = 0;
    if (row.attackMax != 0) {
        minimum = row.attackMin, maximum = row.attackMax, value = C::AttackValue(record);
    } else if (row.defenceMax != 0) {
        minimum = row.defenceMin, maximum = row.defenceMax, value = C::DefenceValue(record);
    } else {
        return false;
    }
    if (minimum <= 0 || maximum <= 0 || value <= 0) return false;
    float p = 100.0f;
    // A fixed range would divide by zero, so it counts as a full 100 percent. Otherwise a roll of
    // 130 in 100 to 150 gives 60 percent and text 13002.
    if (maximum != minimum)
        p = static_cast<float>(value - minimum) / static_cast<float>(maximum - minimum) * 100.0f;
    // The value may lie outside the row's range: 160 in 100 to 150 would give 120 percent without
    // this.
    p = std::clamp(p, 0.0f, 100.0f);
    const std::uint32_t id = p >= 81.0f ? 13004 : p >= 61.0f ? 13003 : p >= 41.0f ? 13002 : p >= 21.0f ? 13001 : 13000;
    text = GetUITextW(id);
    percent = p;
    return true;
}

void ToolTip_cl::AppendItemIdLine(std::wstring& text, std::uint32_t itemId) {
    const CMyPlayer* me = GetMyPlayer();
    if (!me || me->GetOperatorGrade() <= 0) return;
    // The id is printed as signed, so an id of all one bits reads -1 and not 4294967295.
    ToolTipLineRules::AppendLine(text, L"Item ID : " + std::to_wstring(static_cast<std::int32_t>(itemId)));
}

void ToolTip_cl::AppendDurationText(std::int64_t value, std::wstring& text) {
    // Negative durations become 0, and the upper bound makes the narrowing to int below lossless.
    // The result is appended directly, without the line feed that the other appenders put in.
    const std::int64_t clamped = std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max());
    text += FormatDurationDHMSById(static_cast<int>(clamped), 772, 771, 770, 769);
}
