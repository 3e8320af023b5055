#include "UI/Dialog/Skills/SkillDialog_cl.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "Combat/SkillColumns.h"
#include "Combat/SkillLookups.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CHelperManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CUISoundManager.h"
#include "System/General.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "GameObject/MyPlayer/MyPlayerColumns.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_SKILL.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/GestureRecords.h"
#include "Network/Records/SkillRecords.h"
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_EMOTICON.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_GESTURE_SLOT_EXTEND.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Table/Rows/TB_VOICERING.h"
#include "Table/Rows/TB_WIN_POSE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_LEVELUP_POINT.h"
#include "Table/Rows/TB_SKILL_SLOT_EXTEND.h"
#include "Table/Rows/TB_UI_STRING.h"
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
    VSmartPtr<VScaleformValue> value = window.GetMovieValue(valueName);
    if (!value) return;
    std::vector<std::wstring> texts;
    texts.reserve(N);
    for (std::uint32_t id : ids) texts.push_back(GetUITextW(id));
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (const std::wstring& text : texts) args->Add(text.c_str());
    value->Invoke(function, args.GetPtr());
}

std::wstring DefaultPageName(int page) {
    const std::wstring number = std::to_wstring(page + 1);
    return FormatUITextW(SkillDialog_cl::kPageDefaultNameText, {number.c_str()});
}
}  // namespace SkillWindowTexts

std::span<const UICallbackEntry> SkillDialog_cl::CallbackTable() {
    using D = SkillDialog_cl;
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
        UICallback<&D::onNoEffect>("onOverSkillToggleOption", "n"),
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
    return kTable;
}

SkillDialog_cl::SkillDialog_cl() = default;
SkillDialog_cl::~SkillDialog_cl() = default;

void SkillDialog_cl::Create() { InGameWindow_cl::Create(); }

void SkillDialog_cl::Update(float) { (void)IsOpen(); }

void SkillDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    UnregisterCallbacks();
}

InGamePanel_cl* SkillDialog_cl::_Panel() const {
    if (InGamePanel_cl* panel = CMySkillList::GetInstance().GetInGamePanel()) return panel;
    return GetInGamePanel();
}

// ---- Opening, tabs and closing ---------------------------------------------------

void SkillDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    CMySkillList& skills = CMySkillList::GetInstance();
    m_iCurrentPage = skills.GetCurrentSkillPage();
    m_iAwaitedPage = 0;
    // A learn answer that never came must not leave the point buttons dead.
    m_bLearnRequested = false;
    InGamePanel_cl* panel = _Panel();
    if (!(m_dwState & eDialogState_Initialized)) {
        m_dwState |= eDialogState_Initialized;
        if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        _FirstOpenTexts();
    }
    if (panel) {
        panel->InvokeRoot("RegisterBitmapResToDialog",
                          {static_cast<double>(kWindowIndex), kTooltipBitmap, static_cast<double>(kTooltipBitmapWidth),
                           static_cast<double>(kTooltipBitmapHeight)});
        panel->InvokeRoot("RegisterBitmapResToDialog",
                          {static_cast<double>(kWindowIndex), kWinMotionBitmap, 545.0, 410.0, 6.0});
    }
    _FillTab(true);
    _SetQuickMenuCount(true);
    _ShowQuickSlotBar(false);
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
    for (int entry : SkillWindowTexts::kHelpEntries) CHelperManager::GetInstance().SetHelperDone(entry);
    InvokeMovieValue(kSocialClip, "SetSocialSlotOpenNum", {static_cast<double>(m_iSocialOpenSlots)});
}

void SkillDialog_cl::_FirstOpenTexts() {
    namespace T = SkillWindowTexts;
    T::SendTexts(*this, kRootName, "SetText", T::kRootTexts);
    InvokeMovieValue(kValueName, "SetFreeSetText", {GetUITextW(T::kFreeSetText).c_str()});
    T::SendTexts(*this, kRootName, "SetTab", T::kTabTexts);
    T::SendTexts(*this, kValueName, "SetText", T::kClassTexts);
    InvokeMovieValue(kRootName, "SetEnabledPVP", {CServerOptionManager::GetInstance().IsSwitchOn(T::kPvpOption)});
    InvokeMovieValue(kSocialClip, "SetText", {L""});
    InvokeMovieValue(kSocialClip, "SetSocialMaxPage", {static_cast<double>(kSocialMaxPage)});
    InvokeMovieValue(kSocialClip, "SetSocialSlotOpenNum", {static_cast<double>(m_iSocialOpenSlots)});
}

void SkillDialog_cl::_FillTab(bool opening) {
    switch (m_iCurrentTab) {
    case 1:
    case 2:
        SetQuickSlotPage(m_iCurrentTab - 1);
        RefreshClassSkillPage();
        if (opening) {
            ShowExSkill(false);
            SetKeyTexts();
        }
        break;
    case 3:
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

void SkillDialog_cl::ChangeTab(int tab) {
    m_iCurrentTab = tab;
    if (m_dwState & eDialogState_Initialized) _FillTab(false);
}

void SkillDialog_cl::_RefreshSocialPage() {
    if (!GetMyPlayer()) return;
    const auto& steps = CTableManager::GetTable<TB_GESTURE_SLOT_EXTEND>();
    if (const TB_GESTURE_SLOT_EXTEND* step = steps.Find(static_cast<std::uint8_t>(m_bySocialExpansions + 1))) {
        const TB_ITEM* item = CTableManager::FindItem(step->priceItemId);
        const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->f14) : nullptr;
        if (script) {
            const TB_UI_STRING* text = CTableManager::FindUIString(SkillWindowTexts::kExpandText);
            const std::wstring icon = script->f2 + L".png";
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
    m_dwState |= eDialogState_SlotHover;
    m_nSelectedSlot = slot;
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return false;
    if (m_iCurrentTab == 1 || m_iCurrentTab == 2) {
        if (slot < 0 || slot >= kSlotCount) return false;
        const ClassFormSkillSet* set = CMySkillList::GetInstance().GetSkillSet(CMySkillList::GetInstance().GetCurrentSkillSet());
        if (!set || set->divide[slot].skillId == 0) return false;
        tooltip->ShowSkillTooltip(set->divide[slot]);
        m_dwState |= eDialogState_ToolTipShown;
        m_uHoveredSkill = set->divide[slot].skillId;
        return true;
    }
    RemoveShownTooltip();
    return true;
}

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
    SetQuickSlotPage(0);
    CMySkillList& skills = CMySkillList::GetInstance();
    skills.BuildFlightQuickSlots();  // the jump-skill grid
    _SendChangedPages();
    _SendWinMotions();
    m_iAwaitedPage = 0;
    m_iLearnableCount = CountLearnableSlots();
    if (InGamePanel_cl* panel = _Panel()) {
        if (auto* bar = panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex)) {
            bar->RefreshAllSlots();
            bar->SetQuickSlotPageList();
        }
    }
    _SetQuickMenuCount(false);
    if (m_pPreview) {
        m_pPreview->Stop();
        m_pPreview.reset();
    }
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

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
    if (m_iCurrentPage != skills.GetCurrentSkillPage() && m_iCurrentPage >= 0 && m_iCurrentPage <= 0xFF)
        socket.SendSkillPageSelect(0, static_cast<std::uint8_t>(m_iCurrentPage));
}

void SkillDialog_cl::_SendWinMotions() {
    CMyPlayer* me = GetMyPlayer();
    if (!me || !me->IsWinMotionChanged()) return;
    me->SetWinMotionChanged(false);
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    STWinMotionInfo record;
    record.uaid = socket.GetAccountNumber();
    record.ucid = me->GetID();
    for (const auto& [id, entry] : me->GetWinMotions())
        if (entry.selected) record.values.push_back(id);
    socket.send_eSUB_CMD_WIN_MOTION_UPDATE(record);
}

void SkillDialog_cl::_ShowQuickSlotBar(bool visible) {
    InGamePanel_cl* panel = _Panel();
    if (auto* bar = panel ? panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex) : nullptr)
        bar->SetVisible(visible);
}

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
    if (const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet())) {
        m_wFreePoints = set->availablePoints;
        m_wTotalPoints = set->totalPoints;
    }
    m_wLevel = me->GetLevel();
    SetSkillList();
    RefreshResetTicketCounts();
    SetSkillPageList();
    SetSelectedSkillPage(m_iCurrentPage);
    for (int k = 0; k < ClassFormSkillSet::kBasicSlots; ++k) ShowBreakSkill(k, false);
    const TB_LEVELUP_POINT* next = m_wLevel < 0xFF ? CTableManager::FindLevelupPoint(static_cast<std::uint8_t>(m_wLevel + 1)) : nullptr;
    InvokeMovieValue(kValueName, "SetSkillPoint", {static_cast<double>(m_wFreePoints),
                                                   static_cast<double>(m_wTotalPoints),
                                                   static_cast<double>(next ? next->skillPoints : 0)});
    _SetQuickMenuCount(false);
    RefreshSkillSlots();
    RefreshBonusDropdowns();
}

void SkillDialog_cl::RefreshSkillSlots() {
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    int rows = set ? set->extensionCount : 0;
    if (rows > CMySkillList::kGroupSize) rows = CMySkillList::kGroupSize;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < CMySkillList::kGroups; ++c)
            SetSkillSlotIcon(r * CMySkillList::kGroups + c, skills.GetActiveGroupSkill(c, r));
    InvokeMovieValue(kValueName, "SetSkillEnabled", {static_cast<double>(CMySkillList::kGroupSize - rows)});
}

