/*
 * Queues calls on movie values and retries them until the value can be reached. The add methods
 * append an order, and Update runs the queue from front to back, with the result of Execute
 * deciding whether an order leaves it. Orders keep a plain pointer to their UI object, which must
 * outlive them.
 */
#include "UI/VUserInterfaceUpdater.h"

#include "UI/QuillmarchUIBase_cl.h"
#include "UiMovie/VScaleformValue.h"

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
    // The value is looked up by name on each try, so one bound after queuing is found later. A
    // null UI object gives no value, and the order stays queued.
    VSmartPtr<VScaleformValue> value = m_pUI ? m_pUI->GetMovieValue(m_sValueName) : VSmartPtr<VScaleformValue>();
    if (!value) return false;
    value->Invoke(m_sFunction, m_spArgs.GetPtr());
    return true;
}

bool VUserInterfaceUpdater::VVisibleOrder::Execute() {
    ++m_iExecuteCount;
    VSmartPtr<VScaleformValue> value = m_pUI ? m_pUI->GetMovieValue(m_sValueName) : VSmartPtr<VScaleformValue>();
    // A bound value that is not a display object also keeps the order waiting.
    if (!value || !value->IsDisplayObject()) return false;
    value->SetDisplayVisible(m_bVisible);
    return true;
}

VUserInterfaceUpdater::~VUserInterfaceUpdater() = default;

void VUserInterfaceUpdater::Update() {
    std::size_t i = 0;
    while (i < m_Orders.size()) {
        // Erasing moves the next order into position i, so i advances only past an order that
        // stays. With A and C ready and B not, B alone remains.
        if (m_Orders[i]->Execute())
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
