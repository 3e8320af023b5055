// Trigger chunks of every shape the files hold: for each (kind, version) the
// fixture writes the rows that version holds (row r holds the value r, or
// r + 0.5, or the text "r<r>"), and the read must consume exactly those bytes
// and leave every absent row at its constructor value.
#include <gtest/gtest.h>

#include <cstring>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Engine/VChunkFile.h"
#include "GamePlugin/ActionTrigger.h"

namespace {

// A kind's file layout written out by hand: one letter per row (s s16,
// i 32-bit, f float, b byte, t string into 128 bytes, T into 260) and the
// versions of the rows that are not always there.
struct Layout {
    // Row r is the letter at index r - 1. The pointer owns nothing, so the text must outlive the
    // Layout: string literals do, and so do kAttackRows and kComboRows, which live as long as the
    // program.
    const char* rows;
    // Both bounds are inclusive. A row with no entry here is present in every version, unless
    // endAfterRow stops the rows before it.
    std::map<int, std::pair<int, int>> gates;  // row -> (first, last)
    // 0 switches the early end off. Kind 16 sets it to 15 with endAtOrBelow 201, so at version 201
    // the loop in WriteFixture stops on reaching row 16.
    int endAfterRow = 0;                       // rows after it are absent at versions <= endAtOrBelow
    int endAtOrBelow = 0;
};

constexpr int kLast = 32767;
// The rows of "203 and earlier" have no lower bound: any version of 203 or less.
constexpr int kOld = -32768;

std::string Repeat(const char* s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The position of a letter is its row number, so a letter added or dropped in the middle renumbers
// every row after it, and the gates in LayoutOf and the expected values must follow. The pieces
// add up to 156 rows; the final one holds rows 129 to 156.
const std::string kAttackRows = std::string("sssi") + "iisi" + std::string(12, 'f') + "ii" + "bibibfibiisbbbsibbs" +
                                "fff" + "ttttt" + "bs" + "ffffff" + "ifi" + "bb" + "iiiiiii" + "fii" + "fffififiis" +
                                "iiiii" + "fff" + "iiiii" + "tibfb" + "iiiii" + "tt" + "fff" + "tt" + "iii" + "fff" +
                                "i" + "fff" + "iiiiii" + "bissbissbbtbttbiibbfftsibiib";
// Twenty text and number pairs fill rows 1 to 40, name n in row 2n - 1 and its value in row 2n, so
// pair 20 is rows 39 and 40. The six single rows after them are 41 to 46.
const std::string kComboRows = Repeat("ti", 20) + "fibbbb";

// Gives the rows and version ranges that WriteFixture follows. A row that the reader places or
// gates differently shows up as a wrong value or as bytes left over.
Layout LayoutOf(int kind) {
    switch (kind) {
        case 1:
            // Rows stand in file order, which is not the order of their first versions: row 9
            // starts at 232, row 7 at 233 and row 8 at 243. At 203 rows 1 to 6 and 10 are present,
            // seven in all; from 204 to 231 just rows 1 and 6.
            return {"tiisitibftib",
                    {{2, {kOld, 203}}, {3, {kOld, 203}}, {4, {kOld, 203}}, {5, {kOld, 203}}, {7, {233, kLast}},
                     {8, {243, kLast}}, {9, {232, kLast}}, {10, {kOld, 203}}, {11, {251, kLast}}, {12, {252, kLast}}}};
        case 2: return {"iiff", {}};
        case 3: {
            Layout l{kAttackRows.c_str(), {}};
            for (int r : {5, 6, 7, 8, 106}) l.gates[r] = {kOld, 203};
            const std::pair<int, int> from[] = {{36, 218}, {53, 210}, {61, 255}, {129, 207}, {130, 207}, {131, 211},
                                                {132, 214}, {133, 215}, {134, 216}, {135, 221}, {136, 221}, {137, 222},
                                                {138, 222}, {139, 223}, {140, 225}, {141, 226}, {142, 226}, {143, 227},
                                                {144, 230}, {145, 230}, {146, 236}, {147, 236}, {148, 239}, {149, 239},
                                                {150, 239}, {151, 240}, {152, 242}, {153, 244}, {154, 253}, {155, 253},
                                                {156, 257}};
            for (auto [r, v] : from) l.gates[r] = {v, kLast};
            // Ten rows share one first version. With the 31 pairs above, that leaves 41 rows out
            // at version 201: 156 - 41 = 115, the count the attack 201 fixture expects.
            for (int r = 119; r <= 128; ++r) l.gates[r] = {205, kLast};
            return l;
        }
        case 9: return {"ffbb", {{3, {201, kLast}}, {4, {250, kLast}}}};
        case 16:
            // Three groups of 15, 5 and 10 rows. The middle group exists in two versions, 202 and
            // 203, so versions 204 to 208 hold the first group alone, and from 209 row 15 is
            // followed directly by row 21.
            return {"ffitfffbiiibbbi" "iisit" "fiffbbffib",
                    {{16, {202, 203}}, {17, {202, 203}}, {18, {202, 203}}, {19, {202, 203}}, {20, {202, 203}},
                     {21, {209, kLast}}, {22, {209, kLast}}, {23, {209, kLast}}, {24, {212, kLast}}, {25, {213, kLast}},
                     {26, {229, kLast}}, {27, {229, kLast}}, {28, {229, kLast}}, {29, {248, kLast}}, {30, {249, kLast}}},
                    15,
                    201};
        case 21:
            // Row 42 starts at 247, later than rows 43 to 46, so from 219 to 246 row 41 is
            // followed by row 43.
            return {kComboRows.c_str(),
                    {{41, {203, kLast}}, {42, {247, kLast}}, {43, {219, kLast}}, {44, {220, kLast}}, {45, {220, kLast}},
                     {46, {238, kLast}}}};
        case 23: return {"f", {}};
        case 27: return {"ii", {{2, {kOld, 203}}}};
        case 29: return {"", {}};
        // Row 11 ends at 203 and row 12 starts at 206, so versions 204 and 205 hold neither and
        // have ten rows.
        case 31: return {"siiiiiiiiiib", {{11, {kOld, 203}}, {12, {206, kLast}}}};
        case 41: return {"bbsiiiii", {}};
        default: return {"", {}};
    }
}

struct Written {
    std::string bytes;  // the whole chunk
    std::vector<int> rows;  // the rows written
};

// Writes the common fields, then the rows in ascending order. Order and widths must match what the
// reader takes, since the bytes carry no field names. The default window of 0.5 to 1.25 also sets
// the duration that the anim speed fixture expects.
Written WriteFixture(int kind, int version, std::uint32_t id = 7, float start = 0.5f, float end = 1.25f) {
    const Layout layout = LayoutOf(kind);
    VChunkFileWriter w;
    w.StartChunk(VChunkFile::MakeId("TRIG"));
    // The kind directly follows the 8-byte chunk header, so it sits at bytes 8 and 9; the tests
    // that patch or cut the bytes depend on that.
    w.WriteShort(static_cast<std::int16_t>(kind));
    w.WriteString("label");
    w.WriteDWord(id);
    w.WriteFloat(start);
    w.WriteFloat(end);
    // The masks come in two steps, two at 204 and the third at 254. Their values differ, so a mask
    // read from another one's place does not match.
    if (version >= 204) {
        w.WriteDWord(0x11);
        w.WriteDWord(0x22);
    }
    if (version >= 254) w.WriteDWord(0x33);
    Written out;
    const std::string rows = layout.rows;
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
        if (layout.endAfterRow && r > layout.endAfterRow && version <= layout.endAtOrBelow) break;
        auto gate = layout.gates.find(r);
        // A skipped row leaves no gap: the next present row follows directly, so a reader with
        // another version range for this row goes wrong from here on. The break above ends all
        // rows; this skips one.
        if (gate != layout.gates.end() && (version < gate->second.first || version > gate->second.second)) continue;
        switch (rows[static_cast<std::size_t>(r - 1)]) {
            case 's': w.WriteShort(static_cast<std::int16_t>(r)); break;
            case 'i': w.WriteDWord(static_cast<std::uint32_t>(r)); break;
            // Halves of this size are exact in a float, so the checks can use EXPECT_EQ; the .5
            // also tells a float row from an integer row.
            case 'f': w.WriteFloat(static_cast<float>(r) + 0.5f); break;
            case 'b': w.WriteByte(static_cast<std::uint8_t>(r)); break;
            case 't':
            // Both text letters are written the same way, because the size they stand for is that
            // of the reader's buffer; "r106" fits either one.
            case 'T': w.WriteString("r" + std::to_string(r)); break;
        }
        out.rows.push_back(r);
    }
    w.EndChunk();
    out.bytes = w.GetBytes();
    return out;
}

// Reads the chunk as a loader does; returns the trigger (or null) and the
// bytes left unread in the chunk.
ActionTrigger* ReadFixture(const std::string& bytes, int version, std::size_t* left) {
    // The file is local to this call, while the trigger goes to the caller with one reference that
    // the caller must release.
    VChunkFile f;
    EXPECT_TRUE(f.OpenFromMemory(bytes.data(), bytes.size()));
    EXPECT_TRUE(f.OpenChunk(nullptr, nullptr));
    // Takes the 16-bit kind from the chunk and picks the type by it, so ReadFromChunk starts at
    // the label.
    ActionTrigger* t = CreateActionTrigger(f);
    if (t) {
        EXPECT_TRUE(t->ReadFromChunk(f, version));
    }
    *left = f.GetBytesLeft();
    return t;
}

struct Fixture {
    const char* what;
    int kind;
    int version;
    // A literal, not computed from LayoutOf, so that a slip in the layout table is told apart from
    // a wrong read.
    std::size_t rowsRead;
    std::function<void(const ActionTrigger&)> check;
};

// Turns a check on one trigger type into a check on the base. T has to be named at the call, since
// it cannot be deduced from a lambda passed for a std::function.
template <class T>
std::function<void(const ActionTrigger&)> As(std::function<void(const T&)> f) {
    return [f](const ActionTrigger& t) {
        const T* typed = TriggerAs<T>(&t);
        // Returns from this lambda alone, so the test that called it goes on and still releases
        // the trigger.
        ASSERT_NE(typed, nullptr);
        f(*typed);
    };
}

class TriggerFixture : public ::testing::TestWithParam<Fixture> {};

// Values alone would miss unread rows at the end, and the leftover count alone would miss two
// swapped rows of equal width, so the test checks both.
TEST_P(TriggerFixture, ConsumesTheRowsOfItsVersionAndKeepsTheRestAtDefaults) {
    const Fixture& fx = GetParam();
    const Written w = WriteFixture(fx.kind, fx.version);
    EXPECT_EQ(w.rows.size(), fx.rowsRead) << fx.what << ": the fixture's own row count";
    std::size_t left = 99;
    ActionTrigger* t = ReadFixture(w.bytes, fx.version, &left);
    ASSERT_NE(t, nullptr) << fx.what;
    EXPECT_EQ(left, 0u) << fx.what << ": every written byte is consumed";
    EXPECT_EQ(t->m_byKind, fx.kind);
    EXPECT_STREQ(t->m_szName, "label");
    EXPECT_EQ(t->GetRefCount(), 1);
    fx.check(*t);
    t->Release();
}

const Fixture kFixtures[] = {
    {"sound 203: old rows, no new", 1, 203, 7, As<SoundPlayTrigger>([](const SoundPlayTrigger& t) {
         EXPECT_STREQ(t.name1, "r1");
         EXPECT_EQ(t.oldValue1, 2);
         EXPECT_EQ(t.oldValue3, 4);
         EXPECT_STREQ(t.name2, "r6");
         EXPECT_STREQ(t.oldName3, "r10");
         EXPECT_EQ(t.value7, 0);
         EXPECT_EQ(t.value9, 0.0f);
     })},
    {"sound -1: the old rows too", 1, -1, 7, As<SoundPlayTrigger>([](const SoundPlayTrigger& t) {
         // A negative version passes the open lower end of the old rows, so the chunk holds the
         // same seven rows as at 203.
         EXPECT_STREQ(t.name1, "r1");
         EXPECT_EQ(t.oldValue1, 2);
         EXPECT_EQ(t.oldValue4, 5);
         EXPECT_STREQ(t.name2, "r6");
         EXPECT_STREQ(t.oldName3, "r10");
         EXPECT_EQ(t.value9, 0.0f);
     })},
    {"sound 250: 7, 8, 9 in file order", 1, 250, 5, As<SoundPlayTrigger>([](const SoundPlayTrigger& t) {
         EXPECT_EQ(t.oldValue1, -1);
         EXPECT_EQ(t.oldValue4, -1);
         EXPECT_EQ(t.value7, 7);
         EXPECT_EQ(t.value8, 8);
         EXPECT_EQ(t.value9, 9.5f);
         EXPECT_EQ(t.value11, 0);
     })},
    {"sound 252", 1, 252, 7, As<SoundPlayTrigger>([](const SoundPlayTrigger& t) {
         EXPECT_EQ(t.value11, 11);
         EXPECT_EQ(t.value12, 12);
         EXPECT_STREQ(t.oldName3, "");
     })},
    {"extra input keeps the last two of four", 2, 250, 4, As<ExtraInputTrigger>([](const ExtraInputTrigger& t) {
         // Rows 1 and 2 are 32-bit integers that are read past; value1 comes from row 3 and value2
         // from row 4, so the field numbers lag the rows by two.
         EXPECT_EQ(t.value1, 3.5f);
         EXPECT_EQ(t.value2, 4.5f);
     })},
    {"alpha 200: two floats", 9, 200, 2, As<AlphaBlendingTrigger>([](const AlphaBlendingTrigger& t) {
         EXPECT_EQ(t.value2, 2.5f);
         EXPECT_EQ(t.value3, 0);
         EXPECT_EQ(t.m_dwFilterMask1, 0u);
     })},
    {"shader effect 204: ten values", 31, 204, 10, As<ShaderEffectTrigger>([](const ShaderEffectTrigger& t) {
         EXPECT_EQ(t.value1, 1);
         EXPECT_EQ(t.value10, 10u);
         EXPECT_EQ(t.oldValue11, -1);
         EXPECT_EQ(t.value12, 0);
     })},
    {"attack 201", 3, 201, 115, As<AttackJudgmentTrigger>([](const AttackJudgmentTrigger& t) {
         EXPECT_EQ(t.areaShape, 1);
         EXPECT_EQ(t.damageClass, 3);
         EXPECT_EQ(t.value5, 5u);
         EXPECT_EQ(t.value36, 0);
         EXPECT_EQ(t.randomTrapMinDistance, 0.0f);
         EXPECT_STREQ(t.name106, "r106");
         EXPECT_EQ(t.value118, 118.5f);
         EXPECT_EQ(t.value119, 0u);
         EXPECT_EQ(t.value151, -1) << "below 240";
         EXPECT_EQ(t.guardRoll, 1) << "below 244";
         EXPECT_EQ(t.value100, 100) << "always read";
     })},
    {"attack 204", 3, 204, 110, As<AttackJudgmentTrigger>([](const AttackJudgmentTrigger& t) {
         EXPECT_EQ(t.value5, 0xFFFFFFFFu);
         EXPECT_STREQ(t.name106, "");
         EXPECT_EQ(t.value100, 100);
         EXPECT_EQ(t.m_dwFilterMask1, 0x11u);
         EXPECT_EQ(t.m_dwFilterMask3, 0u);
     })},
    {"attack 257: every row but the old ones", 3, 257, 151, As<AttackJudgmentTrigger>([](const AttackJudgmentTrigger& t) {
         // 257 is the first version with row 156, so every open-ended range is met: 156 rows less
         // the five old ones make 151.
         EXPECT_EQ(t.value36, 36);
         EXPECT_EQ(t.randomTrapMinDistance, 53.5f);
         EXPECT_EQ(t.alwaysShowEffects, 61);
         EXPECT_EQ(t.randomSpreadX, 135);
         EXPECT_STREQ(t.boneName, "r150");
         EXPECT_EQ(t.value151, 151);
         EXPECT_EQ(t.guardRoll, 153);
         EXPECT_EQ(t.value156, 156);
         EXPECT_EQ(t.m_dwFilterMask3, 0x33u);
     })},
    {"summon 203: rows 1 to 20", 16, 203, 20, As<SummonMonsterTrigger>([](const SummonMonsterTrigger& t) {
         EXPECT_EQ(t.monsterId, 3);
         EXPECT_STREQ(t.oldName20, "r20");
         EXPECT_EQ(t.value22, 1);
     })},
    {"summon 204: rows 1 to 15", 16, 204, 15, As<SummonMonsterTrigger>([](const SummonMonsterTrigger& t) {
         EXPECT_EQ(t.eventBoxId, 15);
         EXPECT_EQ(t.oldValue16, -1);
         EXPECT_EQ(t.value10, 10);
     })},
    {"summon 201: ends after row 15", 16, 201, 15, As<SummonMonsterTrigger>([](const SummonMonsterTrigger& t) {
         // The default is 10000, so 10 shows that row 10 was read.
         EXPECT_EQ(t.value10, 10);
         EXPECT_EQ(t.alphaTarget, 1.5f);
     })},
    {"summon 213: 1-15, 21-25", 16, 213, 20, As<SummonMonsterTrigger>([](const SummonMonsterTrigger& t) {
         EXPECT_EQ(t.value25, 25);
         EXPECT_EQ(t.value27, -1.0f);
     })},
    {"summon 249: 1-15, 21-30", 16, 249, 25, As<SummonMonsterTrigger>([](const SummonMonsterTrigger& t) {
         EXPECT_EQ(t.skillTableIndex, 29);
         EXPECT_EQ(t.value30, 30);
     })},
    {"combo 218: entries and value 41", 21, 218, 41, As<SubordinationComboTrigger>([](const SubordinationComboTrigger& t) {
         EXPECT_STREQ(t.comboName20, "r39");
         EXPECT_EQ(t.comboValue20, 40u);
         EXPECT_EQ(t.value41, 41.5f);
         EXPECT_EQ(t.value43, 0);
     })},
    {"combo 219: adds value 43", 21, 219, 42, As<SubordinationComboTrigger>([](const SubordinationComboTrigger& t) {
         EXPECT_EQ(t.value43, 43);
         EXPECT_EQ(t.value42, 0);
     })},
    {"combo 247: 41 to 46 in table order", 21, 247, 46, As<SubordinationComboTrigger>([](const SubordinationComboTrigger& t) {
         EXPECT_EQ(t.value42, 42);
         EXPECT_EQ(t.value43, 43);
         EXPECT_EQ(t.value46, 46);
     })},
    {"anim speed: duration from the window", 23, 250, 1, As<AnimSpeedTrigger>([](const AnimSpeedTrigger& t) {
         // No row holds the duration: it is the end less the start, 1.25 - 0.5 = 0.75. Row 1 goes
         // to value1.
         EXPECT_FLOAT_EQ(t.duration, 0.75f);
         EXPECT_EQ(t.value1, 1.5f);
     })},
    {"input flag 203: two values", 27, 203, 2, As<InputFlagTrigger>([](const InputFlagTrigger& t) {
         EXPECT_EQ(t.oldValue2, 2);
     })},
    {"input flag 204: one value", 27, 204, 1, As<InputFlagTrigger>([](const InputFlagTrigger& t) {
         EXPECT_EQ(t.oldValue2, 0);
     })},
    {"camera lock: the window only", 29, 250, 0, As<CharacterCameraLockTrigger>([](const CharacterCameraLockTrigger&) {})},
    {"kind 41", 41, 250, 8, As<MyBuffControlTrigger>([](const MyBuffControlTrigger& t) {
         EXPECT_EQ(t.value1, 1);
         EXPECT_EQ(t.value3, 3);
         EXPECT_EQ(t.value8, 8);
     })},
};

// Test names may hold letters, digits and underscores, so a minus sign becomes "m", and the index
// keeps names unique when kind and version repeat. The second fixture, kind 1 at version -1, is
// named k1vm1_1.
INSTANTIATE_TEST_SUITE_P(Kinds, TriggerFixture, ::testing::ValuesIn(kFixtures),
                         [](const auto& info) { return "k" + std::to_string(info.param.kind) + "v" +
                                                       (info.param.version < 0 ? "m" + std::to_string(-info.param.version)
                                                                               : std::to_string(info.param.version)) +
                                                       "_" +
                                                       std::to_string(info.index); });

TEST(TriggerBase, MasksByVersionAndTheLow16BitsOfTheId) {
    struct Case {
        int version;
        std::uint32_t m1, m2, m3;
    };
    for (const Case c : {Case{203, 0, 0, 0}, Case{204, 0x11, 0x22, 0}, Case{254, 0x11, 0x22, 0x33}}) {
        std::size_t left = 0;
        ActionTrigger* t = ReadFixture(WriteFixture(29, c.version, 0x12345).bytes, c.version, &left);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(left, 0u) << c.version;
        EXPECT_EQ(t->m_dwFilterMask1, c.m1) << c.version;
        EXPECT_EQ(t->m_dwFilterMask2, c.m2) << c.version;
        EXPECT_EQ(t->m_dwFilterMask3, c.m3) << c.version;
        EXPECT_EQ(t->m_wID, 0x2345) << "id 0x12345 keeps its low 16 bits";
        EXPECT_EQ(t->m_fStartTime, 0.5f);
        EXPECT_EQ(t->m_fEndTime, 1.25f);
        t->Release();
    }
}

TEST(TriggerFactory, KindsOutsideTheRangeGiveNull) {
    for (int kind : {42, -1, 300}) {
        VChunkFileWriter w;
        w.StartChunk(1);
        w.WriteShort(static_cast<std::int16_t>(kind));
        w.EndChunk();
        std::size_t left = 0;
        EXPECT_EQ(ReadFixture(w.GetBytes(), 250, &left), nullptr) << kind;
    }
    VChunkFileWriter shortKind;
    shortKind.StartChunk(1);
    // One byte is too short for the 16-bit kind. Its value 3 would be a valid kind, but must not
    // be taken as one.
    shortKind.WriteByte(3);
    shortKind.EndChunk();
    std::size_t left = 0;
    EXPECT_EQ(ReadFixture(shortKind.GetBytes(), 250, &left), nullptr) << "a kind that cannot be read";
}

TEST(TriggerFactory, EveryKindIsMadeWithItsDefaults) {
    for (int kind = 0; kind < ActionTrigger::KIND_COUNT; ++kind) {
        ActionTrigger* t = NewActionTrigger(kind);
        ASSERT_NE(t, nullptr) << kind;
        EXPECT_EQ(t->m_byKind, kind);
        t->Release();
    }
    auto* attack = TriggerAs<AttackJudgmentTrigger>(NewActionTrigger(3));
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->damageClass, 1);
    EXPECT_EQ(attack->value151, -1);
    EXPECT_EQ(attack->guardRoll, 1);
    EXPECT_EQ(attack->value100, 1);
    attack->Release();
    auto* summon = TriggerAs<SummonMonsterTrigger>(NewActionTrigger(16));
    EXPECT_EQ(summon->value10, 10000);
    EXPECT_EQ(summon->value27, -1.0f);
    summon->Release();
}

