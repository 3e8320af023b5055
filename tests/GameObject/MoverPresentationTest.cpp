// What a player sees of a mover's effects: link effects on bones or on the
// mover, effect rows that become particles or attached meshes, the buffs'
// effects, auras, hit effects and holding. Observed through the particle
// component, the mesh attachments, the appearance journal and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Combat/MeshAttachmentManager.h"
#include "Combat/VDamageVisualizer.h"
#include "Engine/VisFile.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GameParticle.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Manager/CMyBroachManager.h"
#include "Support/BroachSetRows.h"
#include "Support/CameraFileRoot.h"
#include "RegistryFixture.h"
#include "Table/Rows/AllRows.h"

namespace {

using Lines = std::vector<std::string>;

// Whether a line holds the text.
bool Has(const Lines& lines, const std::string& text) {
    // The match is a plain substring search, so a caller can look for one part of a journal line
    // without knowing the handle number in it. An empty list gives false.
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// The id also shows up as text: the journal names the mover by it, as in "AnimPause 77", so
// changing it means changing those expected lines too.
constexpr std::uint32_t kMonsterId = 77;
// The id given to the local player where a test adds one. It must differ from the other ids used
// as owners or attackers, such as 9, because the own-only cases turn on that difference.
constexpr std::uint32_t kMeId = 5;
// Written into the monster's row as a 16-bit whole number and compared as a float afterwards, so a
// fractional value would be cut off on the way in and fail the comparison.
constexpr float kLinkHeight = 30.0f;

// A tb_ResVFX row: effect or model name, mesh flag, bone, attach, update
// rotation, offset, looping, own-only, animation.
TB_RESVFX Vfx(std::uint16_t id, const wchar_t* name, std::uint8_t mesh, const wchar_t* bone, std::uint8_t attach,
              bool looping, bool ownOnly = false, std::int16_t dx = 0, const wchar_t* anim = L"0") {
    // Columns that are not set below stay zero through the value initialisation, so a test depends
    // only on what its row names.
    TB_RESVFX row{};
    row.key = id;
    row.effectName = name;
    row.meshEffect = mesh;
    row.animName = anim;
    row.boneName = bone;
    row.attach = attach;
    row.updateRotation = 1;
    // Only the x part of the offset can be chosen. That is enough to see an offset turn with a
    // yaw, since x and y then both change.
    row.offset[0] = dx;
    row.looping = looping ? 1 : 0;
    row.ownOnly = ownOnly ? 1 : 0;
    return row;
}

// A tb_Buff row with its three active and end effects.
TB_BUFF Buff(std::uint16_t id, std::uint16_t effectType, std::initializer_list<std::uint16_t> active,
             std::initializer_list<std::uint16_t> end = {}) {
    // The buff is given a duration far longer than any test needs, so a slot expires only where a
    // test sets its remaining time itself.
    TB_BUFF row{};
    row.key = id;
    row.effectKind = effectType;
    row.level = 1;
    row.effectValueMs = 10000;
    row.animName = L"0";
    row.soundName = L"0";
    // Places that a list does not fill stay 0, and a 0 place yields no effect: Buff(10, 2, {1, 5})
    // leaves the third active effect 0, and its slot then holds handle -1 there. Each list holds
    // at most three ids.
    std::uint16_t a[3] = {}, e[3] = {};
    int i = 0;
    for (std::uint16_t v : active) a[i++] = v;
    i = 0;
    for (std::uint16_t v : end) e[i++] = v;
    row.activeEffect1 = a[0], row.activeEffect2 = a[1], row.activeEffect3 = a[2];
    row.endEffect1 = e[0], row.endEffect2 = e[1], row.endEffect3 = e[2];
    return row;
}

// Gives each test one monster, number 77, at (100,0,0) with table row 300 and a particle component
// of its own. The x of 100 keeps world positions apart from offsets relative to the mover: an
// effect 40 ahead reads 140 in the journal, not 40. The journal, the mesh attachments and the
// brooch list are shared by the whole process, so they are reset around each test.
class PresentationTest : public regtest::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // The journal is static state, so it is switched on and emptied before the monster exists.
        // Lines left by an earlier test would otherwise count in the exact comparisons below.
        AppearanceJournal::Enable(true);
        AppearanceJournal::Clear();
        TB_MONSTER row{};
        row.key = 300;
        // A scale other than 1 makes it visible that the row's value reached the particle or the
        // mesh, because an effect left at its default scale would not read 1.5.
        row.linkEffectScale = 1.5f;
        row.linkEffectOffsetZ = static_cast<std::int16_t>(kLinkHeight);
        LoadRows<TB_MONSTER>("tb_Monster", {row});
        // The tests refer to these rows by number: 1, 3, 4 and 5 loop, 2 and 6 play once, 3 is
        // own-only, 4 is a mesh and 5 carries the x offset of 10. Changing one row changes the
        // expected files and counts of several tests.
        LoadRows<TB_RESVFX>("tb_ResVFX", {Vfx(1, L"FX/Loop", 0, L"Fx_Head", 1, true),
                                          Vfx(2, L"FX/Once", 0, L"0", 1, false),
                                          Vfx(3, L"FX/Own", 0, L"", 1, true, true),
                                          Vfx(4, L"Mesh/Wing", 1, L"Fx_Back", 1, true, false, 0, L"Flap"),
                                          Vfx(5, L"FX/Ahead", 0, L"", 1, true, false, 10),
                                          Vfx(6, L"FX/End", 0, L"", 1, false)});
        monster = Add<CMonster>("CMonster", kMonsterId, hkvVec3(100.0f, 0.0f, 0.0f));
        // The second argument names the row in tb_Monster. The row has to be loaded and this id
        // set before SetupFromMonsterTable, which takes the link scale and link height from it.
        monster->InitialObjectInfo(kMonsterId, 300, "M");
        monster->SetupFromMonsterTable();
        particles = new VCharacterParticleComponent("FXs\\M.XML");
        monster->AddComponent(particles);
    }
    void TearDown() override {
        // The manager is a singleton, so attachments made under monster 77 would still be found by
        // the next test, which uses the same id.
        MeshAttachmentManager::GetInstance().Clear();
        // Loading an empty list undoes what the brooch test set up, so buff ids are ordinary ones
        // again for the tests that follow.
        qmtest::LoadBroachSetBuffs({});
        AppearanceJournal::Enable(false);
        RegistryTest::TearDown();
    }
    static Lines Journal(const std::string& prefix) { return AppearanceJournal::LinesStartingWith(prefix); }
    // The effect file of a particle handle, empty when it is not registered.
    std::string FileOf(int handle) const {
        // Only registered particles are searched, so an empty result means that the handle was
        // removed or never made. The tests use this to prove that an effect is gone.
        for (const auto& p : particles->GetExtraParticles())
            if (p.handle == handle) return static_cast<GameParticle_cl*>(p.entity)->GetEffectFile();
        return {};
    }
    const GameParticle_cl* ParticleOf(int handle) const {
        for (const auto& p : particles->GetExtraParticles())
            if (p.handle == handle) return static_cast<GameParticle_cl*>(p.entity);
        return nullptr;
    }

