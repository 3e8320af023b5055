#pragma once
// Overhead displays of characters and monsters (the displays themselves are
// kept by the HUD's overhead registry, UI/HeadUpDisplay_cl.h).
//
// The offscreen drawing of the displays (kinds 0 to 3, see
// UI/EntityHeadUpDisplay.h): three movies ("HeadUpStat", "speechbubble",
// "targetmarker"), each with its render context, share one render loop
// that clears the display's texture and draws the movie into it. A display
// that changed asks to be drawn; the request queues its id under its kind
// (one entry per id, lowest id first, kind 0 before 1, 2 and 3) and the
// manager draws one display at a time, reading the display's data when it
// draws. States: 0 not initialised (requests queue, nothing is drawn),
// 1 initialised, 2 idle, 3 work pending, 4 drawing a character display,
// 5 waiting up to 2000 ms for a display's icons, 6 drawing a speech bubble,
// 7 drawing a target marker. Contexts join and leave the engine's context
// list only in the per-frame callback. A render reset attaches the movies to
// their contexts again; a scene change makes the HeadUpStat movie collect
// its garbage; a world's unloading empties the queues.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VRefCounter.h"

class EntityHeadUpDisplay;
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
    // The authored size of the movie of a kind (2 speech bubble, 3 target
    // marker, else HeadUpStat); untouched without that movie.
    void GetMovieSize(int kind, int& width, int& height) const;
    // Requests: kinds 0 and 1 (RequestDraw), any kind into the speech-bubble
    // queue, kind 3 only into the marker queue; each first wakes an idle or
    // fresh manager (state 1 or 2 to 3).
    void RequestDraw(std::uint32_t objectId, int kind);
    void RequestSpeechBubbleDraw(std::uint32_t objectId, int kind);
    void RequestTargetMarkerDraw(std::uint32_t objectId, int kind);
    // Drops the id from the kind's queue (kinds 0 and 1: also from the
    // waiting list).
    void RemoveDisplay(std::uint32_t objectId, int kind);
    // The HeadUpStat movie loaded a waiting display's icons: it is drawn.
    void OnIconLoadComplete(std::uint32_t objectId);
    // The render loop rendered a context for the manager.
    void OnRenderFinished();
    void SetState(int state);
    int GetState() const { return m_iState; }
    int GetActiveMovie() const { return m_iActiveMovie; }
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // The displays by (id, kind), kept by the displays while they live.
    void RegisterDisplay(EntityHeadUpDisplay* display);
    void UnregisterDisplay(const EntityHeadUpDisplay* display);
    EntityHeadUpDisplay* FindDisplay(std::uint32_t objectId, int kind) const;

    static constexpr int kQueueCount = 4;
    static constexpr std::uint32_t kIconWaitMs = 2000;
    static constexpr unsigned kRenderHookEntry = 0x400000;
    enum Movie { kMovieNone = 0, kMovieHeadUpStat = 1, kMovieSpeechBubble = 2, kMovieTargetMarker = 3 };
    std::size_t GetQueuedCount(int kind) const;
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
    // Queues of ids as signed 32-bit values, ascending, one entry per id;
    // they keep their room, so a frame allocates nothing once they have held
    // their peak.
    using IdQueue = std::vector<std::int32_t>;
    static void QueueId(IdQueue& queue, std::uint32_t id);
    static bool DropId(IdQueue& queue, std::uint32_t id);
    bool AnyQueued() const;
    void Wake();
    void Activate(int movie);
    void Deactivate();
    void DrawCharacter(std::uint32_t id, int kind);
    void DrawSpeechBubble(std::uint32_t id);
    void DrawTargetMarker(std::uint32_t id);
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
    IdQueue m_Queues[kQueueCount];
    IdQueue m_Waiting;
    std::uint32_t m_uWaitStart = 0;
    TickSource m_pTick = nullptr;
    struct CallArgs;
    std::unique_ptr<CallArgs> m_pCallArgs;
    std::map<std::pair<std::uint32_t, int>, EntityHeadUpDisplay*> m_Displays;
};
