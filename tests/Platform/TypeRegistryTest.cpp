// Engine type records: registration, lookup and creation by name, type tests,
// and the records of the game's object classes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/VAction.h"
#include "Engine/VType.h"
#include "Engine/VisBaseEntity.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "System/LoadTimeObjects.h"

namespace {

// Checks the engine's type registry by class name, first for the game's object classes and then
// for a small local type. Each table case holds a class name, its direct base and the variable
// list name its record must carry, and GameClassTest runs once for each. Lookups of game classes
// need RunLoadTimeRegistrations first, so both the fixture and the player test call it. LocalType
// is registered and removed inside one test, which leaves the shared registry at its earlier
// count.
struct GameClassCase {
    const char* name;
    const char* base;
    const char* varList;
};

// The game object classes known to the engine, with their bases.
constexpr GameClassCase kGameClasses[] = {
    {"CLogicCamera_cl", "VisBaseEntity_cl", "CLogicCamera_cl"},
    {"CAkashicObject", "CMoverEx", "CAkashicObject Class"},
    {"CDefensiveWeaponObject", "CMonster", "CDefensiveWeaponObject Class"},
    {"CGachaEffectObject", "CMoverEx", "CGachaEffectObject Class"},
    {"CInteractiveObject", "CMoverEx", "CInteractiveObject Class"},
    {"CDropObject", "VisBaseEntity_cl", "CDropObject Class"},
    {"CMonster", "CMoverEx", "CMonster Class"},
    {"CMoverEx", "CMover", "CMoverEx Class"},
    {"CMyPlayer", "CPlayer", "CMyPlayer Class"},
    {"CNpc", "CMoverEx", "CNpc Class"},
    {"CPersonalShopObject", "CMoverEx", "CPersonalShopObject Class"},
    {"CPlayer", "CMoverEx", "CPlayer Class"},
    {"CSocialItemObject", "CMoverEx", "CSocialItemObject Class"},
};

class GameClassTest : public testing::TestWithParam<GameClassCase> {
protected:
    // Runs before each case, so in a full run the registration is repeated in one process and must
    // put up with that.
    void SetUp() override { RunLoadTimeRegistrations(); }
};

TEST_P(GameClassTest, CreatedByNameWithItsRecord) {
    const GameClassCase& c = GetParam();
    const VType* type = VTypeManager::FindType(c.name);
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->m_pBaseClass, nullptr);
    // Only the direct base is compared here; for CMyPlayer that is CPlayer, and its further
    // ancestors are covered by the IsOfType checks below.
    EXPECT_STREQ(type->m_pBaseClass->m_lpszClassName, c.base);
    EXPECT_STREQ(type->m_lpszVarListName, c.varList);
    EXPECT_EQ(type->m_wSchemaId, 0xFFFF);
    EXPECT_EQ(type->m_pModule, &GetEngineModule());
    EXPECT_GE(type->m_iObjectSize, sizeof(VisBaseEntity_cl));
    for (std::uintptr_t word : type->m_reserved) EXPECT_EQ(word, 0u);

    // The test owns the created object, which is deleted through its base class pointer.
    std::unique_ptr<VTypedObject> object(VTypeManager::CreateObject(c.name));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetTypeId(), type);
    EXPECT_TRUE(object->IsOfType(c.base));
    EXPECT_TRUE(object->IsOfType(V_RUNTIME_CLASS(VisBaseEntity_cl)));
    EXPECT_TRUE(object->IsOfType(V_RUNTIME_CLASS(VTypedObject)));
}

// The class name becomes the test's name suffix, so the names in the table must be unique.
INSTANTIATE_TEST_SUITE_P(LoadTime, GameClassTest, testing::ValuesIn(kGameClasses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TypeRegistry, LocalPlayerIsAPlayerAndAMover) {
    RunLoadTimeRegistrations();
    std::unique_ptr<VTypedObject> object(VTypeManager::CreateObject("CMyPlayer"));
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsOfType("CPlayer"));
    EXPECT_TRUE(object->IsOfType(VTypeManager::FindType("CMoverEx")));
    EXPECT_TRUE(object->IsOfType("CMover"));
    // CMonster and CPlayer both derive from CMoverEx, so a shared base must not make siblings
    // match.
    EXPECT_FALSE(object->IsOfType("CMonster"));
    // The cast selects the overload that takes a record, since a bare nullptr would fit the one
    // taking a name as well.
    EXPECT_FALSE(object->IsOfType(static_cast<const VType*>(nullptr)));
    EXPECT_NE(dynamic_cast<CMyPlayer*>(object.get()), nullptr);

    std::unique_ptr<VTypedObject> drop(VTypeManager::CreateObject("CDropObject"));
    ASSERT_NE(drop, nullptr);
    EXPECT_FALSE(drop->IsOfType("CMoverEx"));
}

struct LocalType : VTypedObject {
    V_DECLARE_DYNAMIC(LocalType)
};
V_IMPLEMENT_DYNAMIC(LocalType, VTypedObject, &GetEngineModule())

TEST(TypeRegistry, LookupsAndRefusals) {
    EXPECT_EQ(VTypeManager::FindType("NoSuchClass"), nullptr);
    EXPECT_EQ(VTypeManager::CreateObject("NoSuchClass"), nullptr);
    EXPECT_EQ(VTypeManager::FindType(nullptr), nullptr);
    EXPECT_FALSE(VTypeManager::RegisterType(nullptr));

    // A class without a factory is found but not created.
    const std::size_t before = VTypeManager::GetTypeCount();
    ASSERT_TRUE(V_REGISTER_CLASS(LocalType));
    EXPECT_TRUE(V_REGISTER_CLASS(LocalType));  // the same record again: no change
    EXPECT_EQ(VTypeManager::GetTypeCount(), before + 1);
    EXPECT_EQ(VTypeManager::FindType("LocalType"), V_RUNTIME_CLASS(LocalType));
    EXPECT_EQ(VTypeManager::CreateObject("LocalType"), nullptr);

    // Another record under a taken name is refused.
    VType impostor = LocalType::classLocalType;
    // The copy has the same name and contents but another address, so a record's identity is its
    // pointer.
    EXPECT_FALSE(VTypeManager::RegisterType(&impostor));
    EXPECT_EQ(VTypeManager::FindType("LocalType"), V_RUNTIME_CLASS(LocalType));

    VTypeManager::UnregisterType(V_RUNTIME_CLASS(LocalType));
    EXPECT_EQ(VTypeManager::FindType("LocalType"), nullptr);
    EXPECT_EQ(VTypeManager::GetTypeCount(), before);
    // An index past the end gives null.
    EXPECT_EQ(VTypeManager::GetType(before + 10), nullptr);
}

}  // namespace