void SkillDialog_cl::SetSkillSlotIcon(int gridIndex, std::int32_t skillId) {
    InGamePanel_cl* panel = _Panel();
    if (!panel) return;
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
    if (skills.HasSkillPage(kSecondSetPage)) --open;
    VSmartPtr<VScaleformValue> clip = GetMovieValue(kValueName);
    Scaleform::GFx::Movie* movie = clip ? clip->GetGFxValue().GetMovie() : nullptr;
    if (!movie) return;
    Scaleform::GFx::Value names;
    movie->CreateArray(&names);
    for (int i = 0; i + 1 < count; ++i) {
        std::wstring name = SkillWindowTexts::DefaultPageName(i);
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

// ---- The 40 slot records -------------------------------------------------------------

namespace SkillWindowSlots {
// Columns of the rows the slot records read that the shared column table does
// not name: tb_Skill field 20 (the second type byte, 10 = shown complete in
// skill set 1, the type column the jump-skill grid also reads) and 85 (the
// burning byte); tb_Divergence fields 2 (group), 4
// (level), 5 (maximum level), 6 (next-level id), 7 (required level), 8
// (point cost), 9 (required promotion) and 10 (skill-script id); tb_Deck_Bonus
// fields 4 (text id) and 6 (value); tb_Character_Info fields 61 to 80 (the
// class's 20 base-skill divide ids).
inline std::uint32_t BranchOf(const TB_SKILL& r, int branch) { return branch == 0 ? r.divergenceKeyA : r.divergenceKeyB; }
bool IsBaseSkill(const TB_CHARACTER_INFO& r, std::uint32_t divideId) {
    const std::uint32_t ids[] = {r.baseSkillDivides[0], r.baseSkillDivides[1], r.baseSkillDivides[2], r.baseSkillDivides[3], r.baseSkillDivides[4], r.baseSkillDivides[5], r.baseSkillDivides[6], r.baseSkillDivides[7], r.baseSkillDivides[8], r.baseSkillDivides[9],
                                 r.baseSkillDivides[10], r.baseSkillDivides[11], r.baseSkillDivides[12], r.baseSkillDivides[13], r.baseSkillDivides[14], r.baseSkillDivides[15], r.baseSkillDivides[16], r.baseSkillDivides[17], r.baseSkillDivides[18], r.baseSkillDivides[19]};
    return divideId != 0 && std::find(std::begin(ids), std::end(ids), divideId) != std::end(ids);
}

constexpr std::uint32_t kLearnText = 7011;
constexpr std::uint32_t kLevelText = 7008;
constexpr std::uint32_t kMaximumText = 7015;
constexpr std::uint32_t kPointsText = 7013;
constexpr std::uint32_t kBranchText = 7010;
constexpr std::uint8_t kCompleteInSecondSet = 10;
constexpr std::uint8_t kPassiveSkill = 1;
constexpr std::uint8_t kJumpSkill = 1;
constexpr std::uint8_t kToggleSkill = 6;
constexpr std::uint32_t kBonusTitleText = 7003;
constexpr std::uint32_t kBonusHeadText = 7002;
constexpr int kBonusDropdowns = 3;
constexpr int kBonusMenus = 4;
// The log line of a chain row that names itself as its next row ("(id)" follows).
constexpr const char* kWrongChainText = "Wrong skill table data. Build_Up_Skill_ID and Skill_Index is same.";

// Learn state -> info type and text (the required level filled in for state 1).
struct MainInfoRule {
    int state;
    int type;
    std::uint32_t text;
    bool requiredLevel;
};
constexpr MainInfoRule kMainInfoRules[] = {
    {0, 1, kLearnText, false}, {1, 1, kLevelText, true},    {2, 1, kLearnText, false},
    {3, 1, kPointsText, false}, {4, 1, 7014, false},        {5, 1, 7009, false},
    {6, 2, kMaximumText, false}, {7, 0, kLearnText, false},
};

// What the branch rules look at.
struct BranchView {
    const TB_DIVERGENCE& branch;
    const TB_DIVERGENCE* chosen;  // the slot's chosen branch row
    const TB_DIVERGENCE* next;    // the row the chosen row's next-level id names
    bool sameGroup;
    bool namesBranch;             // the slot's row names a branch 0 or 1 id
    int level;
    int promotion;
    int freePoints;
};
enum class BranchText { kText, kEmpty, kNextLevel, kBranchLevel, kNextCost };
struct BranchRule {
    bool (*holds)(const BranchView&);
    int type;
    BranchText kind;
    std::uint32_t text;
    bool learnable;
};
// The first rule that holds answers.
constexpr BranchRule kBranchRules[] = {
    {[](const BranchView& v) { return v.sameGroup && v.next && v.level < v.next->requiredLevel; }, 1,
     BranchText::kNextLevel, kLevelText, false},
    {[](const BranchView& v) { return v.sameGroup && v.chosen->level >= v.branch.maxLevel; }, 2, BranchText::kText,
     kMaximumText, false},
    // Below its maximum without a next-level row: nothing can be checked, the branch stays locked.
    {[](const BranchView& v) { return v.sameGroup && !v.next; }, 1, BranchText::kText, kBranchText, false},
    {[](const BranchView& v) { return v.sameGroup && v.next->pointCost > v.freePoints; }, 1, BranchText::kText,
     kPointsText, false},
    {[](const BranchView& v) { return v.sameGroup && v.namesBranch; }, 0, BranchText::kNextCost, 0, true},
    {[](const BranchView& v) { return v.sameGroup; }, 1, BranchText::kNextLevel, kLevelText, false},
    {[](const BranchView& v) { return v.chosen != nullptr; }, 1, BranchText::kEmpty, 0, false},
    {[](const BranchView& v) { return v.level < v.branch.requiredLevel; }, 1, BranchText::kBranchLevel, kLevelText,
     false},
    {[](const BranchView& v) { return v.promotion < v.branch.requiredPromotion; }, 1, BranchText::kEmpty, 0, false},
    {[](const BranchView& v) { return v.branch.pointCost > v.freePoints; }, 1, BranchText::kText, kPointsText, false},
    {[](const BranchView& v) { return v.namesBranch; }, 0, BranchText::kText, kBranchText, true},
    {[](const BranchView&) { return true; }, 1, BranchText::kBranchLevel, kLevelText, false},
};

std::wstring CostLabel(const std::wstring& text, int cost) { return text + L"(" + std::to_wstring(cost) + L"SP)"; }
std::wstring IconOfScript(std::uint16_t scriptId) {
    const TB_SKILL_SCRIPT* script = CTableManager::FindSkillScript(scriptId);
    return script ? script->iconName + L".png" : std::wstring();
}

// One slot record before it becomes a movie object.
struct SlotRecord {
    struct Branch {
        std::wstring icon;
        int infoType = 0;
        std::wstring text;
        int count = 0;
        int maximum = 0;
        bool unlock = false;
        int grade = 0;
    };
    int slot = 0;
    bool use = false;
    std::wstring icon;
    int infoType = 0;
    std::wstring text;
    int count = 0;
    int maximum = 0;
    bool unlock = false;
    bool showArrow = false;
    bool enableArrow = false;
    Branch branch[2];
    int grade = 0;
    bool active = false;
    std::wstring name;
    bool burning = false;
    bool baseSkill = false;
    bool jump = false;
    bool toggleVisible = false;
    bool toggleOn = false;
};

using Value = Scaleform::GFx::Value;
enum class PropertyType { kNumber, kBool, kInt, kText };
struct SlotProperty {
    const char* name;
    PropertyType type;
    Value (*get)(const SlotRecord&);
};
inline Value Num(int v) { return Value(static_cast<double>(v)); }
// The 33 properties in the order the movie reads them.
constexpr SlotProperty kSlotProperties[] = {
    {"iSlotIndex", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.slot); }},
    {"bSlotUse", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.use); }},
    {"strMainSkillIconURL", PropertyType::kText, [](const SlotRecord& r) { return Value(r.icon); }},
    {"byMainSkillInfoType", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.infoType); }},
    {"strMainSkillInfoDesc", PropertyType::kText, [](const SlotRecord& r) { return Value(r.text); }},
    {"iMainSkillCount", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.count); }},
    {"iMainSkillMaxCount", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.maximum); }},
    {"bMainSkillUnlock", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.unlock); }},
    {"bShowSlotArrow", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.showArrow); }},
    {"bEnableSlotArrow", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.enableArrow); }},
    {"strSubSkill_IconURL0", PropertyType::kText, [](const SlotRecord& r) { return Value(r.branch[0].icon); }},
    {"bySubSkill_InfoType0", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.branch[0].infoType); }},
    {"strSubSkill_InfoDesc0", PropertyType::kText, [](const SlotRecord& r) { return Value(r.branch[0].text); }},
    {"iSubSkill_Count0", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.branch[0].count); }},
    {"iSubSkill_MaxCount0", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.branch[0].maximum); }},
    {"bSubSkill_Unlock0", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.branch[0].unlock); }},
    {"strSubSkill_IconURL1", PropertyType::kText, [](const SlotRecord& r) { return Value(r.branch[1].icon); }},
    {"bySubSkill_InfoType1", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.branch[1].infoType); }},
    {"strSubSkill_InfoDesc1", PropertyType::kText, [](const SlotRecord& r) { return Value(r.branch[1].text); }},
    {"iSubSkill_Count1", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.branch[1].count); }},
    {"iSubSkill_MaxCount1", PropertyType::kNumber, [](const SlotRecord& r) { return Num(r.branch[1].maximum); }},
    {"bSubSkill_Unlock1", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.branch[1].unlock); }},
    {"iMainSkillAwakeningGrade", PropertyType::kInt, [](const SlotRecord& r) { return Value(r.grade); }},
    {"iSubSkill_AwakeningGrade0", PropertyType::kInt, [](const SlotRecord& r) { return Value(r.branch[0].grade); }},
    {"iSubSkill_AwakeningGrade1", PropertyType::kInt, [](const SlotRecord& r) { return Value(r.branch[1].grade); }},
    {"bIsActiveSkill", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.active); }},
    {"strMainSkillName", PropertyType::kText, [](const SlotRecord& r) { return Value(r.name); }},
    {"bBurningSkill", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.burning); }},
    {"bCharacterBaseSkill", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.baseSkill); }},
    {"bJumpSkill", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.jump); }},
    {"bVisibleToggleOption", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.toggleVisible); }},
    {"bToggleOption", PropertyType::kBool, [](const SlotRecord& r) { return Value(r.toggleOn); }},
};
static_assert(std::size(kSlotProperties) == SkillDialog_cl::kSlotProperties);
}  // namespace SkillWindowSlots

