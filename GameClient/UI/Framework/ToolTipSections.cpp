// The item tooltip's shared sections: the header and the description, the
// system, limit-date, status and sell sections that close every layout, and
// the equipment header with its stat differences and the socket row.
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "Manager/CGameItemUseInfoManager.h"
#include "Manager/CMySocketManager.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CQuestMgr.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_EMOTICON.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Table/Rows/TB_REINFORCE.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/ToolTipData.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace ToolTipSectionRules {
using V = Scaleform::GFx::Value;
// Limit for the table's description alone; the use-count or quest line added afterwards does not
// count towards it.
constexpr std::size_t kDescriptionUnits = 1023;
// Excludes the terminator; the buffer that uses it is one unit longer.
constexpr std::size_t kClassNameUnits = 79;
// Value of the record's flagA that marks a restricted item. It suppresses the limit date and
// system texts, adds text 1410 to the status and replaces the sell price with 1.
constexpr std::uint8_t kRestrictedState = 2;
constexpr const wchar_t* kCafeText = L"<font color='#3CFBFF'>PC방 전용 아이템</font>";

// Tests the lowest bit, so every odd mode counts as a preview for the movie. SetItemProperties
// compares with eMode_Preview directly when it decides on the lower stat value.
bool Preview(int mode) { return (mode & 1) != 0; }
// The two modes in which the record's own title and roll quality are shown; in other modes both
// stay empty.
bool InstanceMode(int mode) { return mode == ToolTip_cl::eMode_Owned || mode == ToolTip_cl::eMode_Pinned; }

// Returns the title with a trailing space, so callers can put it straight in front of the item
// name. Without a title the result is empty and the name is not shifted by a stray space.
std::wstring TitlePrefix(const STItemInfo& record, int mode) {
    const std::uint32_t titleId = ToolTipColumns::RecordTitleValueId(record);
    if (!InstanceMode(mode) || titleId == 0) return {};
    std::wstring title = GetItemTitleTextW(titleId);
    if (!title.empty()) title += L' ';
    return title;
}

std::wstring GradeText(const TB_ITEM& row, const TB_ITEM_CLASSIFY* classify) {
    const TB_UI_STRING* text = GetItemGradeText(row, classify);
    return text ? text->text : std::wstring();
}

// Equal values give no text at all. The plus sign is added by hand, while a negative number brings
// its own minus: 10 shows as (+10) and -5 as (-5).
std::wstring Difference(std::int64_t d) {
    if (d == 0) return {};
    if (d > 0) return L"<font color='#00AFFF'>(+" + std::to_wstring(d) + L")<font color='#FFFFFF'>";
    return L"<font color='#FF0000'>(" + std::to_wstring(d) + L")<font color='#FFFFFF'>";
}

std::wstring TwoDigits(int value) {
    wchar_t buffer[16];
    // Pads to at least two digits, so 7 becomes 07. Sixteen units hold any 32-bit int with its
    // sign and terminator.
    std::swprintf(buffer, 16, L"%02d", value);
    return buffer;
}

// The status text of a trade kind and bind state (0 for none).
std::uint32_t StatusText(std::uint8_t tradeKind, std::uint8_t bind, bool card, bool socketed) {
    // The same bind state reads differently per trade kind, so the kind is chosen first. A result
    // of 0 means no status text, and the caller then skips the lookup.
    switch (tradeKind) {
    case 0: {
        constexpr std::uint32_t k[4] = {0, 760, 698, 699};
        // The bind state comes from the item record and is checked before it indexes the
        // four-entry table.
        return bind < 4 ? k[bind] : 0;
    }
    // For this kind an unbound item's text depends on whether it is a card. In state 1, a record
    // in the socket manager changes the text from 760 to 699.
    case 1:
        if (bind == 0) return card ? 948 : 758;
        if (bind == 1) return socketed ? 699 : 760;
        return bind == 2 ? 698 : bind == 3 ? 699 : 0;
    case 2:
        return bind == 1 ? 759 : bind == 3 ? 699 : 0;
    default:
        return 0;
    }
}
}  // namespace ToolTipSectionRules

// ---- Header and description

