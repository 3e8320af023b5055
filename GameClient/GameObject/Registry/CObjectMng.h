#pragma once
// The registry and factory of game objects. Every character-like object and
// every world object is an engine entity; the registry keeps one entry per
// object under its 32-bit object ID (one map per kind, IDs ordered as signed
// values), answers which object has an ID, destroys objects at once or at
// the frame stage "Object", clears itself before world, scene and channel
// changes, and keeps a few side tables of object creation: faction
// relations, projectiles and chain lightnings, player part loads.
//
// Lookups return plain pointers that stay valid while the object is
// registered; whoever needs an object in a later frame keeps its ID and asks
// again. An object that left the engine by itself reads as null.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/VisResourceCreator.h"
#include "Engine/hkvMath.h"
#include "GamePlugin/VObjectManagerBase.h"
#include "GameObject/Registry/ObjectIdIndex.h"
#include "Network/Records/CharacterRecords.h"

class CAkashicObject;
struct tagATTACK_AREA;
class CDropObject;
class CGachaEffectObject;
class CInteractiveObject;
class CMonster;
class CMover;
class CMoverEx;
class CMyPlayer;
class CNpc;
class CPersonalShopObject;
class CPlayer;
class CPlayerDynamicLoading;
class CSocialItemObject;
struct TB_CHARACTER_INFO;
struct TB_MONSTER;
struct STMonsterInfo;
class ChainLightning;
class GameProjectile;
class VisTypedEngineObject_cl;
class VisFrustum_cl;
class hkvAlignedBBox;
class IPlayerCommunity;
class IOptionObjects;
enum class ScriptFunction;

class CObjectMng : public VObjectManagerBase_cl {
public:
    static constexpr std::uint32_t kFirstScriptMonsterID = 4210000000u;
    static constexpr const char* kNegativeMonsterIDError = "number must not be negative";
    // A finished part load is kept this long (seconds).
    static constexpr float kPartLoadLifetime = 300.0f;

    CObjectMng();
    // A registry of its own (made by a script): it never takes the game
    // plug-in's object-manager slot, so the client's registry stays there.
    struct DetachedTag {};
    explicit CObjectMng(DetachedTag);
    ~CObjectMng() override;
    CObjectMng(const CObjectMng&) = delete;
    CObjectMng& operator=(const CObjectMng&) = delete;

    // Start-up, once the tables are loaded: reads the faction relations.
    void InitStartUp() { LoadFactionRelations(); }
    // Prepares the data of the open character classes (built with the players).
    void PreloadClassData() {}

    // --- Registration and lookups -------------------------------------------------
    // Registers an entity by its class. A second entity under an ID its kind
    // already holds is refused (logged) and removed from the engine.
    void AppendEntity(std::uint32_t id, VisBaseEntity_cl* entity) override;
    // An object's entity leaves the engine (its de-initialisation calls it):
    // every registry alive flags its index entries, so that lookups answer
    // null from then on without reading the object.
    static void NoteEntityRemoved(const CMoverEx* object, std::uint32_t ownId);
    // A player's creation steps reached or left the created step (every
    // registry's id index keeps it, so a lookup does not read the player).
    static void NotePlayerCreated(const CMoverEx* object, std::uint32_t ownId, bool created);

    // The object of an ID: the local player, then players (only created ones
    // unless includeLoading), monsters, NPCs, akashic objects, interactive
    // objects and social items. Shops, gacha effects and drops have their
    // own getters.
    CMoverEx* GetMoverObject(std::uint32_t id, bool includeLoading = false) const;
    CPlayer* GetPlayer(std::uint32_t id, bool includeLoading = false) const;
    // The first player (in ID order, then the local player) of that name.
    CPlayer* GetPlayer(const char* name) const;
    CMonster* GetMonster(std::uint32_t id) const;
    // The monster of the ID low | (high << 29).
    CMonster* GetMonster(std::uint32_t high, std::uint32_t low) const;
    // The first monster (in ID order) whose name equals the text exactly.
    CMonster* GetMonster(const char* name) const;
    CNpc* GetNpc(std::uint32_t id) const;
    CNpc* GetNpc(const char* name) const;
    CAkashicObject* GetAkashicObject(std::uint32_t id) const;
    CPersonalShopObject* GetPersonalShopObject(std::uint32_t id) const;
    CSocialItemObject* GetSocialItemObject(std::uint32_t id) const;
    CGachaEffectObject* GetGachaEffectObject(std::uint32_t id) const;
    CInteractiveObject* GetInteractiveObject(std::uint32_t id) const;
    CDropObject* GetDropObject(std::uint64_t serial) const;
    // Registers a drop under its serial (the drop creator's step).
    void AddDropObject(std::uint64_t serial, CDropObject* drop);