int SkillDialog_cl::GetMainSkillInfo(int slot, std::wstring& text) const {
    namespace S = SkillWindowSlots;
    const CMySkillList& skills = CMySkillList::GetInstance();
    const int state = skills.GetQuickSlotSkillInfo(slot);
    for (const S::MainInfoRule& rule : S::kMainInfoRules) {
        if (rule.state != state) continue;
        text = rule.requiredLevel ? FormatUITextNumberW(rule.text, skills.GetSlotRequiredLevel(slot))
                                  : GetUITextW(rule.text);
        return rule.type;
    }
    text = GetUITextW(S::kLearnText);
    return 1;
}

int SkillDialog_cl::SubSkillInfo(const TB_SKILL& row, const TB_DIVERGENCE& branch, const TB_DIVERGENCE* chosen,
                                 int freePoints, std::wstring& text, bool& learnable) {
    namespace S = SkillWindowSlots;
    const CMyPlayer* me = GetMyPlayer();
    const S::BranchView view{branch,
                             chosen,
                             chosen && chosen->nextId ? CTableManager::FindDivergence(chosen->nextId) : nullptr,
                             chosen && chosen->groupId == branch.groupId,
                             S::BranchOf(row, 0) != 0 || S::BranchOf(row, 1) != 0,
                             me ? me->GetLevel() : 0,
                             me ? me->GetPromotionLevel() : 0,
                             freePoints};
    for (const S::BranchRule& rule : S::kBranchRules) {
        if (!rule.holds(view)) continue;
        switch (rule.kind) {
        case S::BranchText::kText: text = GetUITextW(rule.text); break;
        case S::BranchText::kEmpty: text.clear(); break;
        case S::BranchText::kNextLevel: text = FormatUITextNumberW(rule.text, view.next->requiredLevel); break;
        case S::BranchText::kBranchLevel: text = FormatUITextNumberW(rule.text, branch.requiredLevel); break;
        case S::BranchText::kNextCost: text = S::CostLabel(L"", view.next->pointCost); break;
        }
        learnable = rule.learnable;
        return rule.type;
    }
    learnable = false;
    return 1;
}

std::uint32_t SkillDialog_cl::FindBranchId(const TB_SKILL& start, int branch, const char* wrongText) {
    const TB_SKILL* row = &start;
    for (int step = 0; row && step < kBranchWalkLimit; ++step) {
        if (const std::uint32_t id = SkillWindowSlots::BranchOf(*row, branch); id > 0) return id;
        const std::uint32_t next = row->nextSkillId;
        if (next == row->key) {
            CDebugLog::ShowLog(1, "SkillDialog_cl::FindBranchId>> %s (%u)", wrongText, next);
            return 0;
        }
        row = next ? CTableManager::FindSkill(next) : nullptr;
    }
    return 0;
}

void SkillDialog_cl::SetSkillList() {
    namespace S = SkillWindowSlots;
    InvokeMovieValue(kValueName, "ResetClassSkill");
    VSmartPtr<VScaleformValue> clip = GetMovieValue(kValueName);
    Scaleform::GFx::Movie* movie = clip ? clip->GetGFxValue().GetMovie() : nullptr;
    if (!movie) return;
    m_iLearnableCount = 0;
    const CMyPlayer* me = GetMyPlayer();
    const int promotion = me ? me->GetPromotionLevel() : 0;
    const bool exSkill = me && me->IsClassExSkillAvailable();
    const TB_CHARACTER_INFO* info = me ? me->GetCharacterInfoRow() : nullptr;
    const CMySkillList& skills = CMySkillList::GetInstance();
    const int setKey = skills.GetCurrentSkillSet();
    const ClassFormSkillSet* set = skills.GetSkillSet(setKey);

    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (int i = 0; i < kSlotCount; ++i) {
        S::SlotRecord record;
        record.slot = i;
        const SkillSlotRecord* slot = set ? &set->divide[i] : nullptr;
        const TB_SKILL* row = slot && slot->skillId ? CTableManager::FindSkill(slot->skillId) : nullptr;
        if (row) {
            if (skills.GetQuickSlotSkillInfo(i) == 7) ++m_iLearnableCount;
            record.use = true;
            record.icon = MakeSkillIconPathW(slot->skillId);
            record.name = GetSkillNameText(slot->skillId);
            record.active = row->kind != S::kPassiveSkill;
            record.grade = row->requiredPromotion;
            record.unlock = skills.IsSlotLearnedOrLearnable(i);
            record.infoType = GetMainSkillInfo(i, record.text);
            record.count = slot->level;
            record.maximum = slot->maxLevel;
            if (setKey == 1 && row->type == S::kCompleteInSecondSet) {
                record.maximum = 1;
                record.infoType = 2;
                record.text = GetUITextW(S::kMaximumText);
            }
            if (record.infoType == 0) {
                const TB_SKILL* next = slot->level > 0 && row->nextSkillId
                                           ? CTableManager::FindSkill(row->nextSkillId)
                                           : nullptr;
                record.text = S::CostLabel(record.text, (next ? *next : *row).pointCost);
            }
            record.showArrow = slot->linkedSkill > 0;
            record.enableArrow = record.showArrow && slot->level > 0;
            if (promotion < row->requiredPromotion) record.use = false;
            const TB_DIVERGENCE* chosen = slot->divergence ? CTableManager::FindDivergence(slot->divergence) : nullptr;
            for (int b = 0; b < 2; ++b) {
                const std::uint32_t id = FindBranchId(*row, b, S::kWrongChainText);
                const TB_DIVERGENCE* branch = id ? CTableManager::FindDivergence(id) : nullptr;
                if (!branch || promotion < branch->requiredPromotion) continue;
                S::SlotRecord::Branch& out = record.branch[b];
                out.icon = S::IconOfScript(branch->scriptId);
                out.text = GetUITextW(S::kBranchText);
                out.infoType = GetSubSkillInfo(*row, *branch, chosen, out.text, out.unlock);
                const bool same = chosen && chosen->groupId == branch->groupId;
                const TB_DIVERGENCE& shown = same ? *chosen : *branch;
                out.count = same ? chosen->level : 0;
                out.maximum = shown.maxLevel;
                out.grade = shown.requiredPromotion;
            }
            record.burning = exSkill && row->burning == 1;
            record.baseSkill = info && S::IsBaseSkill(*info, row->divideId);
            record.jump = row->usageKind == S::kJumpSkill;
            record.toggleVisible = row->usageKind == S::kToggleSkill;
            record.toggleOn = record.toggleVisible && slot->extra != 0;
        }
        Scaleform::GFx::Value object;
        movie->CreateObject(&object);
        for (const S::SlotProperty& property : S::kSlotProperties) object.SetMember(property.name, property.get(record));
        list.PushBack(object);
    }
    InvokeMovieValue(kValueName, "SetSkillList", {list});
}

// ---- One slot, the break skills and the ex skill ------------------------------------------

namespace SkillWindowSlots {
// tb_Skill field 6: the break stage (1..3).
constexpr std::uint8_t kActiveSkill = 2;
constexpr const char* kWrongChainText3 = "Wrong skill table data(3). Build_Up_Skill_ID and Skill_Index is same.";

// Break type -> kind, label and the hovered label.
struct BreakKind {
    std::uint8_t type;
    int kind;
    std::uint32_t label;
    std::uint32_t hoveredLabel;
};
constexpr BreakKind kBreakKinds[] = {{1, 0, 7007, 7007}, {2, 1, 7018, 7018}, {3, 2, 7020, 7022}};
constexpr std::uint32_t kExLabelText = 7019;
constexpr std::uint32_t kExAvailableText = 7021;
constexpr int kFirstSkillKeyAction = 13;
constexpr int kSkillKeyActions = 6;
}  // namespace SkillWindowSlots

void SkillDialog_cl::RefreshMainSkill(int slot) {
    namespace S = SkillWindowSlots;
    if (slot < 0 || slot >= kSlotCount) return;
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set || set->divide[slot].skillId == 0) return;
    const SkillSlotRecord& record = set->divide[slot];
    const std::wstring name = GetSkillNameText(record.skillId);
    const bool open = skills.IsSlotLearnedOrLearnable(slot);
    std::wstring text;
    const int type = GetMainSkillInfo(slot, text);
    const TB_SKILL* row = CTableManager::FindSkill(record.skillId);
    if (!row) return;
    std::wstring label = text;
    if (type == 0) {
        const std::uint32_t nextId = row->nextSkillId;
        const TB_SKILL* next = record.level > 0 && nextId ? CTableManager::FindSkill(nextId) : nullptr;
        label = S::CostLabel(text, (next ? *next : *row).pointCost);
    }
    const double index = slot;
    InvokeMovieValue(kValueName, "SetMainSkillCount",
                     {index, static_cast<double>(record.level), static_cast<double>(record.maxLevel), name});
    InvokeMovieValue(kValueName, "SetMainSkillLock", {index, open, text});
    InvokeMovieValue(kValueName, "SetMainSkillInfoType", {index, static_cast<double>(type), label});
    InvokeMovieValue(kValueName, "SetMainSkillArrow", {index, record.linkedSkill > 0 && record.level > 0});
    InvokeMovieValue(kValueName, "SetMainSkillAutoUse", {index, record.extra != 0});
}

bool SkillDialog_cl::_FindBranchRows(int slot, int branch, BranchRows& rows) {
    namespace S = SkillWindowSlots;
    rows = BranchRows{};
    if (slot < 0 || slot >= kSlotCount) return false;
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set) return false;
    const SkillSlotRecord& record = set->divide[slot];
    rows.skill = record.skillId ? CTableManager::FindSkill(record.skillId) : nullptr;
    if (!rows.skill) return false;
    rows.chosen = record.divergence ? CTableManager::FindDivergence(record.divergence) : nullptr;
    const std::uint32_t id = FindBranchId(*rows.skill, branch, S::kWrongChainText3);
    rows.branch = id ? CTableManager::FindDivergence(id) : nullptr;
    return true;
}

