#include "UI/Dialog/Community/AddFriendDialog_cl.h"

#include "Manager/CCommunityManager.h"
#include "Script/ScriptHookJournal.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(AddFriendDialog_cl);

std::span<const UICallbackEntry> AddFriendDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadAddFriend", kValueName),
    };
    return kTable;
}

void AddFriendDialog_cl::ShowSearchResults() {
    m_iShownResults = static_cast<int>(CCommunityManager::GetInstance().GetSearchResults().size());
    ScriptHookJournal::Record("AddFriendDialog_cl.ShowSearchResults %d", m_iShownResults);
}