    // --- Script services -------------------------------------------------------------
    // The first monster / NPC (in ID order) made from that table row.
    // World objects (CObjectMngWorldObjects.cpp). Each factory returns the
    // object already registered under the id (moved where it says, an
    // interactive object unmoved) or makes a new one; a missing row gives
    // null and leaves no entity behind.
    CInteractiveObject* CreateInteractiveObject(const hkvVec3& position, std::uint32_t id, std::uint32_t tableId);
    CPersonalShopObject* CreatePersonalShopObject(const hkvVec3& position, std::uint32_t id, std::uint32_t tableId,
                                                  const char* model, const char* name);
    CGachaEffectObject* CreateGachaEffectObject(const hkvVec3& position, std::uint32_t id, std::uint32_t tableId,
                                                const char* model, const char* name);
    CSocialItemObject* CreateSocialItemObject(const struct STSocialItemInInfo& record);
    bool DestroySocialItemObject(std::uint32_t id);
    // Some player's (the local player's too) shop stand within 300 of the
    // local player.
    bool FindNearestPersonalShop() const;
    static constexpr float kShopNearDistance = 300.0f;
    // The position is closer to some social item than its radius plus the margin.
    bool IsNearSocialItemObject(const hkvVec3& position, float margin) const;

    CMonster* FindMonsterByTableId(std::uint32_t tableId) const;
    CNpc* FindNpcByTableId(std::uint32_t tableId) const;
    bool IsDespawnedMonster(std::uint32_t tableId) const;
    bool IsDespawnedNpc(std::uint32_t tableId) const;
    // Whether the monsters of a table ID are exempt from far clipping.
    bool IsClipCheckIgnoreMonster(std::uint32_t tableId) const;
    // The far-clip distance of an exempt monster or entity.
    static constexpr float kClipIgnoreDistance = 1000000.0f;

    CMyPlayer* GetMyPlayer() const;
    void SetMyPlayer(CMyPlayer* player);
    // The local player's ID, or 0xFFFFFFFF without one.
    std::uint32_t GetMyPlayerID() const;
    // The registry as the options walk it (CObjectMngServices.cpp): their
    // objects port, which start-up fills with the client's registry.
    IOptionObjects& GetOptionObjects();

    // Object IDs for the monsters scripts create: the current value, then
    // advanced. A negative start is refused (false, kNegativeMonsterIDError).
    std::uint32_t GetNextMonsterID() { return m_dwNextMonsterID++; }
    [[nodiscard]] bool InitNextMonsterID(std::int64_t number);

    bool IsAlive() const { return m_bAlive != 0; }
    int GetPlayerCount() const { return static_cast<int>(m_mapPlayer.size()); }
    // Every registered player, in id order.
    std::vector<CPlayer*> GetPlayers() const {
        std::vector<CPlayer*> players;
        for (const auto& entry : m_mapPlayer) players.push_back(entry.second.GetPtr());
        return players;
    }
    int GetMonsterCount() const { return static_cast<int>(m_mapMonster.size()); }
    // Every registered monster, in id order (the monster AI's counts).
    template <class F>
    void ForEachMonster(F&& f) const {
        for (const auto& entry : m_mapMonster)
            if (entry.second) f(entry.second.GetPtr());
    }
    // Every registered monster, in id order (a copy: callers may change the map).
    std::vector<CMonster*> GetMonsters() const {
        std::vector<CMonster*> monsters;
        for (const auto& entry : m_mapMonster) monsters.push_back(entry.second.GetPtr());
        return monsters;
    }
    int GetNpcCount() const { return static_cast<int>(m_mapNpc.size()); }
    // Every registered NPC, in id order (f may not change the registry).
    template <class F>
    void ForEachNpc(F&& f) const {
        for (const auto& entry : m_mapNpc)
            if (entry.second) f(entry.second.GetPtr());
    }
    // Every registered NPC, in id order (a copy).
    std::vector<CNpc*> GetNpcs() const {
        std::vector<CNpc*> npcs;
        for (const auto& entry : m_mapNpc) npcs.push_back(entry.second.GetPtr());
        return npcs;
    }
    // Every social item in view, in id order (a copy).
    std::vector<CSocialItemObject*> GetSocialItemObjects() const {
        std::vector<CSocialItemObject*> items;
        for (const auto& entry : m_mapSocialItemObject) items.push_back(entry.second.GetPtr());
        return items;
    }
    int GetDropObjectCount() const { return static_cast<int>(m_mapDropObject.size()); }
    // Every registered drop with its serial, in serial order.
    template <class F>
    void ForEachDropObject(F&& f) const {
        for (const auto& entry : m_mapDropObject)
            if (entry.second) f(entry.first, entry.second.GetPtr());
    }

