/*
 * Mirrors the matching's state into the movie: each setter stores its value first and then invokes
 * the root, so the getters answer from the fields without asking the movie.
 */
#include "UI/Dialog/PartyAutoSearchDialog_cl.h"

#include "Manager/CParty.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(PartyAutoSearchDialog_cl);

std::span<const UICallbackEntry> PartyAutoSearchDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPartyautomatching", kValueName),
    };
    return kTable;
}

void PartyAutoSearchDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // Opening uses up the reopen mark, so one request leads to one reopening.
    m_bReopenPending = false;
}

void PartyAutoSearchDialog_cl::SetTime(int seconds, bool counting) {
    m_iTime = seconds;
    InvokeRoot("SetTime", {seconds, counting});
}

void PartyAutoSearchDialog_cl::SetCancelEnable(bool enable) {
    m_bCancelEnabled = enable;
    InvokeRoot("SetCancelEnable", {enable});
}

void PartyAutoSearchDialog_cl::SetLeader(int index, bool leader) {
    // SetLeader(2, true) stores 2 and SetLeader(2, false) stores -1, while the movie gets index 2
    // both times.
    m_iLeaderIndex = leader ? index : -1;
    InvokeRoot("SetLeader", {index, leader});
}

void PartyAutoSearchDialog_cl::ClearList() {
    m_iListCount = 0;
    InvokeRoot("ClearList");
}

void PartyAutoSearchDialog_cl::SetList(const SPartyInfo& member) {
    // Counts calls, not distinct members; ClearList has to run before a new list is sent.
    ++m_iListCount;
    const std::wstring name = member.GetName();
    InvokeRoot("SetList", {static_cast<double>(member.dwMemberID), name.c_str(), member.byLevel, member.byClass});
}
