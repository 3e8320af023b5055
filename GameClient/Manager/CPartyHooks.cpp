// The party's changes that belong to the party feature, not built yet: each
// records its call in the script hook journal and changes nothing.
#include "Manager/CParty.h"
#include "Script/ScriptHookJournal.h"

void CParty::AddPartyUser(const ST_PARTY_MEMBER* member) {
    if (!member) return;
    ScriptHookJournal::Record("CParty.AddPartyUser %p", static_cast<const void*>(member));
}

void CParty::DeletePartyUser(std::uint32_t memberId) { ScriptHookJournal::Record("CParty.DeletePartyUser %u", memberId); }

void CParty::DeleteParty() { ScriptHookJournal::Record("CParty.DeleteParty"); }

void CParty::RefreshPartyUI() { ScriptHookJournal::Record("CParty.RefreshPartyUI"); }

void CParty::ChangePartyLeader(std::uint32_t leaderId) {
    ScriptHookJournal::Record("CParty.ChangePartyLeader %u", leaderId);
}

void CParty::UpdatePartyMemberStatus() { ScriptHookJournal::Record("CParty.UpdatePartyMemberStatus"); }

void CParty::UpdateMemberBuffDotCount(std::uint32_t memberId, std::uint16_t buffId, int count) {
    ScriptHookJournal::Record("CParty.UpdateMemberBuffDotCount %u %u %d", memberId, static_cast<unsigned>(buffId),
                              count);
}

void CParty::ClearAllMemberBuffs() { ScriptHookJournal::Record("CParty.ClearAllMemberBuffs"); }

void CParty::ClearMemberStates() { ScriptHookJournal::Record("CParty.ClearMemberStates"); }