    // --- Monsters and NPCs (CObjectMngMonsters.cpp) ----------------------------------
    // A registered monster (or NPC) of the ID is moved and returned; a
    // despawned table ID gives null. The rows (monster, parts, AI script
    // when it runs one) are checked before the entity is made; a later
    // failure (the AI script) removes the entity again: null, nothing left.
    CMonster* CreateMonster(const hkvVec3& position, std::uint32_t id, std::uint32_t tableId, const char* name,
                            const char* objectKey);
    // Display names are cut at a character to 31 UTF-16 units (logged).
    static constexpr std::size_t kMonsterNameUnits = 31;
    CNpc* CreateNpc(const hkvVec3& position, std::uint32_t id, std::uint32_t tableId, const char* name);
    // A monster whose broken part ends its transform motion: at the play
    // scene's next update (RecreateQueuedMonsters) it is removed and the
    // monster of its pending table id is created in its place (same id,
    // position, yaw, target, sector and HP; its super-armour gauge capped at
    // the new form's maximum). Queued once.
    void QueueMonsterTransform(std::uint32_t id);
    void RecreateQueuedMonsters();
    int GetQueuedTransformCount() const { return static_cast<int>(m_listTransform.size()); }
    void AddDespawnedMonster(std::uint32_t tableId);
    void AddDespawnedNpc(std::uint32_t tableId);
    void EnableAllMonsterAi();
    // Exempts the monsters of a table ID (decimal text) from far clipping.
    void AddClipCheckIgnoreMonster(const char* tableId);
    void AddClipCheckIgnoreEntityByObjectKey(const char* objectKey);
    // The super-armour break timing of a party-revise group for the own
    // party's size (1 without a party, at most 4): the row's delay, else 5 s.
    static float GetPartyReviseTime(std::uint32_t reviseGroup, int otherMembers);
    // NPCs the server announced, built one per 0.5 s by CreatePendingNpc.
    struct NpcInfo {
        std::uint32_t id = 0;
        hkvVec3 position;
        float yaw = 0.0f;
        std::uint32_t tableId = 0;
        std::uint32_t waypoint = 0;
        std::uint32_t sector = 0;
    };
    // Builds (or finds) the monster of a monster-info record and applies
    // its state: spawn box, summoner, level and name, hit points, motion,
    // stats and buffs.
    void ApplyMonsterInfo(const STMonsterInfo& info);
    // Helper names "%s(%s)" are cut at a character to 127 UTF-16 units.
    static constexpr std::size_t kHelperNameUnits = 127;
    bool AddPendingNpc(const NpcInfo& info);
    bool RemovePendingNpc(std::uint32_t id);
    int GetPendingNpcCount() const { return static_cast<int>(m_listPendingNpc.size()); }
    void CreatePendingNpc(float timeDelta);
    // Kind 0 monster, 1 NPC: takes the next client object ID
    // (CMover::m_sCreateMonsterID) and creates the object facing the yaw.
    CMoverEx* CreateSpawnBoxObject(std::uint8_t kind, int tableId, const hkvVec3& position, float yaw, int waypoint,
                                   int sector);
    // Players (CObjectMngPlayers.cpp). A registered, created player of the
    // ID is moved and returned; a class outside 1..9 gives null (logged); a
    // class without its character-info row gives the bare, registered
    // player (logged). The three values after the ID are not used.
    CPlayer* CreatePlayer(const hkvVec3& position, const char* name, std::uint8_t playerClass, std::uint32_t id,
                          std::uint8_t unusedA, std::uint8_t unusedB, std::uint32_t unusedC, bool localPlayer,
                          bool registerInteraction = true, std::pair<int, int> equalizer = {0, 0});
    // The two halves of CreatePlayer, which the deferred character loader
    // runs frames apart: the registered entity with its character-info row
    // and components (null for a wrong class, logged), then body, physics,
    // collision, motion, placement and group views (false without the row,
    // logged).
    CPlayer* CreatePlayerEntity(const hkvVec3& position, const char* name, std::uint8_t playerClass,
                                std::uint32_t id, bool localPlayer, bool registerInteraction = true,
                                std::pair<int, int> equalizer = {0, 0});
    bool FinishPlayerCreation(CPlayer* player);
    // A model of the out-game panels (character-info key class x 1000 + 100).
    CPlayer* CreateOutGamePlayer(const hkvVec3& position, const char* name, std::uint8_t playerClass,
                                 std::uint32_t id);
    // The effect description and action data of the row for the current
    // place ("_District" in a district, "_Lobby" in the lobby).
    static void GetCharacterResourcePaths(const TB_CHARACTER_INFO* row, std::string* effectPath,
                                          std::string* actionPath);

