#pragma once
// Battle rooms.

class CBattleRoomManager {
public:
    static CBattleRoomManager& GetInstance() {
        static CBattleRoomManager instance;
        return instance;
    }
    void Release() {}
};
