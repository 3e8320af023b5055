// The player's customisable looks: hair style and colour, eyes, skin colour
// and face, from tb_Appearance keys (with the stored keys as fallbacks).
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerTables.h"
#include "Table/CTableManager.h"
#include "UI/Framework/UIManager.h"

namespace {

// Resolves appearance keys through the tables and applies the resulting looks to the player's
// equipment. ChangeCustomizePart picks a parts or colour key, the given key before the stored one,
// and passes it to one of the Change methods, which looks up its own row before it alters
// anything. Hair and face become base parts through ChangePartsBaseEquip, while eyes, skin and
// hair colour go to GetEquip() as a texture name or colours. The stored keys are nine 16-bit
// values, eight packed in pairs in m_nAppearance and the ninth in m_nAppearanceFace.
// ChangeCustomizePart only reads them, so they must be set beforehand for the fallbacks to work.
constexpr const char* kHairMaterial = "materials";

using Colour = CEquipItem::Colour;

Colour ToEquipColour(const PlayerColumns::Colour& c) { return {c.r, c.g, c.b, c.a}; }

// The test for a positive key comes before the cast, because a negative key would turn into a huge
// unsigned one. Zero means that no key is set, so it never reaches the table.
const TB_APPEARANCE* Appearance(int key) {
    return key > 0 ? CTableManager::FindAppearance(static_cast<std::uint32_t>(key)) : nullptr;
}

// The parts (or colour) key of the given appearance key's row; when that
// yields 0 (no row, or a row without one), the same of the stored key.
template <class Value>
int KeyOf(int given, int stored, Value TB_APPEARANCE::*field) {
    if (const TB_APPEARANCE* row = Appearance(given))
        if (const int key = row->*field) return key;
    // This value is returned even when it is 0, so 0 is the single "nothing to apply" answer that
    // callers test for.
    if (const TB_APPEARANCE* row = Appearance(stored)) return row->*field;
    return 0;
}

}  // namespace

// Two keys share each word, the even index in the low half and the odd one in the high half. With
// m_nAppearance[2] = 0x00070003, index 4 gives 3 and index 5 gives 7.
std::uint16_t CPlayer::GetAppearanceKey(int index) const {
    if (index == 8) return m_nAppearanceFace;
    // An index out of range reads as 0, the same as a key that was never set, so callers need no
    // separate check.
    if (index < 0 || index > 7) return 0;
    const std::uint32_t word = m_nAppearance[index / 2];
    return static_cast<std::uint16_t>(index % 2 == 0 ? word & 0xFFFFu : word >> 16);
}

void CPlayer::SetAppearanceKey(int index, std::uint16_t key) {
    if (index == 8) {
        m_nAppearanceFace = key;
        return;
    }
    if (index < 0 || index > 7) return;
    std::uint32_t& word = m_nAppearance[index / 2];
    // Only the addressed half changes and the neighbour's key is kept. Writing key 9 at index 5
    // turns 0x00070003 into 0x00090003. The key is widened to 32 bits before the shift, since a
    // plain shift of a 16-bit value is done in signed int and would overflow from 0x8000 up.
    word = index % 2 == 0 ? (word & 0xFFFF0000u) | key : (word & 0xFFFFu) | (std::uint32_t{key} << 16);
}

void CPlayer::ClearAppearanceIDs() {
    for (std::uint32_t& word : m_nAppearance) word = 0;
    m_nAppearanceFace = 0;
}

// The kind is not always the index of the stored key: kinds 0 to 3 fall back to the key of the
// same index, but kind 4, the face, falls back to key 8. With ignoreHeadItem the hair is coloured
// as if slot 3 were empty; _TakeOff needs that because the head item is still in its slot when it
// asks for the new colour.
void CPlayer::ChangeCustomizePart(int appearanceKey, int kind, bool ignoreHeadItem) {
    switch (kind) {
        case 0:
            if (const int parts = KeyOf(appearanceKey, GetAppearanceKey(0), &TB_APPEARANCE::parts)) ChangeHairStyle(parts);
            break;
        case 1: {
            const int colour = KeyOf(appearanceKey, GetAppearanceKey(1), &TB_APPEARANCE::colour);
            bool baseHair = true;
            int material = 0;
            bool headHidesHair = false;
            if (!ignoreHeadItem) {
                const CItem* head = GetEquip()->GetEquipItem(3);
                const TB_ITEM* row = head && head->IsValid() ? CTableManager::FindItem(head->GetID()) : nullptr;
                if (row) {
                    // A head item that hides the hair also stops the hair style's material from
                    // being consulted further down, while its own model's hairMaterial still
                    // counts.
                    headHidesHair = (row->hidesHair == 1);
                    if (const TB_ITEM_MODEL* model = CTableManager::FindItemModel(row->modelId)) {
                        material = model->hairMaterial;
                        if (material > 0) baseHair = false;  // the colours come from the head item's mesh
                    }
                }
            }
            // The head item's material has priority. The style under stored key 4 is asked only
            // when the head gave none and leaves the hair visible; baseHair then stays true, so
            // the colours are read from base part 1.
            if (material == 0 && !headHidesHair)
                if (const TB_APPEARANCE* style = Appearance(GetAppearanceKey(4)))
                    material = style->hairMaterial;
            // Three outcomes, for example: a head model with hairMaterial 2 passes material true
            // and baseHair false; no head item and a style with hairMaterial 1 passes true and
            // true; with 0 in both, material is false and the colour row alone decides. A colour
            // key of 0 leaves the hair as it is.
            if (colour != 0) ChangeHairColor(colour, true, material > 0, baseHair);
            break;
        }
        case 2:
            if (const int parts = KeyOf(appearanceKey, GetAppearanceKey(2), &TB_APPEARANCE::parts)) ChangeEyeTexture(parts);
            break;
        case 3:
            if (const int colour = KeyOf(appearanceKey, GetAppearanceKey(3), &TB_APPEARANCE::colour)) ChangeBodyColor(colour);
            break;
        case 4: {
            int parts = KeyOf(appearanceKey, GetAppearanceKey(8), &TB_APPEARANCE::parts);
            // The class default steps in only when stored key 8 has no row at all. If that row
            // exists but has no parts, parts stays 0 and the current face is kept. Character rows
            // are keyed by class times 1000, so class 3 reads row 3000.
            if (parts == 0 && !Appearance(GetAppearanceKey(8)))
                if (const TB_CHARACTER_INFO* info = CTableManager::FindCharacterInfo(GetClass() * 1000))
                    if (const TB_APPEARANCE* face = Appearance(info->facePart)) parts = face->parts;
            if (parts != 0) ChangeFace(parts);
            break;
        }
        default:
            break;
    }
}

