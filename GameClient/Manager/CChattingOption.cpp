/*
 * Holds a player's chat settings and moves them between memory and the ini file: switches, layout,
 * window position, auto-word and macro messages, and colours. Plain numbers are described by three
 * key tables, which the OptionTable helpers walk to construct, reset, load, save, compare and copy
 * them; messages and colours are handled by hand beside them. Messages share one running index,
 * auto words first and macros after, and colours do the same with chat before system. Load and
 * Save must build the same key names from these indexes. The window position is kept apart: it can
 * be saved alone and takes no part in comparing or copying.
 */
#include "Manager/CChattingOption.h"

#include <cstdio>
#include <cstring>

#include "Engine/TextConvert.h"
#include "Manager/COptionManager.h"
#include "UI/Framework/UIText.h"
#include "Win32/Profile.h"

using namespace OptionTable;
using ChatOpt = CChattingOption;

// field, ini key, text read when missing, reset, construction; indexes.
const Key<ChatOpt> ChatOpt::kSwitchKeys[4] = {
    Int(&ChatOpt::useAutoWord, "UseAutoWord", "0", 0, 0).Display(0),
    Int(&ChatOpt::autoWordShow, "AutoWordShow", "0", 0, 0).Display(1),
    Int(&ChatOpt::useQuickReply, "UseQuickReply", "0", 0, 0).Display(2),
    Int(&ChatOpt::useTimeStamp, "UseTimeStamp", "1", 1, 0).Display(3),
};
// The default for a missing key and the reset value may differ: a file without ChatFontSize gives
// 10, while Reset gives 12. stepValue has no ini key, and its reset entry is kUnchanged.
const Key<ChatOpt> ChatOpt::kLayoutKeys[4] = {
    Int(&ChatOpt::stepValue, nullptr, nullptr, kUnchanged, 0),
    Int(&ChatOpt::fontSize, "ChatFontSize", "10", 12, 0),
    Int(&ChatOpt::enableAlpha, "ChatEnableAlpha", "100", 100, 0).Slider(0),
    Int(&ChatOpt::disableAlpha, "ChatDisableAlpha", "0", 0, 0).Slider(1),
};
// A table of its own because the position is treated differently: SavePosition writes it alone,
// Load migrates it, and IsChanged and CopyFrom leave it out.
const Key<ChatOpt> ChatOpt::kPositionKeys[2] = {
    Real(&ChatOpt::windowX, "ChattingUIPosX", "0", 0, 0),
    Real(&ChatOpt::windowY, "ChattingUIPosY", "400", 400, 0),
};

namespace {

constexpr const char* kAutoWordKey = "AutoWordMSG";
constexpr const char* kMacroKey = "MacroChatMSG";
constexpr const char* kChatColorKey = "ChatColor";
constexpr const char* kSystemColorKey = "SystemMSGColor";

// Packs a colour as 0xRRGGBB: Rgb(73, 203, 241) is 0x49CBF1. Parts must be within 0 to 255, or
// they spill into the neighbouring part.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return (r << 16) | (g << 8) | b; }
// The order is that of the ChatColor_<n> keys. Reset copies the table as raw bytes, so its element
// type and length must stay those of chatColors.
constexpr std::uint32_t kResetChatColors[ChatOpt::kChatColorCount] = {
    Rgb(255, 255, 255), Rgb(73, 203, 241), Rgb(170, 113, 255), Rgb(250, 0, 255),
    Rgb(255, 221, 64),  Rgb(84, 255, 0),   Rgb(255, 221, 64),
};
constexpr std::uint32_t kResetSystemColors[ChatOpt::kSystemColorCount] = {
    Rgb(255, 192, 0), Rgb(255, 102, 0), Rgb(102, 255, 102), Rgb(255, 255, 0), Rgb(178, 161, 199),
};

template <std::size_t N>
ChatOpt::Keys Span(const Key<ChatOpt> (&keys)[N]) {
    return ChatOpt::Keys(keys, N);
}

// The text cut to the message limit in UTF-16 units (a character outside the
// basic plane takes two and is never split); true when it was cut.
bool CutMessage(std::wstring& text) {
    // Units are added before the test, so a text exactly at the limit stays whole. With one unit
    // left, a character that needs two goes over the limit and is dropped entirely.
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        units += static_cast<std::uint32_t>(text[i]) > 0xFFFF ? 2 : 1;
        if (units > ChatOpt::kMessageLimit) {
            text.resize(i);
            return true;
        }
    }
    return false;
}

// Gives names such as ChatColor_0; the number starts at 0 within each base name.
void IndexedKeyName(char* out, std::size_t size, const char* base, int index) { std::snprintf(out, size, "%s_%d", base, index); }

// Writes the form ParseColor reads: 0x49CBF1 becomes "73,203,241". Bits above the red part are
// dropped.
void WriteColor(const char* key, std::uint32_t color, const char* file) {
    char text[32];
    std::snprintf(text, sizeof(text), "%d,%d,%d", static_cast<int>((color >> 16) & 0xFF),
                  static_cast<int>((color >> 8) & 0xFF), static_cast<int>(color & 0xFF));
    WritePrivateProfileStringA(ChatOpt::kSection, key, text, file);
}

}  // namespace

