// The tooltip window: its clips, its three movie callbacks, the show frame
// every tooltip goes through, the removal, and the text, value, indexed,
// booster, skill and card show operations.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CBoosterEffectManager.h"
#include "Combat/CMySkillList.h"
#include "System/CStringUtil.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BOOSTER.h"
#include "Table/Rows/TB_BOOSTER_SCRIPT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/ToolTipData.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"
#include "UI/Framework/VUserInterfaceMovie.h"
#include "Table/Rows/TB_DIVERGENCE.h"

namespace ToolTipWindow {
constexpr int kChatWindow = 9;
constexpr int kMarketWindow = 64;
constexpr std::uint32_t kNoMarketSearchTradeKind = 2;
constexpr std::uint32_t kMarketSearchText = 16875;
// The two 24s are unrelated: this one is a tooltip string id, the next an index into floatStats.
// Changing one does not call for changing the other.
constexpr std::uint32_t kRatioTooltip = 24;
constexpr int kRatioStat = 24;
// Indexed by the category of ShowIndexedTooltip. The ids are not continuous: category 5 is 30042
// and category 6 is 30044, so the row cannot be computed as 30037 plus the category.
constexpr std::uint32_t kIndexedRows[] = {30037, 30038, 30039, 30040, 30041, 30042, 30044};
// The loop bound for the effect arrays of a booster row, which ShowBoosterSections reads through
// bare pointers; it must not exceed their length.
constexpr int kBoosterEntries = 8;
constexpr std::uint32_t kHoursText = 28194, kMinutesText = 28195, kSecondsText = 38000;

InGamePanel_cl* Panel() { return GetInGamePanel(); }
}  // namespace ToolTipWindow

ToolTip_cl::ToolTip_cl() = default;

// The preview is held by a raw pointer and has to be freed by hand; the clip values free
// themselves through their unique_ptr.
ToolTip_cl::~ToolTip_cl() { DeleteSkillPreview(); }

// The table has static storage, so the returned span stays valid after the call.
std::span<const UICallbackEntry> ToolTip_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UICallback<&ToolTip_cl::onLoadTooltip>("onLoadTooltip", "o?*"),
        UICallback<&ToolTip_cl::onClickTooltipClose>("onClickTooltipClose", "*"),
        UICallback<&ToolTip_cl::onClickTooltipExchangeSearch>("onClickTooltipExchangeSearch", "*"),
    };
    return kTable;
}

// The clip array must exist before the movie reports its clips, because onLoadTooltip ignores a
// clip when there is no array. Until a clip is reported its value is undefined and InvokeClip
// returns false for it.
void ToolTip_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName("ToolTip");
    m_pClipValues = std::make_unique<Scaleform::GFx::Value[]>(kClips);
}

// Once the values are released, GetClipValue returns the undefined value and InvokeClip returns
// false, so late calls do not reach old movie objects.
void ToolTip_cl::Destroy() {
    InGameWindow_cl::Destroy();
    ReleaseClipValues();
}

void ToolTip_cl::ReleaseClipValues() { m_pClipValues.reset(); }

// Returns a reference to a shared undefined value when there is no array or the index is outside 0
// to kClips - 1, so callers need no null test.
const Scaleform::GFx::Value& ToolTip_cl::GetClipValue(int clip) const {
    static const Scaleform::GFx::Value kUndefined;
    if (!m_pClipValues || clip < 0 || clip >= kClips) return kUndefined;
    return m_pClipValues[static_cast<std::size_t>(clip)];
}

// Every layout reaches the movie through here. A bad index, a missing array or a clip that is not
// loaded yet gives false without a call; the show methods ignore the result, so such a step is
// simply skipped.
bool ToolTip_cl::InvokeClip(int clip, const char* function, const std::vector<Scaleform::GFx::Value>& args) {
    if (!m_pClipValues || clip < 0 || clip >= kClips) return false;
    const Scaleform::GFx::Value& value = m_pClipValues[static_cast<std::size_t>(clip)];
    if (!value.IsObject() && !value.IsDisplayObject()) return false;
    return value.Invoke(function, nullptr, args.data(), static_cast<unsigned>(args.size()));
}

