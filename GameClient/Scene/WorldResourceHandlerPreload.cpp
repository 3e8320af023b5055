// Character preloading: which files the next world will need, handed to the
// loader scheduler ahead of time.
#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "Engine/TextConvert.h"
#include "Engine/VisFile.h"
#include "Engine/VisXml.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VActionResourceLump.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CParty.h"
#include "Scene/GameWorldManager.h"
#include "Scene/VLoaderTaskScheduler.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Combat/CMySkillList.h"
#include "GamePlugin/ParticleData/CharacterParticleDataManager.h"
#include "Table/Rows/TB_AKASHIC_PARTS.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_CHANGE_MOB_ID.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_NPC_PARTS.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

// The row fields preloading reads.
namespace PreloadColumns {
// The array holds pointers into the row, not copies, so it must not outlive the row it came from.
inline std::array<const std::wstring*, 3> GestureAnimations(const TB_GESTURE& r) { return {&r.anims[0], &r.anims[1], &r.anims[2]}; }
// A part id of 0 marks an unused slot; the loops over these ids skip it.
inline std::array<std::uint32_t, 3> MonsterParts(const TB_MONSTER& r) { return {r.partsId, r.parts2Id, r.parts3Id}; }
inline std::array<std::uint32_t, 3> NpcParts(const TB_NPC& r) { return {r.partsId, r.parts2Id, r.parts3Id}; }
// The four sequence names of a skill.
inline std::array<const std::wstring*, 4> SkillSequences(const TB_SKILL& r) { return {&r.phaseAnims[0], &r.phaseAnims[1], &r.phaseAnims[2], &r.phaseAnims[3]}; }
// A card's kind and its three part ids (the first is the main part).
inline std::array<std::uint32_t, 3> CardParts(const TB_AKASHIC_RECORDS& r) { return {r.partsId, r.partsId2, r.partsId3}; }
// Replacement monster ids by maze difficulty (0, 1).
inline std::array<std::uint32_t, 2> ChangedMonsters(const TB_CHANGE_MOB_ID& r) { return {r.changedMonsters[0], r.changedMonsters[1]}; }
}  // namespace PreloadColumns

// Class ids run from 1 to 7 inclusive, and the walk over all classes tolerates an id without a
// table row.
constexpr int kFirstClass = 1;
constexpr int kLastClass = 7;
// Upper bound for the slots read from one spawn box; a box with fewer monsters ends earlier, at
// its first id of 0.
constexpr int kSpawnSlots = 10;

// The animations every class needs at once, in the order they are scheduled.
constexpr const char* kBasicAnimations[] = {
    "N_Stand",      "N_Idle_01",   "N_Idle_02",         "N_Run_F",          "N_Run_F_End",
    "N_Jump_Start_F", "N_Jump_Loop_F", "N_Jump_Land_C", "N_Dash_Start",     "N_Dash_Loop",
    "N_Dash_End",   "N_Dash_Jump_Start", "N_Dash_Jump_Loop", "N_Dash_Jump_End", "N_B_Mode",
};
// Gesture ids of a class: class * 1000 + these (classes 1 to 6).
constexpr int kBasicGestures[] = {0, 2, 3, 5};
// Class 7 still gets the basic animations, but the gesture step is skipped for it.
constexpr int kLastGestureClass = 6;

// "Character/Player/<folder>/<folder>_<name>.anim".
std::string AnimationFile(const std::string& folder, const std::string& name) {
    // The folder appears twice, as directory and as file prefix: folder "Abc" with "N_Run_F" gives
    // "Character/Player/Abc/Abc_N_Run_F.anim".
    return "Character/Player/" + folder + "/" + folder + "_" + name + ".anim";
}
// "Character/Player/<folder>/<folder>.XML": the class's animation list.
std::string AnimationListFile(const std::string& folder) {
    return "Character/Player/" + folder + "/" + folder + ".XML";
}

// Table texts are wide strings while the loader, the XML reader and the file checks take narrow
// paths, so every table name passes through here first.
std::string PreloadNarrow(const std::wstring& text) { return TextConvert::WideToUtf8(text); }

