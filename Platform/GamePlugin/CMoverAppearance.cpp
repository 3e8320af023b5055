/*
 * Keeps a mover's mesh names, nation, collision layer and material colours. Setting the mesh data
 * also loads the animation catalogue that its animation name leads to, and the parsed set goes to
 * the animation entity before the mover's follow-up steps run. Material colours do not belong to
 * one mover: they sit in a single map keyed by model and material, so colours set through one
 * mover are read through another, and clearing them empties the map for all.
 */
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CMover.h"

#include "Engine/VAnimationEntity.h"
#include "Engine/VisFile.h"
#include "GamePlugin/CDebugLog.h"

#include <map>
#include <memory>
#include <string>

void CMover::SetMeshData(const char* modelPath, const char* animPath, int flag) {
    // Null paths are kept as empty strings, so the journal's %s arguments are valid and an empty
    // animation name makes the load below return early, leaving the present animation set in
    // place.
    m_Appearance.meshModel = modelPath ? modelPath : "";
    m_Appearance.meshAnim = animPath ? animPath : "";
    m_Appearance.meshFlag = flag;
    AppearanceJournal::Add("SetMeshData %u %s %s %d", GetID(), m_Appearance.meshModel.c_str(),
                           m_Appearance.meshAnim.c_str(), flag);
    LoadMeshAnimations();
}

namespace {
// The animation catalogue of a mesh's animation name: tables name it without
// its extension ("Animation\\MON_Dummy" is "Animation\\MON_Dummy.anim"); a
// name that already ends in ".anim" is taken as it stands.
std::string MeshAnimationFile(const std::string& name) {
    static constexpr char kExtension[] = ".anim";
    constexpr std::size_t kLength = sizeof(kExtension) - 1;
    // Without this length test the unsigned index below would wrap for names shorter than the
    // extension.
    if (name.size() >= kLength) {
        bool same = true;
        for (std::size_t i = 0; i < kLength; ++i) {
            const char c = name[name.size() - kLength + i];
            // Only ASCII capitals are folded, and only for the comparison: "Dummy.ANIM" counts as
            // having the extension and is returned with its own spelling.
            if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kExtension[i]) same = false;
        }
        if (same) return name;
    }
    return name + kExtension;
}
}  // namespace

void CMover::LoadMeshAnimations() {
    if (m_Appearance.meshAnim.empty()) return;
    const std::string path = MeshAnimationFile(m_Appearance.meshAnim);
    constexpr std::size_t kMaxCatalogueBytes = 1u << 20;
    std::string text;
    if (!VisFile_cl::LoadFile(path.c_str(), text, kMaxCatalogueBytes)) {
        CDebugLog::ShowLog(2, "SetMeshData>> no animation catalogue %s", path.c_str());
        return;
    }
    auto set = std::make_shared<VAnimationSet>();
    const int skipped = set->Parse(text);
    if (skipped > 0) CDebugLog::ShowLog(1, "SetMeshData>> %s: %d catalogue lines skipped", path.c_str(), skipped);
    // The flags are read before the set is handed over, as the move on the next line ends this
    // function's use of it.
    if (set->HasConfig()) m_AnimEntity.SetAnimConfig(set->GetConfigFlags());
    m_AnimEntity.SetAnimationSet(std::move(set));
    CDebugLog::ShowLog(2, "SetMeshData>> %u: animations of %s", GetID(), path.c_str());
    // Both calls come after the new set is in place. A missing catalogue returns earlier, so they
    // do not run then.
    OnMeshAnimationsLoaded();
    DetectTurnAnimations();
}

void CMover::SetNation(std::uint8_t nation) {
    m_Appearance.nation = nation;
    AppearanceJournal::Add("SetNation %u %d", GetID(), nation);
}

void CMover::SetCollisionLayer(int layer, int group) {
    m_Appearance.collisionLayer = layer;
    m_Appearance.collisionGroup = group;
    AppearanceJournal::Add("SetCollisionLayer %u %d %d", GetID(), layer, group);
}

namespace {
struct MaterialColours {
    CEquipItem::Colour colours[3];
};
std::map<std::string, MaterialColours>& Materials() {
    static std::map<std::string, MaterialColours> materials;
    return materials;
}
std::string MaterialKey(const char* model, const char* material) {
    // Null and empty names give the same key; "body" with "skin" gives "body|skin".
    return std::string(model ? model : "") + "|" + (material ? material : "");
}
}  // namespace

bool CMover::GetMaterialColor2(const char* modelPath, const char* material, CEquipItem::Colour& first,
                               CEquipItem::Colour& second, CEquipItem::Colour& third, int flag) const {
    AppearanceJournal::Add("GetMaterialColor2 %u %s %s %d", GetID(), modelPath ? modelPath : "",
                           material ? material : "", flag);
    auto it = Materials().find(MaterialKey(modelPath, material));
    // On a miss the three colours keep whatever the caller put in them.
    if (it == Materials().end()) return false;
    first = it->second.colours[0], second = it->second.colours[1], third = it->second.colours[2];
    return true;
}

void CMover::SetMaterialColors(const char* modelPath, const char* material, const CEquipItem::Colour& first,
                               const CEquipItem::Colour& second, const CEquipItem::Colour& third) {
    Materials()[MaterialKey(modelPath, material)] = {{first, second, third}};
}

void CMover::ClearMaterialColors() { Materials().clear(); }
