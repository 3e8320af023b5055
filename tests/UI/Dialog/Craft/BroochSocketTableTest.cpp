// The brooch window's socket table: which brooch type and server socket a
// display socket names, the socket text's digits, the mask coverage and the
// set keys of three brooches.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Network/Records/ItemRecords.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_ITEM.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"

namespace brooch_socket_table_test {

using B = BroachDialog_cl;

TEST(BroochSocketTable, EachDisplayIndexNamesItsTypeServerIndexAndSocketDigit) {
    STItemInfo costume;
    // The text holds one digit a socket in server order, three a type: 012 for type 3, 000 for
    // type 1, 111 for type 2, 020 for type 4 and 200 for type 5.
    costume.SetBroachState("012000111020200");
    struct Case {
        int display;
        int type;
        int server;
        int digit;  // the state of the socket in the socket text
    };
    // Display rows 6-8 and 9-11 swap places on the server: display 7 is server socket 10, whose
    // digit is 2, and display 9 is server socket 6, whose digit is 1. Indexes 15 and -1 lie off
    // the table, so they keep their number and give type 0 and digit 0.
    const Case cases[] = {
        {0, 3, 0, 0},   {2, 3, 2, 2},   {3, 1, 3, 0},  {5, 1, 5, 0},   {6, 4, 9, 0},   {7, 4, 10, 2},
        {9, 2, 6, 1},   {11, 2, 8, 1},  {12, 5, 12, 2}, {14, 5, 14, 0}, {15, 0, 15, 0}, {-1, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(B::GetSocketType(c.display), c.type);
        EXPECT_EQ(B::ToServerSocket(c.display), c.server);
        EXPECT_EQ(B::GetSocketStateDigit(c.type, c.display % 3, &costume), c.digit);
    }
    // The count takes the digits other than 0, so 012 gives 2 and 111 gives 3.
    EXPECT_EQ(B::GetTypeSocketCount(3, &costume), 2);
    EXPECT_EQ(B::GetTypeSocketCount(2, &costume), 3);
    EXPECT_EQ(B::GetTypeSocketCount(1, &costume), 0);
    EXPECT_EQ(B::GetTypeSocketCount(6, &costume), 0) << "a type outside 1-5";
    EXPECT_EQ(B::GetTypeSocketCount(3, nullptr), 0);
    EXPECT_EQ(B::GetTypeSocketStart(0), -1);
    for (int row = 0; row < 5; ++row) EXPECT_EQ(B::GetRowType(row), B::GetSocketType(row * 3)) << row;
    EXPECT_EQ(B::GetRowType(5), 0);
}

TEST(BroochSocketTable, TheMaskTextCoversATypeByItsPosition) {
    TB_ITEM costume{};
    costume.slotMask = L"01000010000";  // positions 1 (type 3) and 6 (type 1)
    EXPECT_TRUE(B::CoversType(costume, 3));
    EXPECT_TRUE(B::CoversType(costume, 1));
    EXPECT_FALSE(B::CoversType(costume, 4));
    EXPECT_FALSE(B::CoversType(costume, 2)) << "position 11 lies beyond the text";
    EXPECT_FALSE(B::CoversType(costume, 0));
}

// The default kind 6 is what makes a row count as a set brooch; the row built with kind 5 makes
// its whole set give key 0.
TB_ITEM Brooch(std::uint32_t id, std::uint8_t grade, std::uint32_t theme, std::uint16_t kind = 6) {
    TB_ITEM r{};
    r.key = id;
    r.grade = grade;
    r.useKind = kind;
    r.useValue = theme;
    return r;
}

TEST(BroochSocketTable, SetKeysComeFromThemeSetCodeAndGradesAndAreLookedUpByTheirLow16Bits) {
    qmtest::LoadTableRows<TB_ITEM>({Brooch(720401, 4, 2), Brooch(720402, 5, 2), Brooch(720403, 6, 2),
                                    Brooch(720404, 6, 3), Brooch(720405, 4, 2, 5), Brooch(720406, 6, 6),
                                    Brooch(720407, 5, 6), Brooch(720408, 4, 6)});
    TB_BROACH_SET set{};
    // The row key is 16 bits wide, so 65654 is stored as 65654 - 65536 = 118.
    set.key = static_cast<std::uint16_t>(65654u & 0xFFFFu);  // 118
    TB_BROACH_SET plain{};
    plain.key = 21456;
    qmtest::LoadTableRows<TB_BROACH_SET>({plain, set});
    struct Case {
        const char* what;
        int type;
        std::uint32_t a, b, c;
        std::uint32_t key;
    };
    // A key is theme * 10000 + set code * 1000 + the three grades as digits in the order a, b, c.
    // Theme 2 in type 3 with grades 4, 5, 6 gives 23456, and type 5 gives 25456. The last case
    // passes grades 6, 5, 4 and gives 65654, which shows that the key is returned untruncated; the
    // cut to 16 bits belongs to the lookup.
    const Case cases[] = {
        {"grades 4, 5, 6 in type 3", 3, 720401, 720402, 720403, 2 * 10000 + 1000 + 456},
        {"another type, another set code", 5, 720401, 720402, 720403, 2 * 10000 + 5000 + 456},
        {"themes differ", 3, 720401, 720402, 720404, 0},
        {"not a set brooch", 3, 720401, 720402, 720405, 0},
        {"an empty position", 3, 720401, 0, 720403, 0},
        {"a missing row", 3, 720401, 720402, 720499, 0},
        {"a type outside 1-5", 0, 720401, 720402, 720403, 0},
        {"theme 6, set code 5: above 65535", 5, 720406, 720407, 720408, 6 * 10000 + 5000 + 654},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(B::GetBroachSetKey(c.type, c.a, c.b, c.c), c.key);
    }
    ASSERT_NE(B::FindBroachSet(21456), nullptr);
    const TB_BROACH_SET* high = B::FindBroachSet(65654u);
    ASSERT_NE(high, nullptr) << "65654 is looked up as 118";
    EXPECT_EQ(high->key, 118);
    EXPECT_EQ(B::FindBroachSet(118u + 2u * 65536u), high) << "only the low 16 bits count";
    EXPECT_EQ(B::FindBroachSet(0), nullptr);
    qmtest::LoadTableRows<TB_ITEM>({});
    qmtest::LoadTableRows<TB_BROACH_SET>({});
}

}  // namespace brooch_socket_table_test
