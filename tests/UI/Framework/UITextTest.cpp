// The UI text helpers: placeholders, texts by id, item texts, paths, the
// name mask, the conversions with their buffer bounds and the name checks,
// as one table of cases over the text table rows the windows read.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Network/Records/ItemRecords.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_NAMEFILTER.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_RANDOM_OPTION.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformValue.h"

namespace ui_text_test {

namespace {

using uitest::TextRow;

// A text longer than every buffer of the helpers.
const std::wstring kLong(5000, L'\x3042');  // U+3042, three bytes in UTF-8

// Fills the text table and the tables that point into it with small linked rows, so a helper can
// be followed from an id to its finished text. Rows refer to each other by key: a changed key must
// be changed in the rows that name it and in the cases that use it.
class UITextTable : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        qmtest::LoadTableRows<TB_UI_STRING>({
            TextRow(100, L"A {0} B {1}"),
            TextRow(101, L"{0}{0}"),
            TextRow(102, L"Level {0}"),
            TextRow(391, L"Attack {0}"),
            TextRow(500, L"Sword"),
            TextRow(501, L"Crit"),
            TextRow(502, L"Speed"),
            TextRow(503, L"Drop rate {0} up"),
            TextRow(600, L"Blessed"),
            TextRow(700, L"Warrior"),
            TextRow(5330, L"offset one"),
        });
        // Item 10 leads to script 20 for its name "Sword" and to random-option group 30 for its
        // value ranges. Item 11 has no row and stands for the failing look-up.
        TB_ITEM item{};
        item.key = 10;
        item.scriptId = 20;  // script id
        item.randomOptionId = 30;  // random-option group
        qmtest::LoadTableRows<TB_ITEM>({item});
        TB_ITEM_SCRIPT script{};
        script.key = 20;
        script.markedText = L"Sword";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
        TB_ITEM_TITLE_VALUE title{};
        title.key = 40;
        title.nameTextId = 600;
        qmtest::LoadTableRows<TB_ITEM_TITLE_VALUE>({title});
        TB_OPTION_STRING crit{}, speed{}, drop{};
        // Options 5 and 6 are stored under their id plus 200, so option 5 is found at key 205,
        // while option 1500 is stored under its own id. The cases ask for 5, 6 and 1500 and so
        // cover both ways to the key.
        crit.key = 5 + 200;
        crit.nameTextId = 501;
        crit.kind = 1;  // percent
        speed.key = 6 + 200;
        speed.nameTextId = 502;
        drop.key = 1500;
        drop.nameTextId = 503;
        qmtest::LoadTableRows<TB_OPTION_STRING>({crit, speed, drop});
        TB_RANDOM_OPTION options{};
        options.key = 30;
        // The first slot stays zero, so a search that looked at the first listed option alone
        // would miss this one and answer +0 - 0.
        options.optionIds[1] = 5;  // second listed option: crit, 3 to 9
        options.minimums[1] = 3;
        options.maximums[1] = 9;
        qmtest::LoadTableRows<TB_RANDOM_OPTION>({options});
        TB_CHARACTER_INFO warrior{};
        // Class 2 is looked up under key 2000, so the class number passed by a caller is not the
        // row's key.
        warrior.key = 2000;
        warrior.classNameTextId = 700;
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({warrior});
        // The kind decides how a word matches: kind 1 forbids a name equal to the word, kind 0 a
        // name that contains it. Hence "admin2" is allowed but "xÉVILx" is not.
        TB_NAMEFILTER whole{}, part{};
        whole.key = 1;
        whole.kind = 1;
        whole.word = L"admin";
        part.key = 2;
        part.kind = 0;
        part.word = L"\x00e9vil";  // é, upper-cased beyond ASCII
        qmtest::LoadTableRows<TB_NAMEFILTER>({whole, part});
        TB_SKILL skill{};
        skill.key = 900;
        skill.scriptId = 90;
        qmtest::LoadTableRows<TB_SKILL>({skill});
        TB_SKILL_SCRIPT skillScript{};
        skillScript.key = 90;
        skillScript.markedText = L"Slash";
        skillScript.description = L"Cuts";
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>({skillScript});
        TB_BUFF buff{};
        buff.key = 77;
        buff.scriptId = 78;
        qmtest::LoadTableRows<TB_BUFF>({buff});
        TB_BUFF_SCRIPT buffScript{};
        buffScript.key = 78;
        buffScript.markedText = L"Haste";
        buffScript.description = L"Faster";
        qmtest::LoadTableRows<TB_BUFF_SCRIPT>({buffScript});
    }
    // Loading an empty list replaces a table's rows, so none of these texts are left for the tests
    // that run next. A table added to SetUp needs its line here too.
    void TearDown() override {
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM_TITLE_VALUE>({});
        qmtest::LoadTableRows<TB_OPTION_STRING>({});
        qmtest::LoadTableRows<TB_RANDOM_OPTION>({});
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        qmtest::LoadTableRows<TB_NAMEFILTER>({});
        qmtest::LoadTableRows<TB_SKILL>({});
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>({});
        qmtest::LoadTableRows<TB_BUFF>({});
        qmtest::LoadTableRows<TB_BUFF_SCRIPT>({});
        UITest::TearDown();
    }
};

