// The market window's preview character: a copy of the own character dressed
// as the player is, on which search results are tried on and taken off.
#include "Engine/hkvMath.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CItemExchangeManager.h"
#include "Network/Records/ExchangeRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include <cstdint>
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_PACKAGE.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_RANDOM_GET_GROUP.h"
#include "Table/Rows/TB_REPACKAGECOSTUME.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/Dialog/Shop/ItemPreviewStage.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/UICallback.h"

namespace {

// Values of useType in TB_ITEM_CLASSIFY, on which TryOnListing chooses how an item is worn.
// kPackagePartKind below is compared with itemKind instead, a different column.
constexpr int kSinglePiece = 1, kPackageA = 53, kPackageB = 54, kLookChange = 111, kRepackaged = 121;
constexpr int kRepackagedSkippedSlot = 14;
constexpr int kPackagePartKind = 22;
constexpr int kFirstDressedSlot = 2;
constexpr int kNoEquipSlot = 255;
constexpr int kMaskSlotOffset = 11;
// Appearance keys 0 to 3 hold the created look, 4 to 7 the view look over it, and 8 the face. View
// look 2 is thus key 4 + 2 = 6, covering key 2.
constexpr int kViewLookKey = 4, kFaceKey = 8;
constexpr int kFaceKind = 4;

// The dye of one part of a repackaged costume: the listing's part entry with
// that item id (item id first, dye second), 0 when none.
std::uint32_t RepackagedPartDye(const STTradeItemInfo& parts, std::uint32_t itemId) {
    for (const STTradeItemEntry& entry : parts.entries)
        if (entry.first == itemId) return entry.second;
    return 0;
}

// Restriction 0 admits every class; any other value admits just the class with that number.
bool ClassAllows(const TB_ITEM& row, int characterClass) {
    const int restriction = row.itemClass;
    return restriction == 0 || restriction == characterClass;
}

}  // namespace

// The model is looked up by object id on each call instead of being kept as a pointer, so a
// removed model shows up as null. Class 3 has the id kPreviewObjectBase + 3. Class numbers run
// from 1 to kNoPreviewClass - 1.
CPlayer* ExchangeDialog_cl::GetPreviewCharacter() const {
    if (m_iPreviewClass < 1 || m_iPreviewClass >= kNoPreviewClass || !g_pObjectMng) return nullptr;
    return g_pObjectMng->GetPlayer(kPreviewObjectBase + static_cast<std::uint32_t>(m_iPreviewClass));
}

CPlayer* ExchangeDialog_cl::CreatePreviewCharacter(int characterClass) {
    CMyPlayer* me = GetMyPlayer();
    if (!me || characterClass < 1 || characterClass >= kNoPreviewClass) return nullptr;
    // The object id has to follow the same formula as in GetPreviewCharacter, or the new model
    // could not be found again.
    CPlayer* model = MoverPreviewComponent::CreateOwnPreviewPlayer(
        *me, ItemPreviewStage::FarAway(), characterClass, kPreviewObjectBase + static_cast<std::uint32_t>(characterClass));
    if (!model) return nullptr;
    // The window's look parts start as the own view look and face.
    for (int i = 0; i < 4; ++i) m_PreviewParts[i] = me->GetAppearanceKey(kViewLookKey + i);
    m_PreviewFace = me->GetAppearanceKey(kFaceKey);
    return model;
}

// The created look of the player, then the window's view look and face, in
// the order hair style, face, hair colour, eyes, skin.
void ExchangeDialog_cl::_ApplyPreviewLooks(CPlayer& model) const {
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    for (int i = 0; i < 4; ++i) model.SetAppearanceKey(i, me->GetAppearanceKey(i));
    for (int i = 0; i < 4; ++i) model.SetAppearanceKey(kViewLookKey + i, m_PreviewParts[i]);
    model.SetAppearanceKey(kFaceKey, m_PreviewFace);
    // A view look of 0 means none is set, and the created look of the same kind shows: with
    // m_PreviewParts[2] at 0, key 2 is used.
    const auto look = [&](int kind) {
        const std::uint16_t view = m_PreviewParts[kind];
        return static_cast<int>(view != 0 ? view : me->GetAppearanceKey(kind));
    };
    model.ChangeCustomizePart(look(0), 0, false);
    model.ChangeCustomizePart(m_PreviewFace, kFaceKind, false);
    for (int kind = 1; kind < 4; ++kind) model.ChangeCustomizePart(look(kind), kind, false);
    model.SetVisible(true);
    model.SetPreviewModel(true);
}

