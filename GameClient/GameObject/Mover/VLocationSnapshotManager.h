#pragma once
// Location snapshots: a mover can be told where it stands before the world
// around that place has loaded (spawn, warp, server correction). The
// snapshot keeps the requested place and, frame by frame, drops the mover to
// the floor there once a loaded zone covers it; until then the mover's
// controller floats. Afterwards it keeps the last landed position and asks
// for placing again when the mover sinks far below it.
//
// The manager knows every snapshot (each adds itself when built and leaves
// when destroyed). While the object registry exists it is registered on the
// engine's world de-initialisation, which empties the list.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/hkvMath.h"

class CMoverEx;

// One streaming zone of the world as the snapshots see it: its box, the
// margin that widens the box on x and y, and whether it is loaded.
struct LocationZone {
    hkvVec3 boxMin;
    hkvVec3 boxMax;
    float margin = 0.0f;
    bool loaded = false;   // fully loaded (the zone's state 3)
    bool loading = false;  // a load was asked for and runs
    std::string fileName;  // the zone file, without folder
    // The point lies in the box widened by the margin on x and y (not z).
    bool Contains(const hkvVec3& p) const;
};

// The world's zones, for the snapshots (the world loading fills it in).
class ILocationZoneSource {
public:
    virtual ~ILocationZoneSource() = default;
    virtual int GetZoneCount() const = 0;
    // The zone, or null for an index out of range.
    virtual const LocationZone* GetZone(int index) const = 0;
    // The zone was wanted now: its last use becomes the resource manager's
    // time, and a zone not yet loading is asked to load.
    virtual void TouchZone(int index) = 0;
};

class VLocationSnapshot_cl {
public:
    enum Flag : int { FLAG_IDLE = 1, FLAG_REQUESTED = 2, FLAG_POSITIONED = 4, FLAG_SUSPENDED = 8 };
    static constexpr std::uint32_t MOVER_WAIT_MS = 5000;
    static constexpr float SINK_LIMIT = 100.0f;
    static constexpr float DROP_RANGE = 200.0f;
    static constexpr float WIDE_DROP_RANGE = 7000.0f;

    explicit VLocationSnapshot_cl(CMoverEx* owner);
    virtual ~VLocationSnapshot_cl();
    VLocationSnapshot_cl(const VLocationSnapshot_cl&) = delete;
    VLocationSnapshot_cl& operator=(const VLocationSnapshot_cl&) = delete;

    // Starts the wait before a sunk mover is placed again (nothing here).
    virtual void BeginLocationWait() {}
    // The mover stands: the controller stops floating, flag 4, landed = the
    // owner's position, logged. True.
    virtual bool OnLocationComplete();
    // No ground yet: a controller with a fly value above 0 starts to float.
    virtual void OnLocationPending();

    // Asks for placing at the position (flags: requested, not idle or
    // positioned), logged.
    void SetLocationPos(const hkvVec3& position);
    // Placing ended: no target, no wide search, idle and not requested.
    void ResetLocationPos();
    // The per-frame step; true when nothing more is to be done.
    bool UpdateLocation();

    int GetLocationFlags() const { return m_iFlags; }
    bool HasLocationFlag(int flag) const { return (m_iFlags & flag) != 0; }
    void SetLocationFlag(int flag) { m_iFlags |= flag; }
    void ClearLocationFlag(int flag) { m_iFlags &= ~flag; }
    bool HasLocationTarget() const { return m_iHasTarget != 0; }
    const hkvVec3& GetLocationTarget() const { return m_vTarget; }
    const hkvVec3& GetLandedPos() const { return m_vLanded; }
    void SetLandedPos(const hkvVec3& p) { m_vLanded = p; }
    void SetWideSearch(bool on) { m_byWideSearch = on ? 1 : 0; }
    bool IsWideSearch() const { return m_byWideSearch != 0; }
    std::uint32_t GetWaitStart() const { return m_dwWaitStart; }
    std::uint32_t GetWaitLimit() const { return m_dwWaitLimit; }
    void ClearWaitStart() { m_dwWaitStart = 0; }
    CMoverEx* GetSnapshotOwner() const { return m_pOwner; }

protected:
    void SetWait(std::uint32_t start, std::uint32_t limit) { m_dwWaitStart = start, m_dwWaitLimit = limit; }

private:
    // Starts a wait of limit 0 when none runs (passing); afterwards passes
    // while the wait's time has not run out.
    bool _WaitPasses();
    // Drops the owner's controller from 5 above the point to the floor.
    bool _DropAt(const hkvVec3& point);
    // Where to place: the target, else the owner's own position.
    hkvVec3 _PlacePoint() const;
    bool _Placed();

    std::uint32_t m_dwWaitStart = 0;
    std::uint32_t m_dwWaitLimit = 0;
    CMoverEx* m_pOwner;
    int m_iFlags = FLAG_IDLE;
    int m_iHasTarget = 0;
    hkvVec3 m_vTarget;
    hkvVec3 m_vLanded;
    std::uint8_t m_byWideSearch = 0;
};

class VLocationSnapshotManager_cl : public IVisCallbackHandler_cl {
public:
    static VLocationSnapshotManager_cl& GetInstance();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override { m_Snapshots.clear(); }

    void AddMover(VLocationSnapshot_cl* snapshot) { m_Snapshots.push_back(snapshot); }
    // Forgets the first entry of the snapshot.
    void RemoveMover(VLocationSnapshot_cl* snapshot);
    int GetMoverCount() const { return static_cast<int>(m_Snapshots.size()); }

    // A zone loads (true) or unloads (false): every requested snapshot whose
    // owner stands in an unloading zone is logged; nothing else changes.
    void HandleLocationFlag(const LocationZone& zone, bool loaded) const;

    // The world's zones (null: none).
    void SetZoneSource(ILocationZoneSource* zones) { m_pZones = zones; }
    ILocationZoneSource* GetZoneSource() const { return m_pZones; }

private:
    std::vector<VLocationSnapshot_cl*> m_Snapshots;
    ILocationZoneSource* m_pZones = nullptr;
};
