/*
 * Runs the skill window between the Flash movie and the player's skill data. Movie events enter
 * through CallbackTable, the handlers unpack their arguments, and the methods behind them change
 * CMySkillList or ask the server, then push the new state back to the clips. Open and Close
 * bracket a session: page edits gather in the skill list and go out on closing. m_iCurrentTab
 * picks what _FillTab draws, while m_iCurrentPage, m_iSavedPage and m_iAwaitedPage track the page
 * shown, the one kept aside for skill set 0 and the one asked of the server. Switching the skill
 * set has to come before drawing a class tab, because the drawing reads the current set.
 */
#include "UI/Dialog/Skills/SkillDialog_cl.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "Combat/SkillLookups.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CHelperManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CUISoundManager.h"
#include "System/General.h"
#include <cstdint>
#include "Table/Rows/ItemRules.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/GestureRecords.h"
#include "Network/Records/SkillRecords.h"
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_EMOTICON.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_GESTURE_SLOT_EXTEND.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_LEVELUP_POINT.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_REINFORCE_OPTION.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_OPTION.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "Table/Rows/TB_SKILL_SLOT_EXTEND.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_VOICERING.h"
#include "Table/Rows/TB_WIN_POSE.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "Engine/TextConvert.h"
#include "Manager/COptionManager.h"
#include "UiMovie/VScaleformValue.h"
#include "UiMovie/ScaleformMovie.h"
#include "UI/Framework/VUserInterfaceMovie.h"

QM_REGISTER_INGAME_UI(SkillDialog_cl);

namespace SkillWindowTexts {
// The root clip's 23 texts, the tab labels and the class clip's texts of the
// first opening.
constexpr std::uint32_t kRootTexts[] = {56,   7201, 24529, 7216, 7217, 7218, 7219, 7220, 7221, 1516, 1517, 7224,
                                        7225, 7226, 7228,  7231, 7229, 1541, 1545, 1547, 1548, 1542, 1549};
constexpr std::uint32_t kTabTexts[] = {138, 1503, 148, 1518, 1519, 1540};
constexpr std::uint32_t kClassTexts[] = {561, 7005, 574};
constexpr std::uint32_t kFreeSetText = 7000;
constexpr std::uint32_t kExpandText = 2164;
// The help entries the opening marks done.
constexpr int kHelpEntries[] = {3, 4};
// The server option that enables the battle-arena marks.
constexpr int kPvpOption = 14;

// One call of `function` on the value `valueName` with the texts of `ids`.
template <std::size_t N>
void SendTexts(const SkillDialog_cl& window, const char* valueName, const char* function,
               const std::uint32_t (&ids)[N]) {
    // A clip that is not bound gives no value, and the texts are then dropped without being looked
    // up.
    VSmartPtr<VScaleformValue> value = window.GetMovieValue(valueName);
    if (!value) return;
    std::vector<std::wstring> texts;
    texts.reserve(N);
    for (std::uint32_t id : ids) texts.push_back(GetUITextW(id));
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    // The arguments are added in a second loop, once the vector has stopped growing. Moving a
    // short string also moves its characters, so a pointer taken while the vector could still
    // reallocate might dangle before Invoke reads it.
    for (const std::wstring& text : texts) args->Add(text.c_str());
    value->Invoke(function, args.GetPtr());
}

// Pages count from 0 in the code and from 1 on screen, so page 0 puts "1" into the text.
std::wstring DefaultPageName(int page) {
    const std::wstring number = std::to_wstring(page + 1);
    return FormatUITextW(SkillDialog_cl::kPageDefaultNameText, {number.c_str()});
}
}  // namespace SkillWindowTexts