void ToolTip_cl::SetFashionProperties(int clip, const TB_ITEM& row, const TB_ITEM_CLASSIFY* classify,
                                      const TB_ITEM_SCRIPT& script, const STItemInfo& record, int mode) {
    namespace R = ToolTipSectionRules;
    namespace C = ToolTipColumns;
    using V = R::V;
    const std::uint8_t grade = row.grade;
    const std::wstring& iconName = script.iconName;
    // Only the first character is tested, so any icon name that starts with 0 counts as no icon.
    const std::wstring icon = !iconName.empty() && iconName[0] == L'0' ? std::wstring() : iconName + L".png";
    // Item kinds 25 and 28 send a required level of 0 in place of the row's value. Without a
    // classify row the kind is 0 and the row's level is sent.
    const std::uint8_t kind = classify ? classify->itemKind : 0;
    const TB_DYE* dye = CTableManager::FindDye(static_cast<std::uint16_t>(record.dyeId & 0xFFFF));
    const std::wstring dyeIcon = dye && dye->iconName != L"0" ? dye->iconName + L".png" : std::wstring();
    // The clip receives these by position, so their order is part of the contract with the movie.
    // Whether the item is dyed is read from the record, while the colour and icon need the dye
    // row; with an unknown dye id the flag is true, but the colour is 0 and the icon path is
    // empty.
    InvokeClip(clip, "SetFashionProperties",
               {V(R::Preview(mode)), V(R::TitlePrefix(record, mode) + script.markedText), V(0), V(grade), V(icon),
                V(UIManager::GetSlotMaskIconPathW(grade)), V(GetUITextW(classify ? classify->kindNameText : 0)),
                V(R::GradeText(row, classify)), V(GetUITextW(773)),
                V(kind == 25 || kind == 28 ? 0 : static_cast<int>(row.requiredLevel)),
                V(GetUITextW(classify ? classify->nameText : 0)), V(record.flagA == R::kRestrictedState),
                V(static_cast<std::int32_t>(record.dyeId) > 0),
                V(static_cast<std::int32_t>(dye ? PackColorRgb(dye->red, dye->green, dye->blue) : 0)), V(dyeIcon)});
}

void ToolTip_cl::SetItemDiscriptive(int clip, const TB_ITEM& row, const TB_ITEM_SCRIPT& script, int mode,
                                    bool second) {
    namespace R = ToolTipSectionRules;
    namespace C = ToolTipColumns;
    const std::wstring& description = script.description;
    // A description starting with 0 marks an item without one and ends the whole section,
    // including the use-count and quest lines below.
    if (!description.empty() && description[0] == L'0') return;
    std::wstring text = description.substr(0, R::kDescriptionUnits);
    if (const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(row.classifyId)) {
        std::wstring line;
        const std::uint8_t useType = classify->useType;
        if (useType == 12) {
            const STItemUseCountRecord* use = CGameItemUseInfoManager::GetInstance().FindUseInfo(12);
            // No use record means the item has not been used yet, so the line counts from 0.
            const int n = use ? use->useCount : 0;
            const std::wstring count = std::to_wstring(n);
            // The limit of 3 is written here as text and tested again as a number below; the two
            // must change together.
            line = FormatUITextW(21040, {count.c_str(), L"3"});
            // The reset time is shown only once the uses are spent, on a second line, and is left
            // out if it cannot be formatted.
            if (n >= 3) {
                wchar_t reset[CGameItemUseInfoManager::kResetTextUnits] = {};
                if (CGameItemUseInfoManager::FormatResetTimeText(reset)) line += std::wstring(L"\n") + reset;
            }
        } else if (useType == 120 && row.useKind == 22 && row.useValue != 0) {
            // For this use type and kind, useValue is a quest episode id. A line is added only for
            // episodes of kind 2 with a repeat limit.
            const TB_QUEST_EPISODE* episode = CTableManager::FindQuestEpisode(row.useValue);
            if (episode && episode->kind == 2 && episode->maxRepeats > 0) {
                const QuestEpisodeState* progress = CQuestMgr::GetInstance().FindProgressEpisode(row.useValue);
                // An episode without progress counts as 0 repeats. With 2 repeats done out of 5,
                // the text is filled with 2 and 5.
                const std::wstring current = std::to_wstring(progress ? progress->repeatCount : 0u);
                const std::wstring goal = std::to_wstring(episode->maxRepeats);
                line = FormatUITextW(600002, {current.c_str(), goal.c_str()});
            }
        }
        if (!line.empty()) text += L"\n" + line;
    }
    // An item with neither a description nor an extra line sends nothing to the clip.
    if (text.empty()) return;
    InvokeClip(clip, "SetItemDiscriptive", {R::V(R::Preview(mode)), R::V(second), R::V(text)});
}