    // A player the server announced that is not built yet: where it stands,
    // its stat block (positions 1..10 whole numbers, 11 and 12 floats), its
    // buffs and one further value revival clears. The pending-player queue
    // owns the records; the registry answers the updates for them.
    struct PendingPlayer {
        static constexpr int kIntegerStats = 10;
        static constexpr std::size_t kMaxBuffs = 128;
        struct Buff {
            std::uint32_t buffId = 0;
            float time = 0.0f;
            std::uint8_t stack = 0;
            std::uint32_t caster = 0;
            std::uint8_t effectShown = 0;
        };
        hkvVec3 position;
        std::int32_t stats[kIntegerStats] = {};
        float floatStats[2] = {};
        std::vector<Buff> buffs;
        std::uint32_t further = 0;
        // The player-info record the player is built from (its position is
        // `position`, which moves keep current) and its place in the queue.
        STCharInfoEx info;
        std::uint64_t order = 0;
    };
    PendingPlayer& AddPendingPlayer(std::uint32_t id);
    // Queues a copy of the record; false (the first record stays) when that
    // object id is pending already.
    bool AddPendingPlayer(const STCharInfoEx& info);
    bool IsPendingPlayer(std::uint32_t id) const { return m_mapPendingPlayer.count(id) != 0; }
    int GetPendingPlayerCount() const { return static_cast<int>(m_mapPendingPlayer.size()); }
    PendingPlayer* FindPendingPlayer(std::uint32_t id);
    void DropPendingPlayer(std::uint32_t id);
    // Empties the queue and the boardings that waited for it.
    void ClearPendingPlayers() {
        while (!m_mapPendingPlayer.empty()) _KeepPendingRecord(m_mapPendingPlayer.begin());
        m_vecTransportTake.clear();
    }
    // Records kept for reuse: the registry starts with kKeptPendingRecords
    // of them (the largest visible-player budget and the hide margin,
    // twice); a player that leaves the queue gives its record back, and the
    // next one queued takes it, so a crowd moving in and out of view makes
    // no new records. No more than kKeptPendingRecords are kept.
    static constexpr std::size_t kKeptPendingRecords = 2 * (50 + 10);
    std::size_t GetKeptPendingRecordCount() const { return m_vecSparePending.size(); }
    bool UpdatePendingPlayerPosition(std::uint32_t id, const hkvVec3& position, std::uint32_t facing);
    // False (and logged) for a stat code the block has no place for, or a
    // value its whole-number place cannot hold (see ServerNumbers).
    bool UpdatePendingPlayerStat(std::uint32_t id, std::uint16_t code, float value);
    // Whether UpdatePendingPlayerStat takes the value for the code (a code
    // the block has no place for passes: it is refused on its own).
    static bool IsPendingPlayerStatValue(std::uint16_t code, float value);
    bool SetPendingPlayerBuff(std::uint32_t id, std::uint32_t buffId, float time, std::uint8_t stack,
                              std::uint32_t caster, std::uint8_t effectShown);
    bool RevivePendingPlayer(std::uint32_t id);

    // The social-item use of a player not built yet: at most one per player.
    struct SocialItemUseInfo {
        std::uint32_t playerId = 0;
        std::uint16_t socialItemId = 0;
        std::uint32_t objectId = 0;
        std::uint8_t first = 0;
        std::uint8_t second = 0;
        bool operator==(const SocialItemUseInfo&) const = default;
    };
    void AddSocialItemUseInfo(std::uint32_t playerId, std::uint16_t socialItemId, std::uint32_t objectId,
                              std::uint8_t first, std::uint8_t second);
    bool HasSocialItemUseInfo(std::uint32_t playerId) const;
    // The record, removed; all zeros when there is none.
    SocialItemUseInfo TakeSocialItemUseInfo(std::uint32_t playerId);
    // The object id of the local player's own social item (0 when none).
    std::uint32_t GetCurrentSocialItemID() const { return m_dwCurrentSocialItemID; }
    void SetCurrentSocialItemID(std::uint32_t id) { m_dwCurrentSocialItemID = id; }

    void AddReservedMonsterMotion(std::uint32_t id, std::int16_t first, std::int16_t second);
    void ApplyReservedMonsterMotions(std::uint32_t id, VisBaseEntity_cl* entity);
    void ClearReservedMonsterMotions() { m_listReservedMotion.clear(); }

    // --- Destruction ----------------------------------------------------------------
    void DestroyMyPlayer();
    bool DestroyPlayer(std::uint32_t id);
    void DestroyAllPlayer(bool clearPending);
    bool DestroyMonster(std::uint32_t id);
    void DestroyAllMonster();
    bool DestroyNpc(std::uint32_t id);
    void DestroyAllNpc();
    bool DestroyAkashicObject(std::uint32_t id);
    bool DestroyPersonalShopObject(std::uint32_t id);
    void DestroyAllPersonalShopObject();
    void DestroyAllSocialItemObject();
    void DestroyAllGachaEffectObject();
    void DestroyAllDropObject();
    void DestroyAllInteractiveObject();

