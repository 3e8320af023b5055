#pragma once
// The appearance customising panel of character creation (out-game).
#include <cstdint>
#include <string>

#include "UI/QuillmarchPanelBase_cl.h"

class CharacterCustormizingPanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "CharacterCustormizingPanel_cl";
    explicit CharacterCustormizingPanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {}
    const char* GetClassName() const override { return kClassName; }

    // What the login scene hands over: the class being made (from the class
    // selection or a preset entry), the preset's value (-1: none) and name,
    // the name typed so far, and the server's answer to the name check.
    void SetCharacterClass(int charClass) { m_iCharacterClass = charClass; }
    int GetCharacterClass() const { return m_iCharacterClass; }
    void SetPreset(std::int32_t value, int charClass, const std::wstring& name) {
        m_nPresetValue = value;
        m_iCharacterClass = charClass;
        m_sCharacterName = name;
    }
    std::int32_t GetPresetValue() const { return m_nPresetValue; }
    void SetCharacterName(const std::wstring& name) { m_sCharacterName = name; }
    const std::wstring& GetCharacterName() const { return m_sCharacterName; }
    void SetCheckNameResult(std::uint8_t result, const std::wstring& name) {
        m_byCheckNameResult = result;
        m_sCheckedName = name;
    }
    std::uint8_t GetCheckNameResult() const { return m_byCheckNameResult; }
    // The selection slot the new character goes to (-1: none).
    void SetTargetSlot(int slot) { m_iTargetSlot = slot; }
    int GetTargetSlot() const { return m_iTargetSlot; }
    const std::wstring& GetCheckedName() const { return m_sCheckedName; }

private:
    int m_iCharacterClass = 0;
    int m_iTargetSlot = -1;
    std::int32_t m_nPresetValue = -1;
    std::wstring m_sCharacterName;
    std::uint8_t m_byCheckNameResult = 0;
    std::wstring m_sCheckedName;
};
