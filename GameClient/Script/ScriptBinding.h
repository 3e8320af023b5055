/*
 * Turns a C++ function, constructor or data member into a Lua C function at compile time, so that
 * a binding source only has to name it. Signature splits an operation's type into self, result and
 * parameters, the Arg trait of each parameter type handles one stack slot and fills a plain
 * Storage tuple, and Invoke or Build makes the C++ call. The Impl functions report failure with a
 * message on the stack and -1, which the Thunk, Get or Set around them raises. Overload first asks
 * each declaration's Matches, which leaves the stack as it was. ScriptTypeOf has to be specialised
 * before a binding uses the class, because the traits choose their path by its presence.
 */
#pragma once
// The method call convention of the script modules, as templates: a binding
// row names the operation and the convention is generated from its C++
// signature.
//
//   count check -> type check of every argument (self first) -> object
//   conversion of self and every pointer argument -> value conversion of the
//   numbers -> one call -> results.
//
// Errors are Lua errors whose value is the message. Every binding function
// keeps only trivially destructible values in its frame, so an error (which
// unwinds with longjmp) skips no C++ destructor; a value result is built
// straight into its userdata after the userdata exists.
//
// Include only in binding sources (it brings in the Lua headers).
#include <lua.hpp>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Engine/VScriptTypes.h"
#include "Script/ScriptTexts.h"

namespace ScriptBind {

// A compile-time name for template arguments.
template <std::size_t N>
struct Name {
    // N includes the terminating zero, so s serves directly as a C string: "Update" gives N = 7.
    // The member has to stay public, since a class used as a template argument may not have
    // private data.
    char s[N];
    // Left implicit so that a literal converts by itself when written as a template argument, as
    // in Method<"Update", &F>.
    constexpr Name(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) s[i] = text[i];
    }
};

// Specialise for every wrapped class:
//   static VScriptTypeInfo* Get();          its type record (after linking)
//   static constexpr const char* kName;     the class name as scripts see it
//   static constexpr bool kInline;          values live inside the userdata
template <class C>
struct ScriptTypeOf;

// Specialise for enumerations: static constexpr const char* kName.
template <class E>
struct ScriptEnumName {
    // An enumeration without its own specialisation still works as an argument; error messages
    // then call it "int".
    static constexpr const char* kName = "int";
};

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

// Tells whether T crosses into Lua as an object record. Detection rests on kName alone, and the
// answer for a type is fixed at its first use, so a specialisation placed after that use comes too
// late.
template <class T, class = void>
struct IsWrapped : std::false_type {};
template <class T>
struct IsWrapped<T, std::void_t<decltype(ScriptTypeOf<T>::kName)>> : std::true_type {};

// ---- errors (message pushed, -1 returned; the thunk raises it) ----

int PushError(lua_State* L, const char* text);
// Counts include self for methods: ChangeAiState(CAi&, int) expects 2. The templates here pass the
// same number as minimum and maximum.
int FailCount(lua_State* L, const char* bareName, int minArgs, int maxArgs, int given);
int FailType(lua_State* L, const char* bareName, int position, const char* declared);
int FailConvert(lua_State* L, const char* fullName, int position, VScriptTypeInfo* expected);
int FailConversionResult(lua_State* L, VScript::ConvertResult result, const char* fullName, int position,
                         VScriptTypeInfo* expected);
int FailNotNegative(lua_State* L);
int FailRange(lua_State* L, const char* fullName, int position, const char* declared);

// What the call knows of itself for its messages.
struct CallNames {
    // Constructors leave it null as well, because their name already contains the class, as in
    // new_CAi.
    const char* className;  // null for module functions
    const char* bareName;
    void Full(char* buf, std::size_t size) const {
        // CAi and Update give CAi_Update. A name longer than the buffer is cut, never written past
        // its end.
        if (className)
            std::snprintf(buf, size, "%s_%s", className, bareName);
        else
            std::snprintf(buf, size, "%s", bareName);
    }
};

// Value conversion outcomes.
enum class Num { Ok, Negative, Range };

bool IsUserdataOrNil(lua_State* L, int index);

