#pragma once
// Owns the engine scene of the current world: turns a district or maze id
// into a scene file, unloads the old world, loads the new scene at once or
// in the background (polled by Update), reports progress and completion
// through three program callbacks, counts the zones and answers zone
// questions. It keeps the world type (0 district, 1 maze, 2 none, 3 not yet
// set), its parameter, the world id and the batch layer.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/VCallback.h"

class hkvVec3;
class ILocationZoneSource;
class VisObject3D_cl;
class VSceneLoader;
class VisZoneResource_cl;

// Program callbacks raised by the world code.
inline VCallback g_SceneLoadProgressCallback;  // data: VSceneStreamingDataObject_cl
inline VCallback g_SceneLoadFinishedCallback;
inline VCallback g_WorldLoadedCallback;

class VSceneStreamingDataObject_cl : public IVisCallbackDataObject_cl {
public:
    VSceneStreamingDataObject_cl(VCallback* sender, float percentage)
        : IVisCallbackDataObject_cl(sender), m_fPercentage(percentage) {}
    float m_fPercentage;
};

class WorldResourceHandler : public IVisCallbackHandler_cl {
public:
    static constexpr int kNoMazeKind = 22;

    WorldResourceHandler();
    ~WorldResourceHandler() override;

    void RegisterCallbacks();
    void Release();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // Room entry: set to 1 by the personal-room enter request once it was
    // sent; the confirmation of leaving the room sets it to 0 before the exit
    // request.
    std::uint32_t GetRoomEntry() const { return m_dwRoomEntry; }
    void SetRoomEntry(std::uint32_t value) { m_dwRoomEntry = value; }

    int GetWorldType() const { return m_iWorldType; }
    int GetWorldTypeParameter() const { return m_iWorldTypeParameter; }
    // Type 2 also clears the game world manager's district row.
    void SetWorldType(int type, int parameter = 0);
    std::int16_t GetCurrentWorldId() const { return static_cast<std::int16_t>(m_iWorldId); }
    void SetCurrentWorldId(std::int32_t id) { m_iWorldId = id; }
    int GetCurrentLayer() const { return m_iLayer; }
    // Stores the layer and shows the plug-in's layers of the mask.
    void SetWorldLayer(int layer, std::int32_t mask);

    // The scene name of a world (district row's first text, maze row's
    // second), or null; valid until the next call.
    static const char* GetSceneName(int worldType, int worldId);
    // "World/Scenes/<name>.vscene", or empty without a name.
    static std::string BuildSceneFileName(int worldType, int worldId);

    // Starts loading a scene: unloads the old world first; a synchronous
    // load finishes here. False (logged) when the file is missing or damaged.
    [[nodiscard]] bool LoadScene(const char* file, bool async);
    [[nodiscard]] bool EnsureLoadWorld();
    void UnloadWorld();
    // Polls a background load (frame stage "World").
    void Update(float timeStep, int flags);
    bool IsLoading() const { return m_bAsyncPending != 0; }
    int GetZoneCount() const { return m_iZoneCount; }
    const std::string& GetScenePath() const { return m_scenePath; }

    // Byte 2 of the current maze row in a maze, else 22.
    int GetCurrentMazeKind() const;
    // In a maze (the maze-mode switch on) of kind 5, 11 or 12 players that
    // leave the view stay, hidden.
    bool IsHiddenPlayerMode() const;
    // Decodes a layer code into a layer and a layer bit mask (added to the
    // given mask): below 100 one layer; from 100 on, two decimal digits per
    // layer with the leading digit last. A group outside 0-27 is logged
    // and gives the mask -1, every layer (false).
    static bool DecodeLayerCode(int code, int& layer, std::int32_t& mask);

    // Zone questions over the engine's zones (skipping empty entries).
    bool IsPositionZoneLoaded(const hkvVec3& position, hkvVec3* copy) const;
    bool AreAllZonesLoaded() const;
    bool IsEntityZoneLoaded(const VisObject3D_cl* object) const;
    bool IsZoneLoadingAt(const hkvVec3& position) const;
    // Asks the zone at the position to stream in; it comes in over the next
    // engine frames.
    void RequestZoneAt(const hkvVec3& position);
    void SetZoneFlagAt(const hkvVec3& position, std::uint8_t value);
    bool CheckMazeStartZone();
    // The first zone holding the position, or null.
    static VisZoneResource_cl* FindZoneAt(const hkvVec3& position);

