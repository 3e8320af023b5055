/*
 * Turns action, akashic trigger and jump files into in-memory lists, and answers lookups by name,
 * attack id or handle. A manager's FindOrCreate makes a lump, names it and reloads it; Reload
 * reads the chunks through LoadFromFile, which builds the triggers by ReadTriggerChunks. The lumps
 * keep plain trigger pointers, each standing for one reference that ReleaseAll gives back at
 * Unload. Action lumps then number their attack judgments and take a new generation, by which an
 * ActionTriggerHandle notices that its indices are stale. Jump curves are added to an action lump
 * separately and go at its Unload.
 */
#include "GamePlugin/VActionResourceLump.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "Engine/VChunkFile.h"
#include "Engine/VisError.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CDebugLog.h"

namespace {

// The fewest bytes one action record takes in chunk A (no name text, no
// value C, no nested chunks): string length, five s16, f32, f32, two s16 and
// the three counts.
constexpr std::uint64_t kMinActionBytes = 4 + 5 * 2 + 4 + 4 + 2 * 2 + 3 * 4;
// The least a nested chunk can take, used to bound trigger counts before a vector is sized by
// them.
constexpr std::uint64_t kChunkHeaderBytes = 8;
// Attack ids are kept in a 16-bit field of the judgment; this limit also fits a signed 16-bit
// number.
constexpr int kMaxAttackId = 32767;

// Divides instead of multiplying, so a huge count cannot overflow the test. With 100 bytes left
// and 8 bytes each, 100 / 8 = 12: a count of 12 fits, 13 does not. A size of 0 is taken as 1.
bool Fits(const VChunkFile& file, std::uint64_t count, std::uint64_t bytesEach) {
    return count <= file.GetBytesLeft() / std::max<std::uint64_t>(bytesEach, 1);
}

// A short read gives the fallback, never a half-filled value; callers that must tell a missing
// field from a real one pass `ok`.
std::int16_t ReadS16(VChunkFile& file, std::int16_t fallback, bool* ok = nullptr) {
    std::int16_t v = 0;
    const bool read = file.Read(&v, 2, "s") == 2;
    if (ok) *ok = read;
    return read ? v : fallback;
}

// A short read gives 0, so a truncated list ends in zeros instead of stopping the load.
float ReadF32(VChunkFile& file) {
    float v = 0.0f;
    return file.ReadDWord(&v) == 4 ? v : 0.0f;
}

// Closes the open chunks and the file and gives the result.
int Finish(VChunkFile& file, int result) {
    // Runs until no chunk is left open, so a load can give up at any nesting depth without
    // counting its chunks.
    while (file.EndChunk()) {
    }
    file.Close();
    return result;
}

// Null gives an empty string. The cast to unsigned char is needed because tolower is undefined for
// negative char values other than EOF.
std::string Lower(const char* s) {
    std::string out = s ? s : "";
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Gives back the one reference each entry stands for. Null entries, left by chunks that made no
// trigger, are passed over.
void ReleaseAll(std::vector<ActionTrigger*>& triggers) {
    for (ActionTrigger*& t : triggers)
        if (t) {
            t->Release();
            t = nullptr;
        }
    triggers.clear();
    triggers.shrink_to_fit();
}

// Reads `count` trigger chunks into entries 0..count-1 (an entry stays null
// when no trigger is made for its chunk), the triggers placed in the load's
// arena. False when a chunk cannot be opened.
bool ReadTriggerChunks(VChunkFile& file, int version, std::vector<ActionTrigger*>& entries, std::uint8_t* kindCounts,
                       ActionTriggerArena& arena) {
    // The caller sizes `entries` with nulls beforehand. When a chunk fails to open, the triggers
    // made so far stay in the list and the rest stay null, so the caller must still keep or
    // release the list.
    for (ActionTrigger*& entry : entries) {
        if (!file.OpenChunk(nullptr, nullptr, -1)) return false;
        if (ActionTrigger* trigger = CreateActionTrigger(file, &arena)) {
            trigger->ReadFromChunk(file, version);
            entry = trigger;
            // The count stops at 255 instead of wrapping to 0, so it is exact only below that.
            if (kindCounts && kindCounts[trigger->m_byKind] < 255) ++kindCounts[trigger->m_byKind];
        }
        // Ended even when no trigger was made, so that the next OpenChunk does not open inside
        // this chunk.
        file.EndChunk();
    }
    return true;
}

}  // namespace

// "/data/a.adf" becomes "data/a.adf", while a name that starts with two backslashes, as network
// paths do, keeps both. An empty name comes back empty.
std::string VBaseResourceLump::LoadPath() const {
    const char* name = GetFilename();
    if ((name[0] == '\\' || name[0] == '/') && name[1] != '\\') return name + 1;
    return name;
}

float EvaluateJumpCurve(std::span<const VAnimationSet::CurvePoint> points, float t) {
    if (points.empty()) return 0.0f;
    if (t <= points.front().time) return points.front().height;
    // The first pair whose end reaches t wins. For points (0,0), (1,4), (1,6), (2,8), t = 1 gives
    // 4 from the first pair, and t = 1.5 gives 7 from the last: the shared time makes a step.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const VAnimationSet::CurvePoint& a = points[i - 1];
        const VAnimationSet::CurvePoint& b = points[i];
        if (t > b.time) continue;
        if (b.time == a.time) return a.height;
        return a.height + (b.height - a.height) * (t - a.time) / (b.time - a.time);
    }
    return points.back().height;
}

