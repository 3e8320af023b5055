#include "UI/Dialog/Craft/UpgradeDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(UpgradeDialog_cl);

void UpgradeDialog_cl::OnEvolutionResult(std::uint32_t result, std::uint64_t serial) {
    m_Results.emplace_back(result, serial);
    InvokeRoot("OnEvolutionResult", {static_cast<double>(result), static_cast<double>(serial)});
}