    // --- Character preloading: files handed to the loader scheduler ahead of use.
    // Forgets the preloaded class and the records and lets the scheduler
    // release what it holds without the keep-always mark (purge mode 1).
    void ResetPreloadCache();
    // The fifteen basic animations (and gestures) of every class; once per run.
    void PreloadCharacterMotions();
    // The own class's animations listed in its animation XML (keep mode 1).
    bool PreloadOwnClassAnimations();
    bool PreloadClass(int classId, bool withEffects, bool alternative);
    // After a scene unload in a maze: the own class and the party's classes.
    void PreloadForMaze();
    bool PreloadMonster(std::uint32_t monsterId, bool withActionData, bool keep, bool withEffects);
    // The monsters an action file summons (kinds 16 and 36, ids above 0) are
    // preloaded: "Character\ActionData\<name>.adf" through the action
    // resource manager. False when the file is missing or the name is not a
    // plain file name; true without the manager.
    bool PreloadActionData(const char* name, bool withSummons, bool withEffects);
    // The same for a monster's action data; the summoned monsters' own action
    // data is not followed.
    bool PreloadMonsterActionData(const char* name, bool withEffects);
    bool PreloadMonsterPart(std::uint32_t partId, bool keep);
    bool PreloadNpcPart(std::uint32_t partId);
    bool PreloadAkashicPart(std::uint32_t partId);
    // After the world's batch file: the monsters and NPCs of its spawn boxes.
    void OnBatchLayerChanged();
    void PreloadMazeSpawns();
    void PreloadDistrictSpawns();
    // The replacement of a monster id for the current maze's difficulty.
    std::uint32_t ResolveMonsterId(std::uint32_t id) const;
    // Skill effects on first use in a maze; false when already done.
    bool PreloadSkillEffects(std::uint32_t skillId);
    // Every particle effect of the character effect description
    // "Fxs\<name>.XML" (read with the change text's second description).
    // True; also for an empty name or a missing description.
    bool PreloadEffects(const char* name, const char* changeText);
    // The particle effects of the skill's sequences in the class's effect
    // description; with `first` also the basic attacks ("B_N_Attack...",
    // "B_S_Attack..."). False without a skill row.
    bool PreloadSkillSequenceEffects(const char* folder, std::uint32_t skillId, bool first, const char* changeText);
    // The parts of the akashic cards of the given items (kinds 1 and 7 whose
    // main part is not 30000).
    void PreloadAkashicSlots(const std::vector<std::uint32_t>& itemIds);
    // The classes preloaded for the current world.
    const std::vector<int>& GetPreloadedClasses() const { return m_PreloadedClasses; }
    int GetLastPreloadedClass() const { return m_byLastPreloadedClass; }

private:
    std::int32_t m_iWorldId = 0;
    std::int32_t m_iLayer = 0;
    int m_iWorldType = 3;
    int m_iWorldTypeParameter = 0;
    int m_iZoneCount = 0;
    std::uint8_t m_bAsyncPending = 0;
    std::string m_scenePath;
    std::unique_ptr<VSceneLoader> m_pLoader;
    std::uint32_t m_dwRoomEntry = 0;
    bool m_bRegistered = false;
    // The engine's zones as the location snapshots see them (installed while
    // the callbacks are registered).
    std::unique_ptr<ILocationZoneSource> m_pZoneSource;

    // Empties the records of the current world (before every scene unload).
    void _ClearPreloadLists();
    // Schedules the animations the class's animation XML lists.
    bool _PreloadClassAnimations(const std::string& folder, int keepMode);
    bool _IsClassPreloaded(int classId) const;
    // The summoned monster ids of the named action file; ok is false when
    // the file is missing or the name is not a plain file name.
    static std::vector<int> _SummonedMonsters(const char* name, bool& ok);
    std::uint8_t m_byLastPreloadedClass = 0;
    bool m_bBasicAnimationsDone = false;
    std::vector<int> m_PreloadedClasses;
    std::set<std::uint32_t> m_PreloadedSkills;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline WorldResourceHandler* g_pWorldResourceHandler = nullptr;
