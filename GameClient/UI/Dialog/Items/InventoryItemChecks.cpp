// The checks the inventory offers before an item is used, equipped or
// repackaged: one refusal at most is shown, as a message box by text id (the
// potion refusal writes its chat line instead, whatever `show` says).
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CLoginBackgroundManager.h"
#include "Manager/CMyBroachManager.h"
#include "Manager/CSharePointManager.h"
#include "Network/CPacketParser.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_VOICERING.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include <cstdint>
#include "Network/Records/ItemRecords.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_RANDOM_GET_GROUP.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace InventoryItemChecks {

// tb_Buff: the three effect entries' kinds (statId1 to statId3).
inline std::uint8_t EffectKind(const TB_BUFF& r, int i) { return i == 0 ? r.statId1 : i == 1 ? r.statId2 : r.statId3; }

constexpr int kChatWindow = 9;
// Classify type 97 is usable while one of these share points is above 0.
constexpr std::uint8_t kSharePointType = 97;
constexpr std::uint16_t kSharePoints[] = {21011, 21012, 21013, 21014};
// Classify type 110, the place items: the link kinds that take the
// district's restriction, and its refusing value.
constexpr std::uint8_t kPlaceItemType = 110;
constexpr std::uint16_t kMazeLink = 11, kNoLinkedRow = 23;
constexpr std::uint8_t kPlaceItemsRefused = 2;
constexpr std::uint8_t kLevelBelowType = 126;
constexpr std::uint8_t kPotionType = 11;
// Compared with the row's restriction field. A potion with this value skips the gauge test in
// PotionUsable, so it can be used with full gauges.
constexpr std::uint8_t kPotionFreeUseClass = 2;

// The potion's gauge groups: the two effect kinds of each and the refusal.
struct GaugeGroup {
    std::uint8_t kinds[2];
    std::uint32_t fullText;
};
// A group's index here is also the number PotionUsable hands to IsGaugeFull, so the order of the
// three groups must follow that method's gauge numbering.
constexpr GaugeGroup kGaugeGroups[3] = {{{13, 14}, 21051}, {{17, 18}, 21052}, {{21, 22}, 21053}};

// The owned-thing item types: type, the link kind it needs, the refusal when
// the player owns it already.
enum class OwnedCheck { SocialMotion, CostumeMotion, Emoticon, VoiceRing, WinMotion, LoginBackground };
struct OwnedRow {
    std::uint8_t type;
    std::uint16_t linkKind;
    OwnedCheck check;
    int refusal;
};
// CheckItemUsable lets a type without a row here through as usable. A new owned-thing type needs a
// row here and a case in Owned.
constexpr OwnedRow kOwnedRows[] = {
    {127, 26, OwnedCheck::LoginBackground, 55126}, {129, 27, OwnedCheck::SocialMotion, 2160},
    {130, 28, OwnedCheck::CostumeMotion, 2161},    {136, 32, OwnedCheck::Emoticon, 28753},
    {137, 33, OwnedCheck::VoiceRing, 28754},       {138, 34, OwnedCheck::WinMotion, 52095},
};

// True means the item is to be refused. WinMotion goes by IsWinMotionUnavailable, so its true
// answer covers whatever that method counts as unavailable.
bool Owned(const CMyPlayer& me, OwnedCheck check, std::uint32_t id) {
    switch (check) {
        case OwnedCheck::SocialMotion: return me.HasSocialMotion(id);
        case OwnedCheck::CostumeMotion: return me.HasCostumeMotion(id);
        case OwnedCheck::Emoticon: return me.HasEmoticon(id);
        case OwnedCheck::VoiceRing: return me.HasVoiceRing(id);
        case OwnedCheck::WinMotion: return me.IsWinMotionUnavailable(id);
        case OwnedCheck::LoginBackground: return CLoginBackgroundManager::GetInstance().IsOwned(id);
    }
    return false;
}

// Returns false whatever happens, so a check can refuse and leave in one statement. Message 0, a
// false show or a missing message box makes the refusal silent.
bool Refuse(int message, bool show) {
    if (message != 0 && show)
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(message, message, nullptr);
    return false;
}

void PotionChatLine(std::uint32_t text) {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(kChatWindow) : nullptr;
    if (chat) chat->AddMessage(GetUITextW(text), 0, nullptr, 7, 4, nullptr, std::wstring(), 0, std::wstring());
}