std::span<const UICallbackEntry> SkillDialog_cl::CallbackTable() {
    using D = SkillDialog_cl;
    // The letters give the argument types in order: n a number, b a flag, s a text, as the
    // handlers read them with UIArgInt, UIArgBool and UIArgText. A handler that reads argument 1
    // needs two letters here, so change both together. The names in the first column are the
    // movie's and must match it exactly; onSubBtnMouseOut, for example, shares the plain
    // slot-leave handler.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadSkill"),
        UICallback<&D::onClickPointButton>("onClickPointButton", "n"),
        UILoadCallback("onLoadClassSkill", kValueName),
        UILoadCallback("onLoadSocialSkill", kSocialClip),
        UILoadCallback("onLoadEmoticonSkill", kEmoticonClip),
        UILoadCallback("onLoadVoiceRingSkill", kVoiceRingClip),
        UILoadCallback("onLoadWinMotion", kWinMotionClip),
        UICallback<&D::onSkillChangeTab>("onSkillChangeTab", "n"),
        UICallback<&D::onInfoBtnClick>("onInfoBtnClick", "n"),
        UICallback<&D::onSubBtnClick>("onSubBtnClick", "nn"),
        UICallback<&D::onSlotLeave>("onSubBtnMouseOut", "*"),
        UICallback<&D::onSubBtnMouseOver>("onSubBtnMouseOver", "nn"),
        UICallback<&D::onBonusDropdownMenuChange>("onBonusDropdownMenuChange", "nn"),
        UICallback<&D::onNoEffect>("ClassSkillPadPosition", "*"),
        UICallback<&D::onNoEffect>("onCashSkillSlotOpenEffectComplete", "*"),
        UICallback<&D::onOverBreakSkill>("onOverBreakSkill", "n"),
        UICallback<&D::onChangeSkillPage>("onChangeSkillPage", "n"),
        UICallback<&D::onChangeSkillPageName>("onChangeSkillPageName", "s"),
        UICallback<&D::onClickAllResetSkill>("onClickAllResetSkill", "*"),
        UICallback<&D::onClickResetSkill>("onClickResetSkill", "n"),
        UICallback<&D::onClickResetDivergenceSkill>("onClickResetDivergenceSkill", "n"),
        UICallback<&D::onOverSkillToggleOption>("onOverSkillToggleOption", "n"),
        UICallback<&D::onChangeSkillToggleOption>("onChangeSkillToggleOption", "nb"),
        UICallback<&D::onClickExpandSocialSlot>("onClickExpandSocialSlot", "*"),
        UICallback<&D::onEndSocialSlotExpandMotion>("onEndSocialSlotExpandMotion", "*"),
        UICallback<&D::onOverSkillEmoticon>("onOverSkillEmoticon", "n"),
        UICallback<&D::onChangeEmoticonSlot>("onChangeEmoticonSlot", "nn"),
        UICallback<&D::onPlayVoiceRing>("onPlayVoiceRing", "n"),
        UICallback<&D::onChangeVoiceRingSlot>("onChangeVoiceRingSlot", "nn"),
        UICallback<&D::onClickWinMotionList>("onClickWinMotionList", "n"),
        UICallback<&D::onCheckWinMotion>("onCheckWinMotion", "nb"),
        UICallback<&D::onClickAllRandomWinMotion>("onClickAllRandomWinMotion", "*"),
    };
    // The span points at the table itself, which stays valid after the return because the table is
    // static.
    return kTable;
}

// Constructor and destructor are defined here and not in the header because the unique_ptr members
// point to classes the header merely declares. Deleting them needs the full class definitions.
SkillDialog_cl::SkillDialog_cl() = default;
SkillDialog_cl::~SkillDialog_cl() = default;

void SkillDialog_cl::Create() { InGameWindow_cl::Create(); }

void SkillDialog_cl::Update(float) { (void)IsOpen(); }

void SkillDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    UnregisterCallbacks();
}

// Prefers the panel the skill list holds and falls back to the general lookup. Both can come back
// empty, so callers test the result.
InGamePanel_cl* SkillDialog_cl::_Panel() const {
    if (InGamePanel_cl* panel = CMySkillList::GetInstance().GetInGamePanel()) return panel;
    return GetInGamePanel();
}

// ---- Opening, tabs and closing ---------------------------------------------------

void SkillDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    CMySkillList& skills = CMySkillList::GetInstance();
    // Read before _FillTab: when the window reopens on tab 2, SetQuickSlotPage puts this value
    // aside as the page of set 0 and then shows page 5.
    m_iCurrentPage = skills.GetCurrentSkillPage();
    m_iAwaitedPage = 0;
    // A learn answer that never came must not leave the point buttons dead.
    m_bLearnRequested = false;
    InGamePanel_cl* panel = _Panel();
    // The bit is set once and also gates ChangeTab, which stores a tab but draws nothing before
    // the first opening.
    if (!(m_dwState & eDialogState_Initialized)) {
        m_dwState |= eDialogState_Initialized;
        if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        _FirstOpenTexts();
    }
    RegisterTooltipMovie();
    if (panel)
        panel->InvokeRoot("RegisterBitmapResToDialog",
                          {static_cast<double>(kWindowIndex), kWinMotionBitmap, 545.0, 410.0, 6.0});
    _FillTab(true);
    // Has to follow _FillTab. On a class tab RefreshClassSkillPage puts the learnable count on the
    // quick menu, and clearing first would leave that number showing while the window is open.
    _SetQuickMenuCount(true);
    _ShowQuickSlotBar(false);
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
    for (int entry : SkillWindowTexts::kHelpEntries) CHelperManager::GetInstance().SetHelperDone(entry);
    InvokeMovieValue(kSocialClip, "SetSocialSlotOpenNum", {static_cast<double>(m_iSocialOpenSlots)});
}

