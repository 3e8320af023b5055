/*
 * Turns the records of a disassembly into one summed line per produced item, shows them in the
 * movie and repeats each in the chat. SetResult does the work when the root value is bound;
 * otherwise it stores the records, and ProcessToggleReservation hands them in again later. The
 * shown lines are mirrored in m_Shown in the order the movie gets them. The hover callbacks look
 * items up by the id the movie passes back, and both the confirm button and Escape leave through
 * the panel's toggle.
 */
#include "UI/Dialog/Craft/DisAssembleRewardDlg_cl.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "Engine/TextConvert.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(DisAssembleRewardDlg_cl);

namespace {
using DAR = DisAssembleRewardDlg_cl;
// Must equal the window index in the class's base template argument, because the panel toggles the
// window by this number.
constexpr int kDisassemblyWindow = 70;
constexpr std::uint32_t kEtherLabelText = 3115;
constexpr std::uint32_t kResultChatText = 583;

// Puts the line into chat text 583 as its argument. Without a panel or chat window the line is
// dropped and the result window still fills.
void DisassemblyChatLine(const std::wstring& text) {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting) : nullptr;
    if (chat) chat->AddMessage(FormatUITextW(kResultChatText, {text.c_str()}), 0, nullptr, 7, 4, nullptr, L"", 0, L"");
}
}  // namespace

std::span<const UICallbackEntry> DisAssembleRewardDlg_cl::CallbackTable() {
    // Static, so the returned span still points at live entries after the call.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadDivision"),
        UICallback<&DAR::OnClickDARConfirmbtn>("onClickDARConfirmbtn", "*"),
        UICallback<&DAR::onOverDisassembleItem>("onOverDisassembleItem", "n"),
        UICallback<&DAR::onOutDisassembleItem>("onOutDisassembleItem", "*"),
    };
    return kTable;
}

void DisAssembleRewardDlg_cl::SetResult(const std::vector<STDisassembleEntry>& entries) {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) {
        // A later result replaces one still waiting; the two are not merged.
        m_Pending = entries;
        return;
    }
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!panel || entries.empty() || !movie) return;
    // The fixed labels and the tooltip link are set up once per window object, on the first result
    // that gets this far.
    if (!m_bConstTextSent) {
        m_bConstTextSent = true;
        InvokeRoot("SetConstText", {GetUITextW(18039), GetUITextW(18040), GetUITextW(1)});
        SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    }
    // The ether is counted before and regardless of the row lookups.
    std::int64_t ether = 0;
    // Keyed by produced item id, so records for the same item add up and the lines come out in
    // ascending id order. Two records of item 500 with counts 3 and 2 make one line with count 5.
    std::map<std::int32_t, ResultLine> lines;
    for (const STDisassembleEntry& record : entries) {
        ether += record.third;
        const TB_ITEM* item = CTableManager::FindItem(record.second);
        const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
        // An item without a table row or script gets no line, as there would be no name or icon to
        // show.
        if (!script) continue;
        ResultLine& line = lines[static_cast<std::int32_t>(record.second)];
        line.itemId = static_cast<std::int32_t>(record.second);
        line.name = script->markedText;
        line.count += static_cast<std::int16_t>(record.count);
        line.iconPath = script->iconName + L".png";
        line.grade = item->grade;
        line.gradePath = UIManager::GetSlotMaskIconPathW(line.grade);
    }
    // Cleared only here, past the early returns, so an empty result leaves the previous lines in
    // place.
    m_Shown.clear();
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    // Adds the line to the movie's list and to m_Shown together, which keeps both in the same
    // order. Ether has no item behind it, so it goes out with id 0, which the hover handler
    // ignores.
    auto push = [&](const ResultLine& line, bool isEther) {
        Scaleform::GFx::Value object;
        movie->CreateObject(&object);
        object.SetMember("sIconPath", Scaleform::GFx::Value(isEther ? std::wstring(L"Icon/Item/Goods/Goods_Ether.png") : line.iconPath));
        object.SetMember("sGradePath", Scaleform::GFx::Value(line.gradePath));
        object.SetMember("sItemName", Scaleform::GFx::Value(line.name));
        object.SetMember("nQuantity", Scaleform::GFx::Value(isEther ? 1 : line.count));
        // Goes through the unsigned type first, so that an id above the signed range does not
        // reach the movie as a negative number.
        object.SetMember("nID", Scaleform::GFx::Value(isEther ? 0.0 : static_cast<double>(static_cast<std::uint32_t>(line.itemId))));
        object.SetMember("nRank", Scaleform::GFx::Value(isEther ? 1 : line.grade));
        object.SetMember("bEther", Scaleform::GFx::Value(isEther));
        list.PushBack(object);
        m_Shown.push_back(line);
    };
    // The ether amount is part of the name, not the quantity: 250 ether gives the label text after
    // "250 " and a quantity of 1. It is pushed before the item loop so that it stands first.
    if (ether > 0) {
        const TB_UI_STRING* label = CTableManager::FindUIString(kEtherLabelText);
        wchar_t text[64];
        std::swprintf(text, 64, L"%d %ls", static_cast<int>(ether), label ? label->text.c_str() : L"");
        ResultLine etherLine;
        etherLine.name = text;
        etherLine.count = 1;
        etherLine.grade = 1;
        push(etherLine, true);
        DisassemblyChatLine(etherLine.name);
    }
    for (const auto& [id, line] : lines) {
        push(line, false);
        wchar_t text[128];
        // A line named Ore with count 5 reads "OreX5" in the chat.
        std::swprintf(text, 128, L"%lsX%d", line.name.c_str(), line.count);
        DisassemblyChatLine(text);
    }
    root->Invoke("SetResult", {list});
    InvokeRoot("SetAnimation", {true});
    // Shown once: an old result never comes back with its chat lines.
    m_Pending.clear();
}

void DisAssembleRewardDlg_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    if (!m_Pending.empty() && GetRootValue()) {
        // SetResult changes m_Pending while it works, so it is given a copy instead of a reference
        // to that same vector.
        const std::vector<STDisassembleEntry> pending = m_Pending;
        SetResult(pending);
    }
}

// A closed window returns false and leaves the key unused.
bool DisAssembleRewardDlg_cl::OnEscKey() {
    if (!IsOpen()) return false;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kDisassemblyWindow, nullptr);
    return true;
}

void DisAssembleRewardDlg_cl::Close() {
    InGameWindow_cl::Close();
    InvokeRoot("SetAnimation", {false});
}

ScaleformListenerResult_t* DisAssembleRewardDlg_cl::OnClickDARConfirmbtn(VOnExternalInterfaceCall*) {
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kDisassemblyWindow, nullptr);
    return nullptr;
}

ScaleformListenerResult_t* DisAssembleRewardDlg_cl::onOverDisassembleItem(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    // Ids of 0 or below, such as the ether line's, are stopped before the cast to unsigned and
    // show no tooltip.
    const TB_ITEM* row = id > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(id)) : nullptr;
    if (!row) return nullptr;
    m_dwState |= eDialogState_SlotHover;
    if (ToolTip_cl* tooltip = GetToolTip()) {
        const TB_ITEM copy = *row;
        tooltip->ShowItemTooltipByData(copy);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return nullptr;
}

ScaleformListenerResult_t* DisAssembleRewardDlg_cl::onOutDisassembleItem(VOnExternalInterfaceCall*) {
    m_dwState &= ~eDialogState_SlotHover;
    RemoveShownTooltip();
    return nullptr;
}
