/*
 * Turns one shop row into the values a list shows for it. Init resolves the item, classification
 * and script and stores two restriction codes; if one of the three is missing, the slot is flagged
 * hidden and ListValues returns an empty list. ListValues adds what depends on the moment of
 * asking: price, customer grade, purchases left and sale countdown. The shop row is kept by
 * address, so it has to outlive its use here.
 */
#include "UI/Framework/VUserInterfaceShopSlot.h"

#include <string>

#include "Engine/TextConvert.h"
#include "Manager/CCustomerGradeMgr.h"
#include "System/ShopDateText.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include <cstdint>
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_SHOP.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"

namespace {

using Scaleform::GFx::Value;

constexpr std::size_t kShopNameUnits = 79;
constexpr std::uint8_t kFreeTypeA = 25, kFreeTypeB = 28;
constexpr std::uint8_t kOutgrownSubKind = 126;
constexpr std::uint32_t kGradeText = 21002, kGradeTooLowText = 21029, kRowText = 312;

// The limit texts and the limit-reached reasons by period 1, 2, 3.
constexpr std::uint32_t kLimitTexts[3][3] = {{18915, 61103, 61102}, {18916, 61105, 61104}};
constexpr std::uint32_t kLimitReasons[3] = {21030, 61101, 61100};

// Periods count from 1, so period 2 picks ids[1]. A period outside 1 to 3 gives 0, which
// ListValues treats as no reason text.
std::uint32_t ByPeriod(const std::uint32_t (&ids)[3], int period) {
    return period >= 1 && period <= 3 ? ids[period - 1] : 0;
}

std::wstring Cut(std::wstring text, std::size_t units) {
    if (text.size() > units) text.resize(units);
    return text;
}

}  // namespace

int VUserInterfaceShopSlot::RemainingPurchases(const TB_SHOP& row, std::uint16_t group) {
    const CCustomerGradeMgr& grades = CCustomerGradeMgr::GetInstance();
    const int limit = row.limitCount;
    if (row.limitKind == 1) {
        // No record means no purchase is counted yet, so the whole limit is left.
        const CCustomerGradeMgr::ShopBuyCount* record = grades.FindFirstShopBuyCount(group, row.itemId);
        if (!record) return limit;
        // A non-zero second doubles the allowance. With a limit of 5 and a count of 7, 10 - 7 = 3
        // are left; with second at 0, 5 <= 7 gives 0.
        const int allowed = limit * (record->second != 0 ? 2 : 1);
        return allowed <= record->count ? 0 : allowed - record->count;
    }
    const CCustomerGradeMgr::ShopBuyCount* record = grades.FindSecondShopBuyCount(group, row.itemId);
    if (!record) return limit;
    return limit - record->count > 0 ? limit - record->count : 0;
}

// The result is a sum: 1 for a level too low, 2 for another class, 3 for both. Item class 0 suits
// every class. A level 10 viewer of another class facing required level 20 gets 1 + 2 = 3.
int VUserInterfaceShopSlot::RestrictionOf(const TB_ITEM& item, const TB_ITEM_CLASSIFY& classify, const Viewer& viewer,
                                          bool withSubKindRule) {
    if (classify.itemKind == kFreeTypeA || classify.itemKind == kFreeTypeB) return 0;
    const int itemClass = item.itemClass;
    const bool otherClass = itemClass != 0 && itemClass != viewer.characterClass;
    // Here the level test is turned round, so reaching the required level is what restricts. With
    // required level 30, level 29 gives 0 whatever the class, while level 30 gives 1, or 3 for
    // another class.
    if (withSubKindRule && classify.subKind == kOutgrownSubKind) {
        if (viewer.level < item.requiredLevel) return 0;
        return otherClass ? 3 : 1;
    }
    return (viewer.level < item.requiredLevel ? 1 : 0) + (otherClass ? 2 : 0);
}

bool VUserInterfaceShopSlot::Init(int index, const TB_SHOP& row, const Viewer& viewer) {
    SetSlot(kShopSlotKind, index, index);
    // Flagged hidden first and cleared only after all lookups succeeded, so the early return
    // leaves the row hidden.
    m_uSlotFlags = kRowHidden;
    m_pShop = &row;
    m_pItem = CTableManager::FindItem(row.itemId);
    m_pClassify = m_pItem ? CTableManager::FindItemClassify(m_pItem->classifyId) : nullptr;
    m_pScript = m_pItem ? CTableManager::FindItemScript(m_pItem->scriptId) : nullptr;
    m_bNotPurchasable = false;
    m_iLimitState = 0;
    // A row without its item, classification or name is never shown.
    if (!m_pItem || !m_pClassify || !m_pScript) return false;
    m_uSlotFlags = 0;
    m_iLimitState = RestrictionOf(*m_pItem, *m_pClassify, viewer, true);
    // The list shows this code, computed without the sub-kind rule; the limit state above includes
    // it.
    m_iShownRestriction = RestrictionOf(*m_pItem, *m_pClassify, viewer, false);
    return true;
}

