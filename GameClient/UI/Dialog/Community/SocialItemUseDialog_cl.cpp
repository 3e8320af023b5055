/*
 * Takes over the social item object the local player uses, shows it in the movie and counts its
 * remaining time down on the server clock. The object's values are copied into fields and the
 * object itself is not kept, so Refresh, Update and the tooltip work from those fields.
 * SetSocialItemObject sets the active flag that lets Refresh draw and Update count, and Reset
 * clears it. The stop paths only send a request; the fields stay as they are until Close or
 * Destroy resets them.
 */
#include "UI/Dialog/Community/SocialItemUseDialog_cl.h"

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"

QM_REGISTER_INGAME_UI(SocialItemUseDialog_cl);

namespace {

// The name text id of a tb_Social_Item row.

// The server clock in seconds; false while the client has none.
bool SocialServerNow(std::int64_t& now) {
    // The validity check comes first and leaves the caller's value untouched on failure, so
    // callers start with their own default.
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    if (!clock.IsValid()) return false;
    now = clock.GetServerTime();
    return true;
}

// Sends the request and drops the result. No field changes here, so the window goes on showing the
// use after the call.
void SendSocialStop(std::uint32_t objectId) {
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_SOCIAL_ITEM_STOP(objectId);
}

}  // namespace

std::span<const UICallbackEntry> SocialItemUseDialog_cl::CallbackTable() {
    using D = SocialItemUseDialog_cl;
    // The array must be static, because the returned span points into it after the function has
    // ended.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadSocialItem"),
        UICallback<&D::onOverSocialItem>("onOverSocialItem", "*"),
        UICallback<&D::OnToolTipOut>("onOutSocialItem", "*"),
        UICallback<&D::onClickSocialClose>("onClickSocialClose", "*"),
    };
    return kTable;
}

// Touches only the fields, not the movie. The constructor, Destroy and Close share it, so a new
// field needs its default here.
void SocialItemUseDialog_cl::Reset() {
    m_bActive = false;
    m_dwSocialObjectId = 0;
    m_iItemId = 0;
    m_wSocialItemKey = 0;
    m_i64DurationSeconds = 0;
    m_i64StartServerTime = 0;
    m_bStartKnown = false;
    m_iShownHours = 0;
    m_iShownMinutes = 0;
    m_bHasFreeSlot = false;
    m_iUserCount = 0;
    m_iMaxUsers = 0;
}

void SocialItemUseDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    Reset();
}

void SocialItemUseDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    UnregisterCallbacks();
}

void SocialItemUseDialog_cl::ProcessToggleReservation() {
    // Taken before the base call, so that whatever the base does to the index or the open state
    // cannot change the answer.
    const bool reserved = m_iReservedToggleIndex != -1 && !IsOpen();
    InGameWindow_cl::ProcessToggleReservation();
    if (reserved) Refresh();
}

void SocialItemUseDialog_cl::SetSocialItemObject(const CSocialItemObject* object) {
    if (!object) return;
    m_dwSocialObjectId = object->GetID();
    m_iItemId = static_cast<std::int32_t>(object->GetItemId());
    m_wSocialItemKey = object->GetSocialItemId();
    // The remaining time is divided by 1000 and the fraction dropped: 5399500 gives 5399 seconds,
    // which is shown as 1 hour 29 minutes.
    m_i64DurationSeconds = object->GetRemainTime() / 1000;
    std::int64_t now = 0;
    m_bStartKnown = SocialServerNow(now);
    // A start of 0 means nothing by itself; m_bStartKnown tells whether it counts, and Update
    // fills it in later if needed.
    m_i64StartServerTime = m_bStartKnown ? now : 0;
    m_iShownHours = static_cast<int>(m_i64DurationSeconds / 3600);
    m_iShownMinutes = static_cast<int>((m_i64DurationSeconds % 3600) / 60);
    m_iUserCount = object->GetUserCount();
    m_iMaxUsers = object->GetMaxUsers();
    m_bHasFreeSlot = object->HasFreePlace();
    // Set last, once the fields that Refresh and Update read are filled.
    m_bActive = true;
}

void SocialItemUseDialog_cl::UpdateUserCount(bool hasFreeSlot, int userCount, int maxUsers) {
    // Stored as well as sent, so a later Refresh hands the movie the same numbers.
    m_bHasFreeSlot = hasFreeSlot;
    m_iUserCount = userCount;
    m_iMaxUsers = maxUsers;
    InvokeRoot("UpdateSocialUserNum", {hasFreeSlot, userCount, maxUsers});
}

