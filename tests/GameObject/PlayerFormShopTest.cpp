// Objects that stand for a player: the monster form (made under the given
// object ID, the player untouchable behind it; the local player's form
// reported on the wire), the placed objects of class 2, and the personal
// shop's vending machine with its title.
#include <gtest/gtest.h>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CPersonalShopObject.h"
#include "GamePlugin/CDebugLog.h"
#include "MyPlayerFixture.h"
#include "GamePlugin/ActionBuffer.h"
#include "PlayerFixture.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_UI_STRING.h"

namespace regtest {
namespace {

constexpr int kFormMonster = 400;
constexpr std::uint32_t kFormObject = 8800;

int CountLog(const std::string& text) {
    int n = 0;
    for (const std::string& line : CDebugLog::GetHistory()) n += line.find(text) != std::string::npos;
    return n;
}

template <class Fixture>
void LoadFormMonster(Fixture& test) {
    TB_MONSTER_PARTS parts{};
    parts.key = 7;
    parts.modelName = L"MOB_Wolf";
    test.template Load<TB_MONSTER_PARTS>("tb_Monster_Parts", {parts});
    TB_MONSTER row{};
    row.key = kFormMonster;
    row.resourceName = L"MOB_Wolf";
    row.partsId = 7;
    row.scale = 1.0f;
    row.physicsRadius = 30;
    row.physicsHeight = 180;
    test.template Load<TB_MONSTER>("tb_Monster", {row});
}

class PlayerForm : public PlayerTest {
public:
    template <class Row>
    void Load(const char* name, const std::vector<Row>& rows) {
        LoadRows<Row>(name, rows);
    }
};

TEST_F(PlayerForm, RemovingAFormThatWasNeverMadeStillFadesThePlayerBackIn) {
    CPlayer* player = NewPlayer(5);
    player->SetCollisionEnable(false);
    player->SetInvincibleActor(1);
    EXPECT_FALSE(player->SetMonsterForm(hkvVec3(), 0, 0, 1.0f, 0.5f, nullptr, false));
    EXPECT_TRUE(player->GetAlphaFade().active);
    EXPECT_FLOAT_EQ(player->GetAlphaFade().from, 0.0f);
    EXPECT_FLOAT_EQ(player->GetAlphaFade().to, 1.0f);
    EXPECT_FLOAT_EQ(player->GetAlphaFade().duration, 0.2f);
    EXPECT_TRUE(player->IsCollisionEnable());
    EXPECT_FALSE(player->IsInvincibleActor());
}

TEST_F(PlayerForm, AFormIsMadeUnderTheGivenIdAndThePlayerHidesBehindIt) {
    LoadFormMonster(*this);
    CPlayer* player = NewPlayer(5);
    EXPECT_TRUE(player->SetMonsterForm(hkvVec3(10, 0, 0), kFormObject, kFormMonster, 1.0f, 0.5f, "Roar", true));
    CMonster* form = player->GetMonsterForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetID(), kFormObject);
    EXPECT_EQ(m_registry->GetMoverObject(kFormObject), form);
    EXPECT_FALSE(player->IsCollisionEnable());
    EXPECT_TRUE(player->IsInvincibleActor());
    EXPECT_TRUE(player->GetMonsterFormHidesPlayer());
    EXPECT_FLOAT_EQ(player->GetAlphaFade().to, 0.0f);
    // A target alpha of 1 fades the form in from 0; another fades it down from 1.
    EXPECT_FLOAT_EQ(form->GetAlphaFade().from, 0.0f);
    EXPECT_FLOAT_EQ(form->GetAlphaFade().to, 1.0f);
    EXPECT_TRUE(form->IsBattleStance());

    player->SetMonsterForm(hkvVec3(), 0, 0, 1.0f, 0.0f, nullptr, false);
    EXPECT_EQ(player->GetMonsterForm(), nullptr);
    EXPECT_EQ(m_registry->GetMoverObject(kFormObject), nullptr);
    EXPECT_TRUE(player->IsCollisionEnable());
    EXPECT_FALSE(player->GetMonsterFormHidesPlayer());

