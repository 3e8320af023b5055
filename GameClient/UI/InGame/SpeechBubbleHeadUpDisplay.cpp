/*
 * Keeps a character's last spoken lines and places their bubble in the world. AddSpeech stores a
 * line, restarts the display time and requests a redraw; Update then counts that time down each
 * frame and decides whether the mesh is drawn. The shown state and the mesh's visibility mask are
 * separate: distance, a missing target or the chat option only clears the mask, so the bubble can
 * reappear while time remains.
 */
#include "UI/InGame/SpeechBubbleHeadUpDisplay.h"

#include "Engine/IVTimer.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"
#include "Engine/hkvMath.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/MoverLookup.h"
#include "Manager/COptionManager.h"
#include "UI/InGame/EntityHeadUpDisplayMgr.h"

SpeechBubbleHeadUpDisplay::SpeechBubbleHeadUpDisplay(std::uint32_t objectId, std::uint32_t targetId,
                                                     float heightOffset)
    : HeadUpDisplay3D_base(objectId, GetClassParams(kClassSpeechBubble).movieSlot, targetId, heightOffset) {}

bool SpeechBubbleHeadUpDisplay::Init() { return CreateRenderResources(GetClassParams(kClassSpeechBubble).block); }

// An index outside the filled lines gives a shared empty string, so the returned reference is
// valid for any index. With two lines stored, index 2 reads as empty.
const std::wstring& SpeechBubbleHeadUpDisplay::GetLine(int index) const {
    static const std::wstring kNone;
    const SpeechData& speech = GetSpeechData();
    return index >= 0 && index < speech.lineCount && index < kMaxLines ? speech.lines[index] : kNone;
}

void SpeechBubbleHeadUpDisplay::AddSpeech(int chatType, std::uint32_t speakerId, const std::wstring& text) {
    SpeechData& speech = GetSpeechData();
    speech.speakerId = speakerId;
    speech.chatType = chatType;
    if (speech.lineCount < kMaxLines) {
        speech.lines[speech.lineCount++] = text;
    } else {
        // With A, B and C stored, adding D leaves B, C and D, and the count stays at 3. The moves
        // must run from the oldest slot upwards, or a line would be overwritten before it is
        // passed on.
        speech.lines[0] = std::move(speech.lines[1]);
        speech.lines[1] = std::move(speech.lines[2]);
        speech.lines[2] = text;
    }
    // The time is set along with the shown state because Update hides a shown bubble that has no
    // time left.
    m_fRemaining = kShowSeconds;
    SetVisible(true);
    EntityHeadUpDisplayMgr::GetInstance().RequestSpeechRedraw(GetObjectID(), GetMovieSlot(), speech);
    m_iChatType = chatType;
}

void SpeechBubbleHeadUpDisplay::ClearSpeech() {
    SpeechData& speech = GetSpeechData();
    for (std::wstring& line : speech.lines) line.clear();
    speech.lineCount = 0;
}

bool SpeechBubbleHeadUpDisplay::Update() {
    VisMeshBufferObject_cl* object = GetSceneObject();
    // Without a scene object the countdown stands still as well.
    if (!object) return true;
    if (m_fRemaining > 0.0f) {
        const IVTimer* timer = Vision::GetTimer();
        m_fRemaining -= timer ? timer->GetTimeDifference() : 0.0f;
        // Run out (exactly 0 too: the bubble lives its 5 seconds, and the
        // next line then starts a bubble of its own rather than joining the
        // old lines).
        if (m_fRemaining <= 0.0f) {
            m_fRemaining = 0.0f;
            // Resetting the count is enough: GetLine ignores the old strings, and the next
            // AddSpeech writes over slot 0.
            GetSpeechData().lineCount = 0;
            SetVisible(false);
        }
    } else if (IsShown()) {
        SetVisible(false);
    }
    bool shown = false;
    hkvVec3 anchor;
    // The speaker looked up again every frame: gone, the bubble hides.
    const CMoverEx* target = GetTargetID() != 0 ? MoverLookup::Find(GetTargetID()) : nullptr;
    hkvVec3 eye;
    if (IsShown() && target && GetCameraEye(eye)) {
        target->GetOverheadPosition(anchor);
        anchor.z += kAnchorRaise;
        const float dx = anchor.x - eye.x, dy = anchor.y - eye.y, dz = anchor.z - eye.z;
        // Squared lengths avoid a square root, and the limit itself still counts as near: offsets
        // of 2400, 3200 and 0 make exactly 4000 units and pass.
        shown = dx * dx + dy * dy + dz * dz <= kMaxDistanceSquared &&
                COptionManager::GetInstance().IsChatBubbleShownFor(static_cast<int>(GetSpeechData().speakerId));
    }
    if (shown) {
        object->SetVisibleBitmask(1);
        object->SetPosition(anchor);
    } else {
        object->SetVisibleBitmask(0);
    }
    return true;
}