void SkillDialog_cl::RefreshSubSkills(int slot) {
    namespace S = SkillWindowSlots;
    for (int b = 0; b < 2; ++b) {
        BranchRows rows;
        if (!_FindBranchRows(slot, b, rows)) return;
        if (!rows.branch) continue;
        const TB_DIVERGENCE* branch = rows.branch;
        const TB_DIVERGENCE* chosen = rows.chosen;
        std::wstring text = GetUITextW(S::kBranchText);
        bool learnable = false;
        const int type = GetSubSkillInfo(*rows.skill, *branch, chosen, text, learnable);
        const bool same = chosen && chosen->groupId == branch->groupId;
        const double index = slot;
        const double which = b;
        InvokeMovieValue(kValueName, "SetSubSkillCount",
                         {index, which, static_cast<double>(same ? chosen->level : 0),
                          static_cast<double>((same ? *chosen : *branch).maxLevel)});
        InvokeMovieValue(kValueName, "SetSubSkillLock", {index, which, learnable});
        InvokeMovieValue(kValueName, "SetSubSkillInfoType", {index, which, static_cast<double>(type), text});
    }
}

bool SkillDialog_cl::IsSkillLocked(int slot) {
    return !CMySkillList::GetInstance().IsSlotLearnedOrLearnable(slot);
}

bool SkillDialog_cl::IsUpgradeLocked(int slot, int branch) {
    BranchRows rows;
    if (!_FindBranchRows(slot, branch, rows) || !rows.branch) return true;
    std::wstring text;
    bool learnable = false;
    SubSkillInfo(*rows.skill, *rows.branch, rows.chosen, CMySkillList::GetInstance().GetAvailablePoints(-1), text,
                 learnable);
    return !learnable;
}

const TB_DIVERGENCE* SkillDialog_cl::FindUpgradeRow(int slot, int branch) {
    namespace S = SkillWindowSlots;
    BranchRows rows;
    if (!_FindBranchRows(slot, branch, rows) || !rows.branch) return nullptr;
    if (!rows.chosen || rows.chosen->groupId != rows.branch->groupId) return rows.branch;
    return rows.chosen->nextId ? CTableManager::FindDivergence(rows.chosen->nextId) : nullptr;
}

void SkillDialog_cl::RefreshSkillSlot(int slot, bool breakSkill) {
    m_bLearnRequested = false;
    CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set) return;
    if (breakSkill) {
        if (slot < 0 || slot >= ClassFormSkillSet::kBasicSlots) return;
        InvokeRoot("BreakSkillOpen", {static_cast<double>(set->basicAttack[slot].skillId)});
        return;
    }
    if (slot < 0 || slot >= kSlotCount) return;
    RefreshMainSkill(slot);
    RefreshSubSkills(slot);
    if (const std::uint32_t linked = set->divide[slot].linkedSkill; linked > 0) {
        const int other = skills.FindSkillSlot(linked);
        if (other >= 0 && other < kSlotCount && other != slot) {
            RefreshMainSkill(other);
            RefreshSubSkills(other);
        }
    }
}

void SkillDialog_cl::ShowBreakSkill(int index, bool hovered) {
    namespace S = SkillWindowSlots;
    if (index < 0 || index >= ClassFormSkillSet::kBasicSlots) return;
    if (!hovered) InvokeMovieValue(kValueName, "SetBreakButtonEnabled", {index, false});
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    const std::uint32_t id = set ? set->basicAttack[index].skillId : 0;
    const TB_SKILL* row = id ? CTableManager::FindSkill(id) : nullptr;
    const TB_SKILL_SCRIPT* script = row ? CTableManager::FindSkillScript(row->scriptId) : nullptr;
    if (!script) return;
    const std::wstring icon = MakeSkillIconPathW(id);
    const std::wstring image = TextConvert::Utf8ToWide(MakeSkillSubIconPath(id).AsChar());
    int kind = 0;
    std::wstring label;
    std::wstring hoveredLabel;
    for (const S::BreakKind& k : S::kBreakKinds) {
        if (k.type != row->breakType) continue;
        kind = k.kind;
        label = GetUITextW(k.label);
        hoveredLabel = GetUITextW(k.hoveredLabel);
    }
    if (hovered) {
        const bool clip = script->videoName != L"0";
        if (clip) PlayTooltipPreview(TextConvert::WideToUtf8(script->videoName) + ".avi");
        InvokeMovieValue(kValueName, "SetBreakSkillProperties",
                         {static_cast<double>(kind), icon, clip ? std::wstring() : image, hoveredLabel,
                          script->markedText, L"", script->description});
        return;
    }
    InvokeMovieValue(kValueName, "SetBreakSkillIcon", {kind, icon, label});
    InvokeMovieValue(kValueName, "SetBreakButtonEnabled", {kind, true});
}

void SkillDialog_cl::ShowExSkill(bool hovered) {
    namespace S = SkillWindowSlots;
    const CMySkillList& skills = CMySkillList::GetInstance();
    if (!skills.HasExSkill()) {
        InvokeMovieValue(kValueName, "SetExBtnVisible", {false});
        return;
    }
    InvokeMovieValue(kValueName, "SetExBtnVisible", {true});
    const TB_SKILL* row = CTableManager::FindSkill(skills.GetExSkill(0));
    const TB_SKILL_SCRIPT* script = row ? CTableManager::FindSkillScript(row->scriptId) : nullptr;
    if (!script) return;
    // Texts of any length (the icon names are table text).
    const std::wstring icon = script->iconName + L".png";
    const std::wstring image = script->imageName + L".png";
    const std::wstring label = GetUITextW(S::kExLabelText);
    if (!hovered) {
        InvokeMovieValue(kValueName, "SetBreakSkillIcon", {kExSkillIndex, icon, label});
        return;
    }
    const bool clip = script->videoName != L"0";
    if (clip) PlayTooltipPreview(TextConvert::WideToUtf8(script->videoName) + ".avi");
    const CMyPlayer* me = GetMyPlayer();
    const std::wstring description = me && me->IsClassExSkillAvailable()
                                         ? script->description + L"\n\n" + GetUITextW(S::kExAvailableText)
                                         : script->description;
    InvokeMovieValue(kValueName, "SetExSkillProperties",
                     {icon, clip ? std::wstring() : image, label, script->markedText, L"", description});
}

void SkillDialog_cl::PlayTooltipPreview(const std::string& file) {
    InGamePanel_cl* panel = _Panel();
    VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
    if (!movie) return;
    // A stopped widget takes no other video: the old one goes with its video.
    m_pPreview = std::make_unique<VUserInterfaceMovie>(movie);
    if (!m_pPreview->Play(kTooltipBitmap, file.c_str(), kTooltipBitmapWidth, kTooltipBitmapHeight, 1, 0, 0))
        CDebugLog::ShowLog(1, "SkillDialog_cl::PlayTooltipPreview>> %s did not start", file.c_str());
}

void SkillDialog_cl::SetKeyTexts() {
    namespace S = SkillWindowSlots;
    std::vector<std::wstring> texts;
    for (int i = 0; i < S::kSkillKeyActions; ++i)
        texts.push_back(COptionManager::GetInstance().GetKeyText(S::kFirstSkillKeyAction + i));
    for (const char* clip : {kValueName, kSocialClip}) {
        VSmartPtr<VScaleformValue> value = GetMovieValue(clip);
        if (!value) continue;
        VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
        for (const std::wstring& text : texts) args->Add(text.c_str());
        value->Invoke(clip == kValueName ? "SetSkillKeyText" : "SetSocialKeyText", args.GetPtr());
    }
}

bool SkillDialog_cl::OnRClickIcon(int slot) {
    namespace S = SkillWindowSlots;
    if (m_iCurrentTab == 3) return _RClickSocialEntry(slot);
    if (m_iCurrentTab != 1 && m_iCurrentTab != 2) return false;
    const CMyPlayer* me = GetMyPlayer();
    if (!me || me->IsFlying()) return false;
    if (!(m_dwState & eDialogState_ToolTipShown) || m_uHoveredSkill == 0 || slot < 0 || slot >= kSlotCount) return false;
    const TB_SKILL* row = CTableManager::FindSkill(m_uHoveredSkill);
    if (!row || row->kind != S::kActiveSkill || row->usageKind == S::kJumpSkill)
        return false;
    CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set || set->divide[slot].level == 0) return false;
    SkillQuickSlotPage* page = skills.FindSkillPage(m_iCurrentPage);
    if (!page) return false;
    const int rows = std::min<int>(set->extensionCount, CMySkillList::kGroupSize);
    const auto skill = static_cast<std::int32_t>(m_uHoveredSkill);
    for (int p = 0; p < rows; ++p) {
        for (int g = 0; g < CMySkillList::kGroups; ++g) {
            if (skills.GetActiveGroupSkill(g, p) != 0) continue;
            page->groups[g][p] = skill;
            page->groupChanged[g] = 1;
            skills.SetActiveGroupSkill(g, p, skill);
            InGamePanel_cl* panel = _Panel();
            if (auto* bar = panel ? panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex) : nullptr) {
                bar->RefreshSlotGroup(g);
                bar->SetChainCoolTime();
            }
            RefreshSkillSlots();
            return true;
        }
    }
    return false;
}

VUserInterfaceSkill* SkillDialog_cl::GetSlotSkill(int slot) {
    namespace S = SkillWindowSlots;
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set) return nullptr;
    const SkillSlotRecord& record = set->divide[slot];
    const TB_SKILL* row = record.skillId ? CTableManager::FindSkill(record.skillId) : nullptr;
    if (!row || row->kind != S::kActiveSkill || row->usageKind == S::kJumpSkill ||
        record.level == 0)
        return nullptr;
    if (!m_pDragIcon) m_pDragIcon = std::make_unique<VUserInterfaceSkill>();
    if (!m_pDragIcon->Set(kWindowIndex, slot, slot, record.skillId)) return nullptr;
    return m_pDragIcon.get();
}

// ---- Deck bonuses ------------------------------------------------------------------------

