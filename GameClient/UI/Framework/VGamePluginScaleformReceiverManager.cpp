/*
 * Plays UI movies on electronic displays and keeps the list of which display has which receiver.
 * CreateReceiver makes a receiver for a display, hands it over by message and lists it under the
 * display's object key; RemoveReceiver sends the opposite message and destroys it. In between,
 * LoadMovie sizes the display to the movie and AttachToContext points the movie at a render
 * context. The entry list holds plain pointers for lookup by name while a second list owns the
 * receivers, so the two have to be changed together.
 */
#include "UI/Framework/VGamePluginScaleformReceiverManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Engine/VisGame.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/VElectronicDisplay.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"

namespace {
// Does not go down when a receiver is removed, so a generated name is not handed out again until
// ResetReceiverNumber.
int g_iScaleformReceiverNumber = 0;
constexpr const char* kProfileDisplays[] = {"PlayerProfile_01", "PlayerProfile_02"};
}  // namespace

// ---- The receiver ------------------------------------------------------------

VGamePluginScaleformReceiver::VGamePluginScaleformReceiver(VisObject3D_cl* owner) : IVMovieReceiver_cl(owner) {}

VGamePluginScaleformReceiver::~VGamePluginScaleformReceiver() { UnloadMovie(); }

VElectronicDisplay_cl* VGamePluginScaleformReceiver::_Display() const {
    return dynamic_cast<VElectronicDisplay_cl*>(GetOwner());
}

bool VGamePluginScaleformReceiver::LoadMovie(const char* file) {
    if (!file || !*file) return false;
    // The old movie goes first, so a receiver holds at most one; when the new load fails it is
    // left with none.
    UnloadMovie();
    m_pMovie = VScaleformManager::GlobalManager().LoadMovie(file, 0, 0, -1, -1);
    if (!m_pMovie) return false;
    m_sMovieFile = file;
    m_pMovie->SetHandleInput(false);
    m_pMovie->SetAnotherRendering(true);
    m_pMovie->GetAuthoredSize(m_iMovieWidth, m_iMovieHeight);
    if (VElectronicDisplay_cl* display = _Display()) {
        display->SetTextureWidth(m_iMovieWidth);
        display->SetTextureHeight(m_iMovieHeight);
        display->PrepareScreen();
    }
    return true;
}

void VGamePluginScaleformReceiver::UnloadMovie() {
    if (!m_pMovie) return;
    VScaleformManager::GlobalManager().UnloadMovie(m_pMovie);
    m_pMovie = nullptr;
}

void VGamePluginScaleformReceiver::AttachToContext(VisRenderContext_cl* context) {
    // Does nothing without a loaded movie, because the dimensions set below are the authored size
    // that LoadMovie read.
    if (!_Display() || !m_pMovie) return;
    m_pMovie->AttachToContext(context);
    m_pMovie->SetDimensions(0, 0, m_iMovieWidth, m_iMovieHeight);
    m_pMovie->SetHandleInput(false);
}

void VGamePluginScaleformReceiver::SetPhoto(int number, const wchar_t* text) {
    // Without a movie the call ends here and the display is not switched on.
    Scaleform::GFx::Movie* movie = m_pMovie ? m_pMovie->GetGFxMovieInstance() : nullptr;
    if (!movie) return;
    const Scaleform::GFx::Value args[] = {Scaleform::GFx::Value(number), Scaleform::GFx::Value(text ? text : L"")};
    movie->GetRoot().Invoke("SetPhoto", nullptr, args, 2);
    if (VElectronicDisplay_cl* display = _Display()) display->DisplayOn();
}

// ---- The manager -------------------------------------------------------------

VGamePluginScaleformReceiverManager::VGamePluginScaleformReceiverManager() {
    IVMovieReceiverManager_cl::SetInstance(kReceiverType, this);
}

VGamePluginScaleformReceiverManager::~VGamePluginScaleformReceiverManager() {
    // Another manager may have registered itself under this type since, and its registration must
    // survive this destructor.
    if (IVMovieReceiverManager_cl::GetInstance(kReceiverType) == this)
        IVMovieReceiverManager_cl::SetInstance(kReceiverType, nullptr);
    if (!m_Entries.empty())
        CDebugLog::ShowLog(1,
                           "ScaleformReceiver : Receiver has exist that not removed. please check a VElectronicDisplay "
                           "Object.");
    // Runs while both lists still exist, so the displays are told before their receivers are
    // destroyed.
    RemoveAllReceivers();
}