// The bitmap the skill tooltips' preview clips play into.
void SkillDialog_cl::RegisterTooltipMovie() {
    if (InGamePanel_cl* panel = _Panel())
        panel->InvokeRoot("RegisterBitmapResToDialog",
                          {static_cast<double>(kWindowIndex), kTooltipBitmap, static_cast<double>(kTooltipBitmapWidth),
                           static_cast<double>(kTooltipBitmapHeight)});
}

void SkillDialog_cl::_FirstOpenTexts() {
    namespace T = SkillWindowTexts;
    T::SendTexts(*this, kRootName, "SetText", T::kRootTexts);
    // The temporary string lives until the end of the whole call expression, so the pointer stays
    // valid for the call. Storing the c_str result in a variable first would leave it dangling.
    InvokeMovieValue(kValueName, "SetFreeSetText", {GetUITextW(T::kFreeSetText).c_str()});
    T::SendTexts(*this, kRootName, "SetTab", T::kTabTexts);
    T::SendTexts(*this, kValueName, "SetText", T::kClassTexts);
    InvokeMovieValue(kRootName, "SetEnabledPVP", {CServerOptionManager::GetInstance().IsSwitchOn(T::kPvpOption)});
    InvokeMovieValue(kSocialClip, "SetText", {L""});
    InvokeMovieValue(kSocialClip, "SetSocialMaxPage", {static_cast<double>(kSocialMaxPage)});
    InvokeMovieValue(kSocialClip, "SetSocialSlotOpenNum", {static_cast<double>(m_iSocialOpenSlots)});
}

// Draws the page of the current tab. Tabs 3 to 6 do not switch the skill set here: going from tab
// 2 to tab 4 leaves set 1 and page 5 current until tab 1 is filled or the window closes.
void SkillDialog_cl::_FillTab(bool opening) {
    switch (m_iCurrentTab) {
    case 1:
    case 2:
        // Tab 1 is set 0 and tab 2 is set 1. The switch goes first because RefreshClassSkillPage
        // takes its points and icons from the current set.
        SetQuickSlotPage(m_iCurrentTab - 1);
        RefreshClassSkillPage();
        if (opening) {
            ShowExSkill(false);
            SetKeyTexts();
        }
        break;
    case 3:
        // The gesture list depends on the character's class, so without a local player it is not
        // rebuilt.
        if (const CMyPlayer* me = GetMyPlayer()) ApplySocialSkillDataList(me->GetClass());
        _RefreshSocialPage();
        break;
    case 4:
        SetEmoticonList();
        SetEmoticonSlotList();
        break;
    case 5:
        SetVoiceRingList();
        SetVoiceRingSlotList();
        break;
    case 6:
        _RefreshWinMotionPage();
        break;
    default:
        break;
    }
}

// Takes the tab as given; onSkillChangeTab does the range check for the movie. A number outside 1
// to 6 would be stored and match no case in _FillTab, so nothing would be drawn.
void SkillDialog_cl::ChangeTab(int tab) {
    m_iCurrentTab = tab;
    if (m_dwState & eDialogState_Initialized) _FillTab(false);
}

void SkillDialog_cl::_RefreshSocialPage() {
    if (!GetMyPlayer()) return;
    const auto& steps = CTableManager::GetTable<TB_GESTURE_SLOT_EXTEND>();
    // Steps are keyed by their number, so the next one is the count so far plus one: with 0
    // expansions the row is 1, with 3 it is 4. After the last step no row is found and
    // SetExpandInfo is not called.
    if (const TB_GESTURE_SLOT_EXTEND* step = steps.Find(static_cast<std::uint8_t>(m_bySocialExpansions + 1))) {
        const TB_ITEM* item = CTableManager::FindItem(step->priceItemId);
        const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
        // The icon is reached from the step through its price item to that item's script row. If
        // either row is missing, the clip keeps the expand info it had; a missing text alone sends
        // an empty string.
        if (script) {
            const TB_UI_STRING* text = CTableManager::FindUIString(SkillWindowTexts::kExpandText);
            const std::wstring icon = script->iconName + L".png";
            InvokeMovieValue(kSocialClip, "SetExpandInfo", {icon.c_str(), text ? text->text.c_str() : L""});
        }
    }
    InvokeMovieValue(kSocialClip, "SetSocialSlotOpenNum", {static_cast<double>(m_iSocialOpenSlots)});
}