const TB_CHARACTER_PARTS* CPlayer::ChangeHairStyle(int partsKey) {
    const TB_CHARACTER_PARTS* row = CTableManager::FindCharacterParts(static_cast<std::uint32_t>(partsKey));
    if (!row) return nullptr;
    CItem* hair = ChangePartsBaseEquip(partsKey, 1, 12);
    // The base hair has just been rebuilt, so it must be hidden again when an item in slot 12 is
    // worn in its place; otherwise both could show together.
    if (hair && GetEquip()->IsEquip(12)) hair->ShowEntity(false, 1);
    return row;
}

// The returned row says that the key is known, not that the part was built: the result of
// ChangePartsBaseEquip is not looked at.
const TB_CHARACTER_PARTS* CPlayer::ChangeFace(int partsKey) {
    const TB_CHARACTER_PARTS* row = CTableManager::FindCharacterParts(static_cast<std::uint32_t>(partsKey));
    if (row) ChangePartsBaseEquip(partsKey, 2, 13);
    return row;
}

const TB_CHARACTER_PARTS* CPlayer::ChangeEyeTexture(int partsKey) {
    const TB_CHARACTER_PARTS* row = CTableManager::FindCharacterParts(static_cast<std::uint32_t>(partsKey));
    if (!row) return nullptr;
    // The id is stored only after the row is found, so an unknown key keeps both the old texture
    // and the old id. ChangeBodyColor and ChangeHairColor follow the same order.
    m_nEyeTextureID = partsKey;
    GetEquip()->ChangeEyeTexture((UIManager::WideToString(row->textureName.c_str()) + ".DDS").c_str());
    return row;
}

const TB_COLOR* CPlayer::ChangeBodyColor(int colourKey) {
    const TB_COLOR* row = CTableManager::FindColor(static_cast<std::uint32_t>(colourKey));
    if (!row) return nullptr;
    m_nBodyColorID = colourKey;
    // The row's colour groups are passed in the order 1, 3, 2. The first three hair colours use
    // the same order, so a change to the groups has to be made in both places.
    GetEquip()->ChangeBodyColor(ToEquipColour(PlayerColumns::ColourGroup(*row, 1)),
                                ToEquipColour(PlayerColumns::ColourGroup(*row, 3)),
                                ToEquipColour(PlayerColumns::ColourGroup(*row, 2)));
    return row;
}

// With store false the colour is shown without being remembered. _PutOn uses that for an item in
// slot 12, whose id serves as the colour key, so that _TakeOff can go back to m_nHairColorID
// afterwards.
const TB_COLOR* CPlayer::ChangeHairColor(int colourKey, bool store, bool material, bool baseHair) {
    const TB_COLOR* row = CTableManager::FindColor(static_cast<std::uint32_t>(colourKey));
    if (!row) return nullptr;
    if (store) m_nHairColorID = colourKey;
    // Six colours are filled from five groups, in the order 1, 3, 2, 4, 3, 5; group 3 appears in
    // both halves.
    Colour colours[6] = {
        ToEquipColour(PlayerColumns::ColourGroup(*row, 1)), ToEquipColour(PlayerColumns::ColourGroup(*row, 3)),
        ToEquipColour(PlayerColumns::ColourGroup(*row, 2)), ToEquipColour(PlayerColumns::ColourGroup(*row, 4)),
        ToEquipColour(PlayerColumns::ColourGroup(*row, 3)), ToEquipColour(PlayerColumns::ColourGroup(*row, 5)),
    };
    if (material) {
        // Only the last three colours are handed to GetMaterialColor2, for the model that carries
        // the visible hair: base part 1, or the head item in slot 3. When there is no such item,
        // the row's groups 4, 3 and 5 stay in place.
        const CItem* source = baseHair ? GetEquip()->GetBaseEquipItem(1) : GetEquip()->GetEquipItem(3);
        if (source) GetMaterialColor2(source->GetModelPath(), kHairMaterial, colours[3], colours[4], colours[5], 1);
    }
    GetEquip()->ChangeHairColor(colours);
    return row;
}
