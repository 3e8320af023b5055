// The registry's smaller world objects: akashic figures, interactive objects,
// shop stands, gacha display objects and social items - their factories, removal and the
// nearness tests the inventory runs before opening a shop or placing an item.
#include <string>

#include "Engine/TextConvert.h"
#include "Engine/VisGame.h"
#include "GameObject/Objects/CAkashicObject.h"
#include "GameObject/Objects/CGachaEffectObject.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Objects/CPersonalShopObject.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Network/Records/SocialItemRecords.h"
#include "Physics/vHavokCharacterController.h"
#include "Manager/COptionManager.h"
#include "Scene/GameWorldManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_PARTS.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_FERALOGUE.h"
#include "Table/Rows/TB_FERALOGUE_STRING.h"
#include "Table/Rows/TB_INTERACTION_OBJECT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "Table/Rows/TB_UI_STRING.h"

namespace {

// Narrow twin of the wide literal that CreateInteractiveObject passes to SetNameW; the two must
// stay the same text.
constexpr char kNameless[] = "nameless";
constexpr float kLandSearch = 200.0f;

// The interaction row's columns the factory reads.
// The social-item row's resource and model names.

// The card row's main parts id, name text and effect name.

// The feralogue string naming an interaction row: the first feralogue row
// listing the id gives the string at the same position.
const std::wstring* FeralogueName(std::uint32_t interactionId) {
    // Takes the first match in table order. With IDs 7, 9, 12 in a row, interaction 9 matches at i
    // = 1 and uses the second string. If that string is missing the search ends with null and does
    // not try later rows. The returned pointer refers to table data and is not the caller's to
    // free.
    for (const TB_FERALOGUE& row : CTableManager::GetTable<TB_FERALOGUE>()) {
        const std::uint32_t ids[5] = {row.objectIds[0], row.objectIds[1], row.objectIds[2], row.objectIds[3], row.objectIds[4]};
        const std::uint16_t strings[5] = {row.objectNames[0], row.objectNames[1], row.objectNames[2], row.objectNames[3], row.objectNames[4]};
        for (int i = 0; i < 5; ++i) {
            if (ids[i] != interactionId) continue;
            const auto* text = CTableManager::FindFeralogueString(strings[i]);
            return text ? &text->text : nullptr;
        }
    }
    return nullptr;
}

// Creates an entity by class name and hands it back only if it really is a T. An entity of another
// type is removed again, so a null result leaves nothing in the world.
template <class T>
T* CreateAs(const char* className, const hkvVec3& position) {
    VisBaseEntity_cl* entity = VisGame_cl::CreateEntity(className, position);
    if (auto* object = dynamic_cast<T*>(entity)) return object;
    if (entity) VisGame_cl::RemoveEntity(entity);
    return nullptr;
}

}  // namespace

CAkashicObject* CObjectMng::CreateAkashicObject(const hkvVec3& position, std::uint32_t id, std::uint32_t tableId,
                                                const char* name) {
    // A known ID is treated as a move: the figure is repositioned through its controller, if it
    // has one, and the new tableId and name are ignored.
    if (CAkashicObject* existing = GetAkashicObject(id)) {
        if (vHavokCharacterController* controller = existing->GetPhysicsControl()) controller->SetPosition(position);
        return existing;
    }
    const TB_AKASHIC_RECORDS* card = CTableManager::FindAkashicRecords(tableId);
    // The card leads to its parts row, and both must exist. Checking this before CreateAs means a
    // bad table ID creates no entity.
    const TB_AKASHIC_PARTS* parts = card ? CTableManager::FindAkashicParts(card->partsId) : nullptr;
    if (!parts) return nullptr;
    std::string displayName = name ? name : "";
    // The caller's name wins. The card's text is used when the name is null or empty, and if that
    // text is missing too the name stays empty.
    if (displayName.empty())
        if (const TB_UI_STRING* text = CTableManager::FindUIString(card->nameTextId))
            displayName = TextConvert::WideToUtf8(text->text);
    auto* object = CreateAs<CAkashicObject>("CAkashicObject", position);
    if (!object) return nullptr;
    object->SetRecordRow(card);
    object->InitialObjectInfo(id, tableId, displayName.c_str());
    const std::string effect = TextConvert::WideToUtf8(card->effectName);
    // One effect name selects both files: an effect called abc gives FXs\abc.XML for the particles
    // and Character\ActionData\abc for the triggers.
    auto* particles = new VCharacterParticleComponent(("FXs\\" + effect + ".XML").c_str());
    object->AddComponent(particles);
    object->AddComponent(new AnimationTriggerDetectorComponent(("Character\\ActionData\\" + effect).c_str()));
    object->SetupParts();
    object->SetupPhysicsAndBound(10.0f, 10.0f, 1.0f);
    object->SetCollisionEnable(0);
    object->SetLightInfluenceBitmask(1);
    object->SetResourceIndex(static_cast<int>(tableId));
    const std::string animation = TextConvert::WideToUtf8(parts->animationName);
    // The animation set and its transition file share the base name from the parts row and differ
    // only in extension.
    object->SetupAnimation(animation + ".anim", animation + ".vTransition");
    // The card's own entry of the akashic action data: its key and effect.
    (void)object->ChangeToAkashicData(static_cast<int>(card->key), effect.c_str());
    // Registered only after setup, past the last early return, so no half-built figure can be
    // found under the ID.
    AppendEntity(id, object);
    object->SetLocationPos(position);
    particles->Start();
    COptionManager::GetInstance().ApplyShadowOption(object);
    return object;
}