STItemInfo Item(std::int32_t id, std::uint8_t upgrade, std::uint32_t title) {
    STItemInfo item;
    item.itemId = id;
    item.upgrade = upgrade;
    item.valueC = title;
    return item;
}

// The linked id goes into skillId for buff cards as well; the card type tells which table it is
// looked up in.
TB_AKASHIC_RECORDS Card(std::uint8_t type, std::uint32_t linked) {
    TB_AKASHIC_RECORDS card{};
    card.kind = type;
    card.skillId = linked;
    return card;
}

// Widens byte by byte, which is right for ASCII alone. That is enough for the one narrow case that
// uses it.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

struct TextCase {
    const char* name;
    // The call is stored and run later in the loop, so it executes under its case's trace name and
    // a failure tells which helper broke.
    std::function<std::wstring()> run;
    std::wstring expected;
};

TEST_F(UITextTable, EveryHelperGivesItsText) {
    const wchar_t* const twoWithNull[] = {L"x", nullptr};
    const wchar_t* const exArgs[] = {L"first"};
    // Card type 1 leads to skill 900 and type 5 to a buff. The buff card's id has extra high bits
    // set, and still finds buff 77, so the low 16 bits are what counts. The third card names a
    // skill without a row.
    const TB_AKASHIC_RECORDS skillCard = Card(1, 900), buffCard = Card(5, 0x12340000u | 77), lostCard = Card(2, 1);
    // Text put in is not scanned again: "{0}" put into "{0}{0}" stays as it is, and replacing X by
    // XX ends after one pass. For the upgrade level, -1 takes the record's own (+5), 0 shows none,
    // and 12 overrides the record. The last three cases use a text of three-byte characters, cut
    // at whole characters: 4095 bytes are 1365 of them, 2046 bytes are 682, and converting the
    // 4095 bytes back gives 1365 wide characters.
    const std::vector<TextCase> cases = {
        // Placeholders.
        {"null second argument leaves {1}", [&] { return FormatUITextW(100, 2, twoWithNull); }, L"A x B {1}"},
        {"argument holding its own placeholder", [] { return FormatUITextW(101, {L"{0}"}); }, L"{0}{0}"},
        {"unknown id", [] { return FormatUITextW(99, {L"x"}); }, L""},
        {"empty format", [] { return FormatTextW(L"", {L"x"}); }, L""},
        {"renumbered placeholders", [&] { return FormatTextWEx(L"{0}|{1}|{2}", 3, 1, exArgs); }, L"first|{0}|{1}"},
        {"number", [] { return FormatUITextNumberW(102, -7); }, L"Level -7"},
        {"64-bit number", [] { return FormatUITextNumber64W(102, 1LL << 40); }, L"Level 1099511627776"},
        {"string", [] { return FormatUITextStringW(102, L"up"); }, L"Level up"},
        {"null string", [] { return FormatUITextStringW(102, nullptr); }, L""},
        {"narrow format", [] { return Wide(FormatUIText(100, {"n", nullptr, "z"})); }, L"A n B {1}"},
        {"replace all, empty placeholder", [] { std::wstring t = L"aXa"; ReplacePlaceholder(t, L"", L"b"); return t; }, L"aXa"},
        {"replace all", [] { std::wstring t = L"aXaX"; ReplaceAllW(t, L"X", L"XX"); return t; }, L"aXXaXX"},
        // Table texts.
        {"class name", [] { return UIManager::GetCharacterClassNameW(2); }, L"Warrior"},
        {"class without row", [] { return UIManager::GetCharacterClassNameW(70000); }, L""},
        {"option value type 1", [] { return UIManager::GetOptionValueTextW(1, 35); }, L"Attack 35"},
        {"option value type 7", [] { return UIManager::GetOptionValueTextW(7, 35); }, L""},
        {"item level 0", [] { return GetItemNameWithUpgradeW(Item(10, 5, 0), 0); }, L"Sword"},
        {"item level 12 without title", [] { return GetItemNameWithUpgradeW(Item(10, 5, 0), 12); }, L"Sword +12"},
        {"item record's level and title", [] { return GetItemNameWithUpgradeW(Item(10, 5, 40), -1); }, L"Blessed Sword +5"},
        {"item without row", [] { return GetItemNameWithUpgradeW(Item(11, 5, 0), 3); }, L""},
        {"percent option", [] { return BuildItemOptionText(5, 12); }, L"Crit <font color='#FFBF00'>+12%</font>"},
        {"negative option", [] { return BuildItemOptionText(6, -4); }, L"Speed <font color='#FFBF00'>-4</font>"},
        {"text option", [] { return BuildItemOptionText(1500, 8); }, L"Drop rate 8 up"},
        {"option without row", [] { return BuildItemOptionText(7, 8); }, L""},
        {"option range", [] { return BuildItemOptionRangeText(5, 1, 10); }, L"Crit <font color='#FFBF00'>+3 - 9%</font>"},
        {"option range not listed", [] { return BuildItemOptionRangeText(6, 1, 10); }, L"Speed <font color='#FFBF00'>+0 - 0</font>"},
        {"skill card effect", [&] { return UIManager::GetAkashicEffectNameW(&skillCard) + L"/" + UIManager::GetAkashicEffectDescriptionW(&skillCard); }, L"Slash/Cuts"},
        {"buff card effect", [&] { return UIManager::GetAkashicEffectNameW(&buffCard) + L"/" + UIManager::GetAkashicEffectDescriptionW(&buffCard); }, L"Haste/Faster"},
        {"card without rows", [&] { return UIManager::GetAkashicEffectNameW(&lostCard) + UIManager::GetAkashicEffectNameW(nullptr); }, L""},
        // Paths and masks.
        {"mail image 3", [] { return GetMailSendImagePathW(3); }, L"Icon/Mail/SendImage_PC_C.png"},
        {"mail image 10", [] { return GetMailSendImagePathW(10); }, L"Icon/Mail/SendImage_System.png"},
        {"mail image 0", [] { return GetMailSendImagePathW(0); }, L"Icon/Mail/SendImage_System.png"},
        {"slot mask", [] { return UIManager::GetSlotMaskIconPathW(7); }, L"Icon/Item/System/slot_mask_7.png"},
        {"mask keeping ends", [] { return MaskNameW(L"abcde", true); }, L"a***e"},
        {"mask", [] { return MaskNameW(L"abcde", false); }, L"**b*****" L"***"},
        {"mask of one character", [] { return MaskNameW(L"a", false); }, L"******"},
        {"mask of null", [] { return MaskNameW(nullptr, true); }, L""},
        // Conversions: texts longer than every buffer are cut to it.
        {"wide to string cut", [] { return std::to_wstring(UIManager::WideToString(kLong.c_str()).size()); }, L"4095"},
        {"UTF-8 string cut", [] { return std::to_wstring(UIManager::WideToUTF8String(kLong).size()); }, L"2046"},
        {"multibyte to wide string cut", [] { return std::to_wstring(UIManager::MultiByteToWString(UIManager::WideToString(kLong.c_str()).c_str()).size()); }, L"1365"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), c.expected);
    }
}

