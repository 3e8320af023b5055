#pragma once
// The engine's scene manager as far as the game tells it about cutscenes and
// visibility: a cutscene sequence begins and ends (counted, the last one
// kept for tests); the visibility zones static meshes are sorted into and
// the visibility object (Engine/VisVisibilityZone.h). Nothing is drawn.
#include <memory>
#include <vector>

#include "Engine/VisVisibilityZone.h"
#include "Engine/hkvAlignedBBox.h"

class VisSceneManager_cl {
public:
    void OnCutsceneBegin() {
        ++m_iBegins;
        m_bInCutscene = true;
    }
    void OnCutsceneEnd() {
        ++m_iEnds;
        m_bInCutscene = false;
    }
    int GetCutsceneBeginCount() const { return m_iBegins; }
    int GetCutsceneEndCount() const { return m_iEnds; }
    // Between a begin and its end.
    bool IsInCutscene() const { return m_bInCutscene; }

    // Visibility zones, owned by the manager; a zone that goes takes its
    // meshes out (the world's loader adds them; tests too).
    VisVisibilityZone_cl* AddVisibilityZone(const hkvAlignedBBox& box) {
        m_Zones.push_back(std::make_unique<VisVisibilityZone_cl>(box));
        return m_Zones.back().get();
    }
    int GetVisibilityZoneCount() const { return static_cast<int>(m_Zones.size()); }
    VisVisibilityZone_cl* GetVisibilityZone(int i) const {
        return i >= 0 && i < GetVisibilityZoneCount() ? m_Zones[static_cast<std::size_t>(i)].get() : nullptr;
    }
    void RemoveAllVisibilityZones() { m_Zones.clear(); }

    // The object visibility is judged from while set (null: the main
    // camera). Not owned: its owner resets it before the object goes.
    void SetVisibilityObject(const VisVisibilityObject_cl* object) { m_pVisibilityObject = object; }
    const VisVisibilityObject_cl* GetVisibilityObject() const { return m_pVisibilityObject; }

    // Tests: back to the start state.
    void Reset() { *this = VisSceneManager_cl(); }

private:
    int m_iBegins = 0;
    int m_iEnds = 0;
    bool m_bInCutscene = false;
    std::vector<std::unique_ptr<VisVisibilityZone_cl>> m_Zones;
    const VisVisibilityObject_cl* m_pVisibilityObject = nullptr;
};

namespace Vision {
VisSceneManager_cl& GetSceneManager();
}  // namespace Vision
