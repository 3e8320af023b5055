// The local player's combo count and its combo effects.
#include <algorithm>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_COMBO_BUFF.h"
#include "UI/Dialog/Hud/ComboUI_cl.h"
#include "UI/Framework/UIPanelLookup.h"

int MyPlayerCombat::FindComboEffect(int previous, int count, int& grade) {
    grade = 0;
    std::vector<const TB_COMBO_BUFF*> rows;
    for (const TB_COMBO_BUFF& row : CTableManager::GetTable<TB_COMBO_BUFF>()) rows.push_back(&row);
    if (rows.empty()) return 0;
    std::sort(rows.begin(), rows.end(), [](const TB_COMBO_BUFF* a, const TB_COMBO_BUFF* b) { return a->key < b->key; });
    const TB_COMBO_BUFF& last = *rows.back();
    if (count > static_cast<int>(last.key)) {
        // Above the largest key: each passed multiple of 100 plays the last row.
        if (count % 100 < previous % 100 && last.effectEnabled != 0) {
            grade = last.grade;
            return last.key;
        }
        return 0;
    }
    for (const TB_COMBO_BUFF* row : rows) {
        const int key = row->key;
        if (key > count) break;
        if (previous < key) {
            if (row->effectEnabled == 0) return 0;
            grade = row->grade;
            return key;
        }
    }
    return 0;
}

void MyPlayerCombat::SetComboCount(int count) {
    // Without the combo display the count is kept and nothing is shown: no
    // grade, no combo effect on the player.
    ComboUI_cl* counter = FindInGameDialog<ComboUI_cl>();
    if (!counter) {
        CPlayer::SetComboCount(count);
        ShowComboCount(count);
        return;
    }
    int grade = 0;
    if (const int key = FindComboEffect(GetComboCount(), count, grade); key != 0) {
        CreateLinkEffect("FXs/Common/Eff_DMG_Soul_01", "Fx_Middle", 1, 7);
        Record("ComboEffect", key, grade);
        counter->SetGrade(grade);
    }
    // A count above the best so far is a new best (the best is raised).
    const bool newBest = count > GetMaxComboCount();
    CPlayer::SetComboCount(count);
    ShowComboCount(count);
    counter->SetComboCount(count, newBest);
}
