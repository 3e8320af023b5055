// A hit that draws the local player's weapon (the player was out of battle
// pose) on a map of type 7 shows the quick-slot bar's posture part with the
// player's form; on another map the bar's posture part stays as it was.
// Observed in the bar's movie calls. A jump turns the bar to its flight set.
#include <cstdio>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "Engine/VisFile.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/GamePluginComponents.h"
#include "JudgmentFixture.h"
#include "Scene/WorldFlags.h"
#include "Support/TestSupport.h"
#include "System/ResourceManagers.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace posture_on_hit_test {
namespace {

// The action data numbers its attack judgments from 1 in file order.
constexpr std::uint16_t kBite = 1;

class PostureOnHit : public judgetest::JudgmentTest {
protected:
    void SetUp() override {
        JudgmentTest::SetUp();
        UiMovie::ResetAll();
        ActionTrigger* bite = NewActionTrigger(3);
        static_cast<AttackJudgmentTrigger*>(bite)->damageFactor = 1.0f;
        VAnimationInfo actions[1];
        actions[0].name = "Skill_Bite";
        actions[0].triggers = {bite};
        qmtest::WriteFile(m_data / "Character/ActionData/PostureBite.adf", WriteActionFile(257, {}, actions));
        m_bite = bite;
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.path().c_str()));
        RegisterGameResourceManagers();
        LoadRows<TB_SKILL>("tb_Skill", {skill});
        boar = AddMonster(20, {0, 0, 0});
        boar->AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\PostureBite"));
        ASSERT_NE(boar->GetAttackEvent(kBite), nullptr);
        // The bar in the in-game panel, its movie value bound.
        m_panel = new InGamePanel_cl("GUI\\GameContainer.gfx");
        m_bar = new QuickSlotDialog_cl;
        ASSERT_TRUE(m_panel->SetInGameUI(QuickSlotDialog_cl::kWindowIndex, m_bar));
        m_movie = UiMovie::CreateMovie("GUI\\hotkey.gfx");
        ASSERT_NE(m_movie, nullptr);
        ScaleformListener_cl::BindMovieValue(m_bar, QuickSlotDialog_cl::kValueName,
                                             UiMovie::AddClip(UiMovie::Root(m_movie), "QuickSlot"));
        UIManager::RegisterPanel(InGamePanel_cl::kClassName, m_panel.GetPtr());
        // Class 5 (the class with postures), in a maze, weapon sheathed.
        me->SetClass(5);
        me->SetStanceState(0);
        g_bInMaze = 1;
        me->SetPosition(hkvVec3(0, 50, 0));
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        UIManager::UnregisterPanel(InGamePanel_cl::kClassName);
        m_panel = nullptr;
        UiMovie::ResetAll();
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        if (m_bite) m_bite->Release();
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveDataDirectory(m_data.path().c_str());
        JudgmentTest::TearDown();
    }
    void Bite() {
        list.SetAttackTarget(0, kMe, 1, 0);
        boar->ApplySkillDamageFrame(static_cast<int>(skill.key), kBite, 1, boar->GetPosition(), 0.0f);
    }
    std::vector<std::string> BarCalls(const char* function) const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Calls(m_movie, function)) {
            const std::size_t at = e.text.find(function);
            out.push_back(at == std::string::npos ? e.text : e.text.substr(at));
        }
        return out;
    }

    qmtest::TempDir m_data;
    ActionTrigger* m_bite = nullptr;
    CMonster* boar = nullptr;
    VSmartPtr<InGamePanel_cl> m_panel;
    QuickSlotDialog_cl* m_bar = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
};

TEST_F(PostureOnHit, OnAMapOfTypeSevenTheDrawnWeaponShowsThePosture) {
    g_nCurrentMazeKind = 7;
    Bite();
    ASSERT_TRUE(me->IsBattleStance()) << "the hit drew the weapon";
    EXPECT_EQ(BarCalls("SetPostureVisible"), (std::vector<std::string>{"SetPostureVisible(true)"}));
    EXPECT_EQ(BarCalls("SetPostureType"), (std::vector<std::string>{"SetPostureType(0)"}));
}

TEST_F(PostureOnHit, OnAnotherMapTheDrawnWeaponLeavesThePostureAlone) {
    g_nCurrentMazeKind = 2;
    Bite();
    ASSERT_TRUE(me->IsBattleStance());
    EXPECT_TRUE(BarCalls("SetPostureVisible").empty());
}

TEST_F(PostureOnHit, AJumpTurnsTheBarToItsFlightSet) {
    CMySkillList& list = CMySkillList::GetInstance();
    list.SetInGamePanel(m_panel.GetPtr());
    ASSERT_FALSE(list.IsFlightSetShown());
    me->ActionJump();
    const bool shown = list.IsFlightSetShown();
    list.SetFlightQuickSlots(false);
    list.SetInGamePanel(nullptr);
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace posture_on_hit_test
