/*
 * Builds the texts the UI shows from table rows, converts between wide and UTF-8 text, and checks
 * names typed by the player. Most lookups go from an id to a row, from there to a script or UI
 * string row, and end in an empty text when a link is missing. Placeholder filling runs through
 * ReplaceEvery, bounded copies through CopyBounded, and item option lines through OptionLine.
 * Apart from the locale objects, which are made once on first use, the helpers keep no state
 * between calls.
 */
#include "UI/Framework/UIText.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_ITEM_SIMILARGROUP.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_NAMEFILTER.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_RANDOM_OPTION.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Framework/UITextCase.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cstring>
#include <cwctype>
#include <locale.h>
#include <type_traits>
#include <utility>
#include <wctype.h>

#include "Engine/TextConvert.h"
#include "Engine/VString.h"
#include "Network/Records/ItemRecords.h"
#include "System/CStringUtil.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/VScaleformValue.h"

namespace {

// Gives "{0}" for 0 in the string type asked for. The branch has to be constexpr because the
// narrow and wide pieces do not compile for the other type.
template <class Text>
Text Placeholder(int number) {
    if constexpr (std::is_same_v<Text, std::wstring>)
        return L"{" + std::to_wstring(number) + L"}";
    else
    {
        Text text = "{";
        text += std::to_string(number);
        text += '}';
        return text;
    }
}

// Replaces every occurrence of `from`, going on after each inserted text.
template <class Text, class View>
void ReplaceEvery(Text& text, View from, View to) {
    // An empty search text is found at every position, the end included, so the loop below would
    // never finish.
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != Text::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::wstring Decimal(std::int64_t value) {
    return CStringUtil::GetInstance()->UInt64ToWString(static_cast<std::uint64_t>(value));
}

// Cuts UTF-8 text to at most maxBytes bytes without splitting a character.
void CutUtf8(std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return;
    // Steps back while the first byte to be dropped is a continuation byte. With "ab" and a
    // three-byte character cut to 4 bytes, the cut moves from 4 to 2 and the whole character goes.
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
}

// Copies text into a buffer of `capacity` elements with its terminator;
// returns the elements copied.
template <class Char>
int CopyBounded(Char* out, std::size_t capacity, const Char* text, std::size_t length) {
    // The capacity must be at least 1, because capacity - 1 would wrap round for 0; the callers
    // return before that. With a capacity of 4, "hello" becomes "hel" and the result is 3.
    const std::size_t n = std::min(length, capacity - 1);
    std::memcpy(out, text, n * sizeof(Char));
    out[n] = Char(0);
    return static_cast<int>(n);
}

// Upper case of the name filter: a locale object of this module, so the
// process's locale never changes.
locale_t UpperCaseLocale() {
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(nullptr));
        // The second locale serves machines where en_US.UTF-8 is not installed. If both fail the
        // result stays null, and UpperCase then uses the process's locale.
        if (!l) l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l;
    }();
    return locale;
}

// The letters and digits of the text check: the C library's built-in
// "C.UTF-8" classes (never an installed locale, whose classes differ from
// machine to machine).
locale_t TextCheckLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

// Converts element by element, so the result has as many elements as the input, and a character
// whose upper case needs several characters cannot expand.
std::wstring UpperCase(std::wstring_view text) {
    const locale_t locale = UpperCaseLocale();
    std::wstring upper(text);
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(locale ? towupper_l(static_cast<wint_t>(c), locale) : std::towupper(static_cast<wint_t>(c)));
    return upper;
}

