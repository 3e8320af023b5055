#include "UI/Dialog/Party/ForceAutoMatchingDialog_cl.h"

#include <algorithm>
#include <cmath>

#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/RankingRecords.h"
#include "System/GeneralHelpers.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Maze/CasualRaidEnterUI_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(ForceAutoMatchingDialog_cl);

namespace ForceMatchingPopup {
constexpr std::uint32_t kTexts[] = {60278, 18037, 0 /* the caption */, 60281, 60271, 60279, 60280};
constexpr std::uint32_t kPlayerNumText = 60282;
constexpr std::uint32_t kRematchText = 60293;
constexpr int kPhotoKind = 3;
}  // namespace ForceMatchingPopup

std::span<const UICallbackEntry> ForceAutoMatchingDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadForceAutomatching", kValueName),
        UICallback<&ForceAutoMatchingDialog_cl::onClickForceAutomatchingCancel>("onClickForceAutomatchingCancel",
                                                                                 "*"),
    };
    return kTable;
}

void ForceAutoMatchingDialog_cl::SendMatchingExit() {
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_FORCE_MATCHING_EXIT();
}

std::wstring ForceAutoMatchingDialog_cl::RemainTimeText(float seconds) {
    const auto ms = static_cast<std::int64_t>(std::max(0.0f, seconds) * 1000.0f);
    return FormatDurationHMS(static_cast<int>(std::min<std::int64_t>(ms, 0x7FFFFFFF)), nullptr, L":", L"", true, false);
}

// ---- frame, open, close

void ForceAutoMatchingDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    if (!IsOpen()) return;
    if (m_fRemainTime > 0.0f) {
        const float before = m_fRemainTime;
        m_fRemainTime -= seconds;
        if (m_fRemainTime <= 0.0f) {
            m_fRemainTime = 0.0f;
            m_dwDirty |= kDirtyRemainTime;
        } else if (static_cast<int>(before) != static_cast<int>(m_fRemainTime)) {
            m_dwDirty |= kDirtyRemainTime;
        }
    }
    ProcessDirty();
}

void ForceAutoMatchingDialog_cl::ProcessDirty() {
    if (m_dwDirty == 0 || !(m_dwState & eDialogState_Initialized)) return;
    if (m_dwDirty & kDirtyRedraw) {
        m_dwDirty &= ~kDirtyRedraw;
        RedrawPlayers();
    }
    if (m_dwDirty & kDirtyPlayerNum) {
        m_dwDirty &= ~kDirtyPlayerNum;
        UpdatePlayerNum();
    }
    if (m_dwDirty & kDirtyRemainTime) {
        m_dwDirty &= ~kDirtyRemainTime;
        UpdateRemainTime();
    }
    if (m_dwDirty & kDirtyMazeName) {
        m_dwDirty &= ~kDirtyMazeName;
        UpdateMazeName();
    }
    m_dwDirty &= ~(kDirtyState | kDirtyMatchedValue);
}

void ForceAutoMatchingDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (!(m_dwState & eDialogState_Initialized)) {
        if (InGamePanel_cl* panel = GetInGamePanel())
            SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        m_dwState |= eDialogState_Initialized;
    }
    SetTexts();
    SetRematchCount(0);
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
    if (CasualRaidEnterUI_cl* raid = FindInGameDialog<CasualRaidEnterUI_cl>(); raid && raid->IsOpenUI())
        raid->CloseUI();
    SetCancelEnabled(m_bCancelEnabled);
}

