// The minimap's markers: which world things become icons of which category
// and frame, the per-redraw collection of the frame lists, and the edge
// placement with its arrows.
#include <cmath>

#include "Combat/InterActionManager.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CParty.h"
#include "Manager/CQuestMgr.h"
#include "Network/Records/LeagueRecords.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "UI/Dialog/Map/MapMarkerRules.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Map/MinimapAdapters.h"
#include "UI/Dialog/Hud/TargetUI_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

using MinimapAdapters::HUDEntityAdapter;
using MinimapAdapters::HUDFlagAdapter;

// Half-widths of the square around the clip origin. With an arrow list, PlaceEntity pins from 100
// on; without one it leaves entities out from 120 on, so plain icons reach a little further out
// than pinned ones.
constexpr float kArrowLimit = 100.0f;
constexpr float kPlainLimit = 120.0f;
// The edge search starts at most this many map units from the player. 7 forward steps of 6 cover
// 42 units, so it can come in to 98, just below kArrowLimit when one map unit is one clip unit.
// Changing one of these constants alone can leave the edge out of reach.
constexpr float kEdgeStart = 140.0f;
constexpr int kForwardSteps = 7;
constexpr float kForwardStep = 6.0f;
constexpr int kBackSteps = 6;
constexpr float kSpawnIconSeconds = 3.0f;
// Paired by index with kQuestKinds: category 11 takes kind 0, 12 kind 1, 17 kind 3, 21 kind 2, 22
// kind 4 and 23 kind 5. _CollectMarkers walks both arrays with one index up to 6, so they must
// keep the same length and order.
constexpr int kQuestCategories[] = {11, 12, 17, 21, 22, 23};
constexpr int kQuestKinds[] = {0, 1, 3, 2, 4, 5};

bool IsQuestCategory(int category) {
    for (const int c : kQuestCategories)
        if (c == category) return true;
    return false;
}

// The kind byte of the current maze record (0 outside mazes or without one).
int CurrentMazeRecordKind() { return g_bInMaze ? g_nCurrentMazeKind : 0; }

// Read from the resource handler, not from the global that CurrentMazeRecordKind uses, and not
// tied to g_bInMaze. GatherCategoryEntities uses this one; the party filter and the dropping of
// edge icons use the other.
int CurrentMazeKind() { return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind() : 0; }

// Without a sector handler no position counts as inside, so in a maze that filters by sector the
// movers tested here get no icon.
bool InCurrentSector(const hkvVec3& position) { return g_pSectorHandler && g_pSectorHandler->IsInCurrentSector(position); }

// A mover-backed entity: its position follows a live mover, so without one
// it has no place this redraw.
bool FollowsMover(const VUserInterfaceMapEntity& entity) {
    return dynamic_cast<const HUDEntityAdapter*>(&entity) != nullptr ||
           entity.m_uSourceKind == VUserInterfaceMapEntity::kSourceMover;
}

hkvVec3 Flat(const hkvVec2& v) { return hkvVec3(v.x, v.y, 0.0f); }

// Takes a map position, not a clip position. Both comparisons are strict, here and in OutsideClip,
// so a point at exactly 100 is neither inside nor outside. PlaceEntity's backward walk relies on
// this: it passes over 100 and stops at the first point beyond it.
bool InsideClip(const Scaleform::Render::Matrix2F& m, const hkvVec2& p) {
    float x = p.x, y = p.y;
    m.Transform(p.x, p.y, x, y);
    return std::fabs(x) < kArrowLimit && std::fabs(y) < kArrowLimit;
}

bool OutsideClip(const Scaleform::Render::Matrix2F& m, const hkvVec2& p) {
    float x = p.x, y = p.y;
    m.Transform(p.x, p.y, x, y);
    return std::fabs(x) > kArrowLimit || std::fabs(y) > kArrowLimit;
}

// Drops the last entry of a frame list (the entity just placed).
void DropLast(MapIconFrameList& list) { list.RemoveLast(); }

}  // namespace

// ---- Frame values

int MiniMapControl_cl::MonsterFrameValue(const CMonster& monster) {
    // The quest target frame is the one right after the plain frame of the rank: rank value 9
    // gives 9, or 10 for a quest target. CollectCategory therefore compares the rank value itself,
    // not this sum, when it decides who may stay at the edge.
    const TB_MONSTER* row = monster.GetMonsterRow();
    if (!row) return 0;
    int value = MapMarkerRules::MonsterRankValue(row->grade);
    if (CQuestMgr::GetInstance().IsQuestTargetMonster(*row)) value += 1;
    return value;
}

int MiniMapControl_cl::QuestMarkFrameValue(int state) { return MapMarkerRules::MinimapQuestMarkValue(state); }

