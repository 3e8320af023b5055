// The other player's information window: priming, the fill in its order,
// the profile, the emblems, the hovers, opening and closing.
#include "UI/Dialog/Character/AnotherInfoDialog_cl.h"

#include <algorithm>
#include <cstring>

#include "Engine/VInputCallbacks.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CAchievementManager.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CRankingManager.h"
#include "Manager/CUISoundManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ACHIEVEMENT_EMBLEM.h"
#include "Table/Rows/TB_ECHELON.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "UI/Dialog/Character/AnotherInfoFormats.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

// Shows another character's data in an in-game window. The SetFrom... methods and SetFriendInfo
// store what is known so far, and m_bFillPending records that the movie still has to be filled.
// SetCharacterInfo keeps the server record and runs _Fill only when that flag is set and the movie
// root exists; ProcessToggleReservation passes the kept record in again, which completes a fill
// that had to wait. The hover handlers share m_pToolTip and the hover and tooltip bits of
// m_dwState, while the emblems take their own path from m_Progress to the movie.
QM_REGISTER_INGAME_UI(AnotherInfoDialog_cl);

namespace AnotherInfoProfile {

// Open passes these by position to "SetEquipText", so the order 105, 107, 106 is part of the call
// and must not be sorted.
constexpr std::uint32_t kEquipTexts[] = {105, 107, 106};
// One positional argument of "SetText" per entry: moving, adding or dropping an id shifts every
// label after it.
constexpr std::uint32_t kTexts[] = {55,    105,   106, 902,   53209, 53210, 53208, 30206,
                                    49630, 910,   911, 30201, 1500,  1502,  1501};
constexpr std::uint32_t kPvpPointsText = 1530;
constexpr std::uint32_t kEchelonTooltip = 1002;
// The tooltip id the movie sends and the stat id below are both 24 but belong to different tables:
// one selects a TB_TOOLTIP_STRING row, the other an entry of m_Shown.
constexpr std::uint32_t kRatioTooltip = 24;
constexpr int kRatioStat = 24;
// The emblem row is this base plus the category index, so the seven categories read rows 4000 to
// 4006.
constexpr int kEmblemRowBase = 4000;
// Upper bound for the grade that indexes a row's icons: 0 to 4 are valid.
constexpr int kEmblemIcons = 5;
constexpr const char* kSound = "Window_Normal";
constexpr int kOpenSoundMode = 2;
constexpr int kCloseSoundMode = 3;

// Id 0 stands for no text and gives an empty string without a table lookup.
std::wstring Text(std::uint32_t id) { return id ? GetUITextW(id) : std::wstring(); }

// Takes two lookups, title id to info row and its name id to string row. Title 0 or a missing row
// at either step gives an empty string, so callers need no check.
std::wstring TitleName(std::uint32_t titleId) {
    const TB_TITLE_INFO* info = titleId ? CTableManager::FindTitleInfo(titleId) : nullptr;
    const TB_TITLE_STRING* text = info ? CTableManager::FindTitleString(info->nameTextId) : nullptr;
    return text ? std::wstring(text->name) : std::wstring();
}

// Echelon 0 is shown as echelon 1. The result can still be null when the table has no such row, so
// callers test it.
const TB_ECHELON* EchelonRow(std::uint8_t echelon) { return CTableManager::FindEchelon(echelon == 0 ? 1 : echelon); }

}  // namespace AnotherInfoProfile

AnotherInfoDialog_cl::AnotherInfoDialog_cl() {
    Reset();
    // Gives each class from 1 to 9 its own fixed preview object id, for example 11271939 for class
    // 3.
    for (int c = 1; c <= 9; ++c) m_PreviewObjectIds[c] = kPreviewObjectBase + static_cast<std::uint32_t>(c);
}

AnotherInfoDialog_cl::~AnotherInfoDialog_cl() {
    // A window deleted without its destroy leaves no handler behind.
    VInputCallbacks::OnMouseButtonUp.DeregisterCallback(this);
    VInputCallbacks::OnMouseButtonDown.DeregisterCallback(this);
}

