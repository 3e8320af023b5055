/*
 * Builds a right-click menu in the icon manager's movie and runs the entry the user picks. Open
 * turns the entries into labels, action ids and enabled flags, and keeps them once the movie has
 * accepted the menu; OnMenuClick later finds the chosen one by its action id and calls its
 * callback. The target player is held apart from the entries as an object id and looked up anew on
 * request, so no player pointer is kept.
 */
#include "UI/Dialog/Hud/QuillmarchContextMenu_cl.h"

#include <algorithm>
#include <string>
#include <utility>

#include "GameObject/Registry/CObjectMng.h"
#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(QuillmarchContextMenu_cl);

namespace {
constexpr std::size_t kContextMenuLabelUnits = 79;
}

void QuillmarchContextMenu_cl::Create() {
    InGameWindow_cl::Create();
    m_iTargetObjectId = -1;
    SetRootValueName(kNoRootValue);
}

bool QuillmarchContextMenu_cl::Open(std::vector<ContextMenuItem> items) {
    VSmartPtr<VScaleformValue> icons = GetIconManagerValue();
    if (!icons) return false;
    std::vector<std::wstring> labels;
    labels.reserve(items.size());
    for (const ContextMenuItem& item : items) {
        std::wstring label = GetUITextW(static_cast<std::uint32_t>(item.textId));
        // Cut whole characters only: a pair is never split at the end.
        TextConvert::CutToUtf16Units(label, kContextMenuLabelUnits);
        labels.push_back(std::move(label));
    }
    // The movie takes one flat list in three runs, so entries A and B arrive as label A, label B,
    // id A, id B, flag A, flag B. The labels vector outlives the Invoke, which keeps the text
    // pointers into it valid during the call.
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (const std::wstring& label : labels) args->Add(Scaleform::GFx::Value(label.c_str()));
    for (const ContextMenuItem& item : items) args->Add(Scaleform::GFx::Value(item.actionId));
    for (const ContextMenuItem& item : items) args->Add(Scaleform::GFx::Value(item.enabled));
    if (!icons->Invoke("RightMenuOpen", args.GetPtr())) return false;
    if (InGamePanel_cl* panel = GetInGamePanel()) {
        // The menu needs the cursor: a panel in game mode goes to cursor mode.
        if (panel->IsGameMode()) panel->SetCursorMode(true);
        panel->SetRightMenuOpened(true);
    }
    m_Items = std::move(items);
    icons->Invoke("RightMenuType", {Scaleform::GFx::Value(0)});
    return true;
}

bool QuillmarchContextMenu_cl::OnMenuClick(int actionId) {
    if (m_Items.empty()) {
        CDebugLog::ShowLog(0, "Context Menu is empty! why?");
        return false;
    }
    // With a repeated action id only the first entry runs, whereas RemoveItem takes out all of
    // them.
    const auto it = std::find_if(m_Items.begin(), m_Items.end(),
                                 [actionId](const ContextMenuItem& item) { return item.actionId == actionId; });
    if (it == m_Items.end()) return true;
    // A disabled entry is shown greyed and does nothing when chosen.
    if (!it->enabled) return true;
    // The entry may change the list: run a copy.
    const std::function<void(QuillmarchContextMenu_cl&)> callback = it->callback;
    if (callback) callback(*this);
    return true;
}

void QuillmarchContextMenu_cl::SetTarget(int objectId) {
    if (objectId != 0) {
        m_iTargetObjectId = objectId;
        return;
    }
    // Closing forgets the target but leaves m_Items filled until the next successful Open replaces
    // it.
    m_iTargetObjectId = -1;
    if (VSmartPtr<VScaleformValue> icons = GetIconManagerValue()) icons->Invoke("RightMenuClose", {});
}

CPlayer* QuillmarchContextMenu_cl::GetTarget() const {
    // -1 marks no target and is tested before the cast, which would turn it into 4294967295.
    if (m_iTargetObjectId == -1 || !g_pObjectMng) return nullptr;
    return g_pObjectMng->GetPlayer(static_cast<std::uint32_t>(m_iTargetObjectId));
}

bool QuillmarchContextMenu_cl::RemoveItem(int actionId) {
    const auto before = m_Items.size();
    std::erase_if(m_Items, [actionId](const ContextMenuItem& item) { return item.actionId == actionId; });
    return m_Items.size() != before;
}
