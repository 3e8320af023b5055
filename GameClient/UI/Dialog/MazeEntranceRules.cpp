#include "UI/Dialog/MazeEntranceRules.h"

#include "Network/CPacketParser.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/UIManager.h"

namespace MazeEntranceRules {

void ShowMatchingPrompt(int matchingKind, std::function<void()> closeOnOtherButton) {
    constexpr int kPvpMatchingBox = 1493;
    constexpr int kMazeMatchingBox = 29102;
    if (matchingKind != 1 && matchingKind != 2) return;
    MessageBoxDialog_cl* boxes = UIManager::GetInstance().GetMessageBox();
    if (!boxes) return;
    const int box = matchingKind == 1 ? kPvpMatchingBox : kMazeMatchingBox;
    boxes->ShowMessageBox(box, box, [matchingKind, close = std::move(closeOnOtherButton)](int button) {
        if (button != 0) {
            if (close) close();
            return;
        }
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        if (matchingKind == 1) socket.send_eSUB_CMD_MODE_MAZE_PVP_MATCHING_EXIT();
        else socket.send_eSUB_CMD_MODE_MAZE_MATCHING_EXIT();
    });
}

}  // namespace MazeEntranceRules