TEST(TriggerFactory, ShortChunksLeaveFieldsAtTheirDefaults) {
    // Kind 31 with nothing after the common fields: values 1 to 10 start at 0.
    const std::string bytes = WriteFixture(29, 250).bytes;
    std::string asKind31 = bytes;
    // Byte 8 is the low byte of the kind; the high byte is already 0. WriteFixture lays out the
    // common fields alike for every kind, so the chunk becomes kind 31 with none of its rows.
    asKind31[8] = 31;
    std::size_t left = 0;
    ActionTrigger* t = ReadFixture(asKind31, 250, &left);
    const auto* effect = TriggerAs<ShaderEffectTrigger>(t);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->value1, 0);
    EXPECT_EQ(effect->value10, 0u);
    EXPECT_EQ(effect->oldValue11, -1);
    t->Release();
}

// A chunk that ends inside the values: whole values before the end are kept,
// a cut 16-bit value uses up the bytes left, a cut 32-bit one uses none (a
// later byte value then takes the next byte), the rest stays at defaults.
TEST(TriggerFactory, ChunksCutInsideTheValuesKeepWhatFits) {
    const Written w = WriteFixture(3, 257);
    // Chunk header 8, kind 2, label 4 + 5, id 4, start and end 8, three
    // masks 12: the values start at byte 43.
    constexpr std::size_t kValues = 43;
    // valueBytes counts the bytes kept after the common fields. At 257 rows 1 to 3 take bytes 0 to
    // 5, row 4 takes 6 to 9 and, with rows 5 to 8 absent, row 9 starts at 10.
    struct Cut {
        std::size_t valueBytes;
        std::int16_t shape, kind, damageClass;
        std::int32_t summon;
        std::uint8_t curveMissile;
        std::size_t left;
    } cuts[] = {
        {3, 1, 0, 1, 0, 0, 0},   // the second 16-bit value is cut: the byte left is used up
        {9, 1, 2, 3, 0, 4, 0},   // the 32-bit value is cut: the next byte value takes its first byte
        {10, 1, 2, 3, 4, 0, 0},  // the 32-bit value is whole
    };
    // With 9 bytes, rows 1 to 3 take 6 and row 4 finds 3 of its 4. Those bytes are 4, 0, 0, low
    // byte first, so the first byte row takes the 4 into curveMissile and two later byte rows use
    // up the zeros.
    for (const Cut& c : cuts) {
        std::string bytes = w.bytes.substr(0, kValues + c.valueBytes);
        const auto length = static_cast<std::uint32_t>(bytes.size() - 8);
        // The length sits at byte 4 and leaves out the 8 header bytes: 3 value bytes make a chunk
        // of 46 bytes with length 38. It has to shrink with the bytes, or it would run past the
        // data and the chunk would not open.
        std::memcpy(&bytes[4], &length, 4);
        std::size_t left = 99;
        auto* t = TriggerAs<AttackJudgmentTrigger>(ReadFixture(bytes, 257, &left));
        ASSERT_NE(t, nullptr) << c.valueBytes;
        EXPECT_EQ(t->areaShape, c.shape) << c.valueBytes;
        EXPECT_EQ(t->judgmentKind, c.kind) << c.valueBytes;
        EXPECT_EQ(t->damageClass, c.damageClass) << c.valueBytes;
        EXPECT_EQ(t->summonMonsterId, c.summon) << c.valueBytes;
        EXPECT_EQ(t->curveMissile, c.curveMissile) << c.valueBytes;
        EXPECT_EQ(t->areaAngle, 0.0f) << c.valueBytes;
        EXPECT_EQ(t->guardRoll, 1) << c.valueBytes;  // its default
        EXPECT_EQ(left, c.left) << c.valueBytes;
        t->Release();
    }
    // The whole chunk: every value as written, nothing left.
    std::size_t left = 99;
    auto* t = TriggerAs<AttackJudgmentTrigger>(ReadFixture(w.bytes, 257, &left));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->summonMonsterId, 4);
    EXPECT_EQ(t->areaAngle, 9.5f);
    EXPECT_EQ(t->radius, 15.5f);
    EXPECT_EQ(left, 0u);
    t->Release();
}

