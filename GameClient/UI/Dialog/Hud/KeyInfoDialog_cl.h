#pragma once
// The key guide (in-game window 69): the operating guide's three texts and
// two pictures, filled at the first opening (its content never changes).
// The quick menu's key-guide button, the key-guide key and the play scene
// after its intro camera toggle it; Escape closes it.
#include <span>

#include "UI/Framework/InGameWindow_cl.h"

class KeyInfoDialog_cl : public InGameWindow_cl<KeyInfoDialog_cl, 69> {
public:
    static constexpr const char* kClassName = "KeyInfoDialog_cl";
    static constexpr std::uint32_t kTexts[3] = {49625, 49626, 49627};
    // The start-up feature switch that shows the third text.
    static constexpr int kThirdTextFeature = 4;
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void Open(void* openData) override;
    void Close() override;
    // Escape closes the open guide (true); on the closed guide it is not used.
    bool OnEscKey() override;

    bool IsFilled() const { return m_bFilled; }

private:
    bool m_bFilled = false;
};
