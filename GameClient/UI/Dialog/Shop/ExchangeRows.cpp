// The market window's rows: the search results and the own listings, their
// remaining-time texts counted down every frame, the page numbers and the
// listing-slot counter.
#include <algorithm>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CBoosterEffectManager.h"
#include "Manager/CItemExchangeManager.h"
#include <cstdint>
#include "Network/Records/ExchangeRecords.h"
#include "Network/Records/ItemRecords.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UiMovie/VScaleformValue.h"

namespace {

using RowValue = Scaleform::GFx::Value;
constexpr std::uint32_t kNoResultText = 18188;
constexpr std::uint32_t kEndedText = 18038, kLastMinuteText = 18047;
constexpr std::uint32_t kDaysText = 18044, kHoursText = 18045, kMinutesText = 18046;
constexpr std::uint32_t kWaitingText = 16802, kOnSaleText = 16803, kOwnEndedText = 16801;
constexpr int kBaseListings = 10;
constexpr int kListingBonusEffect = 14;
constexpr std::uint8_t kOptionClassify = 16;
// Option ids from here on have a text with a place for the number in it; for lower ids the number
// is appended to the text.
constexpr std::uint32_t kTextOptionIds = 1000;

struct GradeTag {
    const wchar_t* tag;
    int colour;
};
// Indexed directly by item grade, 0 to 6. Each colour stands twice, in the tag and as a number,
// and both have to be changed together.
constexpr GradeTag kGradeTags[] = {
    {L"<font color = '#959595' >", 0x959595}, {L"<font color = '#FFFFFF' >", 0xFFFFFF},
    {L"<font color = '#86F457' >", 0x86F457}, {L"<font color = '#55B6FA' >", 0x55B6FA},
    {L"<font color = '#FAD45F' >", 0xFAD45F}, {L"<font color = '#FE4B71' >", 0xFE4B71},
    {L"<font color = '#BD53E9' >", 0xBD53E9},
};

std::wstring UnitText(std::uint32_t id, std::int32_t value) {
    const std::wstring number = std::to_wstring(value);
    return FormatTextW(GetUITextW(id), {number.c_str()});
}

// One option line; empty without its row or text.
std::wstring OptionLine(std::uint32_t optionId, std::int32_t value, bool fixed) {
    const TB_OPTION_STRING* row = FindOptionStringRow(optionId);
    const std::wstring text = row ? GetUITextW(row->nameTextId) : std::wstring();
    if (text.empty()) return {};
    if (optionId >= kTextOptionIds) {
        // A fixed option with value 0 is a plain sentence, so its text is returned without filling
        // in a number.
        if (fixed && value == 0) return text;
        const std::wstring number = BroachDialog_cl::FormatOptionValue(value, false);
        return FormatTextW(text, {number.c_str()});
    }
    // Only lower ids use the row's kind, where 1 and 3 mark percentages; the branch above formats
    // its number without a percentage.
    const bool percent = row->kind == 1 || row->kind == 3;
    const std::wstring number = BroachDialog_cl::FormatOptionValue(value, percent);
    // The plus sign is added for zero and above. A negative value gets just the space, since its
    // sign is left to the formatted number.
    return text + (value >= 0 ? L" +" : L" ") + number;
}

// Puts the separator only between two lines that have content, so an option without text leaves no
// blank line or stray comma.
void JoinLine(std::wstring& out, const std::wstring& line, const wchar_t* separator) {
    if (line.empty()) return;
    if (!out.empty()) out += separator;
    out += line;
}

// The display values that the search rows, the own rows and the two popups share. LookOf fills it,
// and the dye fields keep their defaults for an undyed item.
struct RowLook {
    std::wstring icon, frame, name, dyeIcon;
    std::uint32_t dyeColour = 0;
    int grade = 0, requiredLevel = 0;
};

// Fails before writing to look when the item has no row or script. Callers then leave the item out
// instead of drawing a row without a name or icon.
bool LookOf(const STItemInfo& item, RowLook& look) {
    const TB_ITEM* row = item.itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId)) : nullptr;
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    if (!script) return false;
    look.icon = script->iconName + L".png";
    look.grade = row->grade;
    look.frame = UIManager::GetSlotMaskIconPathW(look.grade);
    look.name = ExchangeDialog_cl::RowName(item);
    look.requiredLevel = row->requiredLevel;
    if (const TB_DYE* dye = item.dyeId > 0 ? CTableManager::FindDye(static_cast<std::uint16_t>(item.dyeId)) : nullptr) {
        look.dyeColour = PackColorRgb(dye->red, dye->green, dye->blue);
        if (dye->iconName != L"0") look.dyeIcon = dye->iconName + L".png";
    }
    return true;
}

}  // namespace