    CMonster* monster = nullptr;
    // The component that the handle lookups read. A test that removes it from the monster sets
    // this to null as well, and must not call FileOf or ParticleOf afterwards, since both go
    // through the pointer.
    VCharacterParticleComponent* particles = nullptr;
};

// ---- Link effects ---------------------------------------------------------------

TEST_F(PresentationTest, LinkEffectAttachesToTheMoverWithTheLinkHeightForAZeroOffset) {
    // The request keeps its default attach value and a zero offset here. The later steps change
    // one or two fields of the same object, so each step also carries the settings of the one
    // before.
    CMoverEx::LinkEffectRequest request;
    request.effect = "FX/Glow";
    request.bone = "0";  // "0" is no bone
    request.first = 2.0f;
    const int handle = monster->CreateLinkEffect(request);
    ASSERT_GT(handle, 0);
    const GameParticle_cl* particle = ParticleOf(handle);
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->GetEffectFile(), "FX/Glow.xml");
    // Kind 2 is an effect attached to the mover itself and kind 0 one that is not attached, as the
    // later steps show.
    EXPECT_EQ(particle->GetAttachKind(), 2);
    // The request's offset is zero, so the height comes from the monster's row: 30 on z.
    EXPECT_FLOAT_EQ(particle->GetAttachOffset().z, kLinkHeight);
    EXPECT_FLOAT_EQ(particle->GetParticleScale(), 1.5f);
    EXPECT_FLOAT_EQ(particles->GetExtraParticles().back().first, 2.0f);
    // The name "0" counts as no bone at all, so no search fails and nothing is logged, unlike the
    // unknown name used next.
    EXPECT_TRUE(LogLinesWith("Not found bone").empty());

    // A given offset stays; a bone the mover lacks falls back to the mover, logged.
    request.bone = "Fx_Nowhere";
    request.offset = hkvVec3(0.0f, 5.0f, 0.0f);
    const int second = monster->CreateLinkEffect(request);
    EXPECT_EQ(ParticleOf(second)->GetAttachKind(), 2);
    EXPECT_FLOAT_EQ(ParticleOf(second)->GetAttachOffset().y, 5.0f);
    EXPECT_EQ(LogLinesWith("CreateLinkEffect>> Not found bone : Fx_Nowhere.").size(), 1u);

    // An unattached effect is placed at the mover plus the offset.
    request.attach = 0;
    request.bone.clear();
    const int placed = monster->CreateLinkEffect(request);
    // The offset (0,5,0) is still in the request, so the mover at (100,0,0) gives (100,5,0). The z
    // of 0 shows that the link height is not added on top of an offset that was given.
    EXPECT_EQ(ParticleOf(placed)->GetAttachKind(), 0);
    EXPECT_EQ(Journal("Particle " + std::to_string(placed) + " at"),
              Lines{"Particle " + std::to_string(placed) + " at (100,5,0)"});

    // Removal unregisters the particle and takes its entity out of the world.
    monster->RemoveLinkEffect(handle);
    EXPECT_TRUE(FileOf(handle).empty());
    // Three effects were made and one was removed, so two remain until ClearExtraParticles empties
    // the list.
    EXPECT_EQ(particles->GetExtraParticles().size(), 2u);
    monster->ClearExtraParticles();
    EXPECT_TRUE(particles->GetExtraParticles().empty());
}

// Goes through three separate reasons for a refusal. Each is undone before the next is tried, so
// every -1 has a single cause.
TEST_F(PresentationTest, LinkEffectIsRefusedWhereNothingMayShow) {
    CMoverEx::LinkEffectRequest request;
    request.effect = "FX/Glow";
    monster->SetParticleVisible(0, 0, 0, 0);
    EXPECT_EQ(monster->CreateLinkEffect(request), -1);
    // Puts the first value back to 1, otherwise the next refusal could still come from the hidden
    // particles and would say nothing about stealth.
    monster->SetParticleVisible(1, 0, 0, 0);
    // Hidden without effect-visibility bit 2: nothing; with it: shown.
    monster->SetStatus(CMoverEx::ST_STEALTH);
    EXPECT_EQ(monster->CreateLinkEffect(request), -1);
    // Stealth is lifted before the component goes, so the last refusal is due to the missing
    // particle component alone.
    monster->ClearStatus(CMoverEx::ST_STEALTH);
    monster->RemoveComponent(particles);
    particles = nullptr;
    EXPECT_EQ(monster->CreateLinkEffect(request), -1);
    // The journal covers all three attempts, so its emptiness shows that a refusal comes before
    // any effect file is loaded, not just before a handle is returned.
    EXPECT_TRUE(Journal("Particle").empty());
}

// ---- Effect rows ------------------------------------------------------------------