    // Whole-registry clears, each one fixed list of steps.
    void DeleteAll();
    void DestroyAllForWorldChange();
    void DestroyAllForChannelChange();
    // The world manager's two steps of a world change: before the scene
    // changes (the player's reset for a new place, interactive objects
    // dropped) and once the new world has loaded (objects of the old world
    // gone, map icons rebuilt from the new portals).
    void BeforeSceneChange();
    void ResetForNewWorld();

    // Asks for an object's destruction at the next frame stage: nonzero when
    // listed (once), 0 when no object has the ID.
    int AddDestoryObject(std::uint32_t id);
    int GetDestroyRequestCount() const { return static_cast<int>(m_listDestroyObject.size()); }
    // The frame stage "Object"; it ends with the diagnostic overlays that the
    // console commands "GameObjectList" and "MonsterList" switch on
    // (GameObject/Registry/GameObjectConsoleActions.h).
    void Update(float timeDelta);
    void ShowMonsterAiDebugText();

    // --- Crowds (CObjectMngCrowds.cpp) ----------------------------------------------
    // Once a second: ranks built and pending players together, builds the
    // best pending one inside the budget of the object-visibility option
    // (one per call), turns built players ranked at budget + 10 or later back
    // into pending records, and boards the players whose boarding waited.
    void UpdatePendingPlayers(float timeDelta);
    // Players that come into view are built over several frames by the
    // deferred character loader: with "Async Loading" on, in a district.
    static bool IsDeferredLoadingPlace();
    static constexpr float kPendingPlayerPace = 1.0f;
    // How often the standing grid is rebuilt (seconds).
    static constexpr float kStandingGridPace = 1.0f;
    // Built players ranked from budget + this on go back to pending.
    static constexpr int kPendingHideMargin = 10;
    // The visible-player budget of an object-visibility option (values
    // outside 0..2 count as 0).
    static int GetVisiblePlayerBudget(int option);
    // A boarding of a pending player, kept until the player is built; none
    // for an id that is not pending.
    void AddTransportTake(std::uint32_t id, std::uint16_t transportId, float elapsed);
    int GetTransportTakeCount() const { return static_cast<int>(m_vecTransportTake.size()); }
    // One player of the ranking: pending or built, where it stands, its league.
    struct PendingCandidate {
        std::uint32_t id = 0;
        hkvVec3 position;
        std::uint32_t leagueId = 0;
        std::uint64_t order = 0;
    };
    // Pending records in queue order, then built players of a class other
    // than 0 (in id order); true when the list is not empty.
    bool CollectPendingPlayerCandidates(std::vector<PendingCandidate>& list) const;
    // Party members, then friends, then league mates, then everyone else;
    // nearest first inside each group, ties in the order collected.
    static void SortPendingPlayerCandidates(const hkvVec3& myPosition, std::uint32_t myLeagueId,
                                            IPlayerCommunity* community, std::vector<PendingCandidate>& list);
    // Not built and ranked under the budget: show; built and ranked at
    // budget + 10 or later: hide.
    void SplitPendingPlayerCandidates(const std::vector<PendingCandidate>& list, int budget,
                                      std::vector<std::uint32_t>& hide, std::vector<std::uint32_t>& show) const;

    // Five times a second: other players and monsters by distance to the
    // local player are drawn, drawn with frame skipping, or hidden (status
    // 0x40000), and the nearest few get particle effects.
    void UpdateMoverVisibilityBudget(float timeDelta);
    static constexpr float kVisibilityBudgetPace = 0.2f;
    static constexpr std::uint32_t ST_HIDDEN_BY_BUDGET = 0x40000;
    static constexpr std::uint32_t ST_STEALTH = 0x2000;
    static constexpr std::uint32_t ST_OUT_OF_VIEW = 0x1000;
    // The shown-mover budget and squared frame-skip distance of an
    // object-visibility option, and the particle budget of a particle option
    // (values outside 0..2 count as 0).
    struct ObjectVisibilityRow {
        int shownMovers;
        float frameSkipDistanceSq;
    };
    static ObjectVisibilityRow GetObjectVisibilityRow(int option);
    static int GetParticleBudget(int option);
    // Monsters larger than this (bounding-box half-diagonal) never skip frames.
    static constexpr float kLargeMonsterHalfDiagonal = 200.0f;
    static constexpr float kFrameSkipShare = 0.1f;
    // False when the box lies wholly outside one plane of the frustum.
    static bool IsBoxInFrustum(const VisFrustum_cl& frustum, const hkvAlignedBBox& box);
    // Scene-wide switches: particle level of the players, particles and
    // visibility of all players, and of all monsters, NPCs and akashic objects.
    void SetPlayerParticleLevel(std::uint8_t level);
    void SetMoverParticlesVisible(std::uint8_t flag);
    void SetNpcMarksVisible(std::uint8_t flag);
    // Every player back to its stand motion, summons faded out (cutscene start).
    void ResetPlayerMotions();
    // The end of a cutscene: the own player and every other player shown
    // again when its status bit 1 is set, its summons faded out.
    void RestorePlayersAfterCutscene();
    // The monsters of a table id and owner play the named animation.
    void PlaySummonAnimation(std::uint32_t monsterId, std::uint32_t ownerId, const char* animation);
    // The current place is a versus maze.
    static bool IsVersusMaze();

