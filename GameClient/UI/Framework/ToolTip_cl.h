#pragma once
// The one tooltip of the in-game UI. Its three clips live in the in-game
// panel's movie (delivered by "onLoadTooltip"); a tooltip is built by calling
// one section function after another on a clip and shown with
// "SetTooltipComplete" on the in-game panel's value "InGamePanel". Every show
// operation removes the tooltip shown before; a pinned item tooltip (a chat
// item link, state 10) refuses every show and every removal but a forced one.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Manager/CMyRePackageCostumeItemManager.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UiMovie/ScaleformValue.h"

struct TB_TOOLTIP_STRING;
struct TB_ITEM;
struct TB_ITEM_CLASSIFY;
struct TB_ITEM_SCRIPT;
struct TB_HELPER;
struct STItemInfo;
struct STItemBroachInfo;
struct STSocketRecord;
struct SkillSlotRecord;
struct TB_DIVERGENCE;
struct EquipTooltipData;
struct ItemTooltipView;
struct CostumeTooltipView;
struct ConsumableTooltipView;
struct AkashicTooltipView;
class VUserInterfaceCard;
class VUserInterfaceItem;
class VUserInterfaceSlot;
class VUserInterfaceMovie;
class VOnExternalInterfaceCall;
struct ScaleformListenerResult_t;