void SocialItemUseDialog_cl::Refresh() {
    // Without an object taken over nothing is drawn. The request then carries the stored id, which
    // is 0 after Reset.
    if (!m_bActive) {
        SendSocialStop(m_dwSocialObjectId);
        return;
    }
    // The id is signed here and unsigned in the table, so a negative one is refused before the
    // cast would turn it into a large valid-looking number. A missing row is no error: icon and
    // name become empty and the grade 0.
    const TB_ITEM* item = m_iItemId >= 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(m_iItemId)) : nullptr;
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    const std::wstring icon = script ? script->iconName + L".png" : std::wstring();
    const std::wstring mask = UIManager::GetSlotMaskIconPathW(item ? item->grade : 0);
    const TB_SOCIAL_ITEM* social = CTableManager::FindSocialItem(m_wSocialItemKey);
    const std::wstring name = social ? GetUITextW(social->nameTextId) : std::wstring();
    const std::wstring label = GetUITextW(kLabelText);
    // Sends the stored hours and minutes, the same pair Update compares with, so the movie and the
    // fields agree.
    InvokeRoot("InitSocialItem", {icon, mask, name, label, m_iShownHours, m_iShownMinutes, m_bHasFreeSlot,
                                  m_iUserCount, m_iMaxUsers});
}

bool SocialItemUseDialog_cl::StopIfActive() {
    if (!IsOpen() || !m_bActive) return false;
    SendSocialStop(m_dwSocialObjectId);
    return true;
}

void SocialItemUseDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    InGamePanel_cl* panel = GetInGamePanel();
    // The first pass only binds the tooltip and sets the flag. It returns before the object is
    // taken over or anything is drawn; ProcessToggleReservation calls Refresh itself after a
    // reserved opening.
    if (!(m_dwState & eDialogState_Initialized)) {
        if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        m_dwState |= eDialogState_Initialized;
        return;
    }
    CMyPlayer* me = GetMyPlayer();
    // Looks the object up only if none was handed over yet. Taking an active one over again would
    // restart its countdown.
    if (me && me->GetSocialItemID() != 0 && !m_bActive && g_pObjectMng) {
        if (CSocialItemObject* object = g_pObjectMng->GetSocialItemObject(me->GetSocialObjectID())) {
            HeadUpDisplay_cl* hud = panel ? panel->GetDialogAs<HeadUpDisplay_cl>(InGameWindowIndex::kHeadUpDisplay)
                                          : nullptr;
            if (hud) hud->RemoveDropTarget(object->GetID());
            SetSocialItemObject(object);
        }
    }
    Refresh();
}

void SocialItemUseDialog_cl::Close() {
    Reset();
    InGameWindow_cl::Close();
}

void SocialItemUseDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    // The countdown needs both an active use and an open window; the elapsed time comes from the
    // clock and not from summed frames, so skipped frames lose nothing.
    if (!m_bActive || !IsOpen()) return;
    std::int64_t now = 0;
    std::int64_t remaining = m_i64DurationSeconds;
    if (SocialServerNow(now)) {
        if (!m_bStartKnown) {
            // The use was taken over before the server's clock was known:
            // it counts from the first frame that knows it.
            m_i64StartServerTime = now;
            m_bStartKnown = true;
        }
        // With a duration of 5400, a start of 1000 and a clock of 1090, 5310 seconds remain, shown
        // as 1 hour 28 minutes.
        remaining = m_i64DurationSeconds - (now - m_i64StartServerTime);
    }
    const auto low = static_cast<std::int32_t>(remaining);
    const int hours = low / 3600;
    const int minutes = (low % 3600) / 60;
    // Seconds are not shown, so the movie is called only when the hour or minute changes.
    if (hours == m_iShownHours && minutes == m_iShownMinutes) return;
    m_iShownHours = hours;
    m_iShownMinutes = minutes;
    InvokeRoot("UpdateSocialRemainTime", {hours, minutes});
}

ScaleformListenerResult_t* SocialItemUseDialog_cl::onOverSocialItem(VOnExternalInterfaceCall*) {
    InGamePanel_cl* panel = GetInGamePanel();
    // No tooltip appears while an item is being dragged.
    if (panel && panel->IsDragging(true)) return nullptr;
    const TB_ITEM* item = m_iItemId >= 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(m_iItemId)) : nullptr;
    if (!item) return nullptr;
    m_dwState |= eDialogState_SlotHover;
    RemoveShownTooltip();
    ShowItemToolTip(*item);
    return nullptr;
}

ScaleformListenerResult_t* SocialItemUseDialog_cl::onClickSocialClose(VOnExternalInterfaceCall*) {
    SendSocialStop(m_dwSocialObjectId);
    return nullptr;
}