void SkillDialog_cl::_RefreshWinMotionPage() {
    InvokeMovieValue(kWinMotionClip, "SetWinMotionMaxCheckNum", {static_cast<double>(kWinMotionMaxChecks)});
    SetWinMotionList();
}

bool SkillDialog_cl::OnOverSlot(int slot) {
    // The hover bit and the slot are stored before the early returns, so they are set even for an
    // empty slot or without a tooltip. onSlotLeave later passes this slot on, as it reads none
    // from the movie.
    m_dwState |= eDialogState_SlotHover;
    m_nSelectedSlot = slot;
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return false;
    if (m_iCurrentTab == 1 || m_iCurrentTab == 2) {
        // Guards the indexing of divide below; the class tabs have slots 0 to 39.
        if (slot < 0 || slot >= kSlotCount) return false;
        const ClassFormSkillSet* set = CMySkillList::GetInstance().GetSkillSet(CMySkillList::GetInstance().GetCurrentSkillSet());
        // A skill id of 0 marks an empty slot, which has no tooltip.
        if (!set || set->divide[slot].skillId == 0) return false;
        tooltip->ShowSkillTooltip(set->divide[slot]);
        // The shown bit and the hovered skill are set together, and OnOutSlot uses the bit to
        // decide whether there is a skill to forget and a tooltip to remove.
        m_dwState |= eDialogState_ToolTipShown;
        m_uHoveredSkill = set->divide[slot].skillId;
        return true;
    }
    // The other tabs show no tooltip from here; one left from an earlier hover is taken down, and
    // the hover still counts as handled.
    RemoveShownTooltip();
    return true;
}

// Works from the state bits alone and ignores the slot number. Without a tooltip object the hover
// bit is still cleared, but the result is false.
bool SkillDialog_cl::OnOutSlot(int) {
    m_dwState &= ~eDialogState_SlotHover;
    if (!GetToolTip()) return false;
    if (m_dwState & eDialogState_ToolTipShown) {
        m_uHoveredSkill = 0;
        RemoveShownTooltip();
    }
    return true;
}

void SkillDialog_cl::Close() {
    InGameWindow_cl::Close();
    _ShowQuickSlotBar(true);
    // Must run before _SendChangedPages. If set 1 is current, this brings the page of set 0 back
    // into m_iCurrentPage; without it the page comparison there would use page 5. With set 0
    // already current it does nothing.
    SetQuickSlotPage(0);
    CMySkillList& skills = CMySkillList::GetInstance();
    skills.BuildFlightQuickSlots();  // the jump-skill grid
    _SendChangedPages();
    _SendWinMotions();
    m_iAwaitedPage = 0;
    // Recounted before _SetQuickMenuCount below, which shows the stored number and does not count
    // for itself.
    m_iLearnableCount = CountLearnableSlots();
    if (InGamePanel_cl* panel = _Panel()) {
        if (auto* bar = panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex)) {
            bar->RefreshAllSlots();
            bar->SetQuickSlotPageList();
        }
    }
    _SetQuickMenuCount(false);
    // The preview is stopped before its player is destroyed. The empty pointer then tells later
    // code that there is no player.
    if (m_pPreview) {
        m_pPreview->Stop();
        m_pPreview.reset();
    }
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

// Sends key slots, deck bonuses and names, each in its own message and just when something was
// collected, so closing an unchanged window sends none of the three.
void SkillDialog_cl::_SendChangedPages() {
    CMySkillList& skills = CMySkillList::GetInstance();
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    std::vector<STSkillQuickSlotEntry> keys;
    skills.CollectChangedSkillGroups(keys);
    if (!keys.empty()) socket.SendSkillQuickSlotPages(keys);
    std::vector<STSkillPageDeck> decks;
    skills.CollectChangedDeckBonuses(decks);
    if (!decks.empty()) socket.SendSkillPageDecks(decks);
    STSkillPageNames names;
    skills.CollectChangedSkillPageNames(names);
    if (!names.names.empty()) socket.SendSkillPageNames(names);
    // The page travels as one byte, so a number outside 0 to 255 is not sent; a cast would turn
    // 300 into 44. Nothing goes out either when the skill list already has this page as its
    // current one.
    if (m_iCurrentPage != skills.GetCurrentSkillPage() && m_iCurrentPage >= 0 && m_iCurrentPage <= 0xFF)
        socket.SendSkillPageSelect(0, static_cast<std::uint8_t>(m_iCurrentPage));
}

