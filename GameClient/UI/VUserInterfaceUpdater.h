#pragma once
// Deferred movie calls: orders on a UI object's movie value that wait until
// the value is bound. The in-game panel owns one updater and runs it every
// frame; an order that cannot run yet stays queued in its place and is tried
// again on the next update, without holding back the orders behind it.
#include <memory>
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/VString.h"

class QuillmarchUIBase_cl;
class VScaleformValueArg;

class VUserInterfaceUpdater {
public:
    class VUpdateOrder {
    public:
        VUpdateOrder(const char* valueName, QuillmarchUIBase_cl* ui) : m_sValueName(valueName), m_pUI(ui) {}
        virtual ~VUpdateOrder();
        VUpdateOrder(const VUpdateOrder&) = delete;
        VUpdateOrder& operator=(const VUpdateOrder&) = delete;
        // True when the order ran and can be removed.
        virtual bool Execute();

        VString m_sValueName;
        QuillmarchUIBase_cl* m_pUI;
        int m_iExecuteCount = 0;
    };

    // Calls an ActionScript function on the value once it is bound.
    class VInvokeOrder : public VUpdateOrder {
    public:
        VInvokeOrder(const char* valueName, QuillmarchUIBase_cl* ui, const char* function, VScaleformValueArg* args);
        ~VInvokeOrder() override;
        bool Execute() override;

        VString m_sFunction;
        VSmartPtr<VScaleformValueArg> m_spArgs;
    };

    // Shows or hides the value once it is bound as a display object.
    class VVisibleOrder : public VUpdateOrder {
    public:
        VVisibleOrder(const char* valueName, QuillmarchUIBase_cl* ui, bool visible)
            : VUpdateOrder(valueName, ui), m_bVisible(visible) {}
        bool Execute() override;

        bool m_bVisible;
    };

    VUserInterfaceUpdater() = default;
    virtual ~VUserInterfaceUpdater();
    VUserInterfaceUpdater(const VUserInterfaceUpdater&) = delete;
    VUserInterfaceUpdater& operator=(const VUserInterfaceUpdater&) = delete;

    // Tries every queued order once; the ones that ran are removed.
    void Update();
    bool HasPendingOrders() const { return !m_Orders.empty(); }
    int GetOrderCount() const { return static_cast<int>(m_Orders.size()); }
    // The argument list may be null; the order holds a reference to it.
    void AddInvokeOrder(const char* valueName, QuillmarchUIBase_cl* ui, const char* function,
                        VScaleformValueArg* args);
    void AddVisibleOrder(const char* valueName, QuillmarchUIBase_cl* ui, bool visible);

private:
    std::vector<std::unique_ptr<VUpdateOrder>> m_Orders;
};