std::vector<Value> VUserInterfaceShopSlot::ListValues(const ListContext& context, bool& notPurchasable) const {
    notPurchasable = false;
    if (IsHidden() || !m_pItem || !m_pClassify || !m_pScript || !m_pShop) return {};
    const TB_UI_STRING* rowText = CTableManager::FindUIString(kRowText);
    if (!rowText) return {};
    const TB_SHOP& shop = *m_pShop;
    const TB_ITEM& item = *m_pItem;

    std::wstring category = GetUITextW(m_pClassify->subKindNameText);
    // The grade text replaces the sub-kind name only if its string row exists; otherwise the name
    // stays.
    if (shop.requiredGrade != 0 && CTableManager::FindUIString(kGradeText)) {
        const std::wstring grade = std::to_wstring(shop.requiredGrade);
        category = FormatUITextW(kGradeText, {grade.c_str()});
    }
    const std::uint32_t itemPrice = context.isFunction16 ? item.secondBuyPrice : item.buyPrice;
    const std::uint32_t unit = shop.unitPrice != 0 ? shop.unitPrice : itemPrice;
    // The shop's own unit price wins over the item's. With unit price 0, item price 150 and a
    // bundle of 10 the result is 1500. Converting before multiplying avoids 32-bit overflow.
    const double price = static_cast<double>(unit) * shop.bundleCount;


    bool gradeTooLow = false;
    if (const CCustomerGradeMgr::GradeInfo* info = CCustomerGradeMgr::GetInstance().FindGradeInfo(context.customerGroup))
        gradeTooLow = info->grade < shop.requiredGrade;
    notPurchasable = gradeTooLow;
    bool limitReached = false;
    std::uint32_t reason = gradeTooLow ? kGradeTooLowText : 0;
    std::wstring limitText;
    const int limitKind = shop.limitKind;
    if (limitKind == 1 || limitKind == 2) {
        const int remaining = RemainingPurchases(shop, context.customerGroup);
        const std::wstring number = std::to_wstring(remaining);
        limitText = FormatUITextW(ByPeriod(kLimitTexts[limitKind - 1], shop.limitPeriod), {number.c_str()});
        // A grade that is too low takes precedence: its reason stays and limitReached remains
        // false, though the limit text is still filled in.
        if (remaining < 1 && !notPurchasable) {
            limitReached = true;
            notPurchasable = true;
            reason = ByPeriod(kLimitReasons, shop.limitPeriod);
        }
    }
    std::wstring countdown;
    if (shop.limitedSale != 0) {
        const std::int64_t start = ParseShopDateText(shop.saleStart);
        const std::int64_t end = ParseShopDateText(shop.saleEnd);
        // The start counts as on sale, the end does not. Whole days are shown, rounded down:
        // 200000 seconds left give "-2", and less than a day gives "-0".
        if (start <= context.now && context.now < end)
            countdown = L"-" + std::to_wstring(static_cast<std::int64_t>((end - context.now) / 86400));
    }
    // The 21 values carry no names, so their order alone tells them apart. The bundle count is
    // left empty for a row with a limit kind.
    return {Value(Cut(m_pScript->markedText, kShopNameUnits)),
            Value(std::to_wstring(item.requiredLevel)),
            Value(category),
            Value(TextConvert::WideToUtf8(*ItemScriptIconName(*m_pScript, 0) + L".png")),
            Value(UIManager::GetSlotMaskIconPathW(item.grade)),
            Value(limitKind == 0 ? std::to_wstring(shop.bundleCount) : std::wstring()),
            Value(price),
            Value(m_iSlotIndex),
            Value(rowText->text),
            Value(m_iShownRestriction),
            Value(static_cast<int>(item.grade)),
            Value(static_cast<int>(shop.currency)),
            Value(notPurchasable),
            Value(gradeTooLow),
            Value(limitReached),
            Value(false),
            Value(reason != 0 ? GetUITextW(reason) : std::wstring()),
            Value(limitText),
            Value(false),
            Value(0),
            Value(countdown)};
}