void ForceAutoMatchingDialog_cl::Close() {
    InGameWindow_cl::Close();
    SendMatchingExit();
    m_dwDirty = 0;
    SetMatchingState(0);
    ClearPlayers();
    m_sCaption.clear();
    SetCancelEnabled(true);
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

void ForceAutoMatchingDialog_cl::SetTexts() {
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (std::uint32_t id : ForceMatchingPopup::kTexts) args->Add(id == 0 ? m_sCaption : GetUITextW(id));
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("SetText", args.GetPtr());
}

ScaleformListenerResult_t* ForceAutoMatchingDialog_cl::onClickForceAutomatchingCancel(VOnExternalInterfaceCall*) {
    if (CForceMgr::GetInstance().GetForceId() == 0 && !CParty::GetInstance().IsParty()) {
        SendMatchingExit();
        return nullptr;
    }
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(kCancelBox, kCancelBox, [](int button) {
            if (button == 0) SendMatchingExit();
        });
    return nullptr;
}

// ---- state

void ForceAutoMatchingDialog_cl::SetMatchingInfo(const STForceMatchingEnter* matching) {
    if (!matching) return;
    ClearPlayers();
    m_dwMatchingKey = matching->firstValue;
    SetRemainTime(static_cast<float>(static_cast<std::int32_t>(matching->lastValue)));
    for (const STPartyMemberInfo& slot : matching->members) {
        if (slot.characterId == 0) continue;
        AddPlayer({slot.characterId, slot.byLevel, slot.byClass, slot.photoVariant, slot.photoItemId, slot.name});
    }
}

void ForceAutoMatchingDialog_cl::SetMatchingState(int state) {
    if (state == m_iMatchingState) return;
    m_iMatchingState = state;
    m_dwDirty |= kDirtyState;
}

void ForceAutoMatchingDialog_cl::SetRemainTime(float seconds) {
    m_fRemainTime = seconds;
    m_dwDirty |= kDirtyRemainTime;
}

void ForceAutoMatchingDialog_cl::SetMatchedValue(std::uint32_t value) {
    if (value == m_dwMatchedValue) return;
    m_dwMatchedValue = value;
    m_dwDirty |= kDirtyMatchedValue;
}

void ForceAutoMatchingDialog_cl::SetRematchCount(int count) {
    if (count >= 1 && count <= 3) {
        const std::wstring n = std::to_wstring(count);
        InvokeRoot("SetRematchInfo", {true, FormatUITextW(ForceMatchingPopup::kRematchText, {n.c_str(), L"3"})});
        return;
    }
    InvokeRoot("SetRematchInfo", {false, std::wstring()});
}

void ForceAutoMatchingDialog_cl::SetCancelEnabled(bool enabled) {
    m_bCancelEnabled = enabled;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    if (VSmartPtr<VScaleformValue> button = root->GetMemberValue("btnCancel")) button->SetMember("enabled", enabled);
}

void ForceAutoMatchingDialog_cl::SetMemberText(const char* member, const std::wstring& text) {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    if (VSmartPtr<VScaleformValue> field = root->GetMemberValue(member)) field->SetMember("text", text);
}

// ---- players

std::vector<std::uint32_t> ForceAutoMatchingDialog_cl::GetPlayers() const {
    std::vector<std::uint32_t> ids;
    for (const Player& p : m_Players) ids.push_back(p.id);
    return ids;
}

void ForceAutoMatchingDialog_cl::SetPlayer(int slot, const Player& p) {
    const int frame = CPhotoManager::GetPhotoFrameIndex(p.characterClass, p.portraitVariant,
                                                        static_cast<int>(p.photoItemId));
    InvokeRoot("SetPlayer", {static_cast<double>(slot), static_cast<double>(frame), static_cast<double>(p.level),
                             p.name,
                             CPhotoManager::GetPhotoImagePath(static_cast<int>(p.photoItemId),
                                                              ForceMatchingPopup::kPhotoKind)});
}

void ForceAutoMatchingDialog_cl::AddPlayer(const Player& player) {
    if (std::any_of(m_Players.begin(), m_Players.end(), [&](const Player& p) { return p.id == player.id; })) return;
    if (static_cast<int>(m_Players.size()) >= kMaxPlayers) return;
    m_Players.push_back(player);
    if (GetRootValue()) {
        SetPlayer(static_cast<int>(m_Players.size()) - 1, m_Players.back());
        m_dwDirty |= kDirtyPlayerNum;
    } else {
        m_dwDirty |= kDirtyRedraw;
    }
}

void ForceAutoMatchingDialog_cl::RemovePlayer(std::uint32_t id) {
    if (m_Players.empty() || !GetRootValue()) return;
    int slot = 0;
    bool removed = false;
    for (auto it = m_Players.begin(); it != m_Players.end();) {
        if (it->id == id) {
            it = m_Players.erase(it);
            InvokeRoot("SetPlayerEmpty", {slot});
            removed = true;
            continue;
        }
        if (removed) SetPlayer(slot, *it);
        ++slot;
        ++it;
    }
    for (int empty = slot; empty < kMaxPlayers; ++empty) InvokeRoot("SetPlayerEmpty", {empty});
    m_dwDirty |= kDirtyPlayerNum;
}

void ForceAutoMatchingDialog_cl::ClearPlayers() {
    m_Players.clear();
    InvokeRoot("Clear");
}

void ForceAutoMatchingDialog_cl::RedrawPlayers() {
    InvokeRoot("Clear");
    for (std::size_t i = 0; i < m_Players.size(); ++i) SetPlayer(static_cast<int>(i), m_Players[i]);
    m_dwDirty |= kDirtyPlayerNum;
}

void ForceAutoMatchingDialog_cl::UpdatePlayerPhoto(std::uint32_t characterId, std::uint32_t photoItemId) {
    for (std::size_t i = 0; i < m_Players.size(); ++i) {
        if (m_Players[i].id != characterId || m_Players[i].photoItemId == photoItemId) continue;
        m_Players[i].photoItemId = photoItemId;
        SetPlayer(static_cast<int>(i), m_Players[i]);
        return;
    }
}

void ForceAutoMatchingDialog_cl::UpdatePlayerNum() {
    const std::wstring count = std::to_wstring(m_Players.size());
    SetMemberText("txtPlayerNum", FormatUITextW(ForceMatchingPopup::kPlayerNumText, {count.c_str(), L"8"}));
}

void ForceAutoMatchingDialog_cl::UpdateRemainTime() { SetMemberText("txtRemainTime", RemainTimeText(m_fRemainTime)); }

void ForceAutoMatchingDialog_cl::UpdateMazeName() {
    const TB_MAZE_INFO* maze = m_wMazeKey != 0 ? CTableManager::FindMazeInfo(m_wMazeKey) : nullptr;
    SetMemberText("txt1", maze ? GetUITextW(maze->nameTextId) : std::wstring());
}