std::span<const UICallbackEntry> AnotherInfoDialog_cl::CallbackTable() {
    using D = AnotherInfoDialog_cl;
    // Static storage is required because the returned span only points at the table. The pattern
    // is "n" where the handler reads an integer, "b" where it reads a boolean and "*" where it
    // ignores its arguments.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCharacterinfo"),
        UICallback<&D::IgnoreTabChange>("CharacterinfoEquipChangeTab", "*"),
        UICallback<&D::OnAnotherEmblemOver>("onAnotherEmblemOver", "n"),
        UICallback<&D::OnAnotherEmblemOut>("onAnotherEmblemOut", "*"),
        UICallback<&D::OnOverStatus>("onOverAnotherInfoStatus", "n"),
        UICallback<&D::OnOverEchelon>("onOverAnotherInfoEchelon", "*"),
        UICallback<&D::OnOutStatus>("onOutAnotherInfoStatus", "*"),
        UICallback<&D::OnOverPreviewArea>("onOverAnotherInfoPreviewArea", "b"),
    };
    return kTable;
}

// ---- Priming ---------------------------------------------------------------------

void AnotherInfoDialog_cl::Reset() {
    m_iClassId = kNoClass;
    m_iLevel = 0;
    m_uPortraitFlag = 0;
    m_uPhotoId = 0;
    m_uRankingPoints = 0;
    m_uTitleId1 = m_uTitleId2 = 0;
    m_uPvpGrade = 0;
    m_uPvpPoints = 0;
    // Each priming method except SetFriendInfo starts with Reset, so one that returns early leaves
    // no fill owed from the character shown before.
    m_bFillPending = false;
    m_Name.clear();
    m_iPreviewClass = kNoPreviewClass;
    _ResetSlots();
}

void AnotherInfoDialog_cl::SetFromPlayer(std::uint32_t objectId) {
    Reset();
    const CPlayer* player = g_pObjectMng ? g_pObjectMng->GetPlayer(objectId) : nullptr;
    if (!player) return;
    const STCharInfoEx& info = player->GetCharInfo();
    // Only the low byte of the class is kept: 0x103 would become 3.
    m_iClassId = player->GetClass() & 0xFF;
    m_iLevel = player->GetLevel();
    m_uEchelon = static_cast<std::uint8_t>(player->GetEchelon());
    m_uPortraitFlag = info.base.classVariant;
    m_uPhotoId = info.base.profilePhoto;
    m_uRankingPoints = static_cast<std::uint32_t>(player->GetRankingPoints());
    m_uUnreadWord = static_cast<std::uint32_t>(player->GetEchelonExperience());
    m_uTitleId1 = static_cast<std::uint32_t>(player->GetTitle(0));
    m_uTitleId2 = static_cast<std::uint32_t>(player->GetTitle(1));
    m_uPvpGrade = info.displayByte;
    m_uPvpPoints = info.displayValue;
    // The smaller of the real length and kNameLimit is copied, so a short name is not read past
    // its terminator and a long one is cut at 511 characters.
    m_Name.assign(player->GetNameW(), std::min<std::size_t>(std::wcslen(player->GetNameW()), kNameLimit));
    m_bFillPending = true;
}

void AnotherInfoDialog_cl::SetFromFriend(const std::wstring& name, int classId, std::uint8_t portraitFlag) {
    Reset();
    if (name.empty() || classId == kNoClass) return;
    m_iClassId = classId;
    m_uPortraitFlag = portraitFlag;
    m_Name = name.substr(0, kNameLimit);
}

void AnotherInfoDialog_cl::SetFromRecord(const STOtherCharacterInfo& record) {
    Reset();
    m_iClassId = record.charClass;
    m_iLevel = record.level;
    m_uPortraitFlag = record.portraitFlag;
    m_uPhotoId = record.photoId;
    m_uRankingPoints = record.rankingPoints;
    m_uEchelon = record.echelon;
    m_uUnreadWord = record.unreadWord;
    m_uTitleId1 = record.titleId1;
    m_uTitleId2 = record.titleId2;
    m_uPvpGrade = record.pvpGrade;
    m_uPvpPoints = record.pvpPoints;
    m_Name = record.name.substr(0, kNameLimit);
    m_bFillPending = true;
}

