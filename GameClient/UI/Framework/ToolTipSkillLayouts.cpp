// The skill and card layouts of the tooltip, and the skill preview video
// that plays inside a skill tooltip.
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CLeagueManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_LEAGUESKILL_SCRIPT.h"
#include "Table/Rows/TB_LEAGUE_SKILL.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceMovie.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformValue.h"
#include "UiMovie/VScaleformValue.h"

namespace {

using SkillTipValue = Scaleform::GFx::Value;

// The same name and size go to RegisterSkillMovieBitmap and to every Play call in PlaySkillMovie,
// so the name and the two sizes below must be changed here and not in one of those calls.
constexpr const char* kSkillTipBitmap = "tooltip_movie";
constexpr int kSkillTipBitmapWidth = 270;
constexpr int kSkillTipBitmapHeight = 170;

// tb_Skill and tb_Skill_Script columns the layout reads.
namespace SkillTipColumns {
// Index 0 picks the first linked skill and every other index the second, so callers should pass
// only 0 or 1.
inline std::uint32_t LinkedSkill(const TB_SKILL_SCRIPT& r, int n) { return n == 0 ? r.firstLinkedSkillId : r.secondLinkedSkillId; }
}  // namespace SkillTipColumns

// Goes from skill id to skill row to script row. rowOut is written before the script lookup, so a
// caller can get a row together with a null script; with id 0 or an unknown id both results are
// null.
const TB_SKILL_SCRIPT* SkillTipScriptOf(std::uint32_t skillId, const TB_SKILL** rowOut = nullptr) {
    const TB_SKILL* row = skillId ? CTableManager::FindSkill(skillId) : nullptr;
    if (rowOut) *rowOut = row;
    return row ? CTableManager::FindSkillScript(row->scriptId) : nullptr;
}

// "%s %d" of a text and a number.
std::wstring SkillTipLevelLine(std::uint32_t textId, int value) {
    return GetUITextW(textId) + L" " + std::to_wstring(value);
}

// The script row's preview video: nothing for an empty name or the name "0".
void SkillTipPlayVideo(ToolTip_cl& tooltip, const TB_SKILL_SCRIPT& script) {
    // The table holds the name without an extension: "fire" is played as "fire.avi". The test for
    // "0" matches the whole name, so a name that merely starts with 0 still plays.
    const std::string video = UIManager::WideToString(script.videoName.c_str());
    if (!video.empty() && video != "0") tooltip.PlaySkillMovie((video + ".avi").c_str());
}

}  // namespace

