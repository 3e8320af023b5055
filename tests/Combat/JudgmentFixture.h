#pragma once
// Fixture of the attack-judgment tests: the registry fixture with a local
// player (id 7) at the origin facing -y, movers placed around it, a fresh
// attack judgment and skill row, the skill list and blackboard cleared, the
// skill entities' own flight off, and test-client mode on.
#include <cstdint>
#include <string>
#include <vector>

#include "Combat/AttackJudgment.h"
#include "Combat/CMySkillList.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/RegistryFixture.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/GameProjectile.h"
#include "Table/Rows/TB_SKILL.h"

namespace judgetest {

class JudgmentTest : public regtest::RegistryTest {
protected:
    static constexpr std::uint32_t kMe = 7;
    void SetUp() override;
    void TearDown() override;

    // A monster (or player) at the point, visible, with a hit cylinder of
    // radius 0 so the area test reads its position.
    CMonster* AddMonster(std::uint32_t id, hkvVec3 at);
    CPlayer* AddPlayer(std::uint32_t id, hkvVec3 at);
    // The blackboard ids of the first `count` entries.
    std::vector<std::uint32_t> Targets(int count) const;
    // The live entities of a class, in creation order.
    template <class T>
    static std::vector<T*> Entities(const char* className);

    CMySkillList& list = CMySkillList::GetInstance();
    CMyPlayer* me = nullptr;
    AttackJudgmentTrigger trigger;
    TB_SKILL skill{};
    std::uint8_t count = 0;
};

template <class T>
std::vector<T*> JudgmentTest::Entities(const char* className) {
    std::vector<T*> out;
    for (int i = 0; i < VisGame_cl::GetEntityCount(); ++i) {
        VisBaseEntity_cl* e = VisGame_cl::GetEntity(i);
        if (e && !e->IsRemoved() && std::string(e->GetTypeId()->m_lpszClassName) == className)
            out.push_back(static_cast<T*>(e));
    }
    return out;
}

}  // namespace judgetest
