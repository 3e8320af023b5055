// The action data loaders: the input is read as an action file (with and
// without the extended data, and through the lump's reload with its attack
// ids), an akashic trigger file and a jump file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "Engine/VisError.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/VActionResourceLump.h"

namespace {

const std::string& InputPath() {
    static const std::string path = "/tmp/qm_fuzz_action_files_" + std::to_string(getpid()) + ".bin";
    return path;
}

void CheckAction(const VAnimationInfo& a) {
    if (a.name.size() > 127) __builtin_trap();
    // The counters stop at 255 triggers of one kind.
    int present[ActionTrigger::KIND_COUNT] = {};
    for (const ActionTrigger* t : a.triggers)
        if (t) {
            if (t->m_byKind >= ActionTrigger::KIND_COUNT || t->GetRefCount() != 1) __builtin_trap();
            ++present[t->m_byKind];
        }
    for (int kind = 0; kind < ActionTrigger::KIND_COUNT; ++kind)
        if (a.kindCounts[kind] != (present[kind] < 255 ? present[kind] : 255)) __builtin_trap();
}

// The attack ids of a loaded lump: rising, each naming an attack judgment
// that carries it and that the lookup finds.
void CheckAttackIndex(const VActionResourceLump& lump) {
    int last = 0;
    for (const auto& [id, judgment] : lump.GetAttackJudgmentIndex()) {
        if (id <= last || id > 32767 || !judgment || judgment->m_byKind != AttackJudgmentTrigger::KIND ||
            judgment->m_wID != id || lump.GetAttackJudgment(id) != judgment)
            __builtin_trap();
        last = id;
    }
    for (int id : lump.GetSummonMonsterIds())
        if (id <= 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    CDebugLog::SetEcho(false);
    std::FILE* f = std::fopen(InputPath().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    for (int extended : {0, 1}) {
        VSmartPtr<VActionResourceLump> lump = new VActionResourceLump(nullptr);
        lump->m_iExtendedData = extended;
        VActionResourceLump::LoadFromFile(InputPath().c_str(), *lump);
        for (int i = 0; i < lump->GetActionCount(); ++i) CheckAction(lump->GetFirstAction()[i]);
        VActionResourceLump::LoadJumpData(InputPath().c_str(), *lump);
        for (int i = 0; i < lump->GetJumpCurveCount(); ++i) {
            const JumpCurve* curve = lump->FindJumpData("JumpLine");
            if (curve && curve->name[sizeof curve->name - 1] != '\0') __builtin_trap();
        }
        lump->Unload();
    }
    // The engine's load: the file name as the resource's, then the attack ids.
    {
        VSmartPtr<VActionResourceLump> lump = new VActionResourceLump(nullptr);
        lump->SetFilename(InputPath().c_str());
        lump->Reload();
        CheckAttackIndex(*lump);
        lump->Unload();
        lump->Reload();
        CheckAttackIndex(*lump);
    }
    VSmartPtr<VAkashicResourceLump> akashic = new VAkashicResourceLump(nullptr);
    VAkashicResourceLump::LoadFromFile(*akashic, InputPath().c_str());
    VisError_cl::ClearJournal();
    std::remove(InputPath().c_str());
    return 0;
}
