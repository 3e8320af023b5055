/*
 * Answers the reminder box: button 0 toggles the ranking window through a panel looked up now, and
 * other buttons change nothing.
 */
#include "UI/Dialog/Events/RankingReminderAnswer.h"

#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace RankingReminder {

bool Answer(int button) {
    if (button != 0) return true;
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel && panel->GetDialog(kRankingWindow)) panel->Toggle(kRankingWindow, nullptr);
    return true;
}

}  // namespace RankingReminder
