// Sale-date texts of the shop tables: what counts as a date, and the local
// calendar seconds a valid one becomes.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "System/ShopDateText.h"

namespace shop_date_text_test {

namespace {

std::int64_t Local(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

}  // namespace

TEST(ShopDateText, ValidTextsBecomeLocalSecondsAndEdgeFieldsRollOver) {
    EXPECT_EQ(ParseShopDateText(L"2026-12-21 10:30:05"), Local(2026, 12, 21, 10, 30, 5));
    // Hour 24, minute 60 and second 60 are accepted and roll into the next unit.
    EXPECT_EQ(ParseShopDateText(L"2026-12-31 24:00:00"), Local(2027, 1, 1, 0, 0, 0));
    EXPECT_EQ(ParseShopDateText(L"2026-02-31 00:60:60"), Local(2026, 3, 3, 1, 1, 0));
}

TEST(ShopDateText, InvalidTextsAreZero) {
    for (const wchar_t* text : {L"", L"2026-12-21", L"1970-06-01 00:00:00", L"2026-13-01 00:00:00",
                                L"2026-00-01 00:00:00", L"2026-01-32 00:00:00", L"2026-01-00 00:00:00",
                                L"2026-01-01 25:00:00", L"2026-01-01 00:61:00", L"2026-01-01 00:00:61",
                                L"2026-01-01 -1:00:00", L"sale starts soon"}) {
        EXPECT_EQ(ParseShopDateText(text), 0) << std::wstring(text).size();
    }
}

TEST(ShopDateText, NarrowedTextKeepsLatinAndMarksTheRest) {
    EXPECT_EQ(NarrowShopDateText(L"2026-01-01 \u00e9\u4e00"), std::string("2026-01-01 \xe9?"));
}

}  // namespace shop_date_text_test
