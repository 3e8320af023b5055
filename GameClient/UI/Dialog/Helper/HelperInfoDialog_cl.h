#pragma once
// The helper companion window (in-game window 53), least form: it opens and
// closes, and an inventory item handed to it while it is open is recorded
// in the script journal ("HelperInfoDialog_cl.AddItem <serial> 0"). The
// helper answers reach it through the calls below, each recorded in the
// script journal as "HelperInfoDialog_cl.<call> <values>".
#include <cstdint>
#include <span>
#include <vector>

#include "UI/InGameWindow_cl.h"
#include "UI/ItemHandOff.h"

struct STHelperInfo;
struct STHelperOrderChange;
struct STHelperSupportEntry;

class HelperInfoDialog_cl : public InGameWindow_cl<HelperInfoDialog_cl, 53> {
public:
    static constexpr const char* kClassName = "HelperInfoDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    bool AddItem(const VUserInterfaceItem* slot) { return ItemHandOff::Record(kClassName, "AddItem", slot, 0); }

    // The helper shown; the list's first after a list load.
    void SetCurrentIndex(int index);
    int GetCurrentIndex() const { return m_iCurrentIndex; }
    // The list and the detail page redrawn, only while open.
    void RefreshWhenOpen();
    // The detail page redrawn, only while open.
    void RedrawDetailWhenOpen();
    void SetSupportList(const std::vector<STHelperSupportEntry>& entries);
    // A helper's new equipment (its own, or a friend's orb on it).
    void ApplyEquip(const STHelperInfo& helper);
    void ApplyOrder(const STHelperOrderChange& change);
    void ApplyHelperInfo(const STHelperInfo& helper);
    void ShowAutoSummonWhenOpen(bool on);

private:
    int m_iCurrentIndex = 0;
};
