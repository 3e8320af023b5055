#pragma once
// Screen videos and in-world video displays.

class GameVideoSystem {
public:
    static GameVideoSystem& GetInstance() {
        static GameVideoSystem instance;
        return instance;
    }
    void Shutdown() {}
};