TEST_F(PresentationTest, EffectRowsByLoopFilterOwnerAndKind) {
    // The handle and the file are separate columns because they do not go together: a one-shot row
    // makes its effect and still returns -1.
    struct Case {
        int id, filter;
        std::uint32_t owner;
        bool handle;       // a handle comes back
        const char* file;  // the effect made ("" none)
    };
    const Case cases[] = {
        {1, 255, 0xFFFFFFFFu, true, "FX/Loop.xml"},
        {1, 0, 0xFFFFFFFFu, false, ""},            // filter 0 refuses looping rows
        {2, 1, 0xFFFFFFFFu, false, ""},            // filter 1 refuses one-shot rows
        {2, 255, 0xFFFFFFFFu, false, "FX/Once.xml"},  // one-shot: made, no handle
        {3, 255, 0xFFFFFFFFu, false, ""},          // own-only on a monster
        {3, 255, kMeId, true, "FX/Own.xml"},       // own-only given by the local player
        {3, 255, 9, false, ""},                    // own-only given by another
        {99, 255, 0xFFFFFFFFu, false, ""},         // no row
    };
    // Makes id 5 the local player. Own-only rows are compared with that player, so without it the
    // case with owner 5 would have nobody to match.
    AddMyPlayer(kMeId);
    for (const Case& c : cases) {
        // Emptied for each case, so the first line found below belongs to this case and not to an
        // effect made by an earlier one.
        AppearanceJournal::Clear();
        const int handle = monster->CreateResVFX(c.id, c.filter, false, c.owner);
        EXPECT_EQ(handle != -1, c.handle) << c.id << " " << c.filter;
        const Lines loads = Journal("Particle");
        if (*c.file) {
            ASSERT_FALSE(loads.empty()) << c.id;
            // The load line is written before the attach line, which is why the first entry is the
            // one that names the file.
            EXPECT_NE(loads.front().find(std::string("load ") + c.file), std::string::npos) << loads.front();
        } else {
            EXPECT_TRUE(loads.empty()) << c.id << " " << c.filter;
        }
    }
    // The missing bone of row 1 was logged and the effect went on the mover.
    EXPECT_EQ(LogLinesWith("CreateLinkEffect>> Not found bone : Fx_Head.").size(), 1u);
}

TEST_F(PresentationTest, MeshRowAttachesAModelUnderAHandle) {
    // The model's own sequences hold the row's animation.
    qmtest::ScopedCameraFiles files;
    // The row says "Mesh/Wing" while the file is "Mesh/Wing.model", so the name stored here has to
    // carry the extension under which the effect looks for its model.
    files.AddBytes("Mesh/Wing.model", "model");
    VDynamicMesh* model = VisGame_cl::LoadDynamicMesh("Mesh/Wing.model", false, true);
    ASSERT_NE(model, nullptr);
    VSmartPtr<VisAnimSequenceSet_cl> sequences = new VisAnimSequenceSet_cl(nullptr);
    sequences->AddSequence("Flap", VIS_MODELANIM_SKELETAL, 0.8f);
    // The sequence set goes onto the loaded model before the effect is made. The attached entity
    // uses the same model, and that is how the row's "Flap" is found when the animation starts.
    model->AddSequenceSet(sequences.GetPtr());
    const int handle = monster->CreateResVFX(4, 255, false, 0xFFFFFFFFu);
    ASSERT_GT(handle, 0);
    // Mesh effects are looked up by the mover's id together with the handle. They live in the
    // attachment manager, not in the particle component.
    const auto* mesh = MeshAttachmentManager::GetInstance().FindHandle(kMonsterId, handle);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->boneName, "Fx_Back");
    EXPECT_EQ(mesh->follow, 1);
    EXPECT_EQ(mesh->removeAtEnd, 0);  // looping
    ASSERT_NE(mesh->Entity(), nullptr);
    // The scale is the link effect scale of the monster's row, the same 1.5 that particles get.
    EXPECT_FLOAT_EQ(mesh->Entity()->GetScaling().x, 1.5f);
    // The row's animation plays on the model, looped as the row says.
    const VisAnimConfig_cl* config = mesh->Entity()->GetAnimConfig();
    ASSERT_NE(config, nullptr);
    ASSERT_NE(config->GetSkeletalInput(), nullptr);
    EXPECT_STREQ(config->GetSkeletalInput()->GetAnimSequence()->GetName(), "Flap");
    EXPECT_TRUE(config->GetSkeletalInput()->IsLooped());
    EXPECT_TRUE(config->GetSkeletalInput()->IsPlaying());
    EXPECT_EQ(Journal("MeshAnimation"), Lines{"MeshAnimation " + std::to_string(handle) + " Flap loop"});
    // One removal call serves both kinds of effect: the handle of a mesh is accepted just as that
    // of a particle is.
    monster->RemoveLinkEffect(handle);
    EXPECT_EQ(MeshAttachmentManager::GetInstance().FindHandle(kMonsterId, handle), nullptr);
}

TEST_F(PresentationTest, EffectTowardAPointStandsAtItWithTheTurnedOffset) {
    // Target 100 units along +y from the mover: the row's x offset 10 turns with the yaw.
    const int handle = monster->CreateResVFXToward(5, hkvVec3(100.0f, 100.0f, 0.0f), 0, false, false);
    ASSERT_GT(handle, 0);
    const hkvVec3 offset = ParticleOf(handle)->GetAttachOffset();
    // The yaw is taken from the mover's own function, so the expectation follows its angle
    // convention. The factor turns degrees into radians for cos and sin.
    const float yaw = CMover::GetYawFromVector(0.0f, 1.0f) * 0.017453292f;
    EXPECT_NEAR(offset.x, 10.0f * std::cos(yaw), 1e-3);
    EXPECT_NEAR(offset.y, 100.0f + 10.0f * std::sin(yaw), 1e-3);
    // Skipping looping rows refuses it.
    EXPECT_EQ(monster->CreateResVFXToward(5, hkvVec3(), 0, true, false), -1);
}

// ---- Buff presentation --------------------------------------------------------

