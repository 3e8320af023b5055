#pragma once
// The text forms of the script classes of game objects and movers: tostring
// gives "<class>: '<key>' [x,y,z]" (movers) and `..` joins the short form
// "[x,y,z]" on the side where the object stands. The object resolves like
// any self: a gone one is an error.
//
// Include only in binding sources (after QuillmarchTypes.h).
#include <cstdio>

#include "Engine/hkvMath.h"
#include "GamePlugin/CMover.h"
#include "Script/ScriptBinding.h"

namespace ScriptBind {

template <class C>
C* TextSelf(lua_State* L, int index, const char* className) {
    if (!IsUserdataOrNil(L, index)) {
        luaL_error(L, "Expected %s* as parameter %d", className, index);
        return nullptr;
    }
    void* p = nullptr;
    if (VScript::ConvertPtr(L, index, ScriptTypeOf<C>::Get(), &p) != VScript::ConvertResult::Ok || !p) {
        luaL_error(L, "Unable to convert self to %s*", className);
        return nullptr;
    }
    return static_cast<C*>(p);
}

inline void MoverShort(const CMover& m, char* buf, std::size_t size) {
    const hkvVec3 p = m.GetPosition();
    std::snprintf(buf, size, "[%1.2f,%1.2f,%1.2f]", p.x, p.y, p.z);
}

// tostring of a mover class C.
template <class C>
int MoverClassToString(lua_State* L, const char* className) {
    const CMover* m = TextSelf<C>(L, 1, className);
    const hkvVec3 p = m->GetPosition();
    char text[320];
    std::snprintf(text, sizeof(text), "%s: '%.200s' [%1.2f,%1.2f,%1.2f]", className, m->GetObjectKey(), p.x, p.y,
                  p.z);
    lua_pushstring(L, text);
    return 1;
}

// `a .. b` with the object on either side.
// Short(const C-or-base&, char*, size) writes the short form.
template <class C, auto Short>
int Concat(lua_State* L, const char* className) {
    const bool selfFirst = lua_isuserdata(L, 1) != 0;
    const int selfIndex = selfFirst ? 1 : 2;
    const C* o = TextSelf<C>(L, selfIndex, className);
    char part[256];
    Short(*o, part, sizeof(part));
    const char* other = lua_tostring(L, selfFirst ? 2 : 1);
    if (!other) return luaL_error(L, "Expected %s* as parameter %d", className, selfFirst ? 2 : 1);
    if (selfFirst)
        lua_pushfstring(L, "%s%s", part, other);
    else
        lua_pushfstring(L, "%s%s", other, part);
    return 1;
}

}  // namespace ScriptBind
