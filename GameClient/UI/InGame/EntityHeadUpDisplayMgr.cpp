// The overhead display manager's offscreen drawing: the three movies with
// their contexts, the shared render loop, the queues and the states.
#include "UI/InGame/EntityHeadUpDisplayMgr.h"

#include <algorithm>
#include <memory>
#include <string>

#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/VTexure3DShaderShader.h"
#include "Manager/CRankingManager.h"
#include "Manager/CServerOptionManager.h"
#include "UI/InGame/EntityHeadUpDisplay.h"
#include "UI/Framework/UIConfig.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformRenderLoop.h"
#include "UiMovie/VScaleformValue.h"
#include "Win32/Time.h"

// The loop the three contexts share: it clears the target to full
// transparency, lets the UI kit draw its movies through the render hook and
// tells the manager it is done.
class VTransparentScaleformMovieExclusiveRenderLoop : public VScaleformMovieExclusiveRenderLoop {
public:
    void OnDoRenderLoop(void* userData) override;
    int GetClearCount() const { return m_iClears; }

private:
    // Counts the renders that had user data, which are the ones that clear their target.
    int m_iClears = 0;
};

namespace {

// Indexed by movie number minus one, so the order must follow kMovieHeadUpStat to
// kMovieTargetMarker.
constexpr const char* kMovieNames[3] = {"GUI\\HeadUpStat", "GUI\\speechbubble", "GUI\\targetmarker"};
constexpr const char* kHeadUpStatContextName = "HeadupDisplayRenderContext";
constexpr float kContextFov = 90.0f;
constexpr float kContextNear = 5.0f, kContextFar = 30000.0f;
constexpr int kTransparentState = 2;
constexpr int kServerOptionEnemyMark = 2;
// The player call of a scene change (the one a full-screen panel also makes
// before it unloads its movie).
constexpr unsigned kSceneChangeGarbageFlags = 2;

std::uint32_t DefaultTick() { return GetTickCount(); }

int MovieOfKind(int kind) {
    // A display's kind is its movie slot, not the movie number: kinds 0 and 1, and unknown values,
    // share the stat movie.
    if (kind == EntityHeadUpDisplay::kKindSpeechBubble) return EntityHeadUpDisplayMgr::kMovieSpeechBubble;
    if (kind == EntityHeadUpDisplay::kKindTargetMarker) return EntityHeadUpDisplayMgr::kMovieTargetMarker;
    return EntityHeadUpDisplayMgr::kMovieHeadUpStat;
}

}  // namespace

void VTransparentScaleformMovieExclusiveRenderLoop::OnDoRenderLoop(void* userData) {
    // User data on the context marks a draw that is due. The Draw methods set it to the manager
    // and OnRenderFinished takes it away, so a context rendered with nothing due neither clears
    // its texture nor reports a finish. While the render loop is locked this returns early, and
    // the draw stays due for a later frame.
    if (UIManager::GetInstance().IsRenderLoopLocked()) return;
    bool cleared = false;
    if (userData) {
        // Clear, then one transparent quad over the whole viewport.
        ++m_iClears;
        int width = 0, height = 0;
        if (VisRenderContext_cl* context = VisRenderContext_cl::GetCurrentContext()) context->GetSize(width, height);
        if (IVRender2DInterface* overlay = VisRenderLoopHelper_cl::BeginOverlayRendering()) {
            VSimpleRenderState_t state;
            state.transparency = kTransparentState;
            state.flags = 1;
            overlay->DrawTexturedQuad(hkvVec2(0.0f, 0.0f), hkvVec2(static_cast<float>(width), static_cast<float>(height)),
                                      nullptr, hkvVec2(0.0f, 0.0f), hkvVec2(1.0f, 1.0f), VColorRef(0, 0, 0, 0), state);
            VisRenderLoopHelper_cl::EndOverlayRendering();
        }
        cleared = true;
    }
    // With no movie in the loop nothing can be drawn, so the hook is not raised and the manager's
    // state does not advance.
    if (GetInstances().empty()) return;
    VisScaleformRenderHookDataObject_cl data(&VisRenderLoopHelper_cl::OnRenderHook(),
                                             EntityHeadUpDisplayMgr::kRenderHookEntry, &GetInstances(), cleared);
    VisRenderLoopHelper_cl::OnRenderHook().TriggerCallbacks(&data);
    if (!userData) return;
    EntityHeadUpDisplayMgr& manager = EntityHeadUpDisplayMgr::GetInstance();
    // Compared by address, so only user data that is this manager ends its draw.
    if (userData == &manager) manager.OnRenderFinished();
}

