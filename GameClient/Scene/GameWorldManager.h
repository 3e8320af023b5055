#pragma once
// Turns a request to enter a district or a maze into a loaded world: picks
// the table row, has the world resource handler load the scene and, once
// the world is loaded, finishes it (batch file, navigation mesh, world-state
// globals, the own player, the scene script). It also handles the event-box
// collisions of the game plug-in and answers the ground queries.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VisVisibilityZone.h"
#include "Engine/hkvMath.h"
#include "GamePlugin/LogicTimer.h"
#include "GameObject/Player/PlayerNeighbours.h"

class VEventBox;
class CircumstancesHandler;
class CMyPlayer;

// Raised when the own player enters or leaves the safe areas.
class VSafeAreaInOutDataObject_cl : public IVisCallbackDataObject_cl {
public:
    VSafeAreaInOutDataObject_cl(VCallback* sender, bool enter) : IVisCallbackDataObject_cl(sender), m_bEnter(enter) {}
    bool m_bEnter;
};
inline VCallback g_SafeAreaInOutCallback;

class VPortalBox;
struct TB_DISTRICT;
struct TB_MAZE_INFO;

class GameWorldManager : public IVisCallbackHandler_cl, public IPlayerGround {
public:
    enum LoadState : int { LOAD_IDLE = 0, LOAD_LOADING = 1, LOAD_LOADED = 2, LOAD_FAILED = 3 };
    static constexpr float kNoGround = -10000.0f;

    static GameWorldManager& GetInstance() {
        static GameWorldManager instance;
        return instance;
    }
    // Back to the state of a fresh start (rows, position, load state, box
    // state); callbacks stay registered.
    void ResetWorldData();
    // Start-up (once, from RegisterGameResourceManagers): the context
    // camera, the engine callbacks and the data directories
    // (AddDataDirectories). Shutdown: the data directories removed again and
    // the callbacks deregistered.
    void Init(void* sceneManager);
    void Shutdown();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // Start a change: true when the scene load started (or finished at
    // once). A world that cannot start loading is logged, shown in a box and
    // leads back to the login scene.
    bool ChangeWorld(int districtId);
    bool ChangeMaze(int mazeId);
    int GetLoadState() const { return m_iLoadState; }

    // The rows of the world being loaded or shown (null when none).
    const TB_DISTRICT* GetDistrictRow() const;
    const TB_MAZE_INFO* GetMazeRow() const;
    void ClearDistrictRow() { m_iDistrictKey.reset(); }

    // The current world's music name: the district row's third text, else
    // the maze row's fourth text, else null.
    const wchar_t* GetCurrentSceneName() const;
    // A world shown without table rows (id and music name), as by tools and
    // tests; SetCurrentWorld(0, nullptr) leaves none.
    void SetCurrentWorld(std::uint16_t worldId, const wchar_t* sceneName) {
        m_bHasWorld = sceneName != nullptr;
        m_usWorldId = m_bHasWorld ? worldId : 0;
        m_sceneName = sceneName ? sceneName : L"";
    }
    bool HasCurrentWorld() const { return m_bHasWorld; }
    // 0 when no world is loaded.
    std::uint16_t GetCurrentWorldId() const { return m_usWorldId; }

    // The maze table id stored when a maze has finished loading (0: none);
    // the gate and tutorial-skip requests send it.
    std::uint32_t GetCurrentMazeId() const { return m_dwCurrentMazeId; }
    void SetCurrentMazeId(std::uint32_t mazeId) { m_dwCurrentMazeId = mazeId; }

    void SetLastSettingPosition(const hkvVec3& position);
    const hkvVec3& GetLastSettingPosition() const { return m_vLastSettingPosition; }
    float GetLastSettingYaw() const { return m_fLastSettingYaw; }
    // The yaw the player takes on entering the next world.
    void SetEntryYaw(float yaw) { m_fLastSettingYaw = yaw; }

    // Starts the world's music and hands its names to the situation music
    // (cue mode for maze kinds 5 and 11, intensities back to 0).
    void PlayWorldBGM();
    // The situation music; it lives as long as the manager.
    CircumstancesHandler& GetCircumstancesHandler();
    // Every play-scene frame: sound, notice timer and the event boxes
    // around the own player.
    void Update(float dt);
    LogicTimer& GetNoticeTimer() { return m_NoticeTimer; }

    // The context camera, the visibility object used while the own player
    // stands in an instanced room (a skill's prefab scene): Begin places it
    // at the main camera's position and makes it the scene manager's
    // visibility object; End puts the main camera back there and the scene
    // manager judges from the camera again. It lives from Init until the
    // engine's world de-initialisation.
    void BeginContextCamera();
    void EndContextCamera();
    bool HasContextCamera() const { return m_ContextCamera.has_value(); }
    bool IsContextCameraInUse() const { return m_bContextCameraInUse; }
    const VisVisibilityObject_cl* GetContextCamera() const { return m_ContextCamera ? &*m_ContextCamera : nullptr; }

    // Defence waves of the current maze (1 when unknown).
    void SetDefenceWaveCount();
    int GetDefenceWaveCount() const { return m_iDefenceWaves; }