// The characters allowed in names, as code page 932 bytes: a single byte, or
// a lead byte and the second bytes it may take.
struct ByteRange {
    std::uint8_t lo, hi;
};
// One rule of the name check: a range of first bytes and, for two-byte characters, the second
// bytes that may follow. CheckShiftJisNameCharacters takes the first row whose lead range fits, so
// the lead ranges must not overlap.
struct ShiftJisRow {
    ByteRange lead;
    std::array<ByteRange, 7> second;  // the second-byte ranges, up to secondCount
    std::size_t secondCount;          // 0: a single-byte character
};
constexpr ShiftJisRow kShiftJisNameRows[] = {
    {{'0', '9'}, {}, 0},
    {{'A', 'Z'}, {}, 0},
    {{'a', 'z'}, {}, 0},
    {{0x81, 0x81}, {{{0x45, 0x45}, {0x49, 0x49}, {0x51, 0x51}, {0x5B, 0x5D}, {0x7B, 0x7C}, {0x99, 0xA5}, {0xF4, 0xF5}}}, 7},
    {{0x82, 0x82}, {{{0x9E, 0xF2}}}, 1},
    {{0x83, 0x83}, {{{0x3F, 0x7E}, {0x80, 0x9F}}}, 2},
    {{0x88, 0x9F}, {{{0x00, 0xFF}}}, 1},
    {{0xE0, 0xE9}, {{{0x00, 0xFF}}}, 1},
    {{0xEA, 0xEA}, {{{0x3F, 0x7E}, {0x80, 0xAD}}}, 2},
};

constexpr bool InRange(ByteRange r, std::uint8_t b) { return b >= r.lo && b <= r.hi; }

// Option lines: the name and the coloured value, for percent options and
// others, by the value's sign.
struct OptionLineFormat {
    const wchar_t* positive;
    const wchar_t* negative;
};
// Index 0 holds the plain formats and index 1 the percent ones. A negative number brings its own
// minus sign, so only the positive formats write a sign.
constexpr OptionLineFormat kOptionLine[2] = {
    {L" <font color='#FFBF00'>+%d</font>", L" <font color='#FFBF00'>%d</font>"},
    {L" <font color='#FFBF00'>+%d%%</font>", L" <font color='#FFBF00'>%d%%</font>"},
};
constexpr OptionLineFormat kOptionRangeLine[2] = {
    {L" <font color='#FFBF00'>+%d - %d</font>", L" <font color='#FFBF00'>%d - %d</font>"},
    {L" <font color='#FFBF00'>+%d - %d%%</font>", L" <font color='#FFBF00'>%d - %d%%</font>"},
};

// Option ids from 1000 up carry "{0}" in their text.
constexpr std::uint32_t kFirstTextOptionId = 1000;
// FindOptionStringRow treats a row of this kind as missing, so its option produces no line.
constexpr std::uint8_t kHiddenOptionKind = 4;

// The single-value formats ignore b. The longest line, a percent range with two full-length 32-bit
// numbers, takes 57 characters and fits the buffer; a longer format needs a larger one, since
// swprintf fails instead of cutting and the text would come back empty.
std::wstring Printf(const wchar_t* format, int a, int b = 0) {
    wchar_t buffer[64];
    const int n = std::swprintf(buffer, 64, format, a, b);
    return n > 0 ? std::wstring(buffer, static_cast<std::size_t>(n)) : std::wstring();
}

// One option line: empty without its row or text. Ids from 1000 up fill
// the "{0}" of their text with the value; the others get the name and the
// line format (by percent kind and the value's sign) filled with a and b.
std::wstring OptionLine(std::uint32_t optionId, std::int32_t value, const OptionLineFormat (&formats)[2], int a,
                        int b) {
    const TB_OPTION_STRING* row = FindOptionStringRow(optionId);
    const std::wstring name = row ? GetUITextW(row->nameTextId) : std::wstring();
    if (name.empty()) return {};
    if (optionId >= kFirstTextOptionId) {
        const std::wstring number = Decimal(value);
        return FormatTextW(name, {number.c_str()});
    }
    // Kinds 1 and 3 are shown as percentages. The sign of value picks the format even when a and b
    // are the numbers printed, and 0 counts as positive, which gives "+0".
    const OptionLineFormat& f = formats[row->kind == 1 || row->kind == 3 ? 1 : 0];
    return name + Printf(value >= 0 ? f.positive : f.negative, a, b);
}

// The value range of an option in a random-option row (0 and 0 when it is
// not listed).
std::pair<int, int> OptionRange(const TB_RANDOM_OPTION& row, std::uint32_t optionId) {
    // The first entry with the id wins if the row lists it twice.
    for (int i = 0; i < kRandomOptionEntries; ++i)
        if (row.optionIds[i] == optionId) return {row.minimums[i], row.maximums[i]};
    return {0, 0};
}

