#pragma once
// A world object the player interacts with: made for an interaction box of
// the scene, with its tb_Interaction_Object row.
#include <cstdint>

#include "GameObject/CMoverEx.h"

class CMyPlayer;

class CInteractiveObject : public CMoverEx {
    V_DECLARE_DYNCREATE(CInteractiveObject)

public:
    // Set by the world while a maze is loaded (nearest searches run there).
    static inline bool s_bInMaze = false;
    static bool IsInMaze() { return s_bInMaze; }

    void SetInteractionId(std::uint32_t id) { m_dwInteractionId = id; }
    std::uint32_t GetInteractionId() const { return m_dwInteractionId; }
    // Row type (column 2): 1 only with line of sight, never the nearest.
    int GetRowType() const;
    // The row's interaction range (column 23); 0 without a row.
    std::uint32_t GetInteractionRange() const;
    // The mouse pick offers it: a row, visible, in range of the player.
    bool IsPickable(const CMyPlayer& me) const;
    // The nearest search offers it: visible, a row, row type not 1.
    bool IsOfferedToNearestSearch() const;

    void InitFunction() override;
    void DeInitFunction() override;

private:
    std::uint32_t m_dwInteractionId = 0;
};
