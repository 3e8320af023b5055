/*
 * Forwards the player code's overhead display calls to the in-game HUD. Each call looks the HUD up
 * anew and keeps no pointer, so calls made before the panel exists or after it has gone are
 * dropped, and the two that return a bool give false. Displays and shop signs are found by the
 * character's ID, so one has to be created before its marks or texts can be set.
 */
#include "UI/InGame/PlayerHeadUpDisplayPort.h"

#include <string>

#include "GameObject/Player/PlayerNeighbours.h"
#include "UI/InGame/EntityHeadUpDisplay.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// Each call reaches the in-game panel's HUD and does nothing without it.
class HudPlayerHeadUpDisplay final : public IPlayerHeadUpDisplay {
public:
    // The character's ID is passed for both ID arguments, which lets the other calls find the
    // display by that ID alone. False means that there is no HUD or that it made no display.
    bool CreateEntityDisplay(std::uint32_t id, float classHeight) override {
        HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>();
        return hud && hud->CreateEntityDisplay(id, id, classHeight) != nullptr;
    }
    bool HasEntityDisplay(std::uint32_t id) override {
        const HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>();
        return hud && hud->FindAnyDisplay(id) != nullptr;
    }
    // Title 1, title 2, name and league name are the four stat texts; the
    // promotion value is the rank points.
    void SetCharacterNamePlate(std::uint32_t id, const NamePlate& plate) override {
        if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>())
            hud->SetPlayerDisplayInfo(id, plate.leagueMark1, plate.leagueMark2, plate.title1, plate.title2, plate.name,
                                      plate.leagueName, plate.colourKind, plate.promotionValue, plate.echelonIcon);
    }
    void UpdatePersonalShopSign(std::uint32_t id) override { (void)id; }
    void RemoveEntityDisplay(std::uint32_t id, int kind) override {
        if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->RemoveEntityDisplay(id, kind);
    }
    void SetVisibleAll(bool visible) override {
        if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetVisibleAll(visible);
    }
    // Any state other than 0 shows the gauge, negative values included.
    void SetState(std::uint32_t id, int state) override {
        if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetPlayerGaugeVisible(id, state != 0);
    }
    // The first value is reduced to a flag, while the second is passed on unchanged.
    void SetValues(std::uint32_t id, int first, int second) override {
        if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetPlayerPointInfo(id, first != 0, second);
    }
    void SetGauges(std::uint32_t id, double hpRatio, double superArmourRatio) override {
        if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>())
            hud->SetPlayerGaugeRatios(id, hpRatio, superArmourRatio);
    }
    void SetEnemyMark(std::uint32_t id, bool on) override {
        HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>();
        // The display stays null without a HUD as well as without an entry for the ID, so one test
        // covers both.
        if (EntityHeadUpDisplay* display = hud ? hud->FindAnyDisplay(id) : nullptr) display->SetEnemyState(on ? 1 : 0);
    }
    // The shop sign is keyed by its owner; the caller gives the owner's
    // height plus 60.
    void CreateShopDisplay(std::uint32_t id, float height) override {
        if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->CreatePrivateShopDisplay(id, id, height);
    }
    void SetShopDisplayInfo(std::uint32_t id, const std::wstring& title, const std::wstring& shopName,
                            int relation) override {
        HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>();
        // The sign shares the character display's text call: the first four texts stay empty, and
        // the title and shop name take the next two places. Without a sign for this ID the texts
        // are lost, so CreateShopDisplay has to come first.
        if (CharacterHeadUpDisplay* sign = hud ? hud->FindPrivateShopDisplay(id) : nullptr)
            sign->SetDisplayInfo(L"", L"", L"", L"", title, shopName, relation, 0, L"");
    }
};

// It has no data members, so one object serves all players, and the reference handed out stays
// valid until the program shuts down.
HudPlayerHeadUpDisplay g_HudPlayerHeadUpDisplay;

}  // namespace

IPlayerHeadUpDisplay& GetHudPlayerHeadUpDisplay() { return g_HudPlayerHeadUpDisplay; }