    EXPECT_FALSE(player->SetMonsterForm(hkvVec3(), kFormObject, kFormMonster, 0.5f, 0.5f, nullptr, false));
    ASSERT_NE(player->GetMonsterForm(), nullptr);
    EXPECT_FLOAT_EQ(player->GetMonsterForm()->GetAlphaFade().from, 1.0f);
    EXPECT_FLOAT_EQ(player->GetMonsterForm()->GetAlphaFade().to, 0.5f);
}

TEST_F(PlayerForm, AFailedFormLogsAndLeavesThePlayerTouchableAndVisible) {
    CPlayer* player = NewPlayer(5);
    EXPECT_FALSE(player->SetMonsterForm(hkvVec3(), kFormObject, 777, 1.0f, 0.5f, nullptr, true));
    EXPECT_EQ(CountLog("Can't create monster>> 777."), 1);
    EXPECT_EQ(player->GetMonsterForm(), nullptr);
    EXPECT_TRUE(player->IsCollisionEnable());
    EXPECT_FALSE(player->IsInvincibleActor());
    EXPECT_FALSE(player->GetAlphaFade().active);
    EXPECT_FLOAT_EQ(player->GetAlpha(), 1.0f);
    EXPECT_FALSE(player->GetMonsterFormHidesPlayer());
}

// ---- The personal shop ----------------------------------------------------------

// The head-up display's shop entries.
class ShopDisplays : public RecordingPlayerNeighbours {
public:
    using RecordingPlayerNeighbours::RecordingPlayerNeighbours;
    void CreateShopDisplay(std::uint32_t id, float height) override {
        created.push_back({id, height});
        displays.insert(id);
    }
    void SetShopDisplayInfo(std::uint32_t id, const std::wstring& title, const std::wstring& name,
                            int relation) override {
        (void)id;
        infos.push_back({title, name, relation});
    }
    struct Info {
        std::wstring title, name;
        int relation;
        bool operator==(const Info&) const = default;
    };
    std::vector<std::pair<std::uint32_t, float>> created;
    std::vector<Info> infos;
};

class PlayerShop : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        auto text = [](std::uint32_t key, const wchar_t* value) {
            TB_UI_STRING row{};
            row.key = key;
            row.text = value;
            return row;
        };
        LoadRows<TB_UI_STRING>("tb_UI_String", {text(3051, L"{0}'s shop"), text(3072, L"Preparing")});
        displays.Install();
    }
    ShopDisplays displays{m_journal};
};

TEST_F(PlayerShop, TheMachineIsMadeOnceAndCrossFadedWithThePlayer) {
    CPlayer* player = NewPlayer(5);
    player->SetNameW(L"Ann");
    player->SetPersonalShopState(2);
    player->SetPersonalShopShown(1);
    CPersonalShopObject* shop = player->GetPersonalShopObject();
    ASSERT_NE(shop, nullptr);
    EXPECT_STREQ(shop->GetNameW(), L"Ann's shop");
    EXPECT_EQ(shop->GetPosition(), player->GetPosition());
    ASSERT_EQ(displays.created.size(), 1u);
    EXPECT_FLOAT_EQ(displays.created[0].second, 175.0f + 60.0f);
    EXPECT_FLOAT_EQ(shop->GetAlphaFade().to, 1.0f);
    EXPECT_FLOAT_EQ(shop->GetAlphaFade().duration, 0.1f);
    EXPECT_FLOAT_EQ(player->GetAlphaFade().to, 0.0f);
    EXPECT_FLOAT_EQ(player->GetAlphaFade().duration, 0.1f);

    player->SetPersonalShopShown(0);
    EXPECT_EQ(player->GetPersonalShopObject(), shop);  // not made again
    EXPECT_EQ(displays.created.size(), 1u);
    EXPECT_FLOAT_EQ(player->GetAlphaFade().to, 1.0f);
    EXPECT_FLOAT_EQ(shop->GetAlphaFade().to, 0.0f);
}