TEST(TriggerText, WritingAndSettingByNameRoundTrip) {
    ActionTrigger* t = NewActionTrigger(3);
    EXPECT_TRUE(SetActionTriggerField(*t, "judgmentKind", "5"));
    EXPECT_TRUE(SetActionTriggerField(*t, "boneName", "Bip01 Head"));
    EXPECT_TRUE(SetActionTriggerField(*t, "shotInterval", "0.2"));
    EXPECT_TRUE(SetActionTriggerField(*t, "start", "0.25"));
    EXPECT_FALSE(SetActionTriggerField(*t, "noSuchMember", "1"));
    EXPECT_FALSE(SetActionTriggerField(*t, "shotCount", "three"));
    // 128 characters need a 129th byte for the terminator, one more than the buffer has. The
    // refusal leaves the earlier text in place, as the check after the round trip shows.
    EXPECT_FALSE(SetActionTriggerField(*t, "boneName", std::string(128, 'x')));
    VChunkFileWriter w;
    w.StartChunk(1);
    // The version must hold the rows being checked: boneName is row 150, which starts at 239.
    WriteActionTrigger(*t, w, 257);
    w.EndChunk();
    t->Release();
    std::size_t left = 1;
    auto* back = TriggerAs<AttackJudgmentTrigger>(ReadFixture(w.GetBytes(), 257, &left));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(back->judgmentKind, 5);
    EXPECT_STREQ(back->boneName, "Bip01 Head");
    EXPECT_FLOAT_EQ(back->shotInterval, 0.2f);
    EXPECT_EQ(back->m_fStartTime, 0.25f);
    EXPECT_EQ(back->guardRoll, 1);
    back->Release();
}

}  // namespace