// The script row of an Akashic card's effect: its buff for card types 4 to
// 6, else its skill. Returns the name and description texts.
bool AkashicEffectTexts(const TB_AKASHIC_RECORDS* row, std::wstring& name, std::wstring& description) {
    // On false the two output texts are left untouched, so callers must test the result before
    // they use them.
    if (!row) return false;
    const std::uint8_t type = row->kind;
    if (type >= 4 && type <= 6) {
        // For these card types skillId holds a buff id, of which only the low 16 bits are used as
        // the key.
        const TB_BUFF* buff = CTableManager::FindBuff(static_cast<std::uint16_t>(row->skillId & 0xFFFF));
        const TB_BUFF_SCRIPT* script = buff ? CTableManager::FindBuffScript(buff->scriptId) : nullptr;
        if (!script) return false;
        name = script->markedText;
        description = script->description;
        return true;
    }
    const TB_SKILL* skill = CTableManager::FindSkill(row->skillId);
    const TB_SKILL_SCRIPT* script = skill ? CTableManager::FindSkillScript(skill->scriptId) : nullptr;
    if (!script) return false;
    name = script->markedText;
    description = script->description;
    return true;
}

}  // namespace

// ---- Texts by id and placeholders

std::wstring GetUITextW(std::uint32_t id) {
    // An unknown id reads as empty text, the same as a row without text; callers such as
    // OptionLine rely on this to leave a line out.
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring();
}

void ReplaceAllW(std::wstring& text, std::wstring_view placeholder, std::wstring_view replacement) {
    ReplaceEvery(text, placeholder, replacement);
}

void ReplacePlaceholder(std::wstring& text, std::wstring_view placeholder, std::wstring_view replacement) {
    ReplaceEvery(text, placeholder, replacement);
}

// Fills the placeholders in rising order and stops at the first null text, leaving later
// placeholders as they stand. Since out is overwritten first, none of the texts may point into it.
// Each pass searches the whole result, so a "{1}" brought in by text 0 is filled by text 1.
void FormatTextWInto(std::wstring& out, std::wstring_view format, int count, const wchar_t* const* texts) {
    out.assign(format);
    for (int i = 0; i < count && texts && texts[i]; ++i)
        ReplaceEvery(out, std::wstring_view(Placeholder<std::wstring>(i)), std::wstring_view(texts[i]));
}

std::wstring FormatTextW(std::wstring_view format, int count, const wchar_t* const* texts) {
    std::wstring text;
    FormatTextWInto(text, format, count, texts);
    return text;
}

// The count comes from the list, but a null entry still ends the filling early.
std::wstring FormatTextW(std::wstring_view format, std::initializer_list<const wchar_t*> texts) {
    return FormatTextW(format, static_cast<int>(texts.size()), texts.begin());
}

// Fills the first placeholders and moves the rest down, so that the result can serve as a format
// again. "{0} of {1} in {2}" with a placeholder count of 3 and the single text "A" becomes "A of
// {0} in {1}".
std::wstring FormatTextWEx(std::wstring_view format, int placeholderCount, int argumentCount,
                           const wchar_t* const* texts) {
    std::wstring text(format);
    int given = 0;
    while (given < argumentCount && given < placeholderCount && texts && texts[given]) {
        ReplaceEvery(text, std::wstring_view(Placeholder<std::wstring>(given)), std::wstring_view(texts[given]));
        ++given;
    }
    // The order must rise: each number is free by the time the next placeholder moves onto it.
    // Going down, "{2}" would become "{1}" and then "{0}" together with the real "{1}".
    for (int i = std::max(argumentCount, 0); i < placeholderCount; ++i) {
        const std::wstring from = Placeholder<std::wstring>(i);
        const std::wstring to = Placeholder<std::wstring>(i - argumentCount);
        ReplaceEvery(text, std::wstring_view(from), std::wstring_view(to));
    }
    return text;
}