    // Ground below a point: the first hit of a line from z + range down to
    // z - range, plus 2; -10000 for a free line.
    float GetGroundHeight(float x, float y, float z, float range) const;
    // Puts the position on the ground (height changed unless there is
    // none); true when the ground is at -999 or above.
    bool SnapToGround(hkvVec3& position, float range) const;
    // The ground material below the position (terrain material map, or a
    // "materialid(n)" marker in a surface's text); moves the position onto
    // the ground when found.
    bool GetMaterialID(hkvVec3& position, int& material) const;
    // The players' ground port (start-up fills it with this manager): the
    // material under a point, the point itself left as it is.
    bool GetGroundMaterialAt(const hkvVec3& position, int& material) override {
        hkvVec3 at = position;
        return GetMaterialID(at, material);
    }
    // A level ground at that height instead of the world's geometry, for
    // tests without a loaded world: a position at most the distance above
    // it is put on it.
    void SetGroundHeight(std::optional<float> height) { m_GroundHeight = height; }

    // --- Event boxes
    void PortalJump(VPortalBox& box);
    void EnterMazePortal(VPortalBox& box);
    int GetCurrentPortalBoxId() const { return m_iCurrentPortalBox; }
    // The own player's side of the boxes: the portal it stands at (0 none),
    // the LuaFunction box of mode 4 it entered last (0 none), whether it is
    // inside a box of type 17.
    int GetPlayerPortalBoxId() const { return m_iPlayerPortalBox; }
    int GetPlayerLuaFunctionBoxId() const { return m_iPlayerLuaFunctionBox; }
    bool IsInBox17() const { return m_bInBox17; }
    const std::vector<std::uint32_t>& GetVisitedAreas() const { return m_VisitedAreas; }

private:
    GameWorldManager();
    ~GameWorldManager() override;
    bool _StartChange(bool maze, int id);
    void _OnWorldLoaded();
    void _OnDistrictLoadedComplete();
    void _OnMazeLoadedComplete();
    // Batch file of the world; the portal labels and the test-client start.
    bool _LoadWorldBatch(const std::string& name, int layer, std::int32_t mask);
    void _RunSceneScript(const std::string& name);
    void _FinishWorldState(int worldKey, bool maze);
    void _FailChange(const char* what, int id);
    // The own player's shadow in a finished maze (none in maze kind 6).
    static void _ApplyMazeShadow(CMyPlayer& player, int mazeKind);

    // Event-box dispatch (GameWorldManagerEventBoxes.cpp).
    void _OnEventBoxCollision(VEventBox& box, bool enter);
    void _OnLuaFunctionBox(VEventBox& box, bool enter);
    void _ApplyAreaRule(VEventBox& box, bool enter);
    void _OnSafeArea(VEventBox& box, bool enter);
    void _EnterArenaPortal(VPortalBox& box);
    void _EnterTowerPortal(VPortalBox& box);
    // The player waits at the portal: it is remembered and the player put
    // on the ground.
    void _StandAtPortal(CMyPlayer& player, const VPortalBox& box);
    // Portal labels of the loaded world's portal boxes.
    void _CreatePortalLabels();
    friend struct EventBoxRules;

    std::optional<int> m_iDistrictKey;
    std::optional<int> m_iMazeKey;
    hkvVec3 m_vLastSettingPosition;
    float m_fLastSettingYaw = 0.0f;
    int m_iLoadState = LOAD_IDLE;
    int m_iCurrentPortalBox = 0;
    int m_iDefenceWaves = 1;
    LogicTimer m_NoticeTimer;
    std::vector<std::uint32_t> m_VisitedAreas;
    int m_iPlayerPortalBox = 0;
    int m_iPlayerLuaFunctionBox = 0;
    bool m_bInBox17 = false;
    bool m_bRegistered = false;

    bool m_bHasWorld = false;
    std::uint32_t m_dwCurrentMazeId = 0;
    std::uint16_t m_usWorldId = 0;
    std::wstring m_sceneName;
    mutable std::wstring m_musicName;
    std::optional<float> m_GroundHeight;
    std::optional<VisVisibilityObject_cl> m_ContextCamera;
    // The context camera goes (the scene manager let go of it first).
    void _DropContextCamera();
    bool m_bContextCameraInUse = false;
    std::unique_ptr<CircumstancesHandler> m_pCircumstances;

    // ---- The maze's unity points
public:
    // The two unity point values the server sends, the start value of the
    // unity notice and its end flag.
    int GetUnityPointA() const { return m_iUnityPointA; }
    int GetUnityPointB() const { return m_iUnityPointB; }
    void SetUnityPoints(int a, int b) {
        m_iUnityPointA = a;
        m_iUnityPointB = b;
    }
    int GetUnityStartValue() const { return m_iUnityStartValue; }
    void SetUnityStartValue(int value) { m_iUnityStartValue = value; }
    int GetUnityEndFlag() const { return m_iUnityEndFlag; }
    void SetUnityEndFlag(int flag) { m_iUnityEndFlag = flag; }
    // Counts the unity stages again (asked when a unity run starts); how
    // many times it was asked.
    void RecountUnityStages() { ++m_iUnityRecounts; }
    int GetUnityRecounts() const { return m_iUnityRecounts; }

private:
    int m_iUnityPointA = 0;
    int m_iUnityPointB = 0;
    int m_iUnityStartValue = 0;
    int m_iUnityEndFlag = 0;
    int m_iUnityRecounts = 0;
};
