#pragma once
// The animation side of a character entity. A VAnimationSet is one class's
// catalogue: animations under a key with their motion, variant, stance set
// (0 normal, 1 battle), name, sequence length, action description (upper-body
// and fixed-motion flags, link id) and start events, plus the class's
// "JumpLine" curve. A VAnimationEntity_cl is one character's player of that
// catalogue: the playing sequence (key, time, rate, pause).
//
// A catalogue is read from a small text file of the sample root (format in
// docs/asset-files.md); every line is bounded and checked, a bad line is
// skipped.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct VAnimationEvent {
    int family = 0;  // 2: start event
    float time = 0.0f;
};

class ActionTrigger;
class VisBaseEntity_cl;

// What an animation asks of the action that plays it: the catalogue's part
// (key to events) and the action file's record of the same name (from
// actionType on; VActionResourceLump reads it).
struct VAnimationInfo {
    static constexpr int TRIGGER_KINDS = 42;

    int key = -1;
    int motion = -1;
    int variant = 0;
    int stance = 0;
    std::string name;  // at most 127 characters from an action file
    float length = 0.0f;  // 0: no sequence
    bool upperBody = false;
    // 0: the action keeps the whole body even while its mover moves.
    bool upperBodyPermission = true;
    bool fixedMotion = false;
    int linkId = 0;
    std::vector<VAnimationEvent> events;

    int actionType = 0;  // 1: played on the upper body for upperBodyLength
    std::int16_t group = -1;  // -1: none
    float valueA = 0.0f;
    int valueB = 0;
    int valueC = 0;  // files of version 235 and later
    int valueD = 0;
    int valueE = 0;
    int valueF = 1;
    std::int16_t valueFCopy = 0;
    // How a player's head top follows the "Fx_Top" bone while the action
    // runs: 0 not at all, 1 the returned head top, 2 the head-height offset,
    // 3 both. No action file column carries it; callers set it.
    int headMode = 0;
    // The timeline in file order, each entry holding one reference (released
    // by the lump's unload, not by this record); an entry is null when no
    // trigger was made for it, and readers stop at the first null.
    std::vector<ActionTrigger*> triggers;
    std::uint8_t kindCounts[TRIGGER_KINDS] = {};
    float upperBodyLength = 0.0f;
    // Filled only when the lump's extended-data flag is 1.
    std::vector<std::array<float, 4>> keys;
    std::vector<std::vector<std::array<float, 3>>> curves;
    std::vector<std::vector<float>> scalarCurves;
};

class VAnimationSet {
public:
    static constexpr int MAX_KEY = 65535;
    static constexpr int MAX_EVENTS = 16;
    static constexpr int MAX_CURVE_POINTS = 256;

    // Registers an animation under the key (0..MAX_KEY); false for a key out
    // of range or already taken.
    bool RegisterAnimInfo(int key, int motion, int variant, const char* name, int stance, float length = 1.0f);
    // A registered animation's key, motion, variant, stance and name are the
    // set's index of it and stay as registered; the rest may be filled in.
    VAnimationInfo* GetInfo(int key);
    const VAnimationInfo* GetInfo(int key) const;
    // Every animation, in key order.
    std::vector<const VAnimationInfo*> GetInfos() const;

    // The lowest key of the name, or of the motion, variant and stance; -1
    // when there is none.
    int GetAnimIndex(std::string_view name) const;
    int GetAnimIndex(int motion, int variant, int stance) const;
    // Empty when the key has no animation.
    const std::string& GetAnimName(int key) const;
    int AnimKeyToMotion(int key) const;
    bool HasSequence(int key) const;
    float GetSequenceLength(int key) const;
    // The first start event (family 2) of the animation, or null.
    const VAnimationEvent* FindStartEvent(int key) const;

    // The "JumpLine" curve: (time, height) points in rising time.
    struct CurvePoint {
        float time;
        float height;
    };
    const std::vector<CurvePoint>& GetJumpLine() const { return m_JumpLine; }
    void SetJumpLine(std::vector<CurvePoint> curve) { m_JumpLine = std::move(curve); }

