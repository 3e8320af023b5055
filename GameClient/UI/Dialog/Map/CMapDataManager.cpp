/*
 * Parses a zone's XML map data into area records, answers position queries against them and passes
 * map-icon requests on to the minimap and the world map. Load fills the record list, FindMapAt
 * picks an area, and WorldToMap converts with whichever area was last set as current, so a caller
 * has to set one after a load before conversion gives anything but (0, 0). The current areas are
 * raw pointers into the record list and die with it. The icon entry points use none of this map
 * data.
 */
#include "UI/Dialog/Map/CMapDataManager.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Engine/VisFile.h"
#include "Engine/VisXml.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Map/WorldMapDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

constexpr std::size_t kMaxPathLength = 4096;
// Height limits shared by all areas, both ends included. The z values of a record's own corners
// are read from the file but play no part in containment or mapping.
constexpr float kBoxLowZ = -200000.0f;
constexpr float kBoxHighZ = 200000.0f;

// Reads up to `count` (2 or 3) finite numbers of "(x,y)" or "(x,y,z)" into
// `fields`; a number that is missing or not finite leaves its field as it was.
void ReadNumbers(const char* text, float* fields, int count) {
    if (!text) return;
    float read[3] = {0.0f, 0.0f, 0.0f};
    const int matched = count == 2 ? std::sscanf(text, "(%f,%f)", &read[0], &read[1])
                                   : std::sscanf(text, "(%f,%f,%f)", &read[0], &read[1], &read[2]);
    // sscanf returns -1 for empty text, so the loop then does not run. It also accepts words such
    // as "nan": "(5,nan,7)" matches three numbers, sets fields 0 and 2 and leaves field 1 alone.
    for (int i = 0; i < matched && i < count; ++i)
        if (std::isfinite(read[i])) fields[i] = read[i];
}

void ReadVec3(const char* text, hkvVec3& v) {
    float f[3] = {v.x, v.y, v.z};
    ReadNumbers(text, f, 3);
    v = hkvVec3(f[0], f[1], f[2]);
}

void ReadVec2(const char* text, hkvVec2& v) {
    float f[2] = {v.x, v.y};
    ReadNumbers(text, f, 2);
    v = hkvVec2(f[0], f[1]);
}

// A float truncated to an int, 0 when it does not fit.
int TruncatedSize(float value) {
    // Converting a float outside the int range is undefined, hence the test before the cast. The
    // limits are the largest float magnitude below 2^31, and NaN fails both comparisons, so it
    // gives 0 too.
    return value > -2147483520.0f && value < 2147483520.0f ? static_cast<int>(value) : 0;
}

// Elements may come in any order; unknown ones are skipped, missing ones leave the record's
// defaults, and a repeated one overwrites what the earlier one set.
void FillRecord(TiXmlElement* data, MapDataRecord& record) {
    for (TiXmlElement* e = data->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* name = e->Value();
        const char* text = e->GetText();
        if (!name) continue;
        if (!std::strcmp(name, "Title")) {
            record.title = text ? text : "";
        } else if (!std::strcmp(name, "TextureFile")) {
            record.textureFile = text ? text : "";
        } else if (!std::strcmp(name, "TextureSize")) {
            // Starts from the present size so that a number that cannot be read keeps its value;
            // "(512.9,256)" is stored as 512 by 256.
            hkvVec2 size(static_cast<float>(record.textureWidth), static_cast<float>(record.textureHeight));
            ReadVec2(text, size);
            record.textureWidth = TruncatedSize(size.x);
            record.textureHeight = TruncatedSize(size.y);
        } else if (!std::strcmp(name, "MapTopology")) {
            if (text && !std::strcmp(text, "MiniMap")) record.topology = MapDataRecord::kTopologyMiniMap;
            if (text && !std::strcmp(text, "WorldMap")) record.topology = MapDataRecord::kTopologyWorldMap;
        } else if (!std::strcmp(name, "Priority")) {
            int priority = 0;
            if (text && std::sscanf(text, "%d", &priority) == 1) record.priority = priority;
        } else if (!std::strcmp(name, "TopPosition")) {
            ReadVec3(text, record.top);
        } else if (!std::strcmp(name, "BottomPosition")) {
            ReadVec3(text, record.bottom);
        } else if (!std::strcmp(name, "TopPosition2D")) {
            ReadVec2(text, record.top2D);
        } else if (!std::strcmp(name, "BottomPosition2D")) {
            ReadVec2(text, record.bottom2D);
        }
    }
}