CChattingOption::CChattingOption() {
    // Uses the construction column of the tables, not the reset one: useTimeStamp starts at 0
    // here, while Reset sets 1.
    for (ChatOpt::Keys keys : {Span(kSwitchKeys), Span(kLayoutKeys), Span(kPositionKeys)}) Construct(*this, keys);
}

// Maps the running index to its array: kAutoWordCount is the first macro. Outside the range it
// returns null; the loops in this class stay below kMessageCount and so use the result unchecked.
const std::wstring* CChattingOption::GetMessage(int index) const {
    if (index >= 0 && index < kAutoWordCount) return &autoWordMessages[index];
    if (index >= kAutoWordCount && index < kMessageCount) return &macroMessages[index - kAutoWordCount];
    return nullptr;
}

std::wstring* CChattingOption::GetMessage(int index) {
    return const_cast<std::wstring*>(static_cast<const CChattingOption*>(this)->GetMessage(index));
}

// Changes memory only; the file keeps its values until Save.
void CChattingOption::Reset() {
    for (ChatOpt::Keys keys : {Span(kSwitchKeys), Span(kLayoutKeys), Span(kPositionKeys)}) OptionTable::Reset(*this, keys);
    for (int i = 0; i < kMessageCount; ++i) GetMessage(i)->clear();
    std::memcpy(chatColors, kResetChatColors, sizeof(chatColors));
    std::memcpy(systemColors, kResetSystemColors, sizeof(systemColors));
}

// Returns false for a null or empty text and leaves color as it was. Missing parts count as 0, so
// "10" gives 0x0A0000, and text after the third part is ignored.
bool CChattingOption::ParseColor(const char* text, std::uint32_t& color) {
    if (!text || !*text) return false;
    // Pieces are split at every comma, empty ones included: ",255" is red 0
    // and green 255, not red 255. Each number is read where its piece starts
    // (the reading stops at the next comma).
    int part[3] = {0, 0, 0};
    const char* piece = text;
    for (int count = 0; count < 3 && piece; ++count) {
        part[count] = ParseNumber(piece);
        piece = std::strchr(piece, ',');
        if (piece) ++piece;
    }
    // Only the low eight bits of each part are kept, so 256 becomes 0 and 300 becomes 44 instead
    // of spilling into another part.
    color = Rgb(static_cast<std::uint32_t>(part[0]) & 0xFF, static_cast<std::uint32_t>(part[1]) & 0xFF,
                static_cast<std::uint32_t>(part[2]) & 0xFF);
    return true;
}

// Returns true when at least one message was cut to the limit. The shortened text exists only in
// memory; nothing is written back here.
bool CChattingOption::Load(int version, const char* file) {
    OptionTable::Load(*this, Span(kSwitchKeys), kSection, file);
    bool shortened = false;
    char key[64];
    char text[260];
    for (int i = 0; i < kMessageCount; ++i) {
        const bool autoWord = i < kAutoWordCount;
        IndexedKeyName(key, sizeof(key), autoWord ? kAutoWordKey : kMacroKey, autoWord ? i : i - kAutoWordCount);
        GetPrivateProfileStringA(kSection, key, "", text, sizeof(text), file);
        std::wstring message = TextConvert::Utf8ToWide(text);
        // CutMessage must stand on the left of the ||. The other way round, the first cut message
        // would short-circuit the call and leave later ones uncut.
        shortened = CutMessage(message) || shortened;
        *GetMessage(i) = std::move(message);
    }
    for (int i = 0; i < kColorCount; ++i) {
        const bool chat = i < kChatColorCount;
        IndexedKeyName(key, sizeof(key), chat ? kChatColorKey : kSystemColorKey, chat ? i : i - kChatColorCount);
        // A missing key reads as white, not as the colour Reset would give. A key present with no
        // value gives an empty text, which ParseColor refuses, so the colour held before stays.
        GetPrivateProfileStringA(kSection, key, "255,255,255", text, sizeof(text), file);
        std::uint32_t& color = chat ? chatColors[i] : systemColors[i - kChatColorCount];
        ParseColor(text, color);
    }
    OptionTable::Load(*this, Span(kLayoutKeys), kSection, file);
    OptionTable::Load(*this, Span(kPositionKeys), kSection, file);
    // Runs after the positions are read, because it works on the loaded values together with the
    // version passed in.
    Migrate(*this, Span(kPositionKeys), eOptionGroup_Chat, version);
    return shortened;
}

