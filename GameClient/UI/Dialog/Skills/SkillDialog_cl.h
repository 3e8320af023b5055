#pragma once
// The skill window (in-game window 3, movie "skill", root clip "Skill"): six
// tabs (1 and 2 the class skills of skill sets 0 and 1, 3 social gestures,
// 4 emoticons, 5 voice rings, 6 win motions) drawn on the child clips
// "SkillClass", "SkillSocial", "SkillEmoticon", "SkillVoiceRing" and
// "SkillWinMotion"; calls to a clip that is not bound are dropped.
//
// Opening fills the current tab, hides the quick-slot bar and registers the
// preview bitmaps; the first opening also sends the fixed texts. Closing
// selects skill set 0 again, sends what changed in the skill pages while the
// window was open (key slots, deck bonuses, names, the page shown) and the
// ticked win motions, and shows the bar again. The tab survives closing.
//
// The skill quick-slot pages: the window shows one page of skill set 0 (set 1
// always uses page 5); switching to an opened page is local until the window
// closes, opening a new page is asked of the server (box 7207, (6, 86)).
//
// The handlers of the skill messages call in: the slot marks, the slot
// refresh, the page-open answer and the item and gesture refreshes.
#include <utility>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"

class CMyPlayer;
class InGamePanel_cl;
class VUserInterfaceMovie;
class VUserInterfaceSkill;
class VUserInterfaceSocial;
struct SkillQuickSlotPage;
struct TB_DIVERGENCE;
struct TB_SKILL;
namespace Scaleform::GFx {
class Movie;
class Value;
}  // namespace Scaleform::GFx

class SkillDialog_cl : public InGameWindow_cl<SkillDialog_cl, 3> {
public:
    static constexpr const char* kClassName = "SkillDialog_cl";
    static constexpr const char* kRootName = "Skill";
    // The class-skill clip (the value the slot setters call).
    static constexpr const char* kValueName = "SkillClass";
    static constexpr const char* kSocialClip = "SkillSocial";
    static constexpr const char* kEmoticonClip = "SkillEmoticon";
    static constexpr const char* kVoiceRingClip = "SkillVoiceRing";
    static constexpr const char* kWinMotionClip = "SkillWinMotion";
    static constexpr int kSlotCount = 40;
    static constexpr int kFirstTab = 1;
    static constexpr int kLastTab = 6;
    // Skill set 1 always shows this page.
    static constexpr int kSecondSetPage = 5;
    // The quick menu's content number of the window.
    static constexpr int kQuickMenuContent = 3;
    // The preview bitmaps registered on every opening.
    static constexpr const char* kTooltipBitmap = "tooltip_movie";
    static constexpr int kTooltipBitmapWidth = 270;
    static constexpr int kTooltipBitmapHeight = 170;
    static constexpr const char* kWinMotionBitmap = "winmotion_preview";
    static constexpr int kWinMotionMaxChecks = 5;
    static constexpr int kSocialMaxPage = 8;
    // Boxes of the page side (box id = message id).
    static constexpr int kPageOpenBox = 7207;
    static constexpr int kPageCostBox = 7208;
    static constexpr int kPageNameRefusedBox = 7222;
    static constexpr int kPageDefaultNameText = 7215;
    static constexpr std::size_t kPageNameUnits = 63;

    static std::span<const UICallbackEntry> CallbackTable();

    SkillDialog_cl();
    ~SkillDialog_cl() override;

    void Create() override;
    // Asks IsOpen and nothing else: no reserved toggle runs for this window.
    void Update(float seconds) override;
    void OnUnload() override;
    void Open(void* openData) override;
    void Close() override;
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override;

    int GetCurrentTab() const { return m_iCurrentTab; }
    // The tab switch of the movie ("onSkillChangeTab"): stored always, drawn
    // once the first opening has run.
    void ChangeTab(int tab);
    std::uint32_t GetHoveredSkill() const { return m_uHoveredSkill; }
    int GetLearnableCount() const { return m_iLearnableCount; }
    const VUserInterfaceMovie* GetPreviewPlayer() const { return m_pPreview.get(); }