void VGamePluginScaleformReceiverManager::ResetReceiverNumber() { g_iScaleformReceiverNumber = 0; }

VGamePluginScaleformReceiver* VGamePluginScaleformReceiverManager::FindReceiver(const char* name) const {
    if (!name) return nullptr;
    for (const Entry& entry : m_Entries)
        if (entry.name == name) return entry.receiver;
    return nullptr;
}

bool VGamePluginScaleformReceiverManager::CreateReceiver(VisObject3D_cl* entity) {
    auto* display = dynamic_cast<VElectronicDisplay_cl*>(entity);
    if (!display) return false;
    if (!*display->GetObjectKey()) {
        char key[32];
        // The width of 3 pads with spaces: number 7 follows the word after two spaces. 17 letters
        // and at most 11 characters of number fit the 32 bytes.
        std::snprintf(key, sizeof(key), "ScaleformReceiver%3d", g_iScaleformReceiverNumber++);
        display->SetObjectKey(key);
    }
    auto owned = std::make_unique<VGamePluginScaleformReceiver>(display);
    VGamePluginScaleformReceiver* receiver = owned.get();
    receiver->SetManager(this);
    // Owned before the message goes out, as the message carries just a plain pointer.
    m_Owned.push_back(std::move(owned));
    VisGame_cl::SendMsg(display, VElectronicDisplay_cl::kMsgSetFlashReceiver, reinterpret_cast<std::intptr_t>(receiver),
                        0);
    const std::string name = display->GetObjectKey();
    for (Entry& entry : m_Entries)
        if (entry.name == name) {
            entry.receiver = receiver;
            return true;
        }
    m_Entries.push_back({name, receiver});
    return true;
}

// Destroys the receiver, whose destructor unloads its movie; the pointer must not be used
// afterwards.
void VGamePluginScaleformReceiverManager::_Forget(VGamePluginScaleformReceiver* receiver) {
    std::erase_if(m_Owned, [receiver](const std::unique_ptr<VGamePluginScaleformReceiver>& r) { return r.get() == receiver; });
}

bool VGamePluginScaleformReceiverManager::RemoveReceiver(VisObject3D_cl* entity) {
    auto* display = dynamic_cast<VElectronicDisplay_cl*>(entity);
    if (!display) return false;
    const std::string name = display->GetObjectKey();
    auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.name == name; });
    if (it == m_Entries.end()) {
        CDebugLog::ShowLog(1, "ScaleformReceiver : %s object has not receiver", name.c_str());
        return false;
    }
    // The display gets the message while the receiver still exists, and the pointer is copied out
    // before erase makes the iterator invalid.
    VisGame_cl::SendMsg(display, VElectronicDisplay_cl::kMsgRemoveFlashReceiver, 0, 0);
    VGamePluginScaleformReceiver* receiver = it->receiver;
    m_Entries.erase(it);
    _Forget(receiver);
    return true;
}

void VGamePluginScaleformReceiverManager::RemoveAllReceivers() {
    // A copy, because RemoveReceiver erases from m_Entries during the loop. A display renamed
    // since it was listed is not found there; the two clears at the end take such leftovers, along
    // with receivers that were replaced under their name.
    const std::vector<Entry> entries = m_Entries;
    for (const Entry& entry : entries) {
        if (entry.receiver && entry.receiver->GetOwner()) {
            (void)RemoveReceiver(entry.receiver->GetOwner());
        } else {
            std::erase_if(m_Entries, [&](const Entry& e) { return e.name == entry.name; });
        }
    }
    m_Entries.clear();
    m_Owned.clear();
}

void VGamePluginScaleformReceiverManager::SetProfilePhoto(int slot, int number, const wchar_t* text) {
    // Keeps the array index in range: slot 1 reads element 0, slot 2 element 1. A profile display
    // without a receiver is passed over silently.
    if (slot != 1 && slot != 2) return;
    if (VGamePluginScaleformReceiver* receiver = FindReceiver(kProfileDisplays[slot - 1]))
        receiver->SetPhoto(number, text);
}