// Writes to the current user's option file, which it looks up itself, whereas Load is told its
// file. The path string must outlive the pointer taken from it.
void CChattingOption::Save() {
    const std::string path = COptionManager::GetCurrentUserOptionPath();
    const char* file = path.c_str();
    OptionTable::Save(*this, Span(kSwitchKeys), kSection, file);
    char key[64];
    for (int i = 0; i < kMessageCount; ++i) {
        const bool autoWord = i < kAutoWordCount;
        IndexedKeyName(key, sizeof(key), autoWord ? kAutoWordKey : kMacroKey, autoWord ? i : i - kAutoWordCount);
        WritePrivateProfileStringA(kSection, key, TextConvert::WideToUtf8(*GetMessage(i)).c_str(), file);
    }
    for (int i = 0; i < kColorCount; ++i) {
        const bool chat = i < kChatColorCount;
        IndexedKeyName(key, sizeof(key), chat ? kChatColorKey : kSystemColorKey, chat ? i : i - kChatColorCount);
        WriteColor(key, GetColor(i), file);
    }
    OptionTable::Save(*this, Span(kLayoutKeys), kSection, file);
    OptionTable::Save(*this, Span(kPositionKeys), kSection, file);
}

// Writes the two coordinates alone, so other settings changed in memory are not saved along with a
// moved window.
void CChattingOption::SavePosition() const {
    const std::string path = COptionManager::GetCurrentUserOptionPath();
    OptionTable::Save(*this, Span(kPositionKeys), kSection, path.c_str());
}

// A null or an object of another type counts as unchanged. A difference in window position alone
// is not reported.
bool CChattingOption::IsChanged(const COptionBase* other) const {
    const auto* o = dynamic_cast<const CChattingOption*>(other);
    if (!o) return false;
    for (int i = 0; i < kMessageCount; ++i)
        if (*GetMessage(i) != *o->GetMessage(i)) return true;
    if (std::memcmp(chatColors, o->chatColors, sizeof(chatColors)) != 0) return true;
    if (std::memcmp(systemColors, o->systemColors, sizeof(systemColors)) != 0) return true;
    return Differs(*this, *o, Span(kSwitchKeys)) || Differs(*this, *o, Span(kLayoutKeys));
}

// Leaves this object's window position as it is.
void CChattingOption::CopyFrom(const CChattingOption& other) {
    for (int i = 0; i < kAutoWordCount; ++i) autoWordMessages[i] = other.autoWordMessages[i];
    for (int i = 0; i < kMacroCount; ++i) macroMessages[i] = other.macroMessages[i];
    std::memcpy(chatColors, other.chatColors, sizeof(chatColors));
    std::memcpy(systemColors, other.systemColors, sizeof(systemColors));
    Copy(*this, other, Span(kSwitchKeys));
    Copy(*this, other, Span(kLayoutKeys));
    // Raises a font that is too small after the copy. The two objects then differ in fontSize, so
    // IsChanged between them can still return true.
    if (fontSize < kMinimumCopiedFontSize) fontSize = kMinimumCopiedFontSize;
}

// Replaces messages, colours and positions as well, since it goes through the full Load, with -1
// as the version. Whether a message was cut is not passed on.
void CChattingOption::LoadDefaults() {
    Load(-1, COptionManager::GetDefaultFilePath(COptionManager::kDefaultKeyOptionFile).c_str());
}

// The index is the number given by Display in the switch table, so 3 is useTimeStamp; for the
// sliders below, 0 is enableAlpha and 1 disableAlpha.
int CChattingOption::GetDropdownValue(int index) const { return DisplayValue(*this, Span(kSwitchKeys), index); }
int CChattingOption::GetSliderValue(int index) const { return SliderValue(*this, Span(kLayoutKeys), index); }

// Takes the running colour index: kChatColorCount is the first system colour. An index out of
// range gives 0, which cannot be told from black.
std::uint32_t CChattingOption::GetColor(int index) const {
    if (index >= 0 && index < kChatColorCount) return chatColors[index];
    if (index >= kChatColorCount && index < kColorCount) return systemColors[index - kChatColorCount];
    return 0;
}

void CChattingOption::SetColor(int index, std::uint32_t color) {
    if (index >= 0 && index < kChatColorCount) chatColors[index] = color;
    else if (index >= kChatColorCount && index < kColorCount) systemColors[index - kChatColorCount] = color;
}

// Auto-word labels use consecutive text ids, while macros share one text filled with a number from
// 1, so index kAutoWordCount shows 1. Outside the range, out keeps its old content.
void CChattingOption::GetMessageLabel(int index, std::wstring& out) const {
    if (index >= 0 && index < kAutoWordCount) {
        out = GetUITextW(static_cast<std::uint32_t>(kAutoWordLabelText + index));
    } else if (index >= kAutoWordCount && index < kMessageCount) {
        const std::wstring number = std::to_wstring(index - kAutoWordCount + 1);
        out = FormatUITextW(kMacroLabelText, {number.c_str()});
    }
}

// Stores the text as given, without applying the message limit; an index out of range is ignored.
void CChattingOption::SetAutoWordMessage(int index, const std::wstring& text) {
    if (index >= 0 && index < kAutoWordCount) autoWordMessages[index] = text;
}

// The index counts from 0 within the macros, unlike GetMessage: macro 0 here is
// GetMessage(kAutoWordCount).
void CChattingOption::SetMacroMessage(int index, const std::wstring& text) {
    if (index >= 0 && index < kMacroCount) macroMessages[index] = text;
}
