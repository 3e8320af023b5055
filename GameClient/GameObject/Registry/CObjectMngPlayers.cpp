// The registry's player creation: players in the world and the models of
// the out-game panels, their resource paths by place, the pending players'
// updates before they are built, and the social-item use records.
#include <cstdio>
#include <iterator>

#include "Engine/VisGame.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/ServerNumbers.h"
#include "Physics/vHavokCharacterController.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "UI/Framework/UIManager.h"

namespace {

// One jump file serves every class. Only CreatePlayerEntity loads it, so out-game models get none.
constexpr const char* kJumpData = "Character\\ActionData\\PC_Jump.jdf";
// The %s takes the row's resource name alone, without the place suffix that the effect and action
// paths carry.
constexpr const char* kHitCollision = "Character\\ActionData\\%s.xml";
constexpr std::uint32_t kForceMemberFlags = 0x7FF;
constexpr float kGroundSearch = 250.0f;

// The resource files of a place: "FXs\\<name><effect>" and "Character\\ActionData\\<name><actionData>".
struct PlaceFiles {
    // Compared with g_nPlaceKind. The -1 in kOtherPlaces is never compared, since that entry
    // stands outside the searched table.
    int place;
    const char* effect;
    const char* actionData;
};
// For a resource name "Abc", place 1 gives "FXs\Abc_District.XML" and
// "Character\ActionData\Abc_District", while place 0 gives the same two with "_Lobby".
constexpr PlaceFiles kPlaceFiles[] = {
    {1, "_District.XML", "_District"},
    {0, "_Lobby.XML", "_Lobby"},
};
constexpr PlaceFiles kOtherPlaces = {-1, ".XML", ""};

// Stat codes of a pending player and where each goes in its stat block.
struct StatSlot {
    std::uint16_t code;
    // Counted from 1, so writers subtract 1 for a whole number, and kIntegerStats + 1 for a float.
    int position;  // 1..10 whole numbers, 11 and 12 floats
};
// No code leads to positions 5 and 10, so UpdatePendingPlayerStat never writes stats[4] or
// stats[9]. A code found here is also what makes a stat update valid.
constexpr StatSlot kPendingStats[] = {{1, 1},  {2, 2},  {16, 3}, {3, 4},  {10, 6},
                                      {12, 7}, {17, 8}, {14, 9}, {18, 11}, {19, 12}};

// The range also keeps the table keys within 16 bits: class 9 gives 9000 in the world and 9100 for
// an out-game model. The creators therefore test it before they cast the key.
bool IsPlayerClass(std::uint8_t c) { return c >= 1 && c <= 9; }

// A player in a maze of kind 5 or 10 is with the own party or force.
bool IsOwnCircle(std::uint32_t id) {
    // Without a community service nobody counts as own, so other players in such a maze get the
    // value 2 in FinishPlayerCreation.
    IPlayerCommunity* c = GetPlayerNeighbours().community;
    return c && (c->IsPartyMember(id) || c->IsForceMember(id));
}

}  // namespace

// --- Resource paths -----------------------------------------------------------------

void CObjectMng::GetCharacterResourcePaths(const TB_CHARACTER_INFO* row, std::string* effectPath,
                                           std::string* actionPath) {
    // With any null argument both output strings keep what they held.
    if (!row || !effectPath || !actionPath) return;
    const std::string name = UIManager::WideToString(row->resourceName.c_str());
    // The general entry stands unless a place matches, so an unlisted place gives plain
    // "FXs\<name>.XML" and an action path with no suffix.
    const PlaceFiles* files = &kOtherPlaces;
    for (const PlaceFiles& f : kPlaceFiles)
        if (f.place == g_nPlaceKind) files = &f;
    *effectPath = "FXs\\" + name + files->effect;
    *actionPath = "Character\\ActionData\\" + name + files->actionData;
}

// --- Creation -----------------------------------------------------------------------