CInteractiveObject* CObjectMng::CreateInteractiveObject(const hkvVec3& position, std::uint32_t id,
                                                        std::uint32_t tableId) {
    // An existing object comes back exactly as it is. Unlike the other factories here, this one
    // does not move it to the new position.
    if (CInteractiveObject* existing = GetInteractiveObject(id)) return existing;
    const TB_INTERACTION_OBJECT* row = CTableManager::FindInteractionObject(tableId);
    if (!row) return nullptr;
    auto* object = CreateAs<CInteractiveObject>("CInteractiveObject", position);
    if (!object) return nullptr;
    std::string name;
    // Type 1 rows take their display name from the feralogue tables, with a fixed fallback when no
    // string is found. Other types use the row's nameText directly.
    if (row->type == 1) {
        if (const std::wstring* text = FeralogueName(tableId)) {
            object->SetNameW(text->c_str());
            name = TextConvert::WideToUtf8(*text);
        } else {
            object->SetNameW(L"nameless");
            name = kNameless;
        }
    } else {
        name = TextConvert::WideToUtf8(row->nameText);
    }
    object->InitialObjectInfo(id, tableId, name.c_str());
    object->SetInteractionId(tableId);
    if (row->noEffect == 0) {
        // The row's nameText serves as the resource name here for all types, so a type 1 object
        // can show a feralogue name while its files are still found through nameText.
        const std::string resource = TextConvert::WideToUtf8(row->nameText);
        auto* particles = new VCharacterParticleComponent(("FXs\\" + resource + ".XML").c_str());
        object->AddComponent(particles);
        particles->Start();
        object->AddComponent(new AnimationTriggerDetectorComponent(("Character\\ActionData\\" + resource).c_str()));
    }
    AppendEntity(id, object);
    COptionManager::GetInstance().ApplyShadowOption(object);
    return object;
}

CPersonalShopObject* CObjectMng::CreatePersonalShopObject(const hkvVec3& position, std::uint32_t id,
                                                          std::uint32_t tableId, const char* model,
                                                          const char* name) {
    // For a stand already registered under the ID only the position is updated; model and name
    // keep their earlier values.
    if (CPersonalShopObject* existing = GetPersonalShopObject(id)) {
        existing->SetPosition_ForLua(position);
        return existing;
    }
    auto* shop = CreateAs<CPersonalShopObject>("CPersonalShopObject", position);
    if (!shop) return nullptr;
    shop->InitialObjectInfo(id, tableId, name);
    CPersonalShopObject::SetMoverMesh(*shop, model, model);
    shop->SetupPhysicsAndBound(10.0f, 10.0f, 1.0f);
    // A shop stand has collision switched on, whereas akashic figures and social items without
    // furniture switch it off.
    shop->SetCollisionEnable(1);
    shop->SetLocationPos(position);
    AppendEntity(id, shop);
    return shop;
}

CGachaEffectObject* CObjectMng::CreateGachaEffectObject(const hkvVec3& position, std::uint32_t id,
                                                        std::uint32_t tableId, const char* model,
                                                        const char* name) {
    // Follows the shop stand's pattern, including the move of an existing object, but sets up no
    // physics body or collision.
    if (CGachaEffectObject* existing = GetGachaEffectObject(id)) {
        existing->SetPosition_ForLua(position);
        return existing;
    }
    auto* object = CreateAs<CGachaEffectObject>("CGachaEffectObject", position);
    if (!object) return nullptr;
    object->InitialObjectInfo(id, tableId, name);
    // Reuses the mesh routine of CPersonalShopObject, which is static and takes the target object
    // as an argument.
    CPersonalShopObject::SetMoverMesh(*object, model, model);
    object->SetLocationPos(position);
    AppendEntity(id, object);
    return object;
}

