#include "UI/Dialog/Maze/RaidRankingResultDialog_cl.h"

#include "Engine/Vision.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "System/CStringUtil.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(RaidRankingResultDialog_cl);

std::span<const UICallbackEntry> RaidRankingResultDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadDistrict6Ranking", kValueName),
    };
    return kTable;
}

void RaidRankingResultDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
    Vision::Callbacks().OnWorldDeInit.RegisterCallback(this);
    GamePluginCallbacks::Callbacks().OnDistrict6Event.RegisterCallback(this);
}

void RaidRankingResultDialog_cl::Destroy() {
    Vision::Callbacks().OnWorldDeInit.DeregisterCallback(this);
    GamePluginCallbacks::Callbacks().OnDistrict6Event.DeregisterCallback(this);
    InGameWindow_cl::Destroy();
}

void RaidRankingResultDialog_cl::UnregisterCallbacks() {
    InGameWindow_cl::UnregisterCallbacks();
    m_uFlags = (m_uFlags | UI_FLAG_UNLOADED) & ~static_cast<unsigned>(UI_FLAG_LOADED);
}

void RaidRankingResultDialog_cl::ProcessToggleReservation() {
    // The reserved toggle opens the window, whose opening shows the rows
    // (showing them again here would send every row twice).
    InGameWindow_cl::ProcessToggleReservation();
}

void RaidRankingResultDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (!(m_dwState & eDialogState_Initialized)) {
        InGamePanel_cl* panel = GetInGamePanel();
        SetToolTip(panel ? panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex) : nullptr);
        SetTitleTexts();
        m_dwState |= eDialogState_Initialized;
    }
    ShowRankRows();
}

void RaidRankingResultDialog_cl::Close() {
    InGameWindow_cl::Close();
    m_Rows.clear();
}

bool RaidRankingResultDialog_cl::OnEscKey() {
    if (!IsOpen()) return false;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
    return true;
}

void RaidRankingResultDialog_cl::OnHandleCallback(IVisCallbackDataObject_cl*) {
    // Either event closes an open window.
    InGamePanel_cl* panel = GetInGamePanel();
    if (IsOpen() && panel) panel->Toggle(kWindowIndex, nullptr);
}

void RaidRankingResultDialog_cl::SetTitleTexts() {
    VSmartPtr<VScaleformValueArg> texts = new VScaleformValueArg();
    for (std::uint32_t id : {28275u, 28270u, 28271u, 28272u, 28273u, 28274u, 55078u})
        texts->Add(Scaleform::GFx::Value(GetUITextW(id)));
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("SetText", texts.GetPtr());
}

void RaidRankingResultDialog_cl::SetRankRows(const std::vector<STWorldModeRank>& rows) {
    m_Rows.clear();
    if (!rows.empty()) m_Rows = rows;
}

void RaidRankingResultDialog_cl::ShowRankRows() {
    if (m_Rows.empty()) return;
    CStringUtil* text = CStringUtil::GetInstance();
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        const STWorldModeRank& row = m_Rows[i];
        const std::wstring score =
            text ? text->UInt64ToWString(static_cast<std::uint64_t>(row.value64)) : std::to_wstring(row.value64);
        InvokeRoot("SetDisctict6Ranking", {static_cast<double>(i), static_cast<double>(row.bytes[0]),
                                           static_cast<double>(row.lastByte), row.name, score});
    }
}