// The potion rule: a gauge group applies when an effect slot holds one of
// its kinds; a group below its maximum makes the potion usable.
bool PotionUsable(const CMyPlayer& me, const TB_ITEM& row) {
    if (row.restriction == kPotionFreeUseClass) return true;
    const TB_BUFF* buff = CTableManager::FindBuff(row.useValue & 0xFFFF);
    if (!buff) {
        CDebugLog::ShowLog(0, "Fatal Error : Buff Table of ITEM(%d) is NULL", static_cast<int>(row.useValue));
        return false;
    }
    // Holds the refusal of the last full group seen so far. It stays 0 when no group applies,
    // which lets a potion without gauge effects through.
    std::uint32_t candidate = 0;
    bool usable = false;
    for (int g = 0; g < 3; ++g) {
        bool applies = false;
        // Each of the three effect slots is compared with both kinds of the group, so one match in
        // any slot is enough.
        for (int e = 0; e < 3; ++e)
            for (std::uint8_t kind : kGaugeGroups[g].kinds) applies |= EffectKind(*buff, e) == kind;
        if (!applies) continue;
        // One gauge below its maximum outweighs full ones. With groups 0 and 1 both full the line
        // is 21052, the later one; with group 1 not full the potion is usable and no line is
        // written.
        if (!me.IsGaugeFull(g))
            usable = true;
        else if (!usable)
            candidate = kGaugeGroups[g].fullText;
    }
    if (usable || candidate == 0) return true;
    PotionChatLine(candidate);
    return false;
}

}  // namespace InventoryItemChecks

// Runs from general to specific: class, level, status and place, cool-down, then the rule of the
// item's type. The first failure decides, so the order also settles which message the player sees.
bool InventoryDialog_cl::CheckItemUsable(const VUserInterfaceItem& slot, bool show) const {
    namespace K = InventoryItemChecks;
    const TB_ITEM* row = slot.GetItemRow();
    const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(row ? row->classifyId : 0u);
    const CMyPlayer* me = GetMyPlayer();
    if (!classify || !me) return false;
    // Two bits of placeFlags must be set: one for the player's status (8 in status 2 or 4,
    // otherwise 4) and one for the place (2 or 1).
    const std::uint32_t statusMask = me->IsStatus(2) || me->IsStatus(4) ? 8u : 4u;
    const std::uint32_t placeMask = IsInMazeNotType6() ? 2u : 1u;
    const int requiredClass = row->itemClass;
    // Class 0 in the row means the item is open to every class.
    if (requiredClass != 0 && requiredClass != me->GetClass()) return K::Refuse(21041, show);
    const std::uint8_t type = classify->useType;
    const int level = me->GetLevel();
    const int required = row->requiredLevel;
    // Type 126 turns the level rule round. With a required level of 50, a level 50 player is
    // refused with 52601 for type 126 and passes for the other types.
    if (type == K::kLevelBelowType ? level >= required : level < required)
        return K::Refuse(type == K::kLevelBelowType ? 52601 : 21042, show);
    const std::uint8_t bits = classify->placeFlags;
    // Flags of 5 (4 and 1) pass in the ordinary status outside a maze and give 18302 inside one.
    // Flags without either place bit, such as 12, are refused without a message.
    if ((bits & statusMask) == 0 || (bits & placeMask) == 0) return K::Refuse(bits & 3 ? 18302 : 0, show);
    // A running cool-down refuses silently, even when show is true.
    if (slot.GetCoolRemain() > 0.0f) return false;
    if (type == K::kPotionType) return K::PotionUsable(*me, *row);
    if (type == 66) {
        CLeagueManager& league = CLeagueManager::GetInstance();
        if (!league.IsLeagueMember()) return false;
        return league.IsMaster(me->GetID()) ? true : K::Refuse(18084, show);
    }
    if (type == K::kSharePointType) {
        // Usable only while one of the four share points is above 0.
        const CSharePointManager& points = CSharePointManager::GetInstance();
        for (const std::uint16_t id : K::kSharePoints)
            if (points.GetEnterCount(id) > 0) return true;
        return K::Refuse(18080, show);
    }
    if (type == K::kPlaceItemType) {
        const CPacketParser& parser = CPacketParser::GetInstance();
        const std::int32_t mapId = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentWorldId() : 0;
        const bool roomEntered = parser.IsWorldEntered() && !IsInMazeNotType6();
        // An item whose useValue is the current map is refused, as is any use while the player is
        // tied to furniture or a social object, or has entered a world outside the maze case.
        if (static_cast<std::uint32_t>(mapId) == row->useValue || me->GetFurnitureObjectID() != -1 ||
            me->IsFurnitureInUse() || me->GetSocialObjectID() != 0 || roomEntered)
            return K::Refuse(18302, show);
        const std::uint16_t kind = row->useKind;
        // Other link kinds, such as 12, are usable at this point without a look at the district.
        if (kind != K::kMazeLink && kind != K::kNoLinkedRow) return true;
        const TB_DISTRICT* district = CTableManager::FindDistrict(static_cast<std::int16_t>(mapId));
        // Without a district row the restriction can't be read, so the item is refused with no
        // message.
        if (!district) return false;
        return district->placeItemRestriction == K::kPlaceItemsRefused ? K::Refuse(18302, show) : true;
    }
    for (const K::OwnedRow& owned : K::kOwnedRows) {
        if (owned.type != type) continue;
        // The type and the link kind must agree before useValue can be read as the id of the owned
        // thing. A mismatch refuses silently.
        if (row->useKind != owned.linkKind) return false;
        const std::uint32_t id = row->useValue;
        if (owned.check == K::OwnedCheck::VoiceRing) {
            const TB_VOICERING* ring = CTableManager::FindVoiceRing(id);
            // A voice ring without a table row counts as usable here, and neither its class nor
            // its ownership is tested.
            if (!ring) return true;
            if (ring->characterClass != me->GetClass()) return K::Refuse(28755, show);
        }
        return K::Owned(*me, owned.check, id) ? K::Refuse(owned.refusal, show) : true;
    }
    // Types without a rule of their own are usable once the general checks have passed.
    return true;
}

