#include "UI/Dialog/Shop/ShopDialog_cl.h"

#include <algorithm>

#include "GamePlugin/CDebugLog.h"
#include "Network/Records/ShopRecords.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(ShopDialog_cl);

void ShopDialog_cl::RefreshMoney(int kind) {
    m_RefreshedKinds.push_back(kind);
    InvokeRoot("RefreshMoney", {static_cast<double>(kind)});
}

// ---- Goods list, repurchase list and currency flags

void ShopDialog_cl::RefreshList() {
    ++m_iListRefreshes;
    InvokeRoot("RefreshList");
}

void ShopDialog_cl::ClearRepurchaseList() {
    m_Repurchase.clear();
    InvokeRoot("ClearRepurchaseList");
}

void ShopDialog_cl::AddRepurchaseItems(const STRepurchaseList& list) {
    for (const STItemInfo& item : list.items) {
        RepurchaseEntry entry{item, {}, {}};
        for (const STItemSocketInfo& socket : list.sockets)
            if (socket.serial == item.serial) entry.sockets.push_back(socket);
        for (const STItemBroachInfo& broach : list.brooches)
            if (broach.serial == item.serial) entry.broaches.push_back(broach);
        m_Repurchase.push_back(std::move(entry));
    }
    if (m_Repurchase.size() > kMaxRepurchaseEntries)
        m_Repurchase.erase(m_Repurchase.begin(),
                           m_Repurchase.begin() + static_cast<std::ptrdiff_t>(m_Repurchase.size() - kMaxRepurchaseEntries));
    CDebugLog::ShowLog(2, "ShopDialog_cl::AddRepurchaseItems>> %zu entries, oldest serial %lld", m_Repurchase.size(),
                       m_Repurchase.empty() ? -1LL : static_cast<long long>(m_Repurchase.front().item.serial));
    _ShowRepurchaseList();
}

bool ShopDialog_cl::RemoveRepurchaseItem(std::int64_t serial) {
    auto it = std::find_if(m_Repurchase.begin(), m_Repurchase.end(),
                           [&](const RepurchaseEntry& e) { return e.item.serial == serial; });
    if (it == m_Repurchase.end()) return false;
    m_Repurchase.erase(it);
    _ShowRepurchaseList();
    return true;
}

void ShopDialog_cl::_ShowRepurchaseList() {
    InvokeRoot("ClearRepurchaseList");
    for (std::size_t i = 0; i < m_Repurchase.size(); ++i)
        InvokeRoot("AddRepurchaseItem",
                   {static_cast<double>(i), static_cast<double>(m_Repurchase[i].item.itemId),
                    static_cast<double>(m_Repurchase[i].item.count)});
}

void ShopDialog_cl::SetCurrencyFlag(int flag, bool on) {
    auto it = std::find(m_CurrencyFlags.begin(), m_CurrencyFlags.end(), flag);
    if (on && it == m_CurrencyFlags.end()) m_CurrencyFlags.push_back(flag);
    if (!on && it != m_CurrencyFlags.end()) m_CurrencyFlags.erase(it);
}

bool ShopDialog_cl::HasCurrencyFlag(int flag) const {
    return std::find(m_CurrencyFlags.begin(), m_CurrencyFlags.end(), flag) != m_CurrencyFlags.end();
}

// ---- Multi-select of inventory items

void ShopDialog_cl::SetSelectItemNum(int count, int limit) {
    InvokeRoot("SetSelectItemNum", {static_cast<double>(count), static_cast<double>(limit)});
}

void ShopDialog_cl::ResetSelectMode() {
    m_iSelectMode = 0;
    m_iSelectCount = 0;
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr)
        inventory->ClearSelectionMarks();
    InvokeRoot("ResetSelectMode");
}
