#pragma once
// The full-screen map of the current district or of an open maze (in-game
// window 20, movie "totalmap"): the area's picture, the local player's
// marker and camera cone, and icons for party and league members, NPCs,
// portals, boss monsters, social items, marked event boxes and the NPCs'
// quest marks. The marker lists live for the whole program (entities added
// while the window is closed show once it opens); each active frame hands
// one frame list per category to that category's icon cache.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Dialog/Map/VUserInterfaceMapEntity.h"
#include "UI/Dialog/Map/VUserInterfaceMapViewBase.h"

class CMoverEx;
class VEventObject;
class VUserInterfaceMapIconCache;

class WorldMapDialog_cl : public InGameWindow_cl<WorldMapDialog_cl, 20>, public VUserInterfaceMapViewBase {
public:
    static constexpr const char* kClassName = "WorldMapDialog_cl";
    static constexpr const char* kMapValue = "WorldMap";
    static constexpr const char* kPanelValue = "WorldMapPanel";
    static constexpr int kCategoryCount = 24;
    static constexpr std::uint32_t kAlphaStyle = 0x10;
    static std::span<const UICallbackEntry> CallbackTable();

    WorldMapDialog_cl();
    ~WorldMapDialog_cl() override;

    // ---- UI base
    void Create() override;
    void Update(float seconds) override;
    void OnLoadMovieValue(const char* name) override;
    void OnUnload() override;
    void Open(void* openData) override;
    void Close() override;

    // ---- The map view
    float GetMapScale() const override { return 1.0f; }
    bool IsZoomed() const override { return true; }
    void SetZoomed(bool) override {}
    const Scaleform::Render::Matrix2F* GetMapToClipMatrix() const override { return &m_MapToClip; }
    const hkvVec2* GetPlayerMapPosition() const override { return &m_vPlayerMapPosition; }
    float GetViewRange() const override { return m_fViewRange; }
    float GetViewRangeSquared() const override { return m_fViewRangeSquared; }
    bool ShowsIconLabels() const override { return true; }

    // ---- The entry points' world-map side: they work on the program-wide
    // lists, so entities that come while the window is closed or not made
    // yet are on the map at its first opening.
    static void AddObjectIcon(VEventObject* object);
    static void AddMoverIcon(std::uint32_t objectId);
    static void SetEntityMark(VEventObject* object, int kind);
    static void RemoveObjectIcon(std::uint32_t objectId);
    static void RemoveIconById(int category, std::uint32_t id);
    static void ClearCategory(int category);
    // Empties every category of the world map (the unload and the in-game
    // panel's hide).
    static void ClearAllCategories();
    // The program-wide list of a category (null where the world map keeps
    // none).
    static MapEntityList* GetCategoryList(int category);
    VUserInterfaceMapIconCache* GetCache(int category) const;
    const MapIconFrameList* GetFrameList(int category) const;

    // "SetTotalMapText"(text of the title id, text of the label id).
    void SetTotalMapText(std::uint32_t titleId, std::uint32_t labelId);
    bool IsActive() const { return m_bActive; }
    bool IsAlpha() const { return m_bAlpha; }
    float GetViewScale() const { return m_fViewScale; }

private:
    ScaleformListenerResult_t* registerTotalMapView(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onTotalMapIconOver(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onTotalMapIconOut(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickAlphaButton(VOnExternalInterfaceCall* call);

    void _BindMap();
    void _DestroyCaches();
    void _Gather(int category);
    void _CollectLeagueMembers();
    void _CollectQuestMarks(int category, int questKind);
    void _HandOver(int category, bool byEntityList, std::uint64_t now);

    Scaleform::GFx::Value m_Player, m_CameraDirection;
    std::array<Scaleform::GFx::Value, 11> m_Layers;
    std::array<std::unique_ptr<VUserInterfaceMapIconCache>, kCategoryCount> m_Caches;
    std::array<MapIconFrameList, kCategoryCount> m_FrameLists;
    float m_fViewScale = 0.0f;
    float m_fViewRange = 0.0f;
    float m_fViewRangeSquared = 0.0f;
    hkvVec2 m_vPlayerMapPosition;
    float m_fPlayerYaw = 0.0f;
    float m_fCameraYaw = 0.0f;
    Scaleform::Render::Matrix2F m_MapToClip;
    bool m_bRefresh = true;
    bool m_bActive = false;
    bool m_bAlpha = false;
    bool m_bOpenedOnce = false;
};
