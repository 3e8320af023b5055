/*
 * Routes calls from the Scaleform movies to the UI windows that registered for them by name. The
 * listener receives the engine callback, looks the name up in its own registry, checks the
 * arguments against the row's signature and runs the row's thunk. If the returned result asks for
 * a binding, the call's first argument is stored in the owner's value dictionary and the owner is
 * told. The readers at the end let handlers fetch arguments with their own checks, which matters
 * for rows whose signature is missing or open-ended.
 */
#include "UI/Framework/ScaleformListener.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/Framework/QuillmarchUIBase_cl.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace {

// Points into the listener that was constructed while no registry was active; it is not owned here
// and turns null again when that listener is destroyed.
CallbackRegistry* g_pActiveRegistry = nullptr;

const char* KindName(char letter) {
    switch (letter) {
    case 'n': return "a number";
    case 'b': return "a bool";
    case 's': return "a text";
    case 'o': return "an object";
    case 'd': return "a display object";
    default: return "a value";
    }
}

// An unknown letter matches nothing, so a row with a misspelt signature has its calls ignored;
// IsValidUICallbackSignature finds such rows beforehand.
bool Matches(char letter, const VScaleformValueConst& value) {
    switch (letter) {
    case 'n': return value.IsNumeric();
    case 'b': return value.IsBool();
    case 's': return value.IsAnyString();
    case 'o': return value.IsObject();
    case 'd': return value.IsDisplayObject();
    case '?': return true;
    default: return false;
    }
}

// Checks the call's arguments against the row's signature; logs and answers
// false when they do not fit.
bool CheckArguments(const UICallbackEntry& entry, const VOnExternalInterfaceCall& call) {
    // A null signature switches checking off, so the handler must test count and types itself.
    if (!entry.args) return true;
    const std::size_t length = std::strlen(entry.args);
    // A trailing '*' permits further arguments: "ns*" needs two and accepts five, while "ns"
    // accepts exactly two. The extra ones are not type-checked below.
    const bool open = length > 0 && entry.args[length - 1] == '*';
    const int needed = static_cast<int>(open ? length - 1 : length);
    if (call.m_iArgCount < needed || (!open && call.m_iArgCount > needed)) {
        CDebugLog::ShowLog(1, "ScaleformListener>> '%s' ignored: %d argument(s) given, \"%s\" expected", entry.name,
                           call.m_iArgCount, entry.args);
        return false;
    }
    for (int i = 0; i < needed; ++i) {
        if (!Matches(entry.args[i], call.m_pArgs[i])) {
            CDebugLog::ShowLog(1, "ScaleformListener>> '%s' ignored: argument %d is not %s", entry.name, i,
                               KindName(entry.args[i]));
            return false;
        }
    }
    return true;
}

// The argument readers below all fetch through this, so a null call, a missing list or an index
// outside the list reaches them as null.
const VScaleformValueConst* Arg(const VOnExternalInterfaceCall* call, int index) {
    if (!call || !call->m_pArgs || index < 0 || index >= call->m_iArgCount) return nullptr;
    return &call->m_pArgs[index];
}

}  // namespace

// A row with a bindValue needs no handler code: the result created here names the value that
// OnHandleCallback then binds. Other rows using this thunk go to the owner's general load
// callback.
ScaleformListenerResult_t* UICallbackBindThunk(QuillmarchUIBase_cl* owner, const UICallbackEntry& entry,
                                               VOnExternalInterfaceCall* call) {
    if (entry.bindValue) return owner->CreateListenerResult(entry.bindValue);
    return owner->OnLoadCallback(call);
}

// '*' is accepted only as the last character: "n*" is valid, "*n" is not. A null signature is
// valid and means unchecked.
bool IsValidUICallbackSignature(const char* args) {
    if (!args) return true;
    const std::size_t length = std::strlen(args);
    for (std::size_t i = 0; i < length; ++i) {
        if (args[i] == '*' && i + 1 == length) continue;
        if (!std::strchr("nbsod?", args[i]) || args[i] == '\0') return false;
    }
    return true;
}

// --- Registry -------------------------------------------------------------------

CallbackRegistry* CallbackRegistry::GetActive() { return g_pActiveRegistry; }

// The first registration of a name wins. A repeat by the same owner returns false silently; one by
// another owner is logged as well, and the existing row stays untouched.
bool CallbackRegistry::Insert(const char* name, const Handler& handler) {
    if (!name || !*name || !handler.owner || !handler.entry) return false;
    auto it = m_map.find(std::string_view(name));
    const bool inserted = it == m_map.end();
    if (inserted) it = m_map.emplace(name, handler).first;
    if (!inserted && it->second.owner != handler.owner) {
        CDebugLog::ShowLog(2, "CallbackRegistry>> '%s' of %s dropped: already registered by %s", name,
                           handler.owner->GetClassName(), it->second.owner->GetClassName());
    }
    return inserted;
}

CallbackRegistry::iterator CallbackRegistry::Find(const char* name) {
    return name ? m_map.find(std::string_view(name)) : m_map.end();
}

