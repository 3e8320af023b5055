#pragma once
// Overhead displays of characters and monsters (the displays themselves are
// kept by the HUD's overhead registry, UI/InGame/HeadUpDisplay_cl.h).
//
// The offscreen drawing of the displays (kinds 0 to 3, see
// UI/InGame/EntityHeadUpDisplay.h): three movies ("HeadUpStat", "speechbubble",
// "targetmarker"), each with its render context, share one render loop
// that clears the display's texture and draws the movie into it. A display
// that changed asks to be drawn with a copy of its data (the stat record,
// speech block or marker block, UI/InGame/HeadUpDisplayRecords.h, each with the
// texture to draw into); the request queues that record under the display's
// movie slot (lowest object id first, slot 0 before 1, 2 and 3). A second
// request of the same display (object id, slot and texture) before its draw
// replaces the queued record; a player's name plate and that player's shop
// sign share object id and slot but not their texture, so both are drawn.
// The manager draws one record at a time and never looks the display up.
// States: 0 not initialised (requests queue, nothing is drawn),
// 1 initialised, 2 idle, 3 work pending, 4 drawing a character display,
// 5 waiting up to 2000 ms for a display's icons, 6 drawing a speech bubble,
// 7 drawing a target marker. Contexts join and leave the engine's context
// list only in the per-frame callback. A render reset attaches the movies to
// their contexts again; a scene change makes the HeadUpStat movie collect
// its garbage; a world's unloading empties the queues.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VRefCounter.h"
#include "UI/InGame/HeadUpDisplayRecords.h"

class VTransparentScaleformMovieExclusiveRenderLoop;
class VisContextCamera_cl;
class VisRenderContext_cl;
class VScaleformMovieInstance;
class VScaleformValue;

class EntityHeadUpDisplayMgr : public IVisCallbackHandler_cl {
public:
    static EntityHeadUpDisplayMgr& GetInstance();
    // Loads the three movies and builds the camera, the loop and the
    // contexts; false (state 0, nothing drawn) when one of them fails.
    bool Init();
    // Releases what Init built.
    void DeInit();
    void Release() { DeInit(); }
    // The per-frame step (the scene manager's update runs it at its end).
    void Update();
    // The authored size of the movie of a slot (2 speech bubble, 3 target
    // marker, any other the HeadUpStat movie) into width and height; both
    // untouched without that movie (or with a null pointer).
    void GetMovieAuthoredSize(int movieSlot, int* width, int* height) const;
    // Requests, each first waking an idle or fresh manager (state 1 or 2 to
    // 3): a stat record for slot 0 or 1 (any other slot queues nothing), a
    // speech block (any slot, into the speech-bubble queue), a marker block
    // (slot 3 only).
    void RequestStatRedraw(std::uint32_t objectId, int movieSlot, const HeadUpDisplayStatInfo& stat);
    void RequestSpeechRedraw(std::uint32_t objectId, int movieSlot, const HeadUpDisplaySpeechInfo& speech);
    void RequestMarkerRedraw(std::uint32_t objectId, int movieSlot, const HeadUpDisplayMarkerInfo& marker);
    // Drops every queued draw of (object id, slot) into the texture (slots
    // 0 and 1: also the wait for its icons): a display's own, when it goes.
    void ForgetDisplay(std::uint32_t objectId, int movieSlot, const VTextureObject* texture);
    // The HeadUpStat movie loaded a waiting display's icons: it is drawn.
    void OnIconLoadComplete(std::uint32_t objectId);
    // The render loop rendered a context for the manager.
    void OnRenderFinished();
    void SetState(int state);
    // The render state set from outside (the HUD sets 3 once a league icon
    // finished loading).
    void SetRenderState(int state) { SetState(state); }
    int GetState() const { return m_iState; }
    int GetActiveMovie() const { return m_iActiveMovie; }
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    static constexpr int kQueueCount = 4;
    static constexpr std::uint32_t kIconWaitMs = 2000;
    static constexpr unsigned kRenderHookEntry = 0x400000;
    enum Movie { kMovieNone = 0, kMovieHeadUpStat = 1, kMovieSpeechBubble = 2, kMovieTargetMarker = 3 };
    // Queued draws of a slot (0 to 3).
    std::size_t GetQueuedCount(int movieSlot) const;
    std::size_t GetWaitingCount() const { return m_Waiting.size(); }
    VScaleformMovieInstance* GetMovie(int movie) const;
    VisRenderContext_cl* GetContext(int movie) const;
    // The millisecond tick count the icon wait is measured on (GetTickCount
    // unless tests set their own; null restores it).
    using TickSource = std::uint32_t (*)();
    void SetTickSource(TickSource source);

private:
    EntityHeadUpDisplayMgr();
    ~EntityHeadUpDisplayMgr() override;
    struct MovieSlot {
        VScaleformMovieInstance* movie = nullptr;
        VSmartPtr<VScaleformValue> root;
        VSmartPtr<VisRenderContext_cl> context;
    };
    // A queued draw: the object id (ordered as a signed 32-bit value), the
    // slot and the record of that slot's kind.
    struct StatEntry {
        std::uint32_t id = 0;
        int slot = 0;
        HeadUpDisplayStatInfo record;
    };
    struct SpeechEntry {
        std::uint32_t id = 0;
        int slot = 0;
        HeadUpDisplaySpeechInfo record;
    };
    struct MarkerEntry {
        std::uint32_t id = 0;
        int slot = 0;
        HeadUpDisplayMarkerInfo record;
    };
    bool AnyQueued() const;
    void Wake();
    void Activate(int movie);
    void Deactivate();
    void DrawCharacter(const StatEntry& entry);
    void DrawSpeechBubble(const SpeechEntry& entry);
    void DrawTargetMarker(const MarkerEntry& entry);
    // Calls a movie function with texts (at most four) through the kept
    // argument values.
    void InvokeTexts(VScaleformValue& target, const char* function, std::initializer_list<const std::wstring*> texts);
    void RegisterCallbacks(bool on);
    void ApplyViewRate() const;
    void ClearQueues();
    MovieSlot& Slot(int movie) { return m_Slots[movie - 1]; }
    const MovieSlot& Slot(int movie) const { return m_Slots[movie - 1]; }

    MovieSlot m_Slots[3];
    VSmartPtr<VisContextCamera_cl> m_pCamera;
    VSmartPtr<VTransparentScaleformMovieExclusiveRenderLoop> m_pLoop;
    int m_iState = 0;
    int m_iActiveMovie = kMovieNone;
    bool m_bContextChangePending = false;
    bool m_bReattachPending = false;
    bool m_bCallbacksOn = false;
    bool m_bMissingIconMemberLogged = false;
    std::vector<StatEntry> m_StatQueues[2];
    std::vector<SpeechEntry> m_SpeechQueue;
    std::vector<MarkerEntry> m_MarkerQueue;
    // The stat record being drawn, and the records parked until their
    // icons are loaded (one per display, lowest id first).
    StatEntry m_Drawing;
    std::vector<StatEntry> m_Waiting;
    // Entries drawn, kept so the next requests reuse their texts' room.
    std::vector<StatEntry> m_StatSpare;
    std::vector<SpeechEntry> m_SpeechSpare;
    std::uint32_t m_uWaitStart = 0;
    TickSource m_pTick = nullptr;
    struct CallArgs;
    std::unique_ptr<CallArgs> m_pCallArgs;
};
