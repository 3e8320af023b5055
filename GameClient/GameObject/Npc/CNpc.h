#pragma once
// A non-player character: quest givers, shops, portals and maze switches.
// Built by the registry from its tb_NPC row; registers itself (and its
// attached parts) with the interaction manager as kind 1. Quest progress
// shows or hides it and puts a quest mark over its head.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/VisParticleEffect.h"
#include "GameObject/Mover/CMoverEx.h"

struct TB_NPC;

class CNpc : public CMoverEx {
    V_DECLARE_DYNCREATE(CNpc)

public:
    CNpc();
    ~CNpc() override;

    // Windows open on the NPC (m_dwOpenUiFlags).
    enum OpenUi : std::uint32_t { UI_FUNCTION = 0x1, UI_TALK = 0x2, UI_HUD = 0x4 };
    // In-game panel indexes the NPC reads.
    enum Dialog : int {
        DLG_TALK = 13, DLG_PRODUCTION = 21, DLG_TRADE = 31, DLG_REGION_MOVE = 49, DLG_CARD_MATCH = 103,
    };
    static constexpr float kTalkDistance = 300.0f;
    static constexpr float kCloseAllDistance = 310.0f;
    static constexpr float kGuardDistance = 100.0f;
    static constexpr int kArenaMessage = 29114;

    // The NPC a window's toggle data is: only an NPC the registry holds (any
    // other data, or a freed object, gives null).
    static CNpc* FromToggleData(void* data);
    // The NPC of that object id while the registry holds it (0, a departed
    // NPC or no registry: null). Windows keep the id and look the NPC up at
    // each use.
    static CNpc* Find(std::uint32_t objectId);

    const TB_NPC* GetNpcRow() const { return m_pNpcRow; }
    void SetNpcRow(const TB_NPC* row) { m_pNpcRow = row; }
    const hkvVec3& GetSpawnPosition() const { return m_vSpawnPos; }
    void SetSpawnPosition(const hkvVec3& position) { m_vSpawnPos = position; }

    void InitialObjectInfo(std::uint32_t id, std::uint32_t tableId, const char* name) override;
    // Builds the NPC's model from its row: the body (slot 3) becomes the
    // mover's mesh, the further parts (slots 4 and 5) entities on it that
    // pick as the NPC. A part id without its row sets nothing.
    void SetupParts();
    void SetPart(std::uint32_t partsId, int slot, int itemType);

    // Presence: a hidden NPC fades out, loses collision and is not picked.
    bool IsShown() const { return m_bShown != 0; }
    void SetShown(bool shown);
    // Recomputes the presence from the quest conditions; the reason only
    // goes into the diagnostic report (0 scene event, 1 mover message,
    // 2 spawn, 3 marks shown again, 4 quest refresh).
    void RefreshQuestAppearance(int reason);
    // Sends the change of presence to the server's client log (mazes only).
    void ReportAppearanceChange(int reason, int kind1, int kind2, bool wasVisible, bool shown);
    void RefreshQuestMark();
    void SetQuestMark(int status, std::uint32_t episode);
    // The mark's effect file for an episode status and kind; null for a
    // status without a mark.
    static const char* GetQuestMarkFile(int status, int episodeKind);
    VisParticleEffect_cl* GetQuestMark() const { return m_pQuestMark.GetPtr(); }
    int GetQuestMarkStatus() const { return m_nQuestMarkStatus; }
    std::uint32_t GetQuestMarkEpisode() const { return m_dwQuestMarkEpisode; }
    // The mark's lift above the head height for the camera distance, or a
    // negative value when it is hidden.
    static float GetQuestMarkLift(float distance, float visibility);

    // Row kinds 3 and 4 are never ray picked.
    int GetNpcKind() const;
    bool IsPickable() const;

    // Switch and highlight state, one byte each (scripts see booleans).
    bool GetSwitchEnable() const { return m_bSwitchEnable != 0; }
    void SetSwitchEnable(bool on) { m_bSwitchEnable = on ? 1 : 0; }
    bool GetSwitchStatus() const { return m_bSwitchStatus != 0; }
    // Stores the status, then calls "OnTriggerSectorEvent" (ID, 1, the NPC,
    // the status), also for false.
    void SetSwitchStatus(bool on);
    bool GetHighlightStatus() const { return m_byHighlight != 0; }
    // Without a head-up display nothing happens. A switch NPC shows cross-hair
    // type 3 when highlighted (and leaves it alone otherwise); any other NPC
    // shows 2 when highlighted and 0 when not.
    void SetHighlightStatus(bool on);
    // The scene's mouse-over highlight is this object's highlight.
    void SetPickHighlight(bool on) override {
        CMoverEx::SetPickHighlight(on);
        SetHighlightStatus(on);
    }