std::wstring FormatTextWEx(std::wstring_view format, int placeholderCount,
                           std::initializer_list<const wchar_t*> texts) {
    return FormatTextWEx(format, placeholderCount, static_cast<int>(texts.size()), texts.begin());
}

std::wstring FormatUITextW(std::uint32_t id, int count, const wchar_t* const* texts) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? FormatTextW(row->text, count, texts) : std::wstring();
}

void FormatUITextWInto(std::wstring& out, std::uint32_t id, int count, const wchar_t* const* texts) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    // A missing row clears out, so a text from an earlier call never stays in a reused string.
    if (row)
        FormatTextWInto(out, row->text, count, texts);
    else
        out.clear();
}

std::wstring FormatUITextW(std::uint32_t id, std::initializer_list<const wchar_t*> texts) {
    return FormatUITextW(id, static_cast<int>(texts.size()), texts.begin());
}

std::string FormatUIText(std::uint32_t id, std::initializer_list<const char*> texts) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    if (!row) return {};
    // The 4095-byte limit of WideToString applies to the format before filling; the finished text
    // may be longer.
    std::string text = UIManager::WideToString(row->text.c_str());
    int number = 0;
    for (const char* argument : texts) {
        if (!argument) break;
        const std::string from = Placeholder<std::string>(number++);
        ReplaceEvery(text, std::string_view(from), std::string_view(argument));
    }
    return text;
}

std::wstring FormatUITextNumberW(std::uint32_t id, std::int32_t value) {
    // The number needs a named string, because the list passes only a pointer that must stay valid
    // during the call.
    const std::wstring number = CStringUtil::GetInstance()->IntToWString(value);
    return FormatUITextW(id, {number.c_str()});
}

std::wstring FormatUITextNumber64W(std::uint32_t id, std::int64_t value) {
    const std::wstring number = Decimal(value);
    return FormatUITextW(id, {number.c_str()});
}

std::wstring FormatUITextStringW(std::uint32_t id, const wchar_t* text) {
    // Without this test a null would end the filling at once and the text would show its raw
    // "{0}".
    return text ? FormatUITextW(id, {text}) : std::wstring();
}

bool CopyUITextByOffsetW(int index, wchar_t* buffer, std::size_t capacity) {
    constexpr std::int64_t kFirstId = 5329;
    // Computed in 64 bits so that a large index cannot overflow before the range check. Index 3
    // reads text 5332, and negative indexes reach down to id 0. On false the buffer is unchanged.
    const std::int64_t id = kFirstId + index;
    if (!buffer || capacity == 0 || id < 0 || id > 0xFFFFFFFFLL) return false;
    const TB_UI_STRING* row = CTableManager::FindUIString(static_cast<std::uint32_t>(id));
    if (!row) return false;
    CopyBounded(buffer, capacity, row->text.c_str(), row->text.size());
    return true;
}

// ---- Conversions (narrow text is UTF-8 in this build)

std::string UIManager::WideToString(const wchar_t* text) {
    if (!text) return {};
    std::string narrow = TextConvert::WideToUtf8(text);
    // One byte of the 4096 is kept for a terminator, so at most 4095 bytes of text come back.
    CutUtf8(narrow, kTextBufferSize - 1);
    return narrow;
}

std::wstring UIManager::MultiByteToWString(const char* text) {
    if (!text) return {};
    std::wstring wide = TextConvert::Utf8ToWide(text);
    TextConvert::CutToUtf16Units(wide, kTextBufferSize - 1);
    return wide;
}

int UIManager::MultiByteToWide(wchar_t* out, std::size_t capacity, const char* text) {
    return UTF8ToWide(out, capacity, text);
}

int UIManager::WideToMultiByte(char* out, std::size_t capacity, const wchar_t* text) {
    if (!out || !text || capacity == 0) return 0;
    std::string narrow = TextConvert::WideToUtf8(text);
    // CopyBounded cuts at any byte, so the text is shortened to whole characters first.
    CutUtf8(narrow, capacity - 1);
    return CopyBounded(out, capacity, narrow.c_str(), narrow.size());
}

void UIManager::WideToVString(VString& out, const wchar_t* text) {
    // A null text leaves out as it was instead of clearing it.
    if (text) out = VString(WideToString(text));
}

