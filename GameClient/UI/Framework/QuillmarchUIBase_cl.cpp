/*
 * Keeps a UI object in step with its clip in the movie, through a word of flags and a dictionary
 * of named movie values. The value named m_sRootValueName is the centre: IsLoaded looks for it,
 * and position, size and visibility go through it, with stored fields or the whole movie as the
 * fallback. Update pauses an object that has been hidden for a while and runs a reserved toggle
 * once the root value is bound. Callback tables go into the active CallbackRegistry and come out
 * again by owner.
 */
#include "UI/Framework/QuillmarchUIBase_cl.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Engine/VInputManager.h"
#include "Engine/VLiveObjects.h"
#include "Engine/VType.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIObjectHandle.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/DynamicGamepadPannel.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace {

constexpr float kPauseWhenHiddenAfter = 0.1f;  // seconds
// One character less than the array, to leave room for the terminating zero.
constexpr std::size_t kMaxValueNameLength = sizeof(ScaleformListenerResult_t::m_szValueName) - 1;

// Display coordinates to the integer pixels the windows keep.
int TruncToInt(double value) {
    // Converting NaN or an out-of-range double to int is undefined in C++, so both are dealt with
    // before the cast. 12.9 gives 12, -3.7 gives -3, and 3e9 is held at 2147483647.
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    if (t <= -2147483648.0) return std::numeric_limits<int>::min();
    if (t >= 2147483647.0) return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}

// The registered game object a toggle's argument points to, or null. Only a
// live engine object is looked at, and only one the registry finds again by
// its id, so that the id kept finds the same object.
const CMoverEx* ReservedToggleMover(void* argument) {
    // The liveness check must come before the dynamic_cast, which reads the object's type
    // information and would be undefined on a destroyed object.
    if (!argument || !g_pObjectMng || VLiveObjects::Token(argument, VLiveObjects::TypedObject) == 0) return nullptr;
    const auto* mover = dynamic_cast<const CMoverEx*>(static_cast<VTypedObject*>(argument));
    // dynamic_cast to void gives the start of the complete object, so a pointer to some inner part
    // of an object is refused.
    if (!mover || dynamic_cast<const void*>(mover) != argument) return nullptr;
    return g_pObjectMng->GetMoverObject(mover->GetID(), true) == mover ? mover : nullptr;
}

// Tells the two mouse queries below when to answer from the kept hit result. With mustBeCurrent
// the in-game panel must also be the current panel.
bool IsInGamePanelInGameMode(bool mustBeCurrent) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !panel->IsGameMode()) return false;
    return !mustBeCurrent || IsInGamePanelCurrent();
}

}  // namespace

// Scripts holding a UI object can tell when it has gone.
QuillmarchUIBase_cl::QuillmarchUIBase_cl() { VLiveObjects::Add(this, VLiveObjects::UIObject); }

QuillmarchUIBase_cl::~QuillmarchUIBase_cl() {
    VLiveObjects::Remove(this);
    UIObjectHandles::Invalidate(this);
    // No movie call may reach an object that is gone.
    if (CallbackRegistry* registry = CallbackRegistry::GetActive()) registry->EraseAllOwnedBy(this);
    ClearValueDictionary();
}

// Builds the answer a callback hands back: the name to bind and this object as owner. The result
// is allocated with new and handed to the caller. Null comes back for a null or overlong name, so
// callers must expect it.
ScaleformListenerResult_t* QuillmarchUIBase_cl::CreateListenerResult(const char* name) {
    if (!name) return nullptr;
    // An overlong name is refused and not cut, since a cut name would no longer match lookups by
    // the full one.
    if (std::strlen(name) > kMaxValueNameLength) {
        CDebugLog::ShowLog(2, "CreateListenerResult>> value name '%s' of %s is longer than %zu characters", name,
                           GetClassName(), kMaxValueNameLength);
        return nullptr;
    }
    auto* result = new ScaleformListenerResult_t;
    result->m_bBind = 1;
    std::memcpy(result->m_szValueName, name, std::strlen(name) + 1);
    result->m_pOwner = this;
    return result;
}