// The address of argument 1 as `expected` when it is a live wrapped object
// whose type is the first of the expected type's accepted list (the last one
// converted to it); null for anything else, which the full conversion then
// answers.
inline void* RecentSelf(lua_State* L, VScriptTypeInfo* expected) {
    // A light userdata has no length, so only a full one of a record's size
    // passes.
    const auto* rec = static_cast<const VScriptObjectRecord*>(lua_touserdata(L, 1));
    // The length is tested before the record is read: a light userdata or a smaller block must not
    // be looked at as a record.
    if (!rec || lua_objlen(L, 1) < sizeof(VScriptObjectRecord)) return nullptr;
    // The magic number rejects userdata of other origin that happens to be large enough. Just the
    // first cast entry is compared, which keeps the common call short; an object that matches a
    // later entry is still accepted by the full conversion.
    if (rec->magic != VScriptObjectRecord::kMagic || !expected || expected->castCount == 0 ||
        expected->casts[0].type != rec->type)
        return nullptr;
    // A record may no longer lead to an object. The null is not reported here but sent to the full
    // conversion, which produces the message.
    void* address = VScript::Resolve(rec);
    if (!address) return nullptr;
    // Without a converter the address already fits the expected class; with one, it has to be
    // adjusted before it may be cast.
    return expected->casts[0].converter ? expected->casts[0].converter(address) : address;
}

// ---- argument traits ----

template <class A, class = void>
struct Arg;

// The number traits share the check and have no object step; each adds its own Name and Value.
template <class T>
struct NumberArgBase {
    using Storage = T;
    // Lua also counts a string that reads as a number, so "12" passes where 12 does. Booleans and
    // nil do not.
    static bool Check(lua_State* L, int i) { return lua_isnumber(L, i) != 0; }
    static int Convert(lua_State*, int, Storage&, const CallNames&, int) { return 0; }
    static T Get(Storage s) { return s; }
};

// Leaves out bool, which has its own trait, and wrapped integers: long long is registered as INT64
// and so travels as an object, because a double cannot hold all its values.
template <class T>
struct Arg<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !IsWrapped<T>::value>>
    : NumberArgBase<T> {
    static const char* Name() {
        if constexpr (std::is_same_v<T, int>) return "int";
        else if constexpr (std::is_same_v<T, unsigned int>) return "unsigned int";
        else if constexpr (std::is_same_v<T, unsigned char>) return "unsigned char";
        else if constexpr (std::is_same_v<T, char>) return "char";
        else if constexpr (std::is_same_v<T, short>) return "short";
        else if constexpr (std::is_same_v<T, unsigned short>) return "unsigned short";
        else if constexpr (std::is_same_v<T, long>) return "long";
        else if constexpr (std::is_same_v<T, unsigned long>) return "unsigned long";
        else return "int";
    }
    // Takes the number toward zero and then tests the range. For unsigned char, 255.9 gives 255,
    // 256 is out of range and -0.5 is refused as negative, since the sign is tested before the
    // fraction is dropped.
    static Num Value(lua_State* L, int i, T& out) {
        const double d = lua_tonumber(L, i);
        if constexpr (std::is_unsigned_v<T>) {
            if (d < 0) return Num::Negative;
        }
        // A NaN slips through the sign test above, as it compares false with everything, and
        // converting it to an integer would be undefined.
        if (std::isnan(d)) return Num::Range;
        const double t = std::trunc(d);
        // The upper bound is max + 1 with a strict comparison, because the largest 64-bit value is
        // not exact as a double and rounds up to that bound anyway. For int this admits 2147483647
        // and refuses 2147483648. Infinities fail here too.
        if (!(t >= static_cast<double>(std::numeric_limits<T>::min()) &&
              t < static_cast<double>(std::numeric_limits<T>::max()) + 1.0))
            return Num::Range;
        out = static_cast<T>(t);
        return Num::Ok;
    }
};

template <class E>
struct Arg<E, std::enable_if_t<std::is_enum_v<E>>> : NumberArgBase<E> {
    static const char* Name() { return ScriptEnumName<E>::kName; }
    // Reads the value as an int, so any int is accepted whether or not the enumeration names it.
    // On failure out becomes 0, which goes unused because the caller stops at the error.
    static Num Value(lua_State* L, int i, E& out) {
        int v = 0;
        const Num r = Arg<int>::Value(L, i, v);
        out = static_cast<E>(v);
        return r;
    }
};

template <class T>
struct Arg<T, std::enable_if_t<std::is_floating_point_v<T>>> : NumberArgBase<T> {
    static const char* Name() { return std::is_same_v<T, float> ? "float" : "double"; }
    static Num Value(lua_State* L, int i, T& out) {
        const double d = lua_tonumber(L, i);
        if (std::isnan(d)) return Num::Range;
        if constexpr (std::is_same_v<T, float>) {
            // A finite number too large for float, such as 1e39, is refused instead of being
            // converted; an infinity that the script passes on purpose goes through.
            if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return Num::Range;
        }
        out = static_cast<T>(d);
        return Num::Ok;
    }
};

