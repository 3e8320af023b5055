// The HUD's speech bubbles by object id, and its call from the overhead
// display movie.
#include "Manager/COptionManager.h"
#include "UI/EntityHeadUpDisplayMgr.h"
#include "UI/HeadUpDisplay_cl.h"
#include "UI/SpeechBubbleHeadUpDisplay.h"
#include "UI/UICallback.h"

ScaleformListenerResult_t* HeadUpDisplay_cl::onLoadLeagueIconComplete(VOnExternalInterfaceCall* call) {
    const auto id = static_cast<std::uint32_t>(UIArgInt(call, 0));
    EntityHeadUpDisplayMgr& displays = EntityHeadUpDisplayMgr::GetInstance();
    // State 3 comes first because OnIconLoadComplete moves on to 4 when it finds the parked entry;
    // set afterwards, 3 would override that and let the next Update draw another display into the
    // same context. With nothing parked under the id, 3 stays and the queues carry on.
    displays.SetState(3);
    displays.OnIconLoadComplete(id);
    return nullptr;
}

HeadUpDisplay_cl::HeadUpDisplay_cl() = default;
// A HUD destroyed without its Destroy leaves the engine's frame callback
// all the same.
HeadUpDisplay_cl::~HeadUpDisplay_cl() { _SetFrameCallback(false); }

SpeechBubbleHeadUpDisplay* HeadUpDisplay_cl::FindSpeechBubble(std::uint32_t id) const {
    const auto it = m_SpeechBubbles.find(id);
    return it == m_SpeechBubbles.end() ? nullptr : it->second.get();
}

SpeechBubbleHeadUpDisplay* HeadUpDisplay_cl::CreateSpeechBubble(std::uint32_t id, const CMover* mover, float height) {
    if (!m_bOverheadDisplaysOn || !mover) return nullptr;
    if (!COptionManager::GetInstance().IsChatBubbleShownFor(static_cast<int>(id))) return nullptr;
    // operator[] inserts an empty pointer for a new id and the next line fills it. A bubble that
    // already exists is returned as it is, and the new height is ignored.
    std::unique_ptr<SpeechBubbleHeadUpDisplay>& bubble = m_SpeechBubbles[id];
    if (!bubble) bubble = std::make_unique<SpeechBubbleHeadUpDisplay>(id, height);
    return bubble.get();
}

void HeadUpDisplay_cl::RemoveSpeechBubble(std::uint32_t id) { m_SpeechBubbles.erase(id); }

void HeadUpDisplay_cl::UpdateSpeechBubbles(float seconds) {
    for (auto it = m_SpeechBubbles.begin(); it != m_SpeechBubbles.end();) {
        // A bubble lives until its Tick returns false; erase hands back the next iterator, so the
        // loop must not advance again.
        if (!it->second || !it->second->Tick(seconds))
            it = m_SpeechBubbles.erase(it);
        else
            ++it;
    }
}
