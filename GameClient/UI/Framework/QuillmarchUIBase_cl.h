#pragma once
// The root class of every Flash-backed UI object: panels, in-game windows, HUD
// pieces, the tooltip and the message box. An object stands for one clip of a
// movie but never holds it directly: the movie hands its clips over by name
// through load calls (UI/Framework/UICallback.h), the object keeps every value it was
// handed in its value dictionary, and all later work on the clips goes
// through GetMovieValue and the Invoke helpers below. A value that is not
// bound makes the call a no-op.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/VString.h"
#include "UI/Framework/UICallback.h"
#include "UiMovie/ScaleformValue.h"
#include "UiMovie/VScaleformValue.h"

class VOnUserInterfaceCallback;
class VScaleformMovieInstance;
namespace Scaleform::GFx {
class Movie;
}

class IScaleformEventHandler_cl {
public:
    virtual ~IScaleformEventHandler_cl() = default;
    // The class name; it is the object's registry key and child name.
    virtual const char* GetClassName() const = 0;
    // Called after a movie value was bound under `name`.
    virtual void OnLoadMovieValue(const char* name) {}
    // A listener result that binds a call's first argument under `name` as a
    // value of this object; null for a name that does not fit (31 characters).
    virtual ScaleformListenerResult_t* CreateListenerResult(const char* name) = 0;
};

// One named movie value of a UI object.
template <class T>
struct VDictEntry {
    VString m_Name;
    T m_Value;
};

// Flag bits of a UI object.
enum EUIObjectFlag : unsigned {
    UI_FLAG_UNLOADED = 0x01,
    UI_FLAG_LOADED = 0x02,
    UI_FLAG_HIDDEN = 0x04,  // hidden through the movie instance
    UI_FLAG_PAUSED = 0x08,
    UI_FLAG_PAUSE_WHEN_HIDDEN = 0x10,
    UI_FLAG_ENABLED = 0x20,
    UI_FLAG_TOGGLE_RESERVED = 0x40,
};

// Load-group bits: the in-game loading occasions a window belongs to.
enum EUILoadGroup : unsigned {
    UI_LOAD_ON_WORLD_CHANGE = 0x01,
    UI_LOAD_ON_MAZE_ENTER = 0x02,
    UI_LOAD_ON_DEMAND = 0x04,  // loaded on its first toggle, which waits for the load
    UI_LOAD_WITH_CONTAINER = 0x08,
    UI_UNLOAD_ON_CLOSE = 0x10,  // its movie parts are unloaded when it closes
};

class QuillmarchUIBase_cl : public IScaleformEventHandler_cl, public VRefCounter {
public:
    static constexpr const char* kClassName = "QuillmarchUIBase_cl";

    QuillmarchUIBase_cl();
    ~QuillmarchUIBase_cl() override;
    QuillmarchUIBase_cl(const QuillmarchUIBase_cl&) = delete;
    QuillmarchUIBase_cl& operator=(const QuillmarchUIBase_cl&) = delete;

    // --- IScaleformEventHandler_cl
    const char* GetClassName() const override { return kClassName; }
    ScaleformListenerResult_t* CreateListenerResult(const char* name) override;

    // --- Life cycle and frame
    virtual void Create();
    virtual void Destroy();
    virtual void Update(float seconds);
    virtual bool HandleInput(VOnUserInterfaceCallback* data) { return false; }
    // Puts every row of the class's callback table into the registry.
    virtual void RegisterCallbacks();
    // Takes this object's rows out of the registry again (a name another
    // object holds stays).
    virtual void UnregisterCallbacks();
    // The movie is loaded or unloaded: only the loaded and unloaded bits.
    virtual void OnLoad();
    virtual void OnUnload();
    // Reserves a toggle until the movie is loaded; kind 1 keeps the index.
    // The toggle runs frames later, so its argument is never kept as a
    // pointer: a game object is kept by its object id and looked up again
    // when the toggle runs (it may be gone by then: the window then opens
    // without it); any other argument is dropped with a log line.
    virtual bool ReserveToggle(int kind, int index, void* argument);
    // The same for a toggle given an NPC (found again as an NPC).
    bool ReserveToggleForNpc(int index, std::uint32_t npcId);
    virtual void ProcessToggleReservation() {}

    // --- The root clip
    virtual void SetPosition(int x, int y);
    virtual void GetPosition(int& x, int& y);
    virtual void SetSize(int width, int height);
    virtual void GetSize(int& width, int& height);
    virtual void SetVisible(bool visible);
    virtual bool IsVisible();
    virtual bool IsInputTextFocused() const { return m_bInputTextFocused; }
    virtual void SetInputTextFocused(bool focused) { m_bInputTextFocused = focused; }
    virtual bool IsMouseOver();
    virtual bool IsMouseOverInGame();
    virtual void SetPaused(bool paused);
    virtual bool IsPaused() const { return (m_uFlags & UI_FLAG_PAUSED) != 0; }
    // True when a value is bound under the root value name.
    virtual bool IsLoaded() const;
    virtual void ResetContents() {}
    // Keys offered by the in-game panel to its open windows; true = used.
    virtual bool OnEscKey() { return false; }
    virtual bool OnEnterKey() { return false; }
    // Run on every in-game window when the game server accepts a world entry.
    virtual void OnEnterGameServer() {}
    virtual bool OnSpaceKey() { return false; }
    virtual bool OnTabKey() { return false; }
    virtual void SetEnableContents(int index, bool enable) {}