CPlayer* CObjectMng::_MoveRegisteredPlayer(std::uint32_t id, const hkvVec3& position) {
    // Both creators start here, so an id that is already registered is never built twice. The
    // existing player is only moved, through its physics controller if it has one; the name, class
    // and other creation arguments of the repeated call are ignored.
    CPlayer* existing = GetPlayer(id, false);
    if (!existing) return nullptr;
    if (vHavokCharacterController* controller = existing->GetPhysicsControl()) controller->SetPosition(position);
    return existing;
}

// The common start of world and out-game players. The entity is in the registry under its id
// before this returns, so a caller that later finds no table row still leaves a registered player
// behind. Null means that the engine made no entity and nothing was registered.
CPlayer* CObjectMng::_NewPlayer(const char* className, const hkvVec3& position, std::uint32_t id, std::uint16_t key,
                                const char* name, std::uint8_t playerClass, bool registerInteraction) {
    auto* player = static_cast<CPlayer*>(VisGame_cl::CreateEntity(className, position));
    if (!player) return nullptr;
    player->InitialPlayerInfo(id, key, name, registerInteraction);
    AppendEntity(id, player);
    player->SetClass(playerClass);
    return player;
}

// Loads the default items, then sizes physics and bounds from the row's collision radius and
// height. Base parts are numbered from 1, so the loop includes kBaseParts itself. The local player
// in the world is the one case that skips showing them.
void CObjectMng::_FinishPlayerBody(CPlayer* player, const TB_CHARACTER_INFO& row, const std::string& resource,
                                   bool showBaseParts) {
    player->LoadDefaultItems();
    if (showBaseParts)
        for (int part = 1; part <= CEquipItem::kBaseParts; ++part)
            player->GetEquip()->GetBaseEquipItem(part)->ShowEntity(true, 1);
    player->SetupPhysicsAndBound(static_cast<float>(row.collisionRadius), static_cast<float>(row.collisionHeight), 1.0f);
}

// The last common step, run after _FinishPlayerBody by both creation paths: it enables collision,
// starts the standing motion, computes abilities and loads the hit collision.
void CObjectMng::_FinishPlayerMotion(CPlayer* player, const std::string& resource) {
    player->SetCollisionEnable(true);
    player->SetLightInfluenceBitmask(1);
    player->SetResourceIndex(0);
    player->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    player->CalcAbility();
    char path[512];
    // snprintf cuts an overlong name to fit the buffer and still terminates it.
    std::snprintf(path, sizeof(path), kHitCollision, resource.c_str());
    LoadHitCollision(player, path);
    if (player->IsLocalControl()) player->SetObjectKey("MyPlayer");
}

CPlayer* CObjectMng::CreatePlayer(const hkvVec3& position, const char* name, std::uint8_t playerClass,
                                  std::uint32_t id, std::uint8_t, std::uint8_t, std::uint32_t, bool localPlayer,
                                  bool registerInteraction, std::pair<int, int> equalizer) {
    // A repeated call returns here, so the option-list request below goes out only for a newly
    // built player.
    if (CPlayer* existing = _MoveRegisteredPlayer(id, position)) return existing;
    CPlayer* player = CreatePlayerEntity(position, name, playerClass, id, localPlayer, registerInteraction, equalizer);
    // CreatePlayerEntity returns a usable pointer even when the class has no table row, so the row
    // is looked up again here. Such a player is handed back without body, motion or collision
    // layer.
    if (!player || !CTableManager::FindCharacterInfo(static_cast<std::uint16_t>(playerClass * 1000))) return player;
    FinishPlayerCreation(player);
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARACTER_UPDATE_SPECIAL_OPTION_LIST(id);
    return player;
}

