// The monster's script notification: "OnObjectStatus" while its mark is set.
#include "GameObject/Monster/CMonster.h"
#include "Script/GameScriptManager.h"

bool CMonster::NotifyObjectStatus() {
    if (!IsNotifyToLua()) return false;
    GameScriptManager::CallScriptFunction(ScriptFunction::OnObjectStatus, static_cast<VTypedObject*>(this));
    return true;
}