    // ---- Class-skill page
    // What the class-skill tab shows beside the slot list: the points, the
    // page list with the selected page, the extra-slot grid and the quick
    // menu's count. Needs the local player.
    void RefreshClassSkillPage();
    // The 6 x n grid of the opened extra rows ("InsertIcon"/"DeleteIcon" on
    // "IconManager" with 4 and the grid index), then "SetSkillEnabled"(4 - n).
    void RefreshSkillSlots();
    void SetSkillSlotIcon(int gridIndex, std::int32_t skillId);
    // "SetSkillPageList"(open pages, the names of pages 0 .. count - 2).
    void SetSkillPageList();
    void SetSelectedSkillPage(int page);
    void SetUpdateSkillPageName(int page, const std::wstring& name);
    void CheckDragSkill();
    // The learnable count over the 40 class-skill slots (learn state 7).
    static int CountLearnableSlots();

    // ---- Lock tests (the skill list's current set and free points; no
    // window needed)
    // Slot i's skill is locked while it is neither learned nor learnable
    // now: the opposite of what "SetMainSkillLock" shows. An empty slot, or
    // one outside 0..39, is locked.
    static bool IsSkillLocked(int slot);
    // Branch b (0 or 1) of slot i is locked while its next point cannot be
    // spent now: the opposite of what "SetSubSkillLock" shows. A slot without
    // the branch's row is locked.
    static bool IsUpgradeLocked(int slot, int branch);
    // The branch row the next point of branch b learns: the chosen row's next
    // level when the slot chose this branch, else the branch's first row;
    // null when there is none.
    static const TB_DIVERGENCE* FindUpgradeRow(int slot, int branch);

    // ---- The 40 slot records
    // "ResetClassSkill", then one "SetSkillList" call with an array of 40
    // records (32 properties each; a slot without a skill or its row is sent
    // empty); recounts the learnable count.
    void SetSkillList();
    static constexpr int kSlotProperties = 32;
    // The info type of a slot from its learn state (0 learnable now, 1
    // locked, 2 at its maximum) and its text.
    int GetMainSkillInfo(int slot, std::wstring& text) const;
    // The info type of a sub-skill branch, its text and whether it can be
    // learned now, from the slot's row, the branch row and the slot's chosen
    // branch row (may be null).
    int GetSubSkillInfo(const TB_SKILL& row, const TB_DIVERGENCE& branch, const TB_DIVERGENCE* chosen,
                        std::wstring& text, bool& learnable) const {
        return SubSkillInfo(row, branch, chosen, m_wFreePoints, text, learnable);
    }
    // The branch id (0 or 1) the chain from `row` names: the first row of the
    // chain with an id there; 0 when none does within 100 rows or a row names
    // itself as its next row (logged with `wrongText`).
    static std::uint32_t FindBranchId(const TB_SKILL& row, int branch, const char* wrongText);
    static constexpr int kBranchWalkLimit = 100;

    // ---- One slot, the break skills and the ex skill
    // One slot's main skill: "SetMainSkillCount", "SetMainSkillLock",
    // "SetMainSkillInfoType" (the label with its cost on a learnable slot),
    // "SetMainSkillArrow", "SetMainSkillAutoUse". Nothing for an empty slot.
    void RefreshMainSkill(int slot);
    // The slot's two branches: "SetSubSkillCount", "SetSubSkillLock",
    // "SetSubSkillInfoType" for each branch the chain names.
    void RefreshSubSkills(int slot);
    // What the learn answers call: ends the learn wait, then redraws the
    // slot (and the slot its arrow leads to), or with `breakSkill` opens
    // break skill `slot` ("BreakSkillOpen").
    void RefreshSkillSlot(int slot, bool breakSkill);
    // Break skill 0..2: drawn on the page, or its properties on hover (the
    // preview clip played, or the second image shown when the clip is "0").
    void ShowBreakSkill(int index, bool hovered);
    // The class's first ex skill: the button hidden without one.
    void ShowExSkill(bool hovered);
    static constexpr int kExSkillIndex = 10;
    // "RegisterBitmapResToDialog"(3, "tooltip_movie", 270, 170) on the
    // in-game panel (at every opening).
    void RegisterTooltipMovie();
    // Plays `file` into the preview bitmap; the player is made once on the
    // in-game panel's movie and stops its clip first.
    void PlayTooltipPreview(const std::string& file);
    // The key texts of key actions 13 to 18 on the class and social clips.
    void SetKeyTexts();
    // Right click on a class-skill slot: the skill goes into the first empty
    // quick slot (positions of the opened rows, groups 0..5 within each);
    // false while flying, for a skill that may not sit on the bar, or with
    // the bar full.
    bool OnRClickIcon(int slot) override;
    // The drag icon of a learned active slot (null otherwise).
    VUserInterfaceSkill* GetSlotSkill(int slot) override;
    VUserInterfaceSkill* GetSkillIcon(int slot) { return GetSlotSkill(slot); }