// Builds the entity and its components but leaves body, motion and collision layer to
// FinishPlayerCreation. It doesn't check whether the id is already registered; CreatePlayer does
// that first.
CPlayer* CObjectMng::CreatePlayerEntity(const hkvVec3& position, const char* name, std::uint8_t playerClass,
                                        std::uint32_t id, bool localPlayer, bool registerInteraction,
                                        std::pair<int, int> equalizer) {
    if (!IsPlayerClass(playerClass)) {
        CDebugLog::ShowLog(0, "Wrong class info.(%d)", playerClass);
        return nullptr;
    }
    // Class 3 gives key 3000; the out-game model of the same class uses 3100.
    const auto key = static_cast<std::uint16_t>(playerClass * 1000);
    CPlayer* player =
        _NewPlayer(localPlayer ? "CMyPlayer" : "CPlayer", position, id, key, name, playerClass, registerInteraction);
    if (!player) return nullptr;
    // This must happen before FinishPlayerCreation, which knows the local player only by comparing
    // the pointer with GetMyPlayer(). The cast holds because a local player was created as
    // "CMyPlayer" just above.
    if (localPlayer) SetMyPlayer(static_cast<CMyPlayer*>(player));
    const TB_CHARACTER_INFO* row = CTableManager::FindCharacterInfo(key);
    if (!row) {
        CDebugLog::ShowLog(0, "TB_CHARACTER_INFO not found!! (%d)", key);
        return player;
    }
    PlayerNeighbours& n = GetPlayerNeighbours();
    player->ApplyCharacterInfoRow(row);
    player->SetNation(row->faction);
    std::string effectPath, actionPath;
    GetCharacterResourcePaths(row, &effectPath, &actionPath);
    player->LoadActionEffectData(equalizer.first, equalizer.second);
    char equalizerEffect[128] = "";
    player->GetEqualizerEffectFileName(equalizerEffect, sizeof(equalizerEffect));
    auto* particles = new VCharacterParticleComponent(effectPath.c_str());
    particles->SetSecondDescriptionName(equalizerEffect);
    // Other players get visible level 1 unless the options service exists and asks for their
    // effects; a missing service counts as a no. The local player's level is not touched.
    if (!localPlayer && !(n.options && n.options->ShowOtherPlayersEffects())) particles->SetVisibleLevel(1);
    player->AddComponent(particles);
    player->AddComponent(new AnimationTriggerDetectorComponent(actionPath.c_str()));
    // Its hits' effect files, as a monster's: another player's first hit of
    // a kind loads nothing in the frame it lands.
    (void)player->LoadHitEffectFiles();
    player->LoadJumpFile(kJumpData);
    AppearanceJournal::Add("LoadJumpFile %u %s", id, kJumpData);
    return player;
}

// The second half of creation takes everything from the player itself: id, class and whether it is
// the local one. So the class must be set and the local player registered beforehand. Without a
// table row it returns false before changing anything on the player.
bool CObjectMng::FinishPlayerCreation(CPlayer* player) {
    const std::uint32_t id = player->GetID();
    const bool localPlayer = player == static_cast<const CPlayer*>(GetMyPlayer());
    const auto key = static_cast<std::uint16_t>(player->GetClass() * 1000);
    const TB_CHARACTER_INFO* row = CTableManager::FindCharacterInfo(key);
    if (!row) {
        CDebugLog::ShowLog(0, "TB_CHARACTER_INFO not found!! (%d)", key);
        return false;
    }
    PlayerNeighbours& n = GetPlayerNeighbours();
    const std::string resource = UIManager::WideToString(row->resourceName.c_str());
    _FinishPlayerBody(player, *row, resource, !localPlayer);
    // Collision layer by maze kind and relation.
    const int kind = g_bInMaze ? g_nCurrentMazeKind : -1;
    if (localPlayer) {
        if (kind == 5 || kind == 10) player->SetCollisionLayer(16, 1);
    } else if (kind == 5 || kind == 10) {
        player->SetCollisionLayer(16, IsOwnCircle(id) ? 1 : 2);
    } else if (kind == 6) {
        player->SetCollisionLayer(16, 1);
    } else {
        player->SetCollisionLayer(15, 1);
        // In this branch the character controller is given layer 15 as well, if the player has
        // one.
        if (vHavokCharacterController* controller = player->GetPhysicsControl()) controller->SetCollisionInfo(15, 1, 1, 1);
    }
    _FinishPlayerMotion(player, resource);
    // Placement is skipped when no panel service exists or another panel is current. Only other
    // players go through the ground search; the local player's place is used as it stands and is
    // also recorded as the last server position.
    if (n.panels && n.panels->IsInGameOrLoadingPanelCurrent()) {
        hkvVec3 place = player->GetPosition();
        if (!localPlayer) CMoverEx::FindGround(place, kGroundSearch);
        if (localPlayer) GetMyPlayer()->SetLastServerPosition(place);
        player->SetLocationPos(place);
    }
    AppearanceJournal::Add("AnimConfigFlags %u %d", id, localPlayer ? 2 : 4);
    if (n.options) n.options->ApplyShadowOption(player);
    if (n.community) {
        // Party and force are tested separately, so a player in both gets both refreshes. The
        // force flags are added for the local player too.
        if (n.community->IsPartyMember(id)) n.community->RefreshPartyUI();
        if (n.community->IsForceMember(id)) {
            if (localPlayer)
                n.community->UpdateMyForceMemberInfo();
            else if (n.panels)
                n.panels->AddPlayerMapIcon(id);
            n.community->AddForceMemberFlags(id, kForceMemberFlags);
        }
    }
    return true;
}