// The argument values of the calls that pass texts, kept from draw to draw:
// each keeps the room of its longest text, so drawing copies texts into the
// movie's arguments without allocating.
struct EntityHeadUpDisplayMgr::CallArgs {
    // SetStatText passes the largest set, four texts; InvokeTexts drops what goes beyond it.
    static constexpr std::size_t kMaxTexts = 4;
    Scaleform::GFx::Value texts[kMaxTexts];
    // SetSpeech: the two numbers, then the line.
    Scaleform::GFx::Value speech[3];
};

EntityHeadUpDisplayMgr& EntityHeadUpDisplayMgr::GetInstance() {
    static EntityHeadUpDisplayMgr instance;
    return instance;
}

EntityHeadUpDisplayMgr::EntityHeadUpDisplayMgr() : m_pTick(&DefaultTick), m_pCallArgs(std::make_unique<CallArgs>()) {
    for (auto& queue : m_StatQueues) queue.reserve(64);
    m_SpeechQueue.reserve(64);
    m_MarkerQueue.reserve(64);
    m_Waiting.reserve(16);
}

EntityHeadUpDisplayMgr::~EntityHeadUpDisplayMgr() { RegisterCallbacks(false); }

// A null source brings back the system tick, so m_pTick can be called without a check.
void EntityHeadUpDisplayMgr::SetTickSource(TickSource source) { m_pTick = source ? source : &DefaultTick; }

void EntityHeadUpDisplayMgr::RegisterCallbacks(bool on) {
    // A repeated call with the same value changes nothing, so DeInit and the destructor can both
    // deregister.
    if (on == m_bCallbacksOn) return;
    m_bCallbacksOn = on;
    VisCallbackManager_cl& cb = Vision::Callbacks();
    for (VCallback* callback : {&cb.OnFrameUpdatePreRender, &cb.OnUpdateSceneBegin, &cb.OnRenderReset,
                                &cb.OnAfterSceneLoaded, &cb.OnBeforeSceneUnloaded, &cb.OnWorldDeInit}) {
        if (on)
            callback->RegisterCallback(this);
        else
            callback->DeregisterCallback(this);
    }
}

void EntityHeadUpDisplayMgr::ApplyViewRate() const {
    // Read again after a render reset as well as in Init, because the resolution may have changed.
    const int width = Vision::Video::GetXRes(), height = Vision::Video::GetYRes();
    VTexure3DShaderShader::SetViewRate(static_cast<float>(width), static_cast<float>(height));
}

