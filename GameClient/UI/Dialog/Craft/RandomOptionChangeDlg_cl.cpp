#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(RandomOptionChangeDlg_cl);

void RandomOptionChangeDlg_cl::SetItemRankChangeMaterialInfo() {
    ++m_iMaterialRefreshes;
    InvokeRoot("SetItemRankChangeMaterialInfo");
}

void RandomOptionChangeDlg_cl::RefreshMileage() {
    ++m_iMileageRefreshes;
    const CMyPlayer* me = GetMyPlayer();
    InvokeRoot("RefreshMileage", {me ? me->GetCashMileage(CMyPlayer::kOptionChangeMileage) : 0});
}
