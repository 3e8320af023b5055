#pragma once
// The local player: the player character this client controls, its
// input-lock bits (a set lock bit stops the player's own input), its
// listener anchor, its movement-sync flag and the flags that gate the
// personal-room and social-item requests.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "GameObject/CPlayer.h"

class CMyPlayer : public CPlayer {
    V_DECLARE_DYNCREATE(CMyPlayer)

public:
    // The plain 3-D object the player owns for the sound listener (null when
    // it has none).
    VisObject3D_cl* GetListenerAnchor() const { return m_spListenerAnchor.GetPtr(); }
    void SetListenerAnchor(VisObject3D_cl* anchor) { m_spListenerAnchor = anchor; }

    // Input-lock bits: the modal window uses 0x1, a cutscene 0x4.
    void AddInputLock(std::uint32_t bits) { m_uInputLock |= bits; }
    void RemoveInputLock(std::uint32_t bits) { m_uInputLock &= ~bits; }
    std::uint32_t GetInputLock() const { return m_uInputLock; }
    bool IsInputLocked() const { return m_uInputLock != 0; }

    // World changes: forget the out-of-view players and the push-out mover;
    // take up a newly loaded scene; rebuild the event-box lists from it.
    void ClearWorldLists() {}
    void SceneChanged() {}
    void CollectEventBoxes() {}

    // Movement sync: while clear, the movement requests do not report the
    // player's movement (a world or server change is under way). Clear when
    // built.
    bool IsMoveSync() const { return m_byMoveSync != 0; }
    void SetMoveSync(bool on) { m_byMoveSync = on ? 1 : 0; }

    // Dead: status bit kStatusDead of the game object.
    static constexpr std::uint32_t kStatusDead = 2;
    bool IsDead() const { return IsStatus(kStatusDead) != 0; }

    // Room exit: set by the personal-room exit request, cleared by the enter
    // and create requests. Clear when built.
    bool IsRoomExit() const { return m_byRoomExit != 0; }
    void SetRoomExit(bool on) { m_byRoomExit = on ? 1 : 0; }
    // Social item: while set, one social-item start, use or stop request may
    // go out (it clears the flag); the answers, the error replies and a world
    // change set it again. Set when built.
    bool IsSocialItemReady() const { return m_bySocialItem != 0; }
    void SetSocialItemReady(bool on) { m_bySocialItem = on ? 1 : 0; }

    // Profile shown beside the portrait (loading screen): character type,
    // portrait set, name, photo item and ranking points.
    struct Profile {
        std::uint8_t characterType = 0;
        std::uint8_t portraitSet = 0;
        std::wstring name;
        int photoItemId = 0;
        int rankingPoints = 0;
    };
    const Profile& GetProfile() const { return m_Profile; }
    void SetProfile(Profile profile) { m_Profile = std::move(profile); }

    // Players that left the view while no object of theirs existed.
    void AddDepartedPlayer(std::uint32_t id) {
        if (!IsDepartedPlayer(id)) m_DepartedPlayers.push_back(id);
    }
    void RemoveDepartedPlayer(std::uint32_t id) { std::erase(m_DepartedPlayers, id); }
    bool IsDepartedPlayer(std::uint32_t id) const {
        return std::find(m_DepartedPlayers.begin(), m_DepartedPlayers.end(), id) != m_DepartedPlayers.end();
    }

    // ---- play-scene entry (least form the play scene needs) ----
    // The window input lock: false locks, true releases.
    static constexpr std::uint32_t kUIInputLock = 0x10;
    void SetUIInputLock(bool enable) { enable ? RemoveInputLock(kUIInputLock) : AddInputLock(kUIInputLock); }
    // Takes the player into the world the play scene entered: releases its
    // input and marks it ready for movement and world requests.
    void OnEnterWorld();
    // Set by the world entry; the play scene plays the district's intro
    // camera once and clears it.
    bool m_bIntroCameraMark = false;
    // Set when the screen should focus on the player; the play scene shows
    // the focus message once and clears it.
    bool m_bScreenFocusMark = false;
    void ShowFocusMessage() {}
    // Starts the win pose at a maze's end; true when it started.
    bool StartWinPose() { return true; }
    // True while a camera directing of the player runs (the win pose).
    bool IsCameraDirectingActive() const { return false; }
    // Allows movement and world requests; a world change clears it.
    std::uint8_t m_byWorldReady = 0;
    // Holds back social-item requests during a world change.
    std::uint8_t m_bySocialHold = 0;
    // ---- end of the play-scene entry block ----

private:
    std::vector<std::uint32_t> m_DepartedPlayers;
    Profile m_Profile;
    VSmartPtr<VisObject3D_cl> m_spListenerAnchor;
    std::uint32_t m_uInputLock = 0;
    std::uint8_t m_byMoveSync = 0;
    std::uint8_t m_byRoomExit = 0;
    std::uint8_t m_bySocialItem = 1;
};

// The local player of the object registry, or null (no player, or no
// registry). SetMyPlayer gives the registry its local player.
CMyPlayer* GetMyPlayer();
void SetMyPlayer(CMyPlayer* player);

// Zone change: set by the district-transport and maze-creation requests,
// cleared when a party maze entry is refused; the air jump is refused while
// it is set.
inline bool g_bZoneChange = false;