ScaleformListenerResult_t* QuillmarchUIBase_cl::OnLoadCallback(VOnExternalInterfaceCall*) {
    // IsLoaded turns true once a value of this name stands in m_ValueDict, and that is also what a
    // reserved toggle waits for.
    return CreateListenerResult(m_sRootValueName);
}

// The unloaded bit makes SetPaused refuse until OnLoad clears it.
void QuillmarchUIBase_cl::Create() { m_uFlags |= UI_FLAG_UNLOADED | UI_FLAG_ENABLED; }

// Deferred orders held for this object are dropped from now on.
void QuillmarchUIBase_cl::Destroy() {
    UIObjectHandles::Invalidate(this);
    ReleaseMovieValues();
}

void QuillmarchUIBase_cl::Update(float seconds) {
    _UpdatePauseWhenHidden(seconds);
    _UpdateToggleReservation();
}

// Adds up frame times while the object is hidden, set to pause and not yet paused. With frames of
// 0.04 seconds the sum runs 0.04, 0.08, 0.12, and the third frame pauses it.
void QuillmarchUIBase_cl::_UpdatePauseWhenHidden(float seconds) {
    const unsigned f = m_uFlags;
    if (!(f & UI_FLAG_HIDDEN) || !(f & UI_FLAG_PAUSE_WHEN_HIDDEN) || (f & UI_FLAG_PAUSED)) return;
    m_fHiddenTime += seconds;
    if (m_fHiddenTime > kPauseWhenHiddenAfter) {
        m_fHiddenTime = 0.0f;
        SetPaused(true);
    }
}

void QuillmarchUIBase_cl::_UpdateToggleReservation() {
    // A reservation made before the root value is bound is kept and tried again at the next
    // update.
    if (!(m_uFlags & UI_FLAG_TOGGLE_RESERVED) || !IsLoaded()) return;
    ProcessToggleReservation();
    // Cleared only after the call, because ProcessToggleReservation still needs the index and the
    // target. A toggle reserved during that call is therefore cleared as well.
    m_uFlags &= ~UI_FLAG_TOGGLE_RESERVED;
    m_iReservedToggleIndex = -1;
    m_eReservedTarget = ReservedTarget::None;
    m_dwReservedObjectId = 0;
}

void QuillmarchUIBase_cl::RegisterCallbacks() {
    CallbackRegistry* registry = CallbackRegistry::GetActive();
    if (!registry) return;
    // The registry receives the address of the table entry, so the callback table must outlive the
    // registration.
    for (const UICallbackEntry& entry : GetCallbackTable()) registry->Insert(entry.name, {this, &entry});
}

// Clears both bits before setting one, so that loaded and unloaded are never set together.
void QuillmarchUIBase_cl::_SetLoadedFlags(bool loaded) {
    m_uFlags &= ~(UI_FLAG_LOADED | UI_FLAG_UNLOADED);
    m_uFlags |= loaded ? UI_FLAG_LOADED : UI_FLAG_UNLOADED;
}

void QuillmarchUIBase_cl::OnLoad() { _SetLoadedFlags(true); }

void QuillmarchUIBase_cl::UnregisterCallbacks() {
    CallbackRegistry* registry = CallbackRegistry::GetActive();
    if (!registry) return;
    for (const UICallbackEntry& entry : GetCallbackTable()) registry->EraseOwned(entry.name, this);
}

void QuillmarchUIBase_cl::OnUnload() { _SetLoadedFlags(false); }