// Capacity counts the terminator, the returned length does not: the three characters need a
// capacity of 4, with 3 the text is cut to two, and with 1 just the terminator is written.
TEST_F(UITextTable, BufferConversionsStopAtTheCallersCapacity) {
    const std::string utf8 = UIManager::WideToUTF8String(L"\x00e9t\x00e9");  // "été"
    struct Case {
        const char* name;
        std::size_t capacity;
        int written;
        std::wstring text;
    };
    const Case cases[] = {
        {"fits", 8, 3, L"\x00e9t\x00e9"},
        {"exactly", 4, 3, L"\x00e9t\x00e9"},
        {"cut", 3, 2, L"\x00e9t"},
        {"terminator only", 1, 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two extra elements make the one at index capacity valid to read, and the filler there
        // shows whether the conversion ran over its limit.
        std::vector<wchar_t> buffer(c.capacity + 2, L'#');
        EXPECT_EQ(UIManager::UTF8ToWide(buffer.data(), c.capacity, utf8.c_str()), c.written);
        EXPECT_EQ(std::wstring(buffer.data()), c.text);
        EXPECT_EQ(buffer[c.capacity], L'#');  // nothing written past the capacity
    }
    wchar_t untouched[4] = {L'#', L'#', L'#', L'#'};
    // Neither a null source nor a capacity of zero may write anything, not even a terminator, so
    // the first filler character has to survive both calls.
    EXPECT_EQ(UIManager::UTF8ToWide(untouched, 4, nullptr), 0);
    EXPECT_EQ(UIManager::MultiByteToWide(untouched, 0, "x"), 0);
    EXPECT_EQ(untouched[0], L'#');

    char narrow[4];
    // Two bytes per é and one for the terminator would need 5 bytes where there are 4. The second
    // é is dropped whole, so the result is never left with half a character.
    EXPECT_EQ(UIManager::WideToMultiByte(narrow, sizeof(narrow), L"\x00e9\x00e9"), 2);  // the second é does not fit
    EXPECT_EQ(std::string(narrow), "\xc3\xa9");
    VString engine("kept");
    // A null source leaves the target as it was instead of emptying it.
    UIManager::WideToVString(engine, nullptr);
    EXPECT_STREQ(engine.AsChar(), "kept");
    UIManager::WideToVString(engine, L"new");
    EXPECT_STREQ(engine.AsChar(), "new");

    wchar_t copy[6];
    // Offset 1 reaches text 5330. Its ten characters are cut to the five that fit beside the
    // terminator, and a cut text still counts as success; offset 2 has no row and answers false.
    EXPECT_TRUE(CopyUITextByOffsetW(1, copy, 6));
    EXPECT_EQ(std::wstring(copy), L"offse");
    EXPECT_FALSE(CopyUITextByOffsetW(2, copy, 6));
}

TEST_F(UITextTable, NameChecksFollowTheCodePageTableAndTheFilter) {
    struct Case {
        const char* name;
        const wchar_t* text;
        // 0 means the name is acceptable, 1 that it holds a blank, 2 that it holds another
        // character that is not allowed. "a b!" has both faults and gives 1.
        int characters;  // CheckNameCharacters
        bool allowed;    // CheckForbiddenWords
    };
    // The two checks do not depend on each other: "ADMIN" has good characters but is forbidden,
    // "Ren!" is the reverse. The case with É fails both, since É is not an allowed character and
    // the filter word é-v-i-l matches it once case is ignored.
    const Case cases[] = {
        {"latin letters and digits", L"Ren42", 0, true},
        {"blank wins over other faults", L"a b!", 1, true},
        {"symbol", L"Ren!", 2, true},
        {"hiragana", L"\x3042\x3044", 0, true},
        {"katakana", L"\x30a2\x30a4", 0, true},
        {"kanji", L"\x5c71\x7530", 0, true},
        {"prolonged sound mark", L"\x30fc", 0, true},
        {"hangul is outside code page 932", L"\xd55c", 2, true},
        {"whole-name word in another case", L"ADMIN", 0, false},
        {"whole-name word inside a name", L"admin2", 0, true},
        {"contained word, upper-cased beyond ASCII", L"x\x00c9VILx", 2, false},
        {"empty", L"", 0, true},
    };
    // Passing null asks for the current locale without changing it. The answer is copied, because
    // a later setlocale call may overwrite the text it points to.
    const std::string localeBefore = std::setlocale(LC_CTYPE, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UIManager::CheckNameCharacters(c.text), c.characters);
        EXPECT_EQ(UIManager::CheckForbiddenWords(c.text), c.allowed);
    }
    // Null is treated differently by the two checks: it has no bad character, yet it is not
    // allowed as a name, unlike the empty text above.
    EXPECT_EQ(UIManager::CheckNameCharacters(nullptr), 0);
    EXPECT_FALSE(UIManager::CheckForbiddenWords(nullptr));
    // The process locale is left alone.
    EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)), localeBefore);
}

