// The in-game panel's part of a trade: the windows and boxes during which a
// trade request is declined as busy.
#include "Manager/CBattleArenaManager.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"

namespace InGamePanelTradeRules {
// The bank, the NPC shop, the inventory's neighbours and the other windows
// that hold items or the player's attention.
constexpr int kTradeBlockingDialogs[] = {2, 5, 7, 13, 21, 28, 29, 30, 49, 50, 105};
}  // namespace InGamePanelTradeRules

bool InGamePanel_cl::OpenTradeRequestBox() const {
    for (int index : InGamePanelTradeRules::kTradeBlockingDialogs) {
        const auto* dialog = dynamic_cast<const QuillmarchDialogBase_cl*>(GetDialog(index));
        if (dialog && dialog->IsOpen()) return true;
    }
    const MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (box && box->IsBlockingBoxOpen()) return true;
    // Taking part in the battle arena.
    return CBattleArenaManager::GetInstance().GetMatchingState() != 0;
}