int UIManager::UTF8ToWide(wchar_t* out, std::size_t capacity, const char* text) {
    if (!out || !text || capacity == 0) return 0;
    const std::wstring wide = TextConvert::Utf8ToWide(text);
    return CopyBounded(out, capacity, wide.c_str(), wide.size());
}

std::string UIManager::WideToUTF8String(std::wstring_view text) {
    std::string utf8 = TextConvert::WideToUtf8(text);
    CutUtf8(utf8, kUtf8BufferSize - 1);
    return utf8;
}

// ---- Table texts

std::wstring UIManager::GetCharacterClassNameW(int characterClass) {
    // Widened before the multiplication so that a large class number cannot overflow; class 3
    // looks up key 3000.
    const TB_CHARACTER_INFO* row = CTableManager::FindCharacterInfo(static_cast<std::int64_t>(characterClass) * 1000);
    return row ? GetUITextW(row->classNameTextId) : std::wstring();
}

std::wstring UIManager::GetOptionValueTextW(int optionType, std::int64_t value) {
    struct Row {
        int type;
        std::uint32_t textId;
    };
    // Pairs of option type and UI text id. Types 8, 9 and 10 share one text, and the value
    // replaces the "{0}" of the text found.
    static constexpr Row kTexts[] = {{1, 391}, {2, 394}, {3, 396}, {4, 395}, {5, 392},
                                     {6, 397}, {8, 398}, {9, 398}, {10, 398}, {11, 35118}};
    for (const Row& row : kTexts)
        if (row.type == optionType) return FormatUITextNumber64W(row.textId, value);
    return {};
}

std::wstring UIManager::GetAkashicEffectDescriptionW(const TB_AKASHIC_RECORDS* row) {
    std::wstring name, description;
    return AkashicEffectTexts(row, name, description) ? description : std::wstring();
}

std::wstring UIManager::GetAkashicEffectNameW(const TB_AKASHIC_RECORDS* row) {
    std::wstring name, description;
    return AkashicEffectTexts(row, name, description) ? name : std::wstring();
}

std::wstring UIManager::GetSlotMaskIconPathW(int mask) {
    return L"Icon/Item/System/slot_mask_" + std::to_wstring(mask) + L".png";
}

std::wstring GetItemTitleTextW(std::uint32_t titleId) {
    if (titleId == 0) return {};
    const TB_ITEM_TITLE_VALUE* row = CTableManager::FindItemTitleValue(titleId);
    return row ? GetUITextW(row->nameTextId) : std::wstring();
}

// A negative level means the item's own upgrade level. At level 0 the plain name comes back
// without the title; at 3 a title "Fine" and the name "Sword" give "Fine Sword +3", or "Sword +3"
// when there is no title.
std::wstring GetItemNameWithUpgradeW(const STItemInfo& item, int level) {
    const TB_ITEM* itemRow = item.itemId >= 0 ? CTableManager::FindItem(item.itemId) : nullptr;
    const TB_ITEM_SCRIPT* script = itemRow ? CTableManager::FindItemScript(itemRow->scriptId) : nullptr;
    if (!script) return {};
    if (level < 0) level = item.upgrade;
    const std::wstring& name = script->markedText;
    if (level <= 0) return name;
    const std::wstring title = GetItemTitleTextW(item.valueC);
    const std::wstring plus = L" +" + std::to_wstring(level);
    return title.empty() ? name + plus : title + L" " + name + plus;
}