// Schedules a file and starts the job; keepMode -1 leaves the job's own.
IVLoaderJob* Schedule(const std::string& file, int type, int keepMode = -1) {
    // Preloading is best effort: without a scheduler, or with an empty name, nothing is queued and
    // null comes back. Callers here ignore the result.
    if (!g_pLoaderTaskScheduler || file.empty()) return nullptr;
    IVLoaderJob* job = g_pLoaderTaskScheduler->ScheduleLoaderJob(file.c_str(), type);
    if (!job) return nullptr;
    // The keep mode is set before Start, so the job already carries it when it begins. Mode 0 is a
    // real value and is applied; only a negative one is skipped.
    if (keepMode >= 0) job->SetKeepMode(keepMode);
    job->Start();
    return job;
}

const TB_CHARACTER_INFO* ClassRow(int classId, bool alternative = false) {
    // The row key is the class times 1000, plus 100 for the alternative row: class 3 reads row
    // 3000, or 3100 as alternative.
    return CTableManager::FindCharacterInfo(static_cast<std::int64_t>(classId) * 1000 + (alternative ? 100 : 0));
}

int OwnClass() {
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    // 0 stands for no object manager or no own player yet; it lies below the first class id.
    return me ? me->GetClass() : 0;
}

// The own player's effect-change text (a second effect description), or empty.
std::string OwnEffectChangeText() {
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    char text[128] = "";
    if (me) me->GetEqualizerEffectFileName(text, sizeof text);
    // The last byte is forced to zero, so building the string stops inside the buffer whatever the
    // getter wrote; at most 127 characters survive.
    text[sizeof text - 1] = '\0';
    return text;
}

// "Fxs\<name>.XML": a character's effect description.
std::string EffectDescriptionFile(const std::string& name) { return "Fxs\\" + name + ".XML"; }

// The loaded effect description of a name and change text, or null.
CharacterParticleDataManager* LoadEffectDescription(const std::string& name, const std::string& changeText) {
    CharacterParticleDataManager* data = VCharacterParticleComponentManager::GetParticleDataManager(
        EffectDescriptionFile(name).c_str(), changeText.c_str());
    if (!data) return nullptr;
    // The file is parsed on first use only; later calls get the description already loaded. The
    // change text is applied after the main file has loaded, and its own result is not checked, so
    // a missing change description still leaves the main one usable.
    if (!data->IsLoaded()) {
        if (!data->LoadFromXML(data->GetFileName().c_str(), 1)) return nullptr;
        data->LoadFromXMLChangeInfo(changeText.c_str(), 1);
    }
    return data;
}

// A part row's model and animation: "<model>.model" and "<anim>.anim", the
// animation "0" standing for the model's name.
template <class Row>
bool SchedulePart(const Row* row, int animationKeep) {
    if (!row) return false;
    const std::string model = PreloadNarrow(row->modelName);
    std::string animation = PreloadNarrow(row->animationName);
    // A row with model "wolf" and animation "0" schedules "wolf.model" and "wolf.anim". This must
    // come before the extension is added, since the test compares the bare text.
    if (animation == "0") animation = model;
    Schedule(model + ".model", IVLoaderJob::JOB_ENTITY);
    // The keep mode reaches the animation only; the model job keeps its own default.
    Schedule(animation + ".anim", IVLoaderJob::JOB_SEQUENCE, animationKeep);
    return true;
}

void ScheduleParticles(const CharacterParticleDataManager& data, const std::string& sequence) {
    // A sequence the description has no particle list for gives null and schedules nothing.
    if (const auto* particles = data.GetParticleDataList(sequence.c_str()))
        for (const CharacterParticleData& particle : *particles) Schedule(particle.file, IVLoaderJob::JOB_PARTICLE);
}

}  // namespace

void WorldResourceHandler::_ClearPreloadLists() {
    // Both lists are cleared together. An empty skill list also makes the next skill count as the
    // first of its maze, which brings the basic attacks again in PreloadSkillEffects.
    m_PreloadedClasses.clear();
    m_PreloadedSkills.clear();
}

void WorldResourceHandler::ResetPreloadCache() {
    // With 0 here the next PreloadOwnClassAnimations schedules the list again even if the class is
    // unchanged. The once-per-run flag of the basic animations is deliberately left out of this
    // reset, so those are not scheduled a second time.
    m_byLastPreloadedClass = 0;
    _ClearPreloadLists();
    if (g_pLoaderTaskScheduler) g_pLoaderTaskScheduler->PurgeLoadedResources(1);
}

