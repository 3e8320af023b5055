#pragma once
// Tracks the maze sector the own player stands in. A maze is cut into
// sector boxes (type 7) of the game plug-in; each frame the handler finds
// the sector at the player, announces entering, leaving and clearing on the
// sector-event callback, shows a sector's title once the player has stood in
// it for a second, marks boss sectors and answers queries about the current
// sector. Districts have no sectors: the handler is only active in a maze.
#include <cstdint>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/hkvMath.h"

class VSectorBox;

// What the sector-event callback carries: the box, the event kind and the
// sector's boss flag.
class VSectorEventDataObject_cl : public IVisCallbackDataObject_cl {
public:
    enum Kind : int { kEntered = 1, kLeft = 2, kCleared = 3 };
    VSectorEventDataObject_cl(VCallback* sender, VSectorBox* box, int kind, std::uint8_t boss)
        : IVisCallbackDataObject_cl(sender), m_pSectorBox(box), m_iEvent(kind), m_bBoss(boss) {}
    VSectorBox* m_pSectorBox;
    int m_iEvent;
    std::uint8_t m_bBoss;
};

struct SectorRecord {
    int id = 0;
    VSectorBox* box = nullptr;
    std::uint8_t boss = 0;
    std::uint8_t cleared = 0;
    std::uint8_t titlePending = 0;
    float clearTime = 0.0f;
    float enterTime = 0.0f;
    float stayTime = 0.0f;
    float titleTimer = 0.0f;
};

class SectorHandler : public IVisCallbackHandler_cl {
public:
    // Seconds a player stands in a sector before its title shows, and how
    // long the title keeps the handler from showing it again.
    static constexpr float kTitleDelay = 1.0f;
    static constexpr float kTitleHold = 2.0f;
    static constexpr int kSectorBoxType = 7;

    ~SectorHandler() override;

    // In a maze: takes the sector boxes of the plug-in's scene and starts
    // tracking; elsewhere nothing.
    void Init();
    void DeInit();
    // Shutdown.
    void Release() { DeInit(); }
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    void Update(float dt);

    // A sector the server reports cleared.
    void OnSectorClear(int sectorId);
    // Marks the sector that holds the position as a boss sector; true when
    // no sector holds it.
    bool MarkBossSector(const hkvVec3& position);

    // Whether a box answers to a server sector id: boxes of the common layer
    // by their own id, others by their generate id (id + level x 100000 +
    // 100000, level being the maze level).
    static bool MatchesSectorId(const VSectorBox& box, int id, int mazeLevel);

    int GetCurrentSectorId() const;
    int GetCurrentSectorPortalId() const;
    bool IsCurrentSectorCleared() const;
    bool IsCurrentSectorBoss() const;
    bool IsInCurrentSector(const hkvVec3& position) const;

    bool IsActive() const { return m_bActive != 0; }
    const std::vector<SectorRecord>& GetSectors() const { return m_Sectors; }
    const SectorRecord* GetCurrentSector() const { return _Record(m_iCurrent); }
    const SectorRecord* GetPreviousSector() const { return _Record(m_iPrevious); }

    // Listeners of the entered, left and cleared events.
    VCallback OnSectorEvent;

private:
    int _FindSectorAt(const hkvVec3& position) const;
    void _Send(SectorRecord& record, int kind);
    void _Clear(SectorRecord& record, float now);
    const SectorRecord* _Record(int index) const {
        return index >= 0 && index < static_cast<int>(m_Sectors.size()) ? &m_Sectors[static_cast<std::size_t>(index)]
                                                                          : nullptr;
    }
    SectorRecord* _Record(int index) {
        return index >= 0 && index < static_cast<int>(m_Sectors.size()) ? &m_Sectors[static_cast<std::size_t>(index)]
                                                                          : nullptr;
    }

    std::uint8_t m_bActive = 0;
    std::vector<SectorRecord> m_Sectors;
    // Positions in m_Sectors; -1 for none.
    int m_iPrevious = -1;
    int m_iCurrent = -1;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline SectorHandler* g_pSectorHandler = nullptr;