class ToolTip_cl : public InGameWindow_cl<ToolTip_cl, InGameWindowIndex::kToolTip, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "ToolTip_cl";
    enum ETooltipState {
        eTooltipState_None = 0,
        eTooltipState_Item = 1,
        eTooltipState_Durability = 2,
        eTooltipState_Skill = 3,
        eTooltipState_SkillProperty = 4,
        eTooltipState_AkashicCard = 5,
        eTooltipState_Text = 6,
        eTooltipState_TooltipString = 7,
        eTooltipState_IndexedString = 8,
        eTooltipState_Booster = 9,
        eTooltipState_PinnedItem = 10,
    };
    // Item tooltip modes: an item the player has, a table preview with value
    // ranges, table base values, a pinned chat item link.
    enum ETooltipMode { eMode_Owned = 0, eMode_Preview = 1, eMode_Base = 2, eMode_Pinned = 4 };
    static constexpr std::uint32_t kFlagShown = 0x1;
    // Set when an item window moved the item whose tooltip shows: the
    // tooltip is to read the item again at the follow target.
    static constexpr std::uint32_t kFlagFollow = 0x2;
    static constexpr int kClips = 3;
    using SocketList = std::map<int, STSocketRecord>;
    // A repackaged costume's contents.
    using PackageContents = CMyRePackageCostumeItemManager::Entry;

    ToolTip_cl();
    ~ToolTip_cl() override;
    static std::span<const UICallbackEntry> CallbackTable();
    void Create() override;
    void Destroy() override;

    // Hides the shown tooltip; a pinned one goes only by force. Every removal
    // that is not refused stops and deletes the skill preview.
    void RemoveTooltip(bool force);
    // The last step of every show operation.
    void MarkShown(int state, std::uint64_t itemSerial = 0);
    // A plain title-and-text tooltip ("SetInfoToolTip" and "SetTooltipBG" on
    // clip 0), shown in the text state; both texts are needed.
    void ShowTextTooltip(const std::wstring& title, const std::wstring& text);
    // The same with a tb_Tooltip_String row's title and text.
    void ShowTextTooltipRecord(const TB_TOOLTIP_STRING& row);

    int GetState() const { return m_iState; }
    std::uint32_t GetTooltipFlags() const { return m_uTooltipFlags; }
    std::uint64_t GetShownItemSerial() const { return m_uShownItemSerial; }
    bool HasDetailKey() const { return m_bDetailKey; }
    bool HasDescriptionKey() const { return m_bDescriptionKey; }
    // The two tooltip keys of an item tooltip (hovered or pinned): key 129
    // shows the detail view while it is held, key 131 the description view
    // (kind 0 pressed, 1 released). True for those two keys in those states,
    // even when nothing changed; false for every other key, kind or state.
    static constexpr int kDetailKey = 129, kDescriptionKey = 131;
    bool OnTooltipKey(int key, int kind);
    // "ShowDetailInfo"(b) and "ShowDescriptionInfo"(b) on clip 0.
    void SetDetailInfoVisible(bool visible);
    void SetDescriptionInfoVisible(bool visible);
    // The clip the movie delivered at 0..2 (undefined until then).
    const Scaleform::GFx::Value& GetClipValue(int clip) const;

    // ---- Movie callbacks
    // "onLoadTooltip"(clip, index 1..3); other indexes are ignored.
    ScaleformListenerResult_t* onLoadTooltip(VOnExternalInterfaceCall* call);
    // "onClickTooltipClose"(): the pinned tooltip's close button.
    ScaleformListenerResult_t* onClickTooltipClose(VOnExternalInterfaceCall* call);
    // "onClickTooltipExchangeSearch"(item id): the market search button.
    ScaleformListenerResult_t* onClickTooltipExchangeSearch(VOnExternalInterfaceCall* call);

    // ---- Item tooltips
    // The slot's tooltip, built by its classify row's layout on clip 0 (and
    // clip 2 for a compared item); mode 4 pins it with its close and market
    // search buttons. The lists and records belong to the caller.
    void ShowItemTooltip(const VUserInterfaceItem& slot, const SocketList* sockets, const STItemBroachInfo* brooches,
                         const VUserInterfaceItem* compared = nullptr, const SocketList* comparedSockets = nullptr,
                         int mode = eMode_Owned, const PackageContents* package = nullptr, std::uint32_t = 0,
                         std::uint32_t = 0, bool noSocketAndUpgrade = false);
    // An item record's tooltip through a temporary slot (nothing for an item
    // id without its row); the shown serial is then the record's.
    void ShowItemTooltipById(const STItemInfo& record, const SocketList* sockets, const STItemBroachInfo* brooches,
                             const VUserInterfaceItem* compared, const SocketList* comparedSockets, int mode,
                             const PackageContents* package, std::uint32_t, std::uint32_t);
    // The worn weapon, head, shoulder, body and leg pieces with their
    // durability ("SetItemDurabilityInfo"), in the durability state.
    void ShowDurabilityTooltip();
    // A booster row's tooltip; the active form adds the running booster's
    // remaining time.
    void ShowBoosterTooltip(std::uint16_t boosterId);
    void ShowActiveBoosterTooltip(std::uint16_t boosterId);
    // Skill previews and skill, league skill, property and card frames: the
    // frames are here, their layouts come with the skill tooltips.
    void SetSkillPreviewMovie(VUserInterfaceMovie* movie);
    VUserInterfaceMovie* GetSkillPreviewMovie() const { return m_pSkillPreview; }
    void ShowSkillTooltip(const SkillSlotRecord& record);
    void ShowSkillPropertyTooltip(const SkillSlotRecord& record, int value);
    // A card on clip 0; a second card (the deck card it is compared with)
    // on clip 2, whose note reads by the flag: 1 the same compare key, any
    // other value the second note.
    void ShowAkashicTooltip(const VUserInterfaceCard& card, const VUserInterfaceCard* second, std::uint32_t,
                            std::uint8_t flag);

    // ---- Skill and card layouts, and the skill preview video
    // A learned or unlearned skill of the current class form: title, video,
    // description, the next level (only below the maximum level), the EX
    // note, the linked skills and the background; nothing without the skill
    // or script row.
    void BuildSkillTooltip(const SkillSlotRecord& record);
    // A card on clip 0 or 2 (clip 2: the compared card, with its title and
    // the note of `flag`); nothing without the card's row, only the clip-2
    // title for a card type group of -1.
    void BuildAkashicTooltip(int clip, const VUserInterfaceCard& card, std::uint8_t flag);
    // A divergence step of a skill ("SetSkillPropertyTooltip", 13 values):
    // mode 0 the first step, 1 a learned step at its maximum, 2 a learned
    // step below it (only mode 2 shows the next step); nothing without a row.
    void BuildSkillPropertyTooltip(const TB_DIVERGENCE* row, int mode);
    // The guild skill of a slot (1 to 8): title, description, the next level
    // only for a learned skill with a next row, then the background; nothing
    // for a slot without its record, row or script row.
    void BuildLeagueSkillTooltip(std::uint32_t slot);
    // "RegisterBitmapResToToolTip"(0, "tooltip_movie", 270, 170) on the
    // in-game panel's value.
    void RegisterSkillMovieBitmap();
    // The skill preview widget (made on first use over the in-game panel's
    // movie) plays the file into "tooltip_movie"; then "ShowSkillMovie".
    void PlaySkillMovie(const char* file);

    // ---- Item tooltip builder
    void BuildItemTooltip(const VUserInterfaceItem& slot, const SocketList* sockets, const STItemBroachInfo* brooches,
                          const VUserInterfaceItem* compared, const SocketList* comparedSockets, int mode,
                          bool noSocketAndUpgrade, const PackageContents* package);
    void BuildEquipmentTooltip(int clip, const EquipTooltipData& data, const EquipTooltipData* compared, int mode,
                               bool noSocketAndUpgrade);
    void BuildGeneralItemTooltip(int clip, const ItemTooltipView& view, int mode, const PackageContents* package);
    // The costume, consumable, recipe and card layouts. A recipe's product
    // tooltip is built one level deep: a product that is a recipe shows its
    // materials, not its own product.
    void BuildCostumeTooltip(int clip, const CostumeTooltipView& view, const STItemBroachInfo* brooches, int mode);
    void BuildConsumableTooltip(int clip, const ConsumableTooltipView& view, int mode);
    void BuildRecipeTooltip(int clip, const ItemTooltipView& view, int mode);
    void BuildAkashicCardTooltip(int clip, const AkashicTooltipView& view);
    void SetExtendKey(int clip, int mode, bool detailKey, bool descriptionKey);
    // The costume's brooch slots ("SetBroachOption" per present slot, one
    // "SetFashionBroachSlot"); false (nothing sent) when no slot is present.
    bool SetCostumeBroochSlots(int clip, const CostumeTooltipView& view, const STItemBroachInfo* brooches, int mode);
    // The costume's set: its members with their worn marks and the gesture
    // and equalizer tiers ("SetFashionSetProperties"); nothing for an item
    // outside a set.
    void SetCostumeSetSection(int clip, const TB_ITEM& row, int mode);
    void SetFashionDyeInfo(int clip, const std::wstring& title, bool flag, int colour, const std::wstring& icon,
                           const std::wstring& squareIcon);

    // ---- Item tooltip data
    bool PrepareEquipTooltipData(const STItemInfo& record, const SocketList* sockets, EquipTooltipData& out, int mode,
                                 bool comparedItem) const;
    bool PrepareItemTooltipView(const VUserInterfaceItem& slot, ItemTooltipView& out) const;
    bool PrepareRecipeTooltipView(const VUserInterfaceItem& slot, ItemTooltipView& out) const;
    bool PrepareCostumeTooltipView(const VUserInterfaceItem& slot, CostumeTooltipView& out) const;
    bool PrepareConsumableTooltipView(const VUserInterfaceItem& slot, ConsumableTooltipView& out) const;
    bool PrepareAkashicTooltipView(const VUserInterfaceItem& slot, AkashicTooltipView& out) const;
    bool CanCompareEquipment(const VUserInterfaceItem& slot, const EquipTooltipData& data,
                             const VUserInterfaceItem& compared, const EquipTooltipData& comparedData) const;
    static std::int32_t GetFixedOptionDelta(std::uint32_t id, std::int32_t value, const EquipTooltipData* compared);
    static std::int32_t GetRandomOptionDelta(std::uint32_t id, std::int32_t value, const EquipTooltipData* compared);

    // ---- Text lines (appended after a line feed when the text is not empty)
    static void AppendStatLine(std::uint32_t kind, float value, std::wstring& text);
    static void AppendSkillOptionLine(std::uint32_t id, std::int32_t value, std::uint32_t classTextId,
                                      std::wstring& text, bool gold);
    static void GetRestrictionTexts(const TB_ITEM& row, std::vector<std::wstring>& out);
    // The roll quality of the record within the row's range: false (nothing
    // written) without a usable range.
    static bool GetRollQualityText(std::wstring& text, float& percent, const TB_ITEM& row, const STItemInfo& record);
    static void AppendItemIdLine(std::wstring& text, std::uint32_t itemId);
    static void AppendDurationText(std::int64_t value, std::wstring& text);

    // ---- Sections
    void SetFashionProperties(int clip, const TB_ITEM& row, const TB_ITEM_CLASSIFY* classify,
                              const TB_ITEM_SCRIPT& script, const STItemInfo& record, int mode);
    void SetItemDiscriptive(int clip, const TB_ITEM& row, const TB_ITEM_SCRIPT& script, int mode, bool second);
    void SetItemSystemProperties(int clip, const STItemInfo& record, const TB_ITEM& row, int mode);
    void SetItemLimitDate(int clip, const STItemInfo& record);
    void SetItemStatusAndSell(int clip, const STItemInfo& record, const TB_ITEM& row, const TB_ITEM_CLASSIFY* classify,
                              int mode);
    void SetItemProperties(int clip, const EquipTooltipData& data, const EquipTooltipData* compared, int mode);
    void SetItemSocketProperties(int clip, int socketCount, int openedCount, const SocketList* sockets, bool titleFlag);
    void SetPackageCostumeDyeInfo(int clip, const TB_ITEM* box, const PackageContents* package);
    // "SetInfoToolTip"(title, text) on clip 0.
    void SetInfoToolTip(const std::wstring& title, const std::wstring& text);

    // Calls a section function on a clip; nothing before the movie delivered
    // the clip.
    bool InvokeClip(int clip, const char* function, const std::vector<Scaleform::GFx::Value>& args = {});