void SkillDialog_cl::_SendWinMotions() {
    CMyPlayer* me = GetMyPlayer();
    if (!me || !me->IsWinMotionChanged()) return;
    // The mark is cleared before sending, so closing again without a new change sends nothing.
    me->SetWinMotionChanged(false);
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    STWinMotionInfo record;
    record.uaid = socket.GetAccountNumber();
    record.ucid = me->GetID();
    // The record lists just the ticked ids. With every tick removed the list is empty and is still
    // sent, which is how the server learns that nothing is ticked.
    for (const auto& [id, entry] : me->GetWinMotions())
        if (entry.selected) record.values.push_back(id);
    socket.send_eSUB_CMD_WIN_MOTION_UPDATE(record);
}

void SkillDialog_cl::_ShowQuickSlotBar(bool visible) {
    InGamePanel_cl* panel = _Panel();
    if (auto* bar = panel ? panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex) : nullptr)
        bar->SetVisible(visible);
}

// Clears the number on the quick menu or shows m_iLearnableCount as it stands. Callers passing
// false must have the count up to date: Close recounts just before, and RefreshClassSkillPage
// calls SetSkillList first.
void SkillDialog_cl::_SetQuickMenuCount(bool clear) {
    InGamePanel_cl* panel = _Panel();
    auto* menu = panel ? panel->GetDialogAs<QuickMenuDialog_cl>(InGameWindowIndex::kQuickMenu) : nullptr;
    if (!menu) return;
    if (clear) menu->ClearAlarmCount(kQuickMenuContent);
    else menu->SetAlarmCount(kQuickMenuContent, m_iLearnableCount);
}

int SkillDialog_cl::CountLearnableSlots() {
    const CMySkillList& skills = CMySkillList::GetInstance();
    int count = 0;
    for (int i = 0; i < kSlotCount; ++i)
        if (skills.GetQuickSlotSkillInfo(i) == 7) ++count;
    return count;
}

// ---- Class-skill page ----------------------------------------------------------------

void SkillDialog_cl::RefreshClassSkillPage() {
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    CMySkillList& skills = CMySkillList::GetInstance();
    // Without a set for the current number, the points keep their previous values and are sent
    // again below.
    if (const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet())) {
        m_wFreePoints = set->availablePoints;
        m_wTotalPoints = set->totalPoints;
    }
    m_wLevel = me->GetLevel();
    // Goes before _SetQuickMenuCount further down, because building the slot records also renews
    // the learnable count shown there.
    SetSkillList();
    RefreshResetTicketCounts();
    SetSkillPageList();
    SetSelectedSkillPage(m_iCurrentPage);
    for (int k = 0; k < ClassFormSkillSet::kBasicSlots; ++k) ShowBreakSkill(k, false);
    // The table key is one byte. Level 254 looks up row 255, but at 255 the sum 256 would wrap to
    // 0, so no lookup is made. Without a row the movie is told that the next level gives 0 points.
    const TB_LEVELUP_POINT* next = m_wLevel < 0xFF ? CTableManager::FindLevelupPoint(static_cast<std::uint8_t>(m_wLevel + 1)) : nullptr;
    InvokeMovieValue(kValueName, "SetSkillPoint", {static_cast<double>(m_wFreePoints),
                                                   static_cast<double>(m_wTotalPoints),
                                                   static_cast<double>(next ? next->skillPoints : 0)});
    _SetQuickMenuCount(false);
    RefreshSkillSlots();
    RefreshBonusDropdowns();
}

// Draws the opened extra rows of the page on the bar. Each row has one cell per group, so the
// column is the group and the row is the position within it: with six groups, row 1 and column 2
// give cell 8. With two of four rows open, cells 0 to 11 are drawn and SetSkillEnabled gets 2.
void SkillDialog_cl::RefreshSkillSlots() {
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    int rows = set ? set->extensionCount : 0;
    // The cap keeps the position within a group and stops the SetSkillEnabled value below from
    // going negative.
    if (rows > CMySkillList::kGroupSize) rows = CMySkillList::kGroupSize;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < CMySkillList::kGroups; ++c)
            SetSkillSlotIcon(r * CMySkillList::kGroups + c, skills.GetActiveGroupSkill(c, r));
    InvokeMovieValue(kValueName, "SetSkillEnabled", {static_cast<double>(CMySkillList::kGroupSize - rows)});
}