// ---- System, limit date, status and sell

void ToolTip_cl::SetItemSystemProperties(int clip, const STItemInfo& record, const TB_ITEM& row, int mode) {
    namespace R = ToolTipSectionRules;
    namespace C = ToolTipColumns;
    using V = R::V;
    // Two kinds of item show a picture through the same clip function: useValue is the photo's
    // number for kind 20 and an emoticon id for kind 32. This comes before the restricted test, so
    // restricted items keep their picture.
    if (row.useKind == 20) {
        InvokeClip(clip, "SetPhotoItemInfo",
                   {V(CPhotoManager::GetPhotoImagePath(static_cast<int>(row.useValue), 0))});
    } else if (row.useKind == 32) {
        if (const TB_EMOTICON* emoticon = CTableManager::FindEmoticon(row.useValue))
            InvokeClip(clip, "SetPhotoItemInfo", {V(emoticon->iconName + L".png")});
    }
    // A restricted item gets no limit date and no system texts; SetItemStatusAndSell puts its
    // notice into the status text.
    if (record.flagA == R::kRestrictedState) return;
    SetItemLimitDate(clip, record);
    // Sent as a call of its own, ahead of the one at the end that uses the same clip function with
    // the collected texts.
    if (row.serviceKind == 3) InvokeClip(clip, "SetItemSystemProperties", {V(R::Preview(mode)), V(R::kCafeText)});

    std::wstring text;
    // Counts the item's traits rather than the words written, and decides below where the
    // restriction texts break to a new line.
    int counter = 0;
    const auto add = [&](const std::wstring& entry) {
        if (!text.empty()) text += L",";
        text += entry;
    };
    if (row.reinforceId != 0) {
        ++counter;
        const TB_REINFORCE* reinforce = CTableManager::FindReinforce(row.reinforceId);
        // An item already at its maximum level is still counted as a trait but gets no text:
        // upgrade 10 with a maximum of 10 adds nothing here.
        if (reinforce && record.upgrade < reinforce->maxLevel) text += GetUITextW(756);
    }
    if (row.evolutionId != 0) ++counter, add(GetUITextW(757));
    if (row.disassemblyId != 0) ++counter, add(GetUITextW(755));
    if (row.titleValueId != 0) ++counter, add(GetUITextW(64002));
    std::vector<std::wstring> restrictions;
    GetRestrictionTexts(row, restrictions);
    for (const std::wstring& entry : restrictions) {
        if (entry.empty()) continue;
        // A new line starts when the count so far is a multiple of three. With evolution,
        // disassembly and title present the count is 3, so the first restriction goes on a new
        // line and the second, at 4, follows a comma.
        if (!text.empty()) text += counter % 3 == 0 ? L"\n" : L",";
        text += entry;
        ++counter;
    }
    // Items of use kind 17 with a use value get this text on a line above the traits, and it is
    // enough on its own for the section to be sent.
    const std::wstring prefix = row.useKind == 17 && row.useValue != 0 ? GetUITextW(66015) : std::wstring();
    if (counter > 0 || !prefix.empty())
        InvokeClip(clip, "SetItemSystemProperties",
                   {V(R::Preview(mode)), V(prefix.empty() ? text : prefix + L"\n" + text)});
}