// ---- Movie callbacks

ScaleformListenerResult_t* ToolTip_cl::onLoadTooltip(VOnExternalInterfaceCall* call) {
    // The index is the movie's number: only 1 to 3 name a clip.
    int index = 0;
    if (!UIArgInRange(call, 1, 1, kClips, index) || !m_pClipValues) return nullptr;
    // Argument 0 is the clip object and argument 1 its number, which counts from 1 while the array
    // counts from 0: number 3 goes to element 2. A clip that loads again replaces its old value.
    m_pClipValues[static_cast<std::size_t>(index - 1)] = call->m_pArgs[0].GetGFxValue();
    // The preview bitmap is tied to the first clip, the one ShowSkillMovie is invoked on.
    if (index == 1)
        RegisterSkillMovieBitmap();
    return nullptr;
}

// Hands the closing over to the chat window; the tooltip's own state is not changed in this
// method.
ScaleformListenerResult_t* ToolTip_cl::onClickTooltipClose(VOnExternalInterfaceCall*) {
    InGamePanel_cl* panel = ToolTipWindow::Panel();
    if (auto* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(ToolTipWindow::kChatWindow) : nullptr)
        chat->ShowLinkTooltip(false, nullptr);
    return nullptr;
}

ScaleformListenerResult_t* ToolTip_cl::onClickTooltipExchangeSearch(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 1) return nullptr;
    InGamePanel_cl* panel = ToolTipWindow::Panel();
    auto* market = panel ? panel->GetDialogAs<ExchangeDialog_cl>(ToolTipWindow::kMarketWindow) : nullptr;
    if (!market) return nullptr;
    const auto itemId = static_cast<std::uint32_t>(UIArgInt(call, 0));
    // An open market window takes the item at once. For a closed one the item is stored before the
    // toggle, so it is already in place when the window opens.
    if (market->IsOpen()) {
        market->PreviewItem(itemId);
    } else {
        market->SetPendingSearchItem(itemId);
        panel->Toggle(ToolTipWindow::kMarketWindow, nullptr);
    }
    return nullptr;
}

// ---- The show frame

bool ToolTip_cl::BeginShow() {
    // A pinned item tooltip blocks every other tooltip until RemoveTooltip is called with force.
    // On true the previous tooltip is gone and the state is None, so a caller that gives up later
    // leaves no tooltip on screen.
    if (m_iState == eTooltipState_PinnedItem) return false;
    RemoveTooltip(false);
    return true;
}

// The last step of a show: the panel is told first, then the state is recorded. Without a panel
// the tooltip is not marked as shown, and the state stays None.
void ToolTip_cl::CompleteShow(int state, std::uint64_t serial) {
    VSmartPtr<VScaleformValue> panel = GetInGamePanelValue();
    if (!panel) return;
    panel->Invoke("SetTooltipComplete");
    MarkShown(state, serial);
}

void ToolTip_cl::MarkShown(int state, std::uint64_t itemSerial) {
    m_iState = state;
    m_uTooltipFlags |= kFlagShown;
    m_uShownItemSerial = itemSerial;
}

// Without force a pinned item tooltip survives this call. With force any tooltip goes.
void ToolTip_cl::RemoveTooltip(bool force) {
    if (!force && m_iState == eTooltipState_PinnedItem) return;
    // The panel is called only for a tooltip that was marked as shown. The flag and the serial are
    // cleared even when the panel no longer exists.
    if (m_uTooltipFlags & kFlagShown) {
        if (VSmartPtr<VScaleformValue> panel = GetInGamePanelValue()) panel->Invoke("RemoveTooltip");
        m_uTooltipFlags &= ~kFlagShown;
        m_uShownItemSerial = 0;
    }
    // This part runs even if nothing was marked as shown, so a show that stopped before
    // CompleteShow leaves neither key flags nor a running preview behind.
    m_iState = eTooltipState_None;
    m_bDetailKey = m_bDescriptionKey = m_bDetailShown = m_bDescriptionShown = false;
    DeleteSkillPreview();
}