void CallbackRegistry::Erase(iterator it) {
    if (it != m_map.end()) m_map.erase(it);
}

// The owner test keeps a window whose Insert was refused from removing the row of the window that
// holds the name.
bool CallbackRegistry::EraseOwned(const char* name, const QuillmarchUIBase_cl* owner) {
    auto it = Find(name);
    if (it == m_map.end() || it->second.owner != owner) return false;
    Erase(it);
    return true;
}

// Rows keep a pointer to their owner and calls are dispatched through it, so an owner's rows must
// be gone before the owner is destroyed.
void CallbackRegistry::EraseAllOwnedBy(const QuillmarchUIBase_cl* owner) {
    std::erase_if(m_map, [&](const auto& pair) { return pair.second.owner == owner; });
}

// The result points into the map and is invalid once its row is erased; copy the handler before
// running code that may change the registry.
const CallbackRegistry::Handler* CallbackRegistry::Lookup(const char* name) const {
    if (!name) return nullptr;
    auto it = m_map.find(std::string_view(name));
    return it == m_map.end() ? nullptr : &it->second;
}

// --- Listener -------------------------------------------------------------------

ScaleformListener_cl::ScaleformListener_cl() {
    // A further listener still dispatches from its own registry, but GetActive keeps answering the
    // first one's.
    if (!g_pActiveRegistry) g_pActiveRegistry = &m_Registry;
    VOnFSCommand::OnFSCallback.RegisterCallback(this);
    VOnExternalInterfaceCall::OnExternalInterfaceCallback.RegisterCallback(this);
}

ScaleformListener_cl::~ScaleformListener_cl() {
    m_Registry.Clear();
    VOnFSCommand::OnFSCallback.DeregisterCallback(this);
    VOnExternalInterfaceCall::OnExternalInterfaceCallback.DeregisterCallback(this);
    if (g_pActiveRegistry == &m_Registry) g_pActiveRegistry = nullptr;
}

void ScaleformListener_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data || !data->m_pSender) return;
    // fscommands are not used by the client's movies.
    if (data->m_pSender == &VOnFSCommand::OnFSCallback) return;
    // The sender identifies the concrete data type, so this test has to come before the
    // static_cast.
    if (data->m_pSender != &VOnExternalInterfaceCall::OnExternalInterfaceCallback) return;
    auto* call = static_cast<VOnExternalInterfaceCall*>(data);
    const char* name = call->m_szMethodName;
    if (!name || !*name) return;
    const CallbackRegistry::Handler* found = m_Registry.Lookup(name);
    if (!found) return;
    // The handler may change the registry: keep a copy of the row.
    const CallbackRegistry::Handler handler = *found;
    // CheckArguments indexes m_pArgs without a null test, so a malformed list must be stopped
    // here.
    if (call->m_iArgCount < 0 || (call->m_iArgCount > 0 && !call->m_pArgs)) {
        CDebugLog::ShowLog(1, "ScaleformListener>> '%s' ignored: malformed argument list", name);
        return;
    }
    if (!CheckArguments(*handler.entry, *call)) return;

    // The thunk hands over ownership of its result, which is deleted on every path out; a null
    // result simply means nothing to bind.
    std::unique_ptr<ScaleformListenerResult_t> result(handler.entry->thunk(handler.owner, *handler.entry, call));
    if (!result || !result->m_pOwner || !result->m_bBind || call->m_iArgCount < 1 || !result->m_szValueName[0])
        return;
    // The name sits in a fixed-size buffer; terminating it here keeps the string reads below
    // inside it.
    result->m_szValueName[sizeof(result->m_szValueName) - 1] = '\0';
    // Bind first, notify second: the owner can then already find the value in its dictionary.
    BindMovieValue(result->m_pOwner, result->m_szValueName, call->m_pArgs[0].GetGFxValue());
    result->m_pOwner->OnLoadMovieValue(result->m_szValueName);
}

// Names compare without regard to case, so "Clip" and "clip" share one entry. A rebind overwrites
// the value in place and keeps its index; a new name is appended. Returns the index, or -1 without
// an owner or name.
int ScaleformListener_cl::BindMovieValue(QuillmarchUIBase_cl* owner, const char* name,
                                         const Scaleform::GFx::Value& value) {
    if (!owner || !name) return -1;
    auto& dict = owner->m_ValueDict;
    for (std::size_t i = 0; i < dict.size(); ++i) {
        if (dict[i].m_Name.CompareNoCase(name) == 0) {
            dict[i].m_Value = value;
            return static_cast<int>(i);
        }
    }
    dict.push_back({VString(name), value});
    return static_cast<int>(dict.size() - 1);
}

// --- Argument readers --------------------------------------------------------------

int UIArgInt(const VOnExternalInterfaceCall* call, int index) {
    // Missing and non-numeric arguments also read as 0; use UIArgIndex or UIArgInRange where that
    // must differ from a real 0.
    const VScaleformValueConst* v = Arg(call, index);
    return v && v->IsNumeric() ? v->GetInt() : 0;
}

