#pragma once
// What a player asks of other areas, one small interface per area. Each is
// absent (null) until that area installs itself; the player then leaves the
// step out. The client's start-up installs every one (InstallInGamePorts,
// InitClient) and the play scene's activation reports any left empty
// (ClientPortCheck); tests install recording fakes.
#include <cstdint>
#include <string>

#include "Engine/hkvMath.h"

class CPlayer;
class VisBaseEntity_cl;

// The entity head-up display manager: the overhead displays of a player.
class IPlayerHeadUpDisplay {
public:
    virtual ~IPlayerHeadUpDisplay() = default;
    // The name plate's ten values, in the display's order after the ID.
    struct NamePlate {
        std::wstring leagueMark1;
        std::wstring leagueMark2;
        std::wstring title1;
        std::wstring title2;
        std::wstring name;
        std::wstring leagueName;
        int colourKind = 1;  // 0 local player, 1 other, 2 party, force or league member
        int promotionValue = 0;
        std::wstring echelonIcon;
    };
    // Creates the character display of the player; false when not made.
    virtual bool CreateEntityDisplay(std::uint32_t id, float classHeight) = 0;
    // False when the player has no display.
    virtual bool HasEntityDisplay(std::uint32_t id) = 0;
    virtual void SetCharacterNamePlate(std::uint32_t id, const NamePlate& plate) = 0;
    virtual void UpdatePersonalShopSign(std::uint32_t id) = 0;
    virtual void RemoveEntityDisplay(std::uint32_t id, int kind) = 0;
    virtual void SetState(std::uint32_t id, int state) = 0;
    virtual void SetValues(std::uint32_t id, int first, int second) = 0;
    virtual void SetGauges(std::uint32_t id, double hpRatio, double superArmourRatio) = 0;
    virtual void SetEnemyMark(std::uint32_t id, bool on) = 0;
    // Every overhead display shown or hidden (the local player's transport
    // ride hides them; a speech bubble is only ever hidden).
    virtual void SetVisibleAll(bool visible) { (void)visible; }
    // ===== Gestures, furniture and forms =====
    // The shop entry over a personal-shop object: its title, the object's
    // name and the relation (0 local player, 1 other, 2 party member).
    virtual void CreateShopDisplay(std::uint32_t id, float height) { (void)id, (void)height; }
    virtual void SetShopDisplayInfo(std::uint32_t id, const std::wstring& title, const std::wstring& shopName,
                                    int relation) {
        (void)id, (void)title, (void)shopName, (void)relation;
    }
    // ===== end of gestures, furniture and forms block =====
};

// The interaction manager's collection 0 (pickable objects). The player is
// handed over while it is being set up and taken out while it goes, when the
// registry may not list it (yet or any more); the manager keeps it no longer
// than that.
class IPlayerInteraction {
public:
    virtual ~IPlayerInteraction() = default;
    virtual void AddObject(CPlayer& player) = 0;
    virtual void RemoveObject(CPlayer& player) = 0;
    // A worn part's entity (null: nothing) joins or leaves the collection.
    virtual void AddEntity(VisBaseEntity_cl* entity) = 0;
    virtual void RemoveEntity(VisBaseEntity_cl* entity) = 0;
};

// Sound events of the project "Sounds/QM_Project".
class IPlayerSound {
public:
    virtual ~IPlayerSound() = default;
    virtual bool IsPlaying(int handle) = 0;
    // The new event's handle, or 0 when nothing plays.
    virtual int PlaySound3D(const char* event, const hkvVec3& position) = 0;
    // Stops the event of a handle at once (nothing for one that ended or
    // that is not known).
    virtual void StopSound(int handle) = 0;
    // An object event with the ground material index as its "Mat_Floor"
    // parameter.
    virtual int PlayObjectEvent(const char* event, int material, const hkvVec3& position) {
        (void)event, (void)material, (void)position;
        return 0;
    }
};

// The world's ground: the material under a point (1 and up; false where
// the ground names none).
class IPlayerGround {
public:
    virtual ~IPlayerGround() = default;
    virtual bool GetGroundMaterialAt(const hkvVec3& position, int& material) = 0;
};

// The options that decide what a player shows.
class IPlayerOptions {
public:
    virtual ~IPlayerOptions() = default;
    virtual bool ShowPromotionSubWeapon() = 0;
    // The show-all switch, else the show-other-players'-effects option.
    virtual bool ShowOtherPlayersEffects() = 0;
    // Titles, echelon icons and league names: 0 everyone, 1 own circle, 2 none.
    virtual int TitleOption() = 0;
    virtual int EchelonOption() = 0;
    virtual int LeagueOption() = 0;
    virtual void ApplyShadowOption(CPlayer* player) = 0;
};

// Party, force and league of the own character.
class IPlayerCommunity {
public:
    virtual ~IPlayerCommunity() = default;
    virtual bool IsPartyMember(std::uint32_t id) = 0;
    virtual void RefreshPartyUI() = 0;
    // The force manager has members and the id is one.
    virtual bool IsForceMember(std::uint32_t id) = 0;
    virtual void UpdateMyForceMemberInfo() = 0;
    virtual void AddForceMemberFlags(std::uint32_t id, std::uint32_t flags) = 0;
    // A member of the local player's league.
    virtual bool IsLeagueMember(std::uint32_t id) = 0;
    // On the local player's friend list.
    virtual bool IsFriend(std::uint32_t id) = 0;
    // The versus-mode flag of the world-entry answer.
    virtual bool IsVersusMode() = 0;
};

// The in-game panel, the loading panel and the map icons.
class IPlayerPanels {
public:
    virtual ~IPlayerPanels() = default;
    // The in-game panel or the loading panel is the current panel.
    virtual bool IsInGameOrLoadingPanelCurrent() = 0;
    virtual void AddPlayerMapIcon(std::uint32_t id) = 0;
    // The in-game panel is the current panel (name plates live there).
    virtual bool IsInGamePanelCurrent() = 0;
    // The title window exists; the local player's equipped titles.
    virtual bool HasTitleWindow() = 0;
    virtual void GetMyTitles(int& first, int& second) = 0;
    // The current maze is a versus maze.
    virtual bool IsVersusMaze() = 0;
    // The in-game panel's menu of actions on another player (trade, party,
    // friend...).
    virtual void OpenPlayerMenu(std::uint32_t id) { (void)id; }
    // The monster name and HP-bar options passed on to the head-up display.
    virtual void PassMonsterBarOptions() {}
};

struct PlayerNeighbours {
    IPlayerHeadUpDisplay* headUp = nullptr;
    IPlayerInteraction* interaction = nullptr;
    IPlayerSound* sound = nullptr;
    IPlayerOptions* options = nullptr;
    IPlayerCommunity* community = nullptr;
    IPlayerPanels* panels = nullptr;
    IPlayerGround* ground = nullptr;
};

// The installed services (all null at start).
PlayerNeighbours& GetPlayerNeighbours();
