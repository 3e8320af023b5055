/*
 * Fetches the main script afresh on each pick, so no script pointer is kept between calls.
 */
#include "Script/GameScriptHandler.h"

#include "Engine/VScriptManager.h"

void GameScriptHandler::OnPick(VTypedObject* object) {
    IVScriptManager* manager = Vision::GetScriptManager();
    IVScriptInstance* script = manager ? manager->GetGameScript() : nullptr;
    if (!script) return;
    script->CallFunction("OnPick", "o", object);
}
