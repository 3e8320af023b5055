/*
 * Forwards force membership and buff changes to the movie and keeps no member data itself: names,
 * levels and states are looked up in CForceMgr by id at each call. Two pieces of manager state are
 * consumed here, the pending return notice in Update and a member's change bits in RefreshMember,
 * so a second reader of either would find it already cleared.
 */
#include "UI/Dialog/ForceDialog_cl.h"

#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CForceMgr.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/UIManager.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(ForceDialog_cl);

std::span<const UICallbackEntry> ForceDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadForce", kValueName),
    };
    return kTable;
}

void ForceDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    CForceMgr& force = CForceMgr::GetInstance();
    if (!force.IsNoticePending()) return;
    // Cleared before the box is looked up, so one pending notice gives at most one box over the
    // following frames; without a message box it is used up unseen.
    force.SetNoticePending(false);
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(kReturnNoticeBox, kReturnNoticeBox, nullptr);
}

void ForceDialog_cl::AddParty(std::uint32_t id) {
    const ForceMemberInfo* member = CForceMgr::GetInstance().FindMember(id);
    // An unknown id still adds a row, with an empty name and level 0. RefreshMember, in contrast,
    // sends nothing for one.
    const std::wstring name = member ? member->name : std::wstring();
    InvokeRoot("AddParty", {static_cast<double>(id), name.c_str(), member ? member->level : 0});
}

void ForceDialog_cl::RefreshMember(std::uint32_t id) {
    CForceMgr& force = CForceMgr::GetInstance();
    const ForceMemberInfo* member = force.FindMember(id);
    if (!member) return;
    if (member->dirty & ForceMemberInfo::kDirtyRecompute) force.UpdateMemberState(id);
    // Read after the recompute, so that bits it may set are sent too, and before the flags are
    // removed, as the movie would otherwise be told that nothing changed.
    const std::uint32_t bits = member->dirty;
    force.RemoveMemberFlags(id, ForceMemberInfo::kDirtyAll);
    InvokeRoot("RefreshMember", {static_cast<double>(id), static_cast<double>(bits), member->state});
}

void ForceDialog_cl::ClearParty() { InvokeRoot("ClearParty"); }

void ForceDialog_cl::AddForceMemberBuff(std::uint32_t id, std::uint32_t buffId) {
    // Ids travel as doubles, the movie's number type, which holds each 32-bit value exactly.
    InvokeRoot("AddForceMemberBuff", {static_cast<double>(id), static_cast<double>(buffId)});
}

void ForceDialog_cl::RemoveForceMemberBuff(std::uint32_t id, std::uint32_t buffId) {
    InvokeRoot("RemoveForceMemberBuff", {static_cast<double>(id), static_cast<double>(buffId)});
}

void ForceDialog_cl::ClearMemberBuff(std::uint32_t id, int type) {
    InvokeRoot("ClearMemberBuff", {static_cast<double>(id), type});
}

void ForceDialog_cl::SetAddEff(std::uint32_t id, std::uint32_t buffId, int type) {
    InvokeRoot("SetAddEff", {static_cast<double>(id), static_cast<double>(buffId), type});
}

void ForceDialog_cl::SetBuffCount(std::uint32_t id, std::uint32_t buffId, std::uint32_t overlap, int type) {
    InvokeRoot("SetBuffCount",
               {static_cast<double>(id), static_cast<double>(buffId), static_cast<double>(overlap), type});
}

void ForceDialog_cl::SetBuffDotCount(std::uint32_t id, std::uint32_t buffId, std::uint8_t count, int type) {
    InvokeRoot("SetBuffDotCount", {static_cast<double>(id), static_cast<double>(buffId), count, type});
}

void ForceDialog_cl::ShowMemberVoiceRing(std::uint32_t id, std::uint32_t voiceRingId) {
    InvokeRoot("ShowMemberVoiceRing", {static_cast<double>(id), static_cast<double>(voiceRingId)});
}

// Only records the choice; acting on it is left to the reader of the two getters. The choices 3,
// 3, 12 leave the last choice at 3 and the count at 2, since a repeat counts again and a refused
// one changes neither.
bool ForceDialog_cl::OnContextMenuClick(int choice) {
    constexpr int kLastChoice = 9;
    if (choice < 0 || choice > kLastChoice) {
        CDebugLog::ShowLog(2, "ForceDialog_cl::OnContextMenuClick invalid value(%d)", choice);
        return false;
    }
    m_iLastChoice = choice;
    ++m_iChoices;
    return true;
}