    // ---- Deck bonuses
    // The three dropdowns: the rows of each group the player's level reaches,
    // the player's choice selected, enabled while the opened extra rows
    // reach past the dropdown.
    void RefreshBonusDropdowns();
    // "onBonusDropdownMenuChange": the row at `choice` in group `menu` becomes
    // the current page's bonus `menu` (sent when the window closes). Menus
    // outside 0..3 and choices without a row change nothing.
    void ChangeDeckBonus(int menu, int choice);

    // ---- Spending points on a class skill
    // "onClickPointButton" and "onInfoBtnClick": box 562 raises a learned
    // skill, 563 learns a new one ("{0}" the name, "{1}" the cost); the
    // first button sends the learn and the buttons wait for its answer.
    // With the test client the point is spent locally. The info button
    // also asks for a skill whose next-level row is missing.
    void SpendPoint(int slot, bool fromInfoButton);
    static constexpr int kRaiseBox = 562;
    static constexpr int kLearnBox = 563;

    // "onSubBtnClick": learns a branch (box 563) or raises the chosen one
    // (562); the first button sends (6, 119) with the slot's skill and the
    // branch row, and the buttons wait for its answer. A chosen branch at its
    // maximum does nothing. The test client spends locally.
    void SpendSubPoint(int slot, int branch);
    // "onSubBtnMouseOver": the branch's tooltip (state 0 not chosen, 2 while
    // the chosen row can be raised, 1 at its maximum).
    void ShowSubSkillTooltip(int slot, int branch);

    // "onChangeSkillToggleOption" on the class tabs: asks the server
    // ((6, 106) with 1 on tab 2, else 0); nothing changes locally.
    void ChangeToggleOption(int slot, bool on);
    // "onOverSkillToggleOption": the tooltip string of the class-skill slot's
    // skill (its tb_Skill tooltip-string id) on the tooltip, and the
    // tooltip-shown bit; nothing without the skill, its row or the text.
    void ShowToggleOptionTooltip(int slot);
    // The extra skill rows the server opened: the opening effect, the count
    // kept (at most 4), then "SetSkillEnabled"(4 - rows).
    void OnCashSkillSlotOpened(int rows);
    // The skill-slot item's request (6, 118) went out: the server's next
    // (6, 118) is its answer, the rows opened, not a skill to show. Taking
    // the mark clears it.
    void MarkSlotOpeningAsked() { m_bSlotOpeningAsked = true; }
    bool TakeSlotOpeningAsked() { return std::exchange(m_bSlotOpeningAsked, false); }

    // ---- Resets
    // "onClickAllResetSkill", "onClickResetSkill", "onClickResetDivergenceSkill":
    // on tab 2 the request goes out at once with bag 0, slot 0; else a ticket
    // (kind 64 for all skills, 63 for one skill or branch) is asked for in a
    // box and the first button sends the request with the ticket's place and
    // the skill set current when it is pressed. Nothing without the inventory.
    enum class ResetKind { kAll, kSkill, kBranch };
    void ClickReset(ResetKind kind, int slot);
    static constexpr int kAllTicketKind = 64;
    static constexpr int kOneTicketKind = 63;
    static constexpr int kResetAllBox = 18073;
    static constexpr int kResetOneBox = 7211;
    static constexpr int kNoOneTicketBox = 7212;
    static constexpr int kNoAllTicketBox = 7214;
    static constexpr int kNothingSpentBox = 7223;
    // The two ticket counts (kind 64, kind 63; 0 without the inventory) on
    // the page ("SetSkillResetTicketNum").
    void RefreshResetTicketCounts();
    void SetSkillResetTicketNum(int allTickets, int oneTickets);