// A later reservation replaces an earlier one, target included. The index counts only for kind 1:
// (1, 12) keeps 12, while (0, 12) keeps -1.
bool QuillmarchUIBase_cl::ReserveToggle(int kind, int index, void* argument) {
    m_uFlags |= UI_FLAG_TOGGLE_RESERVED;
    m_iReservedToggleIndex = kind == 1 ? index : -1;
    m_eReservedTarget = ReservedTarget::None;
    m_dwReservedObjectId = 0;
    if (!argument) return true;
    if (const CMoverEx* mover = ReservedToggleMover(argument)) {
        m_eReservedTarget = ReservedTarget::GameObject;
        // The id is kept and not the pointer, because the object may be destroyed before the
        // toggle runs.
        m_dwReservedObjectId = mover->GetID();
    } else {
        CDebugLog::ShowLog(1, "ReserveToggle>> %s: toggle data that is no registered game object is not kept; "
                              "the toggle runs without it",
                           GetClassName());
    }
    return true;
}

bool QuillmarchUIBase_cl::ReserveToggleForNpc(int index, std::uint32_t npcId) {
    // Must come first, since ReserveToggle resets the target fields set below. The id is not
    // checked here; it is looked up when the argument is asked for.
    if (!ReserveToggle(1, index, nullptr)) return false;
    m_eReservedTarget = ReservedTarget::Npc;
    m_dwReservedObjectId = npcId;
    return true;
}

// Finds the reserved object afresh by its id. Null means that none was reserved or that it has
// gone since, so a toggle must cope with null. The answer is lost once _UpdateToggleReservation
// has cleared the target.
void* QuillmarchUIBase_cl::GetReservedToggleArgument() const {
    if (!g_pObjectMng || m_eReservedTarget == ReservedTarget::None) return nullptr;
    CMoverEx* mover = m_eReservedTarget == ReservedTarget::Npc ? g_pObjectMng->GetNpc(m_dwReservedObjectId)
                                                               : g_pObjectMng->GetMoverObject(m_dwReservedObjectId);
    // The whole object, as the caller handed it over.
    return mover ? dynamic_cast<void*>(mover) : nullptr;
}

void QuillmarchUIBase_cl::SetPosition(int x, int y) {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (root && root->IsDisplayObject()) root->SetDisplayPosition(static_cast<float>(x), static_cast<float>(y));
    // Stored with or without a root, so that GetPosition has an answer while none is bound.
    m_iPosX = x;
    m_iPosY = y;
}

void QuillmarchUIBase_cl::GetPosition(int& x, int& y) {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    VScaleformDisplayInfo info;
    // The movie's own position is preferred, since the clip may have been moved there without
    // SetPosition.
    if (root && root->IsDisplayObject() && root->GetDisplayInfo(info)) {
        x = TruncToInt(info.GetX());
        y = TruncToInt(info.GetY());
        return;
    }
    x = m_iPosX;
    y = m_iPosY;
}

void QuillmarchUIBase_cl::SetSize(int width, int height) {
    m_iWidth = width;
    m_iHeight = height;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    // A missing root is no failure: the size has been stored and GetSize answers with it.
    if (!root) return;
    if (!root->Invoke("SetSize", {static_cast<double>(width), static_cast<double>(height)}))
        CDebugLog::ShowLog(0, "Failed : QuillmarchUIBase_cl::SetSize");
}

void QuillmarchUIBase_cl::GetSize(int& width, int& height) {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root || !root->IsDisplayObject()) {
        width = m_iWidth;
        height = m_iHeight;
        return;
    }
    Scaleform::GFx::Value result;
    // The two calls stand alone. One that fails leaves its output as the caller passed it, so
    // callers should initialise both.
    if (root->Invoke("GetWindowWidth", nullptr, &result)) width = result.GetInt();
    if (root->Invoke("GetWindowHeight", nullptr, &result)) height = result.GetInt();
}