void AnotherInfoDialog_cl::SetFriendInfo(int level, std::uint32_t title1, std::uint32_t title2) {
    m_iLevel = level;
    m_uTitleId1 = title1;
    m_uTitleId2 = title2;
    // The class is the one stored by an earlier priming call, so this must come after it. With
    // class -1 or level 0 the flag keeps its value. The level is replaced by the record's in
    // _Fill, but the titles set here stay.
    if (m_iClassId != kNoClass && level != 0) m_bFillPending = true;
}

// ---- The fill --------------------------------------------------------------------

void AnotherInfoDialog_cl::SetCharacterInfo(const STOtherCharacterInfo& record) {
    // ProcessToggleReservation passes m_Record itself, and the test skips that pointless
    // self-copy. The record is stored before the checks below so that an answer arriving without a
    // movie is kept.
    if (&record != &m_Record) m_Record = record;
    if (!m_bFillPending || !GetRootValue()) return;
    _Fill();
}

void AnotherInfoDialog_cl::_Fill() {
    SetLimitEffects(m_Record.limitFlags);
    // These members are copied before _SetProfile because it reads them and not the record. Name,
    // class, portrait flag and titles are not copied here: they stay as the priming calls left
    // them.
    m_iLevel = m_Record.level;
    m_uEchelon = m_Record.echelon;
    m_uUnreadWord = m_Record.unreadWord;
    m_uPhotoId = m_Record.photoId;
    m_uRankingPoints = m_Record.rankingPoints;
    m_uPvpGrade = m_Record.pvpGrade;
    m_uPvpPoints = m_Record.pvpPoints;
    InvokeRoot("SetProfileNoticeText", {m_Record.notice});
    _SetProfile();
    _PlaceItems();
    SetBroochInfo();
    SetStatusPage();
    SetSubStatusPage();
    OpenPreview();
    SetCostumeGestureIcon();
    InvokeRoot("SetEquipSelectTab", {1.0});
    // Cleared last, once each step has run. From then on another SetCharacterInfo only replaces
    // the stored record until a priming call owes a new fill.
    m_bFillPending = false;
}

void AnotherInfoDialog_cl::_SetProfile() {
    namespace P = AnotherInfoProfile;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VSmartPtr<VScaleformValueArg> texts = new VScaleformValueArg();
    for (std::uint32_t id : P::kTexts) texts->Add(P::Text(id).c_str());
    root->Invoke("SetText", texts.GetPtr());

    const int frame = CPhotoManager::GetPhotoFrameIndex(m_iClassId, m_uPortraitFlag, static_cast<int>(m_uPhotoId));
    InvokeRoot("SetMyCharacter",
               {m_Name, frame, static_cast<double>(m_iLevel), P::TitleName(m_uTitleId1), P::TitleName(m_uTitleId2),
                CPhotoManager::GetPhotoImagePath(static_cast<int>(m_uPhotoId), 0),
                CRankingManager::GetTierByPoint(static_cast<int>(m_uRankingPoints))});
    // Without an echelon row the call is skipped, and the movie keeps the rank text it already
    // has.
    if (const TB_ECHELON* echelon = P::EchelonRow(m_uEchelon))
        InvokeRoot("SetLankText", {P::Text(echelon->nameTextId), echelon->iconName + L".png"});
    const std::wstring points = std::to_wstring(static_cast<int>(m_uPvpPoints));
    InvokeRoot("SetPVPInfo",
               {static_cast<int>(m_uPvpGrade), std::wstring(), FormatUITextW(P::kPvpPointsText, {points.c_str()})});
}

