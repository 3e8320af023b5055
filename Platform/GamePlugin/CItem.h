#pragma once
// The game plug-in's item: its id, its type and the table rows the client
// binds to it (the item row and its script row; null when none), and what a
// worn item shows: its model and animation, the model parts it replaces, a
// sub-item of a two-model part, fake-id and set-item marks. Drawing is left
// out: what would be drawn goes to the appearance journal.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GamePlugin/MeshSurfaces.h"

struct TB_ITEM;
class VDynamicMesh;
class VisBaseEntity_cl;
struct TB_ITEM_SCRIPT;

class CItem {
public:
    explicit CItem(std::uint32_t id = 0, int type = -1);
    virtual ~CItem();
    CItem(const CItem&) = delete;
    CItem& operator=(const CItem&) = delete;

    std::uint32_t GetID() const { return m_dwID; }
    void SetID(std::uint32_t id) { m_dwID = id; }
    int GetType() const { return m_iType; }
    void SetType(int type) { m_iType = type; }
    // An item with an id (0: none).
    bool IsValid() const { return m_dwID != 0; }
    const TB_ITEM* GetTblItem() const { return m_pTblItem; }
    void SetTblItem(const TB_ITEM* row) { m_pTblItem = row; }
    const TB_ITEM_SCRIPT* GetTblScript() const { return m_pTblScript; }
    void SetTblScript(const TB_ITEM_SCRIPT* row) { m_pTblScript = row; }

    std::uint64_t GetServerID() const { return m_qwServerID; }
    void SetServerID(std::uint64_t id) { m_qwServerID = id; }
    int GetUpgrade() const { return m_iUpgrade; }
    void SetUpgrade(int upgrade) { m_iUpgrade = upgrade; }
    std::uint32_t GetDyeID() const { return m_dwDyeID; }
    void SetDyeID(std::uint32_t id) { m_dwDyeID = id; }
    // A covered slot that counts as worn carries the covering item's id.
    bool HasFakeID() const { return m_bFakeID; }
    void SetHasFakeID(bool on) { m_bFakeID = on; }
    // A companion item put on by a costume set.
    bool IsSetItem() const { return m_bSetItem; }
    void InitSetItem(bool on) { m_bSetItem = on; }
    // A base part of the bare character.
    bool IsDefault() const { return m_bDefault; }
    void SetDefault(bool on) { m_bDefault = on; }

    const char* GetModelPath() const { return m_strModelPath.c_str(); }
    void SetModelPath(const char* path) { m_strModelPath = path ? path : ""; }
    const char* GetAnimPath() const { return m_strAnimPath.c_str(); }
    void SetAnimPath(const char* path) { m_strAnimPath = path ? path : ""; }
    // The base part whose model this item replaces (0: none).
    int GetModelParts() const { return m_iModelParts; }
    void SetModelParts(int part) { m_iModelParts = part; }

    // The item's own entity (attached to its wearer), made once the model is
    // attached; the stand-in only records that it exists.
    bool HasEntity() const { return m_bHasEntity; }
    void AttachEntity();
    // That entity (owned by the item), null while it has none.
    VisBaseEntity_cl* GetEntity() const { return m_pEntity.get(); }
    // Shows or hides the item's model on its wearer; `flag` says how (kept
    // for the renderer as given).
    void ShowEntity(bool show, int flag);
    bool IsEntityShown() const { return m_bEntityShown; }
    int GetShowFlag() const { return m_iShowFlag; }
    // The animation the item's entity plays (empty: none).
    void PlayAnimation(const char* name);
    // The health shown on the item's model (a monster's shield).
    void UpdateHealth(int value) { m_iHealth = value; }
    int GetHealth() const { return m_iHealth; }
    const char* GetPlayedAnimation() const { return m_strPlayedAnim.c_str(); }
    float GetFarClipDistance() const { return m_fFarClip; }
    void SetFarClipDistance(float distance) { m_fFarClip = distance; }
    // The interaction manager holds the item's entity.
    bool IsAssignedToInterActionMng() const { return m_bAssignedToInteraction; }
    void SetAssignToInterActionMng(bool on) { m_bAssignedToInteraction = on; }

    // The second model of a two-model part, built from the path.
    CItem* GenerateSubItem(const char* modelPath);
    CItem* GetSubItem() const { return m_pSubItem.get(); }

