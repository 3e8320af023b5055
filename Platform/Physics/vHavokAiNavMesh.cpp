#include "Physics/vHavokAiNavMesh.h"

#include <tinyxml2.h>

#include <cstring>

#include "Engine/VisFile.h"
#include "Engine/VisXmlNumbers.h"
#include "Physics/vHavokAiModule.h"

namespace {

bool ReadVec3(const tinyxml2::XMLElement* e, const char* name, hkvVec3& v) {
    float f[3];
    if (!ReadXmlFloats(e->Attribute(name), f, 3)) return false;
    v = {f[0], f[1], f[2]};
    return true;
}

}  // namespace

bool vHavokAiNavMeshInstance::Parse(const char* text, std::size_t length, std::vector<hkvAlignedBBox>& areas,
                                    std::string& error) {
    areas.clear();
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root = ParseXmlRoot(doc, text, length, "navmesh", error);
    if (!root) return false;
    std::vector<hkvAlignedBBox> read;
    for (const tinyxml2::XMLElement* e = root->FirstChildElement("area"); e; e = e->NextSiblingElement("area")) {
        hkvVec3 lo, hi;
        if (read.size() >= kMaxAreas || !ReadVec3(e, "min", lo) || !ReadVec3(e, "max", hi) || lo.x > hi.x ||
            lo.y > hi.y || lo.z > hi.z) {
            error = "bad area (line " + std::to_string(e->GetLineNum()) + ")";
            return false;
        }
        read.emplace_back(lo, hi);
    }
    if (read.empty()) {
        error = "no walkable area";
        return false;
    }
    areas = std::move(read);
    return true;
}

bool vHavokAiNavMeshInstance::IsPointOnMesh(const hkvVec3& p) const {
    for (const hkvAlignedBBox& b : m_Areas)
        if (p.x >= b.m_vMin.x && p.x <= b.m_vMax.x && p.y >= b.m_vMin.y && p.y <= b.m_vMax.y && p.z >= b.m_vMin.z &&
            p.z <= b.m_vMax.z)
            return true;
    return false;
}

vHavokAiElementManager& vHavokAiElementManager::GlobalManager() {
    static vHavokAiElementManager manager;
    return manager;
}

vHavokAiNavMeshInstance* vHavokAiElementManager::GetNavMeshInstance(int index) const {
    if (index < 0 || index >= GetNavMeshInstanceCount()) return nullptr;
    return m_Instances[static_cast<std::size_t>(index)].get();
}

vHavokAiNavMeshInstance* vHavokAiModule::LoadNavMeshDeprecated(const char* file, VisZoneResource_cl*) {
    std::string content;
    if (!file || !VisFile_cl::LoadFile(file, content, 4 * 1024 * 1024)) return nullptr;
    std::vector<hkvAlignedBBox> areas;
    std::string error;
    if (!vHavokAiNavMeshInstance::Parse(content.data(), content.size(), areas, error)) return nullptr;
    auto instance = std::make_unique<vHavokAiNavMeshInstance>(file, std::move(areas));
    vHavokAiNavMeshInstance* result = instance.get();
    vHavokAiElementManager::GlobalManager().Add(std::move(instance));
    return result;
}
