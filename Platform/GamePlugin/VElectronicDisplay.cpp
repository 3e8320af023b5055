/*
 * Connects a display entity to a movie receiver. SceneChanged picks a manager by the movie's file
 * ending and asks it for a receiver, which arrives through MessageFunction rather than as a return
 * value. ThinkFunction then updates that receiver, and DeInitFunction gives it back.
 */
#include "GamePlugin/VElectronicDisplay.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "GamePlugin/MovieReceiver.h"

V_IMPLEMENT_DYNCREATE(VElectronicDisplay_cl, VisBaseEntity_cl, &GetEngineModule())

namespace {

bool EndsWith(const char* text, const char* tail) {
    const std::size_t length = std::strlen(text), tailLength = std::strlen(tail);
    // The length test keeps the start offset from going negative: "a.GFX" is compared from offset
    // 1 and matches ".gfx".
    return length >= tailLength && strcasecmp(text + length - tailLength, tail) == 0;
}

}  // namespace

int VElectronicDisplay_cl::ReceiverTypeOf(const char* movie) {
    if (!movie) return kVideoReceiverType;
    return EndsWith(movie, ".gfx") || EndsWith(movie, ".swf") ? kFlashReceiverType : kVideoReceiverType;
}

// Does nothing more if DeInitFunction already ran, since that call left the receiver null.
VElectronicDisplay_cl::~VElectronicDisplay_cl() { DeInitFunction(); }

void VElectronicDisplay_cl::MessageFunction(int id, std::intptr_t paramA, std::intptr_t) {
    if (id == kMsgSetReceiver || id == kMsgSetFlashReceiver) m_pReceiver = reinterpret_cast<IVMovieReceiver_cl*>(paramA);
    if (id == kMsgRemoveReceiver || id == kMsgRemoveFlashReceiver) m_pReceiver = nullptr;
}

void VElectronicDisplay_cl::SceneChanged() {
    if (m_pReceiver || m_movieName.empty() || IsRemoved()) return;
    IVMovieReceiverManager_cl* manager = IVMovieReceiverManager_cl::GetInstance(ReceiverTypeOf(m_movieName.c_str()));
    // m_pReceiver was null above, so it is set here only if a set message came during AddReceiver.
    if (!manager || !manager->AddReceiver(this) || !m_pReceiver) return;
    m_pReceiver->OpenMovie(m_movieName.c_str());
}

void VElectronicDisplay_cl::ThinkFunction() {
    if (m_pReceiver) m_pReceiver->UpdateMovie();
}

void VElectronicDisplay_cl::DeInitFunction() {
    // Removed from the world, the display no longer hears messages: it lets
    // go of its receiver before it gives it back.
    IVMovieReceiver_cl* receiver = m_pReceiver;
    m_pReceiver = nullptr;
    if (receiver && receiver->GetManager()) receiver->GetManager()->RemoveReceiver(this);
}

bool VElectronicDisplay_cl::SetVariable(const char* name, const char* value) {
    if (!name || !value) return false;
    if (std::strcmp(name, "MovieName") == 0) {
        SetMovieName(value);
        return true;
    }
    if (std::strcmp(name, "VolumeDistance") == 0) {
        char* end = nullptr;
        const float distance = std::strtof(value, &end);
        // Refuses empty text, trailing characters as in "12m", negatives and, through the negated
        // comparison, NaN; the upper bound stops infinity.
        if (end == value || *end != '\0' || !(distance >= 0.0f) || distance > 1.0e6f) return false;
        SetVolumeDistance(distance);
        return true;
    }
    return false;
}