template <>
struct Arg<bool> {
    using Storage = bool;
    static const char* Name() { return "bool"; }
    // Stricter than Lua's own truth test: 0, 1 and nil are type errors here, so a script has to
    // write true or false.
    static bool Check(lua_State* L, int i) { return lua_isboolean(L, i); }
    static int Convert(lua_State*, int, Storage&, const CallNames&, int) { return 0; }
    static Num Value(lua_State* L, int i, bool& out) {
        out = lua_toboolean(L, i) != 0;
        return Num::Ok;
    }
    static bool Get(Storage s) { return s; }
};

template <class T>
struct TextArg {
    using Storage = const char*;
    static bool Check(lua_State* L, int i) { return lua_isnil(L, i) || lua_isstring(L, i); }
    static int Convert(lua_State*, int, Storage&, const CallNames&, int) { return 0; }
    // Nil becomes a null pointer. For a number, Lua replaces the stack value by its text, and that
    // string, like any other here, belongs to Lua and may be gone once the argument leaves the
    // stack.
    static Num Value(lua_State* L, int i, Storage& out) {
        out = lua_isnil(L, i) ? nullptr : lua_tostring(L, i);
        return Num::Ok;
    }
    // Drops const just to fit operations declared with char *. They must not write through it, as
    // Lua shares equal strings and treats them as unchangeable.
    static T Get(Storage s) { return const_cast<T>(s); }
};
template <>
struct Arg<const char*> : TextArg<const char*> {
    static const char* Name() { return "char const *"; }
};
template <>
struct Arg<char*> : TextArg<char*> {
    static const char* Name() { return "char *"; }
};

// Wrapped objects: pointer (userdata or nil), reference and class value
// (userdata only; a value parameter receives a copy).
template <class C>
const char* DeclaredName(const char* suffix) {
    // One buffer serves all the suffixes of a class, so "CAi *" is overwritten when "CAi &" is
    // asked for. Callers have to use or copy the text before the next call for the same class.
    static char buf[128];
    std::snprintf(buf, sizeof(buf), "%s%s", ScriptTypeOf<C>::kName, suffix);
    return buf;
}

template <class C, bool NilAllowed>
struct ObjectArgBase {
    using Storage = C*;
    // Looks just at the kind of value; whether the userdata is of the right class is settled in
    // Convert, after all arguments have passed this check.
    static bool Check(lua_State* L, int i) {
        return NilAllowed ? IsUserdataOrNil(L, i) : lua_isuserdata(L, i) != 0;
    }
    static int Convert(lua_State* L, int i, Storage& out, const CallNames& names, int position) {
        void* p = nullptr;
        VScriptTypeInfo* expected = ScriptTypeOf<C>::Get();
        const VScript::ConvertResult r = VScript::ConvertPtr(L, i, expected, &p);
        // Nil comes back as Null, which is a valid result for a pointer parameter but an error for
        // a reference or a value, since Get dereferences the pointer for those.
        if (r != VScript::ConvertResult::Ok && !(NilAllowed && r == VScript::ConvertResult::Null)) {
            char full[128];
            names.Full(full, sizeof(full));
            return FailConversionResult(L, r, full, position, expected);
        }
        out = static_cast<C*>(p);
        return 0;
    }
    // The object was already fetched by Convert, so the value step has nothing left to do.
    static Num Value(lua_State*, int, Storage&) { return Num::Ok; }
};

template <class C>
struct Arg<C*, std::enable_if_t<IsWrapped<std::remove_cv_t<C>>::value>> : ObjectArgBase<std::remove_cv_t<C>, true> {
    static const char* Name() { return DeclaredName<std::remove_cv_t<C>>(std::is_const_v<C> ? " const *" : " *"); }
    static C* Get(std::remove_cv_t<C>* p) { return p; }
};
template <class C>
struct Arg<C&, std::enable_if_t<IsWrapped<std::remove_cv_t<C>>::value>> : ObjectArgBase<std::remove_cv_t<C>, false> {
    static const char* Name() { return DeclaredName<std::remove_cv_t<C>>(std::is_const_v<C> ? " const &" : " &"); }
    static C& Get(std::remove_cv_t<C>* p) { return *p; }
};
template <class C>
struct Arg<C, std::enable_if_t<IsWrapped<C>::value>> : ObjectArgBase<C, false> {
    static const char* Name() { return ScriptTypeOf<C>::kName; }
    // Returning a reference avoids a second copy; the one copy is made when the parameter is
    // initialised from it.
    static const C& Get(C* p) { return *p; }  // the operation takes its own copy
};