TEST_F(PresentationTest, BuffEffectsComeWithTheGrantAndGoWithTheBuffLeavingTheEndEffect) {
    LoadRows<TB_BUFF>("tb_Buff", {Buff(10, 2, {1, 5}, {6})});
    monster->SetBuffStatus(10, 0, 1);
    monster->SetBuffStatus(10, 0, 1);  // a second grant: a slot and effects of its own
    const CMoverBuff& first = monster->GetBuffSlot(0);
    const CMoverBuff& second = monster->GetBuffSlot(1);
    ASSERT_EQ(first.buffId, 10);
    ASSERT_EQ(second.buffId, 10);
    EXPECT_EQ(FileOf(first.effectHandles[0]), "FX/Loop.xml");
    EXPECT_EQ(FileOf(first.effectHandles[1]), "FX/Ahead.xml");
    EXPECT_EQ(first.effectHandles[2], -1);
    EXPECT_NE(second.effectHandles[0], first.effectHandles[0]);
    // Two grants with two effects each make four particles: grants of the same buff do not share
    // effects.
    EXPECT_EQ(particles->GetExtraParticles().size(), 4u);

    // Copied by value because first is a reference into the slot, whose handles do not outlast the
    // clearing.
    const int removed = first.effectHandles[0];
    // Emptied so that the load of the end effect found below can only come from clearing the slot.
    AppearanceJournal::Clear();
    monster->ClearBuffSlot(0);
    EXPECT_TRUE(FileOf(removed).empty());
    // Of the four particles the first slot's two go and one end effect comes: 4 - 2 + 1 = 3.
    EXPECT_EQ(particles->GetExtraParticles().size(), 3u);  // the second slot's two and the end effect
    EXPECT_TRUE(Has(Journal("Particle"), "load FX/End.xml"));
    // Status bit of type 2 stays while the second grant holds it.
    EXPECT_TRUE(monster->IsStatus(0x100000));
}

TEST_F(PresentationTest, EffectsAreMadeAgainWhenTheMoverIsShownAgain) {
    LoadRows<TB_BUFF>("tb_Buff", {Buff(10, 2, {1})});
    monster->SetBuffStatus(10, 0, 1);
    const int before = monster->GetBuffSlot(0).effectHandles[0];
    // The unchanged handle below shows that the slot was passed over. Had its effects been made
    // again, the handle would be a new one.
    monster->GetBuffSlot(0).remaining = 0.0f;  // an expired slot keeps its effects
    monster->RecreateAllBuffEffects();
    EXPECT_EQ(monster->GetBuffSlot(0).effectHandles[0], before);
    // With time left the slot counts again, so the old effect is removed and a new one is made
    // under another handle.
    monster->GetBuffSlot(0).remaining = 5.0f;
    monster->RecreateAllBuffEffects();
    const int after = monster->GetBuffSlot(0).effectHandles[0];
    EXPECT_NE(after, before);
    EXPECT_TRUE(FileOf(before).empty());
    EXPECT_EQ(FileOf(after), "FX/Loop.xml");
}

TEST_F(PresentationTest, BroochBuffsShareOneSetOfEffects) {
    LoadRows<TB_BUFF>("tb_Buff", {Buff(27001, 2, {1}), Buff(27002, 2, {5})});
    // Marks both ids as brooch buffs. Without this list each grant would make its own effects at
    // once, as ordinary buffs do.
    qmtest::LoadBroachSetBuffs({27001, 27002});
    monster->SetBuffStatus(27001, 0, 0);  // not shown
    monster->SetBuffStatus(27002, 0, 1);
    // Granting a brooch buff makes no effects, not even for the one that is shown. They appear
    // only with the CreateBuffEffects call that follows.
    EXPECT_EQ(monster->GetBuffSlot(0).effectHandles[0], -1);
    EXPECT_EQ(monster->GetBuffSlot(1).effectHandles[0], -1);
    monster->CreateBuffEffects(-1);
    EXPECT_EQ(monster->GetBuffSlot(0).effectHandles[0], -1);
    // Slot 0 is not shown, so slot 1 is the first shown brooch and its row 5 supplies the effect.
    EXPECT_EQ(FileOf(monster->GetBuffSlot(1).effectHandles[0]), "FX/Ahead.xml");
    // The first shown brooch owns them: showing 27001 moves the effects to it.
    monster->SetBuffEffectShow(0, true);
    monster->CreateBuffEffects(-1);
    EXPECT_EQ(FileOf(monster->GetBuffSlot(0).effectHandles[0]), "FX/Loop.xml");
    EXPECT_EQ(monster->GetBuffSlot(1).effectHandles[0], -1);
    // One particle in all: the effect of 27002 was removed when 27001 took over, so the two never
    // show together.
    EXPECT_EQ(particles->GetExtraParticles().size(), 1u);
}

TEST_F(PresentationTest, RenewedBuffPlaysItsOneShotEffectsAgain) {
    LoadRows<TB_BUFF>("tb_Buff", {Buff(10, 2, {1, 2})});
    monster->SetBuffStatus(10, 0, 1);
    AppearanceJournal::Clear();
    // A new time and stack count as a renewal. The looping effect of row 1 is still running and is
    // left alone, while the one-shot of row 2 has to be started again to be seen.
    monster->SetBuffTime(0, 5.0f, 2);
    const Lines loads = Journal("Particle");
    ASSERT_EQ(loads.size(), 2u);  // the one-shot row only: load and attach
    EXPECT_NE(loads.front().find("load FX/Once.xml"), std::string::npos);
    AppearanceJournal::Clear();
    monster->SetBuffTime(0, 5.0f, 2);  // the same time and stack: nothing
    EXPECT_TRUE(Journal("Particle").empty());
}

