#pragma once
// The map areas of the current zone and the map-icon entry points.
//
// Each zone (district or maze) names one map data file (XML): a list of
// areas, each a texture that shows a rectangle of the world on the minimap
// or on the world map. CMapDataManager reads the file, finds the area a
// world position lies in and turns world positions into map positions of
// the current area. Game objects, managers and handlers add, remove and
// clear their map icons through its entry points, which reach the minimap
// when it exists and the world map's program-wide lists always (the object
// registry reaches them as its IRegistryMapIcons).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/hkvMath.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"

class VEventObject;

// Marker categories: small numbers 1..23 naming a kind of map marker.
namespace MapIconCategory {
constexpr int kFirst = 1;
constexpr int kLast = 23;
constexpr int kPartyMembers = 1;
constexpr int kQuestNavigation = 14;  // event boxes marked by the quest alarm
}  // namespace MapIconCategory

struct MapDataRecord {
    static constexpr int kTopologyWorldMap = 0;
    static constexpr int kTopologyMiniMap = 1;

    std::string title;
    int priority = -1;
    int topology = kTopologyMiniMap;
    std::string textureFile;
    int textureWidth = 0;
    int textureHeight = 0;
    hkvVec3 top;     // world corner of the minimum x and y
    hkvVec3 bottom;  // world corner of the maximum x and y
    hkvVec2 top2D;   // texture point of the top corner
    hkvVec2 bottom2D;

    // An area with a world width and height: only such an area can hold a
    // position or map one (the conversion divides by both).
    bool HasWorldArea() const { return bottom.x != top.x && bottom.y != top.y; }
    bool Contains(const hkvVec3& p) const;
};

namespace MapDataPath {
// The path with its extension set to `extension` (the path cut to 4096
// characters first; an extension after the last '.' of the last path step
// is replaced, else added).
std::string WithExtension(std::string_view path, const char* extension);
}  // namespace MapDataPath

class CMapDataManager : public IRegistryMapIcons {
public:
    static CMapDataManager& GetInstance();

    // ---- Map data
    // True when the file is loaded or was the loaded file already. A missing
    // file keeps the data; a file that does not parse leaves none.
    bool Load(const char* fileName);
    void Clear();
    // The area of the topology holding the position, the highest priority
    // first (the earlier one among equals); none holding it: the first area
    // of the file that has a world area; null without one.
    const MapDataRecord* FindMapAt(const hkvVec3& position, int topology) const;
    // The position on the current minimap area (selector 1) or world-map
    // area (any other), at the scale; (0, 0) without a usable area.
    hkvVec2 WorldToMap(const hkvVec3& position, float scale, int selector) const;
    bool SetCurrentMiniMap(const MapDataRecord* record) { return m_pCurrentMiniMap = record, true; }
    bool SetCurrentWorldMap(const MapDataRecord* record) { return m_pCurrentWorldMap = record, true; }
    const MapDataRecord* GetCurrentMiniMap() const { return m_pCurrentMiniMap; }
    const MapDataRecord* GetCurrentWorldMap() const { return m_pCurrentWorldMap; }
    const std::string& GetLoadedFileName() const { return m_sLoadedFileName; }
    const std::vector<std::unique_ptr<MapDataRecord>>& GetRecords() const { return m_Records; }
    // Times a file was read (the tests' check that a name reads once).
    int GetReadCount() const { return m_iReadCount; }

    // ---- Map-icon entry points: the minimap's step, then the world map's
    void AddObjectMapIcon(VEventObject* object) override;
    void AddMoverMapIcon(std::uint32_t objectId) override;
    void SetMapEntityMark(VEventObject* object, int kind);
    void RemoveObjectMapIcon(std::uint32_t objectId) override;
    void RemoveMapIconById(int category, std::uint32_t id) override;
    void ClearMapIconCategory(int category) override;
    void ResetMapIconsForWorldChange();

private:
    CMapDataManager() = default;
    bool _Parse(const std::string& text);

    std::vector<std::unique_ptr<MapDataRecord>> m_Records;
    const MapDataRecord* m_pCurrentMiniMap = nullptr;
    const MapDataRecord* m_pCurrentWorldMap = nullptr;
    std::string m_sLoadedFileName;
    int m_iReadCount = 0;
};

// Parses map data text into records (the file reader's step, open to the
// fuzz target); false when the text is not XML or has no root element.
bool ParseMapDataText(const char* text, std::size_t length, std::vector<std::unique_ptr<MapDataRecord>>& out);