void AnotherInfoDialog_cl::SetProfileGameProgressIcon(std::span<const std::int16_t> values) {
    // Always writes all seven categories: with three values given, categories 3 to 6 become 0, and
    // values beyond the seventh are ignored. The cast keeps the bits, so -1 is stored as 65535.
    for (int i = 0; i < kProgressCategories; ++i)
        m_Progress[static_cast<std::size_t>(i)] =
            i < static_cast<int>(values.size()) ? static_cast<std::uint16_t>(values[static_cast<std::size_t>(i)]) : 0;
    _ShowEmblems();
}

void AnotherInfoDialog_cl::_ShowEmblems() {
    namespace P = AnotherInfoProfile;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    const CAchievementManager& achievements = CAchievementManager::GetInstance();
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    // The movie receives one argument per category by position, so each branch must add exactly
    // one, even when there is nothing to show.
    for (int i = 0; i < kProgressCategories; ++i) {
        const int value = m_Progress[static_cast<std::size_t>(i)];
        // No progress means an empty icon name, decided before any table lookup.
        if (value == 0) {
            args->Add(L"");
            continue;
        }
        const TB_ACHIEVEMENT_EMBLEM* row =
            CTableManager::FindAchievementEmblem(static_cast<std::uint16_t>(P::kEmblemRowBase + i));
        // A missing row is sent as undefined, which stays distinct from the empty string used for
        // no progress.
        if (!row) {
            args->AddUndefined();
            continue;
        }
        // The manager turns the progress value into a grade, and the grade picks the icon:
        // category 2 at grade 1 shows icons[1] of row 4002 plus ".png". A grade outside 0 to 4
        // gives an empty name and never reaches the array.
        const int grade = achievements.GetEmblemGrade(i, value);
        if (grade < 0 || grade >= P::kEmblemIcons) args->Add(L"");
        else args->Add((row->icons[static_cast<std::size_t>(grade)] + L".png").c_str());
    }
    root->Invoke("SetProfileGameProgressIcon", args.GetPtr());
}

void AnotherInfoDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    // Does nothing visible when no fill is owed, so it can run on each reserved toggle.
    SetCharacterInfo(m_Record);
}

// ---- Opening and closing -----------------------------------------------------------

void AnotherInfoDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // The fixed texts and the preview bitmap are set up only while the Initialized bit is clear,
    // so reopening skips them as long as the bit stays set.
    if (!(m_dwState & eDialogState_Initialized)) {
        m_dwState |= eDialogState_Initialized;
        _TakeToolTip();
        namespace P = AnotherInfoProfile;
        InvokeRoot("SetEquipText", {P::Text(P::kEquipTexts[0]), P::Text(P::kEquipTexts[1]), P::Text(P::kEquipTexts[2])});
        RegisterPreviewBitmap();
    }
    CUISoundManager::PlayButtonSound(AnotherInfoProfile::kSound, AnotherInfoProfile::kOpenSoundMode);
}

void AnotherInfoDialog_cl::Close() {
    InGameWindow_cl::Close();
    // The tooltip is the panel's own dialog and outlives this window's closing, so its
    // other-character mode must not stay on.
    if (m_pToolTip) m_pToolTip->SetOtherCharacter(false);
    RemoveShownTooltip();
    ClosePreview();
    m_Sockets.clear();
    m_Brooches.clear();
    CUISoundManager::PlayButtonSound(AnotherInfoProfile::kSound, AnotherInfoProfile::kCloseSoundMode);
}

void AnotherInfoDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    UnregisterCallbacks();
}

// Caches the tooltip found through the in-game panel. It returns false while the panel or the
// dialog is absent, and the status and echelon hovers call it again, so a tooltip that appears
// after Open is still found.
bool AnotherInfoDialog_cl::_TakeToolTip() {
    if (m_pToolTip) return true;
    if (InGamePanel_cl* panel = GetInGamePanel())
        SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    return m_pToolTip != nullptr;
}

// ---- Hovers ------------------------------------------------------------------------

ScaleformListenerResult_t* AnotherInfoDialog_cl::IgnoreTabChange(VOnExternalInterfaceCall*) { return nullptr; }

