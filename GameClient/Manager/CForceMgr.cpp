#include "Manager/CForceMgr.h"

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"

bool CForceMgr::GetMemberName(std::uint32_t objectId, std::wstring* name) const {
    if (!name) return false;
    if (const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr; me && objectId == me->GetID()) {
        *name = me->GetNameW();
        return true;
    }
    const SForceMemberInfo* member = FindMember(objectId);
    if (!member) return false;
    *name = member->name;
    return true;
}
