// The plug-in scene manager's post-effect registrations of movers.
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePlugin.h"

#include "Engine/VisBaseEntity.h"
#include "Physics/VisPhysicsRaycast.h"

void VGamePlugInSceneManager::AddMotionBlurMover(std::uint32_t id, float strength, float decay) {
    // Only the id is kept here; strength and decay go into the journal line and nowhere else.
    m_MotionBlur.insert(id);
    AppearanceJournal::Add("AddMotionBlurMover %u %g %g", id, strength, decay);
}

void VGamePlugInSceneManager::RemoveMotionBlurMover(std::uint32_t id) {
    m_MotionBlur.erase(id);
    // The line is written whether or not the id was registered, so the journal shows the calls
    // made, not the changes to the set.
    AppearanceJournal::Add("RemoveMotionBlurMover %u", id);
}

void VGamePlugInSceneManager::AddCustomRimLightingMover(std::uint32_t id, const RimLight& values) {
    // Assigning through the index replaces the values of an id that is already registered, so the
    // latest call wins.
    m_RimLight[id] = values;
    AppearanceJournal::Add("AddCustomRimLightingMover %u %g %g %g %g", id, values.start, values.end, values.colour,
                           values.parameter);
}

void VGamePlugInSceneManager::RemoveCustomRimLightingMover(std::uint32_t id) {
    m_RimLight.erase(id);
    AppearanceJournal::Add("RemoveCustomRimLightingMover %u", id);
}

// Copies the stored values into out and returns true. For an unregistered id it returns false and
// leaves out untouched, so callers must test the result before they read it.
bool VGamePlugInSceneManager::BackupPostProcessCustomRimLightingMover(std::uint32_t id, RimLight& out) const {
    auto it = m_RimLight.find(id);
    if (it == m_RimLight.end()) return false;
    out = it->second;
    return true;
}

void VGamePlugInSceneManager::AddFakeHDRMover(std::uint32_t id) {
    m_FakeHDR.insert(id);
    AppearanceJournal::Add("AddFakeHDRMover %u", id);
}

void VGamePlugInSceneManager::RemoveFakeHDRMover(std::uint32_t id) {
    m_FakeHDR.erase(id);
    AppearanceJournal::Add("RemoveFakeHDRMover %u", id);
}

void VGamePlugInSceneManager::AddFakeHDREntity(VisBaseEntity_cl* entity) {
    if (entity) m_FakeHDREntities.insert(entity);
}

void VGamePlugInSceneManager::DeleteFakeHDREntity(VisBaseEntity_cl* entity) {
    // The entity must still be alive here, because its object key is read for the journal after
    // the erase.
    if (!entity) return;
    m_FakeHDREntities.erase(entity);
    AppearanceJournal::Add("DeleteFakeHDREntity %s", entity->GetObjectKey());
}

void VGamePlugInSceneManager::AddScreenFocusing(int on, std::uint32_t rgba) {
    // Any nonzero value switches the focusing on, while the journal keeps the number as it was
    // passed. The colour is journalled as eight hex digits: 255 reads 000000FF.
    m_bScreenFocusing = on != 0;
    AppearanceJournal::Add("AddScreenFocusing %d %08X", on, rgba);
}

void VGamePlugInSceneManager::ShowScreenFocusing(int state, float seconds) {
    // The state is stored as given, without a range check; the seconds reach only the journal.
    m_iScreenFocusingState = state;
    AppearanceJournal::Add("ShowScreenFocusing %d %g", state, seconds);
}

void VGamePlugInSceneManager::AddScreenFocusing(const VisBaseEntity_cl* entity, float time, std::uint32_t rgba) {
    if (!entity) return;
    // This overload marks a single entity and leaves the scene-wide switch of the other one alone.
    // Time and colour are journalled, not stored.
    m_ScreenFocused.insert(entity);
    AppearanceJournal::Add("AddScreenFocusing %s %g %08X", entity->GetObjectKey(), time, rgba);
}

void VGamePlugInSceneManager::DeleteScreenFocusing(const VisBaseEntity_cl* entity) {
    // The erase count decides whether to go on: an entity that was not focused, or a second delete
    // of the same one, leaves no journal line.
    if (!entity || !m_ScreenFocused.erase(entity)) return;
    AppearanceJournal::Add("DeleteScreenFocusing %s", entity->GetObjectKey());
}

// Casts a ray between the two points at the moment of the call and returns true when it hits
// nothing. No result of an earlier frame is consulted.
bool VGamePlugInSceneManager::CheckMoverVisibleLastFrame(const hkvVec3& from, const hkvVec3& to) const {
    // Only the placed colliders (walls, static meshes) block the sight.
    VisPhysicsRaycastAllResults_cl ray;
    ray.vRayStart = from;
    ray.vRayEnd = to;
    VisPhysicsRaycastWorld::Global().Cast(ray);
    return ray.iNumHits == 0;
}

void VGamePlugInSceneManager::SetParamPostProcessDepthOfField(float first, float second, float third) {
    m_fDepthOfField[0] = first;
    m_fDepthOfField[1] = second;
    m_fDepthOfField[2] = third;
    // The journal rounds to one decimal while the members keep the full values: 12.34 is stored as
    // such and written as 12.3.
    AppearanceJournal::Add("SetParamPostProcessDepthOfField %.1f %.1f %.1f", first, second, third);
}

void VGamePlugInSceneManager::ShowPostProcessDepthOfField(bool show) {
    m_bDepthOfFieldShown = show;
    AppearanceJournal::Add("ShowPostProcessDepthOfField %d", show ? 1 : 0);
}

void VGamePlugInSceneManager::ShowScreenBlur(int type, float strength) {
    m_iScreenBlurType = type;
    AppearanceJournal::Add("ShowScreenBlur %d %g", type, static_cast<double>(strength));
}

void VGamePlugInSceneManager::SetVisibleFakeHDR(bool visible) {
    // Only the flag changes; the registered movers and entities stay in their sets while the
    // effect is hidden.
    m_bFakeHDRVisible = visible;
    AppearanceJournal::Add("SetVisibleFakeHDR %d", visible ? 1 : 0);
}