ScaleformListenerResult_t* AnotherInfoDialog_cl::OnOverStatus(VOnExternalInterfaceCall* call) {
    namespace P = AnotherInfoProfile;
    // Set before anything can fail: the hover bit means the pointer is over an element, while
    // ToolTipShown is added only once a tooltip was really requested.
    m_dwState |= eDialogState_SlotHover;
    if (!_TakeToolTip()) return nullptr;
    const int id = UIArgInt(call, 0);
    if (id == 0) {
        RemoveShownTooltip();
        return nullptr;
    }
    // This id needs a computed text: the shown stat 24, or 0 when absent, is turned into a ratio
    // for the current level and put into the row's body. Other nonzero ids go straight to the
    // value tooltip.
    if (id == static_cast<int>(P::kRatioTooltip)) {
        const TB_TOOLTIP_STRING* row = CTableManager::FindTooltipString(P::kRatioTooltip);
        if (!row) return nullptr;
        const auto shown = m_Shown.find(static_cast<std::uint16_t>(P::kRatioStat));
        const double v = shown != m_Shown.end() ? shown->second : 0.0;
        const std::wstring percent = AnotherInfoFormat::Fixed(AnotherInfoFormat::LevelRatio(v, m_iLevel), 2, false);
        m_pToolTip->ShowTextTooltip(row->title, FormatTextW(row->body, {percent.c_str()}));
    } else {
        m_pToolTip->ShowValueTooltip(static_cast<std::uint32_t>(id));
    }
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* AnotherInfoDialog_cl::OnOverEchelon(VOnExternalInterfaceCall*) {
    namespace P = AnotherInfoProfile;
    m_dwState |= eDialogState_SlotHover;
    if (!_TakeToolTip()) return nullptr;
    // Reads the kept record, not m_uEchelon; after a fill the two are equal.
    const TB_ECHELON* echelon = P::EchelonRow(m_Record.echelon);
    const TB_TOOLTIP_STRING* row = CTableManager::FindTooltipString(P::kEchelonTooltip);
    if (!echelon || !row) return nullptr;
    const std::wstring name = P::Text(echelon->nameTextId);
    m_pToolTip->ShowTextTooltip(row->title, FormatTextW(row->body, {name.c_str()}));
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* AnotherInfoDialog_cl::OnOutStatus(VOnExternalInterfaceCall*) {
    // Cleared before the tooltip lookup so that the hover ends even when no tooltip is available.
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    if (!_TakeToolTip()) return nullptr;
    RemoveShownTooltip();
    return nullptr;
}

ScaleformListenerResult_t* AnotherInfoDialog_cl::OnAnotherEmblemOver(VOnExternalInterfaceCall* call) {
    // Unlike the status hovers this does not look the tooltip up; it relies on Open or an earlier
    // hover having cached it.
    if (!m_pToolTip) return nullptr;
    const int category = UIArgInt(call, 0);
    // The category indexes m_Progress, so anything outside 0 to 6 is dropped before the state
    // changes.
    if (category < 0 || category >= kProgressCategories) return nullptr;
    m_dwState |= eDialogState_SlotHover;
    const int total = CAchievementManager::GetInstance().GetTotal(category);
    // The percentage is cut, not rounded, and has no upper cap: 1 of 3 gives 33, 50 of 40 gives
    // 125. A total of 0 gives 0 instead of a division by zero.
    const int percent =
        total > 0 ? static_cast<int>(static_cast<double>(m_Progress[static_cast<std::size_t>(category)]) /
                                     static_cast<double>(total) * 100.0)
                  : 0;
    m_pToolTip->ShowIndexedTooltip(category, percent);
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* AnotherInfoDialog_cl::OnAnotherEmblemOut(VOnExternalInterfaceCall*) {
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    if (m_pToolTip) RemoveShownTooltip();
    return nullptr;
}

ScaleformListenerResult_t* AnotherInfoDialog_cl::OnOverPreviewArea(VOnExternalInterfaceCall* call) {
    // The callback table has no matching out-callback, so the boolean argument carries both
    // entering and leaving.
    m_bPointerOverPreview = UIArgBool(call, 0);
    return nullptr;
}