CSocialItemObject* CObjectMng::CreateSocialItemObject(const STSocialItemInInfo& record) {
    hkvVec3 position(record.x, record.y, record.z);
    // Snapping changes the local position, and every later step uses that value instead of the
    // record's. Without a local player the record's height is kept.
    if (GetMyPlayer()) GameWorldManager::GetInstance().SnapToGround(position, kLandSearch);
    const TB_SOCIAL_ITEM* row = CTableManager::FindSocialItem(record.info.socialItemId);
    if (!row) return nullptr;
    std::string name;
    if (const TB_ITEM* item = CTableManager::FindItem(record.info.itemId))
        if (const auto* script = CTableManager::FindItemScript(item->scriptId)) name = TextConvert::WideToUtf8(script->markedText);
    // This test comes after the row lookup, so a record with an unknown socialItemId gives null
    // even if its objectId is registered. An existing item is only moved; its direction and model
    // are not refreshed.
    if (CSocialItemObject* existing = GetSocialItemObject(record.info.objectId)) {
        existing->SetPosition_ForLua(position);
        return existing;
    }
    // The furniture row is checked before any entity exists, so a missing one leaves nothing behind.
    const TB_MYROOM_FURNITURE* furniture = nullptr;
    // A furnitureId of 0 means the item is no furniture, which is valid. A non-zero ID without a
    // row is a failure.
    if (row->furnitureId != 0) {
        furniture = CTableManager::FindMyroomFurniture(row->furnitureId);
        if (!furniture) return nullptr;
    }
    auto* object = CreateAs<CSocialItemObject>("CSocialItemObject", position);
    if (!object) return nullptr;
    object->InitialObjectInfo(record.info.objectId, record.info.socialItemId, name.c_str());
    object->SetSocialItemId(record.info.socialItemId);
    const std::string model = TextConvert::WideToUtf8(row->modelName);
    // Furniture loads its model through its own row. Any other item gets the trigger component,
    // mesh, physics and motion set up here, and its direction is also applied as a yaw.
    if (furniture) {
        object->LoadModel(row->kind, model.c_str(), furniture);
        object->SetPlacement(position, record.direction);
    } else {
        object->AddComponent(
            new AnimationTriggerDetectorComponent(("Character\\ActionData\\" + TextConvert::WideToUtf8(row->resourceName)).c_str()));
        object->SetMesh(model.c_str());
        object->SetupPhysicsAndBound(10.0f, 10.0f, 1.0f);
        if (vHavokCharacterController* controller = object->GetPhysicsControl()) controller->SetUpdateOwner(false);
        object->SetCollisionEnable(0);
        object->SetMotion(0, true, 1);
        object->SetPlacement(position, record.direction);
        object->ApplyYaw(record.direction, 1);
    }
    AppendEntity(record.info.objectId, object);
    return object;
}

bool CObjectMng::DestroySocialItemObject(std::uint32_t id) {
    auto it = m_mapSocialItemObject.find(id);
    if (it == m_mapSocialItemObject.end()) return false;
    // The local reference keeps the item alive after its map entry is erased, as the owner check
    // and the entity removal still need it.
    VSmartPtr<CSocialItemObject> item = it->second;
    m_mapSocialItemObject.erase(it);
    // The map icon is removed only for the local player's own items, and only when an icon service
    // is connected.
    if (item && item->GetOwnerID() == GetMyPlayerID())
        if (IRegistryMapIcons* icons = GetObjectMngNeighbours().mapIcons) icons->RemoveObjectMapIcon(id);
    VisGame_cl::RemoveEntity(item.GetPtr());
    // Runs after the erase, so the registry's map no longer lists this item under the ID.
    _Reindex(id);
    return true;
}

bool CObjectMng::FindNearestPersonalShop() const {
    // Answers whether some stand is in range, not which one is closest. The local player's own
    // stand is tested first, then those of the registered players, stopping at the first hit.
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return false;
    auto near = [&](const CPlayer* player) {
        const CPersonalShopObject* shop = player ? player->GetPersonalShopObject() : nullptr;
        // The limit is inclusive, so a stand exactly kShopNearDistance away counts. A player
        // without a stand never does.
        return shop && (shop->GetPosition() - me->GetPosition()).getLength() <= kShopNearDistance;
    };
    if (near(me)) return true;
    for (const auto& entry : m_mapPlayer)
        if (near(_Live(entry.second))) return true;
    return false;
}

bool CObjectMng::IsNearSocialItemObject(const hkvVec3& position, float margin) const {
    for (const auto& entry : m_mapSocialItemObject) {
        const CSocialItemObject* item = _Live(entry.second);
        // The margin widens the item's own radius and the limit itself is outside: with radius 30
        // and margin 10, a distance of 39 is near and 40 is not. Height counts too, as the full
        // three-axis distance is measured.
        if (item && (item->GetPosition() - position).getLength() < item->GetRadius() + margin) return true;
    }
    return false;
}
