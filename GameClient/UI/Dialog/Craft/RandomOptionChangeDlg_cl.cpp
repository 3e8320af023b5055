#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(RandomOptionChangeDlg_cl);

void RandomOptionChangeDlg_cl::SetItemRankChangeMaterialInfo() {
    ++m_iMaterialRefreshes;
    InvokeRoot("SetItemRankChangeMaterialInfo");
}