TEST_F(PresentationTest, AuraKeepsItsStartEffectUntilItEnds) {
    TB_AURA aura{};
    aura.key = 4;
    // A looping row is used for the start, since only those return a handle and the aura needs one
    // to remove the effect later.
    aura.startEffect = 1;  // start effect
    aura.endEffect = 6;  // end effect
    LoadRows<TB_AURA>("tb_Aura", {aura});
    EXPECT_EQ(monster->StartAura(4), 1);
    const int effect = monster->GetAuraEffect();
    EXPECT_EQ(FileOf(effect), "FX/Loop.xml");
    AppearanceJournal::Clear();
    // A missing row ends the running aura and answers 0.
    EXPECT_EQ(monster->StartAura(8), 0);
    EXPECT_EQ(monster->GetAuraId(), 0);
    EXPECT_EQ(monster->GetAuraEffect(), -1);
    EXPECT_TRUE(FileOf(effect).empty());
    EXPECT_TRUE(Has(Journal("Particle"), "load FX/End.xml"));
    monster->EndAura();  // nothing runs: nothing happens
    // The one-shot end effect has no handle but is registered while it plays. The count of 1 also
    // shows that the second ending did not add another.
    EXPECT_EQ(particles->GetExtraParticles().size(), 1u);  // the end effect playing out
}

// ---- Hold -------------------------------------------------------------------------

TEST_F(PresentationTest, HoldPausesAndReleaseReturnsToStanding) {
    monster->SetHold(true);
    EXPECT_TRUE(monster->IsStatus(CMoverEx::ST_PAUSED));
    EXPECT_TRUE(monster->IsHold());
    monster->SetHold(true);  // already held: nothing
    // The whole list is compared, so the second SetHold(true) must not have written a line of its
    // own.
    EXPECT_EQ(Journal("AnimPause"), Lines{"AnimPause 77"});
    monster->SetHold(false);
    EXPECT_FALSE(monster->IsStatus(CMoverEx::ST_PAUSED));
    EXPECT_EQ(Journal("AnimPlay"), Lines{"AnimPlay 77"});
    EXPECT_EQ(monster->GetCurMotion(), CMoverEx::MOTION_STAND);
}

// ---- Death ------------------------------------------------------------------------

TEST_F(PresentationTest, RealDieLeavesTheTargetQueueAndTellsTheParticles) {
    CMyPlayer* me = AddMyPlayer(kMeId);
    // Two ids are queued so that the result can show that the dead monster's entry leaves and the
    // other one stays.
    static_cast<CMoverEx*>(me)->PushTargetQueue(kMonsterId);
    static_cast<CMoverEx*>(me)->PushTargetQueue(9);
    monster->RealDie(-1);
    EXPECT_EQ(static_cast<CMoverEx*>(me)->GetTargetQueue(), std::vector<std::uint32_t>{9});
    EXPECT_EQ(monster->GetLifeState(), 1);
    EXPECT_EQ(particles->GetAlwaysClearCount(), 1);
    EXPECT_EQ(particles->GetDiedCount(), 0);  // only players' particles are told of the death
    // A second death does nothing.
    monster->RealDie(-1);
    // The count stays at 1, so a mover that is already dead does not clear its particles a second
    // time.
    EXPECT_EQ(particles->GetAlwaysClearCount(), 1);
}

// ---- Summons taken away by an event ----------------------------------------

TEST_F(PresentationTest, DelSummonEventPlaysTheSummonAnimationOfTheSummonsOfThatMonsterOnly) {
    // The three differ in one thing each: the wolf has the right row 301 and the right owner, the
    // bear has the owner but row 302, and the stray has row 301 but no owner set. Only the wolf
    // may react.
    auto* wolf = Add<CMonster>("CMonster", 80);
    wolf->InitialObjectInfo(80, 301, "Wolf");
    wolf->m_dwOwnerID = kMonsterId;
    auto* bear = Add<CMonster>("CMonster", 81);
    bear->InitialObjectInfo(81, 302, "Bear");
    bear->m_dwOwnerID = kMonsterId;
    auto* stray = Add<CMonster>("CMonster", 82);
    stray->InitialObjectInfo(82, 301, "Stray");

    ActionTrigger* raw = NewActionTrigger(DelSummonMonsterTrigger::KIND);
    VSmartPtr<ActionTrigger> held(raw);
    // The smart pointer has taken its own reference, so the one from the creation is given back
    // here. The order matters: releasing first could destroy the trigger before it is held.
    raw->Release();
    auto* trigger = TriggerAs<DelSummonMonsterTrigger>(raw);
    trigger->value1 = 301;
    std::snprintf(trigger->name, sizeof trigger->name, "%s", "Vanish");
    tagACTION_BUFFER entry;
    entry.Reset();
    // The kind decides how the entry is processed: 50 leads to the trigger named by dwTrigger,
    // while the damage entries further down use 0.
    entry.byKind = 50;
    QueuedActionTrigger queued;
    queued.iKind = raw->m_byKind;
    // The entry carries only a number. The trigger itself stays in the table, which keeps hold of
    // it until the event is processed.
    entry.dwTrigger = ActionTriggerTable::GetInstance().Register(queued, ActionTriggerHandle::Hold(raw));

    // This kind of event returns false, unlike the damage events below, which return true. The
    // effect on the summons is checked separately through their forced visibility.
    EXPECT_FALSE(monster->ActionBufferProcess(entry));
    EXPECT_FALSE(wolf->IsComponentParticleForcedVisible());
    EXPECT_TRUE(bear->IsComponentParticleForcedVisible());
    EXPECT_TRUE(stray->IsComponentParticleForcedVisible());
    // The table is a singleton and still holds the trigger, so it is emptied before the next test.
    ActionTriggerTable::GetInstance().Clear();
}

// ---- Equipment display -------------------------------------------------------------