TEST(ShiftJisNameTable, WalksLeadAndSecondBytes) {
    struct Case {
        const char* name;
        // A std::string and not a plain pointer, because one case holds a zero byte as its second
        // byte and would otherwise end there.
        std::string bytes;
        bool disallowed;
    };
    // A lead byte uses up the byte after it, so the walk moves by one or by two. For
    // "\x82\x9e\x82\xf2" it checks two pairs, both at the ends of the permitted range, while
    // "a\x88" passes the letter and then fails because the pair is not complete.
    const Case cases[] = {
        {"single bytes", "Az09", false},
        {"0x81 listed second byte", "\x81\x5b", false},
        {"0x81 unlisted second byte", "\x81\x40", true},
        {"0x82 range ends", std::string("\x82\x9e\x82\xf2"), false},
        {"0x82 past its range", "\x82\xf3", true},
        {"kanji lead takes any second byte", std::string("\x88\x00", 2), false},
        {"0xEA last allowed", "\xea\xad", false},
        {"0xEA past its range", "\xea\xae", true},
        {"lead byte without its second byte", "a\x88", true},
        {"other byte", "\xa0", true},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckShiftJisNameCharacters(c.bytes), c.disallowed);
    }
}

TEST(AkashicCardGroup, ByCardType) {
    // Indexed by card type: types 1 to 3 are group 0, types 4, 5 and 7 group 1, type 6 group 2.
    // Types 0 and 8 lie outside and give -1, as a null card does.
    const int expected[] = {-1, 0, 0, 0, 1, 1, 2, 1, -1};
    for (int type = 0; type < 9; ++type) {
        const TB_AKASHIC_RECORDS card = Card(static_cast<std::uint8_t>(type), 0);
        EXPECT_EQ(GetAkashicCardTypeGroup(&card), expected[type]) << "type " << type;
    }
    EXPECT_EQ(GetAkashicCardTypeGroup(nullptr), -1);
}

