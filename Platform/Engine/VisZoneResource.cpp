/*
 * Streams the zones of a world in and out. The manager owns the zones and, while it has some, is
 * registered on the engine's scene-begin callback, which drives one streaming step per frame. A
 * step moves a zone from unloaded through a countdown to loaded, and both ends of that life are
 * announced to the resource-changed handlers.
 */
#include "Engine/VisZoneResource.h"

#include "Engine/Vision.h"

// The edges count as inside: with x from 100 to 200 and a margin of 50, positions from 50 to 250
// match.
bool VisZoneResource_cl::ContainsPosition(const hkvVec3& p) const {
    return p.x >= m_box.m_vMin.x - m_fLoadMargin && p.x <= m_box.m_vMax.x + m_fLoadMargin &&
           p.y >= m_box.m_vMin.y - m_fLoadMargin && p.y <= m_box.m_vMax.y + m_fLoadMargin && p.z >= m_box.m_vMin.z &&
           p.z <= m_box.m_vMax.z;
}

VisZoneResourceManager_cl& VisZoneResourceManager_cl::GlobalManager() {
    static VisZoneResourceManager_cl manager;
    return manager;
}

VisZoneResource_cl* VisZoneResourceManager_cl::GetResourceByIndex(int index) const {
    if (index < 0 || index >= GetResourceCount()) return nullptr;
    return m_Zones[static_cast<std::size_t>(index)].get();
}

void VisZoneResourceManager_cl::SetZones(std::vector<std::unique_ptr<VisZoneResource_cl>> zones) {
    // This also drops the streaming reference, so a reference for the new zones has to be set
    // after this call.
    UnloadAll();
    m_Zones = std::move(zones);
    // The streaming runs from the engine's frame while there are zones.
    if (!m_Zones.empty() && !m_bTicking) {
        Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this);
        m_bTicking = true;
    }
}

void VisZoneResourceManager_cl::UnloadAll() {
    // Announced one by one; a handler may look at the zone while it is
    // still listed.
    for (std::size_t i = 0; i < m_Zones.size(); ++i) {
        VisZoneResource_cl* zone = m_Zones[i].get();
        if (zone->m_iState == VisZoneResource_cl::STATE_LOADED) {
            // State and flag change before the announcement, so a handler sees the zone as
            // unloaded already. A zone still loading is removed without an announcement.
            zone->m_iState = VisZoneResource_cl::STATE_UNLOADED;
            zone->m_uFlags &= static_cast<std::uint16_t>(~VisZoneResource_cl::kFlagLoaded);
            _Announce(zone, VisResourceManagerDataObject_cl::ACTION_UNLOADED);
        }
    }
    // Destroys the zones; pointers obtained from GetResourceByIndex dangle from here on.
    m_Zones.clear();
    m_Reference.reset();
    if (m_bTicking) {
        Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
        m_bTicking = false;
    }
}

void VisZoneResourceManager_cl::_Announce(VisZoneResource_cl* zone, int action) {
    VisResourceManagerDataObject_cl data(&OnResourceChanged, zone, action);
    OnResourceChanged.TriggerCallbacks(&data);
}

void VisZoneResourceManager_cl::TickStreaming() {
    m_fResourceTime += 1.0f;
    // Index loop: a handler of the announcement may unload the world.
    for (std::size_t i = 0; i < m_Zones.size(); ++i) {
        VisZoneResource_cl* zone = m_Zones[i].get();
        // A held zone keeps its remaining frame count until it is released, and a loaded one stays
        // loaded however far the reference moves.
        if (zone->m_bHeld || zone->m_iState == VisZoneResource_cl::STATE_LOADED) continue;
        if (zone->m_iState == VisZoneResource_cl::STATE_LOADING) {
            // With a frame count of 3, the step that starts the loading is followed by two that
            // only count down, and the third completes it.
            if (--zone->m_iFramesLeft > 0) continue;
            zone->m_iState = VisZoneResource_cl::STATE_LOADED;
            zone->m_uFlags |= VisZoneResource_cl::kFlagLoaded;
            zone->m_bReloadRequested = false;
            zone->m_fLastUse = m_fResourceTime;
            _Announce(zone, VisResourceManagerDataObject_cl::ACTION_LOADED);
            // The zone must not be touched after the announcement, as a handler may have destroyed
            // it.
            continue;
        }
        const bool near = m_Reference && zone->ContainsPosition(*m_Reference);
        if (near || zone->m_bReloadRequested) {
            zone->m_iState = VisZoneResource_cl::STATE_LOADING;
            zone->m_iFramesLeft = zone->m_iFrames;
        }
    }
}

void VisZoneResourceManager_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (data && data->m_pSender == &Vision::Callbacks().OnUpdateSceneBegin) TickStreaming();
}
