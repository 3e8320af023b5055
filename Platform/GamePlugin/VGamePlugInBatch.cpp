// The plug-in scene manager's batch files and its per-frame box test.
//
//   <batch>
//     <box type="0" id="1" pos="0 0 0" rot="90 0 0" size="200 200 200" layer="-1"/>
//     <box type="1" id="20" pos=".." monster="5001" monsterBoxType="0" waypoint="0" sector="1" action="" key=""/>
//     <box type="5" id="30" pos=".." effect="0" jump="0" map="20001" target="1" gui="0" guiId="0" uiString="0"/>
//     <box type="11" id="1111" pos=".." mode="0" function="OnBox" arg="0"/>
//     <box type="14" id="40" pos=".." cutscene="Intro"/>
//   </batch>
//
// Every box needs a type (0 to 255), an id and a position; the other
// attributes default to 0 or empty. Reading is bounded and all-or-nothing.
#include <tinyxml2.h>

#include <cstring>

#include "Engine/VisFile.h"
#include "Engine/VisXmlNumbers.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"

namespace {

constexpr std::size_t kMaxText = 255;
constexpr int kIntLow = -2147483647;
constexpr int kIntHigh = 2147483647;

bool Vec(const tinyxml2::XMLElement* e, const char* name, hkvVec3& v, bool required) {
    const char* text = e->Attribute(name);
    if (!text) return !required;
    float f[3];
    if (!ReadXmlFloats(text, f, 3)) return false;
    v = {f[0], f[1], f[2]};
    return true;
}

bool Int(const tinyxml2::XMLElement* e, const char* name, int& value, int low = kIntLow, int high = kIntHigh) {
    value = 0;
    const char* text = e->Attribute(name);
    return !text || ReadXmlInt(text, value, low, high);
}

bool Text(const tinyxml2::XMLElement* e, const char* name, std::string& value) {
    const char* text = e->Attribute(name);
    if (!text) return true;
    if (std::strlen(text) > kMaxText) return false;
    value = text;
    return true;
}

std::unique_ptr<VEventBox> ReadBox(const tinyxml2::XMLElement* e) {
    int type = 0, id = 0, layer = -1;
    hkvVec3 pos, rot, size{100.0f, 100.0f, 100.0f};
    if (!e->Attribute("type") || !e->Attribute("id") || !Int(e, "type", type, 0, VGamePlugInSceneManager::kMaxBoxType) ||
        !Int(e, "id", id) || !Vec(e, "pos", pos, true) || !Vec(e, "rot", rot, false) || !Vec(e, "size", size, false) ||
        size.x < 0.0f || size.y < 0.0f || size.z < 0.0f)
        return nullptr;
    if (e->Attribute("layer") && !Int(e, "layer", layer, -1, 27)) return nullptr;
    std::unique_ptr<VEventBox> box;
    switch (type) {
    case VMonsterSpawnBox::BOX_TYPE: {
        VMonsterSpawnBox::Spawn spawn;
        int monster = 0;
        if (!Int(e, "monster", monster, 0, kIntHigh) || !Int(e, "monsterBoxType", spawn.monsterBoxType) ||
            !Int(e, "waypoint", spawn.waypoint) || !Int(e, "sector", spawn.sector) ||
            !Text(e, "action", spawn.spawnAction) || !Text(e, "key", spawn.monsterObjectKey))
            return nullptr;
        spawn.monsterId = static_cast<std::uint32_t>(monster);
        box = std::make_unique<VMonsterSpawnBox>(id, pos, rot, std::move(spawn));
        break;
    }
    case VPortalBox::BOX_TYPE: {
        VPortalBox::Settings s;
        int gui = 0;
        if (!Int(e, "effect", s.effectType) || !Int(e, "jump", s.jumpType) || !Int(e, "map", s.jumpMap) ||
            !Int(e, "target", s.jumpEventObject) || !Int(e, "gui", gui, 0, 1) || !Int(e, "guiId", s.gui) ||
            !Int(e, "uiString", s.uiString))
            return nullptr;
        s.showGUI = gui != 0;
        box = std::make_unique<VPortalBox>(id, pos, rot, s);
        break;
    }
    case VLuaFunctionBox::BOX_TYPE: {
        int mode = 0, arg = 0;
        std::string function;
        if (!Int(e, "mode", mode) || !Int(e, "arg", arg) || !Text(e, "function", function)) return nullptr;
        box = std::make_unique<VLuaFunctionBox>(id, pos, rot, mode, std::move(function), arg);
        break;
    }
    case VInterActionBox::BOX_TYPE:
        box = std::make_unique<VInterActionBox>(id, pos, rot);
        break;
    case VCutSceneBox::BOX_TYPE: {
        std::string name;
        if (!Text(e, "cutscene", name)) return nullptr;
        box = std::make_unique<VCutSceneBox>(id, pos, rot, std::move(name));
        break;
    }
    case VCheckEventSpawnBox::BOX_TYPE:
        box = std::make_unique<VCheckEventSpawnBox>(id, pos, rot);
        break;
    case VSafeAreaBox::BOX_TYPE:
        box = std::make_unique<VSafeAreaBox>(id, pos, rot);
        break;
    default:
        box = std::make_unique<VEventBox>(type, id, pos, rot);
        break;
    }
    box->SetSize(size);
    box->SetLayer(layer);
    return box;
}

}  // namespace