// Rates an item's rolled value within the range of its row. A row with a maximum attack is rated
// by attack and valueA, any other by defence and valueB. Both outputs may be null, and on false
// neither is written.
bool GetItemStatRankText(std::wstring* text, float* percent, const TB_ITEM& row, const STItemInfo& item) {
    const bool weapon = row.attackMax != 0;
    if (!weapon && row.defenceMax == 0) return false;
    const std::int64_t minimum = weapon ? row.attackMin : row.defenceMin;
    const std::int64_t maximum = weapon ? row.attackMax : row.defenceMax;
    const std::int64_t value = weapon ? item.valueA : item.valueB;
    if (minimum <= 0 || maximum <= 0 || value <= 0) return false;
    // A range of one value counts as full marks and avoids a division by zero. With a range of 100
    // to 200, a value of 150 gives 50 percent and text 13002.
    float share = maximum == minimum ? 100.0f
                                     : static_cast<float>(value - minimum) / static_cast<float>(maximum - minimum) * 100.0f;
    // A value outside the row's range is held at 0 or 100 percent.
    share = std::clamp(share, 0.0f, 100.0f);
    const std::uint32_t id = share >= 81.0f   ? 13004
                             : share >= 61.0f ? 13003
                             : share >= 41.0f ? 13002
                             : share >= 21.0f ? 13001
                                              : 13000;
    if (percent) *percent = share;
    if (text) *text = GetUITextW(id);
    return true;
}

std::wstring GetItemScriptNameW(std::uint32_t itemId) {
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    return script ? std::wstring(script->markedText) : std::wstring();
}

// Unlike GetItemNameWithUpgradeW this shows the title at any upgrade level and leaves the level
// out: "[Fine Sword]", or "[Sword]" without a title.
std::wstring GetItemLinkTextW(const STItemInfo& item) {
    const TB_ITEM* itemRow = item.itemId >= 0 ? CTableManager::FindItem(item.itemId) : nullptr;
    const TB_ITEM_SCRIPT* script = itemRow ? CTableManager::FindItemScript(itemRow->scriptId) : nullptr;
    if (!script) return {};
    const std::wstring title = GetItemTitleTextW(item.valueC);
    return title.empty() ? L"[" + script->markedText + L"]" : L"[" + title + L" " + script->markedText + L"]";
}

std::wstring GetAkashicCardImageNameW(const TB_AKASHIC_RECORDS& row) {
    constexpr int kYoungAccountAge = 15;
    const std::wstring& young = row.youngImageName;
    // Accounts below 15 get the other image, but only if its name has at least two characters; a
    // shorter entry counts as none. Age 15 itself gets the normal image.
    return CGeneral::GetInstance().m_iAge < kYoungAccountAge && young.size() >= 2 ? young : row.imageName;
}

// These groups do not follow the buff and skill split of AkashicEffectTexts: type 7 shares group 1
// with 4 and 5, while 6 stands alone. Null and unknown types give -1.
int GetAkashicCardTypeGroup(const TB_AKASHIC_RECORDS* row) {
    if (!row) return -1;
    switch (row->kind) {
    case 1: case 2: case 3: return 0;
    case 4: case 5: case 7: return 1;
    case 6: return 2;
    default: return -1;
    }
}

std::wstring GetItemCategoryTextW(const TB_MAZE_INFO* row) {
    if (!row) return {};
    // This kind is tested first, so its text wins whatever the difficulty is.
    if (row->mazeKind == 20) return GetUITextW(56124);
    switch (row->difficulty) {
    case 1: return GetUITextW(736);
    case 2: return GetUITextW(737);
    default: return GetUITextW(735);
    }
}

namespace {

// The five ids of the item's similar-item group (0: empty), or null without
// the item row or the group row.
const TB_ITEM_SIMILARGROUP* FindSimilarGroup(std::uint32_t itemId) {
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    return item ? CTableManager::FindItemSimilarGroup(item->similarGroupId) : nullptr;
}

std::array<std::uint32_t, 5> SimilarIds(const TB_ITEM_SIMILARGROUP& group) {
    return {group.itemIds[0], group.itemIds[1], group.itemIds[2], group.itemIds[3], group.itemIds[4]};
}

}  // namespace

std::uint32_t UIManager::GetUsableSimilarItem(std::uint32_t itemId, int count) {
    InGamePanel_cl* panel = GetInGamePanel();
    const InventoryDialog_cl* inventory =
        panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    if (!inventory) return itemId;
    const TB_ITEM_SIMILARGROUP* group = FindSimilarGroup(itemId);
    if (!group) return itemId;
    const int needed = count > 0 ? count : 1;
    // Each id must reach the count by itself; amounts are not added up. For a count of 5 with 3 of
    // the first id and 7 of the second, the second is returned.
    for (std::uint32_t id : SimilarIds(*group))
        if (id != 0 && inventory->GetItemCount(id) >= needed) return id;
    return itemId;
}