    // The model's animation configuration (a "config <flags>" line): whether
    // the model has one and the flag word it starts with.
    bool HasConfig() const { return m_bConfig; }
    unsigned GetConfigFlags() const { return m_uConfigFlags; }

    // Reads a catalogue file's text; returns the count of lines skipped.
    int Parse(std::string_view text);
    // Reads a file (at most 1 MB); false when it cannot be read.
    bool Load(const char* path, int* skipped = nullptr);

private:
    struct MotionKey {
        int motion, variant, stance;
        bool operator==(const MotionKey&) const = default;
    };
    struct MotionKeyHash {
        std::size_t operator()(const MotionKey& k) const {
            return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.motion)) << 32) ^
                                              (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.variant)) << 8) ^
                                              static_cast<std::uint32_t>(k.stance));
        }
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    std::unordered_map<int, VAnimationInfo> m_Infos;
    // The lowest key of each name and of each motion, variant and stance.
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> m_KeyByName;
    std::unordered_map<MotionKey, int, MotionKeyHash> m_KeyByMotion;
    std::vector<CurvePoint> m_JumpLine;
    bool m_bConfig = false;
    unsigned m_uConfigFlags = 0;
};

// A blend node of the animation tree: its inputs are animation keys, each at
// its current ease value (0..1). The stand-in holds a few inputs; the full
// body's sequence is the lower node's input 0, the upper-body blend the upper
// node's input 0.
class IVisAnimMixerNode_cl {
public:
    static constexpr int kMaxInputs = 8;
    int GetInputCount() const { return m_iCount; }
    // -1 / 0 for an input out of range.
    int GetInputAnimKey(int input) const { return input >= 0 && input < m_iCount ? m_Inputs[input].key : -1; }
    float GetCurrentEaseValue(int input) const {
        return input >= 0 && input < m_iCount ? m_Inputs[input].ease : 0.0f;
    }
    // Sets an input (the inputs below it join at ease 0); out of range:
    // nothing.
    void SetInput(int input, int animKey, float ease) {
        if (input < 0 || input >= kMaxInputs) return;
        for (; m_iCount <= input; ++m_iCount) m_Inputs[m_iCount] = {-1, 0.0f};
        m_Inputs[input] = {animKey, ease};
    }
    void Clear() { m_iCount = 0; }

private:
    struct Input {
        int key = -1;
        float ease = 0.0f;
    };
    std::array<Input, kMaxInputs> m_Inputs{};
    int m_iCount = 0;
};

class VAnimationEntity_cl {
public:
    // The lower (full-body) and upper-body blend nodes.
    IVisAnimMixerNode_cl& GetLowerMixer() { return m_LowerMixer; }
    const IVisAnimMixerNode_cl& GetLowerMixer() const { return m_LowerMixer; }
    IVisAnimMixerNode_cl& GetUpperMixer() { return m_UpperMixer; }
    const IVisAnimMixerNode_cl& GetUpperMixer() const { return m_UpperMixer; }
    void SetAnimationSet(std::shared_ptr<const VAnimationSet> set) { m_spSet = std::move(set); }
    const VAnimationSet* GetAnimationSet() const { return m_spSet.get(); }
    const std::shared_ptr<const VAnimationSet>& GetSharedAnimationSet() const { return m_spSet; }

    int GetAnimIndex(std::string_view name) const { return m_spSet ? m_spSet->GetAnimIndex(name) : -1; }
    int GetAnimIndex(int motion, int variant, int stance) const {
        return m_spSet ? m_spSet->GetAnimIndex(motion, variant, stance) : -1;
    }
    const std::string& GetAnimName(int key) const;
    bool HasAnimName(int key) const { return !GetAnimName(key).empty(); }
    int AnimKeyToMotion(int key) const { return m_spSet ? m_spSet->AnimKeyToMotion(key) : -1; }
    bool HasSequence(int key) const { return m_spSet && m_spSet->HasSequence(key); }
    const VAnimationInfo* GetActionDesc(int key) const { return m_spSet ? m_spSet->GetInfo(key) : nullptr; }
    const VAnimationEvent* FindStartEvent(int key) const { return m_spSet ? m_spSet->FindStartEvent(key) : nullptr; }

