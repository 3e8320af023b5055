#pragma once
// A non-player character: quest givers, shops, portals. Built by the
// registry from its tb_NPC row; registers itself (and its attached parts)
// with the interaction manager as kind 1.
#include <cstdint>

#include "GameObject/CMoverEx.h"

struct TB_NPC;

class CNpc : public CMoverEx {
    V_DECLARE_DYNCREATE(CNpc)

public:
    CNpc();

    const TB_NPC* GetNpcRow() const { return m_pNpcRow; }
    void SetNpcRow(const TB_NPC* row) { m_pNpcRow = row; }
    const hkvVec3& GetSpawnPosition() const { return m_vSpawnPosition; }
    void SetSpawnPosition(const hkvVec3& position) { m_vSpawnPosition = position; }
    // Attaches the part models of the row (the ids that have rows).
    void SetupParts();
    int GetPartCount() const { return m_iPartCount; }

    // Shown by its quest marks (true while new); a hidden NPC is not picked.
    bool IsShown() const { return m_bShown; }
    void SetShown(bool on) { m_bShown = on; }
    // Kinds 3 and 4 are never picked.
    int GetNpcKind() const { return m_iNpcKind; }
    void SetNpcKind(int kind) { m_iNpcKind = kind; }
    bool IsPickable() const { return m_bShown && m_iNpcKind != 3 && m_iNpcKind != 4; }

    // Switch and highlight state, one byte each (scripts see booleans).
    bool GetSwitchEnable() const { return m_Switch.enabled != 0; }
    void SetSwitchEnable(bool on) { m_Switch.enabled = on ? 1 : 0; }
    bool GetSwitchStatus() const { return m_Switch.status != 0; }
    // Stores the status, then calls "OnTriggerSectorEvent" (ID, 1, the NPC,
    // the status), also for false.
    void SetSwitchStatus(bool on);
    bool GetHighlightStatus() const { return m_byHighlight != 0; }
    // Without a head-up display nothing happens. A switch NPC shows cross-hair
    // type 3 when highlighted (and leaves it alone otherwise); any other NPC
    // shows 2 when highlighted and 0 when not.
    void SetHighlightStatus(bool on);

    void InitFunction() override;
    void DeInitFunction() override;

private:
    const TB_NPC* m_pNpcRow = nullptr;
    hkvVec3 m_vSpawnPosition;
    int m_iPartCount = 0;
    bool m_bShown = true;
    int m_iNpcKind = 0;
    struct SwitchRecord {
        std::uint8_t enabled = 0;
        std::uint8_t status = 0;
    } m_Switch;
    std::uint8_t m_byHighlight = 0;
};