// Akashic files take any version: below 0 the rows that every version holds
// are still read, as are the rows of 203 and earlier; the masks (204 on) are not.
TEST(TriggerFactory, AVersionBelowZeroReadsTheRowsWithoutALowerBound) {
    VChunkFileWriter w;
    w.StartChunk(1);
    w.WriteShort(0);  // camera shaking: four floats and a 32-bit value
    w.WriteString("neg");
    w.WriteDWord(7);
    w.WriteFloat(0.25f);
    w.WriteFloat(0.75f);
    // No masks follow the window, so these bytes fit versions up to 203; at 204 the first two
    // floats would be taken for masks.
    for (float v : {1.5f, 2.5f, 3.5f, 4.5f}) w.WriteFloat(v);
    w.WriteInt(5);
    w.EndChunk();

    // -32768 is the lowest 16-bit version and 203 the last without masks; the same bytes must give
    // the same values at all three.
    for (int version : {-1, -32768, 203}) {
        std::size_t left = 0;
        auto* read = TriggerAs<CameraShakingTrigger>(ReadFixture(w.GetBytes(), version, &left));
        ASSERT_NE(read, nullptr) << version;
        EXPECT_STREQ(read->m_szName, "neg");
        EXPECT_EQ(read->m_wID, 7);
        EXPECT_EQ(read->m_fStartTime, 0.25f);
        EXPECT_EQ(read->m_fEndTime, 0.75f);
        EXPECT_EQ(read->value1, 1.5f) << version;
        EXPECT_EQ(read->value4, 4.5f) << version;
        EXPECT_EQ(read->value5, 5) << version;
        EXPECT_EQ(left, 0u) << version;
        read->Release();
    }
}

// A kind cut by the chunk's end gives no trigger and uses up the byte left,
// as the file's plain 16-bit read does.
TEST(TriggerFactory, ACutKindUsesUpTheByteLeft) {
    VChunkFileWriter w;
    w.StartChunk(1);
    w.WriteByte(3);
    w.EndChunk();
    std::size_t left = 99;
    EXPECT_EQ(ReadFixture(w.GetBytes(), 250, &left), nullptr);
    EXPECT_EQ(left, 0u);
}
