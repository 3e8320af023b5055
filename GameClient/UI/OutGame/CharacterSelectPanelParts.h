#pragma once
// Helpers the character selection panel's source files share.
#include <initializer_list>
#include <utility>

#include "Engine/VCallback.h"
#include "Engine/Vision.h"
#include "Engine/VisTypedEngineObject.h"
#include "Engine/VisionApp.h"
#include "GamePlugin/VOutlineThickController.h"

#include "Network/CPacketParser.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "System/VisionAppAccess.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"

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
    if (IVisApp_cl* app = GetOrCreateVisionApp())
        if (IVisPhysicsModule_cl* physics = app->GetPhysicsModule()) physics->SetPaused(true);
}

// Every outline component of an out-game model starts from the same values.
inline void InitOutline(VisTypedEngineObject_cl& model) {
    for (IVObjectComponent* component : model.Components())
        if (auto* outline = dynamic_cast<VOutlineThickController*>(component))
            outline->Init(0.008f - 0.0035f, 0.012f - 0.0035f, 236.0f, 278.0f);
}

}  // namespace charselect