    // Nearest-first order of two positions to a reference point (squared
    // distances), for a stable sort.
    static bool IsNearer(const hkvVec3& reference, const hkvVec3& a, const hkvVec3& b);

    // --- Hit collision and action triggers -----------------------------------------
    // Reads a hit-collision file into the mover; false when the file cannot
    // be read or has no root element.
    bool LoadHitCollision(CMover* mover, const char* path);
    void ReloadAllActionTriggerFiles();
    void ReloadActionTriggers(VisTypedEngineObject_cl* object);

    // --- Projectiles and chain lightnings -----------------------------------------
    int AddProjectile(std::uint32_t sessionId, GameProjectile* projectile);
    GameProjectile* GetProjectile(std::uint32_t sessionId) const;
    bool RemoveProjectile(std::uint32_t sessionId);
    void ClearProjectiles();
    int GetProjectileCount() const { return static_cast<int>(m_mapProjectile.size()); }
    int AddChainLightning(std::uint32_t sessionId, ChainLightning* chain);
    ChainLightning* GetChainLightning(std::uint32_t sessionId) const;
    bool RemoveChainLightning(std::uint32_t sessionId);
    void RemoveChainLightningsOfOwner(const CMover* mover);
    void ClearChainLightnings(bool dispose);

    // --- Player part loads ----------------------------------------------------------
    // The running or finished load of the key, or a new one; null when it
    // cannot start. The pointer is good for the call only: loads end when
    // they expire or the world is reset, so holders keep the key and ask
    // again.
    CPlayerDynamicLoading* RequestDynamicLoading(std::uint32_t partKey, std::uint8_t option);
    void CancelAllDynamicLoading();
    int GetDynamicLoadQueueSize() const { return static_cast<int>(m_listDynamicLoadQueue.size()); }
    // True while the load of the key has not finished.
    bool IsDynamicLoadRunning(std::uint32_t partKey) const { return m_mapDynamicLoading.count(partKey) != 0; }
    int GetDynamicLoadedCount() const { return static_cast<int>(m_mapDynamicLoaded.size()); }

    // --- World services ---------------------------------------------------------------
    void LoadFactionRelations();
    std::uint8_t GetFactionRelation(std::uint8_t asking, std::uint8_t other) const;
    // Appends the local player, the players and the monsters, except one.
    // With an area, only those within its reach (CMover::IsBeyondAttackReach)
    // and the mover of ID keepId (when not 0), tested as they are met.
    void CollectMovers(std::vector<CMoverEx*>& list, const CMoverEx* except, const tagATTACK_AREA* within = nullptr,
                       std::uint32_t keepId = 0) const;
    float GetBlockingOverlap(CMover* mover) const;
    void SnapMoverToGround(CMover* mover);
    void SnapAllObjectsToGround();

    // ===== Server monsters and spawn boxes =====
    // Object IDs from here up belong to monsters the client made itself
    // (the plug-in's spawn counter starts here, script monsters above it);
    // the server's monsters stay below.
    static constexpr std::uint32_t kFirstClientMonsterID = 4200000000u;
    static bool IsServerMonsterID(std::uint32_t id) { return id < kFirstClientMonsterID; }
    // The registered monsters the server announced (client-made ones are
    // not counted). The play scene spawns its client monsters only while
    // this is 0.
    int GetServerMonsterCount() const;
    // ===== end of server monsters and spawn boxes block =====


    // ===== Drops and world objects =====
    // A drop as the drop handler hands it over.
    struct DropObjectInfo {
        std::uint32_t itemId = 0;  // also the drop's object id
        std::uint32_t amount = 0;  // the drop list's count, whole
        std::uint64_t serial = 0;  // the server's identity of the drop (low word first)
        hkvVec3 position;
        float startValue = 0.0f;  // the drop's delay before it appears
        std::uint32_t pickup = 0;
        std::uint32_t big = 0;  // non-zero: the large ether effects
    };
    // The drop of the serial (a known serial: the drop as it is), or null
    // when the item or its classification has no row.
    CDropObject* CreateDropObject(const DropObjectInfo& info);
    bool DestroyDropObject(std::uint64_t serial);
    // An akashic object at the position (a known id: moved there); null
    // when the card or its parts row is missing. An empty name takes the
    // card's UI text.
    CAkashicObject* CreateAkashicObject(const hkvVec3& position, std::uint32_t id, std::uint32_t tableId,
                                        const char* name);
    // ===== end of drops and world objects block =====