    // What a fade puts on the item's entity: its alpha (the entity shows while
    // above 0), whether it casts shadows and the mesh whose blend modes follow
    // the alpha (not owned; null: none).
    void SetAlphaValue(float alpha) { m_fAlpha = alpha; }
    float GetAlphaValue() const { return m_fAlpha; }
    bool IsAlphaVisible() const { return m_fAlpha > 0.0f; }
    void SetCastShadows(bool on) { m_bCastShadows = on; }
    bool GetCastShadows() const { return m_bCastShadows; }
    void SetMesh(VDynamicMesh* mesh) { m_pMesh = mesh; }
    VDynamicMesh* GetMesh() const { return m_pMesh; }
    // The promotion sub-weapon: a separate entity of a promoted weapon.
    CItem* GeneratePromoSubItem();
    CItem* GetPromoSubItem() const { return m_pPromoSubItem.get(); }
    // The upgrade effect of a weapon of upgrade 3 and more.
    void ShowUpgradeEffect(int moverClass) { m_bUpgradeEffect = true, m_iUpgradeEffectClass = moverClass; }
    void HideUpgradeEffect() { m_bUpgradeEffect = false; }
    bool IsUpgradeEffectShown() const { return m_bUpgradeEffect; }
    int GetUpgradeEffectClass() const { return m_iUpgradeEffectClass; }

    // The named materials of the item's entity, and of its second entity
    // (the sub-item of a two-model part; null when it has none).
    MeshSurfaces& GetSurfaces() { return m_surfaces; }
    const MeshSurfaces& GetSurfaces() const { return m_surfaces; }
    CItem* GetSecondEntity() const { return m_pSubItem.get(); }
    // A dye shown by the costume-dye window before it is bought (0: none).
    std::uint32_t GetPreviewDyeID() const { return m_dwPreviewDyeID; }
    void SetPreviewDyeID(std::uint32_t id) { m_dwPreviewDyeID = id; }
    // Effects bound to the item: one made by the mover (-1: none) and the
    // particle handles attached to its bones.
    int GetItemEffect() const { return m_iItemEffect; }
    void SetItemEffect(int handle) { m_iItemEffect = handle; }
    struct AttachedEffect {
        int handle = 0;
        std::string bone;
    };
    void AttachItemEffect(int handle, const char* bone);
    int GetAttachItemEffectCount() const { return static_cast<int>(m_attachedEffects.size()); }
    // 0 for an index out of range.
    int GetAttachItemEffctHandle(int index) const {
        return index >= 0 && index < GetAttachItemEffectCount() ? m_attachedEffects[index].handle : 0;
    }
    const std::vector<AttachedEffect>& GetAttachedEffects() const { return m_attachedEffects; }
    void ClearAttachItemHandle() { m_attachedEffects.clear(); }
    // The promotion sub-weapon's model: mesh, attach bone and name (empty
    // when attached without a model row).
    struct PromotionSubWeapon {
        std::string model;
        std::string bone;
        std::string name;
        std::string animPath;  // the model's animation (empty: none)
    };
    void SubWeaponAttach(const PromotionSubWeapon* record);

    // ===== Attach operations of an item load (each journalled) =====
    // The item's entity and attachments go ("ReleaseResource <item>").
    void ReleaseResource();
    void ClearAnimPath() { m_strAnimPath.clear(); }
    // A weapon on its wearer, at a bone (empty: the wearer's weapon place),
    // with its animation, the two attach flags and the promotion sub-weapon
    // (null: none): "WeaponAttach <item> <wearer> <bone> <anim> <A> <B> <sub model>".
    void WeaponAttach(std::uint32_t wearerId, const char* bone, const char* animPath, bool flagA, bool flagB,
                      const PromotionSubWeapon* promotion);
    // An accessory at a bone of the wearer: "AttachItem <item> <wearer> <bone>".
    void AttachItem(std::uint32_t wearerId, const char* bone);
    const char* GetAttachBone() const { return m_strAttachBone.c_str(); }
    // An item whose entity hangs on a bone of its wearer (an attached item)
    // can aim at a point and stop aiming: "WeaponTarget <item> <x> <y> <z>",
    // "ResetWeaponTarget <item>".
    bool IsAttachItem() const { return m_bHasEntity && !m_strAttachBone.empty(); }
    void SetWeaponTarget(float x, float y, float z);
    void ResetWeaponTarget();
    // Starts (0) the item entity's own animation: "ItemAnimPlay <item> <mode>".
    void AnimPlay(int mode);
    // The sub-item of a multi-part item: its model name, the base animation
    // path, the wearer and the place kind (-1: none); journalled as
    // "GenerateSubItem <item> <name> <anim> <wearer> <place>". Null for an
    // empty name.
    CItem* GenerateSubItem(const char* name, const char* baseAnimPath, std::uint32_t wearerId, int place);
    // ===== end of attach operations =====