// Fills clip 0 step by step and leaves the show state alone; ShowSkillTooltip removes the old
// tooltip before this and marks the new one afterwards.
void ToolTip_cl::BuildSkillTooltip(const SkillSlotRecord& record) {
    namespace C = SkillTipColumns;
    const TB_SKILL* row = nullptr;
    const TB_SKILL_SCRIPT* script = SkillTipScriptOf(record.skillId, &row);
    if (!row || !script) return;
    const int level = record.level;
    // 0 stands for not learned, 1 for the highest level and 2 for a level in between. With
    // maxLevel 5, level 0 gives 0, level 5 gives 1 and level 3 gives 2. Level 0 is tested first,
    // so it wins even if maxLevel is 0 as well.
    const int state = level == 0 ? 0 : level == row->maxLevel ? 1 : 2;
    InvokeClip(0, "SetSkillTitle",
               {SkillTipValue(script->iconName + L".png"), SkillTipValue(script->markedText),
                SkillTipValue(level != 0 ? SkillTipLevelLine(902, level) : std::wstring()),
                SkillTipValue(GetUITextW(784)), SkillTipValue(GetUITextW(5001)),
                SkillTipValue(row->kind == 1 ? 1.0 : 0.0), SkillTipValue(static_cast<double>(state))});
    SkillTipPlayVideo(*this, *script);
    InvokeClip(0, "SetSkillDis", {SkillTipValue(script->description)});

    // Only state 2 looks up a next row, so the next-level block is left out for an unlearned skill
    // and for one at its highest level.
    const TB_SKILL* next = state == 2 && row->nextSkillId ? CTableManager::FindSkill(row->nextSkillId) : nullptr;
    if (next) {
        std::wstring requiredTitle, requiredName;
        const TB_SKILL* required = nullptr;
        // The init statement fills required through rowOut. A next row with requiredDivideId 0
        // yields null here, and both requirement texts stay empty.
        if (const TB_SKILL_SCRIPT* need = SkillTipScriptOf(next->requiredDivideId, &required); need && required) {
            requiredTitle = GetUITextW(5012);
            // The name depends on its heading: if text 5012 is empty, neither of them is shown.
            if (!requiredTitle.empty()) requiredName = need->markedText;
        }
        const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
        const CMySkillList& skills = CMySkillList::GetInstance();
        // The last three values are the checks the player has to pass: learnable, level reached,
        // points sufficient. If the next row requires level 20 and the player is level 18, the
        // second one is false; without an own player it is false too.
        InvokeClip(0, "SetSkillNaxt",
                   {SkillTipValue(SkillTipLevelLine(5008, level + 1)), SkillTipValue(script->nextLevelDescription),
                    SkillTipValue(requiredTitle), SkillTipValue(requiredName), SkillTipValue(GetUITextW(5009)),
                    SkillTipValue(static_cast<double>(next->requiredLevel)), SkillTipValue(GetUITextW(5010)),
                    SkillTipValue(static_cast<double>(next->pointCost)),
                    SkillTipValue(skills.CanLearnSkill(row->nextSkillId)),
                    SkillTipValue(me && me->GetLevel() >= next->requiredLevel),
                    SkillTipValue(skills.GetAvailablePoints(-1) >= next->pointCost)});
    }
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (me && me->IsClassExSkillAvailable() && row->furtherType == 1)
        InvokeClip(0, "SetSkillDis", {SkillTipValue(GetUITextW(7021))});
    // One linked skill is enough to send the block. The call still passes both icon positions, and
    // a missing one stays an empty string.
    if (C::LinkedSkill(*script, 0) != 0 || C::LinkedSkill(*script, 1) != 0) {
        std::wstring icons[2];
        for (int n = 0; n < 2; ++n) {
            const TB_SKILL_SCRIPT* linked = SkillTipScriptOf(C::LinkedSkill(*script, n));
            // An icon name beginning with 0 counts as no icon. The empty test comes first because
            // the next test reads the first character.
            if (linked && !linked->iconName.empty() && linked->iconName[0] != L'0')
                icons[n] = linked->iconName + L".png";
        }
        InvokeClip(0, "SetSkillLink",
                   {SkillTipValue(GetUITextW(793)), SkillTipValue(icons[0]), SkillTipValue(icons[1])});
    }
    InvokeClip(0, "SetTooltipBG");
}