void ToolTip_cl::SetItemLimitDate(int clip, const STItemInfo& record) {
    namespace C = ToolTipColumns;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    // An expiry in the record takes precedence over the fixed end date in the item's row. The row
    // is consulted only when the record's value is 0.
    if (const std::int64_t expiry = record.value64; expiry != 0) {
        // A time the C library cannot convert gives no date line (rather
        // than a date with hour and minute -1).
        const std::time_t t = static_cast<std::time_t>(expiry);
        std::tm local{};
        // The conversion uses the machine's local time zone, so the displayed hour follows the
        // player's clock settings.
        if (!localtime_r(&t, &local)) return;
        // The C library counts years from 1900 and months from 0, hence the two corrections.
        year = local.tm_year + 1900, month = local.tm_mon + 1, day = local.tm_mday;
        hour = local.tm_hour, minute = local.tm_min;
    } else {
        const TB_ITEM* row = record.itemId >= 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(record.itemId)) : nullptr;
        // The row's date applies only to limit kind 5, and 0 means that no date is set.
        if (!row || row->limitKind != 5 || row->fixedEndDate == 0) return;
        // The date is packed in decimal as YYMMDDHH: 25123118 gives year 2025, month 12, day 31
        // and hour 18. There are no minutes in it, so minute stays 0.
        const std::uint32_t v = row->fixedEndDate;
        year = static_cast<int>(v / 1000000 + 2000);
        month = static_cast<int>((v % 1000000) / 10000);
        day = static_cast<int>((v % 10000) / 100);
        hour = static_cast<int>(v % 100);
    }
    if (year == 0 && month == 0 && day == 0 && hour == 0 && minute == 0) return;
    const std::wstring y = std::to_wstring(year), mo = std::to_wstring(month), d = std::to_wstring(day);
    // Only the hour and minute are padded to two digits; year, month and day go in as plain
    // numbers.
    const std::wstring h = ToolTipSectionRules::TwoDigits(hour), mi = ToolTipSectionRules::TwoDigits(minute);
    const std::wstring date = FormatUITextW(18052, {y.c_str(), mo.c_str(), d.c_str(), h.c_str(), mi.c_str()});
    InvokeClip(clip, "SetItemLimitDate", {ToolTipSectionRules::V(GetUITextW(18054)), ToolTipSectionRules::V(date)});
}

void ToolTip_cl::SetItemStatusAndSell(int clip, const STItemInfo& record, const TB_ITEM& row,
                                      const TB_ITEM_CLASSIFY* classify, int mode) {
    namespace R = ToolTipSectionRules;
    namespace C = ToolTipColumns;
    using V = R::V;
    // Equip slot 201 marks a card, which changes the status text of an unbound item of trade kind
    // 1.
    const bool card = classify && classify->equipSlot == 201;
    // Looks sockets up by the item's serial and asks only whether a record exists, not whether any
    // gem is set.
    const bool socketed = CMySocketManager::GetInstance().FindItemSockets(record.serial) != nullptr;
    const std::uint32_t status = R::StatusText(row.tradeKind, record.state, card, socketed);
    std::wstring output = status ? GetUITextW(status) : std::wstring();
    const bool restricted = record.flagA == R::kRestrictedState;
    if (restricted) {
        // The status text may be missing for this kind and state, so the line feed is added only
        // when there is something to separate.
        if (!output.empty()) output += L'\n';
        output += GetUITextW(1410);
    }
    // Must come before the empty test: for an operator the id line can be the only text, and it
    // alone makes the section appear.
    AppendItemIdLine(output, static_cast<std::uint32_t>(record.itemId));
    if (!output.empty()) InvokeClip(clip, "SetItemStatusProperties", {V(R::Preview(mode)), V(output)});
    // Unlike the status, the sell section is always sent. A restricted item shows a price of 1,
    // while its second price stays as in the row.
    InvokeClip(clip, "SetSellProperties",
               {V(R::Preview(mode)), V(restricted ? 1u : row.sellPrice), V(row.secondSellPrice)});
}

// ---- Equipment header and sockets

