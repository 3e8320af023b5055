#pragma once
// The chat options: section "Chat Option" of the per-account option file.
// The automatic and macro messages and the colours are kept by hand; the
// numbers are three key tables (switches, layout, window position), written
// in that order around the messages and colours.
#include <cstdint>
#include <span>
#include <string>

#include "Manager/COptionBase.h"

class CChattingOption : public COptionBase {
public:
    using Keys = std::span<const OptionTable::Key<CChattingOption>>;
    static constexpr const char* kSection = "Chat Option";
    static constexpr int kAutoWordCount = 9;
    static constexpr int kMacroCount = 10;
    static constexpr int kMessageCount = kAutoWordCount + kMacroCount;
    static constexpr int kChatColorCount = 7;
    static constexpr int kSystemColorCount = 5;
    static constexpr int kColorCount = kChatColorCount + kSystemColorCount;
    // Messages are cut to this many UTF-16 units.
    static constexpr std::size_t kMessageLimit = 50;
    static constexpr int kMinimumCopiedFontSize = 12;
    static constexpr int kAutoWordLabelText = 22604;
    static constexpr int kMacroLabelText = 22614;
    // Files of a version below this one take the default window y.
    static constexpr int kWindowYVersion = 86;

    static const OptionTable::Key<CChattingOption> kSwitchKeys[4];
    static const OptionTable::Key<CChattingOption> kLayoutKeys[4];
    // Loaded and written, but neither compared nor copied.
    static const OptionTable::Key<CChattingOption> kPositionKeys[2];

    CChattingOption();
    void Reset() override;
    // True when a stored message had to be shortened (the caller then
    // rewrites the file).
    bool Load(int version, const char* file) override;
    void Save() override;
    bool IsChanged(const COptionBase* other) const override;
    // Every field but the window position; the font size at least 12.
    void CopyFrom(const CChattingOption& other);
    // Load from the default key options (version -1).
    void LoadDefaults();
    // Writes only the window position into the current account's file.
    void SavePosition() const;

    int GetDropdownValue(int index) const;
    int GetSliderValue(int index) const;
    // 0..6 chat colours, 7..11 system-message colours (0x00RRGGBB); other
    // indexes give 0 or are ignored.
    std::uint32_t GetColor(int index) const;
    void SetColor(int index, std::uint32_t color);
    void SetStepValue(int value) { stepValue = value; }
    // The label of message entry 0..18; other indexes leave `out` as it is.
    void GetMessageLabel(int index, std::wstring& out) const;
    // Message entry 0..18 (auto words, then macros); null for other indexes.
    std::wstring* GetMessage(int index);
    // Auto-word message 0..8 and macro message 0..9; other indexes ignored.
    void SetAutoWordMessage(int index, const std::wstring& text);
    void SetMacroMessage(int index, const std::wstring& text);
    const std::wstring* GetMessage(int index) const;

    // A colour text "r,g,b" into a colour word; false (colour unchanged) for
    // an empty text.
    static bool ParseColor(const char* text, std::uint32_t& color);

    std::wstring autoWordMessages[kAutoWordCount];
    std::wstring macroMessages[kMacroCount];
    std::uint32_t chatColors[kChatColorCount] = {};
    std::uint32_t systemColors[kSystemColorCount] = {};
    int stepValue = 0;  // the option window's step slider; not in the file
    int fontSize = 0;
    int enableAlpha = 0;   // opacity in use, percent
    int disableAlpha = 0;  // opacity idle, percent
    int useAutoWord = 0;
    int autoWordShow = 0;
    int useQuickReply = 0;
    int useTimeStamp = 0;
    float windowX = 0.0f;
    float windowY = 0.0f;
};