// ---- Texts ------------------------------------------------------------------------

void ExchangeRemainTimer::SetRemain(bool isEnded, std::int32_t remainMinutes) {
    ended = isEnded;
    // An ended entry has its minutes forced to zero, whatever was passed in, so the number agrees
    // with the ended text.
    minutes = isEnded ? 0 : remainMinutes;
    if (ended) {
        text = GetUITextW(kEndedText);
        // The dash keeps the column from being blank when the text table has no entry.
        if (text.empty()) text = L"-";
        return;
    }
    // Zero and negative minutes also land here. An entry that has run out but is not yet flagged
    // as ended therefore shows the last-minute text rather than a negative time.
    if (minutes <= 1) {
        text = GetUITextW(kLastMinuteText);
        return;
    }
    // At most two units are shown. 1505 minutes split into 1 day, 1 hour and 5 minutes, and the
    // minutes are dropped; 1445 have no full hour, so they show 1 day and 5 minutes.
    const std::int32_t days = minutes / 1440, hours = (minutes % 1440) / 60, mins = minutes % 60;
    std::wstring first, second;
    if (days != 0) {
        first = UnitText(kDaysText, days);
        if (hours != 0)
            second = UnitText(kHoursText, hours);
        else if (mins != 0)
            second = UnitText(kMinutesText, mins);
    } else if (hours != 0) {
        first = UnitText(kHoursText, hours);
        if (mins != 0) second = UnitText(kMinutesText, mins);
    } else {
        first = UnitText(kMinutesText, mins);
    }
    text = second.empty() ? first : first + L" " + second;
}

// Builds the title, the script text and the upgrade in that order, for example a trailing "+7".
// Passing false for withLevel omits the upgrade, as the recall question does. An item without
// table rows gives an empty name.
std::wstring ExchangeDialog_cl::RowName(const STItemInfo& item, bool withLevel) {
    const TB_ITEM* row = item.itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId)) : nullptr;
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    if (!script) return {};
    std::wstring name = GetItemTitleTextW(item.valueC);
    if (!name.empty()) name += L' ';
    name += script->markedText;
    if (withLevel && item.upgrade > 0) name += L"+" + std::to_wstring(item.upgrade);
    return name;
}

std::wstring ExchangeDialog_cl::RowOptionText(const STItemInfo& item) {
    const TB_ITEM* row = item.itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId)) : nullptr;
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    // Only this item kind has an option text; for all others the column stays empty.
    if (!classify || classify->itemKind != kOptionClassify) return {};
    std::wstring out;
    // Sub-kind 1 takes its options from the item record, so two pieces of the same item can
    // differ. Sub-kind 2 takes them from the item table, so they are equal for every piece, and
    // passes them as fixed.
    if (classify->subKind == 1) {
        for (int i = 0; i < 2; ++i) {
            const auto id = static_cast<std::int16_t>(item.options[i].optionId);
            if (id == 0) continue;
            // The id goes through an unsigned 16-bit type before it widens. Without that step an
            // id above 32767 would be negative and become a huge 32-bit number that matches no
            // such option.
            JoinLine(out,
                     OptionLine(static_cast<std::uint16_t>(id), static_cast<std::int32_t>(item.options[i].optionValue),
                                false),
                     L"\n");
        }
    } else if (classify->subKind == 2) {
        for (int i = 0; i < ItemRules::kOptionCount; ++i) {
            const std::uint32_t id = row->optionId[i];
            if (id == 0) continue;
            JoinLine(out, OptionLine(id, row->optionValue[i], true), L", ");
        }
    }
    return out;
}

