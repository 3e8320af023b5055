#pragma once
// An Akashic record object placed in the world: the figure a card summons
// next to its owner. It plays the card's action and ends itself (leaving its
// owner's slot) when its motions run out.
#include <string>
#include <vector>

#include "GameObject/CMoverEx.h"

struct TB_AKASHIC_RECORDS;

class CAkashicObject : public CMoverEx {
    V_DECLARE_DYNCREATE(CAkashicObject)

public:
    CAkashicObject();

    void SetRecordRow(const TB_AKASHIC_RECORDS* row) { m_pRecordRow = row; }
    const TB_AKASHIC_RECORDS* GetRecordRow() const { return m_pRecordRow; }
    // The models of the card's parts rows that exist (the card's three parts
    // ids in order), taken from the stored card row.
    void SetupParts();
    const std::vector<std::string>& GetPartModels() const { return m_PartModels; }
    // The animation set and its transition file.
    void SetupAnimation(const std::string& animation, const std::string& transition) {
        m_strAnimation = animation;
        m_strTransition = transition;
    }
    const std::string& GetAnimationFile() const { return m_strAnimation; }
    const std::string& GetTransitionFile() const { return m_strTransition; }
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
    std::vector<std::string> m_PartModels;
    std::string m_strAnimation;
    std::string m_strTransition;
};