void ToolTip_cl::SetSkillPreviewMovie(VUserInterfaceMovie* movie) {
    // Setting the current movie again must do nothing; otherwise the delete below would free the
    // very object that is then stored.
    if (movie == m_pSkillPreview) return;
    DeleteSkillPreview();
    m_pSkillPreview = movie;
}

// Can be called repeatedly: a null pointer returns early, and the pointer is cleared after the
// delete. The movie is stopped while it still exists.
void ToolTip_cl::DeleteSkillPreview() {
    if (!m_pSkillPreview) return;
    m_pSkillPreview->Stop();
    delete m_pSkillPreview;
    m_pSkillPreview = nullptr;
}

// ---- Text tooltips

void ToolTip_cl::SetInfoToolTip(const std::wstring& title, const std::wstring& text) {
    InvokeClip(0, "SetInfoToolTip", {Scaleform::GFx::Value(title), Scaleform::GFx::Value(text)});
}

void ToolTip_cl::ShowTextTooltip(const std::wstring& title, const std::wstring& text) {
    // The old tooltip is removed before the panel is checked, so a failed show still hides what
    // was there.
    if (!BeginShow()) return;
    if (!GetInGamePanelValue()) return;
    SetInfoToolTip(title, text);
    InvokeClip(0, "SetTooltipBG");
    CompleteShow(eTooltipState_Text);
}

void ToolTip_cl::ShowTextTooltipRecord(const TB_TOOLTIP_STRING& row) { ShowTextTooltip(row.title, row.body); }

void ToolTip_cl::ShowValueTooltip(std::uint32_t tooltipId) {
    if (!BeginShow()) return;
    // Id 0 is treated as no row. The lookup comes after BeginShow, so an unknown id also closes
    // the current tooltip.
    const TB_TOOLTIP_STRING* row = tooltipId ? CTableManager::FindTooltipString(tooltipId) : nullptr;
    if (!row || !GetInGamePanelValue()) return;
    std::wstring body = row->body;
    if (tooltipId == ToolTipWindow::kRatioTooltip) {
        // Without the own player, or with a level and stat of 0, the share
        // is 0 (no division by zero).
        float percent = 0.0f;
        if (const CMyPlayer* me = GetMyPlayer()) {
            const float v = me->GetServerNotice().floatStats[ToolTipWindow::kRatioStat];
            // The share is v / (50 * level + v). At level 40 with v = 500 the divisor is 2000 +
            // 500 = 2500, which gives 20 percent.
            const float divisor = 50.0f * static_cast<float>(me->GetLevel()) + v;
            if (divisor != 0.0f) percent = v / divisor * 100.0f;
        }
        const std::wstring number = CGeneral::GetInstance().FormatFixedPoint(percent, 2, true, false);
        body = FormatTextW(body, {number.c_str()});
    }
    SetInfoToolTip(row->title, body);
    InvokeClip(0, "SetTooltipBG");
    CompleteShow(eTooltipState_TooltipString);
}

void ToolTip_cl::ShowIndexedTooltip(int category, int percent) {
    if (!BeginShow()) return;
    // Rejects a category outside 0 to 6 before the cast to an unsigned index.
    if (category < 0 || category >= static_cast<int>(std::size(ToolTipWindow::kIndexedRows))) return;
    const TB_TOOLTIP_STRING* row =
        CTableManager::FindTooltipString(ToolTipWindow::kIndexedRows[static_cast<std::size_t>(category)]);
    if (!row || !GetInGamePanelValue()) return;
    // The temporary number string lives until the end of this full statement, so the pointer taken
    // from it is valid while FormatTextW runs.
    SetInfoToolTip(row->title, FormatTextW(row->body, {std::to_wstring(percent).c_str()}));
    InvokeClip(0, "SetTooltipBG");
    CompleteShow(eTooltipState_IndexedString);
}

