// What reaches a defensive weapon from outside: the server's ride notices
// (23, 66 and 23, 68) make the named player the rider or stop it being one,
// and notices naming no player, no weapon or a short body change nothing;
// the scene's pick hands a released left click to the weapon.
#include <span>

#include "GameObject/Objects/CDefensiveWeaponObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "RegistryFixture.h"
#include "Scene/PlayScene.h"
#include "System/General.h"

namespace regtest::defensive_weapon_ride_notice_test {
namespace {

constexpr std::uint32_t kMe = 7;
constexpr std::uint32_t kOther = 8;
constexpr std::uint32_t kMonster = 30;
constexpr std::uint32_t kWeapon = 40;
constexpr std::uint32_t kSecondWeapon = 41;

// Each object is registered under its own id, so a notice can name a real object of the wrong kind
// (the monster, 30) as well as an id nobody has (99). The second weapon shows that a notice
// touches just the weapon it names.
class DefensiveWeaponRideNotice : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        AddMyPlayer(kMe);
        Add<CPlayer>("CPlayer", kOther);
        Add<CMonster>("CMonster", kMonster);
        weapon = Add<CDefensiveWeaponObject>("CDefensiveWeaponObject", kWeapon);
        second = Add<CDefensiveWeaponObject>("CDefensiveWeaponObject", kSecondWeapon);
    }
    // Hands the notice (player id, weapon id; a short body when cut) to the
    // scene's handler of its key.
    void Deliver(std::uint8_t sub, std::uint32_t player, std::uint32_t target, bool cut = false) {
        XPacket built(23, sub);
        built.Write<std::uint32_t>(player);
        if (!cut) built.Write<std::uint32_t>(target);
        // The packet is turned into bytes and read back through a second one, so the handler reads
        // the body as it would from the wire. Keeping the bytes in a named local holds the span
        // valid for the whole handler call.
        const nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(23, sub));
        // A failed assertion leaves Deliver but not the calling test, which goes on. It stands
        // before the call because calling through a null member pointer is undefined.
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }

    PlayScene scene;
    CDefensiveWeaponObject* weapon = nullptr;
    CDefensiveWeaponObject* second = nullptr;
};

TEST_F(DefensiveWeaponRideNotice, EnterSetsTheRiderAndLeaveClearsIt) {
    Deliver(66, kOther, kWeapon);
    EXPECT_EQ(weapon->GetRiderID(), kOther);
    EXPECT_EQ(second->GetRiderID(), 0u);
    Deliver(66, kMe, kSecondWeapon);
    EXPECT_EQ(second->GetRiderID(), kMe);
    Deliver(68, kOther, kWeapon);
    EXPECT_EQ(weapon->GetRiderID(), 0u);
    EXPECT_EQ(second->GetRiderID(), kMe) << "only the named weapon lets go";
}

TEST_F(DefensiveWeaponRideNotice, NoticesOfTheWrongObjectsOrCutShortChangeNothing) {
    struct Case {
        const char* name;
        std::uint32_t player;
        std::uint32_t target;
        bool cut;
    };
    const Case cases[] = {
        {"a monster as the player", kMonster, kWeapon, false},
        {"an unknown player", 99, kWeapon, false},
        {"a monster as the weapon", kMe, kMonster, false},
        {"an unknown weapon", kMe, 99, false},
        {"a body without the weapon id", kMe, kWeapon, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each half starts from the state its notice would change: ridden before the leave (68),
        // free before the enter (66). Started the other way round, a notice that wrongly took
        // effect would go unseen.
        weapon->SetRider(kOther);
        Deliver(68, c.player, c.target, c.cut);
        EXPECT_EQ(weapon->GetRiderID(), kOther);
        weapon->SetRider(0);
        Deliver(66, c.player, c.target, c.cut);
        EXPECT_EQ(weapon->GetRiderID(), 0u);
    }
}

TEST_F(DefensiveWeaponRideNotice, AReleasedClickOverTheWeaponIsItsPick) {
    CGeneral::GetInstance().m_iTestClient = 1;  // the pick rides at once
    VTypedObject plain;
    struct Case {
        const char* name;
        VTypedObject* object;
        bool pressed;
        int button;
        bool answer;
        std::uint32_t rider;
    };
    // The answer and the ride are separate results. The answer is false for no object or a press
    // and true for a release over an object, even when the button is not 100 or the object is no
    // weapon; the rider becomes 7 just for the released 100 over the weapon.
    const Case cases[] = {
        {"no object", nullptr, false, 100, false, 0},
        {"a press", weapon, true, 100, false, 0},
        {"another button", weapon, false, 101, true, 0},
        {"no button", weapon, false, -1, true, 0},
        {"not a character", &plain, false, 100, true, 0},
        {"a right click (not a ride)", weapon, false, 102, true, 0},
        {"a left click", weapon, false, 100, true, kMe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weapon->SetRider(0);
        EXPECT_EQ(scene.SetPickedObject(c.object, c.pressed, c.button), c.answer);
        EXPECT_EQ(weapon->GetRiderID(), c.rider);
    }
    // The setting lives in a singleton that outlasts the test, so it is put back by hand. The
    // EXPECT checks above do not end the test early, so this line is reached when they fail.
    CGeneral::GetInstance().m_iTestClient = 0;
}

}  // namespace
}  // namespace regtest::defensive_weapon_ride_notice_test