    // ---- Skill sets and pages
    // Switches the skill set (0 or 1): set 1 keeps the page of set 0 aside
    // and shows page 5; set 0 brings the kept page back.
    void SetQuickSlotPage(int set);
    // "onChangeSkillPage": an opened page is shown; an unopened one is
    // offered for its items (box 7207, or 7208 when they are short).
    void ChangeSkillPage(int page);
    // "onChangeSkillPageName": at most 63 units; a forbidden character
    // refuses the name (box 7222), an empty name is the page's default name.
    void ChangeSkillPageName(const std::wstring& name);
    int GetAwaitedPage() const { return m_iAwaitedPage; }
    int GetSavedPage() const { return m_iSavedPage; }

    // ---- What the skill messages call
    // The learn request the window sent waits for its answer.
    void SetLearnRequested(bool on) { m_bLearnRequested = on; }
    bool IsLearnRequested() const { return m_bLearnRequested; }

    struct LearnedMark {
        int slot = -1;
        int mark = 0;
        bool operator==(const LearnedMark&) const = default;
    };
    void SetSlotLearned(int slot, int mark);
    void RefreshSlots();
    const std::vector<LearnedMark>& GetLearnedMarks() const { return m_LearnedMarks; }
    int GetRefreshCount() const { return m_iRefreshes; }

    // The skill the window shows chosen ("SelectSkill"(skill id)).
    void SelectSkill(std::uint32_t skillId);
    std::uint32_t GetSelectedSkill() const { return m_uSelectedSkill; }

