#pragma once
// The minimap of the head-up display (in-game UI 107): the texture of the
// map area the local player stands in, kept centred on the player, turned
// with the camera or fixed north-up, with a compass, a camera cone, the
// player's coordinates, one icon layer per marker category and the side
// panel (map name, channel menu, filter check boxes, view-operation switch,
// episode line). Beside it the "HelpAlarm" value carries the alarm
// balloons: the help alarm with its queue, the daily and weekly mission
// alarms, the district alarm and the raid alarm.
//
// Every movie call is skipped while its value ("MiniMap", "MinimapPanel",
// "HelpAlarm") is not bound.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Manager/OptionNeighbours.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Dialog/Map/VUserInterfaceMapEntity.h"
#include "UI/Dialog/Map/VUserInterfaceMapViewBase.h"

class CMonster;
class VEventObject;
class VUserInterfaceMapIconCache;
struct MapDataRecord;
struct STChannelEntry;
struct TB_MAZE_INFO;

class MiniMapControl_cl : public InGameWindow_cl<MiniMapControl_cl, 107, QuillmarchUIBase_cl>,
                          public VUserInterfaceMapViewBase,
                          public IVisCallbackHandler_cl,
                          public IOptionMiniMap {
public:
    static constexpr const char* kClassName = "MiniMapControl_cl";
    static constexpr const char* kRootValue = "MiniMap";
    static constexpr const char* kPanelValue = "MinimapPanel";
    static constexpr const char* kHelpAlarmValue = "HelpAlarm";
    // The talk box's second argument.
    static constexpr int kTalkBoxNumber = 10;
    // The zoom steps are 0 to this.
    static constexpr int kLastZoomStep = 4;
    static constexpr int kCategoryCount = 24;
    static constexpr int kIconPoolSize = 10;
    static constexpr float kTickSeconds = 0.04f;
    static constexpr float kHelpShowSeconds = 5.0f;
    static constexpr float kHelpGapSeconds = 0.5f;
    static std::span<const UICallbackEntry> CallbackTable();

    MiniMapControl_cl();
    ~MiniMapControl_cl() override;

    // ---- UI base
    void Create() override;
    void Destroy() override;
    void Update(float seconds) override;
    void OnLoadMovieValue(const char* name) override;
    void OnUnload() override;
    void SetVisible(bool visible) override;
    void ResetContents() override { m_TimedIcons.clear(); }
    // The sector events of the engine (the markers' portal openings).
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // ---- The map view
    float GetMapScale() const override { return m_fMapScale; }
    bool IsZoomed() const override { return m_bZoomed; }
    void SetZoomed(bool zoomed) override { m_bZoomed = zoomed; }
    const Scaleform::Render::Matrix2F* GetMapToClipMatrix() const override { return &m_MapToClip; }
    const hkvVec2* GetPlayerMapPosition() const override { return &m_vPlayerMapPosition; }
    float GetViewRange() const override { return m_fViewRange; }
    float GetViewRangeSquared() const override { return m_fViewRangeSquared; }
    float GetPlayerFacingYaw() const { return m_fPlayerYaw; }
    float GetCameraYaw() const { return m_fCameraYaw; }
    int GetZoomStep() const { return m_iZoomStep; }
    bool IsCompassLocked() const { return m_bCompassLocked; }
    float GetViewSize() const { return m_fViewSize; }
    const float* GetMapRect() const { return m_fMapRect; }

    // ---- The options (the option manager's IOptionMiniMap)
    // The compass lock: true keeps the map north-up.
    void SetRotationMode(bool locked) override;
    // "SetViewOperation"(on) on "MinimapPanel".
    void SetViewOperation(bool on) override;

    // ---- Map loading
    // Loads the map data file of the zone and the area the player stands in.
    void LoadMap(const char* xmlName);
    // Follows the player into another area of the loaded map data.
    void RefreshMapForPosition();
    // "SetMapName"(the district's or maze's name), then the channel menu.
    void SetMapName();
    // Redraws the view (the frame step's tick runs it).
    void UpdateMapView();

    // ---- Channels
    // "SetChanelMenu"([text 53301 with the number, state, ...]).
    void SetChanelMenu(const std::vector<STChannelEntry>& channels);
    // "SetChanelSelect"(the channel's index in the channel list, 0 when absent).
    void SetChannelSelect(int channel);
    // Re-evaluates whether the channel menu may be used.
    void SetChanelEnabled();
    int GetChanelEnabledState() const { return m_iChanelEnabled; }

    // ---- Markers: the entry points' minimap side
    void AddObjectIcon(VEventObject* object);
    void AddMoverIcon(std::uint32_t objectId);
    void SetEntityMark(VEventObject* object, int kind);
    void RemoveObjectIcon(std::uint32_t objectId);
    void RemoveIconById(int category, std::uint32_t id);
    void ClearCategory(int category);
    void ClearWorldChangeCategories();
    void ClearAllCategories();
    void ClearCategoriesExceptParty();
    // ---- Markers: the redraw side
    // The category-1 entities the party and force rules pass this redraw.
    void CollectPartyMembers();
    // Category 2 rebuilt from the league's members in the same place.
    void CollectLeagueMembers();
    void CollectQuestMarks(int category, int questKind);
    void CollectQuestObjects();
    // Gathers and places one category into its frame list.
    void CollectCategory(int category, bool forceInsideFirst, bool arrows, MapIconFrameList* partnerFrame = nullptr,
                         MapEntityList* partnerList = nullptr);
    // The entities of a category that may show this redraw, placed into
    // the temporary list.
    void GatherCategoryEntities(int category, bool forced, bool arrows);
    // Places one entity: inside the view (true) or pinned to its edge with
    // an arrow in category 10 (false; nothing without an arrow list).
    bool PlaceEntity(MapIconFrameList& frame, int category, const hkvVec2& player, float scale,
                     VUserInterfaceMapEntity* entity, bool forced, MapIconFrameList* arrows,
                     MapIconFrameList* partnerFrame = nullptr, MapEntityList* partnerList = nullptr);
    // The sector event that opens the portals of the next sector.
    void OnSectorEvent(IVisCallbackDataObject_cl* data);
    // The frame value of a monster's marker (category 6); 0 without a row.
    static int MonsterFrameValue(const CMonster& monster);
    // The frame value of a quest mark by the NPC's mark state.
    static int QuestMarkFrameValue(int state);
    // The frame value of a portal box (unchanged for other jump types).
    static int PortalFrameValue(int jumpType, int effectType, int current);
    // The party frame list chosen at the last redraw (not owning).
    const std::vector<VUserInterfaceMapEntity*>& GetPartyFrameList() const { return m_PartyFrame; }
    int GetTimedIconCount() const { return static_cast<int>(m_TimedIcons.size()); }

    // The minimap's entity list of a category (null for a category it does
    // not keep: 0, 3, 7, 9, 19, 20 and outside 0..23).
    static MapEntityList* GetCategoryList(int category);
    VUserInterfaceMapIconCache* GetCache(int category) const;
    bool IsCategoryVisible(int category) const;
    // The frame list last handed to a category's cache.
    const MapIconFrameList* GetFrameList(int category) const;

    // ---- The alarm balloons
    // The help alarm: "HelpAlarmVisible"(shown) and "HelpTalkBoxVisible"
    // (shown); shown with a count: "HelpAlarmCount"(count), the showing time
    // restarts and the help is queued (its text shown when the queue was
    // empty); without a help (0) the front of the queue is shown again.
    void SetHelpAlarm(bool shown, int count, std::uint32_t helpId);
    // "HelpAlarmCount"(count).
    void SetHelpAlarmCount(int count);
    // "SetHelpAlarmText"("<title> <text 49500>") of the help; nothing for
    // a help the help manager does not know.
    void SetHelpAlarmText(std::uint32_t helpId);
    // The alarm's state and queue cleared (no movie call).
    void ClearHelpAlarm();
    bool IsHelpAlarmShown() const { return m_bHelpAlarm; }
    bool IsHelpTalkBoxShowing() const { return m_bHelpShowing; }
    int GetHelpAlarmCount() const { return m_iHelpAlarmCount; }
    const std::deque<std::uint32_t>& GetHelpAlarmQueue() const { return m_HelpQueue; }

    // "DailyMissioinAlarmVisible"(visible).
    void SetDailyMissionAlarmVisible(bool visible);
    // "DailyMissioinTalkBoxVisible"(visible, 10).
    void SetDailyMissionTalkBoxVisible(bool visible);
    // "SetDailyMissionAlarmText"(text).
    void SetDailyMissionAlarmText(const std::wstring& text);
    // "DailyMissionEventVisible"(visible).
    void SetDailyMissionEventVisible(bool visible);
    bool IsDailyMissionAlarmVisible() const { return m_bDailyMissionAlarm; }
    bool IsDailyMissionTalkBoxVisible() const { return m_bDailyMissionTalkBox; }
    bool IsDailyMissionEventVisible() const { return m_bDailyMissionEvent; }
    const std::wstring& GetDailyMissionAlarmText() const { return m_strDailyMissionText; }

    // Weekly-mission alarms, one per group.
    // "SetVisibleWeeklyMissionAlarm"(group id, visible, name).
    void SetVisibleWeeklyMissionAlarm(std::uint8_t groupId, bool visible, const std::wstring& name);
    // "SetVisibleWeeklyMissionAlarmText"(group id, visible).
    void SetVisibleWeeklyMissionAlarmText(std::uint8_t groupId, bool visible);
    // "SetWeeklyMissionAlarmText"(group id, text).
    void SetWeeklyMissionAlarmText(std::uint8_t groupId, const std::wstring& text);
    // "SetWeeklyMissionAlarmBtnText"(group id, text).
    void SetWeeklyMissionAlarmBtnText(std::uint8_t groupId, const std::wstring& text);
    // "SetWeeklyMissionAlarmCount"(group id, count).
    void SetWeeklyMissionAlarmCount(std::uint8_t groupId, int count);
    bool IsWeeklyMissionAlarmVisible(std::uint8_t groupId) const;
    bool IsWeeklyMissionAlarmTextVisible(std::uint8_t groupId) const;

    // The raid alarm: "SetVisibleRaidAlarm"(visible),
    // "SetVisibleRaidAlarmText"(visible), "SetRaidAlarmText"(text).
    void SetVisibleRaidAlarm(bool visible);
    void SetVisibleRaidAlarmText(bool visible);
    void SetRaidAlarmText(const std::wstring& text);
    bool IsRaidAlarmVisible() const { return m_bRaidAlarm; }
    const std::wstring& GetRaidAlarmText() const { return m_strRaidAlarmText; }

    // The district alarm: "SetVisibleDistrictAlarm"(visible) and
    // "OpenWorldBoss"(worldBoss); both: text 60295 when it has one.
    void SetVisibleDistrictAlarm(bool visible, bool worldBoss);
    // "SetDistrictAlarm"(text).
    void SetDistrictAlarm(const std::wstring& text);
    // Type 1 text 60298, type 2 text 60299 with a and b, to the alarm and
    // the chat; other types nothing.
    void ShowDistrictAlarmMessage(int type, int a, int b);
    bool IsDistrictAlarmVisible() const { return m_bDistrictAlarm; }
    const std::wstring& GetDistrictAlarmText() const { return m_strDistrictAlarmText; }

    // The episode line: "SetEpisode"(text, text) on "MinimapPanel". The
    // episode record is the maze's row (a district: none): its title text
    // (the name text id), its episode number (the maze number byte) and its
    // category (the maze's category text). In a maze of kind 7: (title, "");
    // with a record anywhere but mazes of kind 5 and 11: ("<text 31048>
    // <number>. <title>", or "" without either text; the category text);
    // otherwise two empty texts.
    void SetEpisode(const TB_MAZE_INFO* mazeRow);
    // The window's own option change (its view operation) waits for the
    // play scene's next activation, which sends the option string.
    bool HasPendingOptionSave() const { return m_bOptionsChanged; }
    void ClearPendingOptionSave() { m_bOptionsChanged = false; }

private:
    // Callbacks.
    ScaleformListenerResult_t* registerMiniMapView(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* zoomMiniMapView(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* filterIgnored(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* lockMiniMapCompass(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* MinimapCheckClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* MinimapScroll(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChanelMenuChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* MiniMapTotalMapButtonClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickAlarm(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickMinimapDailyMissionAlarm(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverDistrictAlarm(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutDistrictAlarm(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickWeeklyMissionAlarm(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickDistrictAlarm(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeViewOperation(VOnExternalInterfaceCall* call);

    void _BindMap();
    void _BindPanel();
    void _BindHelpAlarm();
    void _DestroyCaches();
    void _SendCheckBoxSelect();
    void _ShowMapTexture(const MapDataRecord& record);
    void _StepHelpAlarm(float seconds);
    void _ShowPosition();
    void _CollectMarkers();
    bool _IsRootBound() const;
    bool _IsCardMatchOpen() const;

    // Bound clips ("player", "camera_direction", "map", "compass" of
    // "MiniMap"; "positiontxt" of "MinimapPanel") and the icon layers.
    Scaleform::GFx::Value m_Player, m_CameraDirection, m_Map, m_Compass, m_PositionText;
    std::array<Scaleform::GFx::Value, 17> m_Layers;

    std::array<std::unique_ptr<VUserInterfaceMapIconCache>, kCategoryCount> m_Caches;
    std::array<MapIconFrameList, kCategoryCount> m_FrameLists;
    std::array<std::uint8_t, kCategoryCount> m_CategoryVisible;
    int m_iZoomStep = 0;
    float m_fMapRect[4] = {0.0f, 0.0f, 512.0f, 512.0f};
    float m_fViewSize = 128.0f;
    Scaleform::Render::Matrix2F m_MapToClip;
    hkvVec2 m_vPlayerMapPosition;
    float m_fPlayerYaw = 0.0f;
    float m_fCameraYaw = 0.0f;
    float m_fViewRange = 128.0f;
    float m_fViewRangeSquared = 128.0f * 128.0f;
    bool m_bCompassLocked = false;
    bool m_bZoomed = false;
    float m_fMapScale = 1.0f;
    int m_iShownX = 2147483647;
    int m_iShownY = 2147483647;
    Scaleform::Render::Matrix2F m_PlayerPositionMatrix;
    hkvVec2 m_vTransformedPlayer;
    bool m_bRedrawRequested = true;
    float m_fLastRedrawTime = -1.0f;
    float m_fLastTickTime = -1.0f;
    bool m_bTick = false;
    struct TimedIcon {
        float elapsed = 0.0f;
        float lifetime = 0.0f;
        std::uint32_t objectId = 0;
    };
    std::vector<TimedIcon> m_TimedIcons;
    std::vector<VUserInterfaceMapEntity*> m_PartyFrame;
    MapIconFrameList m_Gathered;
    std::vector<VUserInterfaceMapEntity*> m_KeptLeague;
    bool m_bOptionsChanged = false;
    int m_iChanelEnabled = -1;

    // Help alarm.
    bool m_bHelpAlarm = false;
    bool m_bHelpShowing = false;
    bool m_bHelpShowNext = false;
    float m_fHelpElapsed = 0.0f;
    float m_fHelpShowTime = kHelpShowSeconds;
    int m_iHelpAlarmCount = 0;
    std::deque<std::uint32_t> m_HelpQueue;

    std::map<std::uint8_t, bool> m_mapWeeklyAlarm;
    std::map<std::uint8_t, bool> m_mapWeeklyAlarmText;
    bool m_bDailyMissionAlarm = false;
    bool m_bDailyMissionTalkBox = false;
    bool m_bDailyMissionEvent = false;
    std::wstring m_strDailyMissionText;
    bool m_bRaidAlarm = false;
    bool m_bRaidAlarmText = false;
    std::wstring m_strRaidAlarmText;
    bool m_bDistrictAlarm = false;
    std::wstring m_strDistrictAlarmText;
    bool m_bSectorCallbackRegistered = false;
};