bool EntityHeadUpDisplayMgr::Init() {
    // A state other than 0 means the movies are loaded already. The state becomes 1 only after the
    // third movie; if a load fails it stays 0, and DeInit can still release the slots filled so
    // far, since it tests each one.
    if (m_iState != 0) return true;
    RegisterCallbacks(true);
    ApplyViewRate();
    for (int movie = kMovieHeadUpStat; movie <= kMovieTargetMarker; ++movie) {
        MovieSlot& slot = Slot(movie);
        const std::string file = std::string(kMovieNames[movie - 1]) + UIConfig::GetMovieExtension();
        slot.movie = VScaleformManager::GlobalManager().LoadMovie(file.c_str());
        if (!slot.movie) {
            CDebugLog::ShowLog(1, "EntityHeadUpDisplayMgr::Init>> cannot load %s", file.c_str());
            return false;
        }
        Scaleform::GFx::Value root;
        if (Scaleform::GFx::Movie* gfx = slot.movie->GetGFxMovieInstance(); gfx && gfx->GetVariable(&root, "_root"))
            slot.root = new VScaleformValue(root);
        slot.movie->SetAnotherRendering(true);
        // A loaded movie rests paused and hidden until Activate wakes it for drawing.
        slot.movie->SetPaused(true);
        slot.movie->SetVisible(false);
        // Camera and loop are made with the first movie and shared, so this movie has to come
        // first: the contexts of the other two are built with the same objects.
        if (movie == kMovieHeadUpStat) {
            m_pCamera = new VisContextCamera_cl();
            m_pLoop = new VTransparentScaleformMovieExclusiveRenderLoop();
        }
        // The context takes the authored size, which displays also use for their textures through
        // GetMovieAuthoredSize, so context and texture match.
        int width = 0, height = 0;
        slot.movie->GetAuthoredSize(width, height);
        slot.context = new VisRenderContext_cl(m_pCamera.GetPtr(), kContextFov, kContextFov, width, height,
                                               kContextNear, kContextFar);
        if (movie == kMovieHeadUpStat) slot.context->SetName(kHeadUpStatContextName);
        else slot.context->SetName(slot.movie->GetMovieName());
        slot.context->SetRenderingEnabled(false);
        slot.context->SetRenderLoop(m_pLoop.GetPtr());
        slot.movie->AttachToContext(slot.context.GetPtr());
        slot.movie->SetDimensions(0, 0, width, height);
        slot.movie->SetHandleInput(false);
    }
    m_iState = 1;
    return true;
}

void EntityHeadUpDisplayMgr::DeInit() {
    RegisterCallbacks(false);
    for (int movie = kMovieHeadUpStat; movie <= kMovieTargetMarker; ++movie) {
        MovieSlot& slot = Slot(movie);
        if (slot.context) {
            slot.context->SetRenderLoop(nullptr);
            VisRenderContextList_cl::RemoveContext(slot.context.GetPtr());
            slot.context = nullptr;
        }
        // The root value refers to an object inside the movie's player, so it is released before
        // the movie.
        slot.root = nullptr;
        if (slot.movie) {
            if (m_pLoop) m_pLoop->RemoveInstance(slot.movie);
            // Only a movie the UI kit still holds (it may have unloaded all).
            VScaleformManager& movies = VScaleformManager::GlobalManager();
            const std::string file = std::string(kMovieNames[movie - 1]) + UIConfig::GetMovieExtension();
            if (movies.GetMovie(file.c_str()) == slot.movie) {
                slot.movie->AttachToContext(nullptr);
                movies.UnloadMovie(slot.movie);
            }
            slot.movie = nullptr;
        }
    }
    m_pCamera = nullptr;
    m_pLoop = nullptr;
    m_iState = 0;
    // Without this reset, a state change after a later Init would first deactivate a movie that
    // was never activated.
    m_iActiveMovie = kMovieNone;
    m_bContextChangePending = m_bReattachPending = false;
    ClearQueues();
}

void EntityHeadUpDisplayMgr::ClearQueues() {
    for (auto& queue : m_StatQueues) queue.clear();
    m_SpeechQueue.clear();
    m_MarkerQueue.clear();
    m_Waiting.clear();
    // The entry being drawn holds a texture reference of its own, so it is emptied together with
    // the queues.
    m_Drawing = StatEntry();
}

VScaleformMovieInstance* EntityHeadUpDisplayMgr::GetMovie(int movie) const {
    return movie >= kMovieHeadUpStat && movie <= kMovieTargetMarker ? Slot(movie).movie : nullptr;
}

VisRenderContext_cl* EntityHeadUpDisplayMgr::GetContext(int movie) const {
    return movie >= kMovieHeadUpStat && movie <= kMovieTargetMarker ? Slot(movie).context.GetPtr() : nullptr;
}

void EntityHeadUpDisplayMgr::GetMovieAuthoredSize(int movieSlot, int* width, int* height) const {
    const VScaleformMovieInstance* movie = GetMovie(MovieOfKind(movieSlot));
    // Without the movie the caller's values stay as they are, which is why the displays fill in a
    // default size first.
    if (!movie || !width || !height) return;
    int w = *width, h = *height;
    movie->GetAuthoredSize(w, h);
    *width = w;
    *height = h;
}