    // Back to an empty item: no id, no model, no entity, no marks.
    void Clear();

    // ===== Item entities and stats =====
    // The first animation path the item was given (empty: none), the
    // animation-set type of the last SetAnimPath with a type (-1: the model's
    // own set), reloads of its entity, and its entity's visibility flags
    // (0x10 own player's, 0x40 clipped by distance).
    const char* GetOriginAnimPath() const { return m_strOriginAnimPath.c_str(); }
    void SetOriginAnimPath(const char* path) { m_strOriginAnimPath = path ? path : ""; }
    void SetAnimPath(const char* path, int setType) {
        SetAnimPath(path);
        m_iAnimSetType = setType;
    }
    int GetAnimSetType() const { return m_iAnimSetType; }
    // Builds the item's entity again with its current model and animation.
    void ReloadRenderingEntity();
    int GetReloadCount() const { return m_iReloads; }
    // Builds the item's rendering entity for its wearer (journal:
    // "GenerateRenderingEntity <item> <wearer>").
    void GenerateRenderingEntity(std::uint32_t wearerId);
    std::uint32_t GetVisibilityFlags() const { return m_uVisibilityFlags; }
    void SetVisibilityFlags(std::uint32_t flags) { m_uVisibilityFlags = flags; }
    // ===== end of item entities and stats block =====

private:
    // ---- Members of the item entities and stats block ----
    std::string m_strOriginAnimPath;
    int m_iAnimSetType = 0;
    int m_iReloads = 0;
    std::uint32_t m_uVisibilityFlags = 0;
    // ---- end of item entities and stats members ----
    std::uint32_t m_dwID;
    int m_iType;
    const TB_ITEM* m_pTblItem = nullptr;
    const TB_ITEM_SCRIPT* m_pTblScript = nullptr;
    std::uint64_t m_qwServerID = 0;
    int m_iUpgrade = 0;
    std::uint32_t m_dwDyeID = 0;
    bool m_bFakeID = false;
    bool m_bSetItem = false;
    bool m_bDefault = false;
    std::string m_strModelPath;
    std::string m_strAnimPath;
    int m_iModelParts = 0;
    bool m_bHasEntity = false;
    std::unique_ptr<VisBaseEntity_cl> m_pEntity;
    void _SetHasEntity(bool has);
    int m_iHealth = 0;
    bool m_bEntityShown = true;
    int m_iShowFlag = 0;
    std::string m_strPlayedAnim;
    float m_fFarClip = 0.0f;
    bool m_bAssignedToInteraction = false;
    std::unique_ptr<CItem> m_pSubItem;
    float m_fAlpha = 1.0f;
    bool m_bCastShadows = true;
    VDynamicMesh* m_pMesh = nullptr;
    std::unique_ptr<CItem> m_pPromoSubItem;
    bool m_bUpgradeEffect = false;
    int m_iUpgradeEffectClass = 0;
    MeshSurfaces m_surfaces;
    std::uint32_t m_dwPreviewDyeID = 0;
    int m_iItemEffect = -1;
    std::vector<AttachedEffect> m_attachedEffects;
    std::string m_strAttachBone;
};

// The items a mover wears: one per equipment slot, and the base parts 1 to 6
// of the bare character (owned). Items placed with SetEquipItem are not
// owned; AdoptEquipItem gives the container the item.
class CEquipItem {
public:
    static constexpr int kSlotCount = 32;
    // Equipment slots a player uses (0..17) and the base parts (1..6).
    static constexpr int kPlayerSlots = 18;
    static constexpr int kBaseParts = 6;
    static constexpr int kNoBasePart = 255;

    CEquipItem();

