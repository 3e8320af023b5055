/*
 * Keeps at most one card waiting for the movie: PlayUseEffect either shows the image at once or
 * parks the card id and asks the in-game panel to load the movie, and ProcessToggleReservation
 * plays the parked card through the same method.
 */
#include "UI/Dialog/Cards/AkashicUseUI_cl.h"

#include "Manager/CUISoundManager.h"
#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

QM_REGISTER_INGAME_UI(AkashicUseUI_cl);

std::span<const UICallbackEntry> AkashicUseUI_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadAkashicEffect")};
    return kTable;
}

void AkashicUseUI_cl::Create() {
    QuillmarchUIBase_cl::Create();
    SetRootValueName("AkashicEffect");
}

void AkashicUseUI_cl::PlayUseEffect(const TB_AKASHIC_RECORDS* card) {
    if (!card) return;
    if (!IsLoaded()) {
        // The reservation keeps the card id: the row is looked up again
        // when the movie has loaded.
        m_uReservedCardId = card->key;
        ReserveToggle(2, kHudPosition, nullptr);
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->LoadDialogUI(kHudPosition);
        return;
    }
    SetAkashicEffectShow(UIManager::WideToString(GetAkashicCardImageNameW(*card).c_str()) + ".png");
}

void AkashicUseUI_cl::ProcessToggleReservation() {
    CDebugLog::ShowLog(0, "AkashicUseUI_cl::ProcessToggleReservation()");
    const std::uint32_t cardId = m_uReservedCardId;
    // Cleared before the replay, because PlayUseEffect stores the id again if the movie is still
    // not loaded; clearing afterwards would wipe that new reservation.
    m_uReservedCardId = 0;
    if (cardId != 0) PlayUseEffect(CTableManager::FindAkashicRecords(cardId));
}

void AkashicUseUI_cl::SetAkashicEffectShow(const std::string& path) {
    if (!GetRootValue()) return;
    InvokeRoot("SetAkashicEffectShow", {TextConvert::Utf8ToWide(path)});
    CUISoundManager::PlayActSound("Akashic_Records_Use", 4);
}
