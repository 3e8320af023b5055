// The local player's parts the equipment window drives: the drawn weapon and
// the costume-set refresh after the worn sets changed.
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/AppearanceJournal.h"

void CMyPlayer::SetWeaponDrawn(bool drawn, bool immediately) {
    m_bWeaponDrawn = drawn;
    AppearanceJournal::Add("SetWeaponDrawn %u %d %d", GetID(), drawn ? 1 : 0, immediately ? 1 : 0);
}

void CMyPlayer::RefreshCostumeSets(bool force) {
    ++m_iCostumeSetRefreshes;
    AppearanceJournal::Add("RefreshCostumeSets %u %d", GetID(), force ? 1 : 0);
}
