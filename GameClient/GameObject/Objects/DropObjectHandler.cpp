#include "GameObject/Objects/DropObjectHandler.h"

#include <algorithm>

#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "GameObject/Registry/CObjectMng.h"

namespace {
// The handler that makes follow-up drops (the one initialised last).
DropObjectHandler* s_pActive = nullptr;

std::uint64_t SerialOf(const DropFollowUpRecord& record) {
    return (static_cast<std::uint64_t>(record.serialHigh) << 32) | record.serialLow;
}
}  // namespace

DropObjectHandler::~DropObjectHandler() {
    // The callbacks forget a handler that goes away by themselves.
    if (s_pActive == this) {
        s_pActive = nullptr;
        CDropObject::s_pfnCreateFollowUp = nullptr;
    }
}

void DropObjectHandler::Init() {
    if (m_bInit) return;
    m_bInit = true;
    Vision::Callbacks().OnWorldDeInit.RegisterCallback(this);
    Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this);
    s_pActive = this;
    CDropObject::s_pfnCreateFollowUp = &DropObjectHandler::CreateFollowUp;
}

void DropObjectHandler::DeInit() {
    if (!m_bInit) return;
    m_bInit = false;
    Vision::Callbacks().OnWorldDeInit.DeregisterCallback(this);
    Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
    m_Falling.clear();
    m_Ground.clear();
    if (s_pActive == this) {
        s_pActive = nullptr;
        CDropObject::s_pfnCreateFollowUp = nullptr;
    }
}

void DropObjectHandler::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    if (data->m_pSender == &Vision::Callbacks().OnWorldDeInit) {
        // The world's entities go with it; only the lists are emptied.
        m_Falling.clear();
        m_Ground.clear();
        m_fSendLockTime = 0.0f;
    } else if (data->m_pSender == &Vision::Callbacks().OnUpdateSceneBegin) {
        Update();
    }
}

CDropObject* DropObjectHandler::CreateFollowUp(const DropFollowUpRecord& record,
                                               std::unique_ptr<CDropObject::FollowUps> records, int index) {
    return s_pActive ? s_pActive->CreateDropObject(record, std::move(records), index, false) : nullptr;
}

CDropObject* DropObjectHandler::CreateDropObject(const DropFollowUpRecord& record,
                                                 std::unique_ptr<CDropObject::FollowUps> records, int index,
                                                 bool big) {
    if (!g_pObjectMng || record.itemId <= 0) return nullptr;
    CObjectMng::DropObjectInfo info;
    info.itemId = static_cast<std::uint32_t>(record.itemId);
    info.amount = static_cast<std::int16_t>(record.amount);
    info.serial = SerialOf(record);
    info.position = hkvVec3(record.position[0], record.position[1], record.position[2]);
    info.startValue = record.delay;
    info.big = big ? 1u : 0u;
    const bool known = g_pObjectMng->GetDropObject(info.serial) != nullptr;
    CDropObject* drop = g_pObjectMng->CreateDropObject(info);
    // A repeated serial is the drop already kept: nothing is added twice.
    if (!drop || known) return drop;
    if (records) drop->SetFollowUps(std::move(records), index);
    drop->SetLandingPosition(drop->GetPosition());
    m_Falling.emplace_back(drop);
    return drop;
}

void DropObjectHandler::CreateDropObjects(const CDropObject::FollowUps* groups, int count, bool boss) {
    if (!groups) return;
    for (int i = 0; i < count; ++i) {
        const CDropObject::FollowUps& group = groups[i];
        if (group[0].itemId <= 0) continue;
        // A drop announced again keeps its presentation as it is.
        if (g_pObjectMng && g_pObjectMng->GetDropObject(SerialOf(group[0]))) continue;
        auto records = std::make_unique<CDropObject::FollowUps>(group);
        if (CDropObject* drop = CreateDropObject(group[0], std::move(records), 0, boss)) drop->SetCreation();
    }
}

void DropObjectHandler::Release(CDropObject* drop) {
    drop->ReleaseDirecting();
    if (!g_pObjectMng || !g_pObjectMng->DestroyDropObject(drop->GetSerial())) VisGame_cl::RemoveEntity(drop);
}

bool DropObjectHandler::RemoveDropObject(std::uint64_t serial) {
    bool found = false;
    for (DropList* list : {&m_Falling, &m_Ground}) {
        for (auto it = list->begin(); it != list->end();) {
            if ((*it)->GetSerial() != serial) {
                ++it;
                continue;
            }
            VSmartPtr<CDropObject> drop = *it;
            it = list->erase(it);
            Release(drop.GetPtr());
            found = true;
        }
    }
    if (!found && g_pObjectMng) found = g_pObjectMng->DestroyDropObject(serial);
    return found;
}

void DropObjectHandler::RemoveDropObjectsOfOwner(std::uint32_t ownerId) {
    for (DropList* list : {&m_Falling, &m_Ground}) {
        DropList taken;
        std::erase_if(*list, [&](const VSmartPtr<CDropObject>& drop) {
            if (drop->GetOwnerId() != ownerId) return false;
            taken.push_back(drop);
            return true;
        });
        for (const VSmartPtr<CDropObject>& drop : taken) Release(drop.GetPtr());
    }
}

bool DropObjectHandler::IsDropNear(const hkvVec3& point, float distance) const {
    for (const DropList* list : {&m_Falling, &m_Ground})
        for (const VSmartPtr<CDropObject>& drop : *list)
            if ((drop->GetLandingPosition() - point).getLength() < distance) return true;
    return false;
}

void DropObjectHandler::Update() {
    for (auto it = m_Falling.begin(); it != m_Falling.end();) {
        if (!(*it)->IsLanded()) {
            ++it;
            continue;
        }
        m_Ground.push_back(*it);
        it = m_Falling.erase(it);
    }
    for (DropList* list : {&m_Falling, &m_Ground}) {
        DropList finished;
        std::erase_if(*list, [&](const VSmartPtr<CDropObject>& drop) {
            if ((drop->GetObjectFlags() & CDropObject::kStatusFinished) == 0) return false;
            finished.push_back(drop);
            return true;
        });
        for (const VSmartPtr<CDropObject>& drop : finished) Release(drop.GetPtr());
    }
}

void DropObjectHandler::SetVisibleAll(bool visible) {
    for (DropList* list : {&m_Falling, &m_Ground})
        for (const VSmartPtr<CDropObject>& drop : *list) drop->SetVisible(visible && drop->IsPresented());
}

void DropObjectHandler::OnSectorChanged() {
    for (DropList* list : {&m_Falling, &m_Ground})
        for (auto it = list->rbegin(); it != list->rend(); ++it) (*it)->SetVisible((*it)->IsPresented());
}

void DropObjectHandler::Clear() {
    m_fSendLockTime = 0.0f;
    DropList all;
    all.swap(m_Falling);
    all.insert(all.end(), m_Ground.begin(), m_Ground.end());
    m_Ground.clear();
    for (const VSmartPtr<CDropObject>& drop : all) {
        drop->ReleaseDirecting();
        VisGame_cl::RemoveEntity(drop.GetPtr());
    }
    if (g_pObjectMng) g_pObjectMng->DestroyAllDropObject();
}
