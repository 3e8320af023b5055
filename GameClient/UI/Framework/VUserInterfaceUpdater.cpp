/*
 * Makes movie calls at once when nothing is waiting and their value is bound, and otherwise keeps
 * them as orders until a later update can run them. The static functions decide between the two
 * and first remove the waiting orders that the new call replaces. Update then walks the queue from
 * the front and looks each value up again by name, since an order holds no movie value itself.
 * Everything works on m_Orders, whose sequence is the sequence of the calls, so each removal
 * leaves the remaining orders in their places.
 */
#include "UI/Framework/VUserInterfaceUpdater.h"

#include "GamePlugin/CDebugLog.h"
#include "UI/Framework/QuillmarchUIBase_cl.h"
#include "UiMovie/VScaleformValue.h"

// The handle is taken when the order is made, so the order belongs to the object that exists now
// and not to a later one in its window.
VUserInterfaceUpdater::VUpdateOrder::VUpdateOrder(const char* valueName, QuillmarchUIBase_cl* ui)
    : m_sValueName(valueName), m_hUI(UIObjectHandles::Get(ui)) {}

VUserInterfaceUpdater::VUpdateOrder::~VUpdateOrder() = default;

// The base order has nothing to wait for: it reports done on its first try.
bool VUserInterfaceUpdater::VUpdateOrder::Execute() {
    ++m_iExecuteCount;
    return true;
}

VUserInterfaceUpdater::VInvokeOrder::VInvokeOrder(const char* valueName, QuillmarchUIBase_cl* ui,
                                                  const char* function, VScaleformValueArg* args)
    : VUpdateOrder(valueName, ui), m_sFunction(function), m_spArgs(args) {}

VUserInterfaceUpdater::VInvokeOrder::~VInvokeOrder() = default;

// False keeps the order queued for another try. The counter therefore counts tries, including
// those that found no value.
bool VUserInterfaceUpdater::VInvokeOrder::Execute() {
    ++m_iExecuteCount;
    QuillmarchUIBase_cl* ui = GetTarget();
    VSmartPtr<VScaleformValue> value = ui ? ui->GetMovieValue(m_sValueName) : VSmartPtr<VScaleformValue>();
    if (!value) return false;
    // The result of the call is not looked at: once the value is bound the order is done and is
    // not repeated.
    value->Invoke(m_sFunction, m_spArgs.GetPtr());
    return true;
}

