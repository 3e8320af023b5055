/*
 * Keeps what a worn item would show as plain state and writes the visible changes to the
 * appearance journal instead of drawing them. An item owns its entity and up to two further items,
 * the sub-item and the promotion sub-item, which carry its id and type. The equipment container
 * maps slots to items through raw pointers, with a parallel array owning those it adopted, so the
 * two arrays must change together.
 */
#include "GamePlugin/CItem.h"

#include "Engine/VisBaseEntity.h"
#include "GamePlugin/AppearanceJournal.h"

CItem::CItem(std::uint32_t id, int type) : m_dwID(id), m_iType(type) {}

// Defined here because destroying the owned entity needs its complete type, which the header just
// forward-declares.
CItem::~CItem() = default;

// Keeps the flag and the pointer in step. Attaching twice reuses the existing entity, so pointers
// from GetEntity stay valid until the entity is dropped.
void CItem::_SetHasEntity(bool has) {
    m_bHasEntity = has;
    if (!has)
        m_pEntity.reset();
    else if (!m_pEntity)
        m_pEntity = std::make_unique<VisBaseEntity_cl>();
}

void CItem::AttachEntity() {
    _SetHasEntity(true);
    AppearanceJournal::Add("AttachItemEntity %u type=%d model=%s", m_dwID, m_iType, m_strModelPath.c_str());
}

void CItem::ShowEntity(bool show, int flag) {
    m_bEntityShown = show;
    m_iShowFlag = flag;
    AppearanceJournal::Add("ShowEntity %u type=%d %d %d", m_dwID, m_iType, show ? 1 : 0, flag);
}

void CItem::PlayAnimation(const char* name) {
    m_strPlayedAnim = name ? name : "";
    AppearanceJournal::Add("PlayItemAnimation %u type=%d %s", m_dwID, m_iType, m_strPlayedAnim.c_str());
}

// Replaces and destroys any earlier sub-item, so pointers to it dangle. The model path is set
// before AttachEntity because that call writes the path to the journal.
CItem* CItem::GenerateSubItem(const char* modelPath) {
    m_pSubItem = std::make_unique<CItem>(m_dwID, m_iType);
    m_pSubItem->SetModelPath(modelPath);
    m_pSubItem->AttachEntity();
    return m_pSubItem.get();
}

// The model and animation paths stay, so the item can be attached again; pointers to its entity
// and sub-items become invalid.
void CItem::ReleaseResource() {
    _SetHasEntity(false);
    m_pSubItem.reset();
    m_pPromoSubItem.reset();
    m_strAttachBone.clear();
    AppearanceJournal::Add("ReleaseResource %u", m_dwID);
}

// A null animPath keeps the current animation, while a null bone clears the attach bone. Empty
// texts are journalled as "-" to keep the field count fixed: item 5 on wearer 9 with flagA alone
// and nothing else gives "WeaponAttach 5 9 - - 1 0 -".
void CItem::WeaponAttach(std::uint32_t wearerId, const char* bone, const char* animPath, bool flagA, bool flagB,
                         const PromotionSubWeapon* promotion) {
    _SetHasEntity(true);
    m_strAttachBone = bone ? bone : "";
    if (animPath) m_strAnimPath = animPath;
    AppearanceJournal::Add("WeaponAttach %u %u %s %s %d %d %s", m_dwID, wearerId,
                           m_strAttachBone.empty() ? "-" : m_strAttachBone.c_str(),
                           m_strAnimPath.empty() ? "-" : m_strAnimPath.c_str(), flagA ? 1 : 0, flagB ? 1 : 0,
                           promotion ? promotion->model.c_str() : "-");
    if (promotion) GeneratePromoSubItem()->SetModelPath(promotion->model.c_str());
}

void CItem::SetWeaponTarget(float x, float y, float z) {
    AppearanceJournal::Add("WeaponTarget %u %.0f %.0f %.0f", m_dwID, x, y, z);
}

void CItem::ResetWeaponTarget() { AppearanceJournal::Add("ResetWeaponTarget %u", m_dwID); }

void CItem::AttachItem(std::uint32_t wearerId, const char* bone) {
    _SetHasEntity(true);
    m_strAttachBone = bone ? bone : "";
    AppearanceJournal::Add("AttachItem %u %u %s", m_dwID, wearerId, m_strAttachBone.c_str());
}

void CItem::AnimPlay(int mode) { AppearanceJournal::Add("ItemAnimPlay %u %d", m_dwID, mode); }

// Journals its own line first, then the one-argument overload adds the attach line. An empty name
// returns before the current sub-item is touched.
CItem* CItem::GenerateSubItem(const char* name, const char* baseAnimPath, std::uint32_t wearerId, int place) {
    if (!name || !*name) return nullptr;
    AppearanceJournal::Add("GenerateSubItem %u %s %s %u %d", m_dwID, name,
                           baseAnimPath && *baseAnimPath ? baseAnimPath : "-", wearerId, place);
    CItem* sub = GenerateSubItem(name);
    if (baseAnimPath) sub->SetAnimPath(baseAnimPath);
    return sub;
}

CItem* CItem::GeneratePromoSubItem() {
    m_pPromoSubItem = std::make_unique<CItem>(m_dwID, m_iType);
    m_pPromoSubItem->AttachEntity();
    return m_pPromoSubItem.get();
}

