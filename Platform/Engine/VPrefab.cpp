/*
 * Turns prefab XML into a list of entries, and the entries into live objects.
 * VPrefabManager::LoadPrefab reads and parses a file, then keeps the VPrefab for later calls;
 * Instantiate can run on it repeatedly, since it changes the VPrefabInstanceInfo record and not
 * the prefab. Parse fills one of className, effectFile and meshName in an entry, and Instantiate
 * chooses the kind of object by that. The record then carries what Clear or the destructor has to
 * give back.
 */
#include "Engine/VPrefab.h"

#include <tinyxml2.h>

#include <cstring>

#include "Engine/VChunkFile.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisStaticMeshInstance.h"
#include "Engine/VisXmlNumbers.h"

namespace {
constexpr std::size_t kMaxText = 255;

// A missing optional attribute counts as read and leaves out as it was. A text over 255 bytes
// fails rather than being cut.
bool ReadText(const tinyxml2::XMLElement* e, const char* name, std::string& out, bool required) {
    const char* text = e->Attribute(name);
    if (!text) return !required;
    if (std::strlen(text) > kMaxText) return false;
    out = text;
    return true;
}
}  // namespace

bool VPrefab::Parse(const char* data, std::size_t size, std::vector<Entry>& out, std::string& error) {
    // The result is cleared first and filled in one move at the end, so a failure at any entry
    // leaves it empty.
    out.clear();
    if (!data || size == 0 || size > kMaxFileBytes) {
        error = "empty or too large";
        return false;
    }
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root = ParseXmlRoot(doc, data, size, "prefab", error);
    if (!root) return false;
    std::vector<Entry> entries;
    for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const bool effect = std::strcmp(e->Name(), "effect") == 0;
        const bool mesh = std::strcmp(e->Name(), "staticmesh") == 0;
        // Skipped ahead of the count below, so unknown elements do not use up kMaxEntities.
        if (!effect && !mesh && std::strcmp(e->Name(), "entity") != 0) continue;
        if (entries.size() >= static_cast<std::size_t>(kMaxEntities)) {
            error = "too many entities";
            return false;
        }
        const char* bad = effect ? "bad effect" : mesh ? "bad static mesh" : "bad entity";
        Entry entry;
        // Without a pos attribute the offset stays zero.
        float pos[3] = {};
        const char* posText = e->Attribute("pos");
        if (posText && !ReadXmlFloats(posText, pos, 3)) {
            error = bad;
            return false;
        }
        bool read = false;
        if (effect) {
            read = ReadText(e, "file", entry.effectFile, true) && !entry.effectFile.empty();
        } else if (mesh) {
            // Set before reading: the default of 1 stands when the attribute is absent, while a
            // given value must read as 1 to 64.
            entry.submeshCount = 1;
            const char* submeshes = e->Attribute("submeshes");
            read = ReadText(e, "mesh", entry.meshName, true) && !entry.meshName.empty() &&
                   (!submeshes || ReadXmlInt(submeshes, entry.submeshCount, 1, kMaxSubmeshes));
        } else {
            read = ReadText(e, "class", entry.className, true) && !entry.className.empty() &&
                   ReadText(e, "key", entry.key, false);
        }
        if (!read) {
            error = bad;
            return false;
        }
        entry.offset = hkvVec3(pos[0], pos[1], pos[2]);
        entries.push_back(std::move(entry));
    }
    out = std::move(entries);
    return true;
}

// Offsets are added without rotation: an instance at (100, 0, 0) and an offset of (0, 100, 0) give
// (100, 100, 0). The Euler angles are passed to effects alone. A failure returns at once and does
// not undo the entries already made.
bool VPrefab::Instantiate(VPrefabInstanceInfo& info, bool) const {
    for (const Entry& entry : m_Entries) {
        const hkvVec3 at = info.m_vInstancePos + entry.offset;
        if (!entry.meshName.empty()) {
            // Stored whatever the flag says, because the record owns the mesh: outside the list it
            // would be destroyed at the end of this step.
            auto mesh = std::make_unique<VisStaticMeshInstance_cl>(entry.meshName.c_str(), entry.submeshCount);
            VisStaticMeshTransform placed;
            placed.translation = at;
            mesh->SetTransform(placed);
            VPrefabInstanceInfo::Object object;
            object.mesh = std::move(mesh);
            info.m_Objects.push_back(std::move(object));
            continue;
        }
        if (!entry.effectFile.empty()) {
            VisParticleEffectFile_cl* file =
                VisParticleGroupManager_cl::GlobalManager().LoadFromFile(entry.effectFile.c_str());
            if (!file) return false;
            VisParticleEffect_cl* effect = file->CreateParticleEffectInstance(at, info.m_vInstanceEuler, 0, 0);
            if (!effect) return false;
            // Without the output flag the effect belongs to the engine alone.
            if (!info.m_bOutputInstances) {
                VisParticleGroupManager_cl::GlobalManager().AddEffect(effect);
                continue;
            }
            // This reference is the record's own; Clear or the destructor gives it back.
            effect->AddRef();
            VPrefabInstanceInfo::Object object;
            object.effect = effect;
            info.m_Objects.push_back(std::move(object));
            continue;
        }
        VisBaseEntity_cl* entity = VisGame_cl::CreateEntity(entry.className.c_str(), at);
        if (!entity) return false;
        if (!entry.key.empty()) entity->SetObjectKey(entry.key.c_str());
        // Without the output flag the objects belong to the world alone.
        if (info.m_bOutputInstances) {
            VPrefabInstanceInfo::Object object;
            object.entity = entity;
            info.m_Objects.push_back(std::move(object));
        }
    }
    return true;
}

// Meshes go with the vector, through unique_ptr. After Clear the list is empty, so no effect is
// released twice.
VPrefabInstanceInfo::~VPrefabInstanceInfo() {
    for (const Object& object : m_Objects)
        if (object.effect) object.effect->Release();
}

void VPrefabInstanceInfo::Clear() {
    // Counts down without passing below zero: three objects are visited as 2, 1, 0, an empty list
    // not at all.
    for (std::size_t i = m_Objects.size(); i-- > 0;) {
        Object& object = m_Objects[i];
        if (object.entity) VisGame_cl::RemoveEntity(object.entity);
        if (object.effect) {
            // Finished before the release, since the release may delete the effect.
            object.effect->SetFinished();
            object.effect->Release();
        }
        object.mesh.reset();
    }
    m_Objects.clear();
}

VPrefabManager& VPrefabManager::GlobalManager() {
    static VPrefabManager manager;
    return manager;
}

VPrefab* VPrefabManager::LoadPrefab(const char* file) {
    if (!file || !*file) return nullptr;
    // A held prefab is returned before any file access.
    if (VManagedResource* held = LoadResource(file)) return static_cast<VPrefab*>(held);
    std::string content;
    if (!VisFile_cl::LoadFile(file, content, VPrefab::kMaxFileBytes)) {
        VChunkFile::SetLastError((std::string("prefab not found: ") + file).c_str());
        return nullptr;
    }
    std::vector<VPrefab::Entry> entries;
    std::string error;
    // A failed parse adds nothing to the manager, so the next call reads the file again.
    if (!VPrefab::Parse(content.data(), content.size(), entries, error)) {
        VChunkFile::SetLastError((std::string("damaged prefab ") + file + ": " + error).c_str());
        return nullptr;
    }
    auto* prefab = new VPrefab(this);
    prefab->m_Entries = std::move(entries);
    prefab->SetFilename(file);
    AddResource(prefab);
    prefab->DoReload();
    return prefab;
}