    // ===== View leftovers =====
    // ===== end of view leftovers block =====

    // ===== Item entities and stats =====
    // ===== end of item entities and stats block =====

    // ===== Gestures, furniture and forms =====
    // ===== end of gestures, furniture and forms block =====

    // ===== Login leftovers =====
    // ===== end of login leftovers block =====

    // ===== Script leftovers =====
    // ===== end of script leftovers block =====

private:
    // Object IDs compared as signed values.
    struct IdLess {
        bool operator()(std::uint32_t a, std::uint32_t b) const {
            return static_cast<std::int32_t>(a) < static_cast<std::int32_t>(b);
        }
    };
    template <class T>
    using IdMap = std::map<std::uint32_t, VSmartPtr<T>, IdLess>;

    // The maps GetMoverObject searches, in its order after the local player.
    enum class Searched : std::uint8_t { Player, Monster, Npc, Akashic, Interactive, SocialItem };
    struct ReservedMotion {
        std::uint32_t id;
        std::int16_t first;
        std::int16_t second;
    };

    // The object of a reference, or null once it has left the engine.
    template <class T>
    static T* _Live(const VSmartPtr<T>& p) {
        T* object = p.GetPtr();
        return object && !object->IsRemoved() ? object : nullptr;
    }
    template <class T>
    bool _Insert(IdMap<T>& map, std::uint32_t id, T* object, const char* kind);
    void _Reindex(std::uint32_t id);
    // Creates the entity, gives it its ID, table ID, name and key, and registers it.
    CMoverEx* _CreateAndAppend(const char* className, const hkvVec3& position, std::uint32_t id, const char* name,
                               const char* objectKey, std::uint32_t tableId);
    CPlayer* _MoveRegisteredPlayer(std::uint32_t id, const hkvVec3& position);
    CPlayer* _NewPlayer(const char* className, const hkvVec3& position, std::uint32_t id, std::uint16_t key,
                        const char* name, std::uint8_t playerClass, bool registerInteraction);
    void _FinishPlayerBody(CPlayer* player, const TB_CHARACTER_INFO& row, const std::string& resource,
                           bool showBaseParts);
    void _FinishPlayerMotion(CPlayer* player, const std::string& resource);
    void _RemoveFromGame(CMoverEx* object);
    // A maze monster of push-out mode 2 pushes the local player out of it.
    void _PushOutLocalPlayer(CMonster& monster, const TB_MONSTER& row, int mazeKind);
    void _ForgetDestroyRequest(std::uint32_t id);
    void _FireSpawnEvent(ScriptFunction event, VisBaseEntity_cl* entity);
    // Removes every object of a map (each first handed to `before`) from the
    // destroy requests, the collection and the engine, and empties the map.
    template <class T, class Before = void (*)(std::uint32_t, T*)>
    void _DestroyAllOfMap(IdMap<T>& map, Before before = [](std::uint32_t, T*) {});
    void _AdvanceDynamicLoading(float timeDelta);
    void _ExpireDynamicLoading();
    void _DestroyRequestedObjects();
    void _ShowOverlays();
    // Once a pace: the standing grid from the local player and the monsters
    // (a standing monster whose cell is taken is told a free one nearby).
    void _RebuildStandingGrid(float timeDelta);
    // Steps of the whole-registry clears.
    void _ReleaseLocalPlayerWorldState();
    void _ClearChainLightningsDisposing() { ClearChainLightnings(true); }
    void _DestroyAllPlayerAndPending() { DestroyAllPlayer(true); }
    void _DestroyAllMonsterInMaze();
    void _NotifyTriggerDetectors();
    void _LocalPlayerBeforeSceneChange();
    void _ClearClipCheckIgnoreMonsters() { m_vecClipCheckIgnoreMonster.clear(); }
    void _ResetCamera();
    void _LocalPlayerSceneChanged();
    void _ForgetDespawnedObjects();
    void _ClearMapIconCategories();
    void _RemoveAllPlayersQuietly();
    void _AddPortalMapIcons();
    using Step = void (CObjectMng::*)();
    void _RunSteps(const Step* steps, std::size_t count);