TEST_F(UITextTable, NumberedClipsAreRemovedUpToTheFirstGap) {
    VScaleformMovieInstance* movie = MakeMovie("GUI\\list.gfx");
    Scaleform::GFx::Value root = UiMovie::Root(movie);
    Scaleform::GFx::Value list = UiMovie::AddClip(root, "List");
    UiMovie::AddClip(list, "row0");
    UiMovie::AddClip(list, "row1");
    // There is no row2, so the removal counts 0, 1 and stops at 2; this clip stays although its
    // name fits.
    UiMovie::AddClip(list, "row3");
    VScaleformValue parent(list);
    UiMovie::ClearJournal();
    RemoveNumberedClips(&parent, "row");
    EXPECT_EQ(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}),
              (std::vector<std::string>{"Invoke list/List/row0.removeMovieClip()",
                                        "Invoke list/List/row1.removeMovieClip()"}));
    // With a null parent or a null prefix the call just has to return.
    RemoveNumberedClips(nullptr, "row");
    RemoveNumberedClips(&parent, nullptr);
    // Without clip 0 nothing goes.
    Scaleform::GFx::Value gap = UiMovie::AddClip(root, "Gap");
    UiMovie::AddClip(gap, "row1");
    VScaleformValue gapParent(gap);
    UiMovie::ClearJournal();
    RemoveNumberedClips(&gapParent, "row");
    EXPECT_TRUE(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}).empty());
}

}  // namespace

}  // namespace ui_text_test