void SkillDialog_cl::SetSkillSlotIcon(int gridIndex, std::int32_t skillId) {
    InGamePanel_cl* panel = _Panel();
    if (!panel) return;
    // An empty cell needs an explicit delete. When another page is shown, the icon of the previous
    // page would otherwise stay in it.
    if (skillId <= 0) {
        panel->InvokeMovieValue("IconManager", "DeleteIcon", {4.0, static_cast<double>(gridIndex)});
        return;
    }
    const std::wstring path = MakeSkillIconPathW(static_cast<std::uint32_t>(skillId));
    panel->InvokeMovieValue("IconManager", "InsertIcon", {4.0, static_cast<double>(gridIndex), path.c_str(), 1.0});
}

void SkillDialog_cl::SetSkillPageList() {
    CMySkillList& skills = CMySkillList::GetInstance();
    const int count = CMySkillList::GetSkillPageLimit();
    int open = skills.GetSkillPageCount();
    // The page of skill set 1 is held in the same list but is not offered for choice. With pages
    // 0, 1 and 5 held, the count is 3 and the movie is told 2.
    if (skills.HasSkillPage(kSecondSetPage)) --open;
    VSmartPtr<VScaleformValue> clip = GetMovieValue(kValueName);
    Scaleform::GFx::Movie* movie = clip ? clip->GetGFxValue().GetMovie() : nullptr;
    // The name array has to be created by the movie it is sent to, so without a movie there is
    // nothing to send.
    if (!movie) return;
    Scaleform::GFx::Value names;
    movie->CreateArray(&names);
    for (int i = 0; i + 1 < count; ++i) {
        std::wstring name = SkillWindowTexts::DefaultPageName(i);
        // An opened page shows its own name if it has one. Pages not opened yet, and opened ones
        // without a name, keep the numbered default.
        if (i + 1 <= open)
            if (const SkillQuickSlotPage* page = skills.FindSkillPage(i); page && !page->name.empty()) name = page->name;
        names.PushBack(Scaleform::GFx::Value(name.c_str()));
    }
    InvokeMovieValue(kValueName, "SetSkillPageList", {static_cast<double>(open), names});
}

void SkillDialog_cl::SetSelectedSkillPage(int page) {
    InvokeMovieValue(kValueName, "SetSelectedSkillPage", {static_cast<double>(page)});
}

void SkillDialog_cl::SetUpdateSkillPageName(int page, const std::wstring& name) {
    InvokeMovieValue(kValueName, "SetUpdateSkillPageName", {static_cast<double>(page), name.c_str()});
}

void SkillDialog_cl::CheckDragSkill() { InvokeMovieValue(kValueName, "CheckDragSkill"); }

// ---- Skill sets and pages -------------------------------------------------------------

void SkillDialog_cl::SetQuickSlotPage(int set) {
    CMySkillList& skills = CMySkillList::GetInstance();
    // Refusing the set that is already current protects the saved page: a second call with 1 would
    // store page 5 over the page of set 0, and the way back would be lost.
    if ((set != 0 && set != 1) || set == skills.GetCurrentSkillSet()) return;
    if (set == 0) {
        // A saved page of -1 means none is kept, and the skill list's current page is used. For
        // example, page 2 on set 0 becomes saved 2 and current 5 on set 1; going back gives
        // current 2 and saved -1.
        m_iCurrentPage = m_iSavedPage >= 0 ? m_iSavedPage : skills.GetCurrentSkillPage();
        m_iSavedPage = -1;
    } else {
        m_iSavedPage = m_iCurrentPage;
        m_iCurrentPage = kSecondSetPage;
    }
    skills.SetCurrentSkillSet(set);
    skills.ChangeSkillQuickSlotPage(m_iCurrentPage, false);
    CDebugLog::ShowLog(2, "SkillDialog_cl::SetQuickSlotPage>> set %d, page %d", set, m_iCurrentPage);
}

// A null answer makes a box that merely informs. The answer is a plain function pointer, so it
// cannot carry the window along and has to look it up when it runs.
void SkillDialog_cl::_ShowBox(int messageId, void (*answer)(int button)) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    box->ShowMessageBox(messageId, messageId, answer ? MessageBoxCallback(answer) : MessageBoxCallback());
}

