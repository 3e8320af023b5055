// The registry's monsters and NPCs: creation from the tables, lookups, the
// despawn and clip lists and the paced NPC queue.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/TextConvert.h"
#include "Engine/VisGame.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Monster/MonsterPresentation.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_RIMLIGHT.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_PARTYREVISE.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GameObject/Monster/VDestructionComponent.h"
#include "Manager/COptionManager.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/VEventObject.h"
#include "Network/Records/NpcRecords.h"
#include "Physics/vHavokCharacterController.h"
#include "Table/CTableManager.h"
#include "Table/TableRow.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Table/Rows/TB_NPC_SCRIPT.h"

namespace {
constexpr float kNpcPacingSeconds = 0.5f;
// Used by GetPartyReviseTime when the table has no row for the group and party size.
constexpr float kDefaultReviseSeconds = 5.0f;
// Larger parties share the rows for a party of four.
constexpr int kMaxReviseParty = 4;
constexpr float kFarClipForced = CObjectMng::kClipIgnoreDistance;
// 365 days of 86,400 seconds, 31,536,000 in all, so a rim light does not run out during play.
constexpr float kRimLightSeconds = 365.0f * 86400.0f;
constexpr float kPushOutMinimum = 0.1f;
constexpr int kEngineMsgCollisionMesh = 16;
constexpr unsigned kMonsterAnimConfigFlags = 16;
constexpr unsigned kNpcAnimConfigFlags = 8;
// A bit of the monster row's flags; CreateMonster gives a monster that has it the forced far clip.
constexpr std::uint8_t kFlagNeverClipped = 0x20;

// Both creators come here when the id is already registered: the object is moved, not rebuilt, and
// keeps its table row, name and components. The physics controller, where there is one, gets the
// same position as the entity, so that the two do not drift apart.
template <class T>
T* MoveTo(T* existing, const hkvVec3& position) {
    if (vHavokCharacterController* controller = existing->GetPhysicsControl()) controller->SetPosition(position);
    existing->SetPosition(position);
    return existing;
}

// A linear search, used on the despawn and clip lists to keep each table id in them once.
bool Contains(const std::vector<std::uint32_t>& list, std::uint32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The display name as UTF-8, cut at a character to the units (logged).
std::string CutName(std::wstring name, std::size_t units, const char* who) {
    // The name comes in by value because the cut shortens it in place. The limit counts UTF-16
    // units, not bytes, so the cut has to come before the conversion to UTF-8.
    if (TextConvert::CutToUtf16Units(name, units))
        CDebugLog::ShowLog(1, "%s>> name cut to %d units", who, static_cast<int>(units));
    return TextConvert::WideToUtf8(name);
}

// The length of an animation sequence of the mover (0 without one).
float SequenceLength(const CMover& mover, int key) {
    const VAnimationSet* set = mover.GetAnimEntity().GetAnimationSet();
    // The 0 for a missing set or sequence lets callers add up several lengths without checking
    // each one.
    return set && set->HasSequence(key) ? set->GetSequenceLength(key) : 0.0f;
}

std::string MonstersNarrow(const std::wstring& text) { return TextConvert::WideToUtf8(text); }

// The monster's display name: the argument, else the monster-script text.
std::wstring MonsterDisplayName(const char* name, const TB_MONSTER& row) {
    // A null name and an empty one both fall through to the script text; without a script row the
    // result is empty.
    if (name && *name) return TextConvert::Utf8ToWide(name);
    if (const TB_MONSTER_SCRIPT* script = CTableManager::FindMonsterScript(row.scriptId))
        return script->text;
    return {};
}

// The AI script path of a monster that runs its AI here, or empty.
std::string ClientAiPath(const TB_MONSTER& row) {
    // Two conditions must hold: the kind has the client AI effect, and the script name is longer
    // than one character, since a shorter one counts as absent. A script named Wolf gives
    // Scripts/Ai_Client/Wolf.lua.
    if (!(CMonster::GetKindEffects(row.kind) & CMonster::KE_CLIENT_AI)) return {};
    const std::string name = MonstersNarrow(row.aiScript);
    if (name.size() <= 1) return {};
    return "Scripts/Ai_Client/" + name + ".lua";
}
}  // namespace

// --- Lookups -------------------------------------------------------------------------

CMonster* CObjectMng::GetMonster(std::uint32_t high, std::uint32_t low) const {
    // Joins the two parts into one registry id, with the high part starting at bit 29: high 1 and
    // low 5 give 0x20000005. The low part has to stay below bit 29, or its bits mix with the high
    // part.
    return GetMonster(low | (high << 29));
}

// Walks the whole map and compares the exact bytes of the name, case included. Names need not be
// unique: the first match in the map's order is returned.
CMonster* CObjectMng::GetMonster(const char* name) const {
    if (!name) return nullptr;
    for (const auto& [id, ref] : m_mapMonster)
        if (CMonster* monster = _Live(ref); monster && std::strcmp(monster->GetName(), name) == 0) return monster;
    return nullptr;
}

CNpc* CObjectMng::GetNpc(const char* name) const {
    if (!name) return nullptr;
    for (const auto& [id, ref] : m_mapNpc)
        if (CNpc* npc = _Live(ref); npc && std::strcmp(npc->GetName(), name) == 0) return npc;
    return nullptr;
}

// --- Lists ---------------------------------------------------------------------------

void CObjectMng::AddDespawnedMonster(std::uint32_t tableId) {
    // From here on CreateMonster refuses this table id. Monsters of the id that already exist are
    // not removed.
    if (!Contains(m_listDespawnMonster, tableId)) m_listDespawnMonster.push_back(tableId);
}

void CObjectMng::AddDespawnedNpc(std::uint32_t tableId) {
    if (!Contains(m_listDespawnNpc, tableId)) m_listDespawnNpc.push_back(tableId);
}

void CObjectMng::EnableAllMonsterAi() {
    // Reaches only the monsters registered at the time of the call. One created later is switched
    // on by CreateMonster only if it has a client AI script.
    for (auto& [id, ref] : m_mapMonster)
        if (CMonster* monster = _Live(ref)) monster->m_bAiActive = true;
}

void CObjectMng::AddClipCheckIgnoreMonster(const char* tableIdText) {
    if (!tableIdText) return;
    // A text that does not begin with a number reads as table id 0.
    const auto tableId = static_cast<std::uint32_t>(std::atoi(tableIdText));
    // An id already in the list returns before the walk over the monsters, so the live ones are
    // changed only on the first call for that id.
    if (Contains(m_vecClipCheckIgnoreMonster, tableId)) return;
    for (auto& [id, ref] : m_mapMonster)
        if (CMonster* monster = _Live(ref); monster && monster->GetObjectIndex() == tableId)
            monster->SetForcedMoverFarClipDist(kFarClipForced);
    m_vecClipCheckIgnoreMonster.push_back(tableId);
}

void CObjectMng::AddClipCheckIgnoreEntityByObjectKey(const char* objectKey) {
    if (!objectKey) return;
    // Searches the engine's entities and not the registry, so the key may belong to something
    // other than a monster.
    VisBaseEntity_cl* entity = VisGame_cl::SearchEntity(objectKey);
    if (!entity) return;
    entity->SetFarClipDistance(kFarClipForced);
    // A monster keeps its forced far clip beside the entity's.
    if (auto* monster = dynamic_cast<CMonster*>(entity)) monster->SetForcedMoverFarClipDist(kFarClipForced);
}

float CObjectMng::GetPartyReviseTime(std::uint32_t reviseGroup, int otherMembers) {
    // The local player is added to the other members and the sum held to 1 to 4: no others gives
    // size 1, three give 4, and six still give 4.
    const int size = std::clamp(otherMembers + 1, 1, kMaxReviseParty);
    float seconds = kDefaultReviseSeconds;
    for (const TB_PARTYREVISE& row : CTableManager::GetTable<TB_PARTYREVISE>()) {
        if (row.reviseGroup != reviseGroup || row.partySize != size) continue;
        // The table holds milliseconds: 2500 becomes 2.5 seconds. The first row that fits decides.
        seconds = static_cast<float>(row.delayMs) * 0.001f;
        break;
    }
    return seconds;
}

// --- Monster creation ------------------------------------------------------------------

CMonster* CObjectMng::CreateMonster(const hkvVec3& position, std::uint32_t id, std::uint32_t tableId,
                                    const char* name, const char* objectKey) {
    // Tested before the lookup by id, so a despawned table id yields null even when a monster with
    // this id is still registered.
    if (Contains(m_listDespawnMonster, tableId)) return nullptr;
    // A known id returns its monster moved, whatever table id was asked for. To change the table
    // row, the old monster has to be destroyed first, as RecreateQueuedMonsters does.
    if (CMonster* existing = GetMonster(id)) return MoveTo(existing, position);
    const TB_MONSTER* row = CTableManager::FindMonster(tableId);
    if (!row) {
        CDebugLog::ShowLog(0, "CreateMonster>> Wrong table ID(%d)", static_cast<int>(tableId));
        return nullptr;
    }
    // Both rows are checked before the entity exists, so these failures have nothing to undo.
    if (!CTableManager::FindMonsterParts(row->partsId)) {
        CDebugLog::ShowLog(0, "CreateMonster>> Wrong monter parts table ID(%d / %d)", static_cast<int>(tableId),
                           static_cast<int>(row->partsId));
        return nullptr;
    }
    const std::string displayName = CutName(MonsterDisplayName(name, *row), kMonsterNameUnits, "CreateMonster");
    // Kind 5 gets an engine class of its own. The static cast below relies on that class deriving
    // from CMonster too.
    const char* className = row->kind == 5 ? "CDefensiveWeaponObject" : "CMonster";
    auto* monster = static_cast<CMonster*>(VisGame_cl::CreateEntity(className, position));
    if (!monster) return nullptr;
    monster->InitialObjectInfo(id, tableId, displayName.c_str());

    const std::string resource = MonstersNarrow(row->resourceName);
    // The pointer is kept because the particles are started only near the end, once the monster is
    // set up and registered.
    auto* particles = new VCharacterParticleComponent(("FXs\\" + resource + ".XML").c_str());
    monster->AddComponent(particles);
    monster->AddComponent(new AnimationTriggerDetectorComponent(("Character\\ActionData\\" + resource).c_str()));
    monster->SetupFromMonsterTable();
    monster->LoadDefaultItems();
    monster->SetupPhysicsAndBound(row->physicsRadius, row->physicsHeight,
                                  row->scale);
    monster->SetupMonsterPhysics();
    monster->SetCollisionEnable(true);
    // The set-up copied the row's collision mesh name.
    if (monster->GetCollisionMeshName().size() > 1) VisGame_cl::SendMsg(monster, kEngineMsgCollisionMesh, 0, 0);
    // Kept in a local because it counts twice: for the cast flag here, and after registration,
    // where the shadow option is applied only to a monster that may cast one.
    const bool noShadow = row->noShadow == 1;
    monster->SetCastShadows(!noShadow);
    if (objectKey) monster->SetObjectKey(objectKey);
    monster->SetWeightRank(row->weightRank);
    monster->SetDmgMotionFlag(row->damageMotionFlag);
    monster->CalcAbility();
    if (monster->HasKindEffect(CMonster::KE_DESTRUCTIBLE)) monster->AddComponent(new VDestructionComponent(0));
    LoadHitCollision(monster, ("Character\\ActionData\\" + resource + ".xml").c_str());
    monster->SetLightInfluenceBitmask(1);
    monster->SetResourceIndex(static_cast<int>(tableId));
    monster->StartSpawnMotion();

    // Where it was made is the spawn point its AI patrols around, measures
    // the return distance from and walks home to, whoever made it; set
    // before the AI's first state runs.
    monster->SetCreatePos(position);
    // An empty path means the AI does not run here: InitAi is skipped and the active flag is left
    // alone.
    const std::string aiPath = ClientAiPath(*row);
    if (!aiPath.empty()) {
        if (!monster->InitAi(aiPath.c_str())) {
            // Nothing of the failed creation stays in the engine.
            VisGame_cl::RemoveEntity(monster);
            return nullptr;
        }
        monster->m_bAiActive = true;
    }
    monster->SetLocationPos(position);
    if (monster->GetAnimEntity().HasAnimConfig()) monster->GetAnimEntity().SetAnimConfigFlags(kMonsterAnimConfigFlags);
    // Registered only after InitAi, the last step that can make the creation fail, so the failure
    // path has just the engine entity to remove and no registry entry.
    AppendEntity(id, monster);
    if (!noShadow) COptionManager::GetInstance().ApplyShadowOption(monster);

    // May be null. Each use below allows for that, and the monster is then made without boss
    // notice, quest display or rim light.
    IRegistryMonsterWorld* world = GetObjectMngNeighbours().monsterWorld;
    // The boss case comes first, so a boss that is also a quest target is reported as a boss and
    // does not get the quest display.
    if (monster->IsBoss()) {
        if (world) world->OnBossCreated(id, position.x, position.y, position.z);
    } else if (world && world->IsQuestTargetMonster(tableId)) {
        monster->UpdatePortalDisplay(2);
    }
    particles->Start();
    // A monster that appears during a cut-scene stays hidden until it ends.
    if (g_pCutSceneManager && g_pCutSceneManager->IsPlay()) monster->SetVisiblePlayer(false);

    // Without a world service the party counts as the local player alone.
    const float revise = GetPartyReviseTime(row->partyReviseGroup,
                                            world ? world->GetOtherPartyMemberCount() : 0);
    monster->m_bUsePartyReviseTime = row->armorBreakRevise;
    monster->m_fPartyReviseTime = revise;
    // The break lasts for the revise time plus both motions: 5.0 seconds with sequences of 1.2 and
    // 0.8 gives 7.0. A missing sequence adds nothing.
    monster->m_fArmorBreakTime = revise + SequenceLength(*monster, CMoverEx::MOTION_SA_BREAK_START) +
                                 SequenceLength(*monster, 26);
    if (row->blocking == 1) monster->m_bBlockMovers = true;
    // The maze kind falls back to 0 without a world, which the push-out turns down because it asks
    // for kind 9.
    _PushOutLocalPlayer(*monster, *row, world ? world->GetCurrentMazeKind() : 0);

    if (const std::uint32_t rim = row->rimLightId; rim != 0 && world) {
        if (const TB_MONSTER_RIMLIGHT* light = CTableManager::FindMonsterRimLight(rim)) {
            const auto& c = light->colour;
            // Packs the colour as opaque ARGB, with the third byte as red and the first as blue:
            // bytes 0x10, 0x20, 0x30 become 0xFF302010.
            const std::uint32_t argb = 0xFF000000u | (std::uint32_t{c[2]} << 16) | (std::uint32_t{c[1]} << 8) | c[0];
            world->AddRimLight(id, kRimLightSeconds, light->width, argb);
        }
    }
    if (row->flags & kFlagNeverClipped) monster->SetForcedMoverFarClipDist(kFarClipForced);
    // Its hits' effect files, so that its first hit on a kind loads nothing.
    (void)monster->LoadHitEffectFiles();
    return monster;
}

// Moves the local player out of a monster that has just been created on top of it. This happens
// only in maze kind 9 and for rows with push-out mode 2; other players are not touched.
void CObjectMng::_PushOutLocalPlayer(CMonster& monster, const TB_MONSTER& row, int mazeKind) {
    CMyPlayer* me = GetMyPlayer();
    if (mazeKind != 9 || row.pushOutMode != 2 || !me) return;
    const float overlap = monster.IsCollision(me, 10.0f);
    // Written as a negated comparison so that a NaN overlap leaves here as well, along with zero
    // and negative ones.
    if (!(overlap > 0.0f)) return;
    // Points from the player to the monster, so the negative overlap further down moves the player
    // away. With the player at (0, 0), the monster at (3, 4) and an overlap of 5, the direction is
    // (0.6, 0.8) and the offset (-3, -4).
    hkvVec3 direction = monster.GetPosition() - me->GetPosition();
    direction.z = 0.0f;
    const float length = direction.getLength();
    // Guards the division when both stand on nearly the same spot. The direction then stays close
    // to zero, and the minimum below drops the push for any ordinary overlap.
    if (std::isfinite(length) && length > 0.000001f) direction /= length;
    hkvVec3 offset = direction * -overlap;
    // Each axis is judged alone: an offset of (-3, 0.05) becomes (-3, 0), and when both are
    // dropped the player stays put.
    if (std::fabs(offset.x) < kPushOutMinimum) offset.x = 0.0f;
    if (std::fabs(offset.y) < kPushOutMinimum) offset.y = 0.0f;
    if (offset.x == 0.0f && offset.y == 0.0f) return;
    // The push is horizontal only; the height is settled afterwards by placing the player on the
    // ground.
    me->SetPosition(me->GetPosition() + hkvVec3(offset.x, offset.y, 0.0f));
    me->PlaceOnGround();
}

// --- NPC creation ----------------------------------------------------------------------

CNpc* CObjectMng::CreateNpc(const hkvVec3& position, std::uint32_t id, std::uint32_t tableId, const char* name) {
    if (Contains(m_listDespawnNpc, tableId)) return nullptr;
    // As with monsters, a known id is moved and returned; its name and table row stay as they
    // were.
    if (CNpc* existing = GetNpc(id)) return MoveTo(existing, position);
    const TB_NPC* row = CTableManager::FindNpc(tableId);
    if (!row) {
        CDebugLog::ShowLog(0, "CreateNpc>> Wrong NPC table ID(%d)", static_cast<int>(tableId));
        return nullptr;
    }
    if (!CTableManager::FindNpcParts(row->partsId)) {
        CDebugLog::ShowLog(0, "CreateNpc>> Wrong NPC parts table ID(%d / %d)", static_cast<int>(tableId),
                           static_cast<int>(row->partsId));
        return nullptr;
    }
    // The name is taken from the argument, else from the script row, else from a placeholder that
    // carries the script id, so a missing row shows up in the game.
    std::string displayName = name ? name : "";
    if (displayName.empty()) {
        if (const TB_NPC_SCRIPT* script = CTableManager::FindNpcScript(row->scriptId)) {
            displayName = MonstersNarrow(script->text);
        } else {
            char text[64];
            std::snprintf(text, sizeof(text), "nameless:NPC_Script_ID(%d)", static_cast<int>(row->scriptId));
            displayName = text;
        }
    }
    displayName = CutName(TextConvert::Utf8ToWide(displayName), kMonsterNameUnits, "CreateNpc");
    auto* npc = static_cast<CNpc*>(VisGame_cl::CreateEntity("CNpc", position));
    if (!npc) return nullptr;
    npc->SetNpcRow(row);
    npc->SetSpawnPosition(position);
    npc->InitialObjectInfo(id, tableId, displayName.c_str());
    npc->SetupParts();
    // NPCs have a fixed scale of 1, where monsters take theirs from the row.
    npc->SetupPhysicsAndBound(row->radius, row->height, 1.0f);
    npc->SetCollisionEnable(true);
    npc->SetNation(row->nation);
    const std::string resource = MonstersNarrow(row->resourceName);
    auto* particles = new VCharacterParticleComponent(("FXs\\" + resource + ".XML").c_str());
    npc->AddComponent(particles);
    npc->AddComponent(new AnimationTriggerDetectorComponent(("Character\\ActionData\\" + resource).c_str()));
    (void)npc->LoadHitEffectFiles();
    npc->SetLightInfluenceBitmask(1);
    npc->SetResourceIndex(static_cast<int>(tableId));
    npc->StartSpawnMotion();
    // No step after the entity is made returns null, so the NPC can be registered without a
    // clean-up path.
    AppendEntity(id, npc);
    npc->SetLocationPos(position);
    if (npc->GetAnimEntity().HasAnimConfig()) npc->GetAnimEntity().SetAnimConfigFlags(kNpcAnimConfigFlags);
    COptionManager::GetInstance().ApplyShadowOption(npc);
    // A hidden NPC is still created and registered; it only stays invisible, and its particles are
    // not started.
    npc->SetVisible(npc->IsShown());
    if (npc->IsShown()) particles->Start();
    return npc;
}

bool CObjectMng::AddPendingNpc(const NpcInfo& info) {
    // Ids are not compared here. A second record of an id that has been built by then only moves
    // that NPC and applies the record's yaw, sector and waypoint.
    m_listPendingNpc.push_back(info);
    return true;
}

bool CObjectMng::RemovePendingNpc(std::uint32_t id) {
    // Takes out the first record with the id; further records of the same id stay queued. False
    // means that none was waiting.
    auto it = std::find_if(m_listPendingNpc.begin(), m_listPendingNpc.end(),
                           [&](const NpcInfo& info) { return info.id == id; });
    if (it == m_listPendingNpc.end()) return false;
    m_listPendingNpc.erase(it);
    return true;
}

void CObjectMng::CreatePendingNpc(float timeDelta) {
    // The time also adds up while the queue is empty, so after half a second without a creation
    // the next NPC queued is built on the following call. A queue of 40 takes about 20 seconds.
    m_fNpcPacing += timeDelta;
    if (m_listPendingNpc.empty() || m_fNpcPacing < kNpcPacingSeconds) return;
    m_fNpcPacing = 0.0f;
    // A copy, because the erase below destroys the queue's own record. The record leaves the queue
    // before the build, so a creation that fails is not tried again.
    const NpcInfo info = m_listPendingNpc.front();
    m_listPendingNpc.erase(m_listPendingNpc.begin());
    CNpc* npc = CreateNpc(info.position, info.id, info.tableId, nullptr);
    if (!npc) return;
    // FindGround writes its result into its argument, so it works on a copy. When no ground is
    // found, the NPC keeps the spawn point and location that CreateNpc set from the record.
    hkvVec3 ground = info.position;
    if (CMoverEx::FindGround(ground, 7000.0f)) {
        npc->SetSpawnPosition(ground);
        npc->SetLocationPos(ground);
    }
    npc->ApplyYaw(info.yaw, 2);
    npc->SetSectorID(static_cast<int>(info.sector));
    if (IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons) icons->AddMoverMapIcon(info.id);
    npc->SetCurrentWaypoint(static_cast<int>(info.waypoint));
    if (CMyPlayer* me = GetMyPlayer()) me->UpdateTargetMarkers(false);
}

// --- Monster info ----------------------------------------------------------------------

namespace {
constexpr float kSpawnEffectRange = 10.0f;
// An owner id with all bits set means that the monster has no owner.
constexpr std::uint32_t kNoOwner = 0xFFFFFFFFu;
constexpr int kAllySummonAutoWord = 6;

// Sets one buff of the record on the mover: a slot of the buff and caster
// takes the time; else the buff is granted (its effect shown: the entry
// carries no switch for it) and then timed. A buff whose slot cannot be made
// is skipped.
void ApplyBuff(CMoverEx& mover, const STBuffInfo& buff) {
    // Only the low 16 bits name the buff: 0x00030012 is looked up as 0x0012. The caster is part of
    // the match, so the same buff from two casters takes two slots.
    const auto buffId = static_cast<std::uint16_t>(buff.buffId & 0xFFFFu);
    int slot = mover.FindBuffStatus(buffId, buff.casterId);
    if (slot >= 0) {
        mover.SetBuffTime(slot, buff.remainingTime, buff.stackCount);
        return;
    }
    mover.SetBuffStatus(buffId, buff.casterId, 1);
    slot = mover.FindBuffStatus(buffId, buff.casterId);
    if (slot >= 0) mover.SetBuffTime(slot, buff.remainingTime, buff.stackCount);
}

// Whether the mover carries a buff cast by the object.
bool HasBuffOfOwner(CMover& mover, std::uint32_t ownerId) {
    for (int slot = 0; slot < CMoverBuff::SLOT_COUNT; ++slot) {
        const CMoverBuff& b = mover.GetBuffSlot(slot);
        // Buff id 0 marks an empty slot, and an owner id left behind in one must not count.
        if (b.buffId != 0 && b.ownerId == ownerId) return true;
    }
    return false;
}

void AddMapIcon(std::uint32_t id) {
    if (IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons) icons->AddMoverMapIcon(id);
}

// Escorts and helpers get a bar of target type 1.
void CreateTargetBar(std::uint32_t id) {
    if (g_pMonsterPresentation) g_pMonsterPresentation->CreateMonsterTargetOfType(id, 1);
}

// A summoned monster takes its owner's id, type, target and grade; the summon
// of a party member's character counts as allied.
void ApplySummoner(CObjectMng& registry, CMonster& monster, CMoverEx& owner, std::uint32_t ownerId) {
    // ApplyMonsterInfo calls this after clearing the ally mark, which is set here only when it
    // applies. The owner may be a player or another monster.
    monster.m_dwOwnerID = ownerId;
    monster.m_byOwnerType = owner.GetType();
    monster.SetTargetId(owner.GetTargetId());
    monster.ChangeAiStateIfAllowed(3);
    monster.AddFlagSet1(owner.GetFlagSet1());
    monster.AddFlagSet2(owner.GetFlagSet2());
    CMyPlayer* me = registry.GetMyPlayer();
    IRegistryMonsterWorld* world = GetObjectMngNeighbours().monsterWorld;
    // The local player's own summons are excluded here; they are not marked as allied.
    if (me && world && &owner != me && world->IsAllyOfLocalPlayer(ownerId)) {
        // The message goes out only if the local player already carries a buff cast by this very
        // monster.
        if (HasBuffOfOwner(*me, monster.GetID())) world->SendAutoWordMessage(kAllySummonAutoWord);
        monster.m_bSummonedByAlly = 1;
        const COptionManager& options = COptionManager::GetInstance();
        // Allied summons show full effects only while other players' effects do.
        if (!options.GetOtherPlayerEffectOverride() && !options.m_Graphic.showOtherPlayerEffect)
            if (auto* particles = static_cast<VCharacterParticleComponent*>(
                    monster.GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent))))
                particles->SetVisibleLevel(1);
    }
    const auto* ownerMonster = dynamic_cast<const CMonster*>(&owner);
    // The grade is -1 when the owner is not a monster. The visibility budget reads this field and
    // leaves summons of grade 3 and 4 monsters as they are.
    monster.m_nSummonerGrade = ownerMonster ? ownerMonster->GetMonsterGrade() : -1;
}
}  // namespace