// ---- results ----

template <class R>
void DestroyInPlace(void* p) {
    // Runs the destructor without freeing memory, because the value sits inside a userdata that
    // Lua frees itself.
    static_cast<R*>(p)->~R();
}

template <class C>
void DeleteObject(void* p) {
    // The cast from void * adjusts nothing, so p has to be the address of a C itself and C has to
    // be a complete type where this is instantiated.
    delete static_cast<C*>(p);
}

// Allocates the userdata of a value result (the value is built in it next).
template <class R>
VScriptObjectRecord* PushValueSlot(lua_State* L) {
    // Types without a real destructor register no release function, so collecting such a value
    // calls nothing.
    return VScript::PushInlineValue(L, ScriptTypeOf<R>::Get(), sizeof(R),
                                    std::is_trivially_destructible_v<R> ? nullptr : &DestroyInPlace<R>);
}

template <class R>
void PushResult(lua_State* L, R value) {
    using B = Bare<R>;
    // Has to come before the arithmetic branch: bool is arithmetic too, and would reach scripts as
    // 0 or 1, where 0 counts as true in Lua.
    if constexpr (std::is_same_v<B, bool>) {
        lua_pushboolean(L, value ? 1 : 0);
    } else if constexpr (std::is_arithmetic_v<B> || std::is_enum_v<B>) {
        // Numbers become doubles, exact for integers up to 2 to the power 53. Wrapped 64-bit
        // results do not come this way; Invoke hands them over as objects.
        lua_pushnumber(L, static_cast<lua_Number>(value));
    } else if constexpr (std::is_same_v<B, const char*> || std::is_same_v<B, char*>) {
        // A null text becomes nil, and Lua makes its own copy of any other, so the pointer need
        // not outlive the call.
        if (value) lua_pushstring(L, value); else lua_pushnil(L);
    } else if constexpr (std::is_pointer_v<B>) {
        using C = std::remove_cv_t<std::remove_pointer_t<B>>;
        // A record holds a plain address, so the const of the result type is lost here and scripts
        // see the same type either way.
        VScript::PushObject(L, ScriptTypeOf<C>::Get(), const_cast<C*>(value), false);
    } else {
        static_assert(sizeof(R) == 0, "class results are built in place");
    }
}

// ---- signatures ----

template <class F>
struct Signature;
template <class R, class C, class... As>
struct Signature<R (C::*)(As...)> {
    using Self = C;
    using Result = R;
    using Args = std::tuple<As...>;
    // Selects the call syntax in Invoke. A noexcept function has a type of its own and matches
    // none of these three forms, so it needs a plain wrapper function.
    static constexpr bool kMember = true;
};
template <class R, class C, class... As>
struct Signature<R (C::*)(As...) const> {
    using Self = const C;
    using Result = R;
    using Args = std::tuple<As...>;
    static constexpr bool kMember = true;
};
// A free function whose first parameter is the object (C&, const C& or C*).
template <class R, class S, class... As>
struct Signature<R (*)(S, As...)> {
    using Self = std::remove_pointer_t<std::remove_reference_t<S>>;
    using Result = R;
    using Args = std::tuple<As...>;
    static constexpr bool kMember = false;
    // Separates F(self) from F(*self) in Invoke. Both get an object that exists, since a nil self
    // is refused earlier.
    static constexpr bool kSelfIsPointer = std::is_pointer_v<S>;
};

template <class Tuple>
struct StorageOf;
// Holds what is read from the stack between the steps: parameters (int, char *, float) give a
// tuple of int, const char * and float, and an object parameter gives a pointer.
template <class... As>
struct StorageOf<std::tuple<As...>> {
    using type = std::tuple<typename Arg<As>::Storage...>;
};