// The item type survives, so a cleared base part still matches its place in the container.
void CItem::Clear() {
    m_dwID = 0;
    m_pTblItem = nullptr;
    m_pTblScript = nullptr;
    m_qwServerID = 0;
    m_iUpgrade = 0;
    m_dwDyeID = 0;
    m_bFakeID = m_bSetItem = m_bDefault = false;
    m_strModelPath.clear();
    m_strAnimPath.clear();
    m_iModelParts = 0;
    _SetHasEntity(false);
    m_bEntityShown = true;
    m_iShowFlag = 0;
    m_strPlayedAnim.clear();
    m_fFarClip = 0.0f;
    m_bAssignedToInteraction = false;
    m_pSubItem.reset();
    m_fAlpha = 1.0f;
    m_bCastShadows = true;
    m_pMesh = nullptr;
    m_pPromoSubItem.reset();
    m_bUpgradeEffect = false;
    m_iUpgradeEffectClass = 0;
    m_surfaces.Clear();
    m_dwPreviewDyeID = 0;
    m_iItemEffect = -1;
    m_attachedEffects.clear();
    m_strAttachBone.clear();
    m_strOriginAnimPath.clear();
    m_iAnimSetType = 0;
    m_iReloads = 0;
    m_uVisibilityFlags = 0;
}

CEquipItem::CEquipItem() {
    for (int part = 1; part <= kBaseParts; ++part) m_base[part].SetType(BaseEquipToItemType(part));
}

bool CEquipItem::SetEquipItem(int slot, CItem* item) {
    if (slot < 0 || slot >= kSlotCount) return false;
    // Frees an owned item that is being replaced, but setting the same pointer again keeps the
    // container's ownership of it.
    if (m_owned[slot].get() != item) m_owned[slot].reset();
    m_slots[slot] = item;
    return true;
}

// The item is taken by value, so a slot out of range destroys it on return.
bool CEquipItem::AdoptEquipItem(int slot, std::unique_ptr<CItem> item) {
    if (slot < 0 || slot >= kSlotCount) return false;
    // Must come before the move, which leaves the parameter null.
    m_slots[slot] = item.get();
    m_owned[slot] = std::move(item);
    return true;
}

void CEquipItem::ClearEquipItem(int slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    m_slots[slot] = nullptr;
    m_owned[slot].reset();
}

CItem* CEquipItem::GetBaseEquipItem(int part) const {
    if (part < 1 || part > kBaseParts) return nullptr;
    return const_cast<CItem*>(&m_base[part]);
}

namespace {
// Base part -> item type, index = base part.
constexpr int kBaseTypes[CEquipItem::kBaseParts + 1] = {CEquipItem::kNoBasePart, 12, 13, 8, 6, 11, 15};
}  // namespace

// Inverse of BaseEquipToItemType: type 8 is found at index 3 and gives part 3, which maps back to
// 8.
int CEquipItem::ItemTypeToBaseEquip(int itemType) {
    for (int part = 1; part <= kBaseParts; ++part)
        if (kBaseTypes[part] == itemType) return part;
    return kNoBasePart;
}

int CEquipItem::BaseEquipToItemType(int basePart) {
    return basePart >= 1 && basePart <= kBaseParts ? kBaseTypes[basePart] : kNoBasePart;
}

bool CEquipItem::IsPickingTestType(int slot) { return slot == 0 || slot == 1 || slot == 14; }

void CEquipItem::AddSyncBodyAnimationItems(int slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    // One bit per slot, so slot 14 sets 0x4000. The range check keeps the shift below 32, the
    // width of the mask.
    m_dwSyncSlots |= 1u << slot;
    AppearanceJournal::Add("SyncBodyAnimation %d on", slot);
}

void CEquipItem::ReleaseSyncBodyAnimationItems(int slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    m_dwSyncSlots &= ~(1u << slot);
}

bool CEquipItem::IsSyncBodyAnimation(int slot) const {
    return slot >= 0 && slot < kSlotCount && (m_dwSyncSlots >> slot) & 1u;
}

void CEquipItem::NotifyBoneChanged() {
    ++m_iBoneChanges;
    AppearanceJournal::Add("NotifyBoneChanged");
}

void CEquipItem::ResetTransitionBlending() { AppearanceJournal::Add("ResetEquipTransitionBlending"); }

void CEquipItem::UseFakeHDRAll() {
    ++m_iFakeHDR;
    AppearanceJournal::Add("UseFakeHDRAll");
}

void CEquipItem::ChangeEyeTexture(const char* name) {
    m_strEyeTexture = name ? name : "";
    AppearanceJournal::Add("ChangeEyeTexture %s", m_strEyeTexture.c_str());
}

void CEquipItem::ChangeBodyColor(const Colour& first, const Colour& second, const Colour& third) {
    m_BodyColour[0] = first, m_BodyColour[1] = second, m_BodyColour[2] = third;
    AppearanceJournal::Add("ChangeBodyColor %.3f %.3f %.3f", first.r, first.g, first.b);
}

// Stores six colours but journals the first of each group of three, without alpha.
void CEquipItem::ChangeHairColor(const Colour (&colours)[6]) {
    for (int i = 0; i < 6; ++i) m_HairColour[i] = colours[i];
    AppearanceJournal::Add("ChangeHairColor %.3f %.3f %.3f / %.3f %.3f %.3f", colours[0].r, colours[0].g,
                           colours[0].b, colours[3].r, colours[3].g, colours[3].b);
}

// An entity that already exists is kept; the count and the journal line mark the reload.
void CItem::ReloadRenderingEntity() {
    ++m_iReloads;
    _SetHasEntity(true);
    AppearanceJournal::Add("ReloadItemEntity %u type=%d anim=%s set=%d", m_dwID, m_iType, m_strAnimPath.c_str(),
                           m_iAnimSetType);
}

void CItem::GenerateRenderingEntity(std::uint32_t wearerId) {
    AppearanceJournal::Add("GenerateRenderingEntity %u %u", m_dwID, wearerId);
    AttachEntity();
}
