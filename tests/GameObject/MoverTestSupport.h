#pragma once
// A mover of the sample's sentinel class on a manual clock over a level
// ground at height 0, with hooks that record what the motion and movement
// rules ask of the class.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/IVTimer.h"
#include "Engine/VAnimationEntity.h"
#include "Engine/Vision.h"
#include "GameObject/Mover/CMoverEx.h"

namespace movertest {

class ManualClock : public IVTimer {
public:
    void Init() override {}
    void Update() override {}
};

class TestMover : public CMoverEx {
public:
    int GetMotionAnimKey(int motion) override {
        auto it = keyOverride.find(motion);
        return it != keyOverride.end() ? it->second : CMoverEx::GetMotionAnimKey(motion);
    }
    bool IsMyPlayer() const override { return myPlayer; }
    bool IsPlayerClass() const override { return playerClass; }
    bool IsMotionLockedForPlayer(int) const override { return playerMotionLock; }
    void OnDashMotionHook(int value) override { journal.push_back("dash hook " + std::to_string(value)); }
    int RealDie(int motion) override {
        journal.push_back("die " + std::to_string(motion));
        return 0;
    }
    void SendKnockStep(int step) override { journal.push_back("knock step " + std::to_string(step)); }
    void SendMoveStop() override { journal.push_back("move stop"); }
    int FindSkillAnimation(int phase) const override {
        auto it = skillAnims.find(phase);
        return it != skillAnims.end() ? it->second : -1;
    }
    bool GetTargetObjectPosition(hkvVec3& out) const override {
        if (!hasTarget) return false;
        out = target;
        return true;
    }

    std::map<int, int> keyOverride;
    std::map<int, int> skillAnims;
    bool myPlayer = false;
    bool playerClass = false;
    bool playerMotionLock = false;
    bool hasTarget = false;
    hkvVec3 target;
    std::vector<std::string> journal;
};

// The sentinel class's catalogue, read once from the sample root.
std::shared_ptr<const VAnimationSet> SentinelSet();

class MoverTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // One frame of dt seconds: the clock moves, then the motion state, the
    // movement and the engine's application of the motion delta.
    void Frame(float dt);
    void SetTime(float t) { m_pClock->SetTime(t); }

    ManualClock* m_pClock = nullptr;
    std::unique_ptr<TestMover> m_pMover;
};

}  // namespace movertest