private:
    // Steps 1 and 2 of the show frame: false (nothing to do) while pinned.
    bool BeginShow();
    // Steps 4 and 5: "SetTooltipComplete" and the state.
    void CompleteShow(int state, std::uint64_t serial = 0);
    void ShowTemporarySlotTooltip(const STItemInfo& record, const SocketList* sockets, const STItemBroachInfo* brooches,
                                  const VUserInterfaceItem* compared, const SocketList* comparedSockets, int mode,
                                  const PackageContents* package, bool noSocketAndUpgrade);
    void ShowRowTooltip(const TB_ITEM& row, const VUserInterfaceItem* compared, std::uint32_t dyeId,
                        std::uint32_t bindState);
    void ShowBoosterSections(std::uint16_t boosterId, const std::vector<std::wstring>& remaining);
    void ReleaseClipValues();
    void DeleteSkillPreview();

    std::unique_ptr<Scaleform::GFx::Value[]> m_pClipValues;
    VUserInterfaceMovie* m_pSkillPreview = nullptr;

private:
    std::uint32_t m_uTooltipFlags = 0;
    std::uint64_t m_uShownItemSerial = 0;
    int m_iState = eTooltipState_None;
    bool m_bDetailKey = false;
    bool m_bDescriptionKey = false;
    bool m_bDetailShown = false;
    bool m_bDescriptionShown = false;
    int m_iRecipeDepth = 0;

    // ===== item stores block =====
