#pragma once
// The local player: the player character this client controls. Its object
// status bits, its input-lock bits (a set lock bit stops the player's own
// input), its movement-sync flag and its listener anchor.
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

private:
    VSmartPtr<VisObject3D_cl> m_spListenerAnchor;
    std::uint32_t m_uInputLock = 0;
    std::uint32_t m_uObjectStatus = 0;
    std::uint8_t m_byMoveSync = 0;
};

// The local player, or null before it spawns. The object registry sets it
// when the local player is created and clears it when it goes.
CMyPlayer* GetMyPlayer();
void SetMyPlayer(CMyPlayer* player);