// Runs steps 2 to 4 for the arguments after `first` - 1; returns -1 with the
// message pushed on failure.
template <class ArgsTuple, class StorageTuple, std::size_t... I>
int CheckAndConvert(lua_State* L, int first, StorageTuple& st, const CallNames& names, std::index_sequence<I...>,
                    bool checkOnly = false) {
    // 2. types
    // Names are looked up only for an error.
    int bad = 0;
    // A position of 0 means no error yet, which works because stack positions start at 1. The name
    // function is stored, not called, so no text is built for a call that succeeds.
    const char* (*badName)() = nullptr;
    auto check = [&](bool ok, int pos, const char* (*name)()) {
        if (!ok && bad == 0) {
            bad = pos;
            badName = name;
        }
        return bad == 0;
    };
    (void)check;
    (void)((check(Arg<std::tuple_element_t<I, ArgsTuple>>::Check(L, first + static_cast<int>(I)),
                  first + static_cast<int>(I), &Arg<std::tuple_element_t<I, ArgsTuple>>::Name)) && ...);
    // In a trial run for overloads nothing is pushed here, so there is nothing to remove again.
    // The position reported is the stack position: the first argument after self is number 2.
    if (bad != 0) return checkOnly ? -1 : FailType(L, names.bareName, bad, badName());
    // 3. objects
    int rc = 0;
    (void)(((rc = Arg<std::tuple_element_t<I, ArgsTuple>>::Convert(L, first + static_cast<int>(I), std::get<I>(st),
                                                                   names, first + static_cast<int>(I))) == 0) &&
           ...);
    if (rc != 0) {
        // Convert has pushed its message; a trial run takes it off so that the next overload finds
        // just the arguments on the stack.
        if (checkOnly) lua_pop(L, 1);
        return -1;
    }
    // Number ranges are left out of a trial run. A call that fits an overload in count and type
    // but has a number out of range therefore gets the range error of that overload, not the list
    // of all declarations.
    if (checkOnly) return 0;
    // 4. values
    Num num = Num::Ok;
    int numPos = 0;
    const char* (*numName)() = nullptr;
    auto value = [&](Num r, int pos, const char* (*name)()) {
        // Keeps the first failure; the fold stops at it, so later arguments are not read.
        if (r != Num::Ok && num == Num::Ok) {
            num = r;
            numPos = pos;
            numName = name;
        }
        return num == Num::Ok;
    };
    (void)value;
    (void)((value(Arg<std::tuple_element_t<I, ArgsTuple>>::Value(L, first + static_cast<int>(I), std::get<I>(st)),
                  first + static_cast<int>(I), &Arg<std::tuple_element_t<I, ArgsTuple>>::Name)) &&
           ...);
    if (num == Num::Negative) return FailNotNegative(L);
    if (num == Num::Range) {
        char full[128];
        names.Full(full, sizeof(full));
        return FailRange(L, full, numPos, numName());
    }
    return 0;
}

template <class ArgsTuple, std::size_t... I>
void AppendPrototype(char* buf, std::size_t size, std::index_sequence<I...>) {
    // Writes a comma before each name, which suits a method, where self comes first. snprintf
    // always terminates, so len stays below size and text that does not fit is cut.
    [[maybe_unused]] auto add = [&](const char* name) {
        std::size_t len = std::strlen(buf);
        std::snprintf(buf + len, size - len, ",%s", name);
    };
    (add(Arg<std::tuple_element_t<I, ArgsTuple>>::Name()), ...);
}

// Calls the operation and pushes its results; returns their number.
template <auto F, class Sig, class SelfPtr, class StorageTuple, std::size_t... I>
int Invoke(lua_State* L, SelfPtr self, StorageTuple& st, std::index_sequence<I...>) {
    using ArgsTuple = typename Sig::Args;
    using R = typename Sig::Result;
    using B = Bare<R>;
    // Wrapped in a lambda so that the result can initialise its destination directly, with no
    // named local of a class type in this frame.
    auto call = [&]() -> R {
        if constexpr (Sig::kMember)
            return (self->*F)(Arg<std::tuple_element_t<I, ArgsTuple>>::Get(std::get<I>(st))...);
        else if constexpr (Sig::kSelfIsPointer)
            return F(self, Arg<std::tuple_element_t<I, ArgsTuple>>::Get(std::get<I>(st))...);
        else
            return F(*self, Arg<std::tuple_element_t<I, ArgsTuple>>::Get(std::get<I>(st))...);
    };
    if constexpr (std::is_void_v<R>) {
        call();
        return 0;
    } else if constexpr (std::is_class_v<B> || IsWrapped<B>::value) {
        // The slot is made before the call because allocating it can raise a Lua error, which
        // would skip the destructor of a result that already existed. A result returned by
        // reference is copied into the slot, so the script does not share the original.
        VScriptObjectRecord* rec = PushValueSlot<B>(L);
        new (rec->address) B(call());
        return 1;
    } else {
        PushResult<R>(L, call());
        return 1;
    }
}

template <class... Ts>
inline constexpr bool kAllTrivial = (std::is_trivially_destructible_v<Ts> && ...);