int MiniMapControl_cl::PortalFrameValue(int jumpType, int effectType, int current) {
    return MapMarkerRules::PortalValue(jumpType, effectType, current);
}

// ---- Adding

void MiniMapControl_cl::AddMoverIcon(std::uint32_t objectId) {
    // Sorts a mover into a category by its runtime class. An entity is looked up by id before one
    // is created, so repeated calls for the same object refresh or keep its entry in that
    // category.
    CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(objectId) : nullptr;
    if (!mover) {
        // A party or force member not in sight yet: its entity waits for it.
        if (g_pObjectMng && objectId != 0 && !GetCategoryList(1)->FindById(static_cast<int>(objectId)) &&
            (CParty::GetInstance().FindPartyUser(objectId) || CForceMgr::GetInstance().FindMember(objectId) ||
             objectId == g_pObjectMng->GetMyPlayerID()))
            GetCategoryList(1)->Add(new HUDEntityAdapter(static_cast<int>(objectId)));
        return;
    }
    CMoverEx* object = mover;
    const int id = static_cast<int>(object->GetID());
    if (auto* npc = dynamic_cast<CNpc*>(object)) {
        // Frame and label are written on each call, also for an entity that already exists, so
        // calling again is enough to refresh an NPC's icon. An NPC without a table row gets none.
        const TB_NPC* row = npc->GetNpcRow();
        if (!row) return;
        MapEntityList& list = *GetCategoryList(5);
        VUserInterfaceMapEntity* entity = list.FindById(id);
        if (!entity) list.Add(entity = new HUDEntityAdapter(id));
        entity->m_iFrame = row->markerFunctionType;
        entity->SetLabel(MapMarkerRules::MinimapNpcLabel(*row, npc->GetName()));
        return;
    }
    if (auto* monster = dynamic_cast<CMonster*>(object)) {
        const TB_MONSTER* row = monster->GetMonsterRow();
        if (!row || !g_pObjectMng) return;
        // Icon types 6, 10 and 8 go to category 8 with frames 0, 2 or 3, and 4. Type 12 goes to
        // category 6, and types 0, 3 and 4 to 6 or 5 by hostility. Other types get no marker.
        int category = 0;
        int frame = 0;
        switch (row->mapIconType) {
        case 6: category = 8; break;
        case 10: {
            category = 8;
            // The local player's own helper, or another member's.
            const SummonedHelperData* helper =
                CCommunityManager::GetInstance().GetHelperDatacontroller().FindSummonedHelper(object->GetID());
            const CMyPlayer* me = GetMyPlayer();
            frame = helper && me && helper->ownerId == me->GetID() ? 2 : 3;
            CDebugLog::ShowLog(2, "MiniMap>> helper %u marked with frame %d (%s)", object->GetID(), frame,
                               frame == 2 ? "the own helper" : "no own helper");
            break;
        }
        case 8: category = 8, frame = 4; break;
        case 0:
        case 3:
        case 4: {
            CMyPlayer* player = GetMyPlayer();
            if (!player) return;
            // CurrentMazeRecordKind also answers 0 outside mazes, so g_bInMaze has to be tested as
            // well; without it this rule would hide flagged monsters in the open world too.
            if (g_bInMaze && CurrentMazeRecordKind() == 0 && row->flags != 0) return;
            // Hostility is read once, when the icon is added. RemoveObjectIcon does not repeat the
            // test but clears the id from both 5 and 6, so it works whatever the relation is by
            // then.
            category = player->IsEnemy(monster) ? 6 : 5;
            break;
        }
        case 12: category = 6; break;
        default: return;
        }
        MapEntityList& list = *GetCategoryList(category);
        VUserInterfaceMapEntity* entity = list.FindById(id);
        if (!entity) list.Add(entity = new HUDEntityAdapter(id));
        // For category 6 this value does not last: CollectCategory sets the frame from
        // MonsterFrameValue at each redraw. In categories 5 and 8 it stays as set here.
        entity->m_iFrame = frame;
        return;
    }
    // Membership is not tested here. CollectPartyMembers decides at each redraw which entities of
    // category 1 are shown, so a player who belongs to neither party nor force can sit in the list
    // without an icon.
    if (auto* player = dynamic_cast<CPlayer*>(object)) {
        if (!GetCategoryList(1)->FindById(static_cast<int>(player->GetID())))
            GetCategoryList(1)->Add(new HUDEntityAdapter(static_cast<int>(player->GetID())));
        return;
    }
    if (auto* social = dynamic_cast<CSocialItemObject*>(object)) {
        if (!GetCategoryList(18)->FindById(static_cast<int>(social->GetID())))
            GetCategoryList(18)->Add(new HUDEntityAdapter(static_cast<int>(social->GetID())));
    }
}

