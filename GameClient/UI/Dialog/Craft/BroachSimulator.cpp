// The brooch window's set simulator: the option text of a brooch and the set
// effect of a simulated group.
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"
#include "UI/Dialog/Craft/SocketColumns.h"
#include "UI/UICallback.h"
#include "UI/UIText.h"

namespace BroachSimulator {

constexpr std::size_t kLineLimit = 127;

}  // namespace BroachSimulator

std::wstring BroachDialog_cl::BuildSimulatorOptionText(const TB_ITEM& row) {
    std::wstring text;
    for (int i = 0; i < SocketColumns::kItemOptions; ++i) {
        const SocketColumns::ItemOption o = SocketColumns::Option(row, i);
        if (o.id == 0) continue;
        const TB_OPTION_STRING* option = FindOptionStringRow(o.id);
        const std::wstring name = option ? GetUITextW(SocketColumns::OptionTextId(*option)) : std::wstring();
        if (name.empty()) continue;
        std::wstring line;
        if (o.id >= 1000) {
            line = FormatTextW(name, {FormatOptionValue(o.value, false).c_str()});
        } else if (o.value == 0) {
            line = name;
        } else {
            const std::uint8_t kind = SocketColumns::OptionDisplayKind(*option);
            line = name + (o.value > 0 ? L" +" : L" ") + FormatOptionValue(o.value, kind == 1 || kind == 3);
        }
        if (line.size() > BroachSimulator::kLineLimit) line.resize(BroachSimulator::kLineLimit);
        text += line + L"\r";
    }
    return text;
}

void BroachDialog_cl::OnBroachSimulatorMatchSet(int rowPlusOne, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const int type = GetRowType(rowPlusOne - 1);
    if (type == 0) return;
    const std::uint32_t key = GetBroachSetKey(type, a, b, c);
    if (key == 0 || !GetRootValue()) return;
    const TB_BROACH_SET* set = FindBroachSet(key);
    const std::wstring effect = set ? GetUITextW(set->f3) : std::wstring();
    if (!set || effect.empty()) return;
    InvokeRoot("SetBroachSetOption", {effect});
}

ScaleformListenerResult_t* BroachDialog_cl::onBroachSimulatorMatchSet(VOnExternalInterfaceCall* call) {
    OnBroachSimulatorMatchSet(UIArgInt(call, 0), static_cast<std::uint32_t>(UIArgInt(call, 1)),
                              static_cast<std::uint32_t>(UIArgInt(call, 2)), static_cast<std::uint32_t>(UIArgInt(call, 3)));
    return nullptr;
}