// Builds the panel model in one pass, without the world player's collision layers, placement,
// community updates or option request. The interaction flag is always true.
CPlayer* CObjectMng::CreateOutGamePlayer(const hkvVec3& position, const char* name, std::uint8_t playerClass,
                                         std::uint32_t id) {
    if (CPlayer* existing = _MoveRegisteredPlayer(id, position)) return existing;
    if (!IsPlayerClass(playerClass)) {
        CDebugLog::ShowLog(0, "CreateOutGamePlayer : Wrong class info.(%d)", playerClass);
        return nullptr;
    }
    // The added 100 selects the out-game row: class 3 gives 3100.
    const auto key = static_cast<std::uint16_t>(playerClass * 1000 + 100);
    CPlayer* player = _NewPlayer("CPlayer", position, id, key, name, playerClass, true);
    if (!player) return nullptr;
    player->SetOutGameModel(true);
    const TB_CHARACTER_INFO* row = CTableManager::FindCharacterInfo(key);
    if (!row) {
        CDebugLog::ShowLog(0, "CreateOutGamePlayer : TB_CHARACTER_INFO not found!! (%d)", key);
        return player;
    }
    player->ApplyCharacterInfoRow(row);
    player->SetNation(row->faction);
    const std::string resource = UIManager::WideToString(row->resourceName.c_str());
    // These paths are built without GetCharacterResourcePaths, so the current place never adds a
    // suffix to them.
    player->AddComponent(new VCharacterParticleComponent(("FXs\\" + resource + ".XML").c_str()));
    player->AddComponent(new AnimationTriggerDetectorComponent(("Character\\ActionData\\" + resource).c_str()));
    _FinishPlayerBody(player, *row, resource, true);
    _FinishPlayerMotion(player, resource);
    AppearanceJournal::Add("AnimConfigFlags %u %d", id, 4);
    if (IPlayerOptions* options = GetPlayerNeighbours().options) options->ApplyShadowOption(player);
    return player;
}

// --- Pending players ----------------------------------------------------------------