// Turns a server record into a monster: it finds the spawn box and the owner, creates or moves the
// monster, then sets its state, stats, HP, marks and buffs. Since CreateMonster may return one
// that already exists, the same record can arrive for a known id and is applied on top.
void CObjectMng::ApplyMonsterInfo(const STMonsterInfo& info) {
    const hkvVec3 position(info.header.x, info.header.y, info.header.z);
    IRegistryMonsterWorld* world = GetObjectMngNeighbours().monsterWorld;
    std::string objectKey;
    bool hasKey = false;
    // Compared as a signed number, so 0 and ids with the top bit set, such as 0xFFFFFFFF, mean
    // that there is no spawn box.
    if (static_cast<std::int32_t>(info.spawnBoxId) > 0) {
        auto* box = dynamic_cast<VMonsterSpawnBox*>(
            VGamePlugInSceneManager::GetInstance().SearchEventBoxID(static_cast<int>(info.spawnBoxId)));
        if (box) {
            const hkvVec3 boxPosition = box->GetPos();
            // The box's icon and effect need the monster within 10 units of it. The object key is
            // taken from the box at any distance.
            if ((position - boxPosition).getLength() < kSpawnEffectRange) {
                if (IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons) icons->AddObjectMapIcon(box);
                if (world) world->PlaySpawnBoxEffect(box->GetID(), boxPosition.x, boxPosition.y, boxPosition.z);
            }
            objectKey = box->GetMonsterObjectKey();
            hasKey = true;
        }
    }
    // An owner that is named but not registered is treated like no owner: the table id stays as
    // sent and the summon data is not set.
    CMoverEx* owner = info.ownerId != kNoOwner ? GetMoverObject(info.ownerId) : nullptr;
    std::uint32_t tableId = info.tableId;
    // A player's summon may use another table id than the one sent, so this has to be settled
    // before the creation. The cast of a null owner gives null and skips it.
    if (const auto* ownerPlayer = dynamic_cast<const CPlayer*>(owner))
        tableId = static_cast<std::uint32_t>(ownerPlayer->GetEqualizerSummonmobID(static_cast<int>(tableId)));
    CMonster* monster = CreateMonster(position, info.objectId, tableId, nullptr, hasKey ? objectKey.c_str() : nullptr);
    if (!monster) return;

    int level = info.level;
    const TB_MONSTER* row = monster->GetMonsterRow();
    // Without a row the kind is -1, which matches none of the cases below.
    const int kind = row ? row->kind : -1;
    std::wstring helperText;
    int helperLevel = 0;
    if (kind == 10 && world && world->FindHelper(info.objectId, helperText, helperLevel)) {
        // A helper shows its own text behind the monster's name, as in Wolf(Text), and its own
        // level replaces the one in the record.
        std::wstring name = TextConvert::Utf8ToWide(monster->GetName()) + L"(" + helperText + L")";
        if (TextConvert::CutToUtf16Units(name, kHelperNameUnits))
            CDebugLog::ShowLog(1, "ApplyMonsterInfo>> helper name cut to %d units", static_cast<int>(kHelperNameUnits));
        level = helperLevel;
        monster->SetLevel(static_cast<std::uint8_t>(level));
        monster->SetNameW(name.c_str());
        CreateTargetBar(info.objectId);
        world->AddHelperPartyMember(info.objectId);
    }
    monster->SetLevel(static_cast<std::uint8_t>(level));
    monster->SetHP(static_cast<std::int64_t>(info.hp));
    monster->ApplyYaw(info.header.direction, 0);
    monster->m_byActionState = info.monsterFlag;
    monster->SetSectorID(static_cast<int>(info.sectorId));
    monster->m_dMaxSuperArmor = info.maxSuperArmor;
    monster->m_dSuperArmor = info.superArmor;
    // Only the low 16 bits of the action state name the motion.
    monster->ChangeMotion(static_cast<int>(info.actionState & 0xFFFFu), 1, 1);
    monster->m_fLifeTime = info.gaugeValue;
    // Cleared first, because a monster that already existed may still carry the mark from an
    // earlier record.
    monster->m_bSummonedByAlly = 0;
    if (owner) ApplySummoner(*this, *monster, *owner, info.ownerId);
    // The stats go into the mover's ability stats by index; an index past
    // them is skipped.
    for (const STStatValue& stat : info.stats) {
        // Valid indices end at kStatCount - 1. The record comes from outside, so an index past
        // that is logged and skipped before it reaches the stats, and the remaining stats still
        // apply.
        if (stat.statIndex >= CMoverEx::kStatCount) {
            CDebugLog::ShowLog(1, "ApplyMonsterInfo>> stat index %u is outside the mover's %d stats; skipped",
                               static_cast<unsigned>(stat.statIndex), CMoverEx::kStatCount);
            continue;
        }
        monster->SetStatValue(stat.statIndex, stat.statValue);
    }
    monster->SetMaxHP(static_cast<std::int64_t>(info.monsterMaxHp));
    // This is the HP value that stands at the end; it replaces the one set further up and follows
    // the maximum that belongs to it.
    monster->SetHP(static_cast<std::int64_t>(info.monsterHp));
    // A stored speed of 0 means none was set, and applying it would freeze the animation.
    if (const float speed = monster->GetStoredAnimSpeed(); speed != 0.0f) monster->SetAnimSpeed(speed);
    if (kind == 6) {
        monster->UpdatePortalDisplay(4);
        CreateTargetBar(info.objectId);
    } else if (kind == 8) {
        CreateTargetBar(info.objectId);
    }
    // Helpers, kind 10, get no map icon here, whether or not their helper data was found.
    if (kind != 10) AddMapIcon(info.objectId);
    for (const STBuffInfo& buff : info.buffs) ApplyBuff(*monster, buff);
}


