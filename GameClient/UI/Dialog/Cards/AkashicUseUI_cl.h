#pragma once
// The card-use effect (HUD part 7 of the in-game panel): the used card's
// image in a short movie with the sound "Akashic_Records_Use". The movie is
// loaded on the first use; that use waits, by its card id, until the movie
// has announced itself ("onLoadAkashicEffect") and then plays.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

struct TB_AKASHIC_RECORDS;

class AkashicUseUI_cl : public InGameWindow_cl<AkashicUseUI_cl, 113, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "AkashicUseUI_cl";
    static constexpr int kHudPosition = 7;
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void ProcessToggleReservation() override;
    // Shows the card's image (by the account-age rule); a null row does
    // nothing. Before the movie is loaded the card waits for it.
    void PlayUseEffect(const TB_AKASHIC_RECORDS* card);
    // "SetAkashicEffectShow"(path) on the root and the act sound; nothing
    // while the root is not bound.
    void SetAkashicEffectShow(const std::string& path);
    std::uint32_t GetReservedCardId() const { return m_uReservedCardId; }

private:
    std::uint32_t m_uReservedCardId = 0;
};