CObjectMng::PendingPlayer& CObjectMng::AddPendingPlayer(std::uint32_t id) {
    // An id already pending gets its record back untouched, with its original order number.
    if (auto found = m_mapPendingPlayer.find(id); found != m_mapPendingPlayer.end()) return found->second;
    std::map<std::uint32_t, PendingPlayer>::iterator it;
    if (!m_vecSparePending.empty()) {
        // A kept record, made like a new one; its buff list keeps its room.
        auto node = std::move(m_vecSparePending.back());
        m_vecSparePending.pop_back();
        // A node taken out of a map may have its key changed, so the record is reused under the
        // new id without a new map allocation.
        node.key() = id;
        PendingPlayer& record = node.mapped();
        // The buffer is moved out before the reset, because assigning a fresh PendingPlayer would
        // replace the vector and lose its capacity. clear() removes the old player's buffs but
        // keeps the room.
        std::vector<PendingPlayer::Buff> buffs = std::move(record.buffs);
        buffs.clear();
        record = PendingPlayer();
        record.buffs = std::move(buffs);
        // The search at the top found no such id, so this insert can't collide.
        it = m_mapPendingPlayer.insert(std::move(node)).position;
    } else {
        it = m_mapPendingPlayer.try_emplace(id).first;
    }
    it->second.info.objectId = id;
    // The counter only goes up, so a player dropped and added again ranks behind those that stayed
    // pending.
    it->second.order = m_nPendingOrder++;
    return it->second;
}

void CObjectMng::_PrepareSparePending() {
    m_vecSparePending.reserve(kKeptPendingRecords);
    std::map<std::uint32_t, PendingPlayer> made;
    // The keys 0, 1, 2 and so on only keep the nodes apart in the temporary map; AddPendingPlayer
    // overwrites them on reuse.
    for (std::uint32_t i = 0; i < kKeptPendingRecords; ++i) made.try_emplace(i);
    while (!made.empty()) m_vecSparePending.push_back(made.extract(made.begin()));
}

// Takes the record out of the pending map and keeps its node for reuse. Old contents stay in it
// until AddPendingPlayer resets them, so a pointer from FindPendingPlayer must not be used after
// the drop.
void CObjectMng::_KeepPendingRecord(std::map<std::uint32_t, PendingPlayer>::iterator it) {
    auto node = m_mapPendingPlayer.extract(it);
    // With the spare list full, the node handle goes out of scope here and frees the record.
    if (m_vecSparePending.size() >= kKeptPendingRecords) return;
    if (m_vecSparePending.capacity() < kKeptPendingRecords) m_vecSparePending.reserve(kKeptPendingRecords);
    m_vecSparePending.push_back(std::move(node));
}

bool CObjectMng::AddPendingPlayer(const STCharInfoEx& info) {
    // The first info for an id stands; a second one is refused and changes nothing.
    if (IsPendingPlayer(info.objectId)) return false;
    PendingPlayer& pending = AddPendingPlayer(info.objectId);
    pending.info = info;
    pending.position = hkvVec3(info.header.x, info.header.y, info.header.z);
    return true;
}

// The pointer survives the adding and dropping of other players, since map nodes don't move.
CObjectMng::PendingPlayer* CObjectMng::FindPendingPlayer(std::uint32_t id) {
    auto it = m_mapPendingPlayer.find(id);
    return it == m_mapPendingPlayer.end() ? nullptr : &it->second;
}

void CObjectMng::DropPendingPlayer(std::uint32_t id) {
    auto it = m_mapPendingPlayer.find(id);
    if (it != m_mapPendingPlayer.end()) _KeepPendingRecord(it);
}

bool CObjectMng::UpdatePendingPlayerPosition(std::uint32_t id, const hkvVec3& position, std::uint32_t) {
    // False tells the caller that the id isn't pending; the other pending updates report it the
    // same way.
    PendingPlayer* pending = FindPendingPlayer(id);
    if (!pending) return false;
    pending->position = position;
    return true;
}

// Checks a value without needing a pending player. Float stats accept any value, whole-number
// stats only what ServerNumbers::ToInteger takes. An unknown code passes here and is turned down
// by UpdatePendingPlayerStat.
bool CObjectMng::IsPendingPlayerStatValue(std::uint16_t code, float value) {
    for (const StatSlot& slot : kPendingStats) {
        if (slot.code != code) continue;
        std::int32_t whole = 0;
        return slot.position > PendingPlayer::kIntegerStats || ServerNumbers::ToInteger(value, whole);
    }
    return true;
}