void SkillDialog_cl::RefreshBonusDropdowns() {
    namespace S = SkillWindowSlots;
    const CMyPlayer* me = GetMyPlayer();
    const int level = me ? me->GetLevel() : 0;
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    const int rows = set ? set->extensionCount : 0;
    VSmartPtr<VScaleformValue> clip = GetMovieValue(kValueName);
    Scaleform::GFx::Movie* movie = clip ? clip->GetGFxValue().GetMovie() : nullptr;
    if (!movie) return;
    const std::wstring title = GetUITextW(S::kBonusTitleText);
    const std::wstring head = GetUITextW(S::kBonusHeadText);
    for (int k = 0; k < S::kBonusDropdowns; ++k) {
        const TB_DECK_BONUS* chosen = me ? me->GetDeckBonus(k) : nullptr;
        Scaleform::GFx::Value list;
        movie->CreateArray(&list);
        int position = 0;
        int selected = 0;
        bool first = true;
        std::uint8_t group = 0;
        for (const TB_DECK_BONUS& row : CTableManager::GetTable<TB_DECK_BONUS>()) {
            if (!first && row.slot != group) position = 0;
            first = false;
            group = row.slot;
            if (group == k && row.requiredLevel <= level) {
                const std::wstring text =
                    FormatUITextNumberW(row.textId, static_cast<std::int32_t>(row.rate * 100.0f));
                if (!text.empty()) list.PushBack(Scaleform::GFx::Value(text));
            }
            if (chosen == &row) selected = position;
            ++position;
        }
        const bool any = list.GetArraySize() > 0;
        InvokeMovieValue(kValueName, "SetBonusDropdownMenu", {title.c_str(), head.c_str(), static_cast<double>(k), list});
        InvokeMovieValue(kValueName, "SelectedBonusDropdownMenu", {static_cast<double>(k), static_cast<double>(selected)});
        InvokeMovieValue(kValueName, "SetBonusDropdownEnabled", {static_cast<double>(k), k + 1 < rows && any});
    }
}

void SkillDialog_cl::ChangeDeckBonus(int menu, int choice) {
    namespace S = SkillWindowSlots;
    if (menu < 0 || menu >= S::kBonusMenus || choice < 0) {
        CDebugLog::ShowLog(1, "SkillDialog_cl::ChangeDeckBonus>> menu %d, choice %d is not a bonus choice", menu, choice);
        return;
    }
    const TB_DECK_BONUS* taken = nullptr;
    int position = 0;
    bool first = true;
    std::uint8_t group = 0;
    for (const TB_DECK_BONUS& row : CTableManager::GetTable<TB_DECK_BONUS>()) {
        if (!first && row.slot != group) position = 0;
        first = false;
        group = row.slot;
        if (group == menu && position == choice) {
            taken = &row;
            break;
        }
        ++position;
    }
    if (!taken) return;
    SkillQuickSlotPage* page = CMySkillList::GetInstance().FindSkillPage(m_iCurrentPage);
    if (!page) return;
    page->deckBonuses[menu] = taken->key;
    page->deckBonusChanged = 1;
}

// ---- Spending points ---------------------------------------------------------------------

void SkillDialog_cl::SpendPoint(int slot, bool fromInfoButton) {
    if (m_bLearnRequested) return;
    if (slot < 0 || slot >= kSlotCount) {
        CDebugLog::ShowLog(1, "SkillDialog_cl::SpendPoint>> slot %d is not a class-skill slot", slot);
        return;
    }
    CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set) return;
    const SkillSlotRecord& record = set->divide[slot];
    const TB_SKILL* row = CTableManager::FindSkill(record.skillId);
    if (!row) return;
    const std::uint32_t nextId = row->nextSkillId;
    const TB_SKILL* next = nextId ? CTableManager::FindSkill(nextId) : nullptr;
    if (!fromInfoButton && !next) return;
    if (!CTableManager::FindSkillScript(row->scriptId)) return;
    if (CGeneral::GetInstance().m_iTestClient != 0) {
        _SpendPointLocally(slot, record.skillId, nextId, fromInfoButton);
        return;
    }
    const std::wstring name = GetSkillNameText(record.skillId);
    std::uint32_t request = record.skillId;
    int box = kLearnBox;
    int cost = row->pointCost;
    if (record.level > 0) {
        if (!next) return;  // at the end of its chain: nothing to raise
        request = nextId;
        box = kRaiseBox;
        cost = next->pointCost;
    }
    MessageBoxDialog_cl* messages = UIManager::GetInstance().GetMessageBox();
    if (!messages) return;
    const std::wstring costText = std::to_wstring(cost);
    // The answer finds the window again: it may be gone by then.
    messages->ShowMessageBox(
        box, box,
        [request](int button) {
            if (button != 0) return;
            CPacketParser::GetInstance().GetSocket().SendSkillLearn(request);
            if (SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>()) window->SetLearnRequested(true);
        },
        name.c_str(), costText.c_str());
}

void SkillDialog_cl::_SpendPointLocally(int slot, std::uint32_t skillId, std::uint32_t nextId, bool fromInfoButton) {
    CMySkillList& skills = CMySkillList::GetInstance();
    const int setKey = skills.GetCurrentSkillSet();
    ClassFormSkillSet* set = skills.GetSkillSet(setKey);
    if (!set) return;
    const SkillSlotRecord& record = set->divide[slot];
    const int cost = record.nextCost == CMySkillList::kNoNextCost ? 0 : record.nextCost;
    set->availablePoints = static_cast<std::uint16_t>(set->availablePoints > cost ? set->availablePoints - cost : 0);
    InGamePanel_cl* panel = _Panel();
    QuickSlotDialog_cl* bar = panel ? panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex) : nullptr;
    if (record.level > 0 && nextId != 0) {
        if (bar) bar->ReplaceSkill(static_cast<std::int32_t>(skillId), static_cast<std::int32_t>(nextId));
        skills.RegisterSkill(setKey, nextId);
    } else {
        skills.RegisterSkill(setKey, skillId);
        if (bar) bar->ReplaceSkill(static_cast<std::int32_t>(skillId), static_cast<std::int32_t>(skillId));
    }
    m_bLearnRequested = false;
    if (!fromInfoButton) RefreshClassSkillPage();
}

// ---- Spending points on a sub skill ------------------------------------------------------

void SkillDialog_cl::SpendSubPoint(int slot, int branch) {
    namespace S = SkillWindowSlots;
    if (m_bLearnRequested) return;
    if (slot < 0 || slot >= kSlotCount || branch < 0 || branch > 1) {
        CDebugLog::ShowLog(1, "SkillDialog_cl::SpendSubPoint>> slot %d, branch %d is not a sub-skill button", slot, branch);
        return;
    }
    CMySkillList& skills = CMySkillList::GetInstance();
    const int setKey = skills.GetCurrentSkillSet();
    ClassFormSkillSet* set = skills.GetSkillSet(setKey);
    if (!set) return;
    const SkillSlotRecord& record = set->divide[slot];
    const TB_SKILL* row = record.skillId ? CTableManager::FindSkill(record.skillId) : nullptr;
    if (!row) return;
    const TB_DIVERGENCE* chosen = record.divergence ? CTableManager::FindDivergence(record.divergence) : nullptr;
    const TB_DIVERGENCE* target = chosen;
    if (chosen) {
        if (chosen->level >= chosen->maxLevel) return;  // whichever branch was clicked
    } else {
        const std::uint32_t id = S::BranchOf(*row, branch);
        target = id ? CTableManager::FindDivergence(id) : nullptr;
        if (!target) return;
    }
    const std::uint32_t skillId = record.skillId;
    if (CGeneral::GetInstance().m_iTestClient != 0) {
        const int cost = target->pointCost;
        set->availablePoints = static_cast<std::uint16_t>(set->availablePoints > cost ? set->availablePoints - cost : 0);
        skills.SetSkillSlotValue(setKey, skillId, chosen ? target->nextId : target->key);
        RefreshSkillSlot(slot, false);
        return;
    }
    const TB_SKILL_SCRIPT* script = CTableManager::FindSkillScript(target->scriptId);
    if (!script) return;
    std::uint32_t request = target->key;
    int box = kLearnBox;
    int cost = target->pointCost;
    if (chosen) {
        const TB_DIVERGENCE* next = target->nextId ? CTableManager::FindDivergence(target->nextId) : nullptr;
        if (!next) return;
        request = next->key;
        box = kRaiseBox;
        cost = next->pointCost;
    }
    MessageBoxDialog_cl* messages = UIManager::GetInstance().GetMessageBox();
    if (!messages) return;
    const std::wstring costText = std::to_wstring(cost);
    messages->ShowMessageBox(
        box, box,
        [skillId, request](int button) {
            if (button != 0) return;
            CPacketParser::GetInstance().GetSocket().SendSkillChange(skillId, request);
            if (SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>()) window->SetLearnRequested(true);
        },
        script->markedText.c_str(), costText.c_str());
}

void SkillDialog_cl::ShowSubSkillTooltip(int slot, int branch) {
    namespace S = SkillWindowSlots;
    m_dwState |= eDialogState_SlotHover;
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return;
    if (m_iCurrentTab != 1 && m_iCurrentTab != 2) {
        RemoveShownTooltip();
        return;
    }
    if (slot < 0 || slot >= kSlotCount || branch < 0 || branch > 1) return;
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set) return;
    const SkillSlotRecord& record = set->divide[slot];
    const TB_SKILL* row = record.skillId ? CTableManager::FindSkill(record.skillId) : nullptr;
    if (!row || !CTableManager::FindSkillScript(row->scriptId)) return;
    const TB_DIVERGENCE* chosen = record.divergence ? CTableManager::FindDivergence(record.divergence) : nullptr;
    const std::uint32_t id =
        FindBranchId(*row, branch, "Wrong skill table data(2). Build_Up_Skill_ID and Skill_Index is same.");
    const TB_DIVERGENCE* shown = id ? CTableManager::FindDivergence(id) : nullptr;
    if (!shown) return;
    const bool same = chosen && chosen->groupId == shown->groupId;
    const int state = !same ? 0 : chosen->level < chosen->maxLevel ? 2 : 1;
    tooltip->ShowDivergenceTooltip(same ? *chosen : *shown, state);
    m_dwState |= eDialogState_ToolTipShown;
}