void ExchangeDialog_cl::ColorizeByGrade(const wchar_t* text, int grade, std::wstring& out, int& colour) {
    // A null text returns before the output is cleared, so the caller's string keeps its old
    // content. A grade outside the table empties the string but leaves the colour as it was.
    if (!text) return;
    out.clear();
    if (grade < 0 || grade >= static_cast<int>(std::size(kGradeTags))) return;
    out = std::wstring(kGradeTags[grade].tag) + text + L"</font>";
    colour = kGradeTags[grade].colour;
}

// An end time that has passed gives 0. Otherwise seconds are cut to whole minutes, so 125 seconds
// left give 2 and 59 give 0. An end of zero is not caught by the first test and gives a negative
// result once the clock is running.
std::int32_t ExchangeDialog_cl::RemainMinutes(std::int64_t end, std::int64_t now) {
    if (end > 0 && end < now) return 0;
    return static_cast<std::int32_t>((end - now) / 60);
}

// Without a valid server clock the time is 0, and callers compare against that instead of against
// the local clock.
std::int64_t ExchangeDialog_cl::MarketNow() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    return clock.IsValid() ? clock.GetServerTime() : 0;
}

// ---- Remaining-time entries ------------------------------------------------------------

ExchangeRemainTimer* ExchangeDialog_cl::GetRemainTimer(int map, std::int32_t listingId, bool ended,
                                                      std::int32_t minutes, std::int32_t phase) {
    // Only the two timer lists are valid here. Callers check for null and send an empty text in
    // that case.
    if (map != kOwnTimers && map != kSearchTimers) return nullptr;
    std::vector<ExchangeRemainTimer>& timers = m_RemainTimers[map];
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const ExchangeRemainTimer& t) { return t.listingId == listingId; });
    // Each listing id has one entry per list: a known id is updated in place and a new one is
    // appended. The returned pointer is valid only until the list next grows or is cleared, so
    // callers read the text at once and do not keep it.
    if (it == timers.end()) it = timers.insert(timers.end(), ExchangeRemainTimer{});
    it->listingId = listingId;
    it->SetRemain(ended, minutes);
    it->phase = phase;
    return &*it;
}

const ExchangeRemainTimer* ExchangeDialog_cl::FindRemainTimer(int map, std::int32_t listingId) const {
    if (map != kOwnTimers && map != kSearchTimers) return nullptr;
    for (const ExchangeRemainTimer& t : m_RemainTimers[map])
        if (t.listingId == listingId) return &t;
    return nullptr;
}

// The value 2 clears both lists; the other two values clear one each.
void ExchangeDialog_cl::ClearRemainTimers(int which) {
    if (which == kOwnTimers || which == 2) m_RemainTimers[kOwnTimers].clear();
    if (which == kSearchTimers || which == 2) m_RemainTimers[kSearchTimers].clear();
}

