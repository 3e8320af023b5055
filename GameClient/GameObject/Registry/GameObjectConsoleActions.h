#pragma once
// The console actions "GameObjectList" and "MonsterList": each flips the
// switch of its on-screen list of game objects, shown from the next frame on.
#include <cstdint>

#include "Engine/VAction.h"

inline std::uint8_t g_bShowGameObjectList = 0;
inline std::uint8_t g_bShowMonsterList = 0;

class GameObjectAction : public VAction {
    V_DECLARE_DYNCREATE(GameObjectAction)

public:
    bool Do(const std::vector<std::string>& arguments) override;
};

class MonsterListAction : public VAction {
    V_DECLARE_DYNCREATE(MonsterListAction)

public:
    bool Do(const std::vector<std::string>& arguments) override;
};