    class OptionObjects;
    struct OptionObjectsDeleter {
        void operator()(OptionObjects* objects) const;
    };
    std::unique_ptr<OptionObjects, OptionObjectsDeleter> m_pOptionObjects;
    std::uint32_t m_dwNextMonsterID = kFirstScriptMonsterID;
    VSmartPtr<CMyPlayer> m_pMyPlayer;
    IdMap<CPlayer> m_mapPlayer;
    IdMap<CMonster> m_mapMonster;
    IdMap<CNpc> m_mapNpc;
    IdMap<CAkashicObject> m_mapAkashicObject;
    IdMap<CPersonalShopObject> m_mapPersonalShopObject;
    IdMap<CSocialItemObject> m_mapSocialItemObject;
    IdMap<CGachaEffectObject> m_mapGachaEffectObject;
    std::map<std::uint64_t, VSmartPtr<CDropObject>> m_mapDropObject;
    // Counted like the others: an interactive object may end by itself.
    IdMap<CInteractiveObject> m_mapInteractiveObject;
    std::vector<std::uint32_t> m_listDestroyObject;
    std::vector<std::uint32_t> m_listTransform;
    std::vector<std::uint32_t> m_listDespawnMonster;
    std::vector<std::uint32_t> m_listDespawnNpc;
    std::vector<NpcInfo> m_listPendingNpc;
    float m_fNpcPacing = 0.0f;
    float m_fStandingGridPacing = 0.0f;
    std::map<std::uint16_t, std::uint8_t> m_mapFactionRelation;
    std::map<std::uint32_t, VSmartPtr<GameProjectile>> m_mapProjectile;
    std::map<std::uint32_t, VSmartPtr<ChainLightning>> m_mapChainLightning;
    VisionResourceCreator_cl m_ResourceCreator;
    std::list<CPlayerDynamicLoading*> m_listDynamicLoadQueue;
    std::unordered_map<std::uint32_t, std::unique_ptr<CPlayerDynamicLoading>> m_mapDynamicLoading;
    std::unordered_map<std::uint32_t, std::unique_ptr<CPlayerDynamicLoading>> m_mapDynamicLoaded;
    std::uint8_t m_bAlive = 1;
    std::vector<std::uint32_t> m_vecClipCheckIgnoreMonster;
    bool m_bDetached = false;  // made by a script: holds no plug-in slot or callback
    std::vector<ReservedMotion> m_listReservedMotion;
    std::map<std::uint32_t, PendingPlayer> m_mapPendingPlayer;
    std::vector<std::map<std::uint32_t, PendingPlayer>::node_type> m_vecSparePending;
    // Takes the record out of the queue and keeps it for reuse (or lets it go
    // when kKeptPendingRecords are kept already).
    void _KeepPendingRecord(std::map<std::uint32_t, PendingPlayer>::iterator it);
    // Makes the kept records when the registry is made.
    void _PrepareSparePending();
    // The lists the paced ranking passes fill anew each time; their room is
    // kept, so a pass allocates nothing once the crowd has been seen.
    std::vector<PendingCandidate> m_vecPendingCandidates;
    std::vector<std::uint32_t> m_vecPendingHide;
    std::vector<std::uint32_t> m_vecPendingShow;
    struct BudgetCandidate {
        CMoverEx* mover;
        CMonster* monster;  // null for players
        CPlayer* player;    // null for monsters
        float distanceSq;
    };
    std::vector<BudgetCandidate> m_vecBudgetCandidates;
    std::uint64_t m_nPendingOrder = 0;
    float m_fPendingPlayerPacing = 0.0f;
    float m_fVisibilityBudgetPacing = 0.0f;
    struct TransportTake {
        std::uint32_t id;
        std::uint16_t transportId;
        float elapsed;
    };
    std::vector<TransportTake> m_vecTransportTake;
    std::vector<SocialItemUseInfo> m_vecSocialItemUseInfo;
    std::uint32_t m_dwCurrentSocialItemID = 0;
    // ---- Members of the server monsters and spawn boxes block ----
    // ---- end of server monsters and spawn boxes members ----
    // ---- Members of the world change block ----
    // ---- end of world change members ----
    // ---- Members of the drops and world objects block ----
    // ---- end of drops and world objects members ----
    // ---- Members of the view leftovers block ----
    // ---- end of view leftovers members ----

    // ---- Members of the item entities and stats block ----
    // ---- end of item entities and stats members ----

    // ---- Members of the gestures, furniture and forms block ----
    // ---- end of gestures, furniture and forms members ----

    // ---- Members of the login leftovers block ----
    // ---- end of login leftovers members ----

    // ---- Members of the script leftovers block ----
    // ---- end of script leftovers members ----
    // GetMoverObject's answer per ID (the first searched map that holds it),
    // with its kind and removed flag.
    ObjectIdIndex m_Index;
    // Every registry alive, so that an entity leaving the engine flags its
    // index entries wherever it is registered.
    CObjectMng* m_pNextRegistry = nullptr;
    static inline CObjectMng* s_pFirstRegistry = nullptr;
    void _LinkRegistry();
    void _UnlinkRegistry();
};

// Created by start-up, deleted by shutdown; null outside that time.
inline CObjectMng* g_pObjectMng = nullptr;