// ---- Boosters

void ToolTip_cl::ShowBoosterSections(std::uint16_t boosterId, const std::vector<std::wstring>& remaining) {
    const TB_BOOSTER* booster = CTableManager::FindBooster(boosterId);
    const TB_BOOSTER_SCRIPT* script = booster ? CTableManager::FindBoosterScript(booster->scriptId) : nullptr;
    // These tests come before BeginShow: an unknown booster leaves the current tooltip on screen,
    // unlike the text tooltips, which remove it first.
    if (!script || !GetInGamePanelValue()) return;
    if (!BeginShow()) return;
    SetInfoToolTip(script->markedText, script->optionText);
    const std::uint8_t* flags = booster->effectTypes;
    const std::uint8_t* percent = booster->effectPercents;
    const float* values = booster->effectValues;
    const std::uint16_t* texts = booster->effectTexts;
    // The entries listed end one after the last entry whose flag byte is 0.
    int listed = 0;
    // Runs through all entries because a later 0 extends the list. Flags 0, 1, 0 followed by
    // non-zero bytes give listed = 3, so the entry with flag 1 in between is listed as well. With
    // no 0 at all the list is empty.
    for (int k = 0; k < ToolTipWindow::kBoosterEntries; ++k)
        if (flags[k] == 0) listed = k + 1;
    Scaleform::GFx::Value lines, third;
    CreatePanelMovieArray(lines, true);
    CreatePanelMovieArray(third, true);
    for (int k = 0; k < listed; ++k) {
        double v = values[k];
        // Values marked as percent are stored as fractions: 0.15 becomes 15 before it is put into
        // the text.
        if (percent[k] == 1) v *= 100.0;
        const std::wstring line = FormatUITextNumberW(texts[k], ToolTipNumbers::Saturate(v));
        // An entry whose text comes out empty adds no line, so the array can be shorter than
        // listed.
        if (!line.empty()) lines.PushBack(Scaleform::GFx::Value(line));
    }
    for (const std::wstring& text : remaining) third.PushBack(Scaleform::GFx::Value(text));
    InvokeClip(0, "SetItemOption", {Scaleform::GFx::Value(false), lines, third, Scaleform::GFx::Value()});
    InvokeClip(0, "SetTooltipBG");
    CompleteShow(eTooltipState_Booster);
}

// Passes one empty line as the remaining time, so the third section holds a single empty entry and
// not an empty array.
void ToolTip_cl::ShowBoosterTooltip(std::uint16_t boosterId) { ShowBoosterSections(boosterId, {std::wstring()}); }

void ToolTip_cl::ShowActiveBoosterTooltip(std::uint16_t boosterId) {
    const BoosterState* running = CBoosterEffectManager::GetInstance().FindBooster(boosterId);
    // A booster that is not running returns before anything is removed, so the current tooltip
    // stays.
    if (!running) return;
    const std::int64_t t = running->m_nRemainSeconds;
    std::wstring text;
    if (t > 0) {
        const CStringUtil& strings = *CStringUtil::GetInstance();
        // Appends one unit and skips it when it is 0, so 3600 seconds shows hours only. The upper
        // limit keeps the cast to 32 bits in range; it can matter only for the hours, as minutes
        // and seconds stay below 60.
        const auto part = [&](std::uint32_t id, std::int64_t n) {
            if (n <= 0) return;
            const std::wstring number = strings.IntToWString(static_cast<std::int32_t>(std::min<std::int64_t>(n, 2147483647)));
            text += FormatUITextW(id, {number.c_str()});
        };
        // For 3725 seconds: 3725 / 3600 = 1 hour, the rest of 125 / 60 = 2 minutes, and 3725 % 60
        // = 5 seconds.
        part(ToolTipWindow::kHoursText, t / 3600);
        part(ToolTipWindow::kMinutesText, (t % 3600) / 60);
        part(ToolTipWindow::kSecondsText, t % 60);
    }
    std::vector<std::wstring> third;
    // With no time left the list stays empty and the third section gets no entry at all.
    if (t > 0) third.push_back(text);
    ShowBoosterSections(running->nBoosterId, third);
}