TEST_F(PlayerShop, TheTitleFollowsTheShopState) {
    CPlayer* player = NewPlayer(5);
    // State 1 changes nothing at once.
    player->ApplyPersonalShopInfo(1, L"Cheap swords");
    EXPECT_EQ(player->GetPersonalShopObject(), nullptr);
    displays.displays.insert(5);
    player->UpdatePersonalShopTitle();
    ASSERT_EQ(displays.infos.size(), 1u);
    EXPECT_EQ(displays.infos[0].title, L"Preparing");
    EXPECT_EQ(displays.infos[0].relation, 1);

    player->ApplyPersonalShopInfo(2, L"Cheap swords");
    EXPECT_NE(player->GetPersonalShopObject(), nullptr);
    EXPECT_EQ(displays.infos.back().title, L"Cheap swords");

    player->SetPersonalShopState(0);
    const std::size_t shown = displays.infos.size();
    player->UpdatePersonalShopTitle();
    EXPECT_EQ(displays.infos.size(), shown);
    EXPECT_EQ(player->GetPersonalShopTitle(), L"");
}

// ---- The local player's form and placed objects ------------------------------------

class MyForm : public MyPlayerWireTest {
public:
    template <class Row>
    void Load(const char* name, const std::vector<Row>& rows) {
        LoadRows<Row>(name, rows);
    }
    // The requests of main and sub sent so far (a frame sends what is queued).
    std::vector<Request> Of(std::uint8_t main, std::uint8_t sub) {
        Frame();
        std::vector<Request> out;
        for (const Request& r : Requests())
            if (r.main == main && r.sub == sub) out.push_back(r);
        return out;
    }
};

TEST_F(MyForm, TheCameraFollowsTheFormAndTheFormReportsAStopThenAMove) {
    LoadFormMonster(*this);
    me->ClearActionJournal();
    me->SetMonsterForm(hkvVec3(), kFormObject, kFormMonster, 1.0f, 0.2f, nullptr, true);
    CMonster* form = me->GetMonsterForm();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(Actions().empty());
    EXPECT_EQ(Actions().back(), (CMyPlayer::ActionCall{"CameraTarget", static_cast<int>(kFormObject)}));

    me->SendMonsterFormMove(true);  // standing: a stop for the form
    const std::vector<Request> stops = Of(5, 3);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].frame.View().Read<std::uint32_t>(), kFormObject);

    form->SetMovePosition(300.0f, 400.0f);
    form->SetMoving(true);
    me->SendMonsterFormMove(true);
    me->SendMonsterFormMove(true);  // the same target: nothing new
    const std::vector<Request> moves = Of(5, 1);
    ASSERT_EQ(moves.size(), 1u);
    XPacket view = moves[0].frame.View();
    EXPECT_EQ(view.Read<std::uint32_t>(), kFormObject);

    me->ClearActionJournal();
    me->SetMonsterForm(hkvVec3(), 0, 0, 1.0f, 0.2f, nullptr, false);
    ASSERT_FALSE(Actions().empty());
    EXPECT_EQ(Actions().front(), (CMyPlayer::ActionCall{"CameraTarget", static_cast<int>(kMe)}));
}

// The player's own think reports the form it drives: the form's move goes
// out under the form's id, never under the player's. (The movement keys
// drive the form: without one held the key check stops it, as it stops a
// driven vehicle, so the key is held here.)
TEST_F(MyForm, TheThinkReportsTheDrivenFormsMovesForIt) {
    LoadFormMonster(*this);
    me->SetMonsterForm(hkvVec3(), kFormObject, kFormMonster, 1.0f, 0.2f, nullptr, true);
    CMonster* form = me->GetMonsterForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->IsLocalControl());
    form->SetMovePosition(-520.0f, 760.0f);
    form->SetMoving(true);
    KeyDown(kD);
    for (int i = 0; i < 30; ++i) Frame();
    KeyUp(kD);
    const std::vector<Request> moves = Of(5, 1);
    ASSERT_FALSE(moves.empty());
    for (const Request& move : moves) EXPECT_EQ(move.frame.View().Read<std::uint32_t>(), kFormObject);
}

