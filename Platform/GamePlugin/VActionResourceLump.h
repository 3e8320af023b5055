#pragma once
// The action data of the game: the resource lumps of action files (".adf",
// one record per action with its timeline of triggers) and of akashic
// trigger files (named trigger lists), the jump curves, and the resource
// managers that create, cache and unload the lumps.
//
// Every count read from a file is checked against the bytes left in its
// chunk before anything is sized by it; one that cannot fit stops the load
// with a debug-log line.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Engine/VAnimationEntity.h"
#include "Engine/VisResourceSystem.h"
#include "GamePlugin/ActionTrigger.h"

class ActionTrigger;
class AttackJudgmentTrigger;
class VChunkFile;

// Resource flags every lump gets at construction.
constexpr unsigned kLumpResourceFlags = 0x1100u;

class VBaseResourceLump : public VManagedResource {
public:
    explicit VBaseResourceLump(VisResourceManager_cl* owner) : VManagedResource(owner) {
        AddResourceFlag(kLumpResourceFlags);
    }
    // 1: action loads keep each action's key and curve lists.
    int m_iExtendedData = 0;

protected:
    // The file name without a single leading separator ("\\" or "/"); a name
    // beginning with two backslashes is used unchanged.
    std::string LoadPath() const;
};

// A named (time, height) curve of a jump file.
struct JumpCurve {
    char name[128] = {};
    std::vector<VAnimationSet::CurvePoint> points;
};

// The height of a curve at time t: linear over the first pair of points
// whose times enclose t (the first point's height when the two share a time),
// the first height up to the curve's start, the last one after its end; 0 for
// no points. Points rise in time. The movers' jump evaluates curves with it.
float EvaluateJumpCurve(std::span<const VAnimationSet::CurvePoint> points, float t);

class VActionResourceLump : public VBaseResourceLump {
public:
    explicit VActionResourceLump(VisResourceManager_cl* owner) : VBaseResourceLump(owner) {}
    ~VActionResourceLump() override;

    // Reads an action file into the lump; nonzero on success (the success of
    // the last count read). Files of version 200 or less are refused with a
    // warning and leave the lump unchanged.
    static int LoadFromFile(const char* path, VActionResourceLump& lump);
    int Reload() override;
    int Unload() override;
    void AccumulateMemoryFootprint(std::size_t& total, std::size_t& dependent, std::size_t& unique,
                                   std::size_t& uniqueDependent) override;

    int GetActionCount() const { return static_cast<int>(m_Actions.size()); }
    const VAnimationInfo* GetFirstAction() const { return m_Actions.empty() ? nullptr : m_Actions.data(); }
    VAnimationInfo* GetFirstAction() { return m_Actions.empty() ? nullptr : m_Actions.data(); }
    // The action of that name (exact), or null.
    const VAnimationInfo* FindAction(const char* name) const;
    int GetFileVersion() const { return m_iFileVersion; }
    const std::vector<float>& GetValueList() const { return m_Values; }

    // The monsters the summon triggers of every action name (ids above 0, each
    // once, in file order): what the world loader preloads with the file.
    std::vector<int> GetSummonMonsterIds() const;

    // The attack judgment of an attack id, or null.
    AttackJudgmentTrigger* GetAttackJudgment(int attackId) const;
    // Every attack id with its judgment, in increasing id order.
    using AttackIndex = std::vector<std::pair<int, AttackJudgmentTrigger*>>;
    const AttackIndex& GetAttackJudgmentIndex() const { return m_AttackIndex; }

    // Jump curves: every load appends one curve (false when the file, its
    // version or its count cannot be read).
    static bool LoadJumpData(const char* path, VActionResourceLump& lump);
    bool LoadJumpFile(const char* path) { return LoadJumpData(path, *this); }
    // Loads a jump file unless this lump already took it (letter case
    // ignored); the movers' path, so that each mover does not append again.
    bool LoadJumpFileOnce(const char* path);
    // The first curve of that name, letter case ignored, or null.
    const JumpCurve* FindJumpData(const char* name) const;
    int GetJumpCurveCount() const { return static_cast<int>(m_JumpCurves.size()); }

