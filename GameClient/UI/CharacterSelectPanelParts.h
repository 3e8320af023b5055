#pragma once
// Helpers the character selection panel's source files share.
#include <utility>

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

// A box whose message and box id are the same.
inline void ShowBox(int id, MessageBoxCallback answer = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, std::move(answer));
}

}  // namespace charselect