std::array<std::uint32_t, 5> UIManager::GetSimilarItemIds(std::uint32_t itemId) {
    const TB_ITEM_SIMILARGROUP* group = FindSimilarGroup(itemId);
    return group ? SimilarIds(*group) : std::array<std::uint32_t, 5>{};
}

bool UIManager::HasSimilarItems(std::uint32_t itemId) {
    const TB_ITEM_SIMILARGROUP* group = FindSimilarGroup(itemId);
    if (!group) return false;
    for (std::uint32_t id : SimilarIds(*group))
        if (id != 0 && CTableManager::FindItem(id)) return true;
    return false;
}

const TB_OPTION_STRING* FindOptionStringRow(std::uint32_t optionId) {
    // Ids below 1000 are stored 200 higher, so option 15 reads row 215. From 1000 up the id is its
    // own key, cut to the low 16 bits.
    const std::uint32_t key = optionId < kFirstTextOptionId ? optionId + 200 : (optionId & 0xFFFF);
    // Value kind 4 marks a hidden option: it reads as none.
    const TB_OPTION_STRING* row = CTableManager::FindOptionString(key);
    return row && row->kind != kHiddenOptionKind ? row : nullptr;
}

std::wstring BuildItemOptionText(std::uint32_t optionId, std::int32_t value) {
    return OptionLine(optionId, value, kOptionLine, value, 0);
}

// Shows the range an option can roll on this item: a percent option with minimum 3, maximum 8 and
// a positive value ends in "+3 - 8%". An option the item does not list shows 0 for both ends. Ids
// from 1000 up show the value itself, since OptionLine fills their text with it.
std::wstring BuildItemOptionRangeText(std::uint32_t optionId, std::int32_t value, std::uint32_t itemId) {
    std::pair<int, int> range{0, 0};
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    if (const TB_RANDOM_OPTION* options = item ? CTableManager::FindRandomOption(item->randomOptionId) : nullptr)
        range = OptionRange(*options, optionId);
    return OptionLine(optionId, value, kOptionRangeLine, range.first, range.second);
}

// ---- Paths, masks, clips

std::wstring GetMailSendImagePathW(int senderKind) {
    // Kinds 1 to 9 map to the letters A to I, so 3 gives "SendImage_PC_C.png"; anything else uses
    // the system image.
    if (senderKind < 1 || senderKind > 9) return L"Icon/Mail/SendImage_System.png";
    return std::wstring(L"Icon/Mail/SendImage_PC_") + static_cast<wchar_t>(L'A' + senderKind - 1) + L".png";
}

std::wstring MaskNameW(const wchar_t* name, bool keepEnds) {
    if (!name || !*name) return {};
    const std::wstring_view text(name);
    const std::size_t length = text.size();
    // "Robert" becomes "R****t". A single character serves as both ends, so "A" becomes "A*A".
    if (keepEnds) return text.front() + std::wstring(length / 2 + 1, L'*') + text.back();
    // Here the second character alone stays readable: "Robert" becomes "**o" and nine stars. A
    // name of one character turns into six stars.
    std::wstring masked = L"**";
    if (length > 1) masked += text[1];
    return masked + std::wstring(length, L'*') + L"***";
}

void RemoveNumberedClips(VScaleformValue* parent, const char* prefix) {
    if (!parent || !prefix) return;
    // The clip names are built in a 512-character buffer.
    std::string base(prefix, strnlen(prefix, 500));
    // The clips must be numbered from 0 without a gap, because the first missing number ends the
    // loop. The counter rises on every pass, so the loop moves on even when a clip's value cannot
    // be fetched.
    for (int counter = 0;; ++counter) {
        const std::string name = base + std::to_string(counter);
        if (!parent->HasMember(name.c_str())) break;
        if (VSmartPtr<VScaleformValue> clip = parent->GetMemberValue(name.c_str())) clip->Invoke("removeMovieClip");
    }
}