bool WorldResourceHandler::_IsClassPreloaded(int classId) const {
    return std::find(m_PreloadedClasses.begin(), m_PreloadedClasses.end(), classId) != m_PreloadedClasses.end();
}

void WorldResourceHandler::PreloadCharacterMotions() {
    if (m_bBasicAnimationsDone) return;
    // Set before the work, so a class whose row or folder is missing is not tried again by a later
    // call.
    m_bBasicAnimationsDone = true;
    for (int classId = kFirstClass; classId <= kLastClass; ++classId) {
        const TB_CHARACTER_INFO* row = ClassRow(classId);
        if (!row) continue;
        const std::string folder = PreloadNarrow(row->resourceName);
        if (folder.empty()) continue;  // a row without a folder names no files
        auto animation = [&](const std::string& name) {
            Schedule(AnimationFile(folder, name), IVLoaderJob::JOB_SEQUENCE, 0);
        };
        for (const char* name : kBasicAnimations) animation(name);
        if (classId > kLastGestureClass) continue;
        for (int offset : kBasicGestures) {
            // Class 2 asks for gestures 2000, 2002, 2003 and 2005; an id without a row is passed
            // over.
            const TB_GESTURE* gesture = CTableManager::FindGesture(static_cast<std::uint32_t>(classId * 1000 + offset));
            if (!gesture) continue;
            const auto names = PreloadColumns::GestureAnimations(*gesture);
            animation(PreloadNarrow(*names[0]));
            // Only play kind 2 uses the second and third animation; for other kinds the first is
            // enough.
            if (gesture->playKind != 2) continue;
            animation(PreloadNarrow(*names[1]));
            animation(PreloadNarrow(*names[2]));
        }
    }
}

bool WorldResourceHandler::_PreloadClassAnimations(const std::string& folder, int keepMode) {
    TiXmlDocument document;
    // A missing or unreadable file and a document without a root all return false. Callers ignore
    // this, so a class without a list simply gets no listed animations.
    if (!document.LoadFile(AnimationListFile(folder).c_str())) return false;
    TiXmlElement* root = document.RootElement();
    if (!root) return false;
    for (TiXmlElement* e = root->FirstChildElement("animation"); e; e = e->NextSiblingElement("animation")) {
        const char* ani = e->Attribute("ani");
        const char* name = e->Attribute("name");
        // "name" is already the file to load and is scheduled as it stands, without AnimationFile.
        // "ani" only has to be present; its value is not used.
        if (ani && name) Schedule(name, IVLoaderJob::JOB_SEQUENCE, keepMode);
    }
    return true;
}

bool WorldResourceHandler::PreloadOwnClassAnimations() {
    const int classId = OwnClass();
    // Before any preload the stored class is 0, the same as OwnClass without a player, so that
    // case returns true and schedules nothing.
    if (classId == m_byLastPreloadedClass) return true;
    const TB_CHARACTER_INFO* row = ClassRow(classId);
    if (!row) return false;
    // Stored only once the row is found, so a missing row is tried again on the next call. It is
    // stored before the list is read, so a missing list is not retried until the class changes or
    // the cache is reset.
    m_byLastPreloadedClass = static_cast<std::uint8_t>(classId);
    _PreloadClassAnimations(PreloadNarrow(row->resourceName), 1);
    return true;
}

bool WorldResourceHandler::PreloadClass(int classId, bool withEffects, bool alternative) {
    const TB_CHARACTER_INFO* row = ClassRow(classId, alternative);
    if (!row) return false;
    const std::string folder = PreloadNarrow(row->resourceName);
    // The folder name also names the action file and the effect description. The results of these
    // steps are ignored: the return value says only that the class has a row.
    PreloadActionData(folder.c_str(), true, withEffects);
    _PreloadClassAnimations(folder, -1);
    if (withEffects) PreloadEffects(folder.c_str(), nullptr);
    return true;
}

