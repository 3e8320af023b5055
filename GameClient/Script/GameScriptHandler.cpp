#include "Script/GameScriptHandler.h"

#include "Engine/VScriptResourceManager.h"

void GameScriptHandler::OnPick(VTypedObject* object) {
    IVScriptInstance* script = VScriptResourceManager::GlobalManager().GetGameScript();
    if (!script) return;
    script->ExecuteFunctionArg("OnPick", "o", object);
}