// ---- Skill and card frames: their layouts come with the skill tooltips.

void ToolTip_cl::ShowSkillTooltip(const SkillSlotRecord& record) {
    // Has to run before the layout: it deletes the old preview, and after BuildSkillTooltip it
    // would delete the video that was just started.
    if (!BeginShow()) return;
    BuildSkillTooltip(record);
    CompleteShow(eTooltipState_Skill);
}

void ToolTip_cl::ShowSkillPropertyTooltip(const SkillSlotRecord& record, int firstDivergence) {
    if (!BeginShow()) return;
    if (!GetInGamePanelValue()) return;
    // The slot's learned step when it belongs to the chain of the first
    // step; else the first step.
    const TB_DIVERGENCE* first =
        firstDivergence > 0 ? CTableManager::FindDivergence(static_cast<std::uint32_t>(firstDivergence)) : nullptr;
    const TB_DIVERGENCE* learned = record.divergence ? CTableManager::FindDivergence(record.divergence) : nullptr;
    // Both rows must exist and share a group. A learned step at level 3 of 5 is drawn with mode 2,
    // one at 5 of 5 with mode 1.
    if (learned && first && learned->groupId == first->groupId)
        BuildSkillPropertyTooltip(learned, learned->level < learned->maxLevel ? 2 : 1);
    else
        BuildSkillPropertyTooltip(first, 0);
    CompleteShow(eTooltipState_SkillProperty);
}

// The second card is optional and goes to clip 2. flag reaches only that card; the first one gets
// 0.
void ToolTip_cl::ShowAkashicTooltip(const VUserInterfaceCard& card, const VUserInterfaceCard* second, std::uint32_t,
                                    std::uint8_t flag) {
    if (!BeginShow()) return;
    BuildAkashicTooltip(0, card, 0);
    if (second) BuildAkashicTooltip(2, *second, flag);
    CompleteShow(eTooltipState_AkashicCard);
}

// ---- Item tooltips

void ToolTip_cl::ShowItemTooltip(const VUserInterfaceItem& slot, const SocketList* sockets,
                                 const STItemBroachInfo* brooches, const VUserInterfaceItem* compared,
                                 const SocketList* comparedSockets, int mode, const PackageContents* package,
                                 std::uint32_t, std::uint32_t, bool noSocketAndUpgrade) {
    VSmartPtr<VScaleformValue> panel = GetInGamePanelValue();
    // Makes the same pinned test as BeginShow but checks the panel first, so without a panel the
    // current tooltip is not removed.
    if (!panel || m_iState == eTooltipState_PinnedItem) return;
    RemoveTooltip(false);
    // By now the old tooltip is gone, so a slot without an item row ends with no tooltip.
    if (!slot.GetItemRow()) return;
    BuildItemTooltip(slot, sockets, brooches, compared, comparedSockets, mode, noSocketAndUpgrade, package);
    m_uTooltipFlags |= kFlagShown;
    panel->Invoke("SetTooltipComplete");
    // Only eMode_Pinned makes the tooltip pinned. From here on BeginShow refuses other tooltips,
    // and the buttons below are added.
    m_iState = mode == eMode_Pinned ? eTooltipState_PinnedItem : eTooltipState_Item;
    if (m_iState == eTooltipState_PinnedItem) {
        InvokeClip(0, "SetTooltipCloseBtn");
        const TB_ITEM* row = CTableManager::FindItem(slot.GetItemId());
        // Trade kind 2 gets the close button but no market search button. The item id sent here is
        // a value the movie can hand back to onClickTooltipExchangeSearch.
        if (row && row->tradeKind != ToolTipWindow::kNoMarketSearchTradeKind)
            InvokeClip(0, "SetExchangeSearchBtn",
                       {Scaleform::GFx::Value(slot.GetItemId()), Scaleform::GFx::Value(GetUITextW(ToolTipWindow::kMarketSearchText))});
    }
    // Remembers which item is shown; RemoveTooltip sets it back to 0.
    m_uShownItemSerial = static_cast<std::uint64_t>(slot.GetItemData().serial);
}