// mode comes from ShowSkillPropertyTooltip: 0 shows the first step as not learned, 1 a learned
// step at its maximum, 2 a learned step that can still rise. A null row draws nothing.
void ToolTip_cl::BuildSkillPropertyTooltip(const TB_DIVERGENCE* row, int mode) {
    namespace C = SkillTipColumns;
    if (!row) return;
    // tb_Divergence: level f4, maximum f5, next step f6, conditions f7 and
    // f8, skill script f10.
    const TB_DIVERGENCE* next = mode == 2 && row->nextId ? CTableManager::FindDivergence(row->nextId) : nullptr;
    // A missing script does not stop this layout, unlike the skill layout: name and descriptions
    // become empty strings and no video is started.
    const TB_SKILL_SCRIPT* script = CTableManager::FindSkillScript(row->scriptId);
    const std::wstring name = script ? script->markedText : std::wstring();
    const std::wstring level = std::to_wstring(row->level);
    std::wstring nextLine;
    // The next-level line needs both a next row and a non-empty text 5008; otherwise the empty
    // string keeps its place in the argument list.
    if (next && !GetUITextW(5008).empty()) {
        const std::wstring nextLevel = std::to_wstring(next->level);
        nextLine = GetUITextW(5008) + L" " + FormatUITextW(728, {nextLevel.c_str()});
    }
    // The arguments are positional, so values that do not apply are sent as empty strings instead
    // of being dropped. The two requirement labels and their numbers depend on next, which exists
    // only in mode 2.
    InvokeClip(0, "SetSkillPropertyTooltip",
               {SkillTipValue(std::wstring()), SkillTipValue(FormatUITextW(45201, {name.c_str(), level.c_str()})),
                SkillTipValue(GetUITextW(5001)), SkillTipValue(GetUITextW(784)),
                SkillTipValue(script ? script->description : std::wstring()), SkillTipValue(std::wstring()),
                SkillTipValue(nextLine),
                SkillTipValue(mode != 0 && script ? script->nextLevelDescription : std::wstring()),
                SkillTipValue(next ? GetUITextW(572) : std::wstring()),
                SkillTipValue(next ? std::to_wstring(next->requiredLevel) : std::wstring()),
                SkillTipValue(next ? GetUITextW(573) : std::wstring()),
                SkillTipValue(next ? std::to_wstring(next->pointCost) : std::wstring()),
                SkillTipValue(static_cast<double>(mode))});
    if (script) SkillTipPlayVideo(*this, *script);
    InvokeClip(0, "SetTooltipBG");
}

// Uses the same clip functions as BuildSkillTooltip, with data from the league manager's record
// and the league tables, and plays no video. Any failed lookup returns before the clip is touched.
void ToolTip_cl::BuildLeagueSkillTooltip(std::uint32_t slot) {
    const CLeagueManager::LeagueSkillRecord* record = CLeagueManager::GetInstance().FindLeagueSkill(slot);
    if (!record) return;
    // tb_League_Skill: level f3, next row f6, required level f7, cost f11,
    // script f13; tb_LeagueSkill_Script: icon f2, name, description f5,
    // next-level description f6.
    const TB_LEAGUE_SKILL* row = CTableManager::FindLeagueSkill(record->rowId);
    const TB_LEAGUESKILL_SCRIPT* script =
        row ? CTableManager::FindLeagueSkillScript(static_cast<std::uint16_t>(row->scriptId)) : nullptr;
    if (!row || !script) return;
    const int level = static_cast<int>(record->level);
    // The same three states as for a skill, but the top is read from the record's flag and not
    // worked out from a maximum level.
    const double state = level == 0 ? 0 : record->topReached ? 1 : 2;
    InvokeClip(0, "SetSkillTitle",
               {SkillTipValue(script->iconName + L".png"), SkillTipValue(script->markedText),
                SkillTipValue(level != 0 ? SkillTipLevelLine(902, level) : std::wstring()),
                SkillTipValue(GetUITextW(784)), SkillTipValue(GetUITextW(5001)),
                SkillTipValue(record->kind == 0 ? 1.0 : 0.0), SkillTipValue(state)});
    InvokeClip(0, "SetSkillDis", {SkillTipValue(script->description)});
    const TB_LEAGUE_SKILL* next = record->learned && row->nextRowId ? CTableManager::FindLeagueSkill(row->nextRowId) : nullptr;
    // The next row must have a script of its own, although the text shown is the current script's
    // next-level description. The two requirement strings are empty and the three check flags are
    // always true here, where BuildSkillTooltip computes them.
    if (next && CTableManager::FindLeagueSkillScript(static_cast<std::uint16_t>(next->scriptId)))
        InvokeClip(0, "SetSkillNaxt",
                   {SkillTipValue(SkillTipLevelLine(5008, static_cast<int>(next->level))), SkillTipValue(script->nextLevelDescription),
                    SkillTipValue(std::wstring()), SkillTipValue(std::wstring()), SkillTipValue(GetUITextW(5009)),
                    SkillTipValue(static_cast<double>(next->requiredLeagueLevel)), SkillTipValue(GetUITextW(28262)),
                    SkillTipValue(static_cast<double>(next->pointCost)), SkillTipValue(true), SkillTipValue(true),
                    SkillTipValue(true)});
    InvokeClip(0, "SetTooltipBG");
}

