#pragma once
// General message alarms.

class CGeneralMessageAlarmManager {
public:
    static CGeneralMessageAlarmManager& GetInstance() {
        static CGeneralMessageAlarmManager instance;
        return instance;
    }
    void Init() {}
    void Release() {}
};
