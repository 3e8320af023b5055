// The action data loaders: the input is read as an action file (with and
// without the extended data), an akashic trigger file and a jump file.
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
    int counted = 0;
    for (auto c : a.kindCounts) counted += c;
    int present = 0;
    for (const ActionTrigger* t : a.triggers)
        if (t) {
            if (t->m_byKind >= ActionTrigger::KIND_COUNT || t->GetRefCount() != 1) __builtin_trap();
            ++present;
        }
    if (counted != present) __builtin_trap();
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
    VSmartPtr<VAkashicResourceLump> akashic = new VAkashicResourceLump(nullptr);
    VAkashicResourceLump::LoadFromFile(*akashic, InputPath().c_str());
    VisError_cl::ClearJournal();
    std::remove(InputPath().c_str());
    return 0;
}
