/*
 * Builds the small movie planes that float over monsters and players. A constructor picks the
 * movie file, then InitForOwner records the owner, sizes a square plane from its bounding box,
 * loads the movie texture and builds the quad before the mesh object. Stamina gauges are kept in
 * the global panel manager under the player's ID, so showing one again updates the existing gauge.
 */
#include "UI/InGame/MinionMonsterDisplay_cl.h"

#include <memory>
#include <string>

#include "Engine/VisBaseEntity.h"
#include "Engine/VisMeshBuffer.h"
#include "GameObject/Mover/CMoverEx.h"
#include "Manager/COptionManager.h"
#include "UI/Framework/UIConfig.h"

namespace {

std::string MoviePath(const char* stem) { return std::string("GUI\\") + stem + UIConfig::GetMovieExtension(); }

// The owner's box: its model's, else its trace box; invalid without either.
hkvAlignedBBox OwnerBox(const CMoverEx& owner) {
    // An invalid model box, like a missing mesh, falls through to the trace box, whose validity
    // the caller has to check.
    if (const VDynamicMesh* mesh = owner.GetMesh(); mesh && mesh->GetBoundingBox().isValid())
        return mesh->GetBoundingBox();
    return owner.GetCustomTraceBBox();
}

}  // namespace

MinionMonsterDisplay_cl::MinionMonsterDisplay_cl() : MinionMonsterDisplay_cl("normal_monster_hp") {}

MinionMonsterDisplay_cl::MinionMonsterDisplay_cl(const char* movieStem)
    : VUserInterfaceScaleformPanel(MoviePath(movieStem).c_str(), 0) {}

float MinionMonsterDisplay_cl::PlaneSizeOf(const CMoverEx* owner) {
    float size = kSizeWithoutBox;
    if (owner) {
        const hkvAlignedBBox box = OwnerBox(*owner);
        // A box of 60 by 80 by 240 has a diagonal of 260, so size is 130 and the plane 299. The
        // fallback of 200 is not halved and gives 460.
        if (box.isValid()) size = box.m_vMin.getDistanceTo(box.m_vMax) * 0.5f;
    }
    return size * kSizeFactor;
}

bool MinionMonsterDisplay_cl::CreateQuadMesh(VCompiledTechnique* technique, VTextureObject* texture) {
    return _BuildQuad(technique, texture, kQuadStateFlags);
}

bool MinionMonsterDisplay_cl::InitForOwner(std::uint32_t key, CMoverEx* owner, float offsetX, float offsetY,
                                           float offsetZ) {
    m_uKey = key;
    // A null owner is accepted: it is stored as ID 0 and gets the plane size used without a box.
    m_uOwnerId = owner ? owner->GetID() : 0;
    m_vOffset = hkvVec3(offsetX, offsetY, offsetZ);
    VTextureObject* texture = LoadMovieTexture(GetMoviePath().c_str());
    const float size = PlaneSizeOf(owner);
    m_PlaneParameters = {size, size, 1000.0f, COptionManager::GetInstance().GetObjectVisibility(), 1.0f, -30.0f};
    VSmartPtr<VCompiledTechnique> technique(CreatePanelTechnique(kShaderLibrary, kTechnique));
    if (!CreateQuadMesh(technique.GetPtr(), texture)) return false;
    return _CreateMeshObject();
}

StaminaDisplay_cl::StaminaDisplay_cl() : MinionMonsterDisplay_cl("stamina") {}

bool StaminaDisplay_cl::SetProgressCircle(int a, int b) {
    const int values[2] = {a, b};
    return InvokeWithInts("SetProgressCircle", values, 2);
}

void StaminaDisplay_cl::ShowForPlayer(CMoverEx* player, bool show, int a, int b) {
    if (!player) return;
    VUserInterfaceScaleformPanelManager& panels = VUserInterfaceScaleformPanelManager::GlobalManager();
    const std::uint32_t key = player->GetID();
    // The manager holds panels of other classes too, so a panel under this ID counts only if it is
    // a stamina gauge.
    auto* gauge = dynamic_cast<StaminaDisplay_cl*>(panels.FindById(key));
    if (!show) {
        if (gauge) panels.RemoveById(key);
        return;
    }
    if (!gauge) {
        auto made = std::make_unique<StaminaDisplay_cl>();
        made->InitForOwner(key, player, 0.0f, 0.0f, kOffsetZ);
        gauge = static_cast<StaminaDisplay_cl*>(panels.AddPanel(std::move(made)));
    }
    gauge->SetProgressCircle(a, b);
}