void ExchangeDialog_cl::UpdateRemainTimers(std::int64_t now) {
    const CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    for (ExchangeRemainTimer& t : m_RemainTimers[kSearchTimers]) {
        // Ended is final for an entry. It is not touched again until the rows are rebuilt and the
        // list is cleared.
        if (t.ended) continue;
        const STExchangeItem* listing = market.FindExchange(static_cast<std::uint32_t>(t.listingId));
        if (!listing) continue;
        const auto end = static_cast<std::int64_t>(listing->endTime);
        const std::int32_t minutes = RemainMinutes(end, now);
        // Zero minutes alone do not end a listing. With 30 seconds left the minutes are already 0,
        // but the end still lies ahead, so the last-minute text stays until the time has really
        // passed.
        const bool ended = minutes <= 0 && end < now;
        // This runs often but the text changes once a minute, so the movie is called only when the
        // minute value differs or the listing has just ended.
        if (minutes == t.minutes && !ended) continue;
        t.SetRemain(ended, minutes);
        InvokeMovieValue(kSearchValue, "UpdateSearchContentsRemainTime", {RowValue(t.listingId), RowValue(t.text)});
    }
    for (ExchangeRemainTimer& t : m_RemainTimers[kOwnTimers]) {
        if (t.ended) continue;
        const STExchangeMyItem* listing = market.FindRegistrationById(static_cast<std::uint32_t>(t.listingId));
        if (!listing) continue;
        // Only phases 0 and 1 have something to count down to. An entry in another phase is closed
        // once with the ended text, and the ended flag keeps it from coming back here.
        if (t.phase != 0 && t.phase != 1) {
            t.SetRemain(true, 0);
            t.phase = -1;
            InvokeMovieValue(kEntryValue, "UpdateExchangeEntryContentsRemainTime",
                             {RowValue(t.listingId), RowValue(t.text)});
            continue;
        }
        const auto first = static_cast<std::int64_t>(listing->openTime);
        const auto second = static_cast<std::int64_t>(listing->expireTime);
        int phase = t.phase;
        // Waiting entries count down to the opening time, entries on sale to the expiry time. The
        // division cuts to whole minutes, so the phase moves on once less than a full minute is
        // left.
        std::int32_t minutes = static_cast<std::int32_t>(((phase == 0 ? first : second) - now) / 60);
        if (minutes <= 0) {
            if (phase == 0) {
                phase = 1;
                // The countdown restarts towards the expiry. With 40 seconds to the opening and
                // 7240 to the expiry, the entry goes to phase 1 with 120 minutes. If the expiry is
                // also under a minute away, the next call moves it on to phase 3.
                minutes = static_cast<std::int32_t>((second - now) / 60);
            } else {
                phase = 3;
                minutes = 0;
            }
        }
        // The phase is compared as well, because a switch can happen while the minute value stays
        // the same.
        if (minutes == t.minutes && phase == t.phase) continue;
        t.phase = phase;
        t.SetRemain(phase == 3, minutes);
        InvokeMovieValue(kEntryValue, "UpdateExchangeEntryContentsRemainTime", {RowValue(t.listingId), RowValue(t.text)});
    }
}

// ---- The search rows ----------------------------------------------------------------------

void ExchangeDialog_cl::RefreshSearchResult() {
    ++m_iSearchRefreshes;
    InvokeMovieValue(kSearchValue, "ClearExchangeSearchContents");
    // Entries are found by listing id, so those of the previous result have to go along with its
    // rows; otherwise UpdateRemainTimers would go on visiting listings that are no longer
    // displayed.
    ClearRemainTimers(kSearchTimers);
    const CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    const std::vector<STExchangeItem>& results = market.GetSearchResults();
    // Sent in both cases: an empty string removes the notice that an earlier search without
    // results may have left.
    InvokeMovieValue(kSearchValue, "SetExchangeNoSearchResultText",
                     {RowValue(results.empty() ? GetUITextW(kNoResultText) : std::wstring())});
    if (results.empty()) return;
    // Read once, so that all rows of this refresh count from the same moment.
    const std::int64_t now = MarketNow();
    for (const STExchangeItem& listing : results) {
        RowLook look;
        // Skipping comes before the timer is created, so no timer exists for a row that was not
        // drawn.
        if (!LookOf(listing.item, look)) continue;

        const auto id = static_cast<std::int32_t>(listing.saleId);
        const std::int32_t minutes = RemainMinutes(static_cast<std::int64_t>(listing.endTime), now);
        // Search rows have no waiting phase, hence -1; the countdown for this list does not read
        // the phase.
        const ExchangeRemainTimer* timer = GetRemainTimer(kSearchTimers, id, false, minutes, -1);
        const auto count = static_cast<std::int16_t>(listing.item.count);
        // The total is multiplied in whole numbers and only then turned into a double: 3 pieces at
        // 1500 give 4500. The unit price follows as a separate argument.
        const double total = static_cast<double>(listing.unitPrice * static_cast<std::uint64_t>(static_cast<std::int64_t>(count)));
        VScaleformValueArg args;
        args.Add(RowValue(look.icon));
        args.Add(RowValue(look.frame));
        args.Add(RowValue(look.name));
        args.Add(RowValue(static_cast<int>(count)));
        args.Add(RowValue(total));
        args.Add(RowValue(static_cast<double>(listing.unitPrice)));
        args.Add(RowValue(true));
        args.Add(RowValue(market.IsInterest(static_cast<std::uint32_t>(listing.item.itemId))));
        // The sale id is the key for this row: the remaining-time update addresses it by that id,
        // and the click handlers look listings up by it.
        args.Add(RowValue(static_cast<double>(listing.saleId)));
        args.Add(RowValue(look.grade));
        args.Add(RowValue(static_cast<int>(listing.item.upgrade)));
        args.Add(RowValue(look.requiredLevel));
        args.Add(RowValue(timer ? timer->text : std::wstring()));
        args.Add(RowValue(static_cast<std::int32_t>(listing.item.dyeId) > 0));
        args.Add(RowValue(static_cast<double>(look.dyeColour)));
        args.Add(RowValue(MaskNameW(listing.sellerName.c_str(), true)));
        args.Add(RowValue(RowOptionText(listing.item)));
        args.Add(RowValue(look.dyeIcon));
        if (VSmartPtr<VScaleformValue> page = GetMovieValue(kSearchValue)) page->Invoke("AddExchangeSearchContents", &args);
    }
}