// ---- Queues -----------------------------------------------------------------------------

namespace {

// Queues a record: a queued draw of the same display (id, slot and texture)
// takes the new record; otherwise it goes after the entries of lower or equal
// id (signed order).
// A new entry takes a spare one's texts (see SpareOverheadEntry), so a
// record whose texts fit their earlier room is queued without allocating.
template <class Entry, class Record>
void QueueOverheadRecord(std::vector<Entry>& queue, std::vector<Entry>* spare, std::uint32_t id, int slot,
                         const Record& record) {
    // Ids are ordered as signed numbers: 0xFFFFFFFF counts as -1 and sorts before 1.
    const auto key = static_cast<std::int32_t>(id);
    // A repeated request replaces the record in place, so several changes before a draw cost one
    // render and the entry keeps its position.
    for (Entry& entry : queue) {
        if (entry.id == id && entry.slot == slot && entry.record.texture.GetPtr() == record.texture.GetPtr()) {
            entry.record = record;
            return;
        }
    }
    // upper_bound gives the position after equal ids: with 3, 7, 7 queued, a further 7 goes to the
    // end and a 5 goes between 3 and 7. Update takes entries from the front, so lower ids are
    // drawn first.
    const auto at = std::upper_bound(queue.begin(), queue.end(), key, [](std::int32_t k, const Entry& entry) {
        return k < static_cast<std::int32_t>(entry.id);
    });
    Entry entry;
    if (spare && !spare->empty()) {
        entry = std::move(spare->back());
        spare->pop_back();
    }
    entry.id = id;
    entry.slot = slot;
    entry.record = record;
    queue.insert(at, std::move(entry));
}

// Keeps a drawn entry for the next request: its texts keep their room, its
// texture is let go. At most as many as a full queue holds are kept.
constexpr std::size_t kMaxSpareOverheadEntries = 512;

template <class Entry>
void SpareOverheadEntry(std::vector<Entry>& spare, Entry& entry) {
    // A spare entry that kept its reference would keep the texture of a destroyed display alive.
    entry.record.texture = nullptr;
    if (spare.size() < kMaxSpareOverheadEntries) spare.push_back(std::move(entry));
    else entry = Entry();
}

template <class Entry>
void ForgetOverheadRecords(std::vector<Entry>& queue, std::uint32_t id, int slot, bool anyTexture,
                           const VTextureObject* texture) {
    std::erase_if(queue, [&](const Entry& entry) {
        return entry.id == id && entry.slot == slot && (anyTexture || entry.record.texture.GetPtr() == texture);
    });
}

}  // namespace

bool EntityHeadUpDisplayMgr::AnyQueued() const {
    // m_Waiting is left out: parked entries wait for their icons and must not send the manager to
    // state 3 by themselves.
    return !m_StatQueues[0].empty() || !m_StatQueues[1].empty() || !m_SpeechQueue.empty() || !m_MarkerQueue.empty();
}

std::size_t EntityHeadUpDisplayMgr::GetQueuedCount(int movieSlot) const {
    switch (movieSlot) {
    case 0:
    case 1: return m_StatQueues[movieSlot].size();
    case 2: return m_SpeechQueue.size();
    case 3: return m_MarkerQueue.size();
    default: return 0;
    }
}

void EntityHeadUpDisplayMgr::Wake() {
    // Only the idle states 1 and 2 are woken. State 0 has no movies ready, 4, 6 and 7 have a draw
    // under way and 5 waits for icons; forcing one of these to 3 would let Update start another
    // draw too early. States 4 to 7 find their own way back to 3 while entries are queued.
    if (m_iState == 1 || m_iState == 2) SetState(3);
}