void SkillDialog_cl::ChangeToggleOption(int slot, bool on) {
    if (m_iCurrentTab != 1 && m_iCurrentTab != 2) return;
    if (slot < 0 || slot >= kSlotCount) {
        CDebugLog::ShowLog(1, "SkillDialog_cl::ChangeToggleOption>> slot %d is not a class-skill slot", slot);
        return;
    }
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set || set->divide[slot].skillId == 0) return;
    CPacketParser::GetInstance().GetSocket().SendSkillSlotToggle(m_iCurrentTab == 2 ? 1 : 0, set->divide[slot].skillId, on);
}

void SkillDialog_cl::OnCashSkillSlotOpened(int rows) {
    if (rows < 0) rows = 0;
    if (rows > CMySkillList::kGroupSize) rows = CMySkillList::kGroupSize;
    InvokeMovieValue(kValueName, "SetCashSkillSlotOpenEffect");
    CMySkillList& skills = CMySkillList::GetInstance();
    if (ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet()))
        set->extensionCount = static_cast<std::uint16_t>(rows);
    InvokeMovieValue(kValueName, "SetSkillEnabled", {static_cast<double>(CMySkillList::kGroupSize - rows)});
}

// ---- Resets --------------------------------------------------------------------------------

namespace SkillWindowResets {
// The skill set current when a request is built (answers run later).
std::uint8_t ClassForm() { return static_cast<std::uint8_t>(CMySkillList::GetInstance().GetCurrentSkillSet()); }

// One row per reset button: the ticket kind and the boxes.
struct ResetRule {
    SkillDialog_cl::ResetKind kind;
    int ticketKind;
    int noTicketBox;
    int confirmBox;
};
constexpr ResetRule kResetRules[] = {
    {SkillDialog_cl::ResetKind::kAll, SkillDialog_cl::kAllTicketKind, SkillDialog_cl::kNoAllTicketBox,
     SkillDialog_cl::kResetAllBox},
    {SkillDialog_cl::ResetKind::kSkill, SkillDialog_cl::kOneTicketKind, SkillDialog_cl::kNoOneTicketBox,
     SkillDialog_cl::kResetOneBox},
    {SkillDialog_cl::ResetKind::kBranch, SkillDialog_cl::kOneTicketKind, SkillDialog_cl::kNoOneTicketBox,
     SkillDialog_cl::kResetOneBox},
};

void Send(SkillDialog_cl::ResetKind kind, std::uint32_t divideId, std::uint32_t divergenceId, const STItemPos& ticket) {
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    if (kind == SkillDialog_cl::ResetKind::kAll) socket.SendSkillItemRequest(ticket, ClassForm());
    else socket.SendSkillReset(divideId, divergenceId, ticket, ClassForm());
}
}  // namespace SkillWindowResets

void SkillDialog_cl::ClickReset(ResetKind kind, int slot) {
    namespace R = SkillWindowResets;
    namespace S = SkillWindowSlots;
    InGamePanel_cl* panel = _Panel();
    auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    if (!inventory) return;
    CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set) return;
    std::uint32_t divideId = 0;
    std::uint32_t divergenceId = 0;
    int cost = 0;
    if (kind != ResetKind::kAll) {
        if (slot < 0 || slot >= kSlotCount) {
            CDebugLog::ShowLog(1, "SkillDialog_cl::ClickReset>> slot %d is not a class-skill slot", slot);
            return;
        }
        const SkillSlotRecord& record = set->divide[slot];
        const TB_SKILL* row = record.skillId ? CTableManager::FindSkill(record.skillId) : nullptr;
        if (record.level == 0 || !row) return;
        divideId = row->divideId;
        cost = row->pointCost;
        if (kind == ResetKind::kSkill && record.divergence != 0) return;  // its branch goes first
        if (kind == ResetKind::kBranch) {
            const TB_DIVERGENCE* branch = record.divergence ? CTableManager::FindDivergence(record.divergence) : nullptr;
            if (!branch) return;
            divergenceId = record.divergence;
            cost = branch->pointCost;
        }
    }
    if (m_iCurrentTab == 2) {
        R::Send(kind, divideId, divergenceId, STItemPos{});
        return;
    }
    const R::ResetRule* rule = nullptr;
    for (const R::ResetRule& r : R::kResetRules)
        if (r.kind == kind) rule = &r;
    if (!rule) return;
    if (inventory->GetItemCountByKind(rule->ticketKind) <= 0) {
        _ShowBox(rule->noTicketBox, nullptr);
        return;
    }
    if (kind == ResetKind::kAll && set->availablePoints >= set->totalPoints) {
        _ShowBox(kNothingSpentBox, nullptr);
        return;
    }
    STItemPos ticket;
    if (!inventory->FindItemByKind(rule->ticketKind, 1, ticket)) return;
    MessageBoxDialog_cl* messages = UIManager::GetInstance().GetMessageBox();
    if (!messages) return;
    const std::wstring costText = std::to_wstring(cost);
    messages->ShowMessageBox(
        rule->confirmBox, rule->confirmBox,
        [kind, divideId, divergenceId, ticket](int button) {
            if (button == 0) R::Send(kind, divideId, divergenceId, ticket);
        },
        kind == ResetKind::kAll ? nullptr : costText.c_str());
}

void SkillDialog_cl::RefreshResetTicketCounts() {
    InGamePanel_cl* panel = _Panel();
    const auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    SetSkillResetTicketNum(inventory ? inventory->GetItemCountByKind(kAllTicketKind) : 0,
                           inventory ? inventory->GetItemCountByKind(kOneTicketKind) : 0);
}

void SkillDialog_cl::SetSkillResetTicketNum(int allTickets, int oneTickets) {
    InvokeMovieValue(kValueName, "SetSkillResetTicketNum", {allTickets, oneTickets});
}

// ---- Skill sets and pages -------------------------------------------------------------

void SkillDialog_cl::SetQuickSlotPage(int set) {
    CMySkillList& skills = CMySkillList::GetInstance();
    if ((set != 0 && set != 1) || set == skills.GetCurrentSkillSet()) return;
    if (set == 0) {
        m_iCurrentPage = m_iSavedPage >= 0 ? m_iSavedPage : skills.GetCurrentSkillPage();
        m_iSavedPage = -1;
    } else {
        m_iSavedPage = m_iCurrentPage;
        m_iCurrentPage = kSecondSetPage;
    }
    skills.SetCurrentSkillSet(set);
    skills.ChangeSkillQuickSlotPage(m_iCurrentPage, false);
}

void SkillDialog_cl::_ShowBox(int messageId, void (*answer)(int button)) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    box->ShowMessageBox(messageId, messageId, answer ? MessageBoxCallback(answer) : MessageBoxCallback());
}

void SkillDialog_cl::ChangeSkillPage(int page) {
    CMySkillList& skills = CMySkillList::GetInstance();
    if (page < 0 || page + 1 > CMySkillList::GetSkillPageLimit() || page == m_iCurrentPage) return;
    if (skills.FindSkillPage(page)) {
        m_iCurrentPage = page;
        skills.ChangeSkillQuickSlotPage(page, true);
        RefreshSkillSlots();
        RefreshBonusDropdowns();
        return;
    }
    const TB_SKILL_SLOT_EXTEND* row =
        CTableManager::GetTable<TB_SKILL_SLOT_EXTEND>().Find(static_cast<std::uint8_t>(page + 1));
    InGamePanel_cl* panel = _Panel();
    auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    if (!row || !inventory || row->priceItemId == 0) return;
    if (inventory->GetItemCount(row->priceItemId) >= static_cast<int>(row->priceCount)) {
        m_iAwaitedPage = page;
        _ShowBox(kPageOpenBox, &SkillDialog_cl::_AnswerPageOpen);
        return;
    }
    SetSelectedSkillPage(m_iCurrentPage);
    _ShowBox(kPageCostBox, nullptr);
}

// The answer finds the window again: it may be gone by then.
void SkillDialog_cl::_AnswerPageOpen(int button) {
    SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>();
    if (!window) return;
    if (button != 0) {
        window->m_iAwaitedPage = 0;
        window->SetSelectedSkillPage(window->m_iCurrentPage);
        return;
    }
    CPacketParser::GetInstance().GetSocket().SendSkillWindowConfirm();
}

void SkillDialog_cl::OnSkillPageOpened(bool success) {
    ++m_iPageOpenedAnswers;
    m_bLastPageOpened = success;
    if (success && m_iAwaitedPage > 0) {
        m_iCurrentPage = m_iAwaitedPage;
        SetSkillPageList();
    }
    SetSelectedSkillPage(m_iCurrentPage);
    CMySkillList::GetInstance().ChangeSkillQuickSlotPage(m_iCurrentPage, true);
    RefreshSkillSlots();
    RefreshBonusDropdowns();
    m_iAwaitedPage = 0;
}

void SkillDialog_cl::ChangeSkillPageName(const std::wstring& text) {
    std::wstring name = text.size() > kPageNameUnits ? text.substr(0, kPageNameUnits) : text;
    if (!name.empty() && !UIManager::CheckTextCharacters(name.c_str())) {
        _ShowBox(kPageNameRefusedBox, nullptr);
        return;
    }
    if (name.empty()) name = SkillWindowTexts::DefaultPageName(m_iCurrentPage);
    SkillQuickSlotPage* page = CMySkillList::GetInstance().FindSkillPage(m_iCurrentPage);
    if (!page || page->name == name) return;
    _SetPageName(*page, name);
}

void SkillDialog_cl::_SetPageName(SkillQuickSlotPage& page, const std::wstring& name) {
    page.name = name;
    page.nameChanged = 1;
    SetUpdateSkillPageName(m_iCurrentPage, name);
}

// ---- Movie events ---------------------------------------------------------------------