void MiniMapControl_cl::AddObjectIcon(VEventObject* object) {
    if (!object) return;
    const int id = static_cast<int>(object->GetID());
    // A spawn flag is short-lived: its id goes into m_TimedIcons together with the 3 second span.
    // There is no lookup by id here, unlike for portals, so each call creates a new flag and a new
    // timed entry.
    if (auto* spawn = dynamic_cast<VMonsterSpawnBox*>(object)) {
        auto* flag = new HUDFlagAdapter(id);
        flag->m_uSourceKind = VUserInterfaceMapEntity::kSourceEventBox;
        // The box position is stored next to the id because HUDFlagAdapter falls back on it when
        // neither an event box nor a mover answers to that id any more.
        flag->m_vBoxPosition = spawn->GetPos();
        m_TimedIcons.push_back({0.0f, kSpawnIconSeconds, static_cast<std::uint32_t>(object->GetID())});
        GetCategoryList(15)->Add(flag);
        return;
    }
    // A portal without effect info gets no icon. For one already listed only the frame is worked
    // out again, with its present frame as an input; the position keeps the value from the first
    // call.
    if (auto* portal = dynamic_cast<VPortalBox*>(object); portal && portal->IsExistEffectInfo()) {
        MapEntityList& list = *GetCategoryList(4);
        VUserInterfaceMapEntity* entity = list.FindById(id);
        if (!entity) {
            entity = new HUDFlagAdapter(id);
            entity->m_uSourceKind = VUserInterfaceMapEntity::kSourceEventBox;
            entity->m_vBoxPosition = portal->GetPos();
            list.Add(entity);
        }
        entity->m_iFrame = PortalFrameValue(portal->GetJumpType(), portal->GetEffectType(), entity->m_iFrame);
    }
}

void MiniMapControl_cl::SetEntityMark(VEventObject* object, int kind) {
    // Kind 14 is the one mark handled here, and one flag per object is enough, so a second call
    // for the same id changes nothing. The flag stores no position of its own; it is found through
    // the object's id.
    if (!object || kind != 14) return;
    MapEntityList* list = GetCategoryList(14);
    if (list->FindById(static_cast<int>(object->GetID()))) return;
    list->Add(new HUDFlagAdapter(static_cast<int>(object->GetID())));
    CDebugLog::ShowLog(1,
                       "Memory allocation<MinimapAdapters::HUDFlagAdapter, size(%d)> within "
                       "'MiniMapControl_cl::SetEntityMark' function.",
                       static_cast<int>(sizeof(HUDFlagAdapter)));
}

// ---- Removing

void MiniMapControl_cl::RemoveObjectIcon(std::uint32_t objectId) {
    // Works from the id alone, since the object may already be gone. The class of the mover picks
    // the category; without a mover the event boxes are searched; if neither is found, the id is
    // cleared from the monster and social item categories.
    const int id = static_cast<int>(objectId);
    CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(objectId, true) : nullptr;
    if (mover && dynamic_cast<CPlayer*>(mover)) {
        if (GetCategoryList(1)->FindById(id)) {
            const SPartyInfo* party = CParty::GetInstance().FindPartyUser(objectId);
            const ForceMemberInfo* force = CForceMgr::GetInstance().FindMember(objectId);
            // Going out of sight is no reason to drop a party or force member: the entity stays
            // and waits for its mover to return. It goes only when a record exists and says the
            // member is offline.
            if ((party && !party->bLogin) || (force && force->online == 0)) GetCategoryList(1)->RemoveById(id);
        } else if (GetCategoryList(2)->FindById(id)) {
            const LeagueMemberInfo* member = CLeagueManager::GetInstance().FindMember(objectId);
            // Stricter than for the party: a player without a league record is removed too, since
            // CollectLeagueMembers builds a new entity when one is needed again.
            if (!member || member->online == 0) GetCategoryList(2)->RemoveById(id);
        }
        return;
    }
    if (mover && dynamic_cast<CNpc*>(mover)) {
        GetCategoryList(5)->RemoveById(id);
        return;
    }
    // Other kinds of mover are left alone. Monsters and social items fall through to the loop at
    // the end, which does not need the object.
    if (mover && !dynamic_cast<CMonster*>(mover) && !dynamic_cast<CSocialItemObject*>(mover)) return;
    if (!mover) {
        if (VEventObject* box = VGamePlugInSceneManager::GetInstance().SearchEventBoxID(id)) {
            if (dynamic_cast<VMonsterSpawnBox*>(box))
                GetCategoryList(15)->RemoveById(id);
            else if (dynamic_cast<VPortalBox*>(box))
                GetCategoryList(4)->RemoveById(id);
            return;
        }
    }
    // Monsters (wherever their type placed them) and social items go by
    // their id, also once their object is gone.
    for (const int category : {6, 8, 5, 18}) GetCategoryList(category)->RemoveById(id);
}

