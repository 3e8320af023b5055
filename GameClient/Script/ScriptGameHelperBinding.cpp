// The script class VGameHelper: the helper's methods in their list order.
// Every row goes through the binding convention; CreateEntity alone reads
// its own arguments, and SetSkillDect turns a refused value into an error.
#include "Engine/VScriptManager.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "Engine/hkvMath.h"
#include "Manager/CQuestMgr.h"
#include "Script/QuillmarchTypes.h"
#include "Script/ScriptHookJournal.h"
#include "Script/ScriptModule.h"
#include "Script/VGameHelper.h"

using namespace ScriptBind;

namespace {

inline constexpr char kTextSkillDect[] =
    "Error in VGameHelper_SetSkillDect, the slot must lie in one of the six groups of four and the skill ID must be "
    "a 32-bit decimal number";

// The fade of scripts: white, mask not kept.
void FadeInOut(VGameHelper& h, float seconds) { h.DoScreenFadeInOut(seconds, VColorRef(255, 255, 255, 255), false); }
void BehaviorWithDelay(VGameHelper& h, BehaviorType_e kind, const char* target, const char* parameter, float delay) {
    h.SetObjectBehavior(kind, target, parameter, delay);
}
void BehaviorNow(VGameHelper& h, BehaviorType_e kind, const char* target, const char* parameter) {
    h.SetObjectBehavior(kind, target, parameter, 0.0f);
}
bool SkillDect(VGameHelper& h, int slot, int group, char* text) { return h.SetSkillDect(slot, group, text); }

// The convention, then an error when the helper refused the values (it
// stored nothing).
int SetSkillDect(lua_State* L) {
    const int r = Method<"SetSkillDect", &SkillDect>::Impl(L);
    if (r < 0) return lua_error(L);
    const bool stored = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    if (!stored) {
        lua_pushstring(L, kTextSkillDect);
        return lua_error(L);
    }
    return 0;
}

// CreateEntity(position, class name, model file, object key, variables):
// no count or self check; texts may be numbers; the stack is emptied before
// the entity is made. A class that is no entity creates nothing.
int CreateEntity(lua_State* L) {
    if (!IsUserdataOrNil(L, 2)) return luaL_error(L, "Expected %s* as parameter %d", "hkvVec3", 2);
    void* p = nullptr;
    const VScript::ConvertResult r = VScript::ConvertPtr(L, 2, ScriptTypeOf<hkvVec3>::Get(), &p);
    if (r != VScript::ConvertResult::Ok && r != VScript::ConvertResult::Null)
        return luaL_error(L, "Unable to convert self to %s*", "hkvVec3");
    const bool hasPosition = p != nullptr;
    const hkvVec3 position = hasPosition ? *static_cast<const hkvVec3*>(p) : hkvVec3();
    // Copies bounded like every engine name: the stack goes before the call.
    char texts[4][256] = {};
    bool given[4] = {};
    for (int i = 0; i < 4; ++i) {
        const int index = 3 + i;
        if (lua_gettop(L) >= index && (lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER)) {
            std::snprintf(texts[i], sizeof(texts[i]), "%s", lua_tostring(L, index));
            given[i] = true;
        }
    }
    lua_settop(L, 0);
    VisBaseEntity_cl* entity = nullptr;
    if (hasPosition) {
        entity = VisGame_cl::CreateEntity(given[0] ? texts[0] : "VisBaseEntity_cl", position);
        // The model file's mesh (none when the file is missing).
        if (entity && given[1] && texts[1][0]) entity->SetMesh(VisGame_cl::LoadDynamicMesh(texts[1], true, true));
        if (entity && given[2]) entity->SetObjectKey(texts[2]);
        // Entity variables have no stand-in: the text is recorded.
        if (entity && given[3]) ScriptHookJournal::Record("CreateEntity variables=%s", texts[3]);
    }
    LUA_PushObjectProxy(L, entity);
    return 1;
}

const ScriptMethodRow kHelperMethods[] = {
    {"CreateEntity", CreateEntity},
    {"SetMuteBGSound", Method<"SetMuteBGSound", &VGameHelper::SetMuteBGSound>::Thunk},
    {"DoScreenFadeInOut", Method<"DoScreenFadeInOut", &FadeInOut>::Thunk},
    {"SetObjectBehavior",
     Overload<Method<"SetObjectBehavior", &BehaviorWithDelay>, Method<"SetObjectBehavior", &BehaviorNow>>::Thunk},
    {"ExecuteSpawnBox", Method<"ExecuteSpawnBox", &VGameHelper::ExecuteSpawnBox>::Thunk},
    {"SetCameraDistance", Method<"SetCameraDistance", &VGameHelper::SetCameraDistance>::Thunk},
    {"SetCameraHeightOffset", Method<"SetCameraHeightOffset", &VGameHelper::SetCameraHeightOffset>::Thunk},
    {"ShowInteractionBox", Method<"ShowInteractionBox", &VGameHelper::ShowInteractionBox>::Thunk},
    {"DespawnNPC", Method<"DespawnNPC", &VGameHelper::DespawnNPC>::Thunk},
    {"DespawnMonster", Method<"DespawnMonster", &VGameHelper::DespawnMonster>::Thunk},
    {"MessageBox", Method<"MessageBox", &VGameHelper::MessageBox>::Thunk},
    {"MessageToChat", Method<"MessageToChat", &VGameHelper::MessageToChat>::Thunk},
    {"SetSkillDect", SetSkillDect},
    {"ExitMaze", Method<"ExitMaze", &VGameHelper::ExitMaze>::Thunk},
    {"SkipInTutorial02", Method<"SkipInTutorial02", &VGameHelper::SkipInTutorial02>::Thunk},
    {"GetQuestMgr", Method<"GetQuestMgr", &VGameHelper::GetQuestMgr>::Thunk},
    {"SetCollision_StaticMesh", Method<"SetCollision_StaticMesh", &VGameHelper::SetCollision_StaticMesh>::Thunk},
    {"GetSurfaceByStaticMesh", Method<"GetSurfaceByStaticMesh", &VGameHelper::GetSurfaceByStaticMesh>::Thunk},
    {"GetStaticSubMeshCount", Method<"GetStaticSubMeshCount", &VGameHelper::GetStaticSubMeshCount>::Thunk},
    {"SetIgnoreGravity", Method<"SetIgnoreGravity", &VGameHelper::SetIgnoreGravity>::Thunk},
    {"SetCameraShaking", Method<"SetCameraShaking", &VGameHelper::SetCameraShaking>::Thunk},
    {"SetWaitResult", Method<"SetWaitResult", &VGameHelper::SetWaitResult>::Thunk},
    {"EnterTutorial2", Method<"EnterTutorial2", &VGameHelper::EnterTutorial2>::Thunk},
};
static_assert(sizeof(kHelperMethods) / sizeof(kHelperMethods[0]) == 23);

}  // namespace

ScriptClass g_scriptClass_VGameHelper{"VGameHelper", nullptr, nullptr, nullptr, kHelperMethods,
                                      sizeof(kHelperMethods) / sizeof(kHelperMethods[0]), nullptr, 0, nullptr, 0};
