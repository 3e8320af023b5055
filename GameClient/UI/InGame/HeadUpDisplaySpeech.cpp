// The HUD's speech bubbles by object id, and its call from the overhead
// display movie.
#include <memory>

#include "Manager/COptionManager.h"
#include "UI/InGame/EntityHeadUpDisplay.h"
#include "UI/InGame/EntityHeadUpDisplayMgr.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/SpeechBubbleHeadUpDisplay.h"
#include "UI/Framework/UICallback.h"

// The render state is set before the completion is reported, so OnIconLoadComplete runs with state
// 3 already in place.
ScaleformListenerResult_t* HeadUpDisplay_cl::onLoadLeagueIconComplete(VOnExternalInterfaceCall* call) {
    const auto id = static_cast<std::uint32_t>(UIArgInt(call, 0));
    EntityHeadUpDisplayMgr& displays = EntityHeadUpDisplayMgr::GetInstance();
    displays.SetRenderState(3);
    displays.OnIconLoadComplete(id);
    return nullptr;
}

HeadUpDisplay_cl::HeadUpDisplay_cl() = default;
// A HUD destroyed without its Destroy leaves the engine's frame callback
// all the same.
HeadUpDisplay_cl::~HeadUpDisplay_cl() { _SetFrameCallback(false); }

// The cast rests on CreateSpeechBubble, which pairs this kind with this class.
SpeechBubbleHeadUpDisplay* HeadUpDisplay_cl::FindSpeechBubble(std::uint32_t id) const {
    return static_cast<SpeechBubbleHeadUpDisplay*>(_FindOverhead(id, EntityHeadUpDisplay::kDisplaySpeechBubble));
}

SpeechBubbleHeadUpDisplay* HeadUpDisplay_cl::CreateSpeechBubble(std::uint32_t id, std::uint32_t targetId,
                                                                float heightOffset) {
    // A bubble needs a target object, and unlike the other displays it also obeys the overhead
    // display switch. All refusals come before make_unique, so a refused bubble builds nothing;
    // the caller must expect null.
    if (!m_bOverheadReady || !m_bOverheadDisplaysOn || targetId == 0) return nullptr;
    if (!COptionManager::GetInstance().IsChatBubbleShownFor(static_cast<int>(id))) return nullptr;
    return static_cast<SpeechBubbleHeadUpDisplay*>(
        _AdoptOverhead(std::make_unique<SpeechBubbleHeadUpDisplay>(id, targetId, heightOffset),
                       EntityHeadUpDisplay::kDisplaySpeechBubble));
}

std::size_t HeadUpDisplay_cl::GetSpeechBubbleCount() const {
    std::size_t count = 0;
    // The comparison adds 1 or 0, so two bubbles among five displays give 2. Hidden bubbles count
    // as well, because visibility is not looked at.
    for (const auto& display : m_OverheadDisplays)
        count += display->GetDisplayKind() == EntityHeadUpDisplay::kDisplaySpeechBubble;
    return count;
}