void WorldResourceHandler::PreloadForMaze() {
    // Outside a maze nothing is scheduled and no class is recorded.
    if (m_iWorldType != 1) return;
    // Effects, and the matched players' classes, are preloaded for a
    // battle-arena (PvP) match only.
    const CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    const bool withEffects = arena.GetMatchingKind() == CBattleArenaManager::kTypePvp;
    const int own = OwnClass();
    if (const TB_CHARACTER_INFO* row = ClassRow(own)) {
        const std::string folder = PreloadNarrow(row->resourceName);
        PreloadActionData(folder.c_str(), true, withEffects);
        // The own player's effects are loaded with the change text, which PreloadClass does not
        // pass; that is why the own class is handled here and not through PreloadClass.
        if (withEffects) PreloadEffects(folder.c_str(), OwnEffectChangeText().c_str());
        if (!_IsClassPreloaded(own)) m_PreloadedClasses.push_back(own);
    }
    const CParty& party = CParty::GetInstance();
    if (party.IsParty()) {
        for (const SPartyInfo& member : party.GetMemberList()) {
            // Members sharing a class, or having the own class, cost one preload: the list is
            // checked before and extended after each one.
            if (_IsClassPreloaded(member.byClass)) continue;
            PreloadClass(member.byClass, false, false);
            m_PreloadedClasses.push_back(member.byClass);
        }
    }
    if (!withEffects) return;
    for (const auto& [id, player] : arena.m_PvpMembers) {
        const int classId = player.matchByteA;
        // With own class 2, no party and matched players of classes 2, 5 and 5, PreloadClass runs
        // once, for class 5.
        if (_IsClassPreloaded(classId)) continue;
        PreloadClass(classId, true, false);
        m_PreloadedClasses.push_back(classId);
    }
}

bool WorldResourceHandler::PreloadMonster(std::uint32_t monsterId, bool withActionData, bool keep, bool withEffects) {
    if (monsterId == 0) return false;
    const TB_MONSTER* row = CTableManager::FindMonster(monsterId);
    if (!row) return false;
    // keep affects only the animations of these parts; the effects and action data below do not
    // receive it.
    for (std::uint32_t part : PreloadColumns::MonsterParts(*row))
        if (part != 0) PreloadMonsterPart(part, keep);
    const std::string name = PreloadNarrow(row->resourceName);
    if (withEffects) PreloadEffects(name.c_str(), nullptr);
    // PreloadMonsterActionData calls back into PreloadMonster with action data switched off, which
    // bounds the recursion.
    if (withActionData) PreloadMonsterActionData(name.c_str(), withEffects);
    return true;
}

std::vector<int> WorldResourceHandler::_SummonedMonsters(const char* name, bool& ok) {
    // Cleared first, so each early return reports failure. An empty list alone does not mean
    // failure; callers must look at ok.
    ok = false;
    // Names come from tables: a separator or a parent step would leave the
    // action data folder.
    const std::string_view text = name ? name : "";
    // The ".." test matches anywhere in the text, so "a..b" is refused as well as "..\a".
    if (text.empty() || text.find_first_of("/\\") != std::string_view::npos || text.find("..") != std::string_view::npos)
        return {};
    const std::string path = "Character\\ActionData\\" + std::string(text) + ".adf";
    if (!VisFile_cl::Exists(path.c_str())) return {};
    // Set as soon as the file is known to exist. A missing manager, or a lump of another type,
    // then yields an empty list but still counts as success.
    ok = true;
    VBaseResourceManager* manager = FindActionResourceManager();
    auto* lump = manager ? dynamic_cast<VActionResourceLump*>(manager->LoadLump(path.c_str())) : nullptr;
    return lump ? lump->GetSummonMonsterIds() : std::vector<int>{};
}

bool WorldResourceHandler::PreloadActionData(const char* name, bool withSummons, bool withEffects) {
    bool ok = false;
    // The summoned monsters' own action data is followed one level further, through
    // PreloadMonsterActionData. withSummons is passed as PreloadMonster's keep argument, so true
    // gives their part animations keep mode 1.
    for (int id : _SummonedMonsters(name, ok)) PreloadMonster(static_cast<std::uint32_t>(id), true, withSummons, withEffects);
    return ok;
}

bool WorldResourceHandler::PreloadMonsterActionData(const char* name, bool withEffects) {
    bool ok = false;
    // Action data is off here, so the chain ends: two monsters that summon each other cannot
    // recurse forever.
    for (int id : _SummonedMonsters(name, ok)) PreloadMonster(static_cast<std::uint32_t>(id), false, false, withEffects);
    return ok;
}

