#pragma once
// Deferred movie calls: orders on a UI object's movie value that wait until
// the value is bound. The in-game panel owns one updater and runs it every
// frame; an order that cannot run yet stays queued in its place and is tried
// again on the next update, without holding back the orders behind it.
// Orders name their UI object by handle: an order whose object was destroyed
// or replaced at its window index is dropped with a log line.
#include <memory>
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/VString.h"
#include "UI/Framework/UIObjectHandle.h"

class QuillmarchUIBase_cl;
class VScaleformValueArg;

class VUserInterfaceUpdater {
public:
    class VUpdateOrder {
    public:
        VUpdateOrder(const char* valueName, QuillmarchUIBase_cl* ui);
        virtual ~VUpdateOrder();
        VUpdateOrder(const VUpdateOrder&) = delete;
        VUpdateOrder& operator=(const VUpdateOrder&) = delete;
        // True when the order ran and can be removed.
        virtual bool Execute();
        // What the order does, for the log ("Invoke SetLeader").
        virtual const char* GetKind() const { return "Update"; }
        // The target UI object, or null when it is gone or was replaced.
        QuillmarchUIBase_cl* GetTarget() const { return UIObjectHandles::Resolve(m_hUI); }

        VString m_sValueName;
        VUIObjectHandle m_hUI;
        int m_iExecuteCount = 0;
    };

    // Calls an ActionScript function on the value once it is bound.
    class VInvokeOrder : public VUpdateOrder {
    public:
        VInvokeOrder(const char* valueName, QuillmarchUIBase_cl* ui, const char* function, VScaleformValueArg* args);
        ~VInvokeOrder() override;
        bool Execute() override;
        const char* GetKind() const override { return m_sFunction; }

        VString m_sFunction;
        VSmartPtr<VScaleformValueArg> m_spArgs;
    };

    // Shows or hides the value once it is bound as a display object.
    class VVisibleOrder : public VUpdateOrder {
    public:
        VVisibleOrder(const char* valueName, QuillmarchUIBase_cl* ui, bool visible)
            : VUpdateOrder(valueName, ui), m_bVisible(visible) {}
        bool Execute() override;
        const char* GetKind() const override { return m_bVisible ? "visible" : "hidden"; }

        bool m_bVisible;
    };

    VUserInterfaceUpdater() = default;
    virtual ~VUserInterfaceUpdater();
    VUserInterfaceUpdater(const VUserInterfaceUpdater&) = delete;
    VUserInterfaceUpdater& operator=(const VUserInterfaceUpdater&) = delete;

    // Tries every queued order once; the ones that ran are removed, and so
    // are those whose UI object is gone (logged).
    void Update();
    bool HasPendingOrders() const { return !m_Orders.empty(); }
    int GetOrderCount() const { return static_cast<int>(m_Orders.size()); }
    // The argument list may be null; the order holds a reference to it.
    void AddInvokeOrder(const char* valueName, QuillmarchUIBase_cl* ui, const char* function,
                        VScaleformValueArg* args);
    void AddVisibleOrder(const char* valueName, QuillmarchUIBase_cl* ui, bool visible);

    // The most orders the queue holds: past it the oldest order is dropped
    // (logged), so that a value that never binds cannot grow the queue.
    static constexpr int kMaxOrders = 256;

    // The calling pattern of code whose movie may still load: while orders
    // wait here or the value is not bound (for the visibility: not a display
    // object) the call is queued behind them, otherwise it is made at once.
    // A queued call the same as one already waiting (the function on the
    // value of the object, with equal plain arguments) takes its place at
    // the back: a call repeated every frame waits as one order. For the
    // visibility only the last one waits. Without an updater an unbound call
    // is lost. True when made at once.
    static bool InvokeOrQueue(VUserInterfaceUpdater* updater, QuillmarchUIBase_cl* ui, const char* valueName,
                              const char* function, VScaleformValueArg* args);
    // The same for a call that sets a state, where only the last call counts:
    // a queued call of the function on the same value of the object gives
    // way to the new one, so a state set every frame while its value is not
    // bound waits as one order, not one a frame.
    static bool InvokeLatestOrQueue(VUserInterfaceUpdater* updater, QuillmarchUIBase_cl* ui, const char* valueName,
                                    const char* function, VScaleformValueArg* args);
    static bool SetVisibleOrQueue(VUserInterfaceUpdater* updater, QuillmarchUIBase_cl* ui, const char* valueName,
                                  bool visible);

private:
    // Drops the queued calls of the function on the object's value; with
    // arguments, only those called with equal ones.
    void _DropQueuedInvokes(QuillmarchUIBase_cl* ui, const char* valueName, const char* function,
                            const VScaleformValueArg* sameArgs = nullptr, bool anyArgs = true);
    void _DropQueuedVisibility(QuillmarchUIBase_cl* ui, const char* valueName);
    // Keeps the queue within kMaxOrders.
    void _Bound();

    std::vector<std::unique_ptr<VUpdateOrder>> m_Orders;
};
