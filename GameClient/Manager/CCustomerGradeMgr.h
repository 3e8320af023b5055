#pragma once
// Customer grade.

class CCustomerGradeMgr {
public:
    static CCustomerGradeMgr& GetInstance() {
        static CCustomerGradeMgr instance;
        return instance;
    }
    void Init() {}
    void Release() {}
};