void MiniMapControl_cl::RemoveIconById(int category, std::uint32_t id) {
    // Other categories are ignored without notice; use RemoveObjectIcon for those.
    if (category == 1) GetCategoryList(1)->RemoveById(static_cast<int>(id));
}

void MiniMapControl_cl::ClearCategory(int category) {
    if (MapEntityList* list = GetCategoryList(category)) list->DeleteAll();
}

void MiniMapControl_cl::ClearWorldChangeCategories() {
    // The timed entries refer to flags of category 15 by id, so they go together with that
    // category. Party, portal, NPC, monster and social item entities (1, 4, 5, 6, 8, 18) are left
    // in place.
    m_TimedIcons.clear();
    for (const int category : {10, 11, 12, 17, 21, 13, 14, 15, 16, 2, 22, 23}) ClearCategory(category);
}

void MiniMapControl_cl::ClearAllCategories() {
    // m_PartyFrame holds pointers to entities owned by category 1, so it is emptied before they
    // are deleted. ClearCategoriesExceptParty keeps category 1 and therefore leaves m_PartyFrame
    // alone. Categories 2 and 18 are not cleared by either method.
    m_PartyFrame.clear();
    for (const int category : {1, 6, 5, 4, 8, 10, 11, 12, 17, 21, 13, 14, 15, 16, 22, 23}) ClearCategory(category);
}

void MiniMapControl_cl::ClearCategoriesExceptParty() {
    for (const int category : {6, 5, 4, 8, 10, 11, 12, 17, 21, 13, 14, 15, 16, 22, 23}) ClearCategory(category);
}

// ---- Collecting at a redraw

void MiniMapControl_cl::_CollectMarkers() {
    // Rebuilds the frame lists from nothing at each redraw. They hold plain pointers to entities
    // of the category lists, and the collecting below may delete some of those, so entries of the
    // last redraw must go first. Arrows of several categories gather in list 10.
    for (MapIconFrameList& list : m_FrameLists) list.Clear();
    const auto visible = [this](int c) { return m_CategoryVisible[static_cast<std::size_t>(c)] != 0; };
    const bool maze = g_bInMaze != 0;
    if (visible(6)) CollectCategory(6, true, true);
    if (visible(1)) {
        // Order matters: CollectPartyMembers fills m_PartyFrame, CollectCategory reads it in place
        // of category 1's own list, and the clear afterwards keeps entity pointers from staying
        // around until the next redraw.
        CollectPartyMembers();
        CollectCategory(1, false, true);
        m_PartyFrame.clear();
    }
    if (visible(2)) {
        CollectLeagueMembers();
        CollectCategory(2, false, true);
    }
    if (visible(5)) CollectCategory(5, false, false);
    if (visible(8)) CollectCategory(8, false, false);
    // In a maze, portals are gathered without a limit and then pinned to the edge with arrows.
    // Outside, they are simply left out beyond the plain limit.
    if (visible(4)) CollectCategory(4, maze, maze);
    for (int i = 0; i < 6; ++i) {
        const int category = kQuestCategories[i];
        if (!visible(category)) continue;
        // The marks are brought up to date before they are placed. Frame list and entity list 5
        // are handed on as partners, so that an NPC's own icon is pinned together with its quest
        // mark when the NPC is off the map.
        CollectQuestMarks(category, kQuestKinds[i]);
        CollectCategory(category, false, true, &m_FrameLists[5], GetCategoryList(5));
    }
    if (visible(15)) CollectCategory(15, false, true);
    if (visible(13)) {
        CollectQuestObjects();
        CollectCategory(13, false, true);
    }
    if (visible(14) && !maze) CollectCategory(14, false, true, &m_FrameLists[4], GetCategoryList(4));
    if (visible(18) && !maze) CollectCategory(18, false, false);
}