ScaleformListenerResult_t* SkillDialog_cl::onClickPointButton(VOnExternalInterfaceCall* call) {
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

ScaleformListenerResult_t* SkillDialog_cl::onSkillChangeTab(VOnExternalInterfaceCall* call) {
    const int tab = UIArgInt(call, 0);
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
    ChangeSkillPage(UIArgInt(call, 0));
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
    m_LearnedMarks.push_back({slot, mark});
    InvokeMovieValue(kValueName, "SetSlotLearned", {static_cast<double>(slot), static_cast<double>(mark)});
    RefreshSkillSlot(slot, false);
}

void SkillDialog_cl::RefreshSlots() {
    ++m_iRefreshes;
    InvokeMovieValue(kValueName, "RefreshSlots");
}

void SkillDialog_cl::SelectSkill(std::uint32_t skillId) {
    m_uSelectedSkill = skillId;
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
    if (!IsOpen() || m_iCurrentTab != 3) return;
    if (const CMyPlayer* me = GetMyPlayer()) ApplySocialSkillDataList(me->GetClass());
}

// ===== social, emoticon, voice-ring and win-motion pages =====

namespace SkillWindowSocial {
// tb_Gesture: class, name text, icon and the column that must be 0 for the
// window to list the row.
// tb_Emoticon: free flag, sort value, icon and tooltip string.
// tb_Gesture_Slot_Extend: the byte sent with the purchase and the item.

constexpr std::uint8_t kEmoticonType = 1;
constexpr std::uint8_t kVoiceRingType = 2;

STGestureSlotInfo GestureSlots() {
    STGestureSlotInfo info;
    const CMySkillList& skills = CMySkillList::GetInstance();
    for (int i = 0; i < CMySkillList::kSocialSlots; ++i)
        info.gestureIds[i] = static_cast<std::uint32_t>(std::max(skills.m_SocialSlots[i], 0));
    return info;
}

int FirstEmptyGestureSlot() {
    const CMySkillList& skills = CMySkillList::GetInstance();
    for (int i = 0; i < CMySkillList::kSocialSlots; ++i)
        if (skills.m_SocialSlots[i] <= 0) return i;
    return -1;
}

bool InGestureSlot(std::uint32_t id) {
    const CMySkillList& skills = CMySkillList::GetInstance();
    for (std::int32_t slot : skills.m_SocialSlots)
        if (slot > 0 && static_cast<std::uint32_t>(slot) == id) return true;
    return false;
}

void RefreshBar(InGamePanel_cl* panel) {
    if (auto* bar = panel ? panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex) : nullptr)
        bar->RefreshGestureSlots();
}

std::wstring ItemScriptName(std::uint32_t itemId) {
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->f14) : nullptr;
    return script ? script->markedText : std::wstring();
}
}  // namespace SkillWindowSocial

void SkillDialog_cl::ClearSocialEntries() {
    for (SocialEntry& e : m_SocialEntries) e = SocialEntry{};
    for (SocialEntry& e : m_OwnedGestureEntries) e = SocialEntry{};
}

const SkillDialog_cl::SocialEntry* SkillDialog_cl::GetSocialEntry(int n) const {
    if (n < 0 || n >= kSocialEntryTotal) return nullptr;
    return n < kSocialEntries ? &m_SocialEntries[n] : &m_OwnedGestureEntries[n - kSocialEntries];
}

std::uint32_t SkillDialog_cl::GetSocialId(int n) const {
    const SocialEntry* entry = GetSocialEntry(n);
    return entry && entry->index >= 0 ? entry->gestureId : 0;
}