// ---- The own listings ---------------------------------------------------------------------

void ExchangeDialog_cl::RefreshMyList() {
    ++m_iMyListRefreshes;
    InvokeMovieValue(kEntryValue, "ClearExchangeEntryContents");
    ClearRemainTimers(kOwnTimers);
    RefreshVIPInfo();
    const CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    const std::size_t n = market.GetRegistrationCount();
    // A refresh returns to page 1, because the number of pages may have changed. The page is
    // stored before the rows are added, so the recall offset matches what is drawn.
    SetOwnPages(1, static_cast<int>(GetExchangeMyListPageCount(n)));
    // Only the first page is drawn here; OnEntryPageBtn draws the others on demand.
    for (std::size_t i = 0; i < std::min<std::size_t>(n, kExchangeRowsPerPage); ++i)
        AddOwnListingRow(static_cast<int>(i), market.GetRegistration(static_cast<int>(i)));
    RefreshOwnSlotCount();
}

void ExchangeDialog_cl::AddOwnListingRow(int row, const STExchangeMyItem* listing) {
    // The row is the position within the page, not in the whole list. A null listing is accepted
    // and simply draws nothing.
    if (row < 0 || row >= static_cast<int>(kExchangeRowsPerPage) || !listing) return;
    RowLook look;
    if (!LookOf(listing->item, look)) return;
    const std::int64_t now = MarketNow();
    // The row state of the record's own rule: 0 waiting, 1 on sale, 3 ended.
    const auto serverNow = static_cast<std::uint64_t>(std::max<std::int64_t>(now, 0));
    // The state rule takes an unsigned time, hence the lower limit of zero above: a negative value
    // converted directly would look like a moment far in the future.
    const int phase = static_cast<int>(GetExchangeMyItemState(*listing, serverNow));
    // Every state other than 0 and 3 is shown with the on-sale text.
    const std::uint32_t status = phase == 0 ? kWaitingText : phase == 3 ? kOwnEndedText : kOnSaleText;
    // The target depends on the state: the opening time while waiting, the expiry while on sale. A
    // listing that opens in 600 seconds starts with 10 minutes; in the remaining states there is
    // nothing to count.
    const std::int32_t minutes =
        phase == 0   ? static_cast<std::int32_t>((static_cast<std::int64_t>(listing->openTime) - now) / 60)
        : phase == 1 ? static_cast<std::int32_t>((static_cast<std::int64_t>(listing->expireTime) - now) / 60)
                     : 0;
    // The phase is stored with the timer, because UpdateRemainTimers decides from it which of the
    // two times to count towards.
    const ExchangeRemainTimer* timer =
        GetRemainTimer(kOwnTimers, static_cast<std::int32_t>(listing->saleId), phase == 3, minutes, phase);
    const auto count = static_cast<std::int16_t>(listing->item.count);
    const bool me = LocalPlayer::Exists();
    VScaleformValueArg args;
    args.Add(RowValue(row));
    args.Add(RowValue(look.icon));
    args.Add(RowValue(look.frame));
    args.Add(RowValue(look.name));
    args.Add(RowValue(static_cast<int>(count)));
    args.Add(RowValue(GetUITextW(status)));
    args.Add(RowValue(static_cast<double>(listing->unitPrice * static_cast<std::uint64_t>(static_cast<std::int64_t>(count)))));
    args.Add(RowValue(static_cast<double>(listing->unitPrice)));
    args.Add(RowValue(phase));
    args.Add(RowValue(look.grade));
    args.Add(RowValue(timer ? timer->text : std::wstring()));
    args.Add(RowValue(static_cast<int>(listing->item.upgrade)));
    args.Add(RowValue(look.requiredLevel));
    args.Add(RowValue(static_cast<std::int32_t>(listing->item.dyeId) > 0));
    args.Add(RowValue(static_cast<double>(look.dyeColour)));
    // These are the player's own listings, so the seller column takes the local player's name, or
    // stays empty while there is no local player.
    args.Add(RowValue(me ? std::wstring(LocalPlayer::GetNameW()) : std::wstring()));
    args.Add(RowValue(look.dyeIcon));
    if (VSmartPtr<VScaleformValue> page = GetMovieValue(kEntryValue)) page->Invoke("AddExchangeEntryContents", &args);
}