// The minimap as the entry points reach it (null when the in-game panel or
// the window is missing). The world map's half works on its program-wide
// lists and needs no window.
MiniMapControl_cl* EntryMiniMap() { return GetInGameUI<MiniMapControl_cl>(); }

}  // namespace

// Edges count as inside, so a point on a border shared by two areas lies in both and FindMapAt
// decides by priority. The top corner must hold the smaller x and y; with swapped corners no
// position matches.
bool MapDataRecord::Contains(const hkvVec3& p) const {
    return HasWorldArea() && p.x >= top.x && p.x <= bottom.x && p.y >= top.y && p.y <= bottom.y && p.z >= kBoxLowZ &&
           p.z <= kBoxHighZ;
}

std::string MapDataPath::WithExtension(std::string_view path, const char* extension) {
    std::string out(path.substr(0, std::min(path.size(), kMaxPathLength)));
    const std::size_t slash = out.find_last_of("/\\");
    const std::size_t dot = out.find_last_of('.');
    // A dot before the last slash belongs to a folder name and stays: "maps/v1.2/town" becomes
    // "maps/v1.2/town.xml", while "maps/town.dat" becomes "maps/town.xml". The extension is passed
    // without its dot.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) out.resize(dot);
    out += '.';
    out += extension ? extension : "";
    return out;
}

bool ParseMapDataText(const char* text, std::size_t length, std::vector<std::unique_ptr<MapDataRecord>>& out) {
    out.clear();
    TiXmlDocument document;
    if (!text || !document.Parse(text, length)) return false;
    TiXmlElement* root = document.RootElement();
    if (!root) return false;
    (void)root->Attribute("MapContentsCount");  // the count is the number of children
    for (TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        auto record = std::make_unique<MapDataRecord>();
        // A child with another name still adds a record, left at its defaults, so record indices
        // match the positions of the root's child elements.
        if (child->Value() && !std::strcmp(child->Value(), "MapData")) FillRecord(child, *record);
        out.push_back(std::move(record));
    }
    return true;
}

CMapDataManager& CMapDataManager::GetInstance() {
    static CMapDataManager manager;
    return manager;
}

bool CMapDataManager::Load(const char* fileName) {
    if (!fileName) return false;
    // Compares the name as the caller gave it, before the extension is changed, so "town" and
    // "town.dat" count as different files although both read "town.xml".
    if (!m_sLoadedFileName.empty() && m_sLoadedFileName == fileName) return true;
    const std::string path = MapDataPath::WithExtension(fileName, "xml");
    if (!VisFile_cl::Exists(path.c_str())) return false;
    // Comes after the existence check, so a missing file leaves the old data in use. From here on
    // the old records are gone even if reading or parsing fails.
    Clear();
    ++m_iReadCount;
    std::string text;
    if (!VisFile_cl::LoadFile(path.c_str(), text, TiXmlDocument::kMaxFileBytes)) return false;
    if (!ParseMapDataText(text.data(), text.size(), m_Records)) {
        m_Records.clear();
        return false;
    }
    // Set only on success; after a failure the name stays empty and the next call with the same
    // name tries the file again.
    m_sLoadedFileName = fileName;
    return true;
}

// Invalidates every record pointer handed out earlier by FindMapAt or GetRecords, not just the two
// current ones reset here. The read count is kept.
void CMapDataManager::Clear() {
    m_pCurrentMiniMap = nullptr;
    m_pCurrentWorldMap = nullptr;
    m_Records.clear();
    m_sLoadedFileName.clear();
}