void MiniMapControl_cl::CollectPartyMembers() {
    m_PartyFrame.clear();
    const int mazeKind = CurrentMazeRecordKind();
    // In the open world and in maze kinds 5 and 11 a member must also be on the local player's
    // channel. In other mazes the channel is not compared and the map alone decides.
    const bool near = !g_bInMaze || mazeKind == 5 || mazeKind == 11;
    const CParty& party = CParty::GetInstance();
    const CForceMgr& force = CForceMgr::GetInstance();
    const MapEntityList& list = *GetCategoryList(1);
    // A force member is compared with the force's own copy of the local
    // player's place (the party keeps its own for party members).
    const auto myForceZone = static_cast<std::uint32_t>((force.GetMyLocationCode() >> 32) & 0xFFFF);
    for (int i = 0; i < list.GetCount(); ++i) {
        VUserInterfaceMapEntity* entity = list.Get(i);
        const std::uint32_t id = static_cast<std::uint32_t>(entity->m_iSourceId);
        bool keep = false;
        // The party comes first: while there is one, force records are not consulted, so a force
        // member outside the party gets no icon from here. With neither, the result stays empty.
        if (party.IsParty()) {
            const SPartyInfo* member = party.FindPartyUser(id);
            keep = member && member->bLogin && (!near || member->nChannel == g_byCurrentChannel) &&
                   member->nMapID == static_cast<int>(party.GetMyMapID());
        } else if (force.IsInForce()) {
            const ForceMemberInfo* member = force.FindMember(id);
            keep = member && member->online != 0 &&
                   (!near || static_cast<std::int32_t>(member->channel) == g_byCurrentChannel) &&
                   member->mapId == myForceZone;
        }
        if (keep) m_PartyFrame.push_back(entity);
    }
}

void MiniMapControl_cl::CollectLeagueMembers() {
    CLeagueManager& league = CLeagueManager::GetInstance();
    CMyPlayer* player = GetMyPlayer();
    // League icons are left alone during a battle arena match, that is, while m_PvpMembers has
    // entries.
    if (!league.IsLeagueMember() || !player || !CBattleArenaManager::GetInstance().m_PvpMembers.empty()) return;
    MapEntityList& list = *GetCategoryList(2);
    const int zone = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentWorldId() : 0;
    // Members still wanted are taken out of the list before DeleteAll, so their entities survive
    // with their state, and the rest are deleted. Calling DeleteAll first would leave m_KeptLeague
    // with pointers to deleted entities.
    m_KeptLeague.clear();
    for (const auto& [characterId, member] : league.GetMembers()) {
        if (characterId == player->GetID() || member.online == 0 || member.zoneId != zone ||
            static_cast<std::int32_t>(member.valueByte) != g_byCurrentChannel)
            continue;
        // Only members whose player object exists are kept, and those already listed in category 1
        // are skipped so that one person does not get two icons.
        if (!g_pObjectMng->GetPlayer(characterId) || GetCategoryList(1)->FindById(static_cast<int>(characterId)))
            continue;
        VUserInterfaceMapEntity* entity = list.TakeById(static_cast<int>(characterId));
        if (!entity) entity = new HUDEntityAdapter(static_cast<int>(characterId));
        m_KeptLeague.push_back(entity);
    }
    list.DeleteAll();
    for (VUserInterfaceMapEntity* entity : m_KeptLeague) list.Add(entity);
    m_KeptLeague.clear();
}

void MiniMapControl_cl::CollectQuestMarks(int category, int questKind) {
    if (!GetMyPlayer() || !g_pObjectMng) return;
    MapEntityList& list = *GetCategoryList(category);
    // Runs once per quest category and visits each NPC every time. An NPC whose mark changes from
    // kind 0 to kind 1 leaves category 11 in that category's run and joins 12 in the next. An NPC
    // without an episode is removed from the category as well.
    g_pObjectMng->ForEachNpc([&](CNpc* npc) {
        const int id = static_cast<int>(npc->GetID());
        const TB_QUEST_EPISODE* episode = CTableManager::FindQuestEpisode(npc->GetQuestMarkEpisode());
        if (!episode || episode->kind != questKind) {
            list.RemoveById(id);
            return;
        }
        VUserInterfaceMapEntity* entity = list.FindById(id);
        if (!entity) list.Add(entity = new HUDFlagAdapter(id));
        // The frame follows the mark's status at each redraw, also for entities that already
        // exist.
        entity->m_iFrame = QuestMarkFrameValue(npc->GetQuestMarkStatus());
    });
}

void MiniMapControl_cl::CollectQuestObjects() {
    // These markers exist in mazes only. Outside, the method leaves the list as it is.
    if (!g_bInMaze) return;
    const VisEntityCollection_cl* objects =
        InterActionManager::GetInstance().GetKindCollection(InterActionManager::KIND_INTERACTIVE);
    if (!objects) return;
    MapEntityList& list = *GetCategoryList(13);
    for (int i = 0; i < objects->GetNumEntries(); ++i) {
        auto* object = dynamic_cast<CInteractiveObject*>(objects->GetEntry(i));
        if (!object) continue;
        const int id = static_cast<int>(object->GetID());
        const VInterActionBox* box = object->GetInterActionBox();
        const int state = object->GetState();
        // An object is marked unless it is in state 1 or 2 or its action box is in state 2. State
        // 0 with a box in state 2 gets no marker; state 0 without a box does.
        const bool open = state != 1 && state != 2 && !(box && box->GetState() == 2);
        if (!open) {
            list.RemoveById(id);
        } else if (!list.FindById(id)) {
            list.Add(new HUDFlagAdapter(id));
        }
    }
}