TEST_F(PresentationTest, PlaceFilesFollowThePlace) {
    // The monster's first component has no place suffix in its path, so it is replaced by one that
    // starts in the lobby.
    monster->RemoveComponent(particles);
    particles = nullptr;
    monster->AddComponent(new VCharacterParticleComponent("FXs\\PC_Warrior_Lobby.xml"));
    monster->AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\PC_Warrior_Lobby"));
    struct Case {
        int place;
        const char* particle;
        const char* trigger;
    };
    // The cases run in order on the same monster, so each starts from the files the previous one
    // left. Place 0 ends in "_Lobby", 1 in "_District" and 2 has no suffix, and the last case
    // shows that a suffix can also be added to a plain name.
    const Case cases[] = {
        {1, "FXs\\PC_Warrior_District.xml", "Character\\ActionData\\PC_Warrior_District"},
        {1, "FXs\\PC_Warrior_District.xml", "Character\\ActionData\\PC_Warrior_District"},  // already there
        {0, "FXs\\PC_Warrior_Lobby.xml", "Character\\ActionData\\PC_Warrior_Lobby"},
        {2, "FXs\\PC_Warrior.xml", "Character\\ActionData\\PC_Warrior"},
        {1, "FXs\\PC_Warrior_District.xml", "Character\\ActionData\\PC_Warrior_District"},  // from no suffix
    };
    for (const Case& c : cases) {
        monster->LoadActionDataByPlace(c.place);
        // Both components are fetched again after each change, so the checks read what the monster
        // holds now and not a pointer from before.
        auto* p = static_cast<VCharacterParticleComponent*>(
            monster->GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)));
        auto* d = static_cast<AnimationTriggerDetectorComponent*>(
            monster->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
        ASSERT_NE(p, nullptr);
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(p->GetEffectPath(), c.particle) << c.place;
        EXPECT_STREQ(d->GetActionDataPath(), c.trigger) << c.place;
    }
}

TEST_F(PresentationTest, EquipDisplayRebuildsOncePerPlaceUnlessForced) {
    CItem armour(501, 8);
    monster->GetEquip()->SetEquipItem(8, &armour);
    monster->RemoveComponent(particles);
    particles = nullptr;
    monster->AddComponent(new VCharacterParticleComponent("FXs\\M_Lobby.xml"));
    monster->ApplyEquipDisplayMode(1, false);
    // Looks the component up on each call for the same reason as above: a change of place may
    // leave the monster with another one.
    auto path = [&] {
        return std::string(static_cast<VCharacterParticleComponent*>(
                               monster->GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)))
                               ->GetEffectPath());
    };
    EXPECT_EQ(path(), "FXs\\M_District.xml");
    // The line gives the mover, the equipment slot 8 and the place 1.
    EXPECT_EQ(Journal("EquipAnimation"), Lines{"EquipAnimation 77 equip 8 1"});
    // Place 3 keeps the action data; a repeat without force changes nothing.
    monster->ApplyEquipDisplayMode(3, false);
    monster->ApplyEquipDisplayMode(3, false);
    EXPECT_EQ(path(), "FXs\\M_District.xml");
    // One line came from place 1 and one from the first call with place 3. The repeated call added
    // none, and the forced one below brings the count to three.
    EXPECT_EQ(Journal("EquipAnimation").size(), 2u);
    monster->ApplyEquipDisplayMode(3, true);
    EXPECT_EQ(Journal("EquipAnimation").size(), 3u);
    // The item is a local object and the equipment keeps its address, so the slot is emptied
    // before the item goes out of scope.
    monster->GetEquip()->ClearEquipItem(8);
}

TEST_F(PresentationTest, WeaponShowsOnMonstersAndHidesInStealthTheSecondHandNever) {
    CItem weapon(601, 0), second(602, 1);
    monster->GetEquip()->SetEquipItem(0, &weapon);
    monster->GetEquip()->SetEquipItem(1, &second);
    // Shown by hand first, so that the refresh has something to hide. Otherwise the check on the
    // second hand would hold without the refresh doing anything.
    second.ShowEntity(true, 1);
    monster->RefreshWeaponVisibility();
    EXPECT_TRUE(weapon.IsEntityShown());
    EXPECT_TRUE(weapon.IsUpgradeEffectShown());
    EXPECT_FALSE(second.IsEntityShown());
    monster->SetStatus(CMoverEx::ST_STEALTH);
    monster->RefreshWeaponVisibility();
    EXPECT_FALSE(weapon.IsEntityShown());
    EXPECT_FALSE(weapon.IsUpgradeEffectShown());
    // A costume weapon shows in the weapon's place.
    CItem costume(603, 14);
    monster->GetEquip()->SetEquipItem(14, &costume);
    monster->ClearStatus(CMoverEx::ST_STEALTH);
    weapon.ShowUpgradeEffect(0);
    monster->RefreshWeaponVisibility();
    // Slot 14 is now filled, so the weapon in slot 0 stays hidden although stealth has ended.
    EXPECT_TRUE(costume.IsEntityShown());
    EXPECT_FALSE(weapon.IsEntityShown());
    EXPECT_FALSE(weapon.IsUpgradeEffectShown());
    // All three items are local objects, so their slots are emptied before they go out of scope.
    for (int slot : {0, 1, 14}) monster->GetEquip()->ClearEquipItem(slot);
}

// ---- Hit effects ------------------------------------------------------------------

// A battle-material row whose files tell the size classes apart; field 2
// names a file of its own that no hit shows.
TB_VFX_BATTLEMATERIAL SizedMaterialRow() {
    TB_VFX_BATTLEMATERIAL vfx{};
    vfx.key = 7;
    vfx.effectName = L"FXs/Hit_Carried.vpfx";
    // Index i holds the file of size class i + 1, so index 0 is "Hit_Size1" and index 6 is
    // "Hit_Size7". The number in a journal line therefore tells directly which class was chosen.
    for (int i = 0; i < 7; ++i) vfx.effectFile[i] = L"FXs/Hit_Size" + std::to_wstring(i + 1) + L".vpfx";
    return vfx;
}

// A damage event queued on the monster, from a hitter that is gone.
void QueueDamage(CMoverEx* mover, std::uint8_t flags, std::uint8_t kind) {
    CMoverEx::HitResult result;
    result.attackerId = 9;  // in no registry
    result.resultFlags = flags;
    result.reactionKind = kind;
    result.damage = 1;
    tagACTION_BUFFER entry;
    entry.Reset();
    entry.byKind = 0;
    CMoverEx::WriteHitResultRecord(result, entry);
    // Processing reads the record from the cursor, so it is put back to the start after the record
    // has been written.
    entry.wCursor = 0;
    EXPECT_TRUE(mover->ActionBufferProcess(entry));
}