// With a display object as root, only that clip is switched and UI_FLAG_HIDDEN stays as it was.
// Otherwise the whole movie is switched and the flag follows, which is what starts the count in
// _UpdatePauseWhenHidden.
void QuillmarchUIBase_cl::SetVisible(bool visible) {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (root && root->IsDisplayObject()) {
        root->SetDisplayVisible(visible);
        return;
    }
    if (VScaleformMovieInstance* movie = GetMovieInstance()) movie->SetVisible(visible);
    if (visible)
        m_uFlags &= ~UI_FLAG_HIDDEN;
    else
        m_uFlags |= UI_FLAG_HIDDEN;
}

// Without a bound display object the answer is false, even if the movie itself is showing.
bool QuillmarchUIBase_cl::IsVisible() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    return root && root->IsDisplayObject() && root->GetDisplayVisible();
}

// Tests the movie once per mouse position. While the mouse rests, the kept result is returned,
// even if shapes move beneath it. The movie must not be null; both callers check that.
bool QuillmarchUIBase_cl::_HitTestAtMouse(Scaleform::GFx::Movie* movie) {
    // The engine mouse's position is in the movie's own (client-area)
    // pixels; the system cursor is in desktop pixels.
    const VMousePC& mouse = VInputManagerPC::GetMouse();
    const float x = mouse.GetX();
    const float y = mouse.GetY();
    // Exact comparison of floats works here because the stored values are unchanged copies of
    // earlier readings.
    if (x == m_fLastHitX && y == m_fLastHitY) return m_bLastHitResult;
    m_bLastHitResult = movie->HitTest(x, y, Scaleform::GFx::Movie::HitTest_ShapesNoInvisible, 0);
    m_fLastHitX = x;
    m_fLastHitY = y;
    return m_bLastHitResult;
}

bool QuillmarchUIBase_cl::IsMouseOver() {
    // In game mode no new test is made; the result of the last one stands.
    if (IsInGamePanelInGameMode(true)) return m_bLastHitResult;
    VScaleformMovieInstance* instance = GetMovieInstance();
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!movie) return false;
    return _HitTestAtMouse(movie);
}

// Differs from IsMouseOver in two ways: the in-game panel need not be current for the kept result
// to be used, and the movie is reached through the root value. It thus also works for an object
// without a movie file name, for which GetMovieInstance gives null.
bool QuillmarchUIBase_cl::IsMouseOverInGame() {
    if (IsInGamePanelInGameMode(false)) return m_bLastHitResult;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return false;
    Scaleform::GFx::Movie* movie = root->GetGFxValue().GetMovie();
    if (!movie) return false;
    return _HitTestAtMouse(movie);
}

void QuillmarchUIBase_cl::SetPaused(bool paused) {
    if (m_uFlags & UI_FLAG_UNLOADED) {
        CDebugLog::ShowLog(1, "VUserInterface Error>> '%s:%s' UI does not paused.", GetClassName(),
                           m_sRootValueName.AsChar());
        return;
    }
    // The flag below is set even when no movie is found, so it records the request and not the
    // movie's state.
    if (VScaleformMovieInstance* movie = GetMovieInstance()) movie->SetPaused(paused);
    if (paused)
        m_uFlags |= UI_FLAG_PAUSED;
    else
        m_uFlags &= ~UI_FLAG_PAUSED;
}

// Goes by the bound root value and not by UI_FLAG_LOADED. The two can differ, as OnLoad sets the
// flag without looking at the dictionary.
bool QuillmarchUIBase_cl::IsLoaded() const {
    for (const auto& entry : m_ValueDict)
        if (entry.m_Name.CompareNoCase(m_sRootValueName) == 0) return true;
    return false;
}

// Makes a new wrapper on each call; FindMovieValue does the same lookup without that cost. The
// pointer is empty when the name is not bound.
VSmartPtr<VScaleformValue> QuillmarchUIBase_cl::GetMovieValue(const char* name) const {
    const Scaleform::GFx::Value* value = FindMovieValue(name);
    return value ? VSmartPtr<VScaleformValue>(new VScaleformValue(*value)) : VSmartPtr<VScaleformValue>();
}

