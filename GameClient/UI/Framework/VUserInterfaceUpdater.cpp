#include "UI/Framework/VUserInterfaceUpdater.h"

#include "GamePlugin/CDebugLog.h"
#include "UI/Framework/QuillmarchUIBase_cl.h"
#include "UiMovie/VScaleformValue.h"

VUserInterfaceUpdater::VUpdateOrder::VUpdateOrder(const char* valueName, QuillmarchUIBase_cl* ui)
    : m_sValueName(valueName), m_hUI(UIObjectHandles::Get(ui)) {}

VUserInterfaceUpdater::VUpdateOrder::~VUpdateOrder() = default;

bool VUserInterfaceUpdater::VUpdateOrder::Execute() {
    ++m_iExecuteCount;
    return true;
}

VUserInterfaceUpdater::VInvokeOrder::VInvokeOrder(const char* valueName, QuillmarchUIBase_cl* ui,
                                                  const char* function, VScaleformValueArg* args)
    : VUpdateOrder(valueName, ui), m_sFunction(function), m_spArgs(args) {}

VUserInterfaceUpdater::VInvokeOrder::~VInvokeOrder() = default;

bool VUserInterfaceUpdater::VInvokeOrder::Execute() {
    ++m_iExecuteCount;
    QuillmarchUIBase_cl* ui = GetTarget();
    VSmartPtr<VScaleformValue> value = ui ? ui->GetMovieValue(m_sValueName) : VSmartPtr<VScaleformValue>();
    if (!value) return false;
    value->Invoke(m_sFunction, m_spArgs.GetPtr());
    return true;
}

bool VUserInterfaceUpdater::VVisibleOrder::Execute() {
    ++m_iExecuteCount;
    QuillmarchUIBase_cl* ui = GetTarget();
    VSmartPtr<VScaleformValue> value = ui ? ui->GetMovieValue(m_sValueName) : VSmartPtr<VScaleformValue>();
    if (!value || !value->IsDisplayObject()) return false;
    value->SetDisplayVisible(m_bVisible);
    return true;
}

VUserInterfaceUpdater::~VUserInterfaceUpdater() = default;

void VUserInterfaceUpdater::Update() {
    std::size_t i = 0;
    while (i < m_Orders.size()) {
        VUpdateOrder& order = *m_Orders[i];
        bool done;
        if (!order.GetTarget()) {
            CDebugLog::ShowLog(1, "VUserInterfaceUpdater::Update>> order %s on \"%s\" dropped: its UI object is gone",
                               order.GetKind(), order.m_sValueName.AsChar());
            done = true;
        } else {
            done = order.Execute();
        }
        if (done)
            m_Orders.erase(m_Orders.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void VUserInterfaceUpdater::AddInvokeOrder(const char* valueName, QuillmarchUIBase_cl* ui, const char* function,
                                           VScaleformValueArg* args) {
    m_Orders.push_back(std::make_unique<VInvokeOrder>(valueName, ui, function, args));
}

void VUserInterfaceUpdater::AddVisibleOrder(const char* valueName, QuillmarchUIBase_cl* ui, bool visible) {
    m_Orders.push_back(std::make_unique<VVisibleOrder>(valueName, ui, visible));
}

bool VUserInterfaceUpdater::InvokeOrQueue(VUserInterfaceUpdater* updater, QuillmarchUIBase_cl* ui,
                                          const char* valueName, const char* function, VScaleformValueArg* args) {
    VSmartPtr<VScaleformValueArg> keep(args);  // released here when neither queued nor called
    if (!ui) return false;
    const Scaleform::GFx::Value* bound = ui->FindMovieValue(valueName);
    if (updater && (updater->HasPendingOrders() || !bound)) {
        updater->AddInvokeOrder(valueName, ui, function, args);
        return false;
    }
    if (!bound) return false;
    // A copy: the call may change the UI's values.
    Scaleform::GFx::Value value = *bound;
    value.Invoke(function, nullptr, args ? args->GetValues() : nullptr, args ? static_cast<unsigned>(args->GetCount()) : 0u);
    return true;
}

bool VUserInterfaceUpdater::InvokeLatestOrQueue(VUserInterfaceUpdater* updater, QuillmarchUIBase_cl* ui,
                                                const char* valueName, const char* function,
                                                VScaleformValueArg* args) {
    if (updater && ui) updater->_DropQueuedInvokes(ui, valueName, function);
    return InvokeOrQueue(updater, ui, valueName, function, args);
}

void VUserInterfaceUpdater::_DropQueuedInvokes(QuillmarchUIBase_cl* ui, const char* valueName, const char* function) {
    const VUIObjectHandle handle = UIObjectHandles::Get(ui);
    std::erase_if(m_Orders, [&](const std::unique_ptr<VUpdateOrder>& order) {
        const auto* invoke = dynamic_cast<const VInvokeOrder*>(order.get());
        return invoke && invoke->m_hUI == handle && invoke->m_sValueName == valueName &&
               invoke->m_sFunction == function;
    });
}

bool VUserInterfaceUpdater::SetVisibleOrQueue(VUserInterfaceUpdater* updater, QuillmarchUIBase_cl* ui,
                                              const char* valueName, bool visible) {
    if (!ui) return false;
    VSmartPtr<VScaleformValue> value = ui->GetMovieValue(valueName);
    const bool ready = value && value->IsDisplayObject();
    if (updater && (updater->HasPendingOrders() || !ready)) {
        updater->AddVisibleOrder(valueName, ui, visible);
        return false;
    }
    if (!ready) return false;
    value->SetDisplayVisible(visible);
    return true;
}
