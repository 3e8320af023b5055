#include "UI/Dialog/Community/CommunityDialog_cl.h"

#include "Manager/CCommunityManager.h"
#include "Script/ScriptHookJournal.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(CommunityDialog_cl);

std::span<const UICallbackEntry> CommunityDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCommunity", kValueName),
    };
    return kTable;
}

void CommunityDialog_cl::Refresh() {
    ++m_iRefreshCount;
    const CCommunityManager& community = CCommunityManager::GetInstance();
    const int pending = community.CountPendingRequests();
    if (!IsOpen()) {
        if (QuickMenuDialog_cl* menu = FindInGameDialog<QuickMenuDialog_cl>())
            menu->SetAlarmCount(kCommunityAlarm, pending);
        return;
    }
    ScriptHookJournal::Record("CommunityDialog_cl.Refresh friends %zu blocks %zu pending %d",
                              community.GetFriends().size(), community.GetBlocks().size(), pending);
}

void CommunityDialog_cl::SetRecruitRegistered(std::uint8_t flag) {
    m_byRecruitRegistered = flag;
    ScriptHookJournal::Record("CommunityDialog_cl.SetRecruitRegistered %u", static_cast<unsigned>(flag));
}

void CommunityDialog_cl::BeginRecruitList() { ScriptHookJournal::Record("CommunityDialog_cl.BeginRecruitList"); }

void CommunityDialog_cl::AddRecruitList(const std::vector<CommunityFriendInfo>& records) {
    ScriptHookJournal::Record("CommunityDialog_cl.AddRecruitList %zu", records.size());
}

void CommunityDialog_cl::EndRecruitList() { ScriptHookJournal::Record("CommunityDialog_cl.EndRecruitList"); }