const MapDataRecord* CMapDataManager::FindMapAt(const hkvVec3& position, int topology) const {
    const MapDataRecord* best = nullptr;
    for (const auto& record : m_Records) {
        if (record->topology != topology || !record->Contains(position)) continue;
        // The strict comparison keeps the earlier record on a tie: with priorities 2, 5, 5 the
        // second record wins.
        if (!best || record->priority > best->priority) best = record.get();
    }
    if (best) return best;
    // The fallback ignores both topology and position, so a minimap query can return a world-map
    // area. Callers that need a true hit must check the result themselves.
    for (const auto& record : m_Records)
        if (record->HasWorldArea()) return record.get();
    return nullptr;
}

hkvVec2 CMapDataManager::WorldToMap(const hkvVec3& p, float scale, int selector) const {
    const MapDataRecord* area = selector == 1 ? m_pCurrentMiniMap : m_pCurrentWorldMap;
    // HasWorldArea also guards the divisions below, which use the corner differences as divisors.
    if (!area || !area->HasWorldArea() || !std::isfinite(scale)) return {0.0f, 0.0f};
    const hkvVec3& t = area->top;
    const hkvVec3& b = area->bottom;
    const hkvVec2& t2 = area->top2D;
    const hkvVec2& b2 = area->bottom2D;
    // Linear interpolation between the texture corners, not clamped, so a position outside the
    // area lands outside the corners. With world x from 0 to 1000, texture x from 0 to 512 and
    // scale 2, p.x = 250 gives 512 * 2 * 0.25 + 0 = 256.
    const float x = (b2.x - t2.x) * scale * ((p.x - t.x) / (b.x - t.x)) + t2.x * scale;
    // The same interpolation written from the bottom corner: p.y at the top corner gives t2.y *
    // scale, at the bottom corner b2.y * scale. With texture y from 512 down to 0, scale 1 and a
    // quarter of the way along, it is 512 - 128 + 0 = 384.
    const float y = (t2.y - b2.y) * scale - (t2.y - b2.y) * scale * ((p.y - t.y) / (b.y - t.y)) + b2.y * scale;
    if (!std::isfinite(x) || !std::isfinite(y)) return {0.0f, 0.0f};
    return {x, y};
}

// ---- Entry points

void CMapDataManager::AddObjectMapIcon(VEventObject* object) {
    // The minimap is looked up anew on each call and no pointer is kept, so the window may come
    // and go between calls.
    if (MiniMapControl_cl* minimap = EntryMiniMap()) minimap->AddObjectIcon(object);
    WorldMapDialog_cl::AddObjectIcon(object);
}

void CMapDataManager::AddMoverMapIcon(std::uint32_t objectId) {
    if (MiniMapControl_cl* minimap = EntryMiniMap()) minimap->AddMoverIcon(objectId);
    WorldMapDialog_cl::AddMoverIcon(objectId);
}

void CMapDataManager::SetMapEntityMark(VEventObject* object, int kind) {
    if (MiniMapControl_cl* minimap = EntryMiniMap()) minimap->SetEntityMark(object, kind);
    WorldMapDialog_cl::SetEntityMark(object, kind);
}

void CMapDataManager::RemoveObjectMapIcon(std::uint32_t objectId) {
    if (MiniMapControl_cl* minimap = EntryMiniMap()) minimap->RemoveObjectIcon(objectId);
    WorldMapDialog_cl::RemoveObjectIcon(objectId);
}

void CMapDataManager::RemoveMapIconById(int category, std::uint32_t id) {
    if (MiniMapControl_cl* minimap = EntryMiniMap()) minimap->RemoveIconById(category, id);
    WorldMapDialog_cl::RemoveIconById(category, id);
}

void CMapDataManager::ClearMapIconCategory(int category) {
    if (MiniMapControl_cl* minimap = EntryMiniMap()) minimap->ClearCategory(category);
    WorldMapDialog_cl::ClearCategory(category);
}

// Unlike the other entry points this one touches the minimap alone: the world map's lists keep
// their icons, and without a minimap nothing happens.
void CMapDataManager::ResetMapIconsForWorldChange() {
    if (MiniMapControl_cl* minimap = EntryMiniMap()) minimap->ClearWorldChangeCategories();
}