void EntityHeadUpDisplayMgr::RequestStatRedraw(std::uint32_t objectId, int movieSlot, const HeadUpDisplayStatInfo& stat) {
    // In state 0 this changes nothing, yet the record is still queued and can wait there until a
    // request after Init wakes the manager.
    Wake();
    if (movieSlot == 0 || movieSlot == 1)
        QueueOverheadRecord(m_StatQueues[movieSlot], &m_StatSpare, objectId, movieSlot, stat);
}

void EntityHeadUpDisplayMgr::RequestSpeechRedraw(std::uint32_t objectId, int movieSlot,
                                                 const HeadUpDisplaySpeechInfo& speech) {
    Wake();
    QueueOverheadRecord(m_SpeechQueue, &m_SpeechSpare, objectId, movieSlot, speech);
}

void EntityHeadUpDisplayMgr::RequestMarkerRedraw(std::uint32_t objectId, int movieSlot,
                                                 const HeadUpDisplayMarkerInfo& marker) {
    Wake();
    if (movieSlot == EntityHeadUpDisplay::kKindTargetMarker)
        QueueOverheadRecord(m_MarkerQueue, static_cast<std::vector<MarkerEntry>*>(nullptr), objectId, movieSlot, marker);
}

void EntityHeadUpDisplayMgr::ForgetDisplay(std::uint32_t objectId, int movieSlot, const VTextureObject* texture) {
    if (movieSlot < 0 || movieSlot >= kQueueCount) return;
    ForgetOverheadRecords(m_StatQueues[0], objectId, movieSlot, false, texture);
    ForgetOverheadRecords(m_StatQueues[1], objectId, movieSlot, false, texture);
    ForgetOverheadRecords(m_SpeechQueue, objectId, movieSlot, false, texture);
    ForgetOverheadRecords(m_MarkerQueue, objectId, movieSlot, false, texture);
    // Parked entries go too; otherwise a late icon report would start a draw for a display that no
    // longer exists.
    ForgetOverheadRecords(m_Waiting, objectId, movieSlot, false, texture);
    // The entry being drawn has already left the queues, so it needs a test of its own.
    if (m_Drawing.id == objectId && m_Drawing.slot == movieSlot && m_Drawing.record.texture.GetPtr() == texture)
        m_Drawing = StatEntry();
}

// ---- States -----------------------------------------------------------------------------

void EntityHeadUpDisplayMgr::Activate(int movie) {
    MovieSlot& slot = Slot(movie);
    // The engine's context list is not touched here, because OnRenderFinished can change the state
    // from inside a context's render loop. The flag defers adding and removing contexts to the
    // next pre-render callback.
    m_bContextChangePending = true;
    m_iActiveMovie = movie;
    if (m_pLoop) m_pLoop->AddInstance(slot.movie);
    if (slot.movie) {
        slot.movie->SetPaused(false);
        slot.movie->SetVisible(true);
    }
    if (slot.context) slot.context->SetRenderingEnabled(true);
}

void EntityHeadUpDisplayMgr::Deactivate() {
    if (m_iActiveMovie == kMovieNone) return;
    MovieSlot& slot = Slot(m_iActiveMovie);
    m_bContextChangePending = true;
    m_iActiveMovie = kMovieNone;
    if (m_pLoop) m_pLoop->RemoveInstance(slot.movie);
    if (slot.movie) {
        slot.movie->SetPaused(true);
        slot.movie->SetVisible(false);
    }
    if (slot.context) slot.context->SetRenderingEnabled(false);
}

void EntityHeadUpDisplayMgr::SetState(int state) {
    // States: 0 not initialised, 1 loaded, 2 idle, 3 choosing the next queue entry, 4, 6 and 7
    // drawing with the stat, speech-bubble and target-marker movie, 5 waiting for icons. Setting
    // the current state again does nothing, so a second 5 would not restart the wait.
    if (state == m_iState) return;
    const auto drawWith = [this](int movie) {
        // A movie stays active over successive draws of its kind, since state 3 switches nothing
        // off; a draw with another movie or state 2 deactivates it.
        if (m_iActiveMovie != kMovieNone && m_iActiveMovie != movie) Deactivate();
        if (m_iActiveMovie == kMovieNone && Slot(movie).movie) Activate(movie);
    };
    switch (state) {
    case 2: Deactivate(); break;
    case 4: drawWith(kMovieHeadUpStat); break;
    case 5: m_uWaitStart = m_pTick(); break;
    case 6: drawWith(kMovieSpeechBubble); break;
    case 7: drawWith(kMovieTargetMarker); break;
    default: break;
    }
    m_iState = state;
}

