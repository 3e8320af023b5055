#pragma once
// One thing a map view shows: a mover, an event box or a fixed point. Each
// view's adapters derive from it and answer its map position and rotation.
// An entity never owns its icon; the pairing is renewed every frame by the
// view's icon caches (UI/Dialog/Map/VUserInterfaceMapIconCache.h).
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/hkvMath.h"

class CGameObject;
class VEventObject;
class VUserInterfaceMapIcon;

class VUserInterfaceMapEntity {
public:
    enum SourceKind : std::uint8_t { kSourceNone = 0, kSourceMover = 1, kSourceEventBox = 2 };
    enum PositionMode { kModeDefault = -1, kModeLiveSource = 0, kModeFixedPosition = 1 };

    explicit VUserInterfaceMapEntity(int sourceId);
    virtual ~VUserInterfaceMapEntity();
    VUserInterfaceMapEntity(const VUserInterfaceMapEntity&) = delete;
    VUserInterfaceMapEntity& operator=(const VUserInterfaceMapEntity&) = delete;

    // Map-space position at the scale; mode -1 takes the default mode.
    virtual hkvVec2 GetMapPosition(float scale, int mode) = 0;
    virtual float GetMapRotation() = 0;

    // Looks the source up as a mover, then as an event box.
    void CaptureSource();
    // The mover or event box behind the entity (null when gone). For an
    // event box the answer is null here; GetSourceEventBox gives it.
    CGameObject* GetSourceObject() const;
    VEventObject* GetSourceEventBox() const;
    // Degrees between (position - origin) and the +y axis, negative when the
    // position lies at or right of the origin.
    float GetDirectionAngle() const;
    // A new label; a bound icon sends it at its next update.
    void SetLabel(const std::wstring& label);

    int m_iSourceId = 0;
    VUserInterfaceMapIcon* m_pIcon = nullptr;
    int m_iFrame = 0;
    std::wstring m_strLabel;
    hkvVec3 m_vPosition;
    hkvVec3 m_vOrigin;
    hkvVec3 m_vBoxPosition;
    int m_iDefaultMode = kModeLiveSource;
    std::uint8_t m_uSourceKind = kSourceNone;
};

// The entities of one category of a view; the list owns them.
class MapEntityList {
public:
    MapEntityList() = default;
    ~MapEntityList() { DeleteAll(); }
    MapEntityList(const MapEntityList&) = delete;
    MapEntityList& operator=(const MapEntityList&) = delete;

    void Add(VUserInterfaceMapEntity* entity) {
        if (entity) m_Entities.push_back(entity);
    }
    VUserInterfaceMapEntity* FindById(int id) const;
    // Deletes the first entity of the id; false when none.
    bool RemoveById(int id);
    bool RemoveByObject(const CGameObject* object);
    // The first entity of the id taken out of the list, not deleted.
    VUserInterfaceMapEntity* TakeById(int id);
    void DeleteAll();

    int GetCount() const { return static_cast<int>(m_Entities.size()); }
    bool IsEmpty() const { return m_Entities.empty(); }
    VUserInterfaceMapEntity* Get(int index) const {
        return index >= 0 && index < GetCount() ? m_Entities[static_cast<std::size_t>(index)] : nullptr;
    }

private:
    std::vector<VUserInterfaceMapEntity*> m_Entities;
};

// The (entity, value) pairs a view hands one cache for one frame. Cleared,
// not freed, between frames, so that its room is kept.
struct MapIconFrameEntry {
    VUserInterfaceMapEntity* entity = nullptr;
    float value = 0.0f;
};

class MapIconFrameList {
public:
    void Add(VUserInterfaceMapEntity* entity, float value) { m_Entries.push_back({entity, value}); }
    void Clear() { m_Entries.clear(); }
    void RemoveLast() {
        if (!m_Entries.empty()) m_Entries.pop_back();
    }
    void Reserve(std::size_t count) { m_Entries.reserve(count); }
    bool IsEmpty() const { return m_Entries.empty(); }
    int GetCount() const { return static_cast<int>(m_Entries.size()); }
    const MapIconFrameEntry& operator[](int index) const { return m_Entries[static_cast<std::size_t>(index)]; }
    std::vector<MapIconFrameEntry>::const_iterator begin() const { return m_Entries.begin(); }
    std::vector<MapIconFrameEntry>::const_iterator end() const { return m_Entries.end(); }

private:
    std::vector<MapIconFrameEntry> m_Entries;
};
