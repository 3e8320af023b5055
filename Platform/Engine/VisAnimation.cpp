/*
 * Fills sequence sets from catalogue text, looks sequences up by name and type, and starts one on
 * an entity. Reload turns parsed entries into sequences that the set holds by smart pointer.
 * StartSkeletalAnimation gets a sequence from the entity's mesh, wraps it in a control, and hands
 * the entity a new configuration holding that control.
 */
#include "Engine/VisAnimation.h"

#include <cstring>

#include "Engine/VAnimationEntity.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisFile.h"

namespace {

constexpr std::size_t kMaxSetFileBytes = 1u << 20;

}  // namespace

int VisAnimSequenceSet_cl::Reload() {
    // Clearing first keeps a repeated load from appending the same sequences again.
    m_sequences.clear();
    std::string text;
    if (!VisFile_cl::LoadFile(GetFilename(), text, kMaxSetFileBytes)) return 0;
    VAnimationSet catalogue;
    catalogue.Parse(text);
    for (const VAnimationInfo* info : catalogue.GetInfos())
        if (info->length > 0.0f) AddSequence(info->name.c_str(), VIS_MODELANIM_SKELETAL, info->length);
    return 1;
}

void VisAnimSequenceSet_cl::AddSequence(const char* name, int type, float length) {
    if (!name) return;
    m_sequences.emplace_back(new VisAnimSequence_cl(name, type, length));
}

VisAnimSequence_cl* VisAnimSequenceSet_cl::GetSequence(const char* name, int type) const {
    if (!name) return nullptr;
    // AddSequence accepts duplicates; the one added first wins here.
    for (const auto& sequence : m_sequences)
        if (sequence->GetType() == type && std::strcmp(sequence->GetName(), name) == 0) return sequence.GetPtr();
    return nullptr;
}

VisAnimSequence_cl* VisAnimSequenceSet_cl::GetFirstSequence(int type) const {
    for (const auto& sequence : m_sequences)
        if (sequence->GetType() == type) return sequence.GetPtr();
    return nullptr;
}

VisSkeletalAnimControl_cl* VisAnimConfig_cl::StartSkeletalAnimation(VisBaseEntity_cl* entity, const char* name,
                                                                    unsigned flags, float speed) {
    VDynamicMesh* mesh = entity ? entity->GetMesh() : nullptr;
    VisAnimSequence_cl* sequence = mesh && name ? mesh->GetSequence(name, VIS_MODELANIM_SKELETAL) : nullptr;
    if (!sequence) return nullptr;
    VSmartPtr<VisAnimConfig_cl> config = new VisAnimConfig_cl(SKELETAL);
    VisSkeletalAnimControl_cl* control =
        VisSkeletalAnimControl_cl::Create(nullptr, sequence, (flags & kStartLooped) != 0, speed, true);
    config->SetSkeletalInput(control);
    entity->SetAnimConfig(config.GetPtr());
    // The caller gets a plain pointer while the configuration holds the reference, so whoever
    // keeps the control longer than the configuration needs a smart pointer of their own.
    return control;
}
