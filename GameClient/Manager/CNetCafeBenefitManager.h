#pragma once
// Internet-cafe benefits.

class CNetCafeBenefitManager {
public:
    static CNetCafeBenefitManager& GetInstance() {
        static CNetCafeBenefitManager instance;
        return instance;
    }
    void Clear() {}
};