// The defence effect of a hit by the struck mover's defence type, and
// whether the hit's own (material) effect still follows.
TEST_F(PresentationTest, DefenceHitEffectByDefenceType) {
    TB_HITVFX hit{};
    hit.key = 101;
    hit.hitEffects[0] = 1, hit.hitEffects[1] = 5, hit.hitEffects[2] = 2, hit.hitEffects[3] = 6;  // hit, invincible, break 1, break 2
    LoadRows<TB_HITVFX>("tb_HitVFX", {hit});
    TB_FX_BATTLEMATERIAL_LINK link{};
    // The key stays 0, which is the hit kind of a queued record. Another key would leave the hit
    // without a material effect.
    link.vfxId = 7;
    LoadRows<TB_FX_BATTLEMATERIAL_LINK>("tb_FX_BattleMaterial_Link", {link});
    LoadRows<TB_VFX_BATTLEMATERIAL>("tb_VFX_BattleMaterial", {SizedMaterialRow()});
    struct Case {
        int defence;
        std::uint8_t flags;
        std::uint8_t attackKind;
        bool hitFollows;
        const char* file;
    };
    // The file tells which place of the row was used: Loop is the plain hit, Ahead is invincible,
    // Once is break 1 and End is break 2. Guard reacts to attack kind 2 but not to kind 1, and
    // flag 1 without a defence is the one case here where no material effect follows.
    const Case cases[] = {
        {CMoverEx::DEF_NONE, 1, 0, false, "FX/Loop.xml"},
        {CMoverEx::DEF_NONE, 4, 0, true, ""},
        {CMoverEx::DEF_INVINCIBLE, 0, 0, true, "FX/Ahead.xml"},
        {CMoverEx::DEF_INVINCIBLE, 16, 0, true, ""},  // flag 16 without immunity: nothing
        {CMoverEx::DEF_GUARD, 0, 2, true, "FX/End.xml"},
        {CMoverEx::DEF_GUARD, 0, 1, true, ""},
        {CMoverEx::DEF_SUPER_ARMOUR, 0, 3, true, "FX/Once.xml"},  // a monster: break effect 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.defence) + " " + std::to_string(c.flags));
        AppearanceJournal::Clear();
        monster->SetDefenseType(static_cast<std::uint8_t>(c.defence));
        QueueDamage(monster, c.flags, c.attackKind);
        monster->SetDefenseType(static_cast<std::uint8_t>(c.defence));
        // The prefix has to match at the start of a line, so the "HudParticle" lines of the
        // material effect are not counted here.
        const Lines loads = Journal("Particle");
        if (*c.file) {
            ASSERT_FALSE(loads.empty());
            EXPECT_NE(loads.front().find(c.file), std::string::npos) << loads.front();
        } else {
            EXPECT_TRUE(loads.empty());
        }
        // The monster's row has weight rank 0, which gives size class 1, so the material effect is
        // looked for under "Hit_Size1".
        EXPECT_EQ(Journal("HudParticle FXs/Hit_Size1.vpfx").size(), c.hitFollows ? 1u : 0u);
    }
}

TEST_F(PresentationTest, HitEffectPointIsAheadAndInsideTheBox) {
    monster->SetupPhysicsAndBound(40.0f, 180.0f, 1.0f);
    // Yaw 90 points along +y, so the point lies 40 from the mover at (100,0,0), which gives
    // (100,40). The height of 500 is limited to 160, which is 20 below the box top of 180, and the
    // height of 0 in the last check is raised to 20.
    const hkvVec3 p = monster->HitEffectPoint(90.0f, 500.0f);
    EXPECT_NEAR(p.x, 100.0f, 1e-3);
    EXPECT_NEAR(p.y, 40.0f, 1e-3);
    EXPECT_FLOAT_EQ(p.z, 160.0f);
    EXPECT_FLOAT_EQ(monster->HitEffectPoint(0.0f, 0.0f).z, 20.0f);
}

TEST_F(PresentationTest, HitEffectUsesTheMaterialFileOrTheLowOne) {
    TB_FX_BATTLEMATERIAL_LINK link{};
    link.key = 3;
    link.vfxId = 7;
    LoadRows<TB_FX_BATTLEMATERIAL_LINK>("tb_FX_BattleMaterial_Link", {link});
    LoadRows<TB_VFX_BATTLEMATERIAL>("tb_VFX_BattleMaterial", {SizedMaterialRow()});
    monster->SetupPhysicsAndBound(40.0f, 180.0f, 1.0f);
    // The material file exists: its effect goes to the damage visualiser.
    qmtest::TempDir root;
    qmtest::WriteFile(root / "FXs/Hit_Size1.vpfx", "fx");
    // The file is made visible to the engine only for the first hit effect, and the directory is
    // taken out again before the later calls.
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(root.path().c_str()));
    // The visualiser is global and may hold effects from other tests, so the count is compared
    // with its earlier value. The minimum allows for a list that is already full, where one more
    // effect does not raise the count.
    const int before = g_DamageVisualizer.GetHitEffectCount();
    monster->PlayHitEffect(3, 0.0f, 50.0f, false, 0.0f, 0.0f, false);
    EXPECT_EQ(g_DamageVisualizer.GetHitEffectCount(), std::min(before + 1, g_DamageVisualizer.GetMaxHitEffects()));
    EXPECT_GT(g_DamageVisualizer.GetHitEffectCount(), 0);
    VisFile_cl::RemoveDataDirectory(root.path().c_str());
    // This call accounts for both "Low" lines below, one at 0 and one at its angle argument 30.
    // Both stand at (140,0,50), which is the mover's x of 100 plus 40 ahead at yaw 0.
    monster->PlayHitEffect(3, 0.0f, 50.0f, true, 30.0f, 10.0f, true);
    // The raised material effect stands at the mover itself, at 0.6 of the box height: 180 gives
    // 108. The test with a box height of 100 expects 60 for the same reason.
    monster->PlayHitMaterialEffect(3, true);
    monster->PlayHitMaterialEffect(4, true);  // no link row: nothing
    // The monster's row has weight rank 0: size class 1.
    EXPECT_EQ(Journal("HudParticle"), (Lines{"HudParticle FXs/Hit_Size1.vpfx (140,0,50) 0",
                                             "HudParticle FXs\\Common\\EF_Common_DMG_Low.vpfx (140,0,50) 0",
                                             "HudParticle FXs\\Common\\EF_Common_DMG_Low.vpfx (140,0,50) 30",
                                             "HudParticle FXs/Hit_Size1.vpfx (100,0,108) 0"}));
}

