// The option manager's watch of pad 0.
#include <memory>

#include "Engine/VInputManager.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Scene/AbstractScene.h"
#include "Scene/SceneManager.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"

namespace {

constexpr std::uint32_t kPadBoxTitle = 49610;
constexpr std::uint32_t kPadConnectedText = 49611;
constexpr std::uint32_t kPadDisconnectedText = 49612;
constexpr std::uint32_t kButtonText = 1;

// Any answer to the connection box sets the pad up again in the current
// scene when that is the login or the play scene and it is active.
void PadConnectedAnswer(int) {
    SceneManager& scenes = SceneManager::GetInstance();
    auto* scene = dynamic_cast<AbstractScene*>(scenes.GetCurrentScene());
    if (!scene || !scene->IsActive()) return;
    if (scenes.IsCurrentScene("LoginScene") || scenes.IsCurrentScene("PlayScene")) scene->GamePadSetup();
}

// Any answer to the disconnection box stops the pad's use (saved with the
// control options the next time they are saved).
void PadDisconnectedAnswer(int) { COptionManager::GetInstance().m_Control.useGamePad = 1; }

void OpenPadBox(std::uint32_t bodyText, MessageBoxCallback answer) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    MessageBoxRequest request;
    request.m_sTitle = GetUITextW(kPadBoxTitle);
    request.m_sBody = GetUITextW(bodyText);
    request.m_iBoxId = -1;
    request.m_Callback = std::move(answer);
    request.m_sButton[0] = GetUITextW(kButtonText);
    request.m_bExclusive = false;
    box->OpenMessageBox(std::move(request));
}

}  // namespace

void COptionManager::WatchGamePadConnection() {
    const std::uint8_t active = VInputManagerPC::GetPad(0).IsActive() ? 1 : 0;
    if (active != m_byLastPadState) {
        if (active)
            OpenPadBox(kPadConnectedText, &PadConnectedAnswer);
        else if (m_Control.useGamePad == 0)
            OpenPadBox(kPadDisconnectedText, &PadDisconnectedAnswer);
    }
    m_byLastPadState = active;
}