    // The upper-body variant of an animation for a move direction (0 front,
    // 1 right, 2 left, 3 back): "<name>_U" with one variant, else
    // "<name>_U<direction>". The catalogue may not hold it (index -1).
    static std::string GetUpperMotionName(std::string_view name, int moveDirection, int variantCount);
    // How many upper-body variants this character's animations have (1: one
    // for every direction).
    int GetUpperVariantCount() const { return m_iUpperVariantCount; }
    void SetUpperVariantCount(int count) { m_iUpperVariantCount = count < 1 ? 1 : count; }

    // The playing sequence. Play starts the key's sequence (from 0 when
    // restart is set or the key changes); without a sequence nothing plays.
    void PlaySequence(int key, bool restart);
    void StopSequence() {
        m_iSeqKey = -1;
        m_LowerMixer.Clear();
    }
    bool IsPlaying() const { return m_iSeqKey >= 0; }
    int GetSequenceKey() const { return m_iSeqKey; }
    float GetSequenceTime() const { return m_fSeqTime; }
    void SetSequenceTime(float time) { m_fSeqTime = time; }
    float GetSequenceLength() const { return m_fSeqLength; }
    // Time over length, 0 without a sequence.
    float GetSequenceFraction() const;
    float GetRate() const { return m_fRate; }
    void SetRate(float rate) { m_fRate = rate; }
    bool IsPaused() const { return m_bPaused; }
    void SetPaused(bool paused) { m_bPaused = paused; }
    // Drops a blend between two sequences still in progress (the next
    // sequence starts without one); counted.
    void ResetTransitionBlending() { ++m_iBlendResets; }
    int GetTransitionBlendResets() const { return m_iBlendResets; }
    // Advances the sequence by dt times the rate; true when it passed its
    // end this step (it wraps around and plays on).
    bool Advance(float dt);

    // The animation configuration (present once a class's model set it up):
    // its flags, bit 0 the motion delta the animations drive.
    static constexpr unsigned ANIM_CONFIG_MOTION_DELTA = 1u;
    bool HasAnimConfig() const { return m_bAnimConfig; }
    void SetAnimConfig(unsigned flags) { m_bAnimConfig = true, m_uAnimConfigFlags = flags; }
    unsigned GetAnimConfigFlags() const { return m_uAnimConfigFlags; }
    void SetAnimConfigFlags(unsigned flags) { m_uAnimConfigFlags = flags; }

    // The head's look-at. The owner names the point to look at (or none);
    // the update turns the head towards it (1) or finds nothing to look at
    // (0); the restore turns the head back. The stand-in keeps the point and
    // counts both.
    void SetLookatHeadTarget(bool on, float x = 0.0f, float y = 0.0f, float z = 0.0f) {
        m_HeadLook.on = on;
        m_HeadLook.point = {x, y, z};
    }
    int UpdateLookatHeadRotation(const VisBaseEntity_cl* owner, float dt) {
        (void)owner, (void)dt;
        if (!m_HeadLook.on) return 0;
        ++m_HeadLook.updates;
        return 1;
    }
    void RestoreLookatHeadRotation(const VisBaseEntity_cl* owner, float dt) {
        (void)owner, (void)dt;
        ++m_HeadLook.restores;
    }
    std::array<float, 3> GetLookatHeadPoint() const { return m_HeadLook.point; }
    int GetLookatHeadUpdates() const { return m_HeadLook.updates; }
    int GetLookatHeadRestores() const { return m_HeadLook.restores; }

private:
    struct HeadLook {
        bool on = false;
        std::array<float, 3> point{};
        int updates = 0;
        int restores = 0;
    };
    HeadLook m_HeadLook;
    IVisAnimMixerNode_cl m_LowerMixer;
    IVisAnimMixerNode_cl m_UpperMixer;
    std::shared_ptr<const VAnimationSet> m_spSet;
    bool m_bAnimConfig = false;
    unsigned m_uAnimConfigFlags = 0;
    int m_iSeqKey = -1;
    float m_fSeqTime = 0.0f;
    float m_fSeqLength = 0.0f;
    float m_fRate = 1.0f;
    bool m_bPaused = false;
    int m_iBlendResets = 0;
    int m_iUpperVariantCount = 1;
};