bool CObjectMng::UpdatePendingPlayerStat(std::uint32_t id, std::uint16_t code, float value) {
    PendingPlayer* pending = FindPendingPlayer(id);
    if (!pending) return false;
    for (const StatSlot& slot : kPendingStats) {
        if (slot.code != code) continue;
        // Code 16 has position 3 and lands in stats[2]; code 18 has position 11 and lands in
        // floatStats[0].
        if (slot.position <= PendingPlayer::kIntegerStats) {
            std::int32_t whole = 0;
            // A refused value leaves the earlier stat in place.
            if (!ServerNumbers::ReadInteger(value, whole, "UpdatePendingPlayerStat", "a whole-number stat")) return false;
            pending->stats[slot.position - 1] = whole;
        } else
            pending->floatStats[slot.position - PendingPlayer::kIntegerStats - 1] = value;
        return true;
    }
    CDebugLog::ShowLog(0, "Update Stat Type is Invalid.. Type : %d", code);
    return false;
}

bool CObjectMng::SetPendingPlayerBuff(std::uint32_t id, std::uint32_t buffId, float time, std::uint8_t stack,
                                      std::uint32_t caster, std::uint8_t effectShown) {
    PendingPlayer* pending = FindPendingPlayer(id);
    if (!pending) return false;
    // Each buff id appears once: a repeat overwrites its entry in place, so it needs no room even
    // when the list is full.
    for (PendingPlayer::Buff& buff : pending->buffs)
        if (buff.buffId == buffId) {
            buff = {buffId, time, stack, caster, effectShown};
            return true;
        }
    // At kMaxBuffs a new buff is left out, yet the result is still true, as it only says that the
    // player is pending.
    if (pending->buffs.size() < PendingPlayer::kMaxBuffs) pending->buffs.push_back({buffId, time, stack, caster, effectShown});
    return true;
}

bool CObjectMng::RevivePendingPlayer(std::uint32_t id) {
    PendingPlayer* pending = FindPendingPlayer(id);
    if (!pending) return false;
    // Indexes are positions less one, so the values of codes 10, 12 and 14 are copied over those
    // of codes 1, 2 and 3. If code 10 last brought 500 and code 1 brought 0, stats[0] becomes 500.
    // The pair for codes 16 and 17 is left alone.
    pending->stats[0] = pending->stats[5];
    pending->stats[1] = pending->stats[6];
    pending->stats[3] = pending->stats[8];
    pending->further = 0;
    return true;
}

// --- Social-item use records --------------------------------------------------------

void CObjectMng::AddSocialItemUseInfo(std::uint32_t playerId, std::uint16_t socialItemId, std::uint32_t objectId,
                                      std::uint8_t first, std::uint8_t second) {
    // One record per player: until it is taken, further uses by the same player are ignored.
    if (HasSocialItemUseInfo(playerId)) return;
    m_vecSocialItemUseInfo.push_back({playerId, socialItemId, objectId, first, second});
}

bool CObjectMng::HasSocialItemUseInfo(std::uint32_t playerId) const {
    for (const SocialItemUseInfo& info : m_vecSocialItemUseInfo)
        if (info.playerId == playerId) return true;
    return false;
}

CObjectMng::SocialItemUseInfo CObjectMng::TakeSocialItemUseInfo(std::uint32_t playerId) {
    for (auto it = m_vecSocialItemUseInfo.begin(); it != m_vecSocialItemUseInfo.end(); ++it)
        if (it->playerId == playerId) {
            // Copied before the erase, which destroys the element and invalidates the iterator;
            // returning at once keeps the loop from using it again.
            SocialItemUseInfo info = *it;
            m_vecSocialItemUseInfo.erase(it);
            return info;
        }
    // Without a record the caller gets a default one, so HasSocialItemUseInfo is the way to tell
    // the two cases apart.
    return {};
}