std::int64_t UIArgInt64(const VOnExternalInterfaceCall* call, int index) {
    const VScaleformValueConst* v = Arg(call, index);
    if (!v || !v->IsNumeric()) return 0;
    const double d = v->GetNumber();
    if (std::isnan(d)) return 0;
    // 2^63: the first value an int64 cannot hold.
    constexpr double kLimit = 9223372036854775808.0;
    // Converting a double outside the int64 range is undefined, so such values are clamped first.
    // Fractions are cut toward zero: -2.7 gives -2.
    if (d >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (d <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::trunc(d));
}

bool UIArgBool(const VOnExternalInterfaceCall* call, int index) {
    const VScaleformValueConst* v = Arg(call, index);
    return v && v->GetBool();
}

bool UIArgsAreNumbers(const VOnExternalInterfaceCall* call, int count) {
    const char* name = call && call->m_szMethodName ? call->m_szMethodName : "";
    for (int i = 0; i < count; ++i) {
        const VScaleformValueConst* v = Arg(call, i);
        if (v && v->IsNumeric()) continue;
        CDebugLog::ShowLog(1, "ScaleformListener>> '%s': argument %d is not a number", name, i);
        return false;
    }
    return true;
}

// Accepts 0 to count - 1 and writes out only on success. The sign is tested before truncation:
// with count 5, 4.9 gives 4, but -0.5 and 5.0 are refused.
bool UIArgIndex(const VOnExternalInterfaceCall* call, int index, int count, int& out) {
    const VScaleformValueConst* v = Arg(call, index);
    const char* name = call && call->m_szMethodName ? call->m_szMethodName : "";
    if (!v || !v->IsNumeric()) {
        CDebugLog::ShowLog(1, "ScaleformListener>> '%s': argument %d is not an index", name, index);
        return false;
    }
    const double d = v->GetNumber();
    if (std::isnan(d) || d < 0.0 || std::trunc(d) >= static_cast<double>(count)) {
        CDebugLog::ShowLog(1, "ScaleformListener>> '%s': index argument %d out of range 0..%d", name, index,
                           count - 1);
        return false;
    }
    out = static_cast<int>(std::trunc(d));
    return true;
}

bool UIArgFinite(const VOnExternalInterfaceCall* call, int index, float& out) {
    const VScaleformValueConst* v = Arg(call, index);
    const char* name = call && call->m_szMethodName ? call->m_szMethodName : "";
    if (!v || !v->IsNumeric()) {
        CDebugLog::ShowLog(1, "ScaleformListener>> '%s': argument %d is not a number", name, index);
        return false;
    }
    const double d = v->GetNumber();
    // A finite double can still exceed the float range, such as 1e300, and must not reach the
    // cast.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        CDebugLog::ShowLog(1, "ScaleformListener>> '%s': argument %d is no finite number", name, index);
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool UIArgInRange(const VOnExternalInterfaceCall* call, int index, int low, int high, int& out) {
    const VScaleformValueConst* v = Arg(call, index);
    const char* name = call && call->m_szMethodName ? call->m_szMethodName : "";
    if (!v || !v->IsNumeric()) {
        CDebugLog::ShowLog(1, "ScaleformListener>> '%s': argument %d is not a number", name, index);
        return false;
    }
    // Truncation comes before the range test, unlike in UIArgIndex: for 0..10, both 10.9 and -0.5
    // pass, as 10 and 0. Both ends are inclusive.
    const double d = std::trunc(v->GetNumber());
    if (std::isnan(d) || d < static_cast<double>(low) || d > static_cast<double>(high)) {
        CDebugLog::ShowLog(1, "ScaleformListener>> '%s': argument %d out of range %d..%d", name, index, low, high);
        return false;
    }
    out = static_cast<int>(d);
    return true;
}

std::wstring UIArgText(const VOnExternalInterfaceCall* call, int index, std::size_t maxUnits) {
    const VScaleformValueConst* v = Arg(call, index);
    if (!v) return {};
    if (v->IsStringW()) {
        std::wstring text = v->GetStringW();
        TextConvert::CutToUtf16Units(text, maxUnits);
        return text;
    }
    // Every UTF-16 unit takes at most three UTF-8 bytes (a byte that decodes
    // to nothing gives one unit), so a prefix of 3 x maxUnits bytes and one
    // character more gives all the units kept; the rest is never converted.
    std::string_view utf8 = v->GetString();
    // Dividing the size avoids overflow of 3 * maxUnits for a huge limit. With maxUnits 10, a
    // 40-byte text is cut to 34 bytes, while a 32-byte one is converted whole.
    if (maxUnits < utf8.size() / 3) utf8 = utf8.substr(0, 3 * maxUnits + 4);
    std::wstring text = TextConvert::Utf8ToWide(utf8);
    // The prefix can still decode to too many units (34 ASCII bytes give 34 for a limit of 10), so
    // the exact cut happens here.
    TextConvert::CutToUtf16Units(text, maxUnits);
    return text;
}