// ---- Action lump ----------------------------------------------------------

VActionResourceLump::~VActionResourceLump() { Unload(); }

// The version chunk stays open around the three that follow: action count, values, actions. They
// are read strictly in that order. Once the version is accepted the lump is changed in place, so a
// later failure returns 0 but leaves what was read so far.
int VActionResourceLump::LoadFromFile(const char* path, VActionResourceLump& lump) {
    VChunkFile file;
    if (!path || !file.Open(path)) return 0;
    if (!file.OpenChunk(nullptr, nullptr, -1)) return Finish(file, 0);
    bool ok = false;
    // An unreadable version becomes 0 and is refused by the test below.
    const int version = ReadS16(file, 0, &ok);
    if (version <= 200) {
        VisError_cl::Warning("VActionResourceLump::LoadFromFile>> Wrong version file : %s(%d)", path, version);
        return Finish(file, 0);
    }
    lump.m_iFileVersion = version;

    // Chunk C: the action count, checked against what the rest of the file can hold.
    if (!file.OpenChunk(nullptr, nullptr, -1)) return Finish(file, 0);
    std::uint32_t actionCount = 0;
    if (file.ReadDWord(&actionCount) != 4) return Finish(file, 0);
    // Closed before the check, so that the bytes left are no longer those of the count's own
    // chunk.
    file.EndChunk();
    // The smallest record is 38 bytes, so 380 bytes left admit at most 10 actions.
    if (!Fits(file, actionCount, kMinActionBytes)) {
        CDebugLog::ShowLog(0, "Action file %s: %u actions cannot fit in the file", path, actionCount);
        return Finish(file, 0);
    }
    lump.m_Actions.assign(actionCount, VAnimationInfo{});
    int result = 1;

    // Chunk L: the value list.
    if (!file.OpenChunk(nullptr, nullptr, -1)) return Finish(file, 0);
    std::uint32_t valueCount = 0;
    if (file.ReadDWord(&valueCount) != 4) return Finish(file, 0);
    if (!Fits(file, valueCount, 4)) {
        CDebugLog::ShowLog(0, "Action file %s: %u values cannot fit in their chunk", path, valueCount);
        return Finish(file, 0);
    }
    lump.m_Values.clear();
    for (std::uint32_t i = 0; i < valueCount; ++i) lump.m_Values.push_back(ReadF32(file));
    file.EndChunk();

    // Chunk A: the actions.
    if (!file.OpenChunk(nullptr, nullptr, -1)) return Finish(file, 0);
    // One arena serves all actions of this load. It is a local, while the triggers stay in the
    // lump until they are released.
    ActionTriggerArena arena;
    for (VAnimationInfo& action : lump.m_Actions) {
        char name[128];
        if (file.ReadString(name, sizeof name) > 0) action.name = name;
        action.actionType = ReadS16(file, 0);
        action.valueD = ReadS16(file, 0);
        action.group = ReadS16(file, -1);
        action.valueE = ReadS16(file, 0);
        action.valueB = ReadS16(file, 0);
        action.valueA = ReadF32(file);
        // Files before version 235 have no such field; reading it there would shift every field
        // after it.
        if (version >= 235) action.valueC = ReadS16(file, 0);
        action.upperBodyLength = ReadF32(file);
        bool readF = false;
        const std::int16_t valueF = ReadS16(file, 1, &readF);
        // Both copies keep their defaults when the field is missing.
        if (readF) action.valueF = action.valueFCopy = valueF;
        ReadS16(file, 0);  // read and discarded

        std::uint32_t triggerCount = 0;
        file.ReadDWord(&triggerCount);
        if (triggerCount > 0) {
            if (!Fits(file, triggerCount, kChunkHeaderBytes)) {
                CDebugLog::ShowLog(0, "Action file %s: %u triggers of \"%s\" cannot fit in their chunk", path,
                                   triggerCount, action.name.c_str());
                return Finish(file, 0);
            }
            // Filled with nulls first, so that a load stopped midway leaves a list ReleaseAll can
            // walk.
            action.triggers.assign(triggerCount, nullptr);
            if (!ReadTriggerChunks(file, version, action.triggers, action.kindCounts, arena)) return Finish(file, 0);
        }

        std::uint32_t keyCount = 0;
        file.ReadDWord(&keyCount);
        if (keyCount > 0) {
            if (lump.m_iExtendedData != 1) {
                // The unwanted chunk must still be passed over, or the curve count below would be
                // read from the wrong place.
                if (!file.SkipChunk()) return Finish(file, 0);
            } else {
                if (!file.OpenChunk(nullptr, nullptr, -1)) return Finish(file, 0);
                // A key is four floats, 16 bytes.
                if (!Fits(file, keyCount, 16)) {
                    CDebugLog::ShowLog(0, "Action file %s: %u keys cannot fit in their chunk", path, keyCount);
                    return Finish(file, 0);
                }
                // The braces matter: a braced list evaluates its reads from left to right, in file
                // order, which function arguments would not guarantee.
                for (std::uint32_t k = 0; k < keyCount; ++k)
                    action.keys.push_back({ReadF32(file), ReadF32(file), ReadF32(file), ReadF32(file)});
                file.EndChunk();
            }
        }

        std::uint32_t curveCount = 0;
        // Set anew by each action, so the last action's curve count decides the result; a file of
        // no actions keeps the 1 from above.
        result = file.ReadDWord(&curveCount) == 4;
        if (curveCount > 0) {
            if (lump.m_iExtendedData != 1) {
                if (!file.SkipChunk()) return Finish(file, 0);
            } else {
                if (!file.OpenChunk(nullptr, nullptr, -1)) return Finish(file, 0);
                std::uint32_t pointCount = 0;
                file.ReadDWord(&pointCount);
                // All curves of an action share one point count, and a point is three floats, 12
                // bytes. With 5 points a curve takes 60 bytes, so 600 bytes left admit 10 curves.
                // A point count of 0 is charged as 1, which still bounds the curve count, and the
                // 64-bit product cannot overflow.
                const std::uint64_t perCurve = std::max<std::uint64_t>(pointCount, 1) * 12;
                if (!Fits(file, curveCount, perCurve)) {
                    CDebugLog::ShowLog(0, "Action file %s: %u curves of %u points cannot fit in their chunk", path,
                                       curveCount, pointCount);
                    return Finish(file, 0);
                }
                action.curves.assign(curveCount, {});
                for (auto& curve : action.curves)
                    for (std::uint32_t p = 0; p < pointCount; ++p)
                        curve.push_back({ReadF32(file), ReadF32(file), ReadF32(file)});
                // From version 241 one more float per point follows, stored after the points of
                // all curves; hence a second pass and not a fourth field above.
                if (version >= 241) {
                    action.scalarCurves.assign(curveCount, {});
                    for (auto& scalars : action.scalarCurves)
                        for (std::uint32_t p = 0; p < pointCount; ++p) scalars.push_back(ReadF32(file));
                }
                file.EndChunk();
            }
        }
    }
    return Finish(file, result);
}

