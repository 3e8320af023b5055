// Textures and effects of worn items and of the bare character's legwear and
// underwear. Nothing is drawn: each change is kept on the item and written to
// the appearance journal.
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CItem.h"

void CItem::AttachItemEffect(int handle, const char* bone) {
    m_attachedEffects.push_back({handle, bone ? bone : ""});
    AppearanceJournal::Add("AttachItemEffect %u type=%d %d %s", m_dwID, m_iType, handle, bone ? bone : "");
}

void CItem::SubWeaponAttach(const PromotionSubWeapon* record) {
    CItem* sub = m_pPromoSubItem ? m_pPromoSubItem.get() : GeneratePromoSubItem();
    if (record) sub->SetModelPath(record->model.c_str());
    AppearanceJournal::Add("SubWeaponAttach %u type=%d %s %s %s", m_dwID, m_iType, record ? record->model.c_str() : "-",
                           record ? record->bone.c_str() : "-", record ? record->name.c_str() : "-");
}

void CEquipItem::ChangeSocks(const char* texture, const Colour& colour) {
    m_strSocks = texture ? texture : "";
    m_SocksColour = colour;
    AppearanceJournal::Add("EquipChangeSocks %s %.3f %.3f %.3f %.3f", m_strSocks.c_str(), colour.r, colour.g, colour.b,
                           colour.a);
}

void CEquipItem::ChangeSocksEtc(const char* ageTexture) { m_strAge = ageTexture ? ageTexture : ""; }

void CEquipItem::ChangeUnderwear(const char* texture, bool upper) {
    (upper ? m_strUnderUpper : m_strUnderLower) = texture ? texture : "";
    AppearanceJournal::Add("EquipChangeUnderwear %s %d", texture ? texture : "", upper ? 1 : 0);
}