// First pass: filters a category's entities by visibility and sector and places the remaining ones
// in m_Gathered. That list is shared scratch space, cleared here and again by CollectCategory, so
// calls must not be nested.
void MiniMapControl_cl::GatherCategoryEntities(int category, bool forced, bool arrows) {
    m_Gathered.Clear();
    CMyPlayer* player = GetMyPlayer();
    const bool maze = g_bInMaze != 0;
    const int mazeKind = CurrentMazeKind();
    const bool openMaze = mazeKind == 5 || mazeKind == 11;
    // Forced entities are not pinned, so they need no arrow. The null list also keeps PlaceEntity
    // from deleting an existing arrow entity, which the second pass looks up and uses again.
    MapIconFrameList* arrowList = forced || !arrows ? nullptr : &m_FrameLists[10];
    const auto place = [&](VUserInterfaceMapEntity* entity) {
        PlaceEntity(m_Gathered, category, m_vPlayerMapPosition, m_fMapScale, entity, forced, arrowList);
    };
    const auto consider = [&](VUserInterfaceMapEntity* entity) {
        if (CMoverEx* mover = g_pObjectMng ? g_pObjectMng->GetMoverObject(static_cast<std::uint32_t>(entity->m_iSourceId))
                                           : nullptr) {
            // A hidden mover keeps its icon while status 0x40000 is set.
            if (!mover->IsVisible() && !mover->IsStatus(0x40000)) return;
            if (maze && !openMaze && !InCurrentSector(mover->GetPosition())) return;
            if (player) place(entity);
            return;
        }
        // A follower of a mover that has gone has no place this redraw.
        if (FollowsMover(*entity)) return;
        if (maze && category == 4 && !openMaze) {
            VEventObject* source = entity->GetSourceEventBox();
            if (!source) return;
            // Maze kinds 2 and 8 show the portals lying in the current sector. Other kinds, apart
            // from 5 and 11, show just the one portal whose id the sector handler names for the
            // current sector.
            if (mazeKind == 2 || mazeKind == 8) {
                if (!InCurrentSector(entity->m_vBoxPosition)) return;
            } else if (!g_pSectorHandler ||
                       static_cast<int>(source->GetID()) != g_pSectorHandler->GetCurrentSectorPortalId()) {
                return;
            }
        }
        if (maze && category == 15 && !openMaze) {
            if (!entity->GetSourceEventBox() || !InCurrentSector(entity->m_vBoxPosition)) return;
        }
        place(entity);
    };
    if (category == 1) {
        for (VUserInterfaceMapEntity* entity : m_PartyFrame) consider(entity);
        return;
    }
    const MapEntityList* list = GetCategoryList(category);
    if (!list) return;
    for (int i = 0; i < list->GetCount(); ++i) consider(list->Get(i));
}

