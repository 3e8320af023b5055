#include "GamePlugin/SystemOption.h"

SystemOption& SystemOption::GetInstance() {
    static SystemOption instance;
    return instance;
}

void SystemOption::SetAntiAliasing(int mode) {
    m_iAntiAliasing = mode;
    ++m_iAntiAliasingSets;
}

void SystemOption::Reset() { *this = SystemOption{}; }