void EntityHeadUpDisplayMgr::Update() {
    // One entry is taken per call, in the order stat slot 0, stat slot 1, speech, marker. While a
    // draw is under way Update does nothing; OnRenderFinished brings back 3 if more is queued.
    if (m_iState == 3) {
        for (int slot = 0; slot < 2; ++slot) {
            std::vector<StatEntry>& queue = m_StatQueues[slot];
            if (queue.empty()) continue;
            // The record drawn last is kept for the next request, and the
            // queued one moves in (its texts keep their room).
            SpareOverheadEntry(m_StatSpare, m_Drawing);
            m_Drawing = std::move(queue.front());
            queue.erase(queue.begin());
            // The state is set before drawing because DrawCharacter may change it again, to 5 when
            // icons are missing or to 3 or 2 when there is nothing to draw. Setting 4 afterwards
            // would overwrite that.
            SetState(4);
            DrawCharacter(m_Drawing);
            return;
        }
        if (!m_SpeechQueue.empty()) {
            SpeechEntry entry = std::move(m_SpeechQueue.front());
            // Taken off before drawing, so that AnyQueued counts only the entries still to come.
            m_SpeechQueue.erase(m_SpeechQueue.begin());
            SetState(6);
            DrawSpeechBubble(entry);
            SpareOverheadEntry(m_SpeechSpare, entry);
            return;
        }
        if (!m_MarkerQueue.empty()) {
            const MarkerEntry entry = std::move(m_MarkerQueue.front());
            m_MarkerQueue.erase(m_MarkerQueue.begin());
            SetState(7);
            DrawTargetMarker(entry);
            return;
        }
        // All queues are empty; entering state 2 also switches the active movie off.
        SetState(2);
    } else if (m_iState == 5) {
        // The unsigned difference stays right when the tick wraps: from 0xFFFFFFF0 to 0x10 it is
        // 0x20, or 32 ms. The parked entry stays in m_Waiting after the wait ends, so a later icon
        // report still finds it.
        if (static_cast<std::uint32_t>(m_pTick() - m_uWaitStart) > kIconWaitMs) SetState(3);
    }
}

// ---- Drawing ----------------------------------------------------------------------------

void EntityHeadUpDisplayMgr::InvokeTexts(VScaleformValue& target, const char* function,
                                         std::initializer_list<const std::wstring*> texts) {
    Scaleform::GFx::Value* args = m_pCallArgs->texts;
    unsigned count = 0;
    for (const std::wstring* text : texts) {
        if (count == CallArgs::kMaxTexts) break;
        // A null text is sent as an empty string, so the later arguments keep their positions.
        args[count++].SetStringW(text ? text->c_str() : L"");
    }
    target.GetGFxValue().Invoke(function, nullptr, args, count);
}