    // The class's callback table. Every class that answers movie calls
    // defines its own static CallbackTable() and returns it from
    // GetCallbackTable() (the callback sweep test checks that both agree).
    static std::span<const UICallbackEntry> CallbackTable() { return {}; }
    virtual std::span<const UICallbackEntry> GetCallbackTable() const { return CallbackTable(); }
    // The common load handler: binds the call's first argument under the root
    // value name.
    ScaleformListenerResult_t* OnLoadCallback(VOnExternalInterfaceCall* call);

    // --- Movie values
    // A new wrapper of the value bound under `name` (compared without case),
    // or null.
    VSmartPtr<VScaleformValue> GetMovieValue(const char* name) const;
    // The value bound under `name` (compared without case) itself, or null:
    // a look-up that allocates nothing, for per-frame callers. The pointer
    // holds only until the object's values change (a bind, a release), so a
    // caller that calls into the movie copies the value first.
    const Scaleform::GFx::Value* FindMovieValue(const char* name) const;
    VSmartPtr<VScaleformValue> GetRootValue() const { return GetMovieValue(m_sRootValueName); }
    // Calls an ActionScript function on a bound value; false when the value is
    // not bound (nothing is called) or the call failed.
    bool InvokeMovieValue(const char* valueName, const char* function,
                          std::initializer_list<Scaleform::GFx::Value> args = {},
                          Scaleform::GFx::Value* result = nullptr) const;
    bool InvokeRoot(const char* function, std::initializer_list<Scaleform::GFx::Value> args = {},
                    Scaleform::GFx::Value* result = nullptr) const {
        return InvokeMovieValue(m_sRootValueName, function, args, result);
    }
    // The same with `count` arguments kept by the caller (a per-frame caller
    // keeps them and their texts' room between calls).
    bool InvokeRootArgs(const char* function, const Scaleform::GFx::Value* args, unsigned count,
                        Scaleform::GFx::Value* result = nullptr) const;
    // "SetPadStart"(tab) on the UI's own movie value (the pad's start hint).
    bool SendPadStart(int tab) const;
    // "SetText"(a, b, c) on the root: the three-text setter windows call on
    // themselves.
    bool SetText3(const std::wstring& a, const std::wstring& b, const std::wstring& c) const {
        return InvokeRoot("SetText", {a, b, c});
    }
    // Releases the value of exactly this name (case counts) and its entry.
    void RemoveMovieValue(const char* name);
    void ReleaseMovieValues();
    void ClearValueDictionary();
    int GetMovieValueCount() const { return static_cast<int>(m_ValueDict.size()); }
    // The movie instance of the object's own movie file; null without one.
    VScaleformMovieInstance* GetMovieInstance() const;

    // --- State
    unsigned GetFlags() const { return m_uFlags; }
    bool IsEnabled() const { return (m_uFlags & UI_FLAG_ENABLED) != 0; }
    void SetEnable(bool enable);
    void SetPauseWhenHidden(bool pause);
    unsigned GetLoadGroupMask() const { return m_uLoadGroupMask; }
    void SetLoadGroupMask(unsigned mask) { m_uLoadGroupMask = mask; }
    const char* GetRootValueName() const { return m_sRootValueName; }
    void SetRootValueName(const char* name) { m_sRootValueName = name; }
    const char* GetMovieFileName() const { return m_sMovieFileName; }
    const std::vector<std::wstring>& GetMoviePartNames() const { return m_MoviePartNames; }
    void AddMoviePartName(const wchar_t* name) { m_MoviePartNames.emplace_back(name); }
    // Movie values the object binds by name besides its root value.
    const std::vector<VString>& GetExtraValueNames() const { return m_ExtraValueNames; }
    void AddExtraValueName(const char* name) { m_ExtraValueNames.emplace_back(name); }
    int GetReservedToggleIndex() const { return m_iReservedToggleIndex; }
    // The reserved toggle's argument as it stands now: the reserved game
    // object while it exists, else null.
    void* GetReservedToggleArgument() const;
    bool HasReservedNpc() const { return m_eReservedTarget == ReservedTarget::Npc; }
    std::uint32_t GetReservedNpcId() const { return HasReservedNpc() ? m_dwReservedObjectId : 0; }
    // The object id a reserved toggle hands on (0: none).
    std::uint32_t GetReservedObjectId() const { return m_dwReservedObjectId; }
    float GetHiddenTime() const { return m_fHiddenTime; }

protected:
    // The two steps of Update, for classes that run only one of them.
    void _UpdatePauseWhenHidden(float seconds);
    void _UpdateToggleReservation();
    void _SetLoadedFlags(bool loaded);
    // Cached hit test of `movie` at the mouse position.
    bool _HitTestAtMouse(Scaleform::GFx::Movie* movie);

    std::vector<VDictEntry<Scaleform::GFx::Value>> m_ValueDict;
    std::vector<std::wstring> m_MoviePartNames;
    std::vector<VString> m_ExtraValueNames;
    // What the reserved toggle hands on: nothing, an NPC or another game
    // object, by object id.
    enum class ReservedTarget : std::uint8_t { None, Npc, GameObject };
    int m_iReservedToggleIndex = -1;
    ReservedTarget m_eReservedTarget = ReservedTarget::None;
    std::uint32_t m_dwReservedObjectId = 0;
    VString m_sRootValueName = "FlashRoot";
    VString m_sMovieFileName;
    int m_iWidth = 0, m_iHeight = 0;
    int m_iPosX = 0, m_iPosY = 0;
    float m_fLastHitX = 0.0f, m_fLastHitY = 0.0f;
    bool m_bLastHitResult = false;
    unsigned m_uFlags = 0;
    unsigned m_uLoadGroupMask = UI_LOAD_ON_DEMAND;
    float m_fHiddenTime = 0.0f;
    bool m_bInputTextFocused = false;

private:
    friend class ScaleformListener_cl;
};