// A queued damage event goes through the hit result: with the hitter gone
// the defence effect of the struck mover's row comes first, then the
// material effect of the hit raised on the mover (the hit effect toward an
// attacker needs one).
TEST_F(PresentationTest, AQueuedDamageEventOfAVanishedHitterShowsTheRaisedMaterialEffect) {
    TB_FX_BATTLEMATERIAL_LINK link{};
    link.key = 0;  // the queued record names no hit kind
    link.vfxId = 7;
    LoadRows<TB_FX_BATTLEMATERIAL_LINK>("tb_FX_BattleMaterial_Link", {link});
    LoadRows<TB_VFX_BATTLEMATERIAL>("tb_VFX_BattleMaterial", {SizedMaterialRow()});
    TB_HITVFX hit{};
    hit.key = 101;
    // Only the invincible place is filled, so a defence effect in this test can come from no other
    // place of the row.
    hit.hitEffects[1] = 5;  // invincible: "FX/Ahead"
    LoadRows<TB_HITVFX>("tb_HitVFX", {hit});
    monster->SetupPhysicsAndBound(40.0f, 100.0f, 1.0f);
    struct Case {
        std::uint8_t defence;
        std::uint8_t flags;
        const char* defenceEffect;
        bool material;
    };
    const Case cases[] = {{CMoverEx::DEF_NONE, 0, nullptr, true}, {CMoverEx::DEF_INVINCIBLE, 0, "FX/Ahead", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defence);
        AppearanceJournal::Clear();
        monster->SetDefenseType(c.defence);
        CMoverEx::HitResult result;
        result.attackerId = 4242;  // in no registry
        result.resultFlags = c.flags;
        result.damage = 1;
        tagACTION_BUFFER entry;
        entry.Reset();
        entry.byKind = 0;
        CMoverEx::WriteHitResultRecord(result, entry);
        entry.wCursor = 0;
        EXPECT_TRUE(monster->ActionBufferProcess(entry));
        // This local list hides the component pointer of the same name inside the loop.
        const Lines particles = Journal("Particle");
        EXPECT_EQ(std::any_of(particles.begin(), particles.end(),
                              [&](const std::string& l) { return c.defenceEffect && l.find(c.defenceEffect) != std::string::npos; }),
                  c.defenceEffect != nullptr);
        // The full list is compared, so exactly one material effect is expected, at the mover's
        // place and raised to 60.
        EXPECT_EQ(Journal("HudParticle"), c.material ? Lines{"HudParticle FXs/Hit_Size1.vpfx (100,0,60) 0"} : Lines{});
    }
}

// The struck monster's size class (its row's weight rank), clamped into 1 to
// 7, chooses the file of both the hit effect and the material effect.
TEST_F(PresentationTest, HitEffectsFollowTheStruckMonstersSizeClass) {
    TB_FX_BATTLEMATERIAL_LINK link{};
    link.key = 3;
    link.vfxId = 7;
    LoadRows<TB_FX_BATTLEMATERIAL_LINK>("tb_FX_BattleMaterial_Link", {link});
    LoadRows<TB_VFX_BATTLEMATERIAL>("tb_VFX_BattleMaterial", {SizedMaterialRow()});
    struct Case {
        std::uint8_t sizeClass;
        const char* file;
    };
    // 0 and 9 lie outside the range and show the limits: 0 is raised to 1 and 9 is lowered to 7.
    // The values 1 and 7 show that the ends themselves are kept.
    const Case cases[] = {{0, "FXs/Hit_Size1.vpfx"},
                          {1, "FXs/Hit_Size1.vpfx"},
                          {4, "FXs/Hit_Size4.vpfx"},
                          {7, "FXs/Hit_Size7.vpfx"},
                          {9, "FXs/Hit_Size7.vpfx"}};
    std::uint32_t id = 900;
    for (const Case& c : cases) {
        TB_MONSTER row{};
        // Each case has its own row key, 300 to 309, and a new monster that is set up after the
        // row is loaded, so its size class cannot come from an earlier case.
        row.key = 300 + c.sizeClass;
        row.weightRank = c.sizeClass;
        LoadRows<TB_MONSTER>("tb_Monster", {row});
        CMonster* struck = Add<CMonster>("CMonster", ++id, hkvVec3(0.0f, 0.0f, 0.0f));
        struck->InitialObjectInfo(id, row.key, "M");
        struck->SetupFromMonsterTable();
        struck->SetupPhysicsAndBound(40.0f, 100.0f, 1.0f);
        AppearanceJournal::Clear();
        struck->PlayHitEffect(3, 0.0f, 50.0f, false, 0.0f, 0.0f, false);
        struck->PlayHitMaterialEffect(3, false);
        // This monster stands at the origin, so the hit effect is at 40 ahead and height 50. The
        // material effect is not raised this time and lies at (0,0,0).
        const std::string hit = std::string("HudParticle ") + c.file + " (40,0,50) 0";
        const std::string material = std::string("HudParticle ") + c.file + " (0,0,0) 0";
        EXPECT_EQ(Journal("HudParticle"), (Lines{hit, material})) << int(c.sizeClass);
    }
}

}  // namespace