public:
    // An item moved between two positions: the windows that own the two
    // item stores show the tooltip of their hovered slot again
    // (RefreshInGameDialogSlots).
    void RefreshMoveDialogs(int sourceType, int sourceSlot, int targetType, int targetSlot);
    // After a move request of the item whose tooltip shows, its window names
    // the container and place the tooltip follows; sets kFlagFollow.
    void SetFollowTarget(int container, int position);
    int GetFollowContainer() const { return m_iFollowContainer; }
    int GetFollowPosition() const { return m_iFollowPosition; }

private:
    int m_iFollowContainer = -1;
    int m_iFollowPosition = -1;
    // ===== end of item stores block =====

    // ---- The quick-slot bar's tooltips
public:
    // An item row's tooltip: one fresh piece of the row (count 1, full
    // durability, the dye and bind state given) shown like a slot's; the
    // shown serial stays 0.
    void ShowItemTooltipByData(const TB_ITEM& row, std::uint32_t dyeId = 0, std::uint32_t bindState = 0);

    // ---- Reward tooltips of the quest windows
public:
    // A helper companion's tooltip: a text tooltip titled with the name of
    // the monster of the row's id, its body the row's text (16-bit id).
    void ShowMonsterTooltip(const TB_HELPER& row);
    // An item row's tooltip (as ShowItemTooltipByData) compared with the
    // worn item of its place (null or empty: no comparison).
    void ShowItemTooltipWithCompare(const TB_ITEM& row, const STItemInfo* compare);

    // ===== status window tooltips block =====
public:
    // A tb_Tooltip_String row's tooltip; for id 24 "{0}" becomes stat 24 /
    // (level x 50 + stat 24) x 100 of the local player with two decimals. Id
    // 0 only removes the shown tooltip; nothing while a pinned item shows.
    void ShowValueTooltip(std::uint32_t tooltipId);
    // The tooltip of an achievement category (0..6): rows 30037 to 30042 and
    // 30044, "{0}" = the percent.
    void ShowIndexedTooltip(int category, int percent);
    // ===== end of status window tooltips block =====
    // ===== other character block =====
public:
    // Set while the other player's information window shows one of its item
    // tooltips: set pieces are then counted on that character's equipment.
    void SetOtherCharacter(bool on) { m_bOtherCharacter = on; }
    bool IsOtherCharacter() const { return m_bOtherCharacter; }

private:
    bool m_bOtherCharacter = false;
    // ===== end of other character block =====
    // ===== guild skill tooltip block =====
public:
    // A guild skill slot's tooltip, built from the slot's record and shown
    // ("SetTooltipComplete") in the skill state; a slot without a record
    // changes nothing.
    void ShowLeagueSkillTooltip(std::uint32_t slot);
    // ===== end of guild skill tooltip block =====
};

// For each of the two item store types: the window that owns it
// (InGamePanel_cl::SearchDialog), while the pointer is over one of its
// slots, shows the tooltip of that slot again.
void RefreshInGameDialogSlots(int firstType, int secondType);

struct TB_UI_STRING;
// The text row of an item's grade by its classify row's use type (none for
// use type 5 or a missing text).
const TB_UI_STRING* GetItemGradeText(const TB_ITEM& row, const TB_ITEM_CLASSIFY* classify);