void SkillDialog_cl::ApplySocialSkillDataList(int characterClass) {
    namespace G = SkillWindowSocial;
    m_iSocialCount = 0;
    m_iOwnedGestureCount = 0;
    ClearSocialEntries();
    for (const TB_GESTURE& row : CTableManager::GetTable<TB_GESTURE>()) {
        if (m_iSocialCount >= kSocialEntries) break;
        if (row.classNumber != characterClass || row.unlisted != 0) continue;
        m_SocialEntries[m_iSocialCount] = {1, m_iSocialCount, row.key};
        ++m_iSocialCount;
    }
    CMyPlayer* me = GetMyPlayer();
    bool placed = false;
    if (me) {
        CMySkillList& skills = CMySkillList::GetInstance();
        for (std::uint32_t id : me->GetActiveCostumeSetList()) {
            const TB_GESTURE* row = CTableManager::FindGesture(id);
            if (!row) continue;
            if (m_iSocialCount < kSocialEntries) {
                m_SocialEntries[m_iSocialCount] = {2, m_iSocialCount, id};
                ++m_iSocialCount;
            }
            if (G::InGestureSlot(id)) continue;
            const int free = G::FirstEmptyGestureSlot();
            if (free < 0) continue;
            skills.m_SocialSlots[free] = static_cast<std::int32_t>(id);
            placed = true;
        }
        for (std::uint32_t id : me->GetOwnedList(CMyPlayer::eOwned_Gesture)) {
            if (m_iOwnedGestureCount >= kOwnedGestureEntries) break;
            if (!CTableManager::FindGesture(id)) continue;
            m_OwnedGestureEntries[m_iOwnedGestureCount] = {2, kSocialEntries + m_iOwnedGestureCount, id};
            ++m_iOwnedGestureCount;
        }
    }
    if (placed) {
        G::RefreshBar(_Panel());
        (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_GESTURE_SLOT_UPDATE(G::GestureSlots());
        me->PreloadGestureAnimations();
    }
    _DrawSocialEntries();
}

void SkillDialog_cl::_DrawSocialEntries() {
    namespace G = SkillWindowSocial;
    InvokeMovieValue(kSocialClip, "ResetSocial");
    auto draw = [this](const SocialEntry& entry, int index) {
        const TB_GESTURE* row = CTableManager::FindGesture(entry.gestureId);
        if (!row) return;
        const std::string icon = TextConvert::WideToUtf8(row->iconName);
        const std::wstring name = GetUITextW(row->nameTextId);
        InvokeMovieValue(kSocialClip, "SocialInit", {static_cast<double>(index), icon.c_str(), name.c_str(), L"", true});
    };
    for (int j = 0; j < m_iSocialCount; ++j) draw(m_SocialEntries[j], j);
    for (int j = 0; j < m_iOwnedGestureCount; ++j) draw(m_OwnedGestureEntries[j], kSocialEntries + j);
    InvokeMovieValue(kSocialClip, "ApplySocialSkillDataList");
}

bool SkillDialog_cl::_RClickSocialEntry(int n) {
    namespace G = SkillWindowSocial;
    const CMyPlayer* me = GetMyPlayer();
    if (!me || me->IsFlying() || !(m_dwState & eDialogState_SlotHover)) return false;
    if (n < 0 || n >= kSocialEntries) {
        CDebugLog::ShowLog(1, "SkillDialog_cl::OnRClickIcon>> social entry %d is not listed", n);
        return false;
    }
    const int free = G::FirstEmptyGestureSlot();
    if (free < 0) return false;
    const std::uint32_t id = GetSocialId(n);
    if (id == 0) return false;
    CMySkillList::GetInstance().m_SocialSlots[free] = static_cast<std::int32_t>(id);
    G::RefreshBar(_Panel());
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_GESTURE_SLOT_UPDATE(G::GestureSlots());
    return true;
}

void SkillDialog_cl::ExpandSocialSlot() {
    namespace G = SkillWindowSocial;
    const TB_GESTURE_SLOT_EXTEND* row = CTableManager::GetTable<TB_GESTURE_SLOT_EXTEND>().Find(
        static_cast<std::uint8_t>(m_bySocialExpansions + 1));
    if (!row || m_bySocialExpansions == 0xFF) return;
    InGamePanel_cl* panel = _Panel();
    const auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    if (!inventory) return;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    const std::wstring name = G::ItemScriptName(row->priceItemId);
    if (inventory->GetSerialOfItem(row->priceItemId) != 0) {
        m_bySocialExpandStep = row->expandStep;
        box->ShowMessageBox(kExpandWithItemBox, kExpandWithItemBox, &SkillDialog_cl::_AnswerSocialExpand, name.c_str());
        return;
    }
    box->ShowMessageBox(kExpandWithoutItemBox, kExpandWithoutItemBox, MessageBoxCallback(), name.c_str());
}

// The answer finds the window again: it may be gone by then.
void SkillDialog_cl::_AnswerSocialExpand(int button) {
    if (button != 0) return;
    SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>();
    if (!window) return;
    if (InGamePanel_cl* panel = window->_Panel(); panel && panel->IsDragging(true)) panel->ClearDragIcon(true);
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_ADD_SLOT_GESTURE(window->m_bySocialExpandStep);
}

void SkillDialog_cl::OnSocialSlotExpanded(std::uint8_t expansions, std::int32_t openSlots) {
    m_bySocialExpansions = expansions;
    m_iSocialOpenSlots = openSlots;
    InvokeMovieValue(kSocialClip, "SetSlotExpandOpen");
}

void SkillDialog_cl::EndSocialSlotExpandMotion() {
    InvokeMovieValue(kSocialClip, "SetSocialSlotOpenNum", {static_cast<double>(m_iSocialOpenSlots)});
}

void SkillDialog_cl::RefreshGestureSlotIcons() {
    namespace G = SkillWindowSocial;
    InGamePanel_cl* panel = _Panel();
    if (!panel) return;
    const CMySkillList& skills = CMySkillList::GetInstance();
    for (int i = 0; i < CMySkillList::kSocialSlots; ++i) {
        const std::int32_t id = skills.m_SocialSlots[i];
        const TB_GESTURE* row = id > 0 ? CTableManager::FindGesture(static_cast<std::uint32_t>(id)) : nullptr;
        const double index = static_cast<double>(kFirstSocialIconIndex + i);
        if (row) panel->InvokeMovieValue("IconManager", "InsertIcon", {4.0, index, row->iconName.c_str(), 1.0});
        else panel->InvokeMovieValue("IconManager", "DeleteIcon", {4.0, index});
    }
}

VUserInterfaceSocial* SkillDialog_cl::GetSocialIcon(int n) {
    if (n < 0 || n >= kSocialEntryTotal) return nullptr;
    if (!m_pSocialIcon) m_pSocialIcon = std::make_unique<VUserInterfaceSocial>();
    m_pSocialIcon->Set(kWindowIndex, n, n + kFirstSocialIconIndex, GetSocialId(n));
    return m_pSocialIcon.get();
}

// ---- Emoticons and voice rings

namespace SkillWindowSocial {
// The clip's movie, for the object arrays; null without the local player,
// the panel's movie instance or the bound clip.
Scaleform::GFx::Movie* ListMovie(const SkillDialog_cl& window, InGamePanel_cl* panel, const char* clip) {
    if (!GetMyPlayer() || !panel || !panel->GetMovieInstance()) return nullptr;
    VSmartPtr<VScaleformValue> value = window.GetMovieValue(clip);
    return value ? value->GetGFxValue().GetMovie() : nullptr;
}
}  // namespace SkillWindowSocial

void SkillDialog_cl::SetEmoticonList() {
    namespace G = SkillWindowSocial;
    Scaleform::GFx::Movie* movie = G::ListMovie(*this, _Panel(), kEmoticonClip);
    if (!movie) return;
    const CMyPlayer* me = GetMyPlayer();
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (const TB_EMOTICON& row : CTableManager::GetTable<TB_EMOTICON>()) {
        Scaleform::GFx::Value item;
        movie->CreateObject(&item);
        const std::wstring icon = row.iconName + L".png";
        item.SetMember("sIconPath", icon.c_str());
        item.SetMember("nSort", static_cast<double>(row.sortValue));
        item.SetMember("bHave", row.free == 1 || me->HasEmoticon(row.key));
        item.SetMember("nId", static_cast<double>(row.key));
        list.PushBack(item);
    }
    InvokeMovieValue(kEmoticonClip, "SetEmoticonList", {list});
}

void SkillDialog_cl::SetEmoticonSlotList() {
    namespace G = SkillWindowSocial;
    Scaleform::GFx::Movie* movie = G::ListMovie(*this, _Panel(), kEmoticonClip);
    if (!movie) return;
    const CMyPlayer* me = GetMyPlayer();
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (int i = 0; i < kEmoticonSlots; ++i) {
        const std::uint32_t id = me->GetEmoticonSlot(i);
        const TB_EMOTICON* row = CTableManager::FindEmoticon(id);
        const std::wstring icon = row ? row->iconName + L".png" : std::wstring();
        Scaleform::GFx::Value item;
        movie->CreateObject(&item);
        item.SetMember("sIconPath", icon.c_str());
        item.SetMember("nId", static_cast<double>(id));
        list.PushBack(item);
    }
    InvokeMovieValue(kEmoticonClip, "SetEmoticonSlotList", {list});
}

void SkillDialog_cl::SetVoiceRingList() {
    namespace G = SkillWindowSocial;
    Scaleform::GFx::Movie* movie = G::ListMovie(*this, _Panel(), kVoiceRingClip);
    if (!movie) return;
    const CMyPlayer* me = GetMyPlayer();
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (const TB_VOICERING& row : CTableManager::GetTable<TB_VOICERING>()) {
        if (row.characterClass != me->GetClass()) continue;
        const std::wstring title = GetUITextW(row.titleTextId);
        Scaleform::GFx::Value item;
        movie->CreateObject(&item);
        item.SetMember("sTitle", title.c_str());
        item.SetMember("nSort", static_cast<double>(row.sortOrder));
        item.SetMember("bHave", row.ownedByAll == 1 || me->HasVoiceRing(row.key));
        item.SetMember("nId", static_cast<double>(row.key));
        list.PushBack(item);
    }
    InvokeMovieValue(kVoiceRingClip, "SetVoiceRingList", {list});
}

void SkillDialog_cl::SetVoiceRingSlotList() {
    namespace G = SkillWindowSocial;
    Scaleform::GFx::Movie* movie = G::ListMovie(*this, _Panel(), kVoiceRingClip);
    if (!movie) return;
    InvokeMovieValue(kVoiceRingClip, "SetVoiceRingSlotList", {MakeVoiceRingSlotList(*movie, *GetMyPlayer())});
}

Scaleform::GFx::Value SkillDialog_cl::MakeVoiceRingSlotList(Scaleform::GFx::Movie& movie, const CMyPlayer& me) {
    Scaleform::GFx::Value list;
    movie.CreateArray(&list);
    for (int i = 0; i < CMyPlayer::kVoiceRingSlots; ++i) {
        const std::uint32_t id = me.GetVoiceRingSlot(i);
        const TB_VOICERING* row = CTableManager::FindVoiceRing(id);
        const std::wstring title = row ? GetUITextW(row->titleTextId) : std::wstring();
        Scaleform::GFx::Value item;
        movie.CreateObject(&item);
        item.SetMember("sTitle", title.c_str());
        item.SetMember("nId", static_cast<double>(id));
        list.PushBack(item);
    }
    return list;
}

void SkillDialog_cl::ShowEmoticonTooltip(std::uint32_t emoticonId) {
    namespace G = SkillWindowSocial;
    ToolTip_cl* tooltip = GetToolTip();
    const TB_EMOTICON* row = CTableManager::FindEmoticon(emoticonId);
    const TB_TOOLTIP_STRING* text = row ? CTableManager::FindTooltipString(row->tooltipStringId) : nullptr;
    if (!tooltip || !text) return;
    tooltip->ShowTextTooltipRecord(*text);
    m_dwState |= eDialogState_ToolTipShown;
}

void SkillDialog_cl::ChangeEmoticonSlot(std::int32_t id, std::int32_t slot) {
    if (slot < 0 || slot >= kEmoticonSlots || id < 0) {
        CDebugLog::ShowLog(1, "SkillDialog_cl::ChangeEmoticonSlot>> slot %d id %d ignored", slot, id);
        return;
    }
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EMOTICON_VOICERING_SLOT_UPDATE_REQ(
        SkillWindowSocial::kEmoticonType, static_cast<std::uint32_t>(slot), static_cast<std::uint32_t>(id));
}

void SkillDialog_cl::ChangeVoiceRingSlot(std::int32_t id, std::int32_t slot) {
    if (slot < 0 || slot >= kVoiceRingSlots || id < 0) {
        CDebugLog::ShowLog(1, "SkillDialog_cl::ChangeVoiceRingSlot>> slot %d id %d ignored", slot, id);
        return;
    }
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EMOTICON_VOICERING_SLOT_UPDATE_REQ(
        SkillWindowSocial::kVoiceRingType, static_cast<std::uint32_t>(slot), static_cast<std::uint32_t>(id));
}

// ---- Win motions

void SkillDialog_cl::SetWinMotionList() {
    Scaleform::GFx::Movie* movie = SkillWindowSocial::ListMovie(*this, _Panel(), kWinMotionClip);
    if (!movie) return;
    const CMyPlayer* me = GetMyPlayer();
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (const auto& [id, entry] : me->GetWinMotions()) {
        const TB_WIN_POSE* row = CTableManager::FindWinPose(id);
        if (!row) continue;
        const TB_UI_STRING* name = CTableManager::FindUIString(row->nameTextId);
        Scaleform::GFx::Value item;
        movie->CreateObject(&item);
        item.SetMember("sMotionName", name ? name->text.c_str() : L"");
        item.SetMember("bHave", entry.owned);
        item.SetMember("bCheck", entry.selected);
        item.SetMember("nId", static_cast<double>(id));
        list.PushBack(item);
    }
    InvokeMovieValue(kWinMotionClip, "SetWinMotionList", {list});
}

void SkillDialog_cl::RefreshWinMotionPage() { SetWinMotionList(); }

void SkillDialog_cl::PreviewWinMotion(std::uint32_t id) {
    const TB_WIN_POSE* row = CTableManager::FindWinPose(id);
    if (!row) return;
    const std::string clip = TextConvert::WideToUtf8(row->previewMovie);
    if (clip == "0") return;
    PlayWinMotionPreview(clip + ".avi");
}

void SkillDialog_cl::PlayWinMotionPreview(const std::string& file) {
    InGamePanel_cl* panel = _Panel();
    VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
    if (!movie) return;
    // A stopped widget takes no other video: the old one goes with its video.
    m_pPreview = std::make_unique<VUserInterfaceMovie>(movie);
    if (!m_pPreview->Play(kWinMotionBitmap, file.c_str(), 545, 410, 1, 0, 0))
        CDebugLog::ShowLog(1, "SkillDialog_cl::PlayWinMotionPreview>> %s did not start", file.c_str());
}

void SkillDialog_cl::AskClearWinMotions() {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(kClearWinMotionsBox, kClearWinMotionsBox, &SkillDialog_cl::_AnswerClearWinMotions);
}

void SkillDialog_cl::_AnswerClearWinMotions(int button) {
    if (button != 0) return;
    if (CMyPlayer* me = GetMyPlayer()) me->ClearWinMotionSelection();
    if (SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>()) window->SetWinMotionList();
}

// ---- The pages' movie events

ScaleformListenerResult_t* SkillDialog_cl::onClickExpandSocialSlot(VOnExternalInterfaceCall*) {
    ExpandSocialSlot();
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onEndSocialSlotExpandMotion(VOnExternalInterfaceCall*) {
    EndSocialSlotExpandMotion();
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onOverSkillEmoticon(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    if (id > 0) ShowEmoticonTooltip(static_cast<std::uint32_t>(id));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onChangeEmoticonSlot(VOnExternalInterfaceCall* call) {
    ChangeEmoticonSlot(UIArgInt(call, 0), UIArgInt(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onPlayVoiceRing(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    if (CMyPlayer* me = GetMyPlayer(); me && id > 0) me->PlayVoiceRing(static_cast<std::uint32_t>(id));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onChangeVoiceRingSlot(VOnExternalInterfaceCall* call) {
    ChangeVoiceRingSlot(UIArgInt(call, 0), UIArgInt(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onClickWinMotionList(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    if (id > 0) PreviewWinMotion(static_cast<std::uint32_t>(id));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onCheckWinMotion(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    if (CMyPlayer* me = GetMyPlayer(); me && id > 0) (void)me->SelectWinMotion(static_cast<std::uint32_t>(id), UIArgBool(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onClickAllRandomWinMotion(VOnExternalInterfaceCall*) {
    AskClearWinMotions();
    return nullptr;
}
