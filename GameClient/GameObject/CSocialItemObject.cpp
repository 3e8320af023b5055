/*
 * Keeps a placed social item registered with the interaction manager from InitFunction until
 * DeInitFunction, and answers its use range from the item's table row. Registration and removal
 * pass the same kind, so both calls must change together.
 */
#include "GameObject/CSocialItemObject.h"

#include "Combat/InterActionManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CSocialItemObject, CMoverEx, &GetEngineModule(), "CSocialItemObject Class")

namespace {
inline std::uint16_t UseRange(const TB_SOCIAL_ITEM& r) { return r.f8; }
}  // namespace

float CSocialItemObject::GetUseRange() const {
    // Looked up on each call, so a changed item id takes effect at once.
    const TB_SOCIAL_ITEM* row = CTableManager::FindSocialItem(m_wSocialItemId);
    return row ? static_cast<float>(UseRange(*row)) : 100.0f;
}

void CSocialItemObject::InitFunction() {
    CMoverEx::InitFunction();
    InterActionManager::GetInstance().AddObject(this, InterActionManager::KIND_SOCIAL_ITEM);
}

void CSocialItemObject::DeInitFunction() {
    CMoverEx::DeInitFunction();
    InterActionManager::GetInstance().RemoveObject(this, InterActionManager::KIND_SOCIAL_ITEM);
}