// Second pass: moves the gathered entities into the category's frame list. Monsters, quest marks
// and maze portals are placed again with the real limit, and those not allowed at the edge are
// taken out once more. Other categories already got their placement and arrows in the first pass
// and are copied.
void MiniMapControl_cl::CollectCategory(int category, bool forceInsideFirst, bool arrows, MapIconFrameList* partnerFrame,
                                        MapEntityList* partnerList) {
    const bool maze = g_bInMaze != 0;
    // Categories placed a second time below are gathered without a limit
    // and without arrows, so that each entity gets one arrow at most.
    const bool placedAgain = category == 6 || IsQuestCategory(category) || (category == 4 && maze);
    GatherCategoryEntities(category, forceInsideFirst || placedAgain, arrows && !placedAgain);
    MapIconFrameList& frame = m_FrameLists[static_cast<std::size_t>(category)];
    MapIconFrameList* arrowList = arrows ? &m_FrameLists[10] : nullptr;
    const int recordKind = CurrentMazeRecordKind();
    const hkvVec2 p = m_vPlayerMapPosition;
    for (const MapIconFrameEntry& entry : m_Gathered) {
        VUserInterfaceMapEntity* entity = entry.entity;
        // A portal with frame 2 skips this branch and is copied at the end. Since it was gathered
        // without a limit, it is listed at its live place however far away it is, and gets no
        // arrow.
        if (category == 4 && maze && entity->m_iFrame != 2) {
            const std::size_t arrowsBefore = arrowList ? static_cast<std::size_t>(arrowList->GetCount()) : 0;
            // False means here that the portal was pinned, which always adds it to the frame list.
            // In record kind 1 that is undone by dropping the last entries. The arrow count is
            // compared first so that another entity's arrow is not dropped by mistake.
            if (!PlaceEntity(frame, category, p, m_fMapScale, entity, false, arrowList) && recordKind == 1) {
                if (arrowList && static_cast<std::size_t>(arrowList->GetCount()) > arrowsBefore) DropLast(*arrowList);
                DropLast(frame);
            }
            continue;
        }
        if (category == 6) {
            CMonster* monster = g_pObjectMng ? g_pObjectMng->GetMonster(static_cast<std::uint32_t>(entity->m_iSourceId))
                                             : nullptr;
            const TB_MONSTER* row = monster ? monster->GetMonsterRow() : nullptr;
            // The row test also covers a missing monster, so it has to come before the flag is
            // read. Monsters of subtype 5 or with attached info bit 0x10 are not shown at all.
            if (!row || row->subType == 5 || (monster->GetAttachedInfoFlag() & 0x10) != 0) continue;
            entity->m_iFrame = MonsterFrameValue(*monster);
            // Rank values 3, 9 and 11 may stay at the edge with an arrow; other ranks vanish once
            // they leave the map. A quest target of rank 9 has frame 10 but still counts as 9
            // here.
            const int base = MapMarkerRules::MonsterRankValue(row->grade);
            const std::size_t arrowsBefore = arrowList ? static_cast<std::size_t>(arrowList->GetCount()) : 0;
            if (!PlaceEntity(frame, category, p, m_fMapScale, entity, false, arrowList) && base != 3 && base != 9 &&
                base != 11) {
                if (arrowList && static_cast<std::size_t>(arrowList->GetCount()) > arrowsBefore) DropLast(*arrowList);
                DropLast(frame);
            }
            // A side effect of collecting: a monster with this type is handed to the target window
            // at each redraw, even when its icon was just dropped from the edge. It depends on
            // category 6 being visible.
            if (row->targetUiType == 3 && GetMyPlayer())
                if (TargetUI_cl* target = FindInGameDialog<TargetUI_cl>()) target->SetTarget(monster, false);
            continue;
        }
        if (IsQuestCategory(category)) {
            const std::size_t arrowsBefore = arrowList ? static_cast<std::size_t>(arrowList->GetCount()) : 0;
            // In mazes of record kind 0 or 1 a quest mark beyond the edge is not shown. Elsewhere
            // it stays pinned with its arrow.
            if (!PlaceEntity(frame, category, p, m_fMapScale, entity, false, arrowList, partnerFrame, partnerList) &&
                maze && (recordKind == 0 || recordKind == 1)) {
                if (arrowList && static_cast<std::size_t>(arrowList->GetCount()) > arrowsBefore) DropLast(*arrowList);
                DropLast(frame);
            }
            continue;
        }
        frame.Add(entity, entry.value);
    }
    m_Gathered.Clear();
}

