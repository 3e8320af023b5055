#pragma once
// Helpers the character selection panel's source files share.
#include <initializer_list>
#include <utility>

#include "Engine/VCallback.h"
#include "Engine/Vision.h"
#include "Engine/VisionApp.h"

#include "Network/CPacketParser.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/UIManager.h"

namespace charselect {

inline CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

inline LoginScene* Login() {
    return dynamic_cast<LoginScene*>(SceneManager::GetInstance().GetScene("LoginScene"));
}

// Registers `handler` with the engine's input callbacks (or takes it off
// them); `registered` keeps the state so that each happens once.
inline void SetInputCallbacks(IVisCallbackHandler_cl* handler, std::initializer_list<VCallback*> callbacks, bool on,
                              bool& registered) {
    if (on == registered) return;
    registered = on;
    for (VCallback* callback : callbacks) {
        if (on)
            callback->RegisterCallback(handler);
        else
            callback->DeregisterCallback(handler);
    }
}

// A box whose message and box id are the same.
inline void ShowBox(int id, MessageBoxCallback answer = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, std::move(answer));
}

// The world's physics stands still behind an out-game model.
inline void PausePhysics() {
    if (IVisApp_cl* app = Vision::GetApplication())
        if (IVisPhysicsModule_cl* physics = app->GetPhysicsModule()) physics->SetPaused(true);
}

}  // namespace charselect
