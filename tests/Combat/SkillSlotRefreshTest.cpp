// A charge skill of type 5 used from its key shows the bar's slot states at
// once, without waiting for the bar's periodic refresh; another skill leaves
// the bar to that refresh. Observed in the bar's movie calls: a slot whose
// skill began cooling down since the bar's last refresh shows as disabled.
#include <algorithm>

#include "Combat/QuickSlotFixture.h"
#include "Engine/VAnimationEntity.h"
#include "Engine/VInputCallbacks.h"
#include "GamePlugin/CItem.h"
#include "Manager/OptionNeighbours.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "System/CKeyboardBuffer.h"
#include "Table/CTableManager.h"

namespace skill_slot_refresh_test {
namespace {

class OpenBar : public IOptionQuickSlot {
public:
    bool IsLocked() const override { return false; }
};

void KeysToMe(int code, int state) {
    if (CMyPlayer* player = GetMyPlayer()) player->InputProcess(code, state);
}

constexpr std::uint32_t kCharge = 41, kPlain = 42, kOther = 43;

class SkillSlotRefresh : public qmtest::QuickSlotTest {
protected:
    void SetUp() override {
        QuickSlotTest::SetUp();
        // Groups 0 and 1 hold the skills under test, group 2 a skill with a
        // cool-down of 4 s.
        std::vector<TB_SKILL> rows;
        for (std::uint32_t id : {kCharge, kPlain, kOther})
            rows.push_back(qmtest::SkillRow({.id = id, .coolMs = 4000, .startAnim = L"Cast"}));
        rows[0].executionType = 5;
        qmtest::LoadTableRows<TB_SKILL>(rows);
        auto anims = std::make_shared<VAnimationSet>();
        anims->RegisterAnimInfo(100, 60, 0, "Cast", 1, 1.0f);
        player().GetAnimEntity().SetAnimationSet(anims);
        list().m_ActiveGroups[0][0] = static_cast<std::int32_t>(kCharge);
        list().m_ActiveGroups[1][0] = static_cast<std::int32_t>(kPlain);
        list().m_ActiveGroups[2][0] = static_cast<std::int32_t>(kOther);
        m_savedKeys = COptionManager::GetInstance().m_Key;
        COptionManager::GetInstance().m_Key.Reset();
        GetOptionNeighbours().quickSlot = &m_open;
        m_keys = std::make_unique<CKeyboardBuffer>();
        g_pKeyboardBuffer = m_keys.get();
        CKeyboardBuffer::SetDispatcher(&KeysToMe);
        CPacketParser::GetInstance().m_iWorldEntered = 1;
        m_savedInMaze = g_bInMaze;
        m_savedMazeKind = g_nCurrentMazeKind;
        g_bInMaze = 1;
        g_nCurrentMazeKind = 2;
        ASSERT_TRUE(player().GetEquip()->SetEquipItem(0, &m_weapon));
        player().SetInputFlags(8);
        CMyPlayer::SetPendingSkill(0);
        // The bar's first refresh shows every slot usable.
        m_quick->Update(1.0f);
        UiMovie::ClearJournal();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    }
    void TearDown() override {
        player().GetEquip()->SetEquipItem(0, nullptr);
        CKeyboardBuffer::SetDispatcher(nullptr);
        g_pKeyboardBuffer = nullptr;
        m_keys.reset();
        GetOptionNeighbours().quickSlot = nullptr;
        COptionManager::GetInstance().m_Key = m_savedKeys;
        g_bInMaze = m_savedInMaze;
        g_nCurrentMazeKind = m_savedMazeKind;
        CPacketParser::GetInstance().m_iWorldEntered = 0;
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        CMyPlayer::SetPendingSkill(0);
        QuickSlotTest::TearDown();
    }
    void PressGroupKey(int group) {
        const int engineKey = COptionManager::GetInstance().m_Key.GetSkillSlotKey(group) - 127;
        VInputKeyDataObject down(&VInputCallbacks::OnKeyDown, engineKey);
        VInputCallbacks::OnKeyDown.TriggerCallbacks(&down);
        VInputKeyDataObject up(&VInputCallbacks::OnKeyUp, engineKey);
        VInputCallbacks::OnKeyUp.TriggerCallbacks(&up);
    }
    static int SkillUsesSent() {
        int n = 0;
        for (auto [m, sub] : CPacketParser::GetInstance().GetSocket().m_SentRequests) n += m == 6 && sub == 8;
        return n;
    }

    OpenBar m_open;
    std::unique_ptr<CKeyboardBuffer> m_keys;
    CItem m_weapon{5};
    CKeyOption m_savedKeys;
    decltype(g_bInMaze) m_savedInMaze{};
    decltype(g_nCurrentMazeKind) m_savedMazeKind{};
};

TEST_F(SkillSlotRefresh, ATypeFiveSkillShowsTheSlotStatesAtOnceAnotherWaitsForTheBar) {
    struct Case {
        const char* name;
        int group;
        bool refreshed;
    };
    for (const Case& c : {Case{"type 5", 0, true}, Case{"plain", 1, false}}) {
        SCOPED_TRACE(c.name);
        // Group 2's skill was used a moment ago (the server's answer started
        // its cool-down); the bar has not refreshed since.
        list().StartCoolTime(CTableManager::FindSkill(kOther), 0, false);
        player().SetInputFlags(8);
        const int before = SkillUsesSent();
        PressGroupKey(c.group);
        ASSERT_EQ(SkillUsesSent(), before + 1);
        const std::vector<std::string> shown = Calls("SetHotKeyState");
        EXPECT_EQ(std::find(shown.begin(), shown.end(), "SetHotKeyState(2, 1)") != shown.end(), c.refreshed);
        player().EndSkill();
        list().ClearCoolTimesOfKind(0);
        CMyPlayer::SetPendingSkill(0);
        m_quick->Update(1.0f);
        UiMovie::ClearJournal();
    }
}

}  // namespace
}  // namespace skill_slot_refresh_test