// Puts one entity into a frame list. True means it is listed at its live place. False means it was
// pinned to the edge and listed with an arrow or, without an arrow list, was not listed at all.
// Callers that undo a pinned icon rely on it being the last entry of both lists.
bool MiniMapControl_cl::PlaceEntity(MapIconFrameList& frame, int category, const hkvVec2& player, float scale,
                                    VUserInterfaceMapEntity* entity, bool forced, MapIconFrameList* arrows,
                                    MapIconFrameList* partnerFrame, MapEntityList* partnerList) {
    (void)category;
    if (!entity) return false;
    // The live source is asked for explicitly, because the entity's own mode may still be the
    // fixed one from the last redraw; it would then be measured from its old edge point and could
    // not come back.
    const hkvVec2 e = entity->GetMapPosition(scale, VUserInterfaceMapEntity::kModeLiveSource);
    hkvVec2 d(player.x - e.x, player.y - e.y);
    // The squared distance to the player in map units; it is stored with each list entry. The root
    // is taken only for entities that have to be pinned.
    const float value = d.x * d.x + d.y * d.y;
    float cx = e.x, cy = e.y;
    m_MapToClip.Transform(e.x, e.y, cx, cy);
    const float limit = arrows ? kArrowLimit : kPlainLimit;
    if (!forced && (std::fabs(cx) >= limit || std::fabs(cy) >= limit)) {
        if (!arrows) return false;
        const float length = std::sqrt(value);
        // Points from the entity towards the player. At distance 0 there is no direction, so the
        // vector stays zero and the division is avoided.
        const hkvVec2 u = length > 0.0f ? hkvVec2(d.x / length, d.y / length) : hkvVec2(0.0f, 0.0f);
        hkvVec2 start = e;
        // A far entity starts 140 units from the player on its own side: with the player at (300,
        // 300) and the entity at (600, 300), u is (-1, 0) and the start is (440, 300). A nearer
        // entity starts at its own place.
        if (value > kEdgeStart * kEdgeStart) start = hkvVec2(player.x - kEdgeStart * u.x, player.y - kEdgeStart * u.y);
        hkvVec2 s = start;
        bool found = false;
        // Walks inwards by 6 until inside, then outwards by 1 until outside, and takes the last
        // point before that. With one clip unit per map unit and the player at the origin, 140
        // goes 134, 128 and so on to 98, then 99, 100, 101, and ends at 100.
        for (int forward = 0; forward < kForwardSteps && !found; ++forward) {
            s = hkvVec2(s.x + kForwardStep * u.x, s.y + kForwardStep * u.y);
            if (!InsideClip(m_MapToClip, s)) continue;
            for (int back = 0; back < kBackSteps; ++back) {
                s = hkvVec2(s.x - u.x, s.y - u.y);
                if (OutsideClip(m_MapToClip, s)) {
                    s = hkvVec2(s.x + u.x, s.y + u.y);
                    found = true;
                    break;
                }
            }
            break;
        }
        // Towards a corner the start can already be inside: 140 units along the diagonal is about
        // 99 on both axes. The first step lands inside, six steps back do not leave, and the start
        // itself is the edge point.
        if (!found) s = start;
        const hkvVec3 position = Flat(s);
        const hkvVec3 origin = Flat(player);
        entity->m_iDefaultMode = VUserInterfaceMapEntity::kModeFixedPosition;
        entity->m_vPosition = position;
        entity->m_vOrigin = origin;
        frame.Add(entity, value);
        MapEntityList& arrowEntities = *GetCategoryList(10);
        // One arrow entity per source id, used again on later redraws. It lives in category 10 and
        // gets the same position and origin as the icon it belongs to.
        VUserInterfaceMapEntity* arrow = arrowEntities.FindById(entity->m_iSourceId);
        if (!arrow) {
            arrow = new HUDFlagAdapter(entity->m_iSourceId);
            arrowEntities.Add(arrow);
        }
        arrow->m_iDefaultMode = VUserInterfaceMapEntity::kModeFixedPosition;
        arrow->m_vPosition = position;
        arrow->m_vOrigin = origin;
        arrows->Add(arrow, value);
        if (partnerFrame && partnerList)
            if (VUserInterfaceMapEntity* partner = partnerList->FindById(entity->m_iSourceId)) {
                // The partner, for a quest mark the NPC's icon, is pinned at the same point so
                // that the two stay together.
                partner->m_iDefaultMode = VUserInterfaceMapEntity::kModeFixedPosition;
                partner->m_vPosition = position;
                partner->m_vOrigin = origin;
                partnerFrame->Add(partner, value);
            }
        return false;
    }
    // Undoes an earlier pinning. Without it an entity that has come back into view would keep its
    // edge position and edge rotation. Its arrow entity is deleted as well when arrows are in use.
    entity->m_iDefaultMode = VUserInterfaceMapEntity::kModeLiveSource;
    frame.Add(entity, value);
    if (arrows) GetCategoryList(10)->RemoveById(entity->m_iSourceId);
    return true;
}

// ---- Sector events

void MiniMapControl_cl::OnSectorEvent(IVisCallbackDataObject_cl* data) {
    auto* event = dynamic_cast<VSectorEventDataObject_cl*>(data);
    // Reacts to event 2 alone. The handler's current sector is read here, so it has to be up to
    // date when the event arrives.
    if (!event || event->m_iEvent != 2 || !event->m_pSectorBox || !g_pSectorHandler) return;
    const int current = g_pSectorHandler->GetCurrentSectorId();
    const MapEntityList& list = *GetCategoryList(4);
    for (int i = 0; i < list.GetCount(); ++i) {
        VUserInterfaceMapEntity* entity = list.Get(i);
        if (!dynamic_cast<HUDFlagAdapter*>(entity)) continue;
        auto* portal = dynamic_cast<VPortalBox*>(entity->GetSourceEventBox());
        // Both tests must hold: the portal leads to the current sector and stands inside the
        // event's box. With current sector 5, a portal to 6 in the same box stays as it is.
        if (!portal || portal->GetNextSectorID() != current) continue;
        if (!event->m_pSectorBox->IsPointInside(portal->GetPos())) continue;
        entity->m_iFrame = 4;
        // The box is changed along with the icon, because AddObjectIcon works out the frame from
        // the box's effect type when it is called again.
        portal->SetEffectType(1);
    }
}