    // A number of this lump's actions that no other lump's ever had: it
    // changes at every unload and reload, so trigger handles and actions
    // found before it read null (or are looked up again).
    std::uint32_t GetGeneration() const { return m_uiGeneration; }

private:
    void RebuildAttackIndex();

    int m_iFileVersion = 0;
    std::vector<VAnimationInfo> m_Actions;
    std::vector<float> m_Values;
    std::vector<JumpCurve> m_JumpCurves;
    std::set<std::string> m_JumpFilesTaken;  // lower case
    AttackIndex m_AttackIndex;
    static std::uint32_t NextGeneration();
    std::uint32_t m_uiGeneration = NextGeneration();
};

// A trigger of an action lump kept past the call that found it (action-ring
// entries, delayed projectiles, queued attack events): it keeps the lump
// object alive and reads null once the lump was unloaded.
class ActionTriggerHandle {
public:
    ActionTriggerHandle() = default;
    ActionTriggerHandle(VActionResourceLump* lump, int actionIndex, int triggerIndex);
    // The handle of a trigger found in the lump (null handle when it is not there).
    static ActionTriggerHandle Find(VActionResourceLump* lump, const ActionTrigger* trigger);
    // The handle of a trigger that belongs to no lump: it holds a reference of
    // its own. A trigger nobody holds by reference (a count of 0) cannot be
    // kept safely and gives the null handle.
    static ActionTriggerHandle Hold(ActionTrigger* trigger);
    ActionTrigger* Get() const;
    explicit operator bool() const { return Get() != nullptr; }

private:
    VSmartPtr<VActionResourceLump> m_spLump;
    VSmartPtr<ActionTrigger> m_spLoose;
    std::uint32_t m_uiGeneration = 0;
    int m_iAction = -1;
    int m_iTrigger = -1;
};

class VAkashicResourceLump : public VBaseResourceLump {
public:
    struct Entry {
        std::string name;
        std::vector<ActionTrigger*> triggers;  // each holding one reference
    };

    explicit VAkashicResourceLump(VisResourceManager_cl* owner) : VBaseResourceLump(owner) {}
    ~VAkashicResourceLump() override;

    // Reads an akashic trigger file (any version); nonzero on success.
    static int LoadFromFile(VAkashicResourceLump& lump, const char* path);
    int Reload() override;
    int Unload() override;
    void AccumulateMemoryFootprint(std::size_t& total, std::size_t& dependent, std::size_t& unique,
                                   std::size_t& uniqueDependent) override;

    // The triggers of the first entry of that name, letter case ignored, or null.
    const std::vector<ActionTrigger*>* FindTriggers(const char* name) const;
    int GetEntryCount() const { return static_cast<int>(m_Entries.size()); }
    int GetFileVersion() const { return m_iFileVersion; }

private:
    int m_iFileVersion = 0;
    std::vector<std::unique_ptr<Entry>> m_Entries;
};

// A manager of lumps, found by its name in the resource system.
class VBaseResourceManager : public VisResourceManager_cl {
public:
    using VisResourceManager_cl::VisResourceManager_cl;
    // The lump of the file, created and loaded when the manager has none;
    // null when it cannot be created. The caller takes its own reference.
    virtual VBaseResourceLump* LoadLump(const char* filename) = 0;
    // Unloads and removes every lump, last first, then purges.
    virtual void UnloadAll();

protected:
    VBaseResourceLump* FindOrCreate(const char* filename, VBaseResourceLump* (*create)(VisResourceManager_cl*));
};

// The registered names.
constexpr const char* kActionResourceManagerName = "VActionResourceManager";
constexpr const char* kAkashicResourceManagerName = "VAkashicResourceManager";

// The registered managers by name, or null.
VBaseResourceManager* FindActionResourceManager();
VBaseResourceManager* FindAkashicResourceManager();