// Stops at the first item that passes, over all bags in kBagTypes. A bag that is absent is
// skipped, and so are empty slots.
bool InventoryDialog_cl::HasUsableKind114Item() {
    constexpr std::uint8_t kAlarmKind = 114;
    for (int bag : kBagTypes) {
        const ItemBag* store = GetBag(bag);
        if (!store) continue;
        for (int position = 0; position < store->GetSlotCount(); ++position) {
            VUserInterfaceItem* slot = GetBagSlotItem(bag, position);
            const TB_ITEM_CLASSIFY* classify = slot ? slot->GetClassifyRow() : nullptr;
            // The match is on subKind, while CheckItemUsable picks its rule by useType. Passing
            // false keeps the scan from opening message boxes.
            if (classify && classify->subKind == kAlarmKind && CheckItemUsable(*slot, false)) return true;
        }
    }
    return false;
}

// Used before an equip move and before a card is registered by double click. Unlike
// CheckItemUsable it looks at neither place nor cool-down.
bool InventoryDialog_cl::CheckEquipRequirement(const VUserInterfaceItem& slot, bool show) const {
    namespace K = InventoryItemChecks;
    const TB_ITEM* row = slot.GetItemRow();
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    const CMyPlayer* me = GetMyPlayer();
    if (!classify || !me) return false;
    const std::uint8_t type = classify->useType;
    // Only these three types go on; 5 is the card type, which has the extra book check further
    // down.
    if (type != 1 && type != 2 && type != 5) return K::Refuse(52005, show);
    if ((slot.GetItemData()).flagA == STItemInfo::kDestroyedState) return K::Refuse(18002, show);
    const int requiredClass = row->itemClass;
    if (requiredClass != 0 && requiredClass != me->GetClass()) return K::Refuse(52009, show);
    if (me->GetLevel() < row->requiredLevel) return K::Refuse(52007, show);
    // A card already in the book is refused.
    if (type == 5)
        if (const auto* book = FindInGameDialog<AkashicRecordBookDialog_cl>();
            book && book->FindCardById(static_cast<std::uint32_t>(slot.GetItemData().itemId)))
            return K::Refuse(6028, show);
    // A card also gets here when the book dialog can't be found, since the duplicate check needs
    // that dialog.
    return true;
}

// The second parameter is unnamed because no refusal here has a message; the caller gets only the
// result.
bool InventoryDialog_cl::CheckRepackage(const VUserInterfaceItem& slot, bool) const {
    namespace K = InventoryItemChecks;
    const TB_ITEM* row = slot.GetItemRow();
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    if (!classify) return false;
    if (IsInMazeNotType6()) return false;
    // A type 1 item is refused while the brooch manager has an entry under its serial.
    if (classify->useType == 1 && CMyBroachManager::GetInstance().FindBroach(slot.GetItemData().serial))
        return false;
    const std::uint32_t key = row->repackageKey;
    // Key 0 means the item has no repackaging, so the table is searched only for other keys.
    return key != 0 && CTableManager::FindRepackageCostume(key) != nullptr;
}
