#pragma once
// Attendance check.

class CAttendanceCheckManager {
public:
    static CAttendanceCheckManager& GetInstance() {
        static CAttendanceCheckManager instance;
        return instance;
    }
    void Reset() { m_bEventOpen[0] = m_bEventOpen[1] = false; }
    void Update() {}

    // The two attendance events (0 and 1) open or not; other indexes read
    // as closed.
    bool IsEventOpen(int index) const { return index >= 0 && index < 2 && m_bEventOpen[index]; }
    void SetEventOpen(int index, bool open) {
        if (index >= 0 && index < 2) m_bEventOpen[index] = open;
    }

private:
    bool m_bEventOpen[2] = {false, false};
};