bool VUserInterfaceUpdater::VVisibleOrder::Execute() {
    ++m_iExecuteCount;
    QuillmarchUIBase_cl* ui = GetTarget();
    VSmartPtr<VScaleformValue> value = ui ? ui->GetMovieValue(m_sValueName) : VSmartPtr<VScaleformValue>();
    // A value that is bound but is not yet a display object also keeps the order waiting.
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
        // Checked before Execute, which answers false for a missing target and would leave the
        // order in the queue at every update.
        if (!order.GetTarget()) {
            CDebugLog::ShowLog(1, "VUserInterfaceUpdater::Update>> order %s on \"%s\" dropped: its UI object is gone",
                               order.GetKind(), order.m_sValueName.AsChar());
            done = true;
        } else {
            done = order.Execute();
        }
        // Erasing moves the next order into position i, so i advances only past an order that
        // stays; otherwise that next order would be skipped.
        if (done)
            m_Orders.erase(m_Orders.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// Adds without looking for an equal order; merging is done by the static functions before they
// come here.
void VUserInterfaceUpdater::AddInvokeOrder(const char* valueName, QuillmarchUIBase_cl* ui, const char* function,
                                           VScaleformValueArg* args) {
    m_Orders.push_back(std::make_unique<VInvokeOrder>(valueName, ui, function, args));
    _Bound();
}

void VUserInterfaceUpdater::AddVisibleOrder(const char* valueName, QuillmarchUIBase_cl* ui, bool visible) {
    m_Orders.push_back(std::make_unique<VVisibleOrder>(valueName, ui, visible));
    _Bound();
}

void VUserInterfaceUpdater::_Bound() {
    // Runs after each addition, so with 256 orders waiting the new one makes 257 and the front one
    // goes. The order just added is never the one dropped.
    while (m_Orders.size() > static_cast<std::size_t>(kMaxOrders)) {
        const VUpdateOrder& oldest = *m_Orders.front();
        CDebugLog::ShowLog(1, "VUserInterfaceUpdater>> queue full (%d orders): order %s on \"%s\" dropped", kMaxOrders,
                           oldest.GetKind(), oldest.m_sValueName.AsChar());
        m_Orders.erase(m_Orders.begin());
    }
}

namespace {
// Plain values (undefined, booleans, numbers, texts) compare by value; an
// object never equals another argument, so a call with one is never merged.
bool SameValue(const Scaleform::GFx::Value& a, const Scaleform::GFx::Value& b) {
    // Stands before the type check, which would turn away two numbers held in different numeric
    // types.
    if (a.IsNumeric() && b.IsNumeric()) return a.GetNumber() == b.GetNumber();
    if (a.GetType() != b.GetType()) return false;
    if (a.IsUndefined()) return true;
    if (a.IsBool()) return a.GetBool() == b.GetBool();
    if (a.IsString()) return a.GetString() == b.GetString();
    if (a.IsStringW()) return a.GetStringW() == b.GetStringW();
    return false;
}

bool SameArguments(const VScaleformValueArg* a, const VScaleformValueArg* b) {
    // A null list counts as an empty one, so a call without a list equals a call with a list of no
    // arguments.
    const int count = a ? a->GetCount() : 0;
    if (count != (b ? b->GetCount() : 0)) return false;
    for (int i = 0; i < count; ++i)
        if (!SameValue((*a)[i], (*b)[i])) return false;
    return true;
}
}  // namespace

bool VUserInterfaceUpdater::InvokeOrQueue(VUserInterfaceUpdater* updater, QuillmarchUIBase_cl* ui,
                                          const char* valueName, const char* function, VScaleformValueArg* args) {
    VSmartPtr<VScaleformValueArg> keep(args);  // released here when neither queued nor called
    if (!ui) return false;
    const Scaleform::GFx::Value* bound = ui->FindMovieValue(valueName);
    // Any waiting order, even one for another object, sends a bound call through the queue too, so
    // that it does not overtake calls made earlier.
    if (updater && (updater->HasPendingOrders() || !bound)) {
        // Dropping comes before adding, or the new order would match itself. With f(1), g()
        // waiting, another f(1) leaves g(), f(1), while f(2) leaves f(1), g(), f(2). In a full
        // queue the replaced order also makes room, so no unrelated order is lost.
        updater->_DropQueuedInvokes(ui, valueName, function, args, false);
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
    // Done before the queue is tested: if the only waiting order was this function with 5 and the
    // value is now bound, a call with 7 empties the queue and is made at once, and 5 is never
    // sent.
    if (updater && ui) updater->_DropQueuedInvokes(ui, valueName, function);
    return InvokeOrQueue(updater, ui, valueName, function, args);
}

void VUserInterfaceUpdater::_DropQueuedInvokes(QuillmarchUIBase_cl* ui, const char* valueName, const char* function,
                                               const VScaleformValueArg* sameArgs, bool anyArgs) {
    const VUIObjectHandle handle = UIObjectHandles::Get(ui);
    std::erase_if(m_Orders, [&](const std::unique_ptr<VUpdateOrder>& order) {
        // Visibility orders give null here and stay, even when they name the same value.
        const auto* invoke = dynamic_cast<const VInvokeOrder*>(order.get());
        return invoke && invoke->m_hUI == handle && invoke->m_sValueName == valueName &&
               invoke->m_sFunction == function && (anyArgs || SameArguments(invoke->m_spArgs.GetPtr(), sameArgs));
    });
}

void VUserInterfaceUpdater::_DropQueuedVisibility(QuillmarchUIBase_cl* ui, const char* valueName) {
    const VUIObjectHandle handle = UIObjectHandles::Get(ui);
    std::erase_if(m_Orders, [&](const std::unique_ptr<VUpdateOrder>& order) {
        const auto* visible = dynamic_cast<const VVisibleOrder*>(order.get());
        return visible && visible->m_hUI == handle && visible->m_sValueName == valueName;
    });
}

bool VUserInterfaceUpdater::SetVisibleOrQueue(VUserInterfaceUpdater* updater, QuillmarchUIBase_cl* ui,
                                              const char* valueName, bool visible) {
    if (!ui) return false;
    VSmartPtr<VScaleformValue> value = ui->GetMovieValue(valueName);
    const bool ready = value && value->IsDisplayObject();
    // The test covers the whole queue, so a display object that is ready still waits behind
    // earlier orders. If "hidden" is queued for the value and "visible" follows, only "visible"
    // remains, at the back.
    if (updater && (updater->HasPendingOrders() || !ready)) {
        updater->_DropQueuedVisibility(ui, valueName);
        updater->AddVisibleOrder(valueName, ui, visible);
        return false;
    }
    if (!ready) return false;
    value->SetDisplayVisible(visible);
    return true;
}