// --- Part-break transforms (test-client mode) ------------------------------------------

void CObjectMng::QueueMonsterTransform(std::uint32_t id) {
    // An id is queued once, however often it is reported before the next pass.
    if (std::find(m_listTransform.begin(), m_listTransform.end(), id) == m_listTransform.end())
        m_listTransform.push_back(id);
}

void CObjectMng::RecreateQueuedMonsters() {
    if (m_listTransform.empty()) return;
    std::vector<std::uint32_t> queued;
    // The swap empties the member list before the work starts, so an id queued during the loop
    // waits for the next call and does not disturb the iteration.
    queued.swap(m_listTransform);
    for (std::uint32_t id : queued) {
        CMonster* old = GetMonster(id);
        // The monster may have gone since it was queued, or have no transform waiting; both are
        // passed over.
        if (!old || old->GetPendingTransform() == 0) continue;
        // Whatever is to survive the change has to be read before DestroyMonster, because the old
        // pointer must not be used after it.
        const std::uint32_t tableId = old->GetPendingTransform();
        const hkvVec3 position = old->GetPosition();
        const float yaw = old->GetYaw();
        const std::uint32_t target = old->GetTargetID();
        const float gauge = old->GetCurSuperArmorGage();
        const int sector = old->GetSectorID();
        const std::int64_t hp = old->GetHp();
        const hkvVec3 home = old->GetCreatePos();
        // Needed before the creation: with the id still registered, CreateMonster would only move
        // the old form.
        DestroyMonster(id);
        CMonster* created = CreateMonster(position, id, tableId, nullptr, nullptr);
        // The old form is already gone at this point, so a failed creation leaves the id without a
        // monster.
        if (!created) {
            CDebugLog::ShowLog(0, "QueueMonsterTransform>> transform failed (%d -> %d)", static_cast<int>(id),
                               static_cast<int>(tableId));
            continue;
        }
        created->SetTargetID(target);
        // The new form may have a smaller gauge: 80 carried into a maximum of 50 becomes 50.
        created->SetCurSuperArmorGage(std::min(gauge, created->GetMaxSuperArmorGage()));
        created->SetYaw(yaw);
        created->SetSectorID(sector);
        created->SetHP(hp);
        created->SetCreatePos(home);  // the new form keeps the old one's spawn point
    }
}