    // Function windows open on the NPC, by in-game panel index. A window
    // marks itself when it opens on the NPC and takes only its own mark off
    // when it closes; flag UI_FUNCTION is set while any window is marked. A
    // negative index marks nothing.
    void SetActiveFunction(int dialogIndex);
    void ClearActiveFunction(int dialogIndex);
    bool IsActiveFunction(int dialogIndex) const;
    const std::vector<int>& GetActiveFunctions() const { return m_ActiveFunctions; }
    void SetActiveHudComponent(int componentIndex);
    std::uint32_t GetOpenUiFlags() const { return m_dwOpenUiFlags; }
    void SetOpenUiFlags(std::uint32_t flags) { m_dwOpenUiFlags = flags; }
    // Closes the windows open on the NPC when the distance exceeds 300:
    // the talk window, every marked function window (each through its own
    // close) and the head-up-display component. A missing window skips only
    // its own step.
    void CloseWindowsIfFar(float distance);
    void SetFunctionParams(std::uint16_t first, std::uint16_t second) {
        m_wFunctionParam1 = first, m_wFunctionParam2 = second;
    }
    std::uint16_t GetFunctionParam1() const { return m_wFunctionParam1; }
    std::uint16_t GetFunctionParam2() const { return m_wFunctionParam2; }

    // Picking: the ordered tests, then the talk window (or the switch request).
    void OnPicked(int kind) override;

    // Facing: the target yaw; mode 3 only sets it (a gradual turn), every
    // other mode also snaps the yaw at once.
    void ApplyYaw(float yaw, int mode) override;
    void SetDirectionTo(float x, float y) override;
    // The mover's turn, then the target is cleared within 1 degree.
    void UpdateTurn(float dt) override;
    hkvVec3 GetHeadPosition() const;
    bool IsMovingState() const { return GetCurMotion() == MOTION_WALK; }
    bool IsShadowCaster() const { return m_bIsShadowCaster != 0; }
    bool HasMoved() const { return m_bHasMoved != 0; }

    // The route: advanced at most once a second, in districts only.
    void UpdateWaypointRoute(float dt);
    void MoveToWaypoint(int pointId);
    void CheckWaypointArrival();
    // Standing NPCs without a route give up the controller's update ownership.
    void DisablePhysicsUpdate();
    // Walking (3) or running (5) takes the controller's update ownership back.
    int SetMotion(int motion, bool keep, int unused = 0) override;

    void InitFunction() override;
    void DeInitFunction() override;
    void ThinkFunction() override;
    void RegisterStandardAnimations() override;

private:
    void UpdatePositionGuard();
    void UpdateQuestMarkPlacement();

    const TB_NPC* m_pNpcRow = nullptr;
    std::uint8_t m_bSwitchEnable = 0;
    std::uint8_t m_bSwitchStatus = 0;
    std::uint32_t m_dwOpenUiFlags = 0;
    std::vector<int> m_ActiveFunctions;  // in the order they opened
    int m_nActiveHudComponent = -1;
    std::uint8_t m_bPhysicsUpdateSet = 0;
    int m_nQuestMarkStatus = 0;
    std::uint32_t m_dwQuestMarkEpisode = 0;
    VSmartPtr<VisParticleEffect_cl> m_pQuestMark;
    std::uint8_t m_bShown = 1;
    std::uint16_t m_wFunctionParam1 = 0;
    std::uint16_t m_wFunctionParam2 = 0;
    hkvVec3 m_vSpawnPos;
    float m_fWaypointTimer = 0.0f;
    std::uint8_t m_bHasMoved = 0;
    std::uint8_t m_bIsShadowCaster = 0;
    std::uint8_t m_byHighlight = 0;

    // ---- The maze's state byte (the server's NPC state inside a maze)
public:
    void SetMazeState(std::uint8_t state) { m_byMazeState = state; }
    std::uint8_t GetMazeState() const { return m_byMazeState; }

private:
    std::uint8_t m_byMazeState = 0;
};
