#pragma once
// The base of the in-game windows and HUD parts, bound to the object's row of
// the in-game catalogue (UI/InGame/InGameWindowCatalogue.h). The row supplies what
// every class would otherwise repeat: the class name, the attribute bits
// (windows), load-occasion bits, movie files and extra movie-value names the
// constructor sets, and the root value name Create sets. A class keeps only
// its behaviour and its own construction details:
//
//   class BankDialog_cl : public InGameWindow_cl<BankDialog_cl, 2> { ... };
//
// GetCallbackTable answers the class's own static CallbackTable (the UI
// base's empty one when the class declares none). HUD parts name the UI base
// as their base: InGameWindow_cl<ComboUI_cl, 112, QuillmarchUIBase_cl>.
#include <type_traits>

#include "UI/InGame/InGameWindowCatalogue.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"

// The row-bound part, shared by the classes and the placeholders.
template <class Base>
class InGameRowBound_cl : public Base {
public:
    explicit InGameRowBound_cl(const InGameUIRow& row) : Base(), m_pRow(&row) {
        if constexpr (std::is_base_of_v<QuillmarchDialogBase_cl, Base>) this->m_dwAttribute = row.attribute;
        this->SetLoadGroupMask(row.loadBits);
        for (const wchar_t* file : row.movieFiles)
            if (file) this->AddMoviePartName(file);
        for (const char* name : row.extraValues)
            if (name) this->AddExtraValueName(name);
    }
    const char* GetClassName() const override { return m_pRow->className; }
    void Create() override {
        Base::Create();
        if (m_pRow->rootValueName) this->SetRootValueName(m_pRow->rootValueName);
    }
    const InGameUIRow& GetRow() const { return *m_pRow; }

private:
    const InGameUIRow* m_pRow;
};

// Finds the row of a class's index; the index must hold a class.
const InGameUIRow& InGameUIRowOf(int index);

template <class Derived, int Index, class Base = QuillmarchDialogBase_cl>
class InGameWindow_cl : public InGameRowBound_cl<Base> {
public:
    static constexpr int kWindowIndex = Index;
    InGameWindow_cl() : InGameRowBound_cl<Base>(InGameUIRowOf(Index)) {}
    std::span<const UICallbackEntry> GetCallbackTable() const override { return Derived::CallbackTable(); }
};

// The stand-in of an index whose class is not built yet.
class InGameDialogPlaceholder_cl : public InGameRowBound_cl<QuillmarchDialogBase_cl> {
public:
    using InGameRowBound_cl::InGameRowBound_cl;
    std::span<const UICallbackEntry> GetCallbackTable() const override {
        return InGameUIPlaceholderCallbackTable(GetRow().index);
    }
};
class InGameHudPlaceholder_cl : public InGameRowBound_cl<QuillmarchUIBase_cl> {
public:
    using InGameRowBound_cl::InGameRowBound_cl;
};