void SkillDialog_cl::ChangeSkillPage(int page) {
    CMySkillList& skills = CMySkillList::GetInstance();
    if (page < 0 || page >= CMySkillList::GetSkillPageLimit() || page == m_iCurrentPage) return;
    // An opened page is shown at once and the server is not asked; Close compares it with the
    // skill list's page and reports it if needed.
    if (skills.FindSkillPage(page)) {
        m_iCurrentPage = page;
        skills.ChangeSkillQuickSlotPage(page, true);
        RefreshSkillSlots();
        RefreshBonusDropdowns();
        return;
    }
    // The extension rows count from 1, so page 3 is priced by row 4.
    const TB_SKILL_SLOT_EXTEND* row =
        CTableManager::GetTable<TB_SKILL_SLOT_EXTEND>().Find(static_cast<std::uint8_t>(page + 1));
    InGamePanel_cl* panel = _Panel();
    auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    if (!row || !inventory || row->priceItemId == 0) return;
    if (inventory->GetItemCount(row->priceItemId) >= static_cast<int>(row->priceCount)) {
        // Remembered before the box appears, since the answer and the server's reply both refer to
        // it. m_iCurrentPage stays on the old page until the opening succeeds.
        m_iAwaitedPage = page;
        _ShowBox(kPageOpenBox, &SkillDialog_cl::_AnswerPageOpen);
        return;
    }
    // With too few items the selection in the movie is put back on the page that is still shown.
    SetSelectedSkillPage(m_iCurrentPage);
    _ShowBox(kPageCostBox, nullptr);
}

// The answer finds the window again: it may be gone by then.
void SkillDialog_cl::_AnswerPageOpen(int button) {
    SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>();
    if (!window) return;
    // Button 0 accepts. Any other button forgets the awaited page and moves the selection back to
    // the page shown.
    if (button != 0) {
        window->m_iAwaitedPage = 0;
        window->SetSelectedSkillPage(window->m_iCurrentPage);
        return;
    }
    // The request is sent without a page number, so m_iAwaitedPage has to survive until
    // OnSkillPageOpened: it is the window's record of which page was asked for.
    CPacketParser::GetInstance().GetSocket().SendSkillWindowConfirm();
}

void SkillDialog_cl::OnSkillPageOpened(bool success) {
    ++m_iPageOpenedAnswers;
    m_bLastPageOpened = success;
    // An awaited page of 0 means none. Close and Open both reset it, so a late success after
    // closing leaves the current page as it is.
    if (success && m_iAwaitedPage > 0) {
        m_iCurrentPage = m_iAwaitedPage;
        // The number of open pages is read from the skill list, so the new page must be in that
        // list before this method runs for the movie to show it as open.
        SetSkillPageList();
    }
    // Runs after a failure too, so that the selection returns to the page still shown.
    SetSelectedSkillPage(m_iCurrentPage);
    CMySkillList::GetInstance().ChangeSkillQuickSlotPage(m_iCurrentPage, true);
    RefreshSkillSlots();
    RefreshBonusDropdowns();
    m_iAwaitedPage = 0;
}

void SkillDialog_cl::ChangeSkillPageName(const std::wstring& text) {
    // The name is cut first, so the character check and the comparison below see the text that
    // would be stored.
    std::wstring name = text.size() > kPageNameUnits ? text.substr(0, kPageNameUnits) : text;
    if (!name.empty() && !UIManager::CheckTextCharacters(name.c_str())) {
        _ShowBox(kPageNameRefusedBox, nullptr);
        return;
    }
    // Clearing the name restores the default: on page 1 an empty text becomes the default name
    // with the number 2.
    if (name.empty()) name = SkillWindowTexts::DefaultPageName(m_iCurrentPage);
    SkillQuickSlotPage* page = CMySkillList::GetInstance().FindSkillPage(m_iCurrentPage);
    // An unchanged name returns before the changed mark is set, so it causes no message on
    // closing.
    if (!page || page->name == name) return;
    _SetPageName(*page, name);
}

// The page passed in must be the one m_iCurrentPage names, since the movie is told that number.
// The changed mark is what lets the closing window pick out the name for sending.
void SkillDialog_cl::_SetPageName(SkillQuickSlotPage& page, const std::wstring& name) {
    page.name = name;
    page.nameChanged = 1;
    SetUpdateSkillPageName(m_iCurrentPage, name);
}

// ---- Movie events ---------------------------------------------------------------------