    // False (nothing changed) for a slot outside 0..kSlotCount-1.
    bool SetEquipItem(int slot, CItem* item);
    // The same, owned by the container (freed when cleared or replaced).
    bool AdoptEquipItem(int slot, std::unique_ptr<CItem> item);
    // Empties the slot.
    void ClearEquipItem(int slot);
    // The item in the slot, or null (also for a slot out of range).
    CItem* GetEquipItem(int slot) const { return slot >= 0 && slot < kSlotCount ? m_slots[slot] : nullptr; }
    bool IsEquip(int slot) const {
        const CItem* item = GetEquipItem(slot);
        return item && item->IsValid();
    }
    // Base part 1..6, or null.
    CItem* GetBaseEquipItem(int part) const;

    // Item type (slot) <-> base part: 12 hair 1, 13 face 2, 8 upper body 3,
    // 6 part 4, 11 part 5, 15 lower body 6; 255 for none.
    static int ItemTypeToBaseEquip(int itemType);
    static int BaseEquipToItemType(int basePart);
    // Slots whose entity takes part in picking (weapon, costume, accessories).
    static bool IsPickingTestType(int slot);

    // Slots whose items follow the body's animation.
    void AddSyncBodyAnimationItems(int slot);
    void ReleaseSyncBodyAnimationItems(int slot);
    bool IsSyncBodyAnimation(int slot) const;

    // The body's skeleton changed (a world's activation): the items on its
    // bones are attached again; counted and recorded in the appearance
    // journal.
    void NotifyBoneChanged();
    int GetBoneChangeCount() const { return m_iBoneChanges; }
    // Drops the items' blends between animations still in progress:
    // "ResetEquipTransitionBlending" in the appearance journal.
    void ResetTransitionBlending();
    // Shows the fake-HDR effect of every item.
    void UseFakeHDRAll();
    int GetFakeHDRCount() const { return m_iFakeHDR; }
    // Whether the items' animations run even while they are not drawn.
    void SetAlwaysUpdateAnimations(bool on) { m_bAlwaysUpdateAnimations = on; }
    bool IsAlwaysUpdateAnimations() const { return m_bAlwaysUpdateAnimations; }

    // Texture and colours of the bare character (RGBA floats).
    struct Colour {
        float r = 0, g = 0, b = 0, a = 1;
        bool operator==(const Colour&) const = default;
    };
    const char* GetEyeTexture() const { return m_strEyeTexture.c_str(); }
    void ChangeEyeTexture(const char* name);
    // Skin: diffuse, second and specular colours.
    void ChangeBodyColor(const Colour& first, const Colour& second, const Colour& third);
    const Colour& GetBodyColor(int index) const { return m_BodyColour[index >= 0 && index < 3 ? index : 0]; }
    // Hair: six colours (the last three the material's).
    void ChangeHairColor(const Colour (&colours)[6]);
    const Colour& GetHairColor(int index) const { return m_HairColour[index >= 0 && index < 6 ? index : 0]; }
    const char* GetOriginLowerUnderwearTextureName() const { return m_strLowerUnderwear.c_str(); }
    void SetOriginLowerUnderwearTextureName(const char* name) { m_strLowerUnderwear = name ? name : ""; }
    // Legwear and underwear textures of the bare character: the legwear
    // texture and its colour, the age layer under both, the lower and upper
    // underwear textures. Empty names until first set.
    void ChangeSocks(const char* texture, const Colour& colour);
    const char* GetSocksTexture() const { return m_strSocks.c_str(); }
    const Colour& GetSocksColour() const { return m_SocksColour; }
    void ChangeSocksEtc(const char* ageTexture);
    const char* GetAgeTexture() const { return m_strAge.c_str(); }
    void ChangeUnderwear(const char* texture, bool upper);
    const char* GetLowerUnderwearTexture() const { return m_strUnderLower.c_str(); }
    const char* GetUpperUnderwearTexture() const { return m_strUnderUpper.c_str(); }

private:
    CItem* m_slots[kSlotCount] = {};
    std::unique_ptr<CItem> m_owned[kSlotCount];
    CItem m_base[kBaseParts + 1];  // index 0 unused
    std::uint32_t m_dwSyncSlots = 0;
    int m_iFakeHDR = 0;
    bool m_bAlwaysUpdateAnimations = false;
    int m_iBoneChanges = 0;
    std::string m_strEyeTexture;
    Colour m_BodyColour[3];
    Colour m_HairColour[6];
    std::string m_strLowerUnderwear;
    std::string m_strSocks;
    Colour m_SocksColour;
    std::string m_strAge;
    std::string m_strUnderLower;
    std::string m_strUnderUpper;
};