// ---- a method (or a free function taking the object first) ----

template <Name N, auto F>
struct Method {
    using Sig = Signature<decltype(F)>;
    using Self = std::remove_cv_t<typename Sig::Self>;
    using ArgsTuple = typename Sig::Args;
    using Storage = typename StorageOf<ArgsTuple>::type;
    // Counts self, so Update(CAi&, float) has 2.
    static constexpr int kCount = 1 + static_cast<int>(std::tuple_size_v<ArgsTuple>);
    // Lua may raise an error while this tuple is alive, and the jump out would skip any destructor
    // it had.
    static_assert(std::is_trivially_destructible_v<Storage>);

    static CallNames Names() { return {ScriptTypeOf<Self>::kName, N.s}; }
    static const char* SelfName() { return DeclaredName<Self>(" *"); }

    // Steps 2 and 3 only, for overload dispatch; never raises.
    static bool Matches(lua_State* L) {
        // The count comes first since it is cheap and separates forms that differ in nothing else.
        if (lua_gettop(L) != kCount || !IsUserdataOrNil(L, 1)) return false;
        void* p = nullptr;
        // Accepts Ok alone, so a nil self matches no form and the script gets the list of
        // declarations instead of a conversion message.
        if (VScript::ConvertPtr(L, 1, ScriptTypeOf<Self>::Get(), &p) != VScript::ConvertResult::Ok) return false;
        Storage st{};
        return CheckAndConvert<ArgsTuple>(L, 2, st, Names(), std::make_index_sequence<kCount - 1>{}, true) == 0;
    }

    static int Impl(lua_State* L) {
        const CallNames names = Names();
        const int n = lua_gettop(L);
        if (n != kCount) return FailCount(L, names.bareName, kCount, kCount, n);
        // The common call: self a live object of the type last converted to
        // the class. The other arguments then follow the full steps; any
        // other self takes the full steps below, with their messages.
        if (void* self = RecentSelf(L, ScriptTypeOf<Self>::Get())) {
            // These type checks run again inside CheckAndConvert. They stand here too so that both
            // paths report a wrong argument type in the same way.
            int bad = 0;
            const char* (*badName)() = nullptr;
            CheckTypesOnly(L, bad, badName, std::make_index_sequence<kCount - 1>{});
            if (bad != 0) return FailType(L, names.bareName, bad, badName());
            Storage st{};
            if (CheckAndConvert<ArgsTuple>(L, 2, st, names, std::make_index_sequence<kCount - 1>{}) != 0) return -1;
            // The void pointer is first cast to the plain class it really points to, and then to
            // the const form if the operation asks for it.
            return Invoke<F, Sig>(L, static_cast<typename Sig::Self*>(static_cast<Self*>(self)), st,
                                  std::make_index_sequence<kCount - 1>{});
        }
        if (!IsUserdataOrNil(L, 1)) return FailType(L, names.bareName, 1, SelfName());
        Storage st{};
        // Self converts first, then the other objects.
        {
            // Argument types are tested before self is converted, so a call with both a wrong self
            // class and a wrongly typed argument reports the argument.
            int bad = 0;
            const char* (*badName)() = nullptr;
            CheckTypesOnly(L, bad, badName, std::make_index_sequence<kCount - 1>{});
            if (bad != 0) return FailType(L, names.bareName, bad, badName());
        }
        // A nil self is refused here: the operation never runs on no object.
        void* p = nullptr;
        char full[128];
        const VScript::ConvertResult r = VScript::ConvertPtr(L, 1, ScriptTypeOf<Self>::Get(), &p);
        if (r != VScript::ConvertResult::Ok) {
            names.Full(full, sizeof(full));
            return FailConversionResult(L, r, full, 1, ScriptTypeOf<Self>::Get());
        }
        if (CheckAndConvert<ArgsTuple>(L, 2, st, names, std::make_index_sequence<kCount - 1>{}) != 0) return -1;
        return Invoke<F, Sig>(L, static_cast<typename Sig::Self*>(static_cast<Self*>(p)), st,
                              std::make_index_sequence<kCount - 1>{});
    }

    template <std::size_t... I>
    static void CheckTypesOnly([[maybe_unused]] lua_State* L, int& bad, const char* (*&badName)(),
                               std::index_sequence<I...>) {
        // The fold stops at the first mismatch, so the lowest position is the one reported.
        [[maybe_unused]] auto check = [&](bool ok, int pos, const char* (*name)()) {
            if (!ok && bad == 0) {
                bad = pos;
                badName = name;
            }
            return bad == 0;
        };
        (void)((check(Arg<std::tuple_element_t<I, ArgsTuple>>::Check(L, 2 + static_cast<int>(I)),
                      2 + static_cast<int>(I), &Arg<std::tuple_element_t<I, ArgsTuple>>::Name)) &&
               ...);
    }

