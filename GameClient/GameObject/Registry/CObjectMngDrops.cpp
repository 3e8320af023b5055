// The registry's drops: the drop entity of a serial with its mesh, name and
// effects chosen by the kind of item, and its removal.
#include <string>

#include "Engine/TextConvert.h"
#include "Engine/VisGame.h"
#include "GameObject/Objects/CDropObject.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/DropDirecting.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DROP_SYMBOL.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Framework/UIText.h"

namespace {

constexpr float kDropGroundSearch = 200.0f;
constexpr char kCommonDropMesh[] = "Item/DropCommon/DropItem_Test.model";

// Money-like drops: one row per item id with a look of its own.
struct SpecialDrop {
    std::uint32_t itemId;
    const char* mesh;
    std::uint32_t nameText;  // UI text, formatted with the amount
    const char* animation;   // directing animation (null: none)
    const char* bigLoop;     // ether only: rest loop and pick-up effects, big and small
    const char* bigPickup;
    const char* smallLoop;
    const char* smallPickup;
};
constexpr SpecialDrop kSpecialDrops[] = {
    {CDropObject::kItemGold, "Item/DropMesh/Gold/Drop_Gold_01/Drop_Gold_Ani01.model", 391,
     "Item/DropMesh/Gold/Drop_Gold_01/Drop_Gold_Ani01.anim", nullptr, nullptr, nullptr, nullptr},
    {CDropObject::kItemSoulVapour, kCommonDropMesh, 393, nullptr, nullptr, nullptr, nullptr, nullptr},
    {CDropObject::kItemEther, kCommonDropMesh, 392, nullptr, "FXs/Common/Drop_Big_Ether_Loop.vpfx",
     "FXs/Common/Drop_Big_Ether_Gain.vpfx", "FXs/Common/Drop_Small_Ether_Loop.vpfx",
     "FXs/Common/Drop_Small_Ether_Gain.vpfx"},
};

const SpecialDrop* FindSpecialDrop(std::uint32_t itemId) {
    for (const SpecialDrop& drop : kSpecialDrops)
        if (drop.itemId == itemId) return &drop;
    return nullptr;
}

// The columns that lead from an item to its drop symbol row: the
// classification's symbol base plus the item's offset.

// A text of one character or none counts as absent.
inline bool Present(const std::wstring& text) { return text.size() > 1; }
inline std::string Narrow(const std::wstring& text) { return TextConvert::WideToUtf8(text); }

// Cuts a narrow text to at most `bytes` bytes without splitting a character.
std::string CutUtf8(std::string text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) --end;
    text.resize(end);
    return text;
}

std::string ItemName(const TB_ITEM& item) {
    const auto* script = CTableManager::FindItemScript(item.scriptId);
    return script ? Narrow(script->markedText) : std::string();
}

void SetMeshFile(CDropObject& drop, const std::string& file) {
    drop.SetMesh(VisGame_cl::LoadDynamicMesh(file.c_str(), true, true));
}

}  // namespace

CDropObject* CObjectMng::CreateDropObject(const DropObjectInfo& info) {
    if (CDropObject* known = GetDropObject(info.serial)) return known;
    hkvVec3 position = info.position;
    if (!CMoverEx::FindGround(position, kDropGroundSearch))
        CDebugLog::ShowLog(1, "Create DropItem >> Invalid drop position!! (%5.5f, %5.5f, %5.5f)", position.x,
                           position.y, position.z);
    // The rows are checked before the entity exists: a drop without them leaves nothing behind.
    const TB_ITEM* item = CTableManager::FindItem(info.itemId);
    if (!item || !CTableManager::FindItemClassify(item->classifyId)) return nullptr;
    auto* drop = dynamic_cast<CDropObject*>(VisGame_cl::CreateEntity("CDropObject", position));
    if (!drop) return nullptr;
    drop->SetID(info.itemId);
    drop->SetItemRow(item);
    drop->SetSerial(info.serial);
    drop->SetAmount(info.amount);
    drop->SetDropDelay(info.startValue);

    const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(item->classifyId);
    const auto symbolKey = static_cast<std::uint16_t>(classify->dropSymbolBase + item->tradeKind);
    const TB_DROP_SYMBOL* symbol = CTableManager::GetTable<TB_DROP_SYMBOL>().Find(symbolKey);
    drop->SetSymbolText(symbol && Present(symbol->dropSound) ? CutUtf8(Narrow(symbol->dropSound), 255)
                                                                  : std::string());

    auto* directing = new VDirectingOfDropMeshComponent();
    if (const SpecialDrop* special = FindSpecialDrop(info.itemId)) {
        SetMeshFile(*drop, special->mesh);
        drop->SetName(Narrow(FormatUITextNumber64W(special->nameText, info.amount)).c_str());
        if (special->bigLoop) {
            const bool big = info.big != 0;
            drop->LoadLoopEffect(big ? special->bigLoop : special->smallLoop);
            drop->LoadEndEffect(big ? special->bigPickup : special->smallPickup);
        }
        if (special->animation) directing->SetAnimationFile(special->animation);
    } else if (symbol) {
        drop->SetName(ItemName(*item).c_str());
        SetMeshFile(*drop, Narrow(symbol->modelName) + ".model");
        // Appear, rest loop, pick-up and rest effects by the texts 3 to 6.
        if (Present(symbol->startEffect)) drop->LoadStartEffect(Narrow(symbol->startEffect).c_str());
        if (Present(symbol->loopEffect)) drop->LoadLoopEffect(Narrow(symbol->loopEffect).c_str());
        if (Present(symbol->endEffect)) drop->LoadEndEffect(Narrow(symbol->endEffect).c_str());
        if (Present(symbol->groundEffect)) drop->LoadGroundEffect(Narrow(symbol->groundEffect).c_str());
        if (Present(symbol->trailEffect)) drop->SetTrailEffectName(Narrow(symbol->trailEffect).c_str());
        if (Present(symbol->gainEffect)) drop->SetGainEffectName(Narrow(symbol->gainEffect).c_str());
        // Only a loaded mesh can play a directing animation.
        std::string animation;
        if (drop->GetMesh() && Present(symbol->animName)) animation = Narrow(symbol->animName) + ".anim";
        directing->SetAnimationFile(animation.c_str());
    } else {
        drop->SetName(ItemName(*item).c_str());
        SetMeshFile(*drop, kCommonDropMesh);
        directing->SetDefaultAnimationFile();
    }
    drop->AddComponent(directing);
    m_mapDropObject[info.serial] = drop;
    return drop;
}

bool CObjectMng::DestroyDropObject(std::uint64_t serial) {
    auto it = m_mapDropObject.find(serial);
    if (it == m_mapDropObject.end()) return false;
    VSmartPtr<CDropObject> drop = it->second;
    m_mapDropObject.erase(it);
    if (drop && !drop->IsDisposed()) {
        drop->DisposeObject();
        VisGame_cl::RemoveEntity(drop.GetPtr());
    }
    return true;
}