void EntityHeadUpDisplayMgr::DrawCharacter(const StatEntry& entry) {
    const std::uint32_t id = entry.id;
    MovieSlot& slot = Slot(kMovieHeadUpStat);
    if (!entry.record.texture || !slot.root || !slot.context) {
        // Nothing to draw: the loop is not asked, so the next entry follows.
        SetState(AnyQueued() ? 3 : 2);
        return;
    }
    const HeadUpDisplayStatInfo& data = entry.record;
    VScaleformValue& root = *slot.root;
    root.Invoke("SetHeadUpDisplayID", {static_cast<double>(id)});
    root.Invoke("SetHeadUpDisplayColor", {static_cast<int>(data.colour)});
    InvokeTexts(root, "SetHeadUpDisplayEchelonIcon", {&data.echelonIcon});
    InvokeTexts(root, "SetHeadUpDisplayLeagueIcon", {&data.texts[0], &data.texts[1]});
    root.Invoke("SetHeadUpDisplayRankIcon", {CRankingManager::GetTierByPoint(data.rankPoints)});
    InvokeTexts(root, "SetStatText", {&data.texts[2], &data.texts[3], &data.texts[4], &data.texts[5]});
    root.Invoke("SetGagueVisible", {data.gaugeVisible});
    root.Invoke("SetPointVisible", {data.pointVisible});
    root.Invoke("SetPointInfo", {data.pointInfo});
    if (data.enemy != -1)
        root.Invoke("SetStatEnemy",
                    {data.enemy == 1 && CServerOptionManager::GetInstance().GetOption(kServerOptionEnemyMark) != 0});
    // Asked after the icon calls above, so that the answer concerns this display's icons and not
    // those of the one drawn before.
    bool loaded = true;
    Scaleform::GFx::Value member;
    if (root.GetGFxValue().GetMember("IsLoadCompleteIcon", &member)) {
        loaded = member.GetBool();
    } else if (!m_bMissingIconMemberLogged) {
        // Without the member the display would wait for ever: it is drawn.
        m_bMissingIconMemberLogged = true;
        CDebugLog::ShowLog(1, "EntityHeadUpDisplayMgr::DrawCharacter>> HeadUpStat has no IsLoadCompleteIcon; "
                              "displays are drawn without waiting for their icons");
    }
    if (loaded) {
        // Target and user data together arm the render: the loop clears this texture, draws the
        // movie into it and then reports to OnRenderFinished, which ends state 4.
        slot.context->SetRenderTarget(0, data.texture.GetPtr());
        slot.context->SetUserData(this);
        root.Invoke("SetRePostion", {});
        return;
    }
    // With the target taken away, a movie whose icons are missing is not drawn into the display's
    // texture, which keeps its last picture.
    slot.context->SetRenderTarget(0, nullptr);
    // Parked with its record until its icons are in (or the wait ends).
    QueueOverheadRecord(m_Waiting, &m_StatSpare, id, entry.slot, entry.record);
    SetState(5);
}

void EntityHeadUpDisplayMgr::DrawSpeechBubble(const SpeechEntry& entry) {
    const HeadUpDisplaySpeechInfo& speech = entry.record;
    MovieSlot& slot = Slot(kMovieSpeechBubble);
    if (m_iState == 0 || !speech.texture || !slot.context) {
        // No render will report back for an entry that cannot be drawn, so the state has to move
        // on here; in state 0 it is left alone.
        if (m_iState != 0) SetState(AnyQueued() ? 3 : 2);
        return;
    }
    slot.context->SetRenderTarget(0, speech.texture.GetPtr());
    slot.context->SetUserData(this);
    if (!slot.root) return;
    // The movie serves one bubble after another, so the lines of the previous one are removed
    // first.
    slot.root->Invoke("RemoveSpeechBubble", {});
    // Keeps the index inside the lines array; a count of zero or below sends no line.
    const int lines = std::clamp(speech.lineCount, 0, HeadUpDisplaySpeechInfo::kMaxLines);
    Scaleform::GFx::Value* args = m_pCallArgs->speech;
    args[0] = Scaleform::GFx::Value(speech.chatType);
    // An id above 0x7FFFFFFF reaches the movie as a negative number.
    args[1] = Scaleform::GFx::Value(static_cast<int>(speech.speakerId));
    for (int i = 0; i < lines; ++i) {
        // The chat type and speaker stay in place between the calls; only the text changes, one
        // call per line.
        args[2].SetStringW(speech.lines[i].c_str());
        slot.root->GetGFxValue().Invoke("SetSpeech", nullptr, args, 3);
    }
}