    // Raises the error after Impl has returned, so none of its buffers or tuples are in use when
    // lua_error jumps out; lua_error itself does not return. Otherwise r is the number of results
    // on top of the stack.
    static int Thunk(lua_State* L) {
        const int r = Impl(L);
        if (r < 0) return lua_error(L);
        return r;
    }

    // ChangeAiState, for example, gives "ChangeAiState(CAi *,int)".
    static void Prototype(char* buf, std::size_t size) {
        std::snprintf(buf, size, "%s(%s", N.s, SelfName());
        AppendPrototype<ArgsTuple>(buf, size, std::make_index_sequence<kCount - 1>{});
        const std::size_t len = std::strlen(buf);
        std::snprintf(buf + len, size - len, ")");
    }
};

// ---- a constructor: new object owned by Lua ----

template <class C, class... As>
struct Constructor {
    using ArgsTuple = std::tuple<As...>;
    using Storage = typename StorageOf<ArgsTuple>::type;
    // There is no self, so arguments start at stack position 1 and the stack may hold nothing but
    // them when the constructor is called.
    static constexpr int kCount = static_cast<int>(sizeof...(As));

    static const char* NewName() {
        // Each instantiation has its own buffer and always writes the same text, so the pointer
        // returned stays usable.
        static char buf[96];
        std::snprintf(buf, sizeof(buf), "new_%s", ScriptTypeOf<C>::kName);
        return buf;
    }
    static CallNames Names() { return {nullptr, NewName()}; }

    static bool Matches(lua_State* L) {
        if (lua_gettop(L) != kCount) return false;
        Storage st{};
        return CheckAndConvert<ArgsTuple>(L, 1, st, Names(), std::make_index_sequence<kCount>{}, true) == 0;
    }

    static int Impl(lua_State* L) {
        const CallNames names = Names();
        const int n = lua_gettop(L);
        if (n != kCount) return FailCount(L, names.bareName, kCount, kCount, n);
        Storage st{};
        if (CheckAndConvert<ArgsTuple>(L, 1, st, names, std::make_index_sequence<kCount>{}) != 0) return -1;
        return Build(L, st, std::make_index_sequence<kCount>{});
    }

    template <std::size_t... I>
    static int Build(lua_State* L, Storage& st, std::index_sequence<I...>) {
        if constexpr (ScriptTypeOf<C>::kInline) {
            // An inline type is built inside the userdata, so there is no separate heap block to
            // free.
            VScriptObjectRecord* rec = PushValueSlot<C>(L);
            new (rec->address) C(Arg<std::tuple_element_t<I, ArgsTuple>>::Get(std::get<I>(st))...);
        } else {
            // The userdata comes first: if Lua cannot allocate it, no C++ object exists yet that
            // would be left behind.
            VScriptObjectRecord* rec = VScript::PushOwned(L, ScriptTypeOf<C>::Get());
            rec->address = new C(Arg<std::tuple_element_t<I, ArgsTuple>>::Get(std::get<I>(st))...);
            // Set after the address, so the release function is paired with the finished object
            // made by new.
            rec->release = &DeleteObject<C>;
        }
        return 1;
    }

    static int Thunk(lua_State* L) {
        const int r = Impl(L);
        if (r < 0) return lua_error(L);
        return r;
    }

    static void Prototype(char* buf, std::size_t size) {
        std::snprintf(buf, size, "%s(", NewName());
        char args[256] = "";
        AppendPrototype<ArgsTuple>(args, sizeof(args), std::make_index_sequence<kCount>{});
        const std::size_t len = std::strlen(buf);
        // Skips the leading comma, as no self precedes the arguments: ",int,float" is printed as
        // "(int,float)", and an empty list as "()".
        std::snprintf(buf + len, size - len, "%s)", args[0] == ',' ? args + 1 : args);
    }
};

// ---- overloads: one script name, several declarations ----

int FailOverload(lua_State* L, const char* fullName, const char* const* prototypes, int count);