bool WorldResourceHandler::PreloadMonsterPart(std::uint32_t partId, bool keep) {
    if (partId == 0) return false;
    // Without keep the mode is -1, which leaves the job's own setting, and not 0, which would
    // overwrite it.
    return SchedulePart(CTableManager::FindMonsterParts(partId), keep ? 1 : -1);
}

bool WorldResourceHandler::PreloadNpcPart(std::uint32_t partId) {
    if (partId == 0) return false;
    return SchedulePart(CTableManager::FindNpcParts(partId), -1);
}

bool WorldResourceHandler::PreloadAkashicPart(std::uint32_t partId) {
    // The table key has 16 bits. Without the range check the cast would cut a larger id down to
    // another row's: 65537 would become 1.
    if (partId == 0 || partId > 0xFFFFu) return false;
    return SchedulePart(CTableManager::FindAkashicParts(static_cast<std::uint16_t>(partId)), -1);
}

void WorldResourceHandler::OnBatchLayerChanged() {
    // Only type 1 takes the maze path; every other world type goes to the district walk.
    if (m_iWorldType == 1) PreloadMazeSpawns();
    else PreloadDistrictSpawns();
}

namespace {
// Walks the spawn slots of every monster spawn box; an id of 0 ends a box.
template <class Visit>
void ForEachSpawnSlot(Visit visit) {
    for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(VMonsterSpawnBox::BOX_TYPE)) {
        const auto* spawn = dynamic_cast<const VMonsterSpawnBox*>(box);
        // The cast gives null for an empty entry or a box of another class, and the walk goes on
        // with the next box.
        if (!spawn) continue;
        for (int slot = 0; slot < kSpawnSlots; ++slot) {
            const std::uint32_t id = spawn->GetMonsterID(slot);
            // Slots 5, 7, 0, 9 visit 5 and 7 only. The break leaves this box, not the whole walk.
            if (id == 0) break;
            visit(id, spawn->GetMonsterBoxType(slot));
        }
    }
}
}  // namespace

std::uint32_t WorldResourceHandler::ResolveMonsterId(std::uint32_t id) const {
    const TB_CHANGE_MOB_ID* change = CTableManager::GetTable<TB_CHANGE_MOB_ID>().Find(id);
    if (!change || m_iWorldType != 1) return id;
    const TB_MAZE_INFO* maze = GameWorldManager::GetInstance().GetMazeRow();
    if (!maze) return id;
    const auto ids = PreloadColumns::ChangedMonsters(*change);
    // Difficulty 0 takes the first replacement and 1 the second; from 2 on the id stays as it was.
    // The size check keeps the index inside the array.
    return maze->difficulty < ids.size() ? ids[maze->difficulty] : id;
}

void WorldResourceHandler::PreloadMazeSpawns() {
    std::vector<std::uint32_t> monsters;
    ForEachSpawnSlot([&](std::uint32_t id, int boxType) {
        // Resolved before the duplicate test, so two ids replaced by the same monster load it
        // once. Box types other than 0 are dropped.
        id = ResolveMonsterId(id);
        if (boxType == 0 && std::find(monsters.begin(), monsters.end(), id) == monsters.end()) monsters.push_back(id);
    });
    for (std::uint32_t id : monsters) PreloadMonster(id, false, false, true);
    std::vector<std::uint32_t> cards;
    for (const AkashicCardSlot& slot : CMySkillList::GetInstance().m_CardSlots)
        if (!slot.IsEmpty()) cards.push_back(slot.cardItemId);
    PreloadAkashicSlots(cards);
}

void WorldResourceHandler::PreloadAkashicSlots(const std::vector<std::uint32_t>& itemIds) {
    constexpr std::uint32_t kNoPart = 30000;
    for (std::uint32_t itemId : itemIds) {
        const TB_ITEM* item = CTableManager::FindItem(itemId);
        // Two lookups are needed: the item id finds the item row, and that row's key finds the
        // card record. An item that is no card ends as null and is skipped.
        const TB_AKASHIC_RECORDS* card = item ? CTableManager::FindAkashicRecords(item->key) : nullptr;
        if (!card) continue;
        const std::uint8_t kind = card->kind;
        const auto parts = PreloadColumns::CardParts(*card);
        if ((kind != 1 && kind != 7) || parts[0] == kNoPart) continue;
        // Only the main part is tested against 30000 above; unused parts of 0 are turned away by
        // PreloadAkashicPart.
        for (std::uint32_t part : parts) PreloadAkashicPart(part);
    }
}

