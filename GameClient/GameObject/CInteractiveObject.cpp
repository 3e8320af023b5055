/*
 * Answers from an object's table row whether and how near the player can interact with it. The row
 * is looked up by m_dwInteractionId on each call and not kept, so a new id takes effect at once.
 * An id without a row gives 0 or false.
 */
#include "GameObject/CInteractiveObject.h"

#include "Combat/InterActionManager.h"
#include "GameObject/CMyPlayer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_INTERACTION_OBJECT.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CInteractiveObject, CMoverEx, &GetEngineModule(), "CInteractiveObject Class")

namespace {
// The interaction row's columns this object reads.
inline int RowType(const TB_INTERACTION_OBJECT& r) { return r.f2; }
inline std::uint32_t Range(const TB_INTERACTION_OBJECT& r) { return r.f23; }
}  // namespace

int CInteractiveObject::GetRowType() const {
    const TB_INTERACTION_OBJECT* row = CTableManager::FindInteractionObject(m_dwInteractionId);
    return row ? RowType(*row) : 0;
}

std::uint32_t CInteractiveObject::GetInteractionRange() const {
    const TB_INTERACTION_OBJECT* row = CTableManager::FindInteractionObject(m_dwInteractionId);
    return row ? Range(*row) : 0;
}

bool CInteractiveObject::IsPickable(const CMyPlayer& me) const {
    const TB_INTERACTION_OBJECT* row = CTableManager::FindInteractionObject(m_dwInteractionId);
    if (!row || GetVisibleBitmask() == 0) return false;
    // The range is inclusive and measured between the two positions in three dimensions.
    return (GetPosition() - me.GetPosition()).getLength() <= static_cast<float>(Range(*row));
}

bool CInteractiveObject::IsOfferedToNearestSearch() const {
    const TB_INTERACTION_OBJECT* row = CTableManager::FindInteractionObject(m_dwInteractionId);
    // Row type 1 is left out here, but IsPickable can still offer it.
    return row && GetVisibleBitmask() != 0 && RowType(*row) != 1;
}

void CInteractiveObject::InitFunction() { CMoverEx::InitFunction(); }

void CInteractiveObject::DeInitFunction() {
    CMoverEx::DeInitFunction();
    // Takes the object off the manager's interactive list as it shuts down.
    InterActionManager::GetInstance().RemoveObject(this, InterActionManager::KIND_INTERACTIVE);
}
