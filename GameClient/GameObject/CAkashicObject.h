#pragma once
// An Akashic record object placed in the world: the figure a card summons
// next to its owner. It plays the card's action and ends itself (leaving its
// owner's slot) when its motions run out.
#include "GameObject/CMoverEx.h"

struct TB_AKASHIC_RECORDS;

class CAkashicObject : public CMoverEx {
    V_DECLARE_DYNCREATE(CAkashicObject)

public:
    CAkashicObject();

    void SetRecordRow(const TB_AKASHIC_RECORDS* row) { m_pRecordRow = row; }
    const TB_AKASHIC_RECORDS* GetRecordRow() const { return m_pRecordRow; }
    // The owner, looked up by its object id each time: a gone owner is none.
    CMoverEx* GetOwner() const;
    // The card's hits add to the owner's combo (both combo columns are 1).
    bool AddsToOwnerCombo() const;

    // The next motion -1 or 1 ends the object: the owner's slot is freed and
    // the registry asked to destroy it; any other motion is started.
    bool OnMotionEnd(int next) override;
    // Frozen while a world loads.
    void ThinkFunction() override;
    // The object has no standard animation set.
    void RegisterStandardAnimations() override {}

private:
    const TB_AKASHIC_RECORDS* m_pRecordRow = nullptr;
};