void ToolTip_cl::ShowTemporarySlotTooltip(const STItemInfo& record, const SocketList* sockets,
                                          const STItemBroachInfo* brooches, const VUserInterfaceItem* compared,
                                          const SocketList* comparedSockets, int mode, const PackageContents* package,
                                          bool noSocketAndUpgrade) {
    // The slot lives only for this call, so nothing reached from ShowItemTooltip may keep a
    // pointer to it. If Init fails, the current tooltip stays.
    VUserInterfaceItem temporary;
    if (!temporary.Init(-1, -1, -1, record, VUserInterfaceItem::kDefaultContainer, true)) return;
    ShowItemTooltip(temporary, sockets, brooches, compared, comparedSockets, mode, package, 0, 0, noSocketAndUpgrade);
}

void ToolTip_cl::ShowItemTooltipById(const STItemInfo& record, const SocketList* sockets,
                                     const STItemBroachInfo* brooches, const VUserInterfaceItem* compared,
                                     const SocketList* comparedSockets, int mode, const PackageContents* package,
                                     std::uint32_t, std::uint32_t) {
    // The sign is tested before the cast, since -1 would turn into the id 4294967295. An unknown
    // item returns without touching the current tooltip.
    if (record.itemId < 0 || !CTableManager::FindItem(static_cast<std::uint32_t>(record.itemId))) return;
    ShowTemporarySlotTooltip(record, sockets, brooches, compared, comparedSockets, mode, package, false);
    if (m_uTooltipFlags & kFlagShown) m_uShownItemSerial = static_cast<std::uint64_t>(record.serial);
}

// The windows' slot refresh after an item change.
void RefreshInGameDialogSlots(int firstType, int secondType) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    // Both types are handled alike, and a type without a dialog is skipped. Passing the same type
    // twice refreshes that dialog twice.
    for (int type : {firstType, secondType}) {
        QuillmarchDialogBase_cl* dialog = panel->SearchDialog(type);
        // Only a dialog with the slot hover bit set is refreshed.
        if (dialog && (dialog->GetState() & eDialogState_SlotHover)) dialog->RefreshSelectedSlot();
    }
}

// ---- The detail and description keys

bool ToolTip_cl::OnTooltipKey(int key, int kind) {
    // The keys work only on item tooltips, pinned or not. In any other state the method returns
    // false and changes nothing.
    if (m_iState != eTooltipState_Item && m_iState != eTooltipState_PinnedItem) return false;
    if (key != kDetailKey && key != kDescriptionKey) return false;
    const bool detail = key == kDetailKey;
    // A reference, so the assignments below change the member of whichever key was given.
    bool& shown = detail ? m_bDetailShown : m_bDescriptionShown;
    if (kind == 0) {
        // The section opens only if its key flag is set and it is not open yet, so repeated calls
        // with kind 0 invoke the movie once. The result is true even when nothing opens.
        if ((detail ? m_bDetailKey : m_bDescriptionKey) && !shown) {
            shown = true;
            detail ? SetDetailInfoVisible(true) : SetDescriptionInfoVisible(true);
        }
        return true;
    }
    if (kind == 1) {
        // Hides only what was shown and does not look at the key flag, so kind 1 without an
        // earlier opening leaves the movie alone.
        if (shown) {
            shown = false;
            detail ? SetDetailInfoVisible(false) : SetDescriptionInfoVisible(false);
        }
        return true;
    }
    return false;
}

void ToolTip_cl::SetDetailInfoVisible(bool visible) { InvokeClip(0, "ShowDetailInfo", {Scaleform::GFx::Value(visible)}); }

void ToolTip_cl::SetDescriptionInfoVisible(bool visible) {
    InvokeClip(0, "ShowDescriptionInfo", {Scaleform::GFx::Value(visible)});
}