template <class... Ds>
struct Overload {
    // Matches and then Impl both go through the arguments, so a successful overloaded call
    // converts them twice. A failure inside the chosen Impl still counts as found, and its -1 is
    // passed on with its own message.
    static int Impl(lua_State* L) {
        int result = 0;
        // The first declaration that fits is called; an error lists every
        // declaration in the order given here.
        const bool found = ((Ds::Matches(L) ? (result = Ds::Impl(L), true) : false) || ...);
        if (found) return result;
        // Each declaration gets 256 bytes and is cut if longer. The texts are built just when
        // nothing matched.
        char protos[sizeof...(Ds)][256];
        const char* list[sizeof...(Ds)];
        int i = 0;
        ((Ds::Prototype(protos[i], sizeof(protos[i])), list[i] = protos[i], ++i), ...);
        using First = std::tuple_element_t<0, std::tuple<Ds...>>;
        char full[128];
        // The first declaration gives the name for the message, so all declarations of an overload
        // have to carry the same script name.
        First::Names().Full(full, sizeof(full));
        return FailOverload(L, full, list, i);
    }
    static int Thunk(lua_State* L) {
        const int r = Impl(L);
        if (r < 0) return lua_error(L);
        return r;
    }
};

// ---- attributes ----

template <auto Member>
struct MemberOf;
// C is the class that declares the member. For an inherited member that is the base class, which
// then has to be a wrapped type itself.
template <class C, class T, T C::*M>
struct MemberOf<M> {
    using Class = C;
    using Type = T;
};

template <Name N, auto Member>
struct Attribute {
    using C = typename MemberOf<Member>::Class;
    using T = typename MemberOf<Member>::Type;
    static CallNames Names() { return {ScriptTypeOf<C>::kName, N.s}; }

    // Shared by reading, which expects 1 value on the stack, and writing, which expects 2. A nil
    // self passes the userdata check and is refused by the conversion.
    static int ResolveSelf(lua_State* L, const CallNames& names, int expectedCount, C** out) {
        const int n = lua_gettop(L);
        if (n != expectedCount) return FailCount(L, names.bareName, expectedCount, expectedCount, n);
        if (!IsUserdataOrNil(L, 1)) return FailType(L, names.bareName, 1, DeclaredName<C>(" *"));
        void* p = nullptr;
        const VScript::ConvertResult r = VScript::ConvertPtr(L, 1, ScriptTypeOf<C>::Get(), &p);
        if (r != VScript::ConvertResult::Ok) {
            char full[128];
            names.Full(full, sizeof(full));
            return FailConversionResult(L, r, full, 1, ScriptTypeOf<C>::Get());
        }
        *out = static_cast<C*>(p);
        return 0;
    }

    static int GetImpl(lua_State* L) {
        C* self = nullptr;
        if (ResolveSelf(L, Names(), 1, &self) != 0) return -1;
        // Class members, and wrapped plain types such as 64-bit integers, are pushed by address;
        // other types are pushed as a value, so a later change of the member does not show in it.
        if constexpr (std::is_class_v<T> || IsWrapped<T>::value) {
            // A part of the object: changes through it reach the object.
            VScript::PushMember(L, 1, ScriptTypeOf<T>::Get(), &(self->*Member));
        } else {
            PushResult<T>(L, self->*Member);
        }
        return 1;
    }
    static int SetImpl(lua_State* L) {
        C* self = nullptr;
        const CallNames names = Names();
        if (ResolveSelf(L, names, 2, &self) != 0) return -1;
        typename Arg<T>::Storage st{};
        // Follows the order types, objects, values for the new value, but self is already
        // converted by now. With both wrong, the message is about self, unlike in Method.
        if (!Arg<T>::Check(L, 2)) return FailType(L, names.bareName, 2, Arg<T>::Name());
        if (Arg<T>::Convert(L, 2, st, names, 2) != 0) return -1;
        const Num num = Arg<T>::Value(L, 2, st);
        if (num == Num::Negative) return FailNotNegative(L);
        if (num == Num::Range) {
            char full[128];
            names.Full(full, sizeof(full));
            return FailRange(L, full, 2, Arg<T>::Name());
        }
        // Reached after every check has passed, so a failed assignment leaves the member as it
        // was. A class member is assigned by copy.
        self->*Member = Arg<T>::Get(st);
        return 0;
    }
    static int Get(lua_State* L) {
        const int r = GetImpl(L);
        return r < 0 ? lua_error(L) : r;
    }
    static int Set(lua_State* L) {
        const int r = SetImpl(L);
        return r < 0 ? lua_error(L) : r;
    }
};

// A count check for functions written by hand; true when it passed.
bool CheckCount(lua_State* L, const char* bareName, int minArgs, int maxArgs);

}  // namespace ScriptBind
