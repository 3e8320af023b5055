#pragma once
// Movie callbacks: every Flash movie calls the program through named
// ExternalInterface calls. Each UI class lists the calls it answers in one
// table of UICallbackEntry rows (its CallbackTable); RegisterCallbacks puts
// the rows into the one CallbackRegistry bound to the object, OnUnload takes
// them out again, and ScaleformListener_cl dispatches every call by name
// (UI/Framework/ScaleformListener.h).
//
// A row names the call, the handler and the arguments the handler needs; a
// call with too few, too many or mistyped arguments never reaches the handler
// (it is logged and dropped). Load calls ("onLoad" + part name) bind their
// first argument as a named movie value of the object.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class QuillmarchUIBase_cl;
class VOnExternalInterfaceCall;
namespace Scaleform::GFx {
class Value;
}

// A handler's answer asking the listener to bind the call's first argument
// under a value name in the owner's value dictionary.
struct ScaleformListenerResult_t {
    std::uint8_t m_bBind = 0;
    char m_szValueName[32] = {};
    QuillmarchUIBase_cl* m_pOwner = nullptr;
};

struct UICallbackEntry;
using UICallbackThunk = ScaleformListenerResult_t* (*)(QuillmarchUIBase_cl* owner, const UICallbackEntry& entry,
                                                       VOnExternalInterfaceCall* call);

// One row of a UI class's callback table.
struct UICallbackEntry {
    // The movie's call name (exact, case-sensitive).
    const char* name;
    UICallbackThunk thunk;
    // The arguments the handler needs, checked before it runs; null: none
    // checked. One letter per argument: 'n' number, 'b' bool, 's' text
    // (narrow or wide), 'o' object, array or display object, 'd' display
    // object, '?' anything. The count must match unless the signature ends
    // with '*', which allows further arguments of any kind.
    const char* args;
    // Load calls: the value name the first argument is bound under; null
    // binds it under the object's root value name.
    const char* bindValue;
};

template <class T>
struct UICallbackMemberClass;
template <class C>
struct UICallbackMemberClass<ScaleformListenerResult_t* (C::*)(VOnExternalInterfaceCall*)> {
    using type = C;
};

template <auto Method>
ScaleformListenerResult_t* UICallbackMemberThunk(QuillmarchUIBase_cl* owner, const UICallbackEntry&,
                                                 VOnExternalInterfaceCall* call) {
    using Class = typename UICallbackMemberClass<decltype(Method)>::type;
    return (static_cast<Class*>(owner)->*Method)(call);
}

ScaleformListenerResult_t* UICallbackBindThunk(QuillmarchUIBase_cl* owner, const UICallbackEntry& entry,
                                               VOnExternalInterfaceCall* call);

// A row whose handler is a member function of the class:
//   UICallback<&HelpDialog_cl::onClickHelpContents>("onClickHelpContents", "n")
template <auto Method>
constexpr UICallbackEntry UICallback(const char* name, const char* args) {
    return UICallbackEntry{name, &UICallbackMemberThunk<Method>, args, nullptr};
}

// A load call: binds the call's first argument, which must be an object (the
// clip), under the object's root value name, or under `valueName` for a
// sub-clip ("CrossHair", "IconManager").
constexpr UICallbackEntry UILoadCallback(const char* name, const char* valueName = nullptr) {
    return UICallbackEntry{name, &UICallbackBindThunk, "o*", valueName};
}

// Checks a signature string; false for letters that are not known.
bool IsValidUICallbackSignature(const char* args);

// Argument readers for handlers. Numbers are truncated toward zero and
// saturated; missing or mistyped arguments read as 0, false or empty.
int UIArgInt(const VOnExternalInterfaceCall* call, int index);
std::int64_t UIArgInt64(const VOnExternalInterfaceCall* call, int index);
bool UIArgBool(const VOnExternalInterfaceCall* call, int index);
// Reads an index into a list of `count` entries: false, with a log line,
// when the argument is missing, not a number or outside 0..count-1.
[[nodiscard]] bool UIArgIndex(const VOnExternalInterfaceCall* call, int index, int count, int& out);
// Reads a whole number within low..high (a number counted from 1, a count, a
// step): false, with a log line, when the argument is missing, not a number
// or outside the range. Index, page, slot, tab and count arguments are read
// through these two only, never through UIArgInt with arithmetic after it.
[[nodiscard]] bool UIArgInRange(const VOnExternalInterfaceCall* call, int index, int low, int high, int& out);
// True when the call has at least `count` arguments and each of the first
// `count` is a number; else false, with a log line (a text where a window
// index or a slot stands must not read as 0, the inventory's first slot).
[[nodiscard]] bool UIArgsAreNumbers(const VOnExternalInterfaceCall* call, int count);
// Reads a coordinate or another real number: false, with a log line, when
// the argument is missing, not a number, not finite or beyond a float's
// range.
[[nodiscard]] bool UIArgFinite(const VOnExternalInterfaceCall* call, int index, float& out);
// Reads a text argument (narrow UTF-8 or wide) cut to at most `maxUnits`
// UTF-16 code units at a character boundary; only the part of a UTF-8 text
// that can give those units is converted.
std::wstring UIArgText(const VOnExternalInterfaceCall* call, int index, std::size_t maxUnits);