// Draws one card into one clip. ShowAkashicTooltip uses clip 0 for the first card and clip 2 for
// the second; the title and the red note belong to clip 2 alone.
void ToolTip_cl::BuildAkashicTooltip(int clip, const VUserInterfaceCard& card, std::uint8_t flag) {
    const TB_AKASHIC_RECORDS* row = card.GetCardRecord();
    if (!row) return;
    if (clip == 2) InvokeClip(2, "SetTitle", {SkillTipValue(GetUITextW(66016))});
    const int group = card.GetCardTypeGroup();
    // Group -1 ends the layout before the card's data is sent.
    if (group == -1) return;
    std::wstring description = UIManager::GetAkashicEffectDescriptionW(row);
    if (clip == 2) {
        // flag only chooses the note: 1 takes text 66017, any other value 66035. An empty text
        // adds no line breaks or font tag.
        const std::wstring note = GetUITextW(flag == 1 ? 66017 : 66035);
        if (!note.empty()) description += L"\n\n <font color='#FF0000'>" + note;
    }
    std::wstring name;
    if (card.GetCardName().AsChar()[0] != '\0') {
        // One element per byte plus a terminator is enough, since a multi-byte character takes at
        // least one byte: a name of 10 bytes gets 11 elements. The zero fill lets the pointer
        // assignment below stop at the end of the text.
        std::vector<wchar_t> wide(std::string(card.GetCardName().AsChar()).size() + 1, L'\0');
        UIManager::MultiByteToWide(wide.data(), wide.size(), card.GetCardName().AsChar());
        name = wide.data();
    }
    // The last value tests bit 8 alone: flags 12 (8 + 4) sends text 66032, flags 4 sends an empty
    // string.
    InvokeClip(clip, "SetAkashicTooltip",
               {SkillTipValue(std::string(card.GetIconPath().AsChar())), SkillTipValue(name),
                SkillTipValue(row->specialFlag == 1), SkillTipValue(static_cast<double>(row->rank)),
                SkillTipValue(static_cast<double>(row->rarity)), SkillTipValue(row->hidden != 0),
                SkillTipValue(UIManager::GetAkashicEffectNameW(row)), SkillTipValue(static_cast<double>(group)),
                SkillTipValue(description),
                SkillTipValue((row->flags & 8) ? GetUITextW(66032) : std::wstring())});
}

// Called by onLoadTooltip when the first clip arrives. Without a panel value nothing is
// registered.
void ToolTip_cl::RegisterSkillMovieBitmap() {
    if (VSmartPtr<VScaleformValue> panel = GetInGamePanelValue())
        panel->Invoke("RegisterBitmapResToToolTip",
                      {0, kSkillTipBitmap, kSkillTipBitmapWidth, kSkillTipBitmapHeight});
}

void ToolTip_cl::PlaySkillMovie(const char* file) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    // The preview is created on first use and then reused until DeleteSkillPreview frees it. This
    // class owns the raw pointer.
    if (!m_pSkillPreview) {
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        if (!movie) return;
        m_pSkillPreview = new VUserInterfaceMovie(movie);
    }
    // A null file skips playback but still shows the movie area. The result of Play is dropped on
    // purpose, so ShowSkillMovie is sent whatever it returns.
    if (file) (void)m_pSkillPreview->Play(kSkillTipBitmap, file, kSkillTipBitmapWidth, kSkillTipBitmapHeight, 1, 0, 0);
    InvokeClip(0, "ShowSkillMovie");
}
