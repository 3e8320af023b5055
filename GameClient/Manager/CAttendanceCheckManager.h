#pragma once
// Attendance check.

class CAttendanceCheckManager {
public:
    static CAttendanceCheckManager& GetInstance() {
        static CAttendanceCheckManager instance;
        return instance;
    }
    void Reset() {}
    void Update() {}
};
