/*
 * Flips a global list switch between 0 and 1 each time its console action runs; the arguments are
 * ignored and the action always reports success.
 */
#include "GameObject/Registry/GameObjectConsoleActions.h"

V_IMPLEMENT_DYNCREATE(GameObjectAction, VAction, &GetEngineModule())
V_IMPLEMENT_DYNCREATE(MonsterListAction, VAction, &GetEngineModule())

bool GameObjectAction::Do(const std::vector<std::string>&) {
    g_bShowGameObjectList = g_bShowGameObjectList == 0 ? 1 : 0;
    return true;
}

bool MonsterListAction::Do(const std::vector<std::string>&) {
    g_bShowMonsterList = g_bShowMonsterList == 0 ? 1 : 0;
    return true;
}
