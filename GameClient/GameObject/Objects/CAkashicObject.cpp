/*
 * Runs a figure that belongs to another mover and lasts until its motion ends. SetupParts dresses
 * it from its record row. When no further motion follows, OnMotionEnd frees the owner's slot and
 * queues the object for destruction. Between InitFunction and DeInitFunction it listens for movers
 * going away, so that GetOwner stops looking for an owner that has left.
 */
#include "GameObject/Objects/CAkashicObject.h"

#include "Engine/TextConvert.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_PARTS.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CAkashicObject, CMoverEx, &GetEngineModule(), "CAkashicObject Class")

void CAkashicObject::SetupParts() {
    // The first part is always attempted, while the second and third are optional and id 0 leaves
    // them out.
    if (!m_pRecordRow) return;
    AttachPart(m_pRecordRow->partsId, 3, 8);
    if (m_pRecordRow->partsId2 != 0) AttachPart(m_pRecordRow->partsId2, 4, 6);
    if (m_pRecordRow->partsId3 != 0) AttachPart(m_pRecordRow->partsId3, 5, 11);
}

void CAkashicObject::AttachPart(std::uint16_t partsId, int slot, int itemType) {
    // The figure's parts are not picked.
    if (const TB_AKASHIC_PARTS* part = CTableManager::FindAkashicParts(partsId))
        DressFixedPart(slot, itemType, partsId, part->modelName, part->animationName, -1);
}

CAkashicObject::CAkashicObject() { SetType(TYPE_AKASHIC); }

CMoverEx* CAkashicObject::GetOwner() const {
    // Tested before the registry, so once the owner's going has been seen, its id is not looked up
    // again.
    if (m_bOwnerGone) return nullptr;
    const std::uint32_t owner = GetAkashicOwner();
    return owner != 0 && g_pObjectMng ? g_pObjectMng->GetMoverObject(owner) : nullptr;
}

bool CAkashicObject::AddsToOwnerCombo() const {
    return m_pRecordRow && m_pRecordRow->kind == 1 && m_pRecordRow->ownerCombo == 1;
}

bool CAkashicObject::OnMotionEnd(int next) {
    // A next motion of -1 or standing means the figure is finished; any other value plays on and
    // keeps it alive.
    if (next != -1 && next != MOTION_STAND) {
        SetMotion(next, true, 1);
        return true;
    }
    if (CMoverEx* owner = GetOwner()) {
        // Only the slot that still names this object is freed.
        const bool second = IsAkashicSecondSlot();
        // If the owner's slot already names a newer object, releasing it would drop that one
        // instead.
        if (owner->GetAkashicObject(second) == GetID()) {
            if (second)
                owner->ReleasePassiveAkashicSlot();
            else
                owner->ReleaseAkashicSlot();
        }
    }
    if (g_pObjectMng) g_pObjectMng->AddDestoryObject(GetID());
    return true;
}

void CAkashicObject::ThinkFunction() {
    if (!g_bWorldActive) return;
    CMoverEx::ThinkFunction();
}

void CAkashicObject::InitFunction() {
    CMoverEx::InitFunction();
    GamePluginCallbacks::Callbacks().OnMoverGone.RegisterCallback(this);
}

void CAkashicObject::DeInitFunction() {
    // Off the callback first: the mover's own going raises it.
    GamePluginCallbacks::Callbacks().OnMoverGone.DeregisterCallback(this);
    CMoverEx::DeInitFunction();
}

void CAkashicObject::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    // The sender must be checked before the cast below, which is valid only for the data of this
    // one callback.
    if (!data || data->m_pSender != &GamePluginCallbacks::Callbacks().OnMoverGone) return;
    const CMover* gone = static_cast<VMoverDataObject_cl*>(data)->m_pMover;
    const std::uint32_t owner = GetAkashicOwner();
    // Owner id 0 means no owner and must not match; other movers' departures are ignored.
    if (gone && owner != 0 && gone->GetID() == owner) m_bOwnerGone = true;
}