// The result points into m_ValueDict and may go stale as soon as an entry is added or removed. Do
// not keep it across a call into the movie.
const Scaleform::GFx::Value* QuillmarchUIBase_cl::FindMovieValue(const char* name) const {
    if (!name) return nullptr;
    for (const auto& entry : m_ValueDict)
        if (entry.m_Name.CompareNoCase(name) == 0) return &entry.m_Value;
    return nullptr;
}

namespace {

bool InvokeBound(const QuillmarchUIBase_cl& ui, const char* valueName, const char* function,
                 const Scaleform::GFx::Value* args, unsigned count, Scaleform::GFx::Value* result) {
    // A copy of the bound value (no wrapper is made): the call may bind or
    // release values of this object, which moves the dictionary's entries.
    const Scaleform::GFx::Value* bound = ui.FindMovieValue(valueName);
    // False can thus mean an unbound name as well as a failed call.
    if (!bound) return false;
    Scaleform::GFx::Value value = *bound;
    return value.Invoke(function, result, args, count);
}

}  // namespace

bool QuillmarchUIBase_cl::InvokeMovieValue(const char* valueName, const char* function,
                                           std::initializer_list<Scaleform::GFx::Value> args,
                                           Scaleform::GFx::Value* result) const {
    // The array behind the braced argument list lives until the caller's full expression ends, so
    // passing its address on is enough for this direct call.
    return InvokeBound(*this, valueName, function, args.begin(), static_cast<unsigned>(args.size()), result);
}

bool QuillmarchUIBase_cl::InvokeRootArgs(const char* function, const Scaleform::GFx::Value* args, unsigned count,
                                         Scaleform::GFx::Value* result) const {
    return InvokeBound(*this, m_sRootValueName, function, args, count, result);
}

bool QuillmarchUIBase_cl::SendPadStart(int tab) const {
    VSmartPtr<VScaleformValue> value = GetMovieValue(m_sRootValueName);
    // The local smart pointer keeps the wrapper alive during the call. With no root bound, the raw
    // pointer passed is null.
    return DynamicGamepadPannel_withTab().SetStartHint(value.GetPtr(), tab);
}

void QuillmarchUIBase_cl::RemoveMovieValue(const char* name) {
    if (!name) return;
    for (auto it = m_ValueDict.begin(); it != m_ValueDict.end(); ++it) {
        if (it->m_Name == name) {
            m_ValueDict.erase(it);
            // erase makes the iterator invalid, so the loop must end here; at most one entry is
            // removed.
            return;
        }
    }
}

// Empties each value before dropping the entries, which lets go of the movie objects they refer
// to. Call it while the movie still exists.
void QuillmarchUIBase_cl::ReleaseMovieValues() {
    for (auto& entry : m_ValueDict) entry.m_Value = Scaleform::GFx::Value();
    m_ValueDict.clear();
}

void QuillmarchUIBase_cl::ClearValueDictionary() { m_ValueDict.clear(); }

VScaleformMovieInstance* QuillmarchUIBase_cl::GetMovieInstance() const {
    // An object without a file name has no movie of its own to look up, so callers must test for
    // null.
    if (m_sMovieFileName.IsEmpty()) return nullptr;
    return VScaleformManager::GlobalManager().GetMovie(m_sMovieFileName);
}

void QuillmarchUIBase_cl::SetEnable(bool enable) {
    if (enable)
        m_uFlags |= UI_FLAG_ENABLED;
    else
        m_uFlags &= ~UI_FLAG_ENABLED;
}

// Switching this off stops further counting but does not wake an object already paused; that takes
// SetPaused(false).
void QuillmarchUIBase_cl::SetPauseWhenHidden(bool pause) {
    if (pause)
        m_uFlags |= UI_FLAG_PAUSE_WHEN_HIDDEN;
    else
        m_uFlags &= ~UI_FLAG_PAUSE_WHEN_HIDDEN;
}