void ToolTip_cl::SetItemProperties(int clip, const EquipTooltipData& data, const EquipTooltipData* compared,
                                   int mode) {
    namespace R = ToolTipSectionRules;
    namespace C = ToolTipColumns;
    using V = R::V;
    // The item and script rows are required. The classify row is optional and its texts fall back
    // to id 0.
    if (!data.item || !data.script) return;
    const TB_ITEM& row = *data.item;
    const std::uint8_t grade = row.grade;
    // Widened to 64 bits before adding, so a large stat plus its bonus cannot overflow. The bonus
    // moves both ends alike: 100 to 150 with a bonus of 20 becomes 120 to 170.
    const std::int64_t lower = static_cast<std::int64_t>(data.statValues[0][0]) + data.upgradeBonus;
    const std::int64_t upper = static_cast<std::int64_t>(data.statValues[0][1]) + data.upgradeBonus;
    wchar_t className[R::kClassNameUnits + 1] = {};
    // If the class name cannot be copied, the buffer is reset to an empty string so that no
    // partial name is shown.
    if (!CGeneral::GetInstance().CopyClassName(row.itemClass, className)) className[0] = 0;
    std::wstring lowerDiff, upperDiff;
    if (compared) {
        const std::int64_t otherLower = static_cast<std::int64_t>(compared->statValues[0][0]) + compared->upgradeBonus;
        const std::int64_t otherUpper = static_cast<std::int64_t>(compared->statValues[0][1]) + compared->upgradeBonus;
        // The lower end is displayed only in the preview mode, so its difference is computed only
        // there. The sign is this item minus the compared one: 170 against 160 shows (+10), so a
        // plus means this item is higher.
        if (mode == eMode_Preview) lowerDiff = R::Difference(lower - otherLower);
        upperDiff = R::Difference(upper - otherUpper);
    }
    std::wstring quality;
    float percent = 0.0f;
    // The quality is looked up only for owned and pinned items, whose record holds a real roll.
    // Otherwise the text stays empty and the percentage is 0.
    if (R::InstanceMode(mode) && !GetRollQualityText(quality, percent, row, data.record)) percent = 0.0f;
    // In the preview mode the lower value is sent as text with a tilde, so the clip can show a
    // range with the upper value next to it. In the other modes it is empty and only the upper
    // value appears.
    InvokeClip(clip, "SetItemProperties",
               {V(R::Preview(mode)), V(R::TitlePrefix(data.record, mode) + data.script->markedText),
                V(data.record.upgrade), V(grade), V(data.script->iconName + L".png"),
                V(UIManager::GetSlotMaskIconPathW(grade)),
                V(GetUITextW(data.classify ? data.classify->kindNameText : 0)), V(R::GradeText(row, data.classify)),
                V(GetUITextW(data.statLabels[0])), V(GetUITextW(773)), V(row.requiredLevel),
                V(std::wstring(className)), V(mode == eMode_Preview ? std::to_wstring(lower) + L"~" : std::wstring()),
                V(upper), V(data.record.flagA == R::kRestrictedState), V(lowerDiff), V(upperDiff), V(quality),
                V(static_cast<double>(percent))});
}

void ToolTip_cl::SetItemSocketProperties(int clip, int socketCount, int openedCount, const SocketList* sockets,
                                         bool titleFlag) {
    using V = ToolTipSectionRules::V;
    // An item without sockets sends nothing, so the clip gets no empty row.
    if (socketCount < 1) return;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !panel->GetMovieInstance()) return;
    V icons, locked;
    // Both arrays are filled in the same pass and must keep equal length, because the clip matches
    // icon and lock state by index.
    CreatePanelMovieArray(icons, true);
    CreatePanelMovieArray(locked, true);
    for (int s = 0; s < socketCount; ++s) {
        const STSocketRecord* entry = CMySocketManager::FindSocket(sockets, s);
        const TB_ITEM* gem = entry ? CTableManager::FindItem(entry->gem) : nullptr;
        std::wstring icon;
        // The gem's icon is given only for opened sockets. A locked socket keeps an empty path
        // even if a record exists for it.
        if (s < openedCount) {
            if (const TB_ITEM_SCRIPT* script = gem ? CTableManager::FindItemScript(gem->scriptId) : nullptr)
                icon = script->iconName + L".png";
        }
        icons.PushBack(V(icon));
        // Sockets open from the first one on: with 3 sockets and 2 opened, the list is false,
        // false, true.
        locked.PushBack(V(s >= openedCount));
    }
    // The flag changes nothing but the row's heading; the icons and locks are the same either way.
    InvokeClip(clip, "SetItemSocketProperties", {V(GetUITextW(titleFlag ? 18176 : 48019)), icons, locked});
}