void WorldResourceHandler::PreloadDistrictSpawns() {
    std::map<std::uint32_t, bool> isNpc;  // later slots overwrite earlier marks
    ForEachSpawnSlot([&](std::uint32_t id, int boxType) {
        // Other box types leave the map untouched. An id seen first with type 1 and later with
        // type 0 ends up as a monster and is loaded once.
        if (boxType == 1) isNpc[id] = true;
        else if (boxType == 0) isNpc[id] = false;
    });
    for (const auto& [id, npc] : isNpc) {
        if (npc) {
            // In a district only part models and animations are scheduled, for NPCs and monsters
            // alike; effects and action data are not.
            if (const TB_NPC* row = CTableManager::FindNpc(id))
                for (std::uint32_t part : PreloadColumns::NpcParts(*row))
                    if (part != 0) PreloadNpcPart(part);
        } else if (const TB_MONSTER* row = CTableManager::FindMonster(id)) {
            for (std::uint32_t part : PreloadColumns::MonsterParts(*row))
                if (part != 0) PreloadMonsterPart(part, false);
        }
    }
}

bool WorldResourceHandler::PreloadEffects(const char* name, const char* changeText) {
    if (!name || !*name) return true;
    const CharacterParticleDataManager* data = LoadEffectDescription(name, changeText ? changeText : "");
    if (!data) return true;  // a missing description has nothing to preload
    for (const std::string& sequence : data->GetSequenceListOnLoaded()) ScheduleParticles(*data, sequence);
    return true;
}

bool WorldResourceHandler::PreloadSkillSequenceEffects(const char* folder, std::uint32_t skillId, bool first,
                                                       const char* changeText) {
    const TB_SKILL* row = CTableManager::FindSkill(skillId);
    // Checked before the folder, so an unknown skill gives false even when there is no folder to
    // read.
    if (!row) return false;
    std::vector<std::string> wanted;
    for (const std::wstring* name : PreloadColumns::SkillSequences(*row)) {
        std::string sequence = PreloadNarrow(*name);
        // A text of one character, such as "0", or an empty one does not count as a sequence name.
        if (sequence.size() > 1) wanted.push_back(std::move(sequence));
    }
    if (!folder || !*folder) return true;
    const CharacterParticleDataManager* data = LoadEffectDescription(folder, changeText ? changeText : "");
    if (!data) return true;
    const auto startsWith = [](const std::string& text, std::string_view prefix) {
        // A text shorter than the prefix compares unequal, so "B_N" does not match "B_N_Attack".
        return text.compare(0, prefix.size(), prefix) == 0;
    };
    // The walk goes over the description's sequences and not over the wanted names, so a skill
    // sequence the description lacks costs nothing, and a basic attack that is also wanted is
    // scheduled once.
    for (const std::string& sequence : data->GetSequenceListOnLoaded()) {
        const bool named = std::find(wanted.begin(), wanted.end(), sequence) != wanted.end();
        // The first skill of a maze also brings the basic attacks.
        const bool basicAttack = first && (startsWith(sequence, "B_N_Attack") || startsWith(sequence, "B_S_Attack"));
        if (named || basicAttack) ScheduleParticles(*data, sequence);
    }
    return true;
}

bool WorldResourceHandler::PreloadSkillEffects(std::uint32_t skillId) {
    // Outside a maze the call succeeds without recording the skill, so it is still new when a maze
    // begins.
    if (m_iWorldType != 1) return true;
    if (m_PreloadedSkills.count(skillId)) return false;
    const TB_CHARACTER_INFO* row = ClassRow(OwnClass());
    const std::string folder = row ? PreloadNarrow(row->resourceName) : std::string();
    // The skill set must be tested before the insert below; afterwards it is never empty and the
    // basic attacks would not load. For skills 101 then 102, only 101 passes true. Without a class
    // row the folder is empty and nothing is scheduled.
    PreloadSkillSequenceEffects(folder.c_str(), skillId, m_PreloadedSkills.empty(), OwnEffectChangeText().c_str());
    // Recorded whatever the call above returned, so a skill without a row or effects is not looked
    // up again until the lists are cleared.
    m_PreloadedSkills.insert(skillId);
    return true;
}