    // The quick-slot page the window shows.
    void SetCurrentPage(int page) { m_iCurrentPage = page; }
    int GetCurrentPage() const { return m_iCurrentPage; }
    // The answer to the page opening: success shows the awaited page; the
    // page shown is selected, put on the bar and redrawn in every case.
    void OnSkillPageOpened(bool success);
    int GetPageOpenedAnswers() const { return m_iPageOpenedAnswers; }
    bool GetLastPageOpened() const { return m_bLastPageOpened; }

private:
    ScaleformListenerResult_t* onClickPointButton(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onInfoBtnClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeSkillToggleOption(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverSkillToggleOption(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSkillChangeTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSlotLeave(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeSkillPage(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeSkillPageName(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onBonusDropdownMenuChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverBreakSkill(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSubBtnClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickAllResetSkill(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickResetSkill(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickResetDivergenceSkill(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSubBtnMouseOver(VOnExternalInterfaceCall* call);
    // The events whose pages are drawn elsewhere or not yet: accepted with
    // their arguments, nothing done.
    ScaleformListenerResult_t* onNoEffect(VOnExternalInterfaceCall* call);

    InGamePanel_cl* _Panel() const;
    // GetSubSkillInfo against the given free points.
    static int SubSkillInfo(const TB_SKILL& row, const TB_DIVERGENCE& branch, const TB_DIVERGENCE* chosen,
                            int freePoints, std::wstring& text, bool& learnable);
    // The slot's current skill row, branch b's first row and the chosen row
    // (each null when missing); false without the slot's skill row.
    struct BranchRows {
        const TB_SKILL* skill = nullptr;
        const TB_DIVERGENCE* branch = nullptr;
        const TB_DIVERGENCE* chosen = nullptr;
    };
    static bool _FindBranchRows(int slot, int branch, BranchRows& rows);
    void _FirstOpenTexts();
    // Fills a tab as the opening does (with the ex skill and key texts on the
    // class tabs) or as the tab switch does.
    void _FillTab(bool opening);
    void _RefreshSocialPage();
    void _RefreshWinMotionPage();
    void _SendChangedPages();
    void _SendWinMotions();
    void _ShowQuickSlotBar(bool visible);
    void _SetQuickMenuCount(bool clear);
    void _ShowBox(int messageId, void (*answer)(int button));
    void _SetPageName(SkillQuickSlotPage& page, const std::wstring& name);
    static void _AnswerPageOpen(int button);
    // The spending that the test client does without the server.
    void _SpendPointLocally(int slot, std::uint32_t skillId, std::uint32_t nextId, bool fromInfoButton);

    int m_iCurrentTab = kFirstTab;
    std::uint16_t m_wFreePoints = 0;
    std::uint16_t m_wTotalPoints = 0;
    std::uint16_t m_wLevel = 0;
    bool m_bLearnRequested = false;
    bool m_bSlotOpeningAsked = false;
    std::uint32_t m_uHoveredSkill = 0;
    std::unique_ptr<VUserInterfaceMovie> m_pPreview;
    std::unique_ptr<VUserInterfaceSkill> m_pDragIcon;
    int m_iLearnableCount = 0;
    int m_iCurrentPage = 0;
    int m_iAwaitedPage = 0;
    int m_iSavedPage = -1;
    std::uint8_t m_bySocialExpansions = 0;
    int m_iSocialOpenSlots = 0;

    std::uint32_t m_uSelectedSkill = 0;
    int m_iPageOpenedAnswers = 0;
    bool m_bLastPageOpened = false;
    std::vector<LearnedMark> m_LearnedMarks;
    int m_iRefreshes = 0;

    // ===== item stores block =====
public:
    // Item counts of the item skills changed ("RefreshItemCounts"); counted.
    void RefreshItemCounts();
    int GetItemCountRefreshes() const { return m_iItemCountRefreshes; }

private:
    int m_iItemCountRefreshes = 0;
    // ===== end of item stores block =====

    // ===== costume motions block =====
public:
    // The owned gestures changed: counted, and the social tab of an open
    // window is built again.
    void RefreshMotionList();
    int GetMotionListRefreshes() const { return m_iMotionListRefreshes; }

private:
    int m_iMotionListRefreshes = 0;
    // ===== end of costume motions block =====

    // ===== social, emoticon, voice-ring and win-motion pages =====
public:
    // One listed gesture: kind 1 a gesture of the class, 2 one the player
    // holds; index -1 marks an empty entry. The gesture is kept by id.
    struct SocialEntry {
        std::uint32_t kind = 0;
        std::int32_t index = -1;
        std::uint32_t gestureId = 0;
        bool operator==(const SocialEntry&) const = default;
    };
    static constexpr int kSocialEntries = 40;
    static constexpr int kOwnedGestureEntries = 80;
    static constexpr int kSocialEntryTotal = kSocialEntries + kOwnedGestureEntries;
    static constexpr int kEmoticonSlots = 4;
    static constexpr int kVoiceRingSlots = 5;
    static constexpr int kFirstSocialIconIndex = 31;
    static constexpr int kExpandWithItemBox = 2158;
    static constexpr int kExpandWithoutItemBox = 2159;
    static constexpr int kClearWinMotionsBox = 1546;

    // All 120 entries become {0, -1, none}; the counts are not touched.
    void ClearSocialEntries();
    // The gesture id of entry n of the whole list (the 40, then the 80); 0
    // for an empty entry or n outside 0..119.
    std::uint32_t GetSocialId(int n) const;
    // Entry n of the whole list, or null outside 0..119.
    const SocialEntry* GetSocialEntry(int n) const;
    int GetSocialCount() const { return m_iSocialCount; }
    int GetOwnedGestureCount() const { return m_iOwnedGestureCount; }
    // Builds both lists: the class's listable gestures in key order, the
    // costume-set gestures (placed into free gesture quick slots when not
    // yet on the bar; a placement redraws the bar, sends the six slots and
    // preloads their animations), then the player's own gestures; then
    // draws them ("ResetSocial", one "SocialInit" per entry,
    // "ApplySocialSkillDataList").
    void ApplySocialSkillDataList(int characterClass);
    // "onClickExpandSocialSlot": offers the next expansion for its item (box
    // 2158 with the item, 2159 without); the first answer cancels a running
    // drag and sends (24, 67) with the step's second byte.
    void ExpandSocialSlot();
    // The expansion answer: both values kept, "SetSlotExpandOpen"().
    void OnSocialSlotExpanded(std::uint8_t expansions, std::int32_t openSlots);
    std::uint8_t GetSocialExpansions() const { return m_bySocialExpansions; }
    int GetSocialOpenSlots() const { return m_iSocialOpenSlots; }
    // "onEndSocialSlotExpandMotion": "SetSocialSlotOpenNum"(open slots).
    void EndSocialSlotExpandMotion();
    // The six gesture quick slots on the panel's icon manager ("InsertIcon"
    // (4, 31 + i, icon, 1) for a slot with a row, else "DeleteIcon"(4, 31 + i)).
    void RefreshGestureSlotIcons();
    // The window's one social drag icon set to entry n (dialog 3, slot n,
    // index n + 31); null for n outside 0..119.
    VUserInterfaceSocial* GetSocialIcon(int n);
    VUserInterfaceSocial* GetSlotSocial(int slot) override { return GetSocialIcon(slot); }

    // The two values of the gesture load the window keeps for the server.
    void SetGestureLoadValues(std::uint8_t byteValue, std::uint32_t value) {
        m_byGestureLoadValue = byteValue;
        m_dwGestureLoadValue = value;
    }
    std::uint8_t GetGestureLoadByte() const { return m_byGestureLoadValue; }
    std::uint32_t GetGestureLoadValue() const { return m_dwGestureLoadValue; }

    // Emoticon and voice-ring lists and slots, as Flash object arrays; each
    // needs the local player, the owner panel and its movie instance.
    void SetEmoticonList();
    void SetEmoticonSlotList();
    void SetVoiceRingList();
    void SetVoiceRingSlotList();
    // The player's five voice-ring slots in slot order, made in `movie`:
    // {"sTitle": the ring row's title text (empty without a row), "nId": the
    // ring id}. The slot list here and the crosshair's ring choice both send
    // it.
    static Scaleform::GFx::Value MakeVoiceRingSlotList(Scaleform::GFx::Movie& movie, const CMyPlayer& me);
    // "onOverSkillEmoticon": the row's tooltip text on the tooltip.
    void ShowEmoticonTooltip(std::uint32_t emoticonId);
    // "onChangeEmoticonSlot" / "onChangeVoiceRingSlot": asks the server
    // (35, 17) with type 1 or 2, slot and id; slots outside 0..3 (0..4) and
    // negative ids are ignored.
    void ChangeEmoticonSlot(std::int32_t id, std::int32_t slot);
    void ChangeVoiceRingSlot(std::int32_t id, std::int32_t slot);

    // Win motions: "SetWinMotionList" with the player's motions in id order
    // (those without a tb_Win_Pose row skipped).
    void SetWinMotionList();
    // What the win-motion answers call: the tab's list drawn again.
    void RefreshWinMotionPage();
    // "onClickWinMotionList": the motion's clip ("<clip>.avi"; "0" none).
    void PreviewWinMotion(std::uint32_t id);
    void PlayWinMotionPreview(const std::string& file);
    // "onClickAllRandomWinMotion": box 1546; the first answer clears every
    // tick and redraws the list.
    void AskClearWinMotions();

private:
    ScaleformListenerResult_t* onClickExpandSocialSlot(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onEndSocialSlotExpandMotion(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverSkillEmoticon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeEmoticonSlot(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onPlayVoiceRing(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeVoiceRingSlot(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickWinMotionList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onCheckWinMotion(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickAllRandomWinMotion(VOnExternalInterfaceCall* call);
    // Right click on a social entry (tab 3).
    bool _RClickSocialEntry(int n);
    void _DrawSocialEntries();
    static void _AnswerSocialExpand(int button);
    static void _AnswerClearWinMotions(int button);

    SocialEntry m_SocialEntries[kSocialEntries];
    SocialEntry m_OwnedGestureEntries[kOwnedGestureEntries];
    int m_iSocialCount = 0;
    int m_iOwnedGestureCount = 0;
    std::unique_ptr<VUserInterfaceSocial> m_pSocialIcon;
    // The second byte of the expansion step offered, sent with the answer.
    std::uint8_t m_bySocialExpandStep = 0;
    std::uint8_t m_byGestureLoadValue = 0;
    std::uint32_t m_dwGestureLoadValue = 0;
    // ===== end of social, emoticon, voice-ring and win-motion pages =====
};