// Records item and dye of each worn slot for DressPreviewFromSnapshot. The old entries are wiped
// first, so without a player the snapshot is empty and not out of date.
void ExchangeDialog_cl::SnapshotPlayerEquipment() {
    for (SnapshotEntry& entry : m_EquipSnapshot) entry = SnapshotEntry{};
    m_bHasSnapshot = false;
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    MoverPreviewComponent::WornPiece worn[MoverPreviewComponent::kPreviewSlots];
    m_bHasSnapshot = MoverPreviewComponent::CaptureWornEquipment(*me, worn);
    for (int slot = 0; slot < kPreviewSlots; ++slot) m_EquipSnapshot[slot] = SnapshotEntry{worn[slot].itemId, worn[slot].dyeId};
}

void ExchangeDialog_cl::_UndressPreview() {
    for (int slot = 0; slot < kPreviewSlots; ++slot) SetPreviewSlot(nullptr, slot, 0);
}

// Brings the model back to the recorded equipment and the player's own looks, dropping whatever
// was tried on. m_iTriedPackageListingId is not touched here; TryOnListing resets it after the
// call.
void ExchangeDialog_cl::DressPreviewFromSnapshot() {
    CMyPlayer* me = GetMyPlayer();
    CPlayer* model = GetPreviewCharacter();
    if (!me || !model) return;
    // Effects are held back while many slots change. Each way out after this line has to resume
    // them, including the early return without a snapshot.
    model->SuspendPostEffects();
    _UndressPreview();
    if (!m_bHasSnapshot) {
        model->ResumePostEffects();
        return;
    }
    model->ClearStatus(MoverPreviewComponent::kPreviewHiddenStatus);
    // The weapon slots 0 and 1 stay empty on the stage.
    for (int slot = kFirstDressedSlot; slot < kPreviewSlots; ++slot)
        if (const TB_ITEM* row = CTableManager::FindItem(m_EquipSnapshot[slot].itemId))
            SetPreviewSlot(row, slot, static_cast<int>(m_EquipSnapshot[slot].dyeId));
    model->ResumePostEffects();
    for (int i = 0; i < 4; ++i) m_PreviewParts[i] = me->GetAppearanceKey(kViewLookKey + i);
    m_PreviewFace = me->GetAppearanceKey(kFaceKey);
    _ApplyPreviewLooks(*model);
}

// A null row empties the slot. Slots that do not exist are ignored, so results of
// GenerateCItemType can be passed in unchecked. The motion is started only when something is put
// on.
void ExchangeDialog_cl::SetPreviewSlot(const TB_ITEM* row, int slot, int dyeId) {
    CPlayer* model = GetPreviewCharacter();
    if (!model || slot == kNoEquipSlot || slot < 0) return;
    MoverPreviewComponent::DressPreviewSlot(*model, row, slot, static_cast<std::uint32_t>(dyeId));
    if (row) model->SetMotion(1, true, 1);
}

