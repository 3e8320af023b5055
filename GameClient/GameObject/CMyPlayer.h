#pragma once
// The local player: the player character this client controls. Its object
// status bits, its input-lock bits (a set lock bit stops the player's own
// input), its movement-sync flag, the flags that gate the personal-room and
// social-item requests, and its listener anchor.
#include <cstdint>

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

    std::uint32_t GetObjectStatus() const { return m_uObjectStatus; }
    void SetObjectStatus(std::uint32_t status) { m_uObjectStatus = status; }

    // Movement sync: while clear, the movement requests do not report the
    // player's movement (a world or server change is under way). Clear when
    // built.
    bool IsMoveSync() const { return m_byMoveSync != 0; }
    void SetMoveSync(bool on) { m_byMoveSync = on ? 1 : 0; }

    // What the requests read of the player: its object id, and its direction
    // (yaw in degrees). The dead state is status bit kStatusDead.
    static constexpr std::uint32_t kStatusDead = 2;
    std::uint32_t GetID() const { return m_dwObjectId; }
    void SetID(std::uint32_t id) { m_dwObjectId = id; }
    float GetDirection() const { return m_fDirection; }
    void SetDirection(float yaw) { m_fDirection = yaw; }
    bool IsDead() const { return (m_uObjectStatus & kStatusDead) != 0; }

    // Room exit: set by the personal-room exit request, cleared by the enter
    // and create requests. Clear when built.
    bool IsRoomExit() const { return m_byRoomExit != 0; }
    void SetRoomExit(bool on) { m_byRoomExit = on ? 1 : 0; }
    // Social item: while set, one social-item start, use or stop request may
    // go out (it clears the flag); the answers, the error replies and a world
    // change set it again. Set when built.
    bool IsSocialItemReady() const { return m_bySocialItem != 0; }
    void SetSocialItemReady(bool on) { m_bySocialItem = on ? 1 : 0; }

private:
    VSmartPtr<VisObject3D_cl> m_spListenerAnchor;
    std::uint32_t m_uInputLock = 0;
    std::uint32_t m_uObjectStatus = 0;
    std::uint8_t m_byMoveSync = 0;
    std::uint32_t m_dwObjectId = 0;
    float m_fDirection = 0.0f;
    std::uint8_t m_byRoomExit = 0;
    std::uint8_t m_bySocialItem = 1;
};

// The local player, or null before it spawns. The object registry sets it
// when the local player is created and clears it when it goes.
CMyPlayer* GetMyPlayer();
void SetMyPlayer(CMyPlayer* player);

// Zone change: set by the district-transport and maze-creation requests,
// cleared when a party maze entry is refused; the air jump is refused while
// it is set.
inline bool g_bZoneChange = false;
