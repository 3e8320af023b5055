#pragma once
// Contents notifications shared by the scenes.
#include "GameObject/DropObjectHandler.h"

class ContentsSnapshot {
public:
    static ContentsSnapshot& GetInstance() {
        static ContentsSnapshot instance;
        return instance;
    }
    void Init() { m_DropObjectHandler.Init(); }
    void Release() {
        m_DropObjectHandler.Clear();
        m_DropObjectHandler.DeInit();
    }
    DropObjectHandler& GetDropObjectHandler() { return m_DropObjectHandler; }

private:
    DropObjectHandler m_DropObjectHandler;
};