// Tries a search result on, or takes it off if it is already on. Returns true when the preview was
// handled and false when the listing, its table data or the class rules it out.
bool ExchangeDialog_cl::TryOnListing(std::uint32_t listingId) {
    CPlayer* model = GetPreviewCharacter();
    CMyPlayer* me = GetMyPlayer();
    const STExchangeItem* listing = CItemExchangeManager::GetInstance().FindExchange(listingId);
    if (!model || !me || !listing || listing->item.itemId <= 0) return false;
    const TB_ITEM* row = CTableManager::FindItem(static_cast<std::uint32_t>(listing->item.itemId));
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    if (!classify || !ClassAllows(*row, me->GetClass())) return false;
    const int category = classify->useType;
    if (category == kSinglePiece) {
        model->SuspendPostEffects();
        const int slot = VGamePlugInSceneManager::GenerateCItemType(classify->equipSlot);
        const CItem* worn = model->FindEquipItem(slot);
        // Compared before the slot is emptied, because the worn item may not outlast that step.
        const bool same = worn && worn->IsValid() && worn->GetID() == row->key;
        if (worn) SetPreviewSlot(nullptr, slot, 0);
        if (!same) {
            // A new piece may cover further positions, which are emptied so that nothing shows
            // through. Mask position 3 becomes 3 + 11 = 14 before it is turned into a slot.
            for (int p = 0; p < static_cast<int>(row->slotMask.size()); ++p)
                if (ItemRules::CoversPosition(*row, p)) SetPreviewSlot(nullptr, VGamePlugInSceneManager::GenerateCItemType(p + kMaskSlotOffset), 0);
            SetPreviewSlot(row, slot, static_cast<int>(listing->item.dyeId));
        }
        model->ResumePostEffects();
        return true;
    }
    if (category == kPackageA || category == kPackageB) {
        // Packages are remembered by listing id: the second click on the same listing restores the
        // snapshot, while another listing replaces the first.
        if (m_iTriedPackageListingId == static_cast<int>(listingId)) {
            DressPreviewFromSnapshot();
            m_iTriedPackageListingId = 0;
            return true;
        }
        const TB_ITEM_PACKAGE* package = CTableManager::FindItemPackage(row->key);
        // Leaves before the model is undressed, so a failed lookup does not change the preview.
        if (!package) return false;
        model->SuspendPostEffects();
        _UndressPreview();
        for (const std::uint32_t id : package->itemIds) {
            const TB_ITEM* part = id ? CTableManager::FindItem(id) : nullptr;
            const TB_ITEM_CLASSIFY* kind = part ? CTableManager::FindItemClassify(part->classifyId) : nullptr;
            // Empty ids, unknown items and parts of another kind are skipped, and the remaining
            // parts are still put on.
            if (!kind || kind->itemKind != kPackagePartKind) continue;
            SetPreviewSlot(part, VGamePlugInSceneManager::GenerateCItemType(kind->equipSlot), 0);
        }
        model->ResumePostEffects();
        m_iTriedPackageListingId = static_cast<int>(listingId);
        return true;
    }
    if (category == kRepackaged) {
        if (m_iTriedPackageListingId == static_cast<int>(listingId)) {
            DressPreviewFromSnapshot();
            m_iTriedPackageListingId = 0;
            return true;
        }
        const std::uint32_t key = row->repackageKey;
        const TB_REPACKAGECOSTUME* set = key != 0 ? CTableManager::FindRepackageCostume(key) : nullptr;
        if (!set) return false;
        model->SuspendPostEffects();
        _UndressPreview();
        for (int i = 0; i < kRepackageCostumeItems; ++i) {
            const std::uint32_t id = set->itemIds[i];
            // This list ends at its first 0, unlike the package above, where a 0 is just skipped.
            if (id == 0) break;
            const TB_ITEM* part = CTableManager::FindItem(id);
            const TB_ITEM_CLASSIFY* kind = part ? CTableManager::FindItemClassify(part->classifyId) : nullptr;
            if (!kind || kind->useType != kSinglePiece) continue;
            const int slot = VGamePlugInSceneManager::GenerateCItemType(kind->equipSlot);
            // Slots 0 and 1 are the weapon slots, which stay empty as in DressPreviewFromSnapshot.
            if (slot == 0 || slot == 1 || slot == kRepackagedSkippedSlot) continue;
            SetPreviewSlot(part, slot, static_cast<int>(RepackagedPartDye(listing->package, id)));
        }
        model->ResumePostEffects();
        m_iTriedPackageListingId = static_cast<int>(listingId);
        return true;
    }
    if (category == kLookChange) {
        // subKind counts from 1, so 1 to 4 become the look parts 0 to 3 and 5 becomes the face, 4.
        // A subKind of 0 gives -1 and is refused.
        const int kind = static_cast<int>(classify->subKind) - 1;
        if (kind < 0 || kind > kFaceKind) return false;
        // For look items the buyPrice column carries the look's number and is not used as a price.
        const auto value = static_cast<std::uint16_t>(row->buyPrice);
        if (kind == kFaceKind) {
            const std::uint16_t own = me->GetAppearanceKey(kFaceKey);
            // Clicking the look already shown returns to the player's own; any other value
            // replaces it.
            m_PreviewFace = m_PreviewFace == value ? own : value;
        } else {
            const std::uint16_t own = me->GetAppearanceKey(kViewLookKey + kind);
            m_PreviewParts[kind] = m_PreviewParts[kind] == value ? own : value;
        }
        _ApplyPreviewLooks(*model);
        return true;
    }
    return false;
}

ScaleformListenerResult_t* ExchangeDialog_cl::OnSearchIcon(VOnExternalInterfaceCall* call) {
    // The one argument is the listing id. The result is dropped, so a click that cannot be tried
    // on has no visible effect.
    if (call && call->m_iArgCount == 1) (void)TryOnListing(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    return nullptr;
}