ScaleformListenerResult_t* SkillDialog_cl::onClickPointButton(VOnExternalInterfaceCall* call) {
    // The flag tells SpendPoint which button asked; the point button and the info button otherwise
    // share one path.
    SpendPoint(UIArgInt(call, 0), false);
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onInfoBtnClick(VOnExternalInterfaceCall* call) {
    SpendPoint(UIArgInt(call, 0), true);
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onChangeSkillToggleOption(VOnExternalInterfaceCall* call) {
    ChangeToggleOption(UIArgInt(call, 0), UIArgBool(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onOverSkillToggleOption(VOnExternalInterfaceCall* call) {
    ShowToggleOptionTooltip(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onSkillChangeTab(VOnExternalInterfaceCall* call) {
    const int tab = UIArgInt(call, 0);
    // The movie's number is checked before it is stored, because the tab survives closing and a
    // wrong one would leave later openings without a page.
    if (tab < kFirstTab || tab > kLastTab) {
        CDebugLog::ShowLog(1, "SkillDialog_cl::onSkillChangeTab>> tab %d is not a tab of the window", tab);
        return nullptr;
    }
    ChangeTab(tab);
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onSlotLeave(VOnExternalInterfaceCall*) {
    OnOutSlot(m_nSelectedSlot);
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onChangeSkillPage(VOnExternalInterfaceCall* call) {
    int page = 0;
    if (!UIArgIndex(call, 0, CMySkillList::GetSkillPageLimit(), page)) return nullptr;
    ChangeSkillPage(page);
    return nullptr;
}

// The movie's UTF-8 text arrives as wide text of at most 63 units.
ScaleformListenerResult_t* SkillDialog_cl::onChangeSkillPageName(VOnExternalInterfaceCall* call) {
    ChangeSkillPageName(UIArgText(call, 0, kPageNameUnits));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onBonusDropdownMenuChange(VOnExternalInterfaceCall* call) {
    ChangeDeckBonus(UIArgInt(call, 0), UIArgInt(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onOverBreakSkill(VOnExternalInterfaceCall* call) {
    const int index = UIArgInt(call, 0);
    // One event serves both kinds of skill: index 10 is the ex skill, and other numbers go to the
    // break skills. Both are asked for their hover view.
    if (index == kExSkillIndex) ShowExSkill(true);
    else ShowBreakSkill(index, true);
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onSubBtnClick(VOnExternalInterfaceCall* call) {
    SpendSubPoint(UIArgInt(call, 0), UIArgInt(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onSubBtnMouseOver(VOnExternalInterfaceCall* call) {
    ShowSubSkillTooltip(UIArgInt(call, 0), UIArgInt(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onClickAllResetSkill(VOnExternalInterfaceCall*) {
    // The slot has no meaning when all skills are reset, so 0 just fills the argument.
    ClickReset(ResetKind::kAll, 0);
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onClickResetSkill(VOnExternalInterfaceCall* call) {
    ClickReset(ResetKind::kSkill, UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onClickResetDivergenceSkill(VOnExternalInterfaceCall* call) {
    ClickReset(ResetKind::kBranch, UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onNoEffect(VOnExternalInterfaceCall*) { return nullptr; }

// ---- What the skill messages call -------------------------------------------------------

void SkillDialog_cl::SetSlotLearned(int slot, int mark) {
    // Appended on each call without merging, so a slot marked twice has two entries in the order
    // they came.
    m_LearnedMarks.push_back({slot, mark});
    InvokeMovieValue(kValueName, "SetSlotLearned", {static_cast<double>(slot), static_cast<double>(mark)});
    // Redraws the slot from the skill data after the mark is shown. This call also ends the wait
    // that blocks the point buttons; false says it is a normal slot and not a break skill.
    RefreshSkillSlot(slot, false);
}

void SkillDialog_cl::RefreshSlots() {
    // Counts the requests, including those made while the clip is not bound and the call below is
    // dropped.
    ++m_iRefreshes;
    InvokeMovieValue(kValueName, "RefreshSlots");
}

void SkillDialog_cl::SelectSkill(std::uint32_t skillId) {
    m_uSelectedSkill = skillId;
    // Numbers go to the movie as doubles, which hold every 32-bit id exactly.
    InvokeMovieValue(kValueName, "SelectSkill", {static_cast<double>(skillId)});
}

// ===== item stores block =====
void SkillDialog_cl::RefreshItemCounts() {
    ++m_iItemCountRefreshes;
    InvokeRoot("RefreshItemCounts");
    // A broken or reduced item may be a reset ticket.
    RefreshResetTicketCounts();
}

// ===== costume motions block =====

void SkillDialog_cl::RefreshMotionList() {
    ++m_iMotionListRefreshes;
    // The count above rises in any case, but the list is rebuilt just while it can be seen.
    // Otherwise _FillTab builds it when the social tab is next shown.
    if (!IsOpen() || m_iCurrentTab != 3) return;
    if (const CMyPlayer* me = GetMyPlayer()) ApplySocialSkillDataList(me->GetClass());
}
