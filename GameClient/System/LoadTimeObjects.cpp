#include "System/LoadTimeObjects.h"

#include <array>

#include "Camera/CLogicCamera_cl.h"
#include "GameObject/CAkashicObject.h"
#include "GameObject/CDefensiveWeaponObject.h"
#include "GameObject/CDropObject.h"
#include "GameObject/CGachaEffectObject.h"
#include "GameObject/CInteractiveObject.h"
#include "GameObject/CMonster.h"
#include "GameObject/CMoverEx.h"
#include "GameObject/CMyPlayer.h"
#include "GameObject/CNpc.h"
#include "GameObject/CPersonalShopObject.h"
#include "GameObject/CPlayer.h"
#include "GameObject/CSocialItemObject.h"
#include "System/ActionContainer.h"

namespace {

#define QM_REGISTER_TYPE(CLASS) {7, #CLASS, [] { V_REGISTER_CLASS(CLASS); }}

constexpr LoadTimeEntry kLoadTimeList[] = {
    // Engine type registrations of the game classes.
    QM_REGISTER_TYPE(CLogicCamera_cl),
    QM_REGISTER_TYPE(CAkashicObject),
    QM_REGISTER_TYPE(CDefensiveWeaponObject),
    QM_REGISTER_TYPE(CGachaEffectObject),
    QM_REGISTER_TYPE(CInteractiveObject),
    QM_REGISTER_TYPE(CDropObject),
    QM_REGISTER_TYPE(CMonster),
    QM_REGISTER_TYPE(CMoverEx),
    QM_REGISTER_TYPE(CMyPlayer),
    QM_REGISTER_TYPE(CNpc),
    QM_REGISTER_TYPE(CPersonalShopObject),
    QM_REGISTER_TYPE(CPlayer),
    QM_REGISTER_TYPE(CSocialItemObject),
    // Console actions.
    {8, "ActionContainer", &RegisterActionContainer},
};

#undef QM_REGISTER_TYPE

constexpr std::size_t kEntryCount = std::size(kLoadTimeList);
std::array<const char*, kEntryCount> g_journal{};
std::size_t g_journalCount = 0;
bool g_ran = false;

}  // namespace

void RunLoadTimeList() {
    if (g_ran) return;
    g_ran = true;
    for (const LoadTimeEntry& entry : kLoadTimeList) {
        if (!entry.run) continue;
        entry.run();
        g_journal[g_journalCount++] = entry.name;
    }
}

std::span<const LoadTimeEntry> GetLoadTimeList() { return kLoadTimeList; }

std::span<const char* const> GetLoadTimeJournal() { return {g_journal.data(), g_journalCount}; }
