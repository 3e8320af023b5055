// Two checks of the table schemas that do not rely on the schemas themselves
// (the round-trip tests write and read through the same schema, so a wrong
// field kind would pass them): the field kinds of every table with signed,
// float or 255-unit text fields, written from the row formats, and a sweep of
// every named lookup against the table it is documented to read.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Support/TestSupport.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "Table/TableRowOps.h"
#include "TableFixtures.h"
#include "Win32/Dialogs.h"

namespace table_signature_test {

namespace {

// The row format of a table as written in its documentation: fields in file
// order, "N kind" or "N-M kind×count", separated by "; ".
struct RowFormat {
    // Must be spelled exactly as the manager spells it, upper and lower case included, because the
    // coverage check in FieldKindsFollowTheRowFormats compares the texts as they are.
    const char* table;
    // Field numbers start at 1 and run on without gaps; ParseRowFormat refuses a text that skips
    // or repeats one.
    const char* fields;
};

// clang-format off
const RowFormat kRowFormats[] = {
    {"tb_Booster",
     "1 uint16 key; 2 uint16; 3-18 uint8×16; 19-26 float32×8; 27-35 uint16×9; 36 uint8; 37 uint32"},
    {"Tb_Broach_Set",
     "1 uint16 key; 2 wstr(255); 3-5 uint16×3; 6 wstr(255)"},
    {"tb_broach_set_book",
     "1 int32 key; 2 int32; 3 wstr(511); 4 uint32; 5 int32; 6-8 uint32×3"},
    {"tb_Buff",
     "1 uint16 key; 2-4 uint8×3; 5-6 uint16×2; 7 int32; 8 uint8; 9-11 uint32×3; 12-14 uint8×3; "
     "15 wstr(255); 16 uint16; 17 uint32; 18-20 uint16×3; 21 uint8; 22 int32; 23 uint8; 24 int32; "
     "25 uint8; 26 int32; 27-32 uint16×6; 33 wstr(255); 34 uint16; 35 uint32; 36-37 uint8×2"},
    {"tb_CashShop",
     "1 uint32 key; 2-3 uint16×2; 4 uint8; 5 uint32; 6-8 uint8×3; 9 uint32; 10 uint8; 11-12 wstr(511)×2; "
     "13 uint8; 14 uint16; 15 uint8; 16-17 uint16×2; 18-19 uint8×2; 20 wstr(511)"},
    {"tb_Character_Info",
     "1 uint16 key; 2 uint16; 3 uint8; 4-10 wstr(511)×7; 11-19 uint32×9; 20-21 uint16×2; 22-27 uint32×6; "
     "28-32 int16×5; 33 uint8; 34-36 uint32×3; 37 uint16; 38 float32; 39 int16; 40-45 uint16×6; "
     "46 float32; 47 uint8; 48-56 uint16×9; 57 int16; 58-60 uint16×3; 61-80 uint32×20; 81 uint16; "
     "82 float32; 83-84 uint32×2; 85 uint16; 86 uint8"},
    {"tb_ChattingCommand",
     "1 uint32 key; 2 int8; 3-7 wstr(511)×5; 8 uint32"},
    {"tb_ClassSelect_Info",
     "1 uint8 key; 2-3 wstr(511)×2; 4-16 uint32×13; 17-18 uint16×2; 19 int32; 20 uint16; 21-26 wstr(511)×6"},
    {"tb_Common",
     "1 uint32 key; 2 wstr(511); 3 float32"},
    {"tb_CreateOption",
     "1 uint16 key; 2-6 uint8×5; 7 int32; 8-11 uint8×4; 12 uint32; 13 uint8; 14 int32; 15 uint16"},
    {"tb_Deck_Bonus",
     "1 uint16 key; 2-3 uint8×2; 4 uint16; 5 uint8; 6 float32"},
    {"tb_Defensive_Weapon",
     "1 uint32 key; 2 uint32; 3-7 int16×5; 8 uint8; 9 wstr(511)"},
    {"tb_district",
     "1 int16 key; 2-4 uint16×3; 5-6 wstr(255)×2; 7 uint16; 8-9 uint32×2; 10-11 wstr(255)×2; "
     "12-13 uint8×2; 14 wstr(255); 15-16 uint8×2"},
    {"tb_Divergence",
     "1 uint32 key; 2-3 uint32×2; 4-5 uint8×2; 6 uint32; 7-9 uint8×3; 10 uint16; 11 uint8; 12 wstr(255); "
     "13 uint8; 14 uint32; 15 float32"},
    {"Tb_Drop_Symbol",
     "1 uint16 key; 2-11 wstr(255)×10"},
    {"tb_Infinite_Tower",
     "1 uint16 key; 2 uint16; 3 wstr(511); 4 int16; 5-9 uint16×5; 10-14 uint32×5; 15-19 uint8×5; "
     "20-24 uint32×5; 25-29 uint16×5"},
    {"tb_Interaction_Object",
     "1 uint32 key; 2 uint8; 3 wstr(255); 4 uint8; 5 uint32; 6-8 uint8×3; 9 wstr(255); 10-12 uint8×3; "
     "13-19 uint32×7; 20-21 int16×2; 22-23 uint32×2; 24 uint8; 25-29 uint32×5; 30 uint8; "
     "31-40 wstr(255)×10; 41 float32; 42-47 int16×6"},
    {"tb_Item",
     "1 uint32 key; 2 uint32; 3-4 uint8×2; 5 uint16; 6-9 uint32×4; 10 uint16; 11 uint8; 12-14 uint32×3; "
     "15 uint16; 16-19 uint8×4; 20 uint32; 21 wstr(511); 22-23 uint8×2; 24-29 uint32×6; 30-34 uint8×5; "
     "35-39 uint32×5; 40-44 int32×5; 45-47 uint32×3; 48 uint16; 49-51 uint32×3; 52 uint16; 53 uint32; "
     "54 uint16; 55 uint32; 56 uint8; 57 uint16; 58 uint32; 59 uint16; 60-61 uint8×2; 62 uint32; "
     "63 uint8; 64 uint32; 65-66 uint8×2; 67-71 uint32×5"},
    {"tb_Item_Classify",
     "1 uint32 key; 2 uint8; 3 uint16; 4 uint8; 5 uint16; 6 uint8; 7 uint16; 8 uint8; 9 uint16; "
     "10-16 uint8×7; 17-19 uint16×3; 20-23 wstr(511)×4; 24 int16"},
    {"tb_item_model",
     "1 uint32 key; 2-4 wstr(511)×3; 5 int16; 6-8 uint16×3; 9 wstr(511); 10 uint8"},
    {"tb_Item_Repair",
     "1 uint32 key; 2-20 float32×19"},
    {"tb_Item_SetItem",
     "1 uint32 key; 2 uint16; 3 uint8; 4 wstr(511); 5-14 uint8×10; 15-19 uint16×5; 20-24 float32×5; "
     "25-29 uint8×5; 30-34 uint16×5; 35-39 float32×5; 40-44 uint8×5; 45-49 uint16×5; 50-54 float32×5; "
     "55-59 uint8×5; 60-64 uint16×5; 65-69 float32×5"},
    {"tb_item_title",
     "1 uint32 key; 2-11 uint32×10; 12-21 int16×10"},
    {"tb_item_Title_Group",
     "1 uint32 key; 2-11 uint32×10; 12-21 int16×10"},
    {"tb_item_Title_Value",
     "1 uint32 key; 2 uint16; 3-5 uint8×3; 6-8 uint32×3; 9-11 int16×3"},
    {"tb_Maze_Info",
     "1 uint16 key; 2 uint8; 3 uint16; 4-6 uint8×3; 7-9 uint16×3; 10-15 uint8×6; 16 uint32; "
     "17-21 uint8×5; 22 uint32; 23-25 uint16×3; 26-31 wstr(511)×6; 32-33 uint16×2; 34 uint8; 35 uint16; "
     "36-37 wstr(511)×2; 38-39 uint16×2; 40-41 uint32×2; 42 int16; 43-47 uint32×5; 48-49 uint8×2; "
     "50 wstr(511); 51 uint8; 52 uint32; 53-54 uint8×2"},
    {"tb_Maze_Portal",
     "1 uint16 key; 2 uint8; 3-27 uint16×25; 28 wstr(511); 29 uint16; 30-31 int32×2"},
    {"tb_MessageNotifyer",
     "1 uint32 key; 2-3 int8×2; 4-6 uint16×3; 7-8 uint32×2"},
    {"tb_Mode_Resources",
     "1 uint8 key; 2 uint8; 3-5 wstr(511)×3; 6-8 uint16×3; 9-11 float32×3"},
    {"tb_Monster",
     "1 uint32 key; 2 wstr(511); 3-4 uint32×2; 5-6 wstr(511)×2; 7-9 uint32×3; 10 uint8; 11-18 uint32×8; "
     "19 uint8; 20 uint32; 21-27 uint8×7; 28-29 wstr(511)×2; 30-32 uint8×3; 33 uint32; 34-39 uint8×6; "
     "40-43 uint16×4; 44 uint8; 45 uint32; 46 uint16; 47-48 uint8×2; 49 wstr(511); 50-51 uint8×2; "
     "52 uint32; 53-54 wstr(511)×2; 55 uint8; 56 int16; 57-59 uint8×3; 60 int16; 61-63 wstr(511)×3; "
     "64-66 uint8×3; 67-69 wstr(511)×3; 70-72 uint32×3; 73-75 uint8×3; 76-78 uint32×3; 79-81 uint8×3; "
     "82-84 wstr(511)×3; 85-86 int16×2; 87-98 uint32×12; 99 float32; 100 uint32; 101 uint8; "
     "102-103 uint16×2; 104-105 uint8×2; 106 wstr(511); 107-108 uint16×2; 109 float32; 110 int16; "
     "111 uint8; 112 uint32; 113-114 uint16×2; 115 uint8; 116-149 int32×34; 150-153 wstr(511)×4; "
     "154 uint32; 155 uint8"},
    {"tb_Monster_RimLight",
     "1 uint32 key; 2-5 uint8×4; 6 float32"},
    {"tb_Notice",
     "1 uint32 key; 2 int8; 3 uint32; 4 wstr(511)"},
    {"tb_NPC",
     "1 uint32 key; 2 uint16; 3 uint8; 4 wstr(255); 5-9 uint32×5; 10 uint8; 11 uint32; 12-13 uint8×2; "
     "14 uint32; 15 uint8; 16 uint32; 17 uint8; 18 uint32; 19-21 uint16×3; 22-27 uint8×6; 28-30 uint16×3; "
     "31 wstr(255); 32 uint8; 33-34 uint32×2; 35 wstr(255); 36-51 uint16×16; 52-56 wstr(255)×5"},
    {"tb_NPC_Parts",
     "1 uint32 key; 2-3 wstr(255)×2"},
    {"tb_Operation_Info",
     "1 uint32 key; 2-3 uint16×2; 4-5 uint8×2; 6-8 int32×3; 9-10 uint16×2; 11-16 int32×6; 17 wstr(511); "
     "18-33 int32×16; 34-36 uint16×3; 37-38 uint32×2"},
    {"tb_PC_Reward_System",
     "1 uint32 key; 2 uint8; 3-5 uint32×3; 6 uint8; 7 uint32; 8-12 int16×5; 13-17 uint32×5"},
    {"tb_PvP_levelup_Point",
     "1 uint16 key; 2 int32; 3-4 uint8×2"},
    {"tb_PVP_Revise",
     "1 uint16 key; 2-10 int16×9"},
    {"tb_PVP_Revise_NI",
     "1 uint16 key; 2-3 int32×2; 4-9 int16×6; 10 int32; 11-12 int16×2"},
    {"tb_PvP_Role",
     "1 uint16 key; 2-5 uint8×4; 6-10 uint16×5; 11-13 uint8×3; 14 int32; 15 uint8; 16-17 int32×2; "
     "18 uint8; 19-20 int32×2; 21-23 uint8×3; 24-25 int32×2"},
    {"tb_Random_Option",
     "1 uint32 key; 2-4 uint8×3; 5-29 uint16×25; 30-79 int32×50; 80 uint32"},
    {"tb_Rank_Change",
     "1 uint32 key; 2 uint32; 3-4 int16×2"},
    {"tb_Reinforce",
     "1 uint32 key; 2 uint8; 3-5 uint16×3; 6-45 uint32×40; 46-55 uint16×10; 56-65 uint32×10; "
     "66-75 uint16×10; 76-85 float32×10"},
    {"tb_ResVFX",
     "1 uint16 key; 2 wstr(511); 3 uint8; 4 wstr(511); 5 uint8; 6 wstr(511); 7-8 uint8×2; 9-11 int16×3; "
     "12-13 uint8×2"},
    {"tb_SFX_GroundMaterial",
     "1 uint8 key; 2 wstr(511); 3 float32"},
    {"tb_Skill",
     "1 uint32 key; 2 uint16; 3-4 uint32×2; 5-12 uint8×8; 13-17 uint32×5; 18-21 uint8×4; 22 uint16; "
     "23-27 float32×5; 28 uint8; 29 uint16; 30-32 uint8×3; 33 uint32; 34-38 uint8×5; 39-45 uint32×7; "
     "46 uint8; 47-48 uint16×2; 49-54 uint8×6; 55 uint32; 56 uint8; 57-58 uint32×2; 59 uint8; 60 uint16; "
     "61 wstr(255); 62 uint16; 63 uint32; 64 uint8; 65-68 wstr(255)×4; 69 uint8; 70 uint32; 71 uint16; "
     "72-73 uint8×2; 74 uint16; 75-77 wstr(255)×3; 78 uint8; 79-80 wstr(255)×2; 81-86 uint8×6; "
     "87-88 uint32×2"},
    {"tb_Skill_Option",
     "1 uint32 key; 2 uint32; 3-4 int16×2"},
    {"tb_Social_Item",
     "1 uint16 key; 2 uint16; 3-5 uint32×3; 6 uint8; 7 uint32; 8-9 uint16×2; 10-12 wstr(255)×3; 13 int16; "
     "14-15 wstr(255)×2; 16 int16; 17 wstr(255); 18 uint32; 19 uint8"},
    {"tb_Status",
     "1 uint16 key; 2-36 float32×35; 37-48 uint8×12; 49-57 float32×9"},
    {"tb_Time",
     "1 int32 key; 2 wstr(511); 3 float32"},
    {"tb_Title_Info",
     "1 uint32 key; 2 uint32; 3 uint8; 4 uint8; 5 uint16; 6 uint8; 7 uint32; 8 uint8; 9-13 uint8×5; "
     "14-18 uint16×5; 19-23 float32×5"},
    {"tb_Transport_Info",
     "1 uint16 key; 2 uint8; 3 uint8; 4 uint16; 5 uint8; 6 uint32; 7 uint8; 8 uint32; 9 uint32; "
     "10 wstr(511); 11 uint8; 12 uint32; 13 uint8; 14-19 int16×6; 20 uint8; 21 int16; 22 int16; "
     "23 wstr(511)"},
};
// clang-format on

// Reads a row format into one kind per field; "" on a malformed text.
std::vector<QmFieldKind> ParseRowFormat(std::string_view text, std::string& error) {
    // Pairs a word of the format with its kind. Whole words are compared, so "int8" is not taken
    // for the end of "uint8".
    struct Name {
        std::string_view word;
        QmFieldKind kind;
    };
    static constexpr Name kKinds[] = {
        {"uint8", QmFieldKind::U8},       {"uint16", QmFieldKind::U16},     {"uint32", QmFieldKind::U32},
        {"int8", QmFieldKind::S8},        {"int16", QmFieldKind::S16},      {"int32", QmFieldKind::S32},
        {"float32", QmFieldKind::F32},    {"wstr(255)", QmFieldKind::W255}, {"wstr(511)", QmFieldKind::W511},
    };
    // The sign is not ASCII and takes more than one byte in UTF-8, so the code below steps over it
    // by its size and not by 1.
    static constexpr std::string_view kTimes = "×";
    std::vector<QmFieldKind> kinds;
    // Each pass cuts one item off the front of the text. The loop ends when nothing is left, so an
    // empty format gives no kinds and no error.
    while (!text.empty()) {
        // The last item has no separator after it. The search then gives npos, and substr takes
        // everything that is left.
        const size_t end = text.find("; ");
        std::string_view item = text.substr(0, end);
        // The test for npos is needed because npos + 2 wraps round to 1, which would read the last
        // item again from its second character.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
        // "N" or "N-M", a blank, the kind, optionally "×count", optionally a name.
        const size_t blank = item.find(' ');
        // The comma expression sets the error and then returns the kinds read so far. Callers must
        // look at error, since a partly filled list does not show that the reading failed.
        if (blank == std::string_view::npos) return error = "no kind in '" + std::string(item) + "'", kinds;
        const std::string numbers(item.substr(0, blank));
        // stoi stops at the first character that is no digit, so "3-18" gives 3 here without being
        // cut at the dash.
        const int first = std::stoi(numbers);
        const size_t dash = numbers.find('-');
        // A single number is a range of one field, with last equal to first.
        const int last = dash == std::string::npos ? first : std::stoi(numbers.substr(dash + 1));
        std::string_view rest = item.substr(blank + 1);
        // Without a further blank, find gives npos and the whole rest stays. So "uint16 key"
        // becomes "uint16", and "uint8×16" is left as it is.
        rest = rest.substr(0, rest.find(' '));  // drops a name such as "key"
        // An item without a times sign describes one field, as in "2 uint16".
        int count = 1;
        if (const size_t times = rest.find(kTimes); times != std::string_view::npos) {
            // The count is read before the next line cuts it off, since both come from the same
            // text. "uint8×16" gives 16 and then leaves "uint8" for the kind search.
            count = std::stoi(std::string(rest.substr(times + kTimes.size())));
            rest = rest.substr(0, times);
        }
        // Stays null when no word matches, which the check below reports as a bad item.
        const Name* kind = nullptr;
        for (const Name& n : kKinds)
            if (n.word == rest) kind = &n;
        // Three things must agree: the kind is known, the range is as long as its count, and the
        // item starts right after the fields read so far. For "3-18 uint8×16" after two fields, 18
        // - 3 + 1 is 16 and 2 + 1 is 3. The last check catches a skipped or doubled field number,
        // which would otherwise shift the later fields unnoticed.
        if (!kind || last - first + 1 != count || first != static_cast<int>(kinds.size()) + 1)
            return error = "bad item '" + std::string(item) + "'", kinds;
        // Stores one entry per field, so index f in the result is field f + 1 of the file.
        kinds.insert(kinds.end(), static_cast<size_t>(count), kind->kind);
    }
    return kinds;
}

// Gives the same words as the formats use, so a mismatch in a failure message can be looked up
// directly in the format text.
const char* KindName(QmFieldKind k) {
    switch (k) {
    case QmFieldKind::U8: return "uint8";
    case QmFieldKind::U16: return "uint16";
    case QmFieldKind::U32: return "uint32";
    case QmFieldKind::S8: return "int8";
    case QmFieldKind::S16: return "int16";
    case QmFieldKind::S32: return "int32";
    case QmFieldKind::F32: return "float32";
    case QmFieldKind::W255: return "wstr(255)";
    case QmFieldKind::W511: return "wstr(511)";
    }
    // Reached for a value that has no case above, and keeps the function from ending without a
    // result.
    return "?";
}

// One kind per field of a schema, array elements one by one.
std::vector<QmFieldKind> SchemaKinds(const QmRowSchema& schema) {
    // Unfolds the slots into the same shape that ParseRowFormat returns, so the two lists can be
    // compared index by index. A slot of kind U8 with count 16 becomes 16 entries.
    std::vector<QmFieldKind> kinds;
    for (int s = 0; s < schema.slotCount; ++s)
        kinds.insert(kinds.end(), schema.slots[s].count, schema.slots[s].kind);
    return kinds;
}

// Decides which tables must have a row format in this test. Unsigned numbers and 511-unit texts do
// not count, so a table made of those alone may be left out of the list.
bool HasSignedFloatOrShortText(const QmRowSchema& schema) {
    for (QmFieldKind k : SchemaKinds(schema))
        if (k == QmFieldKind::S8 || k == QmFieldKind::S16 || k == QmFieldKind::S32 || k == QmFieldKind::F32 ||
            k == QmFieldKind::W255)
            return true;
    return false;
}

TEST(TableSignatures, FieldKindsFollowTheRowFormats) {
    // Nothing is loaded here. The schemas belong to the tables themselves, so the test needs no
    // files.
    CTableManager manager;
    // Collects the names of the compared tables for the coverage check at the end of the test.
    std::vector<std::string> checked;
    for (const RowFormat& format : kRowFormats) {
        const int index = CTableManager::FindTableIndex(format.table);
        // A name without a table would give a negative index, so the test ends here before the
        // index is used.
        ASSERT_GE(index, 0) << format.table;
        std::string error;
        const std::vector<QmFieldKind> expected = ParseRowFormat(format.fields, error);
        // A format that cannot be read is reported as such. Comparing its partial list would
        // produce misleading differences in the fields.
        ASSERT_TRUE(error.empty()) << format.table << ": " << error;
        const std::vector<QmFieldKind> actual = SchemaKinds(manager.GetTableAt(index).GetSchema());
        // A wrong count does not end the test, so the loop below can still show where the two
        // lists part. A field missing in the middle shows up as the first mismatch at its place.
        EXPECT_EQ(actual.size(), expected.size()) << format.table << ": field count";
        // Runs to the shorter of the two lists, so neither is read past its end. One side of the
        // comparison is made a std::string because two char pointers would be compared by address
        // and not by text.
        for (size_t f = 0; f < std::min(actual.size(), expected.size()); ++f)
            EXPECT_EQ(KindName(actual[f]), std::string(KindName(expected[f])))
                << format.table << ": field " << f + 1;
        checked.emplace_back(format.table);
    }
    // Every table with such fields has its format above.
    for (int t = 0; t < CTableManager::kTableCount; ++t) {
        // Goes through the manager's own list and not through the formats, so a new table with
        // such fields fails until its format is added.
        if (!HasSignedFloatOrShortText(manager.GetTableAt(t).GetSchema())) continue;
        EXPECT_NE(std::find(checked.begin(), checked.end(), CTableManager::GetTableName(t)), checked.end())
            << CTableManager::GetTableName(t) << " has signed, float or 255-unit fields but no row format here";
    }
}

TEST(TableSignatures, TheFormatReaderRefusesMalformedFormats) {
    // Each text breaks one rule of the reader: a gap after field 1, a range of two fields with a
    // count of 3, a word that is no kind, and a text length that is not among the kinds.
    for (const char* bad : {"1 uint32 key; 3 uint8", "1 uint32; 2-3 uint8×3", "1 word", "1 uint32; 2 wstr(99)"}) {
        // Made anew for each text, so an error left from the previous one cannot hide a text that
        // was accepted.
        std::string error;
        // The returned kinds are of no interest here; a filled error is what marks the refusal.
        ParseRowFormat(bad, error);
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// --- Named lookups ----------------------------------------------------------------

struct LookupCase {
    // The function's name as text, used to tell in a failure message which lookup went wrong.
    const char* lookup;
    const char* table;  // the table the lookup reads, as documented
    // A plain function pointer with one common signature, so lookups with different row and key
    // types fit into one array. The lambdas in QM_LOOKUP capture nothing, which is what lets them
    // convert to it.
    const void* (*find)(int key);
};

// Builds the failure text and the call from the same name, so the two cannot drift apart. The
// lambda's return type turns each row pointer into const void*, and the int key converts to the
// key type of the lookup. The sweep passes 1 and 2, which fit even the 8-bit keys.
#define QM_LOOKUP(Name, table) \
    LookupCase { #Name, table, [](int key) -> const void* { return CTableManager::Name(key); } }

// A lookup added to the manager needs a line here as well; the count at the end of the sweep fails
// without it. The table name is written out by hand and not derived from the function name,
// because it is the thing being checked.
const LookupCase kLookups[] = {
    QM_LOOKUP(FindClassSelectInfo, "tb_ClassSelect_Info"),
    QM_LOOKUP(FindCustomizeEyes, "tb_Customize_Eyes"),
    QM_LOOKUP(FindCustomizeHair, "tb_Customize_Hair"),
    QM_LOOKUP(FindCustomizeInfo, "tb_Customize_Info"),
    QM_LOOKUP(FindCustomizeSkin, "tb_Customize_Skin"),
    QM_LOOKUP(FindCustomizeViewAni, "tb_Customize_View_Ani"),
    QM_LOOKUP(FindCustomizeViewCostume, "tb_Customize_View_Costume"),
    QM_LOOKUP(FindCustomizeViewSound, "tb_Customize_View_Sound"),
    QM_LOOKUP(FindCustomizeViewWeapon, "tb_Customize_View_Weapon"),
    QM_LOOKUP(FindCutsceneString, "tb_Cutscene_String"),
    QM_LOOKUP(FindEchelon, "tb_Echelon"),
    QM_LOOKUP(FindFXBattleMaterialLink, "tb_FX_BattleMaterial_Link"),
    QM_LOOKUP(FindInvenSlotExtend, "tb_Inven_Slot_Extend"),
    QM_LOOKUP(FindLevelupPoint, "tb_Levelup_Point"),
    QM_LOOKUP(FindModeDistrict6, "tb_Mode_District6"),
    QM_LOOKUP(FindModeResources, "tb_Mode_Resources"),
    QM_LOOKUP(FindSystemMail, "tb_SystemMail"),
    QM_LOOKUP(FindVFXBattleMaterial, "tb_VFX_BattleMaterial"),
    QM_LOOKUP(FindWeekGroup, "tb_Week_Group"),
    QM_LOOKUP(FindAchievementEmblem, "tb_Achievement_Emblem"),
    QM_LOOKUP(FindAchievementScript, "tb_Achievement_Script"),
    QM_LOOKUP(FindAkashicParts, "tb_Akashic_Parts"),
    QM_LOOKUP(FindApplyChallenge, "tb_ApplyChallenge"),
    QM_LOOKUP(FindAura, "tb_Aura"),
    QM_LOOKUP(FindBankSlotExtend, "tb_Bank_Slot_Extend"),
    QM_LOOKUP(FindBattleArenaInfo, "tb_Battle_Arena_Info"),
    QM_LOOKUP(FindBooster, "tb_Booster"),
    QM_LOOKUP(FindBoosterScript, "tb_Booster_Script"),
    QM_LOOKUP(FindBroachSet, "Tb_Broach_Set"),
    QM_LOOKUP(FindBuff, "tb_Buff"),
    QM_LOOKUP(FindBuffScript, "tb_Buff_Script"),
    QM_LOOKUP(FindCashBillingInfo, "tb_CashBilling_Info"),
    QM_LOOKUP(FindChallengeOption, "tb_ChallengeOption"),
    QM_LOOKUP(FindChangeTab, "tb_change_tab"),
    QM_LOOKUP(FindCharacterInfo, "tb_Character_Info"),
    QM_LOOKUP(FindCharacterParts, "tb_Character_Parts"),
    QM_LOOKUP(FindCreateCloth, "tb_Create_Cloth"),
    QM_LOOKUP(FindCreateOption, "tb_CreateOption"),
    QM_LOOKUP(FindCustomerGrade, "tb_Customer_Grade"),
    QM_LOOKUP(FindDSPoint, "tb_DS_Point"),
    QM_LOOKUP(FindDailyMazePortal, "tb_DailyMaze_Portal"),
    QM_LOOKUP(FindDeckBonus, "tb_Deck_Bonus"),
    QM_LOOKUP(FindDefAttack, "tb_Def_Attack"),
    QM_LOOKUP(FindDefensiveWeapon, "tb_Defensive_Weapon"),
    QM_LOOKUP(FindDistrictTransport, "tb_District_Transport"),
    QM_LOOKUP(FindDye, "tb_Dye"),
    QM_LOOKUP(FindDyeInfo, "tb_Dye_Info"),
    QM_LOOKUP(FindFeralogue, "tb_feralogue"),
    QM_LOOKUP(FindFeralogueString, "tb_feralogue_string"),
    QM_LOOKUP(FindHitVFX, "tb_HitVFX"),
    QM_LOOKUP(FindInfiniteTower, "tb_Infinite_Tower"),
    QM_LOOKUP(FindItemTitleChange, "tb_Item_Title_Change"),
    QM_LOOKUP(FindLeagueSkillScript, "tb_LeagueSkill_Script"),
    QM_LOOKUP(FindLoadingImg, "tb_Loading_Img"),
    QM_LOOKUP(FindMazePortal, "tb_Maze_Portal"),
    QM_LOOKUP(FindMazeSelect, "tb_Maze_Select"),
    QM_LOOKUP(FindMazeEnterCountGroup, "tb_Maze_Enter_Count_Group"),
    QM_LOOKUP(FindModeDistrict6Date, "tb_Mode_District6_Date"),
    QM_LOOKUP(FindMonsterWeapon, "tb_Monster_Weapon"),
    QM_LOOKUP(FindOptionString, "tb_Option_String"),
    QM_LOOKUP(FindPVPRevise, "tb_PVP_Revise"),
    QM_LOOKUP(FindPvPRole, "tb_PvP_Role"),
    QM_LOOKUP(FindQuestReward, "tb_Quest_Reward"),
    QM_LOOKUP(FindRandomGetGroup, "tb_Random_Get_Group"),
    QM_LOOKUP(FindRankChange, "tb_Rank_Change"),
    QM_LOOKUP(FindRankInfo, "tb_Rank_Info"),
    QM_LOOKUP(FindRankRewardTotalpoint, "tb_Rank_Reward_Totalpoint"),
    QM_LOOKUP(FindResVFX, "tb_ResVFX"),
    QM_LOOKUP(FindSkillAction, "tb_Skill_Action"),
    QM_LOOKUP(FindSkillScript, "tb_Skill_Script"),
    QM_LOOKUP(FindSocialItem, "tb_Social_Item"),
    QM_LOOKUP(FindStatus, "tb_Status"),
    QM_LOOKUP(FindTransportInfo, "tb_Transport_Info"),
    QM_LOOKUP(FindUIImg, "tb_UI_Img"),
    QM_LOOKUP(FindUIPopUp, "tb_UI_PopUp"),
    QM_LOOKUP(FindWeekMission, "tb_Week_Mission"),
    QM_LOOKUP(FindAchievement, "tb_Achievement"),
    QM_LOOKUP(FindAkashicCombination, "tb_Akashic_Combination"),
    QM_LOOKUP(FindAkashicDisassemble, "tb_Akashic_Disassemble"),
    QM_LOOKUP(FindAkashicMake, "tb_Akashic_Make"),
    QM_LOOKUP(FindAkashicRecords, "tb_Akashic_Records"),
    QM_LOOKUP(FindAkashicSlotExtend, "Tb_Akashic_Slot_Extend"),
    QM_LOOKUP(FindAppearance, "tb_Appearance"),
    QM_LOOKUP(FindChattingCommand, "tb_ChattingCommand"),
    QM_LOOKUP(FindCheckAccessReward, "tb_Check_Access_Reward"),
    QM_LOOKUP(FindCheckAttendanceReward, "tb_Check_Attendance_Reward"),
    QM_LOOKUP(FindCheckAttendanceStreak, "tb_Check_Attendance_Streak"),
    QM_LOOKUP(FindClassForm, "tb_Class_form"),
    QM_LOOKUP(FindClassSpeech, "tb_Class_Speech"),
    QM_LOOKUP(FindClassSpeech2, "tb_Class_Speech_2"),
    QM_LOOKUP(FindColor, "tb_Color"),
    QM_LOOKUP(FindCommon, "tb_Common"),
    QM_LOOKUP(FindCostumeExtraction, "tb_Costume_Extraction"),
    QM_LOOKUP(FindCostumeSocket, "tb_Costume_Socket"),
    QM_LOOKUP(FindCultivation, "tb_Cultivation"),
    QM_LOOKUP(FindCustomerBenefit, "tb_Customer_Benefit"),
    QM_LOOKUP(FindDailyMission, "tb_Daily_Mission"),
    QM_LOOKUP(FindDiceReward, "tb_Dice_Reward"),
    QM_LOOKUP(FindDivergence, "tb_Divergence"),
    QM_LOOKUP(FindEmoticon, "tb_Emoticon"),
    QM_LOOKUP(FindEqualizerInfo, "tb_Equalizer_Info"),
    QM_LOOKUP(FindFragmentExchange, "tb_Fragment_Exchange"),
    QM_LOOKUP(FindGesture, "tb_Gesture"),
    QM_LOOKUP(FindHelper, "tb_Helper"),
    QM_LOOKUP(FindHelperReward, "tb_Helper_Reward"),
    QM_LOOKUP(FindInteractionObject, "tb_Interaction_Object"),
    QM_LOOKUP(FindItemClassify, "tb_Item_Classify"),
    QM_LOOKUP(FindItemCostumeSet, "tb_Item_CostumeSet"),
    QM_LOOKUP(FindItemCountBox, "tb_Item_CountBox"),
    QM_LOOKUP(FindItemInformation, "tb_item_information"),
    QM_LOOKUP(FindItemEvolution, "tb_Item_Evolution"),
    QM_LOOKUP(FindItemModel, "tb_item_model"),
    QM_LOOKUP(FindItemPackage, "tb_Item_Package"),
    QM_LOOKUP(FindItemRepair, "tb_Item_Repair"),
    QM_LOOKUP(FindItemScript, "tb_item_script"),
    QM_LOOKUP(FindItemSetItem, "tb_Item_SetItem"),
    QM_LOOKUP(FindItemSimilarGroup, "tb_item_SimilarGroup"),
    QM_LOOKUP(FindItemSubModel, "tb_Item_SubModel"),
    QM_LOOKUP(FindItemTitle, "tb_item_title"),
    QM_LOOKUP(FindItemTitleGroup, "tb_item_Title_Group"),
    QM_LOOKUP(FindItemTitleValue, "tb_item_Title_Value"),
    QM_LOOKUP(FindLeagueAttendance, "tb_League_Attendance"),
    QM_LOOKUP(FindLeagueMark, "tb_League_Mark"),
    QM_LOOKUP(FindLeagueSkill, "tb_League_Skill"),
    QM_LOOKUP(FindMake, "tb_Make"),
    QM_LOOKUP(FindMazeOpenControl, "tb_Maze_OpenControl"),
    QM_LOOKUP(FindMazeOpenGroup, "tb_Maze_Open_Group"),
    QM_LOOKUP(FindMessageNotifyer, "tb_MessageNotifyer"),
    QM_LOOKUP(FindModeBISkillEdit, "tb_Mode_BI_Skill_Edit"),
    QM_LOOKUP(FindModeBIUpgrade, "tb_Mode_BI_Upgrade"),
    QM_LOOKUP(FindModeCardMatchCard, "tb_Mode_CardMatch_Card"),
    QM_LOOKUP(FindModeCardMatchFaction, "tb_Mode_CardMatch_Faction"),
    QM_LOOKUP(FindModeCardMatchRule, "tb_Mode_CardMatch_Rule"),
    QM_LOOKUP(FindMonster, "tb_Monster"),
    QM_LOOKUP(FindMonsterBrokenParts, "tb_Monster_Broken_Parts"),
    QM_LOOKUP(FindMonsterParts, "tb_Monster_Parts"),
    QM_LOOKUP(FindMonsterRimLight, "tb_Monster_RimLight"),
    QM_LOOKUP(FindMonsterScript, "tb_Monster_script"),
    QM_LOOKUP(FindMyroomFurniture, "tb_Myroom_Furniture"),
    QM_LOOKUP(FindMyroomGreed, "tb_Myroom_Greed"),
    QM_LOOKUP(FindNpc, "tb_NPC"),
    QM_LOOKUP(FindNpcParts, "tb_NPC_Parts"),
    QM_LOOKUP(FindNpcScript, "tb_NPC_Script"),
    QM_LOOKUP(FindOperationInfo, "tb_Operation_Info"),
    QM_LOOKUP(FindPassInfo, "tb_Pass_Info"),
    QM_LOOKUP(FindPhotoItem, "tb_Photo_Item"),
    QM_LOOKUP(FindPCRewardSystem, "tb_PC_Reward_System"),
    QM_LOOKUP(FindPCRewardSystemMonth, "tb_PC_Reward_System_Month"),
    QM_LOOKUP(FindPollen, "tb_Pollen"),
    QM_LOOKUP(FindQuestChapter, "tb_Quest_Chapter"),
    QM_LOOKUP(FindQuestEpisode, "tb_Quest_Episode"),
    QM_LOOKUP(FindQuestScript, "tb_Quest_Script"),
    QM_LOOKUP(FindQuestSeason, "tb_Quest_Season"),
    QM_LOOKUP(FindRandomChange, "tb_Random_Change"),
    QM_LOOKUP(FindRandomOption, "tb_Random_Option"),
    QM_LOOKUP(FindRankReward, "tb_Rank_Reward"),
    QM_LOOKUP(FindReinforce, "tb_Reinforce"),
    QM_LOOKUP(FindReinforceOption, "tb_Reinforce_Option"),
    QM_LOOKUP(FindRepackageCostume, "tb_RepackageCostume"),
    QM_LOOKUP(FindShopString, "tb_Shop_String"),
    QM_LOOKUP(FindSkillDivide, "tb_Skill_Divide"),
    QM_LOOKUP(FindSkillOption, "tb_Skill_Option"),
    QM_LOOKUP(FindSocket, "tb_Socket"),
    QM_LOOKUP(FindSpeech, "tb_Speech"),
    QM_LOOKUP(FindSpeechString, "tb_Speech_String"),
    QM_LOOKUP(FindSubWeapon, "tb_SubWeapon"),
    QM_LOOKUP(FindTitleInfo, "tb_Title_Info"),
    QM_LOOKUP(FindTitleReward, "tb_Title_Reward"),
    QM_LOOKUP(FindTitleString, "tb_Title_String"),
    QM_LOOKUP(FindTooltipString, "tb_Tooltip_String"),
    QM_LOOKUP(FindTransfer, "tb_Transfer"),
    QM_LOOKUP(FindTransferGroup, "tb_Transfer_Group"),
    QM_LOOKUP(FindUIString, "tb_UI_String"),
    QM_LOOKUP(FindUnityEvent, "tb_Unity_Event"),
    QM_LOOKUP(FindTime, "tb_Time"),
    QM_LOOKUP(FindVoiceRing, "tb_VoiceRing"),
    QM_LOOKUP(FindWinPose, "tb_Win_Pose"),
    QM_LOOKUP(FindWorldEvent, "tb_world_event"),
    QM_LOOKUP(FindSkill, "tb_Skill"),
    QM_LOOKUP(FindItem, "tb_Item"),
    QM_LOOKUP(FindDistrict, "tb_district"),
    QM_LOOKUP(FindMazeInfo, "tb_Maze_Info"),
    QM_LOOKUP(FindMyroomInfo, "tb_Myroom_Info"),
};

#undef QM_LOOKUP

// Every table holds one row of key 1 (and random fields): each named lookup
// returns the row of its own table, and every lookup of the manager is swept.
TEST(TableLookups, EveryNamedLookupReturnsARowOfItsOwnTable) {
    // The files go into a directory of this test's own, so the sweep does not depend on which
    // tables the sample root fills.
    qmtable::TableDir dir;
    dir.FillEmpty();
    // The fixed seed gives the same rows in each run.
    std::mt19937 rng(7);
    for (int t = 0; t < CTableManager::kTableCount; ++t) {
        // The sweep uses the global manager, because the lookups are static calls without a
        // manager to pass in, and their results are compared with this one's rows.
        const CTableBase& table = g_TableManager.GetTableAt(t);
        QmRowPtr row = table.NewRow();
        // Filled first and given its key afterwards: the random values cover the key field too, so
        // the other order would lose the 1.
        qmtable::FillRandomRow(row.get(), table.GetSchema(), rng);
        qmtable::SetKey(row.get(), table.GetSchema(), 1);
        // One row in each table is enough, because the sweep tells the tables apart by the row's
        // address and not by its content.
        dir.Write(CTableManager::GetTableName(t), qmtable::MakeTableFile({row.get()}, table.GetSchema()));
    }
    // Clears message boxes recorded by earlier tests before this load.
    Win32Dialogs::ClearJournal();
    // With a failed load there would be no rows to compare with, so the sweep does not start.
    ASSERT_TRUE(g_TableManager.LoadAllTables(dir.path().c_str(), 0));
    for (const LookupCase& c : kLookups) {
        const int index = CTableManager::FindTableIndex(c.table);
        ASSERT_GE(index, 0) << c.lookup;
        // The table's one row, taken straight from the table without going through a lookup. The
        // pointer is used only while the tables stay loaded.
        const void* own = g_TableManager.GetTableAt(index).GetRowAt(0);
        ASSERT_NE(own, nullptr) << c.table;
        // Since each table has a row with key 1, a lookup reading the wrong table would still find
        // something. Comparing the addresses shows that the row comes from the named table.
        EXPECT_EQ(c.find(1), own) << c.lookup << " does not return the row of " << c.table;
        // No table has key 2, so a lookup that ignored its key and returned the first row would
        // fail here.
        EXPECT_EQ(c.find(2), nullptr) << c.lookup;
    }
// Turns each entry of the manager's lookup list into "+1", whatever arguments the entry has, so
// the list adds up to its own length.
#define QM_COUNT_LOOKUP(...) +1
    // The list takes two macros for its entries, and both are given the counting one, so entries
    // of either sort are counted. It expands to 0 +1 +1 and so on, which is summed at compile
    // time.
    constexpr int kManagerLookups = 0 QM_TABLE_LOOKUPS(QM_COUNT_LOOKUP, QM_COUNT_LOOKUP);
#undef QM_COUNT_LOOKUP
    // Ties the array above to the manager's list: with a lookup added to the manager alone, the
    // array is one short and the test fails.
    EXPECT_EQ(static_cast<int>(std::size(kLookups)), kManagerLookups) << "a lookup of the manager is not swept";
    // Empties the global manager for the tests that follow, since this test has no fixture to do
    // it.
    g_TableManager.Release();
}

}  // namespace

}  // namespace table_signature_test