// The index holds pointers to the triggers just read, so it is rebuilt after the load. The
// generation changes even when the load fails, since the action list may have been replaced by
// then.
int VActionResourceLump::Reload() {
    const std::string path = LoadPath();
    const int result = LoadFromFile(path.c_str(), *this);
    SetNewMemSize(1, m_Actions.size() * sizeof(VAnimationInfo));
    RebuildAttackIndex();
    m_uiGeneration = NextGeneration();
    return result;
}

// The counter is shared by all lumps and its first number is 1; 0 is what a handle without a lump
// carries.
std::uint32_t VActionResourceLump::NextGeneration() {
    // One main thread loads and unloads lumps.
    static std::uint32_t last = 0;
    return ++last;
}

// Numbers the judgments in file order, from 1. Ids thus depend on the order of actions and
// triggers in the file: moving an action can renumber those after it.
void VActionResourceLump::RebuildAttackIndex() {
    m_AttackIndex.clear();
    std::size_t judgments = 0;
    // The kind counts stop at 255, so this sum only sizes the reservation; the list may still grow
    // past it.
    for (const VAnimationInfo& action : m_Actions) judgments += action.kindCounts[AttackJudgmentTrigger::KIND];
    m_AttackIndex.reserve(judgments);
    int id = 1;
    for (VAnimationInfo& action : m_Actions) {
        bool had = false;
        for (ActionTrigger* trigger : action.triggers) {
            auto* judgment = TriggerAs<AttackJudgmentTrigger>(trigger);
            if (!judgment) continue;
            // Judgments from here on get no id and no index entry, so GetAttackJudgment cannot
            // find them.
            if (id > kMaxAttackId) {
                CDebugLog::ShowLog(0, "Action file %s: attack ids beyond %d are not given", GetFilename(), kMaxAttackId);
                return;
            }
            judgment->m_wID = static_cast<std::uint16_t>(id);
            // Ids only grow: the list stays ordered with each entry at its end.
            m_AttackIndex.emplace_back(id, judgment);
            ++id;
            had = true;
        }
        // The next action with judgments starts at a multiple of 50 plus 1. After ids 1 to 3, id
        // is 4 and 4 + 51 - 4 = 51; from 50 it goes to 50 + 51 - 0 = 101. Actions without
        // judgments use up no ids.
        if (had) id = id + 51 - id % 50;
    }
}

