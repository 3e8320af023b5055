#pragma once
// Server option switches.

class CServerOptionManager {
public:
    static CServerOptionManager& GetInstance() {
        static CServerOptionManager instance;
        return instance;
    }
    void Init() {}
    void Release() {}
};