// The held forward key drives the form, not the player: the form walks
// along the camera's look and its moves go out under its id; the release
// stops it. The player stays with the form.
TEST_F(MyForm, TheHeldForwardKeyDrivesTheFormAndItsReleaseStopsIt) {
    LoadFormMonster(*this);
    me->SetMonsterForm(hkvVec3(), kFormObject, kFormMonster, 1.0f, 0.2f, nullptr, true);
    CMonster* form = me->GetMonsterForm();
    ASSERT_NE(form, nullptr);
    KeyDown(kW);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(form->IsMoving());
    EXPECT_GT(form->GetMovePosition().y, 1.0f);
    EXPECT_NEAR(form->GetMovePosition().x, 0.0f, 1e-3f);
    const std::vector<Request> moves = Of(5, 1);
    ASSERT_FALSE(moves.empty());
    for (const Request& move : moves) EXPECT_EQ(move.frame.View().Read<std::uint32_t>(), kFormObject);
    KeyUp(kW);
    Frame();
    EXPECT_FALSE(form->IsMoving());
}

// The keep-moving event (kind 14) of a busy player that drives a form walks
// the form on, at the form's speed; the player's own motion stays.
TEST_F(MyForm, KeepMovingWalksTheDrivenFormOn) {
    LoadFormMonster(*this);
    me->SetMonsterForm(hkvVec3(), kFormObject, kFormMonster, 1.0f, 0.2f, nullptr, true);
    CMonster* form = me->GetMonsterForm();
    ASSERT_NE(form, nullptr);
    me->SetStatus(CMoverEx::ST_ACTION);
    const int ownMotion = me->GetCurMotion();
    form->SetStoredMoveSpeed(0.0f);
    me->SetStoredMoveSpeed(-1.0f);
    KeyDown(kW);
    tagACTION_BUFFER e;
    e.Reset();
    e.byKind = 14;
    e.PushFloat(0.2f);
    me->ActionBufferProcess(e);
    ASSERT_GT(form->CalcMoveSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(form->GetStoredMoveSpeed(), form->CalcMoveSpeed());
    EXPECT_FLOAT_EQ(me->GetStoredMoveSpeed(), -1.0f);
    EXPECT_EQ(me->GetCurMotion(), ownMotion);
    KeyUp(kW);
}

TEST_F(MyForm, ClassTwoKeepsTwoPlacedObjectsAndRefusesAThird) {
    LoadFormMonster(*this);
    // The objects of a placement skill (type 2) take a place; others do not.
    TB_SKILL placing{}, other{};
    placing.key = 7100, placing.type = 2;
    other.key = 7200, other.type = 3;
    LoadRows<TB_SKILL>("tb_Skill", {placing, other});
    me->SetClass(2);
    CMonster* objects[4];
    for (int i = 0; i < 4; ++i) {
        objects[i] = m_registry->CreateMonster(hkvVec3(), 9000 + i, kFormMonster, nullptr, nullptr);
        ASSERT_NE(objects[i], nullptr);
        objects[i]->SetCurSkillRow(i == 3 ? 7200 : 7100);
    }
    me->RegisterPlacedObject(objects[3]);
    EXPECT_EQ(me->GetPlacedObjectID(0), CPlayer::kNoObject);
    EXPECT_TRUE(me->CanPlaceObject());
    me->RegisterPlacedObject(objects[0]);
    me->RegisterPlacedObject(objects[1]);
    EXPECT_FALSE(me->CanPlaceObject());
    me->RegisterPlacedObject(objects[2]);
    EXPECT_EQ(me->GetPlacedObjectID(0), 9000u);
    EXPECT_EQ(me->GetPlacedObjectID(1), 9001u);
    ASSERT_TRUE(m_registry->DestroyMonster(9000));  // the first object goes: its place is free
    EXPECT_TRUE(me->CanPlaceObject());
    me->RegisterPlacedObject(objects[2]);
    EXPECT_EQ(me->GetPlacedObjectID(0), 9002u);
}

}  // namespace
}  // namespace regtest