int VActionResourceLump::Unload() {
    // The lists hold plain pointers, so the references must be given back before the actions are
    // cleared.
    for (VAnimationInfo& action : m_Actions) ReleaseAll(action.triggers);
    m_Actions.clear();
    m_Actions.shrink_to_fit();
    m_JumpCurves.clear();
    // Cleared together with the curves; otherwise LoadJumpFileOnce would report a file as taken
    // although its curve is gone.
    m_JumpFilesTaken.clear();
    m_AttackIndex.clear();
    // Makes handles to the released triggers read null.
    m_uiGeneration = NextGeneration();
    return 1;
}

void VActionResourceLump::AccumulateMemoryFootprint(std::size_t& total, std::size_t&, std::size_t&, std::size_t&) {
    total += m_Actions.size() * sizeof(VAnimationInfo);
}

// Compares letter case too, unlike the jump and akashic lookups. Of several actions with one name
// the first is found.
const VAnimationInfo* VActionResourceLump::FindAction(const char* name) const {
    if (!name) return nullptr;
    // Measured once: most names differ from the one asked for in length.
    const std::string_view wanted(name);
    for (const VAnimationInfo& action : m_Actions)
        if (action.name == wanted) return &action;
    return nullptr;
}

std::vector<int> VActionResourceLump::GetSummonMonsterIds() const {
    std::vector<int> ids;
    // Keeps the first appearance of an id: 5, 0, 5, 9 gives 5, 9.
    auto add = [&ids](int id) {
        if (id > 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    for (const VAnimationInfo& action : m_Actions)
        for (const ActionTrigger* t : action.triggers) {
            if (const auto* summon = TriggerAs<SummonMonsterTrigger>(t)) add(summon->monsterId);
            if (const auto* random = TriggerAs<RandomSummonTrigger>(t)) {
                add(random->monsterId1);
                add(random->monsterId2);
                add(random->monsterId3);
            }
        }
    return ids;
}

AttackJudgmentTrigger* VActionResourceLump::GetAttackJudgment(int attackId) const {
    const auto it = std::lower_bound(m_AttackIndex.begin(), m_AttackIndex.end(), attackId,
                                     [](const AttackIndex::value_type& entry, int id) { return entry.first < id; });
    // The search stops at the first id not below the one asked for, and ids have gaps. With ids 1,
    // 2, 3 and 51, asking for 10 lands on 51, so equality must be tested.
    return it == m_AttackIndex.end() || it->first != attackId ? nullptr : it->second;
}

bool VActionResourceLump::LoadJumpData(const char* path, VActionResourceLump& lump) {
    VChunkFile file;
    if (!path || !file.Open(path)) return false;
    if (!file.OpenChunk(nullptr, nullptr, -1)) return Finish(file, 0) != 0;
    bool ok = false;
    ReadS16(file, 0, &ok);
    // The version only has to be readable; its value is not used.
    if (!ok || !file.OpenChunk(nullptr, nullptr, -1)) return Finish(file, 0) != 0;
    JumpCurve curve;
    file.ReadString(curve.name, sizeof curve.name);
    std::uint32_t count = 0;
    if (file.ReadDWord(&count) != 4) return Finish(file, 0) != 0;
    // A point is two floats, 8 bytes.
    if (!Fits(file, count, 8)) {
        CDebugLog::ShowLog(0, "Jump file %s: %u points cannot fit in their chunk", path, count);
        return Finish(file, 0) != 0;
    }
    curve.points.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Read in a statement of its own, so the time comes before the height as in the file.
        const float x = ReadF32(file);
        curve.points.push_back({x, ReadF32(file)});
    }
    // Added only at the end, so a refused file leaves the lump's curves as they were.
    lump.m_JumpCurves.push_back(std::move(curve));
    return Finish(file, 1) != 0;
}

bool VActionResourceLump::LoadJumpFileOnce(const char* path) {
    if (!path) return false;
    // Only letter case is evened out: the same file written with other separators counts as
    // another one.
    const std::string key = Lower(path);
    if (m_JumpFilesTaken.count(key)) return true;
    if (!LoadJumpFile(path)) return false;
    // Noted only after a successful load, so a file that failed can be tried again.
    m_JumpFilesTaken.insert(key);
    return true;
}

// Since loads append, a later curve with a name already present is not reached here.
const JumpCurve* VActionResourceLump::FindJumpData(const char* name) const {
    if (!name) return nullptr;
    for (const JumpCurve& curve : m_JumpCurves)
        if (strcasecmp(curve.name, name) == 0) return &curve;
    return nullptr;
}

// ---- Trigger handles ---------------------------------------------------------

ActionTriggerHandle::ActionTriggerHandle(VActionResourceLump* lump, int actionIndex, int triggerIndex)
    : m_spLump(lump), m_uiGeneration(lump ? lump->GetGeneration() : 0), m_iAction(actionIndex), m_iTrigger(triggerIndex) {}

// Compares addresses over all actions and keeps the two indices instead of the pointer, which is
// what lets Get check them later.
ActionTriggerHandle ActionTriggerHandle::Find(VActionResourceLump* lump, const ActionTrigger* trigger) {
    if (!lump || !trigger) return {};
    const VAnimationInfo* actions = lump->GetFirstAction();
    for (int a = 0; a < lump->GetActionCount(); ++a)
        for (std::size_t t = 0; t < actions[a].triggers.size(); ++t)
            if (actions[a].triggers[t] == trigger) return ActionTriggerHandle(lump, a, static_cast<int>(t));
    return {};
}

ActionTriggerHandle ActionTriggerHandle::Hold(ActionTrigger* trigger) {
    ActionTriggerHandle handle;
    if (trigger && trigger->GetRefCount() > 0) handle.m_spLoose = trigger;
    return handle;
}

// A loose trigger is answered at once, as no lump can make it stale. Otherwise the generation is
// compared before the indices are used, because after a reload they could point at a different
// trigger. The result can also be null for an entry whose chunk made no trigger.
ActionTrigger* ActionTriggerHandle::Get() const {
    if (m_spLoose) return m_spLoose.GetPtr();
    VActionResourceLump* lump = m_spLump.GetPtr();
    if (!lump || lump->GetGeneration() != m_uiGeneration || !lump->IsLoaded()) return nullptr;
    if (m_iAction < 0 || m_iAction >= lump->GetActionCount()) return nullptr;
    const auto& triggers = lump->GetFirstAction()[m_iAction].triggers;
    return m_iTrigger >= 0 && static_cast<std::size_t>(m_iTrigger) < triggers.size()
               ? triggers[static_cast<std::size_t>(m_iTrigger)]
               : nullptr;
}

// ---- Akashic lump -----------------------------------------------------------

VAkashicResourceLump::~VAkashicResourceLump() { Unload(); }

// Merges into the entries already present: an entry of the same name gets the new triggers, others
// stay. Unload first for a fresh list.
int VAkashicResourceLump::LoadFromFile(VAkashicResourceLump& lump, const char* path) {
    VChunkFile file;
    if (!path || !file.Open(path)) return 0;
    if (!file.OpenChunk(nullptr, nullptr, -1)) return Finish(file, 0);
    bool ok = false;
    const int version = ReadS16(file, 0, &ok);
    if (!ok) return Finish(file, 0);
    lump.m_iFileVersion = version;

    if (!file.OpenChunk(nullptr, nullptr, -1)) return Finish(file, 0);
    std::uint32_t entryCount = 0;
    if (file.ReadDWord(&entryCount) != 4) return Finish(file, 0);
    file.EndChunk();
    int result = 1;

    if (!file.OpenChunk(nullptr, nullptr, -1)) return Finish(file, 0);
    // Each entry takes at least its name's length and its count.
    if (!Fits(file, entryCount, 8)) {
        CDebugLog::ShowLog(0, "Akashic file %s: %u entries cannot fit in their chunk", path, entryCount);
        return Finish(file, 0);
    }
    ActionTriggerArena arena;
    for (std::uint32_t e = 0; e < entryCount; ++e) {
        char name[128];
        file.ReadString(name, sizeof name);
        std::int32_t count = -1;
        result = file.ReadDWord(&count) == 4;
        if (!result) count = -1;
        // An entry without triggers is not stored, so FindTriggers gives null for its name unless
        // an earlier one supplied it.
        if (count <= 0) continue;
        if (!Fits(file, static_cast<std::uint32_t>(count), kChunkHeaderBytes)) {
            CDebugLog::ShowLog(0, "Akashic file %s: %d triggers of \"%s\" cannot fit in their chunk", path, count, name);
            return Finish(file, 0);
        }
        std::vector<ActionTrigger*> triggers(static_cast<std::size_t>(count), nullptr);
        const bool read = ReadTriggerChunks(file, version, triggers, nullptr, arena);
        if (read) result = 1;
        // Names are matched without letter case, as in FindTriggers. The last entry of a name
        // wins, and the triggers it replaces are released first.
        auto same = std::find_if(lump.m_Entries.begin(), lump.m_Entries.end(),
                                 [&](const auto& entry) { return strcasecmp(entry->name.c_str(), name) == 0; });
        if (same != lump.m_Entries.end()) {
            ReleaseAll((*same)->triggers);
            (*same)->triggers = std::move(triggers);
        } else {
            auto entry = std::make_unique<Entry>();
            entry->name = name;
            entry->triggers = std::move(triggers);
            lump.m_Entries.push_back(std::move(entry));
        }
        // Tested only after the list is stored: triggers read before the failure then belong to
        // the lump, and Unload releases them.
        if (!read) return Finish(file, 0);
    }
    return Finish(file, result);
}

int VAkashicResourceLump::Reload() {
    const std::string path = LoadPath();
    const int result = LoadFromFile(*this, path.c_str());
    // The same size per entry as in AccumulateMemoryFootprint; change both together.
    SetNewMemSize(1, m_Entries.size() * 16);
    return result;
}

int VAkashicResourceLump::Unload() {
    for (auto& entry : m_Entries) ReleaseAll(entry->triggers);
    m_Entries.clear();
    return 1;
}

void VAkashicResourceLump::AccumulateMemoryFootprint(std::size_t& total, std::size_t&, std::size_t&, std::size_t&) {
    total += m_Entries.size() * 16;
}

// A null name is looked up as an empty one. The list belongs to its entry, which stays in place
// when more entries are added; it goes at Unload, and a load of the same name replaces its
// contents.
const std::vector<ActionTrigger*>* VAkashicResourceLump::FindTriggers(const char* name) const {
    const char* wanted = name ? name : "";
    for (const auto& entry : m_Entries)
        if (strcasecmp(entry->name.c_str(), wanted) == 0) return &entry->triggers;
    return nullptr;
}

// ---- Managers ---------------------------------------------------------------

VBaseResourceLump* VBaseResourceManager::FindOrCreate(const char* filename,
                                                      VBaseResourceLump* (*create)(VisResourceManager_cl*)) {
    if (!filename) return nullptr;
    if (auto* existing = dynamic_cast<VBaseResourceLump*>(LoadResource(filename))) return existing;
    VBaseResourceLump* lump = create(this);
    if (!lump) return nullptr;
    // Set before the first load, which therefore skips the key and curve lists. Setting it to 1
    // later takes effect at the next reload.
    lump->m_iExtendedData = 0;
    // Must come before DoReload, as Reload takes its path from this name.
    lump->SetFilename(filename);
    lump->SetLastTimeUsed(VManagedResource::g_fGlobalTime);
    AddResource(lump);
    // The outcome is not looked at: a lump whose file failed to load is still registered and
    // returned, so callers check IsLoaded.
    if (!lump->IsLoaded()) lump->DoReload();
    return lump;
}

void VBaseResourceManager::UnloadAll() {
    // Goes from the last to the first, so that removing a lump does not shift the indices still to
    // be visited.
    for (int i = GetResourceCount(); i-- > 0;) {
        VManagedResource* resource = GetResourceByIndex(i);
        // Unloaded explicitly, because a lump referenced elsewhere outlives its removal; its
        // handles then read null.
        if (resource->IsLoaded()) resource->DoUnload();
        RemoveResource(resource);
    }
    PurgeUnusedResources();
}

// Null also when the manager registered under that name is of another type.
VBaseResourceManager* FindActionResourceManager() {
    return dynamic_cast<VBaseResourceManager*>(VisResourceSystem_cl::GetResourceManagerByName(kActionResourceManagerName));
}

VBaseResourceManager* FindAkashicResourceManager() {
    return dynamic_cast<VBaseResourceManager*>(
        VisResourceSystem_cl::GetResourceManagerByName(kAkashicResourceManagerName));
}
