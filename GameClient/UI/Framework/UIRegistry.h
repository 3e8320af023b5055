#pragma once
// The UI class registry: every UI class (panels, the message box, the
// tooltip, the example and every in-game window and HUD part) enters itself
// with one registrar line in its own .cpp:
//
//   QM_REGISTER_UI_CLASS(LoginPanel_cl);        // name and callback table
//   QM_REGISTER_INGAME_UI(ChattingDialog_cl);   // also its UI index and factory
//
// The in-game panel creates the real class of an index from here, and the
// callback sweep reads every class's table from here. The build links every
// registrar: it lists the classes named in the registrar lines and the
// registry's reader refers to each of them.
#include <span>

#include "UI/Framework/UICallback.h"

class QuillmarchUIBase_cl;

struct UIClassRecord {
    const char* className;
    std::span<const UICallbackEntry> (*callbackTable)();
    // In-game UIs: the UI index and a factory; -1 and null otherwise.
    int index;
    QuillmarchUIBase_cl* (*create)();
};

class UIClassRegistry {
public:
    // Every registered class, in no set order.
    static std::span<const UIClassRecord> All();
    static const UIClassRecord* FindByName(const char* className);
    // The in-game class of a UI index, or null.
    static const UIClassRecord* FindByIndex(int index);
    // Registrars only.
    static void Add(const UIClassRecord& record);
};

struct UIClassRegistrar {
    explicit UIClassRegistrar(const UIClassRecord& record) { UIClassRegistry::Add(record); }
};

template <class T>
QuillmarchUIBase_cl* CreateUIClass() {
    return new T;
}

#define QM_UI_REGISTRAR_ANCHOR(Class) \
    void QmUIRegistrarAnchor_##Class() {}
#define QM_REGISTER_UI_CLASS(Class)                                                                    \
    QM_UI_REGISTRAR_ANCHOR(Class)                                                                      \
    static const UIClassRegistrar qm_ui_registrar_##Class {                                           \
        UIClassRecord { Class::kClassName, &Class::CallbackTable, -1, nullptr }                        \
    }
#define QM_REGISTER_INGAME_UI(Class)                                                                   \
    QM_UI_REGISTRAR_ANCHOR(Class)                                                                      \
    static const UIClassRegistrar qm_ui_registrar_##Class {                                           \
        UIClassRecord { Class::kClassName, &Class::CallbackTable, Class::kWindowIndex, &CreateUIClass<Class> } \
    }
