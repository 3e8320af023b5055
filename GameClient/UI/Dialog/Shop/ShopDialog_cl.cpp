#include "UI/Dialog/Shop/ShopDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(ShopDialog_cl);

void ShopDialog_cl::RefreshMoney(int kind) {
    m_RefreshedKinds.push_back(kind);
    InvokeRoot("RefreshMoney", {static_cast<double>(kind)});
}
