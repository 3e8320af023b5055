#pragma once
// Animation sequences of models: sequence sets (a model's own, or loaded from
// ".anim" files), and the configuration that plays them on an entity (a
// skeletal or vertex control, both, or a morph target). No bones or vertices
// move; the objects keep what the client chose so tests can see it.
//
// A sequence set file is the animation catalogue text (Engine/VAnimationEntity.h):
// each of its animations with a length above 0 becomes a skeletal sequence.
#include <string>
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/VisResourceSystem.h"

class VisSkeleton_cl;
class VisBaseEntity_cl;
class VisSkeletalAnimControl_cl;

enum VisModelAnimType : int { VIS_MODELANIM_VERTEX = 1, VIS_MODELANIM_SKELETAL = 2 };

class VisAnimSequence_cl : public VRefCounter {
public:
    VisAnimSequence_cl(std::string name, int type, float length)
        : m_name(std::move(name)), m_iType(type), m_fLength(length < 0.0f ? 0.0f : length) {}
    const char* GetName() const { return m_name.c_str(); }
    int GetType() const { return m_iType; }
    float GetLength() const { return m_fLength; }

private:
    std::string m_name;
    int m_iType;
    float m_fLength;
};

class VisAnimSequenceSet_cl : public VManagedResource {
public:
    using VManagedResource::VManagedResource;
    // Reads the file as a catalogue (at most 1 MB); an unreadable file
    // leaves the set empty.
    int Reload() override;
    void AddSequence(const char* name, int type, float length);
    int GetSequenceCount() const { return static_cast<int>(m_sequences.size()); }
    VisAnimSequence_cl* GetSequence(int index) const {
        return index >= 0 && index < GetSequenceCount() ? m_sequences[static_cast<std::size_t>(index)].GetPtr()
                                                        : nullptr;
    }
    // The sequence of that name and type (case counts), or null.
    VisAnimSequence_cl* GetSequence(const char* name, int type) const;
    // The first sequence of the type, or null.
    VisAnimSequence_cl* GetFirstSequence(int type) const;

private:
    std::vector<VSmartPtr<VisAnimSequence_cl>> m_sequences;
};

// What plays one sequence: its loop flag, speed and whether it started.
class VisAnimControl_cl : public VRefCounter {
public:
    VisAnimSequence_cl* GetAnimSequence() const { return m_spSequence.GetPtr(); }
    bool IsLooped() const { return m_bLoop; }
    float GetSpeed() const { return m_fSpeed; }
    bool IsPlaying() const { return m_bPlaying; }

protected:
    VisAnimControl_cl(VisAnimSequence_cl* sequence, bool loop, float speed, bool play)
        : m_spSequence(sequence), m_bLoop(loop), m_fSpeed(speed), m_bPlaying(play) {}

private:
    VSmartPtr<VisAnimSequence_cl> m_spSequence;
    bool m_bLoop;
    float m_fSpeed;
    bool m_bPlaying;
};

class VisSkeletalAnimControl_cl : public VisAnimControl_cl {
public:
    static VisSkeletalAnimControl_cl* Create(const VisSkeleton_cl* skeleton, VisAnimSequence_cl* sequence, bool loop,
                                             float speed, bool play) {
        return new VisSkeletalAnimControl_cl(skeleton, sequence, loop, speed, play);
    }
    const VisSkeleton_cl* GetSkeleton() const { return m_pSkeleton; }

private:
    VisSkeletalAnimControl_cl(const VisSkeleton_cl* skeleton, VisAnimSequence_cl* sequence, bool loop, float speed,
                              bool play)
        : VisAnimControl_cl(sequence, loop, speed, play), m_pSkeleton(skeleton) {}
    const VisSkeleton_cl* m_pSkeleton;
};

class VisVertexAnimControl_cl : public VisAnimControl_cl {
public:
    static VisVertexAnimControl_cl* Create(VisAnimSequence_cl* sequence, bool loop, float speed, bool play) {
        return new VisVertexAnimControl_cl(sequence, loop, speed, play);
    }

private:
    using VisAnimControl_cl::VisAnimControl_cl;
};

// How an entity is animated: a skeletal control, a vertex control, both, or
// a vertex sequence of length 0 used as morph target.
class VisAnimConfig_cl : public VRefCounter {
public:
    enum Kind : int { SKELETAL, VERTEX, SKELETAL_AND_VERTEX, MORPHING };
    // Flags of StartSkeletalAnimation.
    static constexpr unsigned kStartLooped = 1;
    // Plays the skeletal sequence of that name of the entity's mesh on the
    // entity (a new skeletal configuration); null, and the entity unchanged,
    // without a mesh or such a sequence.
    static VisSkeletalAnimControl_cl* StartSkeletalAnimation(VisBaseEntity_cl* entity, const char* name,
                                                             unsigned flags, float speed = 1.0f);
    explicit VisAnimConfig_cl(Kind kind) : m_kind(kind) {}
    Kind GetKind() const { return m_kind; }
    void SetSkeletalInput(VisSkeletalAnimControl_cl* control) { m_spSkeletal = control; }
    // A vertex control makes a vertex animation result (the animated
    // vertices) until it is cleared.
    void SetVertexInput(VisVertexAnimControl_cl* control) {
        m_spVertex = control;
        m_bVertexAnimResult = control != nullptr;
    }
    bool HasVertexAnimResult() const { return m_bVertexAnimResult; }
    void ClearVertexAnimResult() { m_bVertexAnimResult = false; }
    // The configuration's flag word (kept as set; the engine reads it).
    unsigned GetFlags() const { return m_uFlags; }
    void SetFlags(unsigned flags) { m_uFlags = flags; }
    void SetMorphTarget(VisAnimSequence_cl* sequence) { m_spMorph = sequence; }
    VisSkeletalAnimControl_cl* GetSkeletalInput() const { return m_spSkeletal.GetPtr(); }
    VisVertexAnimControl_cl* GetVertexInput() const { return m_spVertex.GetPtr(); }
    VisAnimSequence_cl* GetMorphTarget() const { return m_spMorph.GetPtr(); }
    // How the skinning runs (1: on the graphics card, which needs no result
    // buffer) and whether the buffer of the animated vertices is made (it is
    // once the animation has run).
    static constexpr int kSkinningOnGpu = 1;
    void SetSkinningMode(int mode) { m_iSkinningMode = mode; }
    int GetSkinningMode() const { return m_iSkinningMode; }
    void SetHasResultBuffer(bool on) { m_bResultBuffer = on; }
    bool HasResultBuffer() const { return m_bResultBuffer; }

private:
    Kind m_kind;
    int m_iSkinningMode = 0;
    bool m_bResultBuffer = true;
    bool m_bVertexAnimResult = false;
    unsigned m_uFlags = 0;
    VSmartPtr<VisSkeletalAnimControl_cl> m_spSkeletal;
    VSmartPtr<VisVertexAnimControl_cl> m_spVertex;
    VSmartPtr<VisAnimSequence_cl> m_spMorph;
};