// Stores the page along with showing it. OnEntryPageBtn checks clicks against these two numbers
// and OnEntryRecall computes its offset from them, so the page should be changed through this
// method.
void ExchangeDialog_cl::SetOwnPages(int page, int pageCount) {
    m_iOwnPage = page;
    m_iOwnPageCount = pageCount;
    InvokeMovieValue(kEntryValue, "SetExchangeEntryPage", {RowValue(page), RowValue(pageCount)});
}

void ExchangeDialog_cl::RefreshOwnSlotCount() {
    // The counter is sent only while tab 2 is selected; on another tab the call has no effect.
    if (m_iCurrentTab != 2) return;
    const int active = CItemExchangeManager::GetInstance().CountActiveRegistrations();
    float value = 0.0f;
    // The effect value is a float and is cut to a whole number; without the effect the bonus is 0.
    // A value of 5 makes the limit 15, and the bonus is also sent on its own.
    const int bonus =
        CBoosterEffectManager::GetInstance().GetEffectValue(kListingBonusEffect, &value) ? static_cast<int>(value) : 0;
    InvokeMovieValue(kEntryValue, "SetExchangeEntryNum", {RowValue(active), RowValue(kBaseListings + bonus), RowValue(bonus)});
}

// ---- The entry popup's item -----------------------------------------------------------

void ExchangeDialog_cl::_SendEntryPopupItem(const VUserInterfaceItem& slot) {
    RowLook look;
    // Without table data for the item the popup keeps what it was showing, as no call is made.
    if (!LookOf(slot.GetItemData(), look)) return;
    const TB_ITEM_CLASSIFY* classify = slot.GetClassifyRow();
    // The slot may hold an item row without its classify row, which is then looked up in the
    // table. If that fails too, the kind text is sent as 0.
    if (!classify && slot.GetItemRow()) classify = CTableManager::FindItemClassify(slot.GetItemRow()->classifyId);
    const std::int32_t dyeId = static_cast<std::int32_t>(slot.GetItemData().dyeId);
    VScaleformValueArg args;
    args.Add(RowValue(look.icon));
    args.Add(RowValue(look.frame));
    args.Add(RowValue(look.name));
    args.Add(RowValue(static_cast<int>(static_cast<std::int16_t>(slot.GetCount()))));
    args.Add(RowValue(look.grade));
    args.Add(RowValue(classify ? static_cast<int>(classify->itemKindNameText) : 0));
    args.Add(RowValue(dyeId > 0));
    args.Add(RowValue(static_cast<double>(look.dyeColour)));
    args.Add(RowValue(look.dyeIcon));
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("SetEntryPopupItem", &args);
}

void ExchangeDialog_cl::_SendStandbyPopupItem(const VUserInterfaceItem& slot) {
    RowLook look;
    if (!LookOf(slot.GetItemData(), look)) return;
    // The standby popup takes a shorter list than the entry popup, without the item kind and the
    // dye values. The count is again read as a signed 16-bit number.
    InvokeRoot("SetStandbyPopupItem", {RowValue(look.icon), RowValue(look.frame), RowValue(look.name),
                                       RowValue(static_cast<int>(static_cast<std::int16_t>(slot.GetCount()))),
                                       RowValue(look.grade)});
}
