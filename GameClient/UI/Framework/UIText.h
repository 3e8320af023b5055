#pragma once
// Texts of the UI by id and the numbered placeholders ("{0}", "{1}", ...)
// the localized texts carry, item texts built from the tables, icon paths,
// the name mask and the check of a name's characters in code page 932.
// A missing text row gives an empty text. The conversions between narrow,
// wide and UTF-8 text are the UI manager's (UI/Framework/UIManager.h).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct STItemInfo;
struct TB_AKASHIC_RECORDS;
struct TB_ITEM;
struct TB_MAZE_INFO;
struct TB_OPTION_STRING;
class VScaleformValue;

// The text of "tb_UI_String" with that id, or empty.
std::wstring GetUITextW(std::uint32_t id);

// Replaces "{0}" by texts[0], "{1}" by texts[1] ... for `count` texts,
// stopping at the first null text. Every occurrence of a placeholder is
// replaced, and the search goes on after each inserted text, so a text that
// itself holds a placeholder is not expanded again. An empty format gives an
// empty result.
std::wstring FormatTextW(std::wstring_view format, int count, const wchar_t* const* texts);
std::wstring FormatTextW(std::wstring_view format, std::initializer_list<const wchar_t*> texts);
// The same written into `out`, which keeps its room: a text formatted again
// into the same string allocates nothing once it has held its longest text.
// The texts must not point into `out`.
void FormatTextWInto(std::wstring& out, std::wstring_view format, int count, const wchar_t* const* texts);

// Inserts the values in order where a table text carries "%s", "%d", "%u",
// "%i", "%ls" or "%S"; "%%" gives one "%". Any other "%" sequence, and a
// conversion past the last value, is copied as it stands: a table's text is
// never used as a printf format.
std::wstring InsertValuesW(std::wstring_view text, std::initializer_list<std::wstring_view> values);

// For placeholders 0 to placeholderCount - 1: the first argumentCount take
// the texts (stopping at a null text), each later one is renumbered from
// "{0}" upwards, so the result can be formatted again with further texts.
std::wstring FormatTextWEx(std::wstring_view format, int placeholderCount, int argumentCount,
                           const wchar_t* const* texts);
std::wstring FormatTextWEx(std::wstring_view format, int placeholderCount,
                           std::initializer_list<const wchar_t*> texts);

// The text of an id with its placeholders replaced; empty for a missing id.
std::wstring FormatUITextW(std::uint32_t id, int count, const wchar_t* const* texts);
std::wstring FormatUITextW(std::uint32_t id, std::initializer_list<const wchar_t*> texts);
// The same written into `out` (emptied for a missing id), which keeps its
// room as FormatTextWInto's does.
void FormatUITextWInto(std::wstring& out, std::uint32_t id, int count, const wchar_t* const* texts);
// The text of an id as narrow text with "{0}", "{1}" ... replaced by the
// narrow texts in turn (stopping at the first null); empty for a missing id.
std::string FormatUIText(std::uint32_t id, std::initializer_list<const char*> texts);
// The text of an id with "{0}" replaced by the decimal number.
std::wstring FormatUITextNumberW(std::uint32_t id, std::int32_t value);
std::wstring FormatUITextNumber64W(std::uint32_t id, std::int64_t value);
// The text of an id with "{0}" replaced by the text; empty for a null text.
std::wstring FormatUITextStringW(std::uint32_t id, const wchar_t* text);
// Copies the text with id 5329 + index into the buffer (capacity units,
// terminator included; a longer text is cut). False, and the buffer
// unchanged, for a missing text.
bool CopyUITextByOffsetW(int index, wchar_t* buffer, std::size_t capacity);

// Replaces every occurrence of the placeholder, going on after each inserted
// text; an empty placeholder changes nothing.
void ReplaceAllW(std::wstring& text, std::wstring_view placeholder, std::wstring_view replacement);
void ReplacePlaceholder(std::wstring& text, std::wstring_view placeholder, std::wstring_view replacement);

// Item texts. The title text of an item title value (empty for 0 or a
// missing row); the item's name with its title and "+level" (the record's
// upgrade when level is below 0); empty when its rows are missing.
std::wstring GetItemTitleTextW(std::uint32_t titleId);
// The item's script name (its tb_item_script row's marked text); empty when
// the item's tb_Item or tb_item_script row is missing.
std::wstring GetItemScriptNameW(std::uint32_t itemId);
std::wstring GetItemNameWithUpgradeW(const STItemInfo& item, int level);
// Where an item's base stat lies in its row's range: the attack stat and
// range for a row with an attack maximum, else the defence stat and range.
// Percentage = (value - minimum) / (maximum - minimum) x 100 (100 for a
// single value), clamped to 0..100; the text is text 13004 from 81, 13003
// from 61, 13002 from 41, 13001 from 21, else 13000. Both outputs stay
// unchanged (false) when the minimum, the maximum or the value is 0.
bool GetItemStatRankText(std::wstring* text, float* percent, const TB_ITEM& row, const STItemInfo& item);
// The label of an item link as the chat and the megaphone show it: "[", the
// title text and one space when the item has one, the item's script name,
// "]"; empty when the item's tb_Item or tb_item_script row is missing.
std::wstring GetItemLinkTextW(const STItemInfo& item);
// The card group of an Akashic card row by its card type: 1-3 -> 0,
// 4, 5, 7 -> 1, 6 -> 2, other -> -1 (also for null).
int GetAkashicCardTypeGroup(const TB_AKASHIC_RECORDS* row);
// The image name a card shows (without extension): its young-account image
// while the account age is below 15 and that name has at least 2
// characters, else its image. The card book, the card-making window, the
// result display and the card-use effect all choose with it.
std::wstring GetAkashicCardImageNameW(const TB_AKASHIC_RECORDS& row);
// The category label of a maze row (its difficulty): text 56124 for maze
// kind 20, else text 735, 736 or 737 for difficulty 0, 1 or 2 (735 for any
// other); empty for a null row or a missing text.
std::wstring GetItemCategoryTextW(const TB_MAZE_INFO* row);
// The option string row of an option id (ids below 1000 are stored under
// id + 200, others under their low 16 bits), or null; a hidden option (value
// kind 4) reads as null.
const TB_OPTION_STRING* FindOptionStringRow(std::uint32_t optionId);
// One option line: its name and the coloured value; empty without its row
// or text.
std::wstring BuildItemOptionText(std::uint32_t optionId, std::int32_t value);
// The same with the option's value range in the item's random-option group.
std::wstring BuildItemOptionRangeText(std::uint32_t optionId, std::int32_t value, std::uint32_t itemId);

// "Icon/Mail/SendImage_PC_A.png" ... "_I.png" for sender kinds 1 to 9,
// "Icon/Mail/SendImage_System.png" for any other.
std::wstring GetMailSendImagePathW(int senderKind);

// A name partly hidden: with keepEnds its first character, length / 2 + 1
// stars and its last character; otherwise "**", its second character,
// length stars and "***". Empty for a null or empty name.
std::wstring MaskNameW(const wchar_t* name, bool keepEnds);

// Removes the parent's child clips prefix0, prefix1 ... in turn up to the
// first missing number.
void RemoveNumberedClips(VScaleformValue* parent, const char* prefix);

// True when the code page 932 text holds a byte sequence outside the
// characters allowed in names, false when every sequence is allowed.
bool CheckShiftJisNameCharacters(std::string_view text);