void EntityHeadUpDisplayMgr::DrawTargetMarker(const MarkerEntry& entry) {
    const HeadUpDisplayMarkerInfo& marker = entry.record;
    MovieSlot& slot = Slot(kMovieTargetMarker);
    if (m_iState == 0 || !marker.texture || !slot.context) {
        if (m_iState != 0) SetState(AnyQueued() ? 3 : 2);
        return;
    }
    slot.context->SetRenderTarget(0, marker.texture.GetPtr());
    slot.context->SetUserData(this);
    // The type is the only field of the record that goes to the movie; the texture is the target
    // set above.
    if (slot.root) slot.root->Invoke("SetMakerType", {marker.markerType});
}

void EntityHeadUpDisplayMgr::OnIconLoadComplete(std::uint32_t objectId) {
    const auto parked = std::find_if(m_Waiting.begin(), m_Waiting.end(),
                                     [objectId](const StatEntry& entry) { return entry.id == objectId; });
    // Nothing is parked if the display was destroyed in the meantime or was drawn without waiting;
    // the caller's state then stands.
    if (parked == m_Waiting.end()) return;
    m_Drawing = std::move(*parked);
    m_Waiting.erase(parked);
    MovieSlot& slot = Slot(kMovieHeadUpStat);
    if (!m_Drawing.record.texture || !slot.context) return;
    // Drawing again (state 4), so the next render finishes this display
    // before the next update draws another one into the same context.
    SetState(4);
    // Sets the target that DrawCharacter left null and arms the render; the texts are not sent
    // again.
    slot.context->SetRenderTarget(0, m_Drawing.record.texture.GetPtr());
    slot.context->SetUserData(this);
}

void EntityHeadUpDisplayMgr::OnRenderFinished() {
    // The movie is worked out from the state before SetState changes it, because its context is
    // still needed at the end.
    int movie = kMovieNone;
    if (m_iState == 4) movie = kMovieHeadUpStat;
    else if (m_iState == 6) movie = kMovieSpeechBubble;
    else if (m_iState == 7) movie = kMovieTargetMarker;
    if (movie == kMovieNone) return;
    SetState(AnyQueued() ? 3 : 2);
    // The context stays in the engine's list at least until the next pre-render callback; with
    // user data left on it, a further render would clear the finished texture.
    if (VisRenderContext_cl* context = GetContext(movie)) context->SetUserData(nullptr);
}

void EntityHeadUpDisplayMgr::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    VisCallbackManager_cl& cb = Vision::Callbacks();
    if (data->m_pSender == &cb.OnFrameUpdatePreRender) {
        // A render reset only raises this flag; the movies are attached to their contexts again
        // here, at the next pre-render.
        if (m_bReattachPending) {
            m_bReattachPending = false;
            for (int movie : {kMovieTargetMarker, kMovieSpeechBubble, kMovieHeadUpStat})
                if (Slot(movie).movie) Slot(movie).movie->AttachToContext(Slot(movie).context.GetPtr());
            ApplyViewRate();
        }
        if (m_bContextChangePending) {
            m_bContextChangePending = false;
            // Goes by each context's enabled flag, so a movie switched off and another switched on
            // since the last frame are settled in one pass.
            for (const MovieSlot& slot : m_Slots) {
                if (!slot.context) continue;
                if (slot.context->GetRenderingEnabled())
                    VisRenderContextList_cl::AddContext(slot.context.GetPtr());
                else
                    VisRenderContextList_cl::RemoveContext(slot.context.GetPtr());
            }
        }
    } else if (data->m_pSender == &cb.OnRenderReset) {
        m_bReattachPending = true;
    } else if (data->m_pSender == &cb.OnAfterSceneLoaded) {
        // A scene change: the HeadUpStat movie's player collects its garbage
        // as the in-game panel's does on the same change.
        if (VScaleformMovieInstance* movie = Slot(kMovieHeadUpStat).movie)
            if (Scaleform::GFx::Movie* gfx = movie->GetGFxMovieInstance()) gfx->ForceCollectGarbage(kSceneChangeGarbageFlags);
    } else if (data->m_pSender == &cb.OnWorldDeInit || data->m_pSender == &cb.OnBeforeSceneUnloaded) {
        // Queued records hold textures of displays from the world that is going. The state is not
        // touched: in state 3 the next Update finds the queues empty and goes to 2.
        ClearQueues();
    }
}