bool VGamePlugInSceneManager::ParseBatch(const char* text, std::size_t length,
                                         std::vector<std::unique_ptr<VEventObject>>& objects, std::string& error) {
    objects.clear();
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root = ParseXmlRoot(doc, text, length, "batch", error);
    if (!root) return false;
    std::vector<std::unique_ptr<VEventObject>> read;
    for (const tinyxml2::XMLElement* e = root->FirstChildElement("box"); e; e = e->NextSiblingElement("box")) {
        if (read.size() >= static_cast<std::size_t>(kMaxBatchBoxes)) {
            error = "too many boxes";
            return false;
        }
        std::unique_ptr<VEventBox> box = ReadBox(e);
        if (!box) {
            error = "bad box (line " + std::to_string(e->GetLineNum()) + ")";
            return false;
        }
        read.push_back(std::move(box));
    }
    objects = std::move(read);
    error.clear();
    return true;
}

bool VGamePlugInSceneManager::LoadBatch(const char* file, int layer, std::uint32_t layerMask) {
    std::string content;
    if (!file || !VisFile_cl::LoadFile(file, content, 16 * 1024 * 1024)) return false;
    std::vector<std::unique_ptr<VEventObject>> objects;
    std::string error;
    if (!ParseBatch(content.data(), content.size(), objects, error)) return false;
    ClearEventObjects();
    m_EventObjects.reserve(objects.size());
    for (auto& object : objects) AddEventObject(std::move(object));
    m_iBatchLayer = layer;
    m_uVisibleLayerMask = layerMask;
    return true;
}

void VGamePlugInSceneManager::Tick(float, const hkvVec3& position) {
    const std::uint32_t generation = m_uGeneration;
    for (std::size_t i = 0; i < m_EventObjects.size(); ++i) {
        VEventObject* object = m_EventObjects[i].get();
        if (object->GetType() != VEventObject::OBJECT_TYPE_EVENT_BOX) continue;
        auto* box = static_cast<VEventBox*>(object);
        const bool inside = box->IsInLayerMask(m_uVisibleLayerMask) && box->IsPointInside(position);
        if (inside == box->m_bPlayerInside) continue;
        box->m_bPlayerInside = inside;
        VEventObjectCallData data(&OnCollisionEventObjectCallBack, box, inside ? 1 : 0);
        OnCollisionEventObjectCallBack.TriggerCallbacks(&data);
        // A handler that loaded another batch ends this tick.
        if (generation != m_uGeneration) return;
    }
}
