#pragma once
// The name change popup (in-game window 62): the player types a new name
// after using a rename item, classify type 65 for the character and 66 for
// the league. The name is checked (length, characters, forbidden words),
// confirmed and sent; the item answers close the popup. The held item is
// kept by its serial and shown disabled in the inventory while held.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class VUserInterfaceItem;

class NameChangeDialog_cl : public InGameWindow_cl<NameChangeDialog_cl, 62> {
public:
    static constexpr const char* kClassName = "NameChangeDialog_cl";
    static constexpr int kCharacterMode = 0;
    static constexpr int kLeagueMode = 1;
    static constexpr std::size_t kNameUnits = 21;
    static constexpr std::size_t kInputUnits = 256;
    static std::span<const UICallbackEntry> CallbackTable();
    // The movie value "NameChangeDialog".
    void Create() override;

    // "SetType"(mode) and "SetText" with the mode's three texts.
    void SetMode(int mode);
    int GetMode() const { return m_iMode; }
    // The data is the rename item's inventory slot record.
    void Open(void* openData) override;
    void Close() override;
    std::int64_t GetHeldSerial() const { return m_i64Serial; }
    const std::wstring& GetName() const { return m_Name; }

    // The movie's send button with the typed name (one UTF-8 argument).
    ScaleformListenerResult_t* onCashNameChangePopupSendButton(VOnExternalInterfaceCall* call);
    // The checks and the confirmation of a typed name.
    void SubmitName(const char* utf8Name);

private:
    void _Release();

    int m_iMode = -1;
    std::int64_t m_i64Serial = 0;
    std::uint32_t m_uItemId = 0;
    std::wstring m_ItemName;
    std::wstring m_Name;
};