// ---- Name checks

bool CheckShiftJisNameCharacters(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t step = 0;
        for (const ShiftJisRow& row : kShiftJisNameRows) {
            if (!InRange(row.lead, lead)) continue;
            if (row.secondCount == 0) {
                step = 1;
            } else if (i + 1 < text.size()) {
                const auto second = static_cast<std::uint8_t>(text[i + 1]);
                // Only the first secondCount ranges are read. The unused ones are zero-filled and
                // would accept a zero byte.
                for (std::size_t k = 0; k < row.secondCount; ++k)
                    if (InRange(row.second[k], second)) step = 2;
            }
            break;
        }
        // The step is still 0 when no row fits the lead byte, when the second byte is outside its
        // ranges, or when the text ends after a lead byte.
        if (step == 0) return true;
        i += step;
    }
    return false;
}

int UIManager::CheckNameCharacters(const wchar_t* name) {
    if (!name || !*name) return 0;
    const std::string narrow = WideToString(name);
    // The blank is looked for first, so a name with both a blank and a forbidden character reports
    // 1.
    if (narrow.find(' ') != std::string::npos) return 1;
    constexpr unsigned kJapaneseCodePage = 932;
    return CheckShiftJisNameCharacters(TextConvert::Utf8ToCodePage(narrow, kJapaneseCodePage)) ? 2 : 0;
}

// Shares the name filter's upper-casing with other code, so both compare text the same way.
std::wstring TextCase::Upper(std::wstring_view text) { return UpperCase(text); }

bool UIManager::CheckForbiddenWords(const wchar_t* name) {
    if (!name) return false;
    const std::wstring upper = UpperCase(name);
    constexpr std::uint8_t kWholeName = 1;
    for (const TB_NAMEFILTER& row : CTableManager::GetTable<TB_NAMEFILTER>()) {
        // An empty word is found in every name and would reject them all.
        if (row.word.empty()) continue;
        const std::wstring word = UpperCase(row.word);
        // Kind 1 must equal the whole name, other kinds may stand anywhere in it. The word "bad"
        // of kind 1 rejects "Bad" but lets "Badger" pass; of another kind it rejects both.
        if (row.kind == kWholeName ? upper == word : upper.find(word) != std::wstring::npos) return false;
    }
    return true;
}

// Puts ready-made texts in place of printf-style markers; the letter only marks the spot and
// converts nothing. "%d/%d 100%%" with "3" and "5" gives "3/5 100%". Inserted values are not
// searched for markers, and surplus values are ignored.
std::wstring InsertValuesW(std::wstring_view text, std::initializer_list<std::wstring_view> values) {
    std::wstring out;
    out.reserve(text.size());
    const std::wstring_view* next = values.begin();
    std::size_t i = 0;
    while (i < text.size()) {
        const wchar_t c = text[i];
        if (c != L'%' || i + 1 >= text.size()) {
            out += c;
            ++i;
            continue;
        }
        const wchar_t d = text[i + 1];
        if (d == L'%') {
            out += L'%';
            i += 2;
            continue;
        }
        std::size_t length = 0;
        if (d == L's' || d == L'd' || d == L'u' || d == L'i' || d == L'S') length = 2;
        else if (d == L'l' && i + 2 < text.size() && text[i + 2] == L's') length = 3;
        // An unknown marker, or one with no value left, stays visible: only the percent sign is
        // copied here and the next passes copy the rest. "%d/%d" with just "3" gives "3/%d".
        if (length == 0 || next == values.end()) {
            out += c;
            ++i;
            continue;
        }
        out += *next++;
        i += length;
    }
    return out;
}

bool UIManager::CheckTextCharacters(const wchar_t* text) {
    if (!text) return false;
    const locale_t locale = TextCheckLocale();
    for (const wchar_t* c = text; *c; ++c) {
        const wint_t w = static_cast<wint_t>(*c);
        // Without the locale object the process's locale decides. An empty text never gets here
        // and passes the check.
        const bool allowed = locale ? iswalnum_l(w, locale) != 0 : std::iswalnum(w) != 0;
        if (!allowed) return false;
    }
    return true;
}
