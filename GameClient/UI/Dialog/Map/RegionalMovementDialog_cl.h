#pragma once
// The regional transport map a transport NPC opens (in-game window 49,
// movie "regionalmovement"): the current district's picture with one
// button per transport NPC of the district, labelled with the destination
// and the fare. A click asks for confirmation (box 21400), the confirmation
// sends the transport request and holds the player's input until the
// transport starts, an error reply comes, or 10 s pass without an answer.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Dialog/Map/VUserInterfaceMapEntity.h"
#include "UI/Dialog/Map/VUserInterfaceMapViewBase.h"

class CNpc;
class VUserInterfaceMapIconCache;
struct TB_NPC;
struct TB_TRANSPORT_INFO;

namespace RegionalMovementAdapters {

// One button: its source id is the destination's district-transport key,
// its frame value its category (9 or 19), its label the button text.
class HUDEntityAdapter : public VUserInterfaceMapEntity {
public:
    HUDEntityAdapter(int destinationKey, std::uint32_t npcRowId, const hkvVec3& worldPosition)
        : VUserInterfaceMapEntity(destinationKey), m_dwNpcRowId(npcRowId), m_vWorldPosition(worldPosition) {}
    hkvVec2 GetMapPosition(float scale, int mode) override;
    float GetMapRotation() override { return m_fRotation; }

    std::uint32_t m_dwNpcRowId = 0;
    hkvVec3 m_vWorldPosition;
    float m_fRotation = 0.0f;
};

}  // namespace RegionalMovementAdapters

class RegionalMovementDialog_cl : public InGameWindow_cl<RegionalMovementDialog_cl, 49>,
                                  public VUserInterfaceMapViewBase {
public:
    static constexpr const char* kClassName = "RegionalMovementDialog_cl";
    static constexpr const char* kMapValue = "RegionalMovement";
    static constexpr const char* kPanelValue = "RegionalMovementPanel";
    static constexpr unsigned kStateBound = 2;
    static constexpr unsigned kStateOpen = 8;
    static constexpr int kCategoryCount = 24;
    static constexpr int kConfirmBox = 21400;
    static constexpr int kMatchingBox = 60292;
    static constexpr float kAnswerWaitSeconds = 10.0f;
    static constexpr std::size_t kTextUnits = 80;
    static std::span<const UICallbackEntry> CallbackTable();

    RegionalMovementDialog_cl();
    ~RegionalMovementDialog_cl() override;

    // ---- UI base
    void Create() override;
    void Update(float seconds) override;
    void OnUnload() override;
    void Open(void* openData) override;
    void Close() override;
    bool IsOpen() const override { return (m_dwState & kStateOpen) != 0; }
    bool OnEscKey() override;

    // ---- The map view
    float GetMapScale() const override { return 1.0f; }
    bool IsZoomed() const override { return true; }
    void SetZoomed(bool) override {}
    const Scaleform::Render::Matrix2F* GetMapToClipMatrix() const override { return &m_MapToClip; }
    const hkvVec2* GetPlayerMapPosition() const override { return &m_vPlayerMapPosition; }
    float GetViewRange() const override { return m_fViewRange; }
    float GetViewRangeSquared() const override { return m_fViewRangeSquared; }

    // Closes the window through the owner panel while it is bound and open.
    void RequestClose();
    // The click on a button's destination key.
    void OnIconClick(int key);
    // The answer of box 21400 for the transport.
    void OnConfirm(int button, std::uint16_t transportId);
    // Drops a pending transport request (an error reply to it).
    static void ClearTransportRequest(const char* reason);

    static MapEntityList& GetButtons();
    const std::vector<hkvVec3>& GetButtonPositions() const { return m_ButtonPositions; }
    VUserInterfaceMapIconCache* GetCache(int category) const;
    CNpc* GetOpeningNpc() const;
    bool IsDistrictStyle() const { return m_bDistrictStyle; }

private:
    ScaleformListenerResult_t* registerRegionalMovementView(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onRegionalMovementIconClick(VOnExternalInterfaceCall* call);

    void _Bind();
    void _BuildButtons();
    void _MakeButton(const TB_NPC& row, int slot, const hkvVec3& position);
    void _RegisterPadButtons();
    std::uint16_t _TransportIdTo(std::uint16_t destinationKey) const;

    std::wstring m_strTitle, m_strLabel;
    Scaleform::GFx::Value m_Player, m_ButtonLayer;
    std::array<std::unique_ptr<VUserInterfaceMapIconCache>, kCategoryCount> m_Caches;
    MapIconFrameList m_Frame9, m_Frame19;
    Scaleform::Render::Matrix2F m_MapToClip;
    // The buttons are never out of range: both stay 0.
    float m_fViewRange = 0.0f;
    float m_fViewRangeSquared = 0.0f;
    hkvVec2 m_vPlayerMapPosition;
    float m_fPlayerYaw = 0.0f;
    float m_fCameraYaw = 0.0f;
    std::uint32_t m_dwOpeningNpcId = 0;
    std::vector<hkvVec3> m_ButtonPositions;
    bool m_bDistrictStyle = false;
    float m_fRequestWait = -1.0f;  // seconds since the confirmation; below 0: none
};
