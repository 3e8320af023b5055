#pragma once
// The own character's skill list.

class CMySkillList {
public:
    static CMySkillList& GetInstance() {
        static CMySkillList instance;
        return instance;
    }
    void ResetSkillSlots(int characterClass) { m_iSlotClass = characterClass; }
    void Release() {}
    int GetSlotClass() const { return m_iSlotClass; }

    int m_iSlotClass = 0;
};
