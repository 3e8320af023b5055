#pragma once
// Parameters whose type name in the binding messages is the program's own
// alias ("DWORD", "BYTE", "BOOL", "TCHAR *"): the value converts like its
// underlying type, and the operation receives that type.
//
// Include only in binding sources (after QuillmarchTypes.h).
#include <cstdint>

#include "Script/ScriptBinding.h"

namespace ScriptBind {

template <class T, Name N>
struct Named {
    T value;
    operator T() const { return value; }
};

template <class T, Name N>
struct Arg<Named<T, N>, void> : Arg<T> {
    using Storage = typename Arg<T>::Storage;
    static const char* Name() { return N.s; }
    static Named<T, N> Get(Storage s) { return {Arg<T>::Get(s)}; }
};

using DWORD_ = Named<std::uint32_t, "DWORD">;
using BYTE_ = Named<std::uint8_t, "BYTE">;
// A number: 0 is false, any other value true (a Lua boolean is refused).
using BOOL_ = Named<int, "BOOL">;
using TCHAR_ = Named<char*, "TCHAR *">;

}  // namespace ScriptBind

namespace ScriptBind {
using FLOAT_ = Named<float, "FLOAT">;
using UINT_ = Named<unsigned int, "UINT">;
using SHORT_ = Named<short, "SHORT">;
using INT_ = Named<int, "INT">;
using TCHARC_ = Named<const char*, "TCHAR const *">;
}  // namespace ScriptBind
