// Character effect descriptions ("Fxs\<name>.XML") and what preloading
// schedules from them: every effect of a description, the effects of a
// skill's sequences, the akashic cards' parts and the spawn slots of a batch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "Engine/TextConvert.h"
#include "Engine/VResourceSnapshot.h"
#include "Engine/VisFile.h"
#include "Engine/VisLoadableResources.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/ParticleData/CharacterParticleDataManager.h"
#include "GamePlugin/VEventObject.h"
#include "Scene/VLoaderTaskScheduler.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Support/TestSupport.h"
#include "Table/Rows/TB_AKASHIC_PARTS.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_EQUALIZER_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

using Sequences = CharacterParticleDataManager::SequenceList;

// "<sequence>: <file>@<bone>+<delay> ..." per sequence, in order.
std::vector<std::string> Describe(const Sequences& sequences) {
    // Flattens the sequences to text so that a mismatch prints readably. A sequence without
    // particles still gives a line, such as "N_Stand:", so empty sequences are compared too.
    std::vector<std::string> out;
    for (const auto& [name, particles] : sequences) {
        std::string line = name + ":";
        for (const CharacterParticleData& p : particles) {
            char delay[32];
            // Two fixed decimals keep the text stable: a delay of 0.25 becomes "0.25" and a
            // missing one "0.00".
            std::snprintf(delay, sizeof delay, "%.2f", p.delay);
            // An effect without a bone leaves nothing between the signs, as in
            // "Particles\Dust.xwfx@+0.00".
            line += " " + p.file + "@" + p.bone + "+" + delay;
        }
        out.push_back(line);
    }
    return out;
}

TEST(CharacterEffectDescription, ReadsSequencesInOrderAndRefusesDamage) {
    // Sixty-five particles, P/0.xwfx to P/64.xwfx, each valid by itself, so that only their number
    // can be the reason for the refusal.
    const std::string many = [] {
        std::string text = "<effects><sequence name=\"S\">";
        for (int i = 0; i < 65; ++i) text += "<particle file=\"P/" + std::to_string(i) + ".xwfx\"/>";
        return text + "</sequence></effects>";
    }();
    // One description text with its outcome. An empty `error` means that parsing must succeed, so
    // success needs no field of its own.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> sequences;  // empty with an error
        const char* error;
    };
    // The plain case also shows that unknown elements are skipped and that a backslash in a file
    // name is kept as written. The path cases check whole steps, not just two dots in a row:
    // "Particles/../../x" and "..\x" are refused, while "P/a..b.xwfx" is accepted.
    const Case cases[] = {
        {"plain",
         R"(<?xml version="1.0"?><!-- warrior --><effects>
              <sequence name="B_N_Attack_01"><particle file="Particles/Slash.xwfx" bone="Bip01 R Hand" delay="0.25"/>
                <particle file="Particles\Dust.xwfx"/><other/></sequence>
              <sequence name="N_Stand"/><unknown name="x"/></effects>)",
         {"B_N_Attack_01: Particles/Slash.xwfx@Bip01 R Hand+0.25 Particles\\Dust.xwfx@+0.00", "N_Stand:"},
         ""},
        {"no sequences", "<effects/>", {}, ""},
        {"other root", "<effect/>", {}, "no effects root"},
        {"not XML", "<effects><sequence></effects>", {}, "not well-formed XML"},
        {"empty", "", {}, "empty or too large"},
        {"too large", "<effects>" + std::string(CharacterParticleDataManager::kMaxFileBytes, ' ') + "</effects>", {},
         "empty or too large"},
        {"sequence without name", "<effects><sequence/></effects>", {}, "bad sequence name"},
        {"empty name", "<effects><sequence name=\"\"/></effects>", {}, "bad sequence name"},
        {"long name", "<effects><sequence name=\"" + std::string(256, 'a') + "\"/></effects>", {}, "bad sequence name"},
        {"named twice", "<effects><sequence name=\"A\"/><sequence name=\"A\"/></effects>", {}, "sequence named twice: A"},
        {"particle without file", "<effects><sequence name=\"A\"><particle bone=\"b\"/></sequence></effects>", {},
         "bad particle in A"},
        {"absolute file", "<effects><sequence name=\"A\"><particle file=\"/etc/x\"/></sequence></effects>", {},
         "bad particle in A"},
        {"drive", "<effects><sequence name=\"A\"><particle file=\"C:x.xwfx\"/></sequence></effects>", {},
         "bad particle in A"},
        {"parent step", "<effects><sequence name=\"A\"><particle file=\"Particles/../../x\"/></sequence></effects>", {},
         "bad particle in A"},
        {"parent step with backslash", "<effects><sequence name=\"A\"><particle file=\"..\\x\"/></sequence></effects>",
         {}, "bad particle in A"},
        {"dots in a name are fine",
         "<effects><sequence name=\"A\"><particle file=\"P/a..b.xwfx\"/></sequence></effects>",
         {"A: P/a..b.xwfx@+0.00"}, ""},
        {"negative delay", "<effects><sequence name=\"A\"><particle file=\"p\" delay=\"-1\"/></sequence></effects>", {},
         "bad particle in A"},
        {"delay not a number", "<effects><sequence name=\"A\"><particle file=\"p\" delay=\"soon\"/></sequence></effects>",
         {}, "bad particle in A"},
        {"delay too long", "<effects><sequence name=\"A\"><particle file=\"p\" delay=\"3601\"/></sequence></effects>", {},
         "bad particle in A"},
        {"too many particles", many, {}, "too many particles in S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The output starts with a leftover sequence that no case expects, so Parse must replace
        // the old content on success and leave the list empty on failure. That includes a text
        // like "named twice", where one good sequence precedes the bad one.
        Sequences out{{"stale", {}}};
        std::string error;
        const bool ok = CharacterParticleDataManager::Parse(c.text.data(), c.text.size(), out, error);
        EXPECT_EQ(ok, std::string(c.error).empty());
        EXPECT_EQ(Describe(out), c.sequences);
        // The error text is compared only after a failure; what it holds after a success is left
        // open.
        if (!ok) {
            EXPECT_EQ(error, c.error);
        }
    }
}

// Runs the preloader against small tables and a temporary data folder. A test calls m_handler,
// which queues jobs in m_scheduler, and TakeJobs turns the queue into text and empties it for the
// next step. Tables, log, card slots and effect managers are global, so SetUp fills or clears what
// it needs and TearDown empties what a test may have filled.
class EffectPreloading : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        VCharacterParticleComponentManager::GlobalManager().Reset();
        auto warrior = std::make_unique<TB_CHARACTER_INFO>();
        // The only class row, so the tests that use class 1 end at this row and its description,
        // Fxs/Warrior.XML.
        warrior->key = 1000;
        warrior->resourceName = L"Warrior";
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({*warrior});
        auto whirl = std::make_unique<TB_SKILL>();
        whirl->key = 101;
        whirl->phaseAnims[0] = L"SK_Whirl_Start";
        // The description below does have a sequence named X, so taking this name seriously would
        // show up as an extra Particles/X.xwfx job.
        whirl->phaseAnims[1] = L"X";  // one character: no sequence
        whirl->phaseAnims[2] = L"SK_Whirl_End";
        auto dash = std::make_unique<TB_SKILL>();
        dash->key = 102;
        dash->phaseAnims[0] = L"SK_Dash";
        qmtest::LoadTableRows<TB_SKILL>({*whirl, *dash});
        auto wolfPart = std::make_unique<TB_MONSTER_PARTS>();
        wolfPart->key = 300;
        wolfPart->modelName = L"Mob/Wolf";
        // With "0" as animation name the model's name is used: the expected jobs are
        // Mob/Wolf.model and Mob/Wolf.anim.
        wolfPart->animationName = L"0";
        qmtest::LoadTableRows<TB_MONSTER_PARTS>({*wolfPart});
        auto wolf = std::make_unique<TB_MONSTER>();
        wolf->key = 5001;
        // Leads to the effect description Fxs/MON_Wolf.XML, while partsId leads to the model and
        // animation row above.
        wolf->resourceName = L"MON_Wolf";
        wolf->partsId = 300;
        qmtest::LoadTableRows<TB_MONSTER>({*wolf});
        auto equalizer = std::make_unique<TB_EQUALIZER_INFO>();
        equalizer->key = 9;
        // Names the change description FXs/Warrior_Gold.XML, which the local player picks up
        // through the key 9.
        equalizer->effect = L"Warrior_Gold";
        qmtest::LoadTableRows<TB_EQUALIZER_INFO>({*equalizer});

        namespace fs = std::filesystem;
        // Descriptions and change texts live in folders that differ only in case. Where the file
        // system ignores case both names mean one folder, which create_directories accepts.
        for (const char* folder : {"Fxs", "FXs", "Particles", "Mob", "Akashic", "World/Table"}) fs::create_directories(m_files / folder);
        // The order of the sequences matters: B_S_Attack_Up stands between the whirl's start and
        // end, so the expected jobs show whether they follow the description or the skill's
        // phases. Particles/Missing.xwfx is named here but never written.
        qmtest::WriteFile(m_files / "Fxs/Warrior.XML", R"(<effects>
            <sequence name="N_Stand"><particle file="Particles/Aura.xwfx"/></sequence>
            <sequence name="B_N_Attack_01"><particle file="Particles/Slash.xwfx"/><particle file="Particles/Missing.xwfx"/></sequence>
            <sequence name="SK_Whirl_Start"><particle file="Particles/Whirl.xwfx"/></sequence>
            <sequence name="B_S_Attack_Up"><particle file="Particles/Up.xwfx"/></sequence>
            <sequence name="SK_Whirl_End"><particle file="Particles/WhirlEnd.xwfx"/></sequence>
            <sequence name="SK_Dash"><particle file="Particles/Dash.xwfx"/></sequence>
            <sequence name="X"><particle file="Particles/X.xwfx"/></sequence>
          </effects>)");
        // The gold equalizer replaces the whirl's start and adds a sequence.
        qmtest::WriteFile(m_files / "FXs/Warrior_Gold.XML", R"(<effects>
            <sequence name="SK_Whirl_Start"><particle file="Particles/GoldWhirl.xwfx"/></sequence>
            <sequence name="G_Shine"><particle file="Particles/Shine.xwfx"/></sequence>
          </effects>)");
        qmtest::WriteFile(m_files / "Fxs/MON_Wolf.XML",
                          R"(<effects><sequence name="Bite"><particle file="Particles/Bite.xwfx"/></sequence></effects>)");
        // Every effect named in the three descriptions except Missing, which has to stay absent
        // for the log check.
        for (const char* name : {"Aura", "Slash", "Whirl", "Up", "WhirlEnd", "Dash", "X", "GoldWhirl", "Shine", "Bite"})
            Write("Particles/" + std::string(name) + ".xwfx");
        for (const char* name : {"Mob/Wolf.model", "Mob/Wolf.anim"}) Write(name);
        // The descriptions and resources are named relative to this folder. If adding it fails,
        // the fatal assertion ends SetUp and the test body is not run.
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_files.path().c_str()));
        // The global only borrows the fixture's scheduler, so TearDown has to clear it before the
        // member is destroyed.
        g_pLoaderTaskScheduler = &m_scheduler;
        m_handler = std::make_unique<WorldResourceHandler>();
    }
    // Takes things down in reverse: the handler first, then the scheduler it queued jobs in, then
    // the global pointer. The shared tables and singletons are emptied last, so that no row, card
    // or cached description reaches the next test.
    void TearDown() override {
        m_handler.reset();
        m_scheduler.ShutdownLoaderScheduler();
        g_pLoaderTaskScheduler = nullptr;
        // The slots belong to a singleton; cards left in them would be preloaded by a later test
        // that loads a maze batch.
        for (AkashicCardSlot& slot : CMySkillList::GetInstance().m_CardSlots) slot = {};
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        // Descriptions are read once and kept, so without this reset a later test would get the
        // cached content instead of its own files.
        VCharacterParticleComponentManager::GlobalManager().Reset();
        ResetLoadableResourceManagers();
        VisFile_cl::RemoveAllDataDirectories();
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        qmtest::LoadTableRows<TB_SKILL>({});
        qmtest::LoadTableRows<TB_MONSTER>({});
        qmtest::LoadTableRows<TB_MONSTER_PARTS>({});
        qmtest::LoadTableRows<TB_EQUALIZER_INFO>({});
        // Only the akashic test fills the item and akashic tables, but clearing them here covers a
        // test that stops early at a failed assertion.
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({});
        qmtest::LoadTableRows<TB_AKASHIC_PARTS>({});
    }
    // The same filler serves models, animations and effects, because the tests compare jobs by
    // name and type and not by content.
    void Write(const std::string& name) { qmtest::WriteFile(m_files / name, "resource"); }
    // The scheduled jobs as "<file> <type>", in order; releases them.
    std::vector<std::string> TakeJobs() {
        // Gives lines such as "Mob/Wolf.model 1". Taking the jobs also empties the queue, so each
        // call reports only what was scheduled since the one before, and an empty result proves
        // that a step scheduled nothing.
        std::vector<std::string> out;
        for (int i = 0; i < m_scheduler.GetJobCount(); ++i) {
            const IVLoaderJob* job = m_scheduler.GetJob(i);
            out.push_back(job->GetName() + " " + std::to_string(job->GetJobType()));
        }
        // Comes after the loop because the names are copied from jobs that the scheduler still
        // holds.
        m_scheduler.ReleaseAllLoaderJobs();
        return out;
    }
    // Expands short names to the job lines of effects, which have type 16: "Aura" becomes
    // "Particles/Aura.xwfx 16".
    static std::vector<std::string> Particles(std::initializer_list<const char*> names) {
        std::vector<std::string> out;
        for (const char* name : names) out.push_back("Particles/" + std::string(name) + ".xwfx 16");
        return out;
    }
    bool Logged(const std::string& text) const {
        // Looks for a part of a line, so whatever else the log puts around the message does not
        // matter.
        for (const std::string& line : CDebugLog::GetHistory())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Wraps the given boxes in a batch file and loads it; an empty text gives a batch without
    // boxes. The fatal assertion leaves only this helper, so after a failure the calling test
    // still goes on.
    void LoadBatch(const std::string& boxes) {
        qmtest::WriteFile(m_files / "World/Table/Spawns.bat", "<batch>" + boxes + "</batch>");
        ASSERT_TRUE(VGamePlugInSceneManager::GetInstance().LoadBatch("World/Table/Spawns.bat", 0, 0xFFFFFFFFu));
    }

    qmtest::TempDir m_files;
    VLoaderTaskScheduler m_scheduler;
    std::unique_ptr<WorldResourceHandler> m_handler;
};

TEST_F(EffectPreloading, EveryEffectOfADescriptionWithItsChangeText) {
    EXPECT_TRUE(m_handler->PreloadEffects("Warrior", nullptr));
    // One job per effect in the order of the description. The missing effect is left out without
    // failing the call.
    EXPECT_EQ(TakeJobs(), Particles({"Aura", "Slash", "Whirl", "Up", "WhirlEnd", "Dash", "X"}));
    // The missing effect file is the scheduler's to log.
    EXPECT_TRUE(Logged("'Particles/Missing.xwfx' File not founds"));

    // The change text's description replaces the whirl's start and adds its own.
    EXPECT_TRUE(m_handler->PreloadEffects("Warrior", "FXs\\Warrior_Gold.XML"));
    // The replacement keeps the place of the sequence it replaces, so GoldWhirl stands where Whirl
    // was, and the added Shine comes last.
    EXPECT_EQ(TakeJobs(), Particles({"Aura", "Slash", "GoldWhirl", "Up", "WhirlEnd", "Dash", "X", "Shine"}));

    // Each description and change text is read once and kept.
    EXPECT_EQ(VCharacterParticleComponentManager::GlobalManager().GetManagerCount(), 2u);
    // Asking with the same pair of names returns the data that the preloading already read.
    const CharacterParticleDataManager* data =
        VCharacterParticleComponentManager::GetParticleDataManager("Fxs\\Warrior.XML", "FXs\\Warrior_Gold.XML");
    ASSERT_TRUE(data && data->IsLoaded());
    // Seven sequences of the warrior plus G_Shine. SK_Whirl_Start is replaced and not added, or
    // there would be nine.
    EXPECT_EQ(data->GetSequenceListOnLoaded().size(), 8u);

    // Nothing to preload: an empty name, a missing or damaged description,
    // a missing change description (the first one is still read).
    qmtest::WriteFile(m_files / "Fxs/Broken.XML", "<effects><sequence name=\"A\"/><sequence name=\"A\"/></effects>");
    // Having nothing to preload counts as success: all three calls return true and queue no job.
    EXPECT_TRUE(m_handler->PreloadEffects("", nullptr));
    EXPECT_TRUE(m_handler->PreloadEffects("Nobody", nullptr));
    EXPECT_TRUE(m_handler->PreloadEffects("Broken", nullptr));
    EXPECT_TRUE(TakeJobs().empty());
    const CharacterParticleDataManager* broken =
        VCharacterParticleComponentManager::GetParticleDataManager("Fxs\\Broken.XML", "");
    // A damaged description still gives a manager object, which is not loaded and keeps the
    // reason. Callers therefore have to ask IsLoaded and not just compare the pointer with null.
    EXPECT_FALSE(broken->IsLoaded());
    EXPECT_EQ(broken->GetLastError(), "damaged file Fxs\\Broken.XML: sequence named twice: A");
    EXPECT_TRUE(m_handler->PreloadEffects("MON_Wolf", "FXs\\Nothing.XML"));
    // The base description is still used when its change text is missing.
    EXPECT_EQ(TakeJobs(), Particles({"Bite"}));
}

TEST_F(EffectPreloading, ASkillsSequencesAndOnTheFirstSkillTheBasicAttacks) {
    struct Case {
        std::uint32_t skill;
        bool first;
        std::vector<std::string> jobs;
    };
    // The first skill brings the attack sequences B_N_Attack_01 and B_S_Attack_Up along, hence
    // Slash and Up; N_Stand is no attack, so Aura stays out. The jobs follow the description's
    // order, which puts Up between the two whirl effects.
    const Case cases[] = {
        {101, true, Particles({"Slash", "Whirl", "Up", "WhirlEnd"})},
        {101, false, Particles({"Whirl", "WhirlEnd"})},
        {102, false, Particles({"Dash"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        EXPECT_TRUE(m_handler->PreloadSkillSequenceEffects("Warrior", c.skill, c.first, ""));
        EXPECT_EQ(TakeJobs(), c.jobs);
    }
    // Without a skill row the call fails as a whole: although this is marked as the first skill,
    // not even the basic attacks are queued.
    EXPECT_FALSE(m_handler->PreloadSkillSequenceEffects("Warrior", 999, true, ""));
    EXPECT_TRUE(TakeJobs().empty());
}

TEST_F(EffectPreloading, SkillEffectsOncePerSkillInAMazeWithTheOwnChangeText) {
    qmtest::ScopedLocalPlayer me;
    me->SetClass(1);
    // Has to come before the preloading, which takes the change text from the player; this is why
    // GoldWhirl is expected below instead of Whirl.
    me->LoadActionEffectData(0, 9);  // the gold equalizer
    m_handler->SetWorldType(0);
    // The district call must not count as the first use of the skill: the maze call below still
    // succeeds and still brings the basic attacks.
    EXPECT_TRUE(m_handler->PreloadSkillEffects(101));  // a district preloads nothing
    EXPECT_TRUE(TakeJobs().empty());
    m_handler->SetWorldType(1);
    EXPECT_TRUE(m_handler->PreloadSkillEffects(101));
    EXPECT_EQ(TakeJobs(), Particles({"Slash", "GoldWhirl", "Up", "WhirlEnd"}));
    // A repeated skill is refused. That it queued nothing shows in the next TakeJobs, which finds
    // only Dash.
    EXPECT_FALSE(m_handler->PreloadSkillEffects(101));
    EXPECT_TRUE(m_handler->PreloadSkillEffects(102));  // not the first: no basic attacks
    EXPECT_EQ(TakeJobs(), Particles({"Dash"}));
    // A new maze starts over.
    m_handler->ResetPreloadCache();
    EXPECT_TRUE(m_handler->PreloadSkillEffects(102));
    // After the reset skill 102 is the first one, so Slash and Up come with it. Earlier, as the
    // second skill, it brought Dash alone.
    EXPECT_EQ(TakeJobs(), Particles({"Slash", "Up", "Dash"}));
}

TEST_F(EffectPreloading, AMonsterWithEffectsAndAClassWithEffects) {
    EXPECT_TRUE(m_handler->PreloadMonster(5001, false, false, true));
    // Job types as the tests see them: 1 for a model, 4 for an animation, 16 for an effect.
    EXPECT_EQ(TakeJobs(), (std::vector<std::string>{"Mob/Wolf.model 1", "Mob/Wolf.anim 4", "Particles/Bite.xwfx 16"}));
    // Without the last flag only the model and the animation remain. Both are queued again,
    // because the earlier jobs were released by TakeJobs.
    EXPECT_TRUE(m_handler->PreloadMonster(5001, false, false, false));
    EXPECT_EQ(TakeJobs().size(), 2u);
    EXPECT_TRUE(m_handler->PreloadClass(1, true, false));
    EXPECT_EQ(TakeJobs(), Particles({"Aura", "Slash", "Whirl", "Up", "WhirlEnd", "Dash", "X"}));
    // The second argument alone decides here: with it the class queues all its effects, without it
    // nothing.
    EXPECT_TRUE(m_handler->PreloadClass(1, false, false));
    EXPECT_TRUE(TakeJobs().empty());
}

TEST_F(EffectPreloading, TheAkashicCardsOfTheQuickSlotsWhenAMazeBatchIsLoaded) {
    // Rows 600, 601 and 602 are Golem, Fairy and Dragon. Each gets a model and an animation file,
    // so a part that is absent from the jobs was not asked for.
    std::vector<TB_AKASHIC_PARTS> parts(3);
    const wchar_t* names[] = {L"Akashic/Golem", L"Akashic/Fairy", L"Akashic/Dragon"};
    for (int i = 0; i < 3; ++i) {
        parts[i].key = static_cast<std::uint16_t>(600 + i);
        parts[i].modelName = names[i];
        parts[i].animationName = L"0";
        Write(TextConvert::WideToUtf8(names[i]) + ".model");
        Write(TextConvert::WideToUtf8(names[i]) + ".anim");
    }
    qmtest::LoadTableRows<TB_AKASHIC_PARTS>(parts);
    struct Card {
        std::uint32_t item;
        std::uint8_t kind;
        // The main part comes first, then two optional ones; 0 means no part.
        std::uint16_t parts[3];
    };
    // Kinds 1 and 7 bring their parts; kind 2 and a main part of 30000 do not.
    const Card cards[] = {{8001, 1, {600, 0, 0}}, {8002, 7, {601, 602, 0}}, {8003, 2, {602, 0, 0}},
                          {8004, 1, {30000, 600, 0}}};
    std::vector<TB_ITEM> items;
    std::vector<TB_AKASHIC_RECORDS> records;
    for (const Card& c : cards) {
        auto item = std::make_unique<TB_ITEM>();
        item->key = c.item;
        items.push_back(*item);
        auto record = std::make_unique<TB_AKASHIC_RECORDS>();
        // The record is found by the item's own key, so both tables get a row for each card.
        record->key = c.item;
        record->kind = c.kind;
        record->partsId = c.parts[0];
        record->partsId2 = c.parts[1];
        record->partsId3 = c.parts[2];
        records.push_back(*record);
    }
    qmtest::LoadTableRows<TB_ITEM>(items);
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>(records);
    // Slot 4 holds an item without a row.
    const std::uint32_t slotItems[] = {8003, 8001, 8004, 8002, 8999};
    // The bound comes from the class, so slotItems needs at least kCardSlots entries.
    for (int i = 0; i < CMySkillList::kCardSlots; ++i)
        CMySkillList::GetInstance().m_CardSlots[i] = {static_cast<std::uint64_t>(i + 1), slotItems[i]};
    // A batch without boxes, so every job below comes from the cards.
    LoadBatch("");
    // The world type must be set before the batch notification, which decides by it what to
    // preload.
    m_handler->SetWorldType(1);
    m_handler->OnBatchLayerChanged();
    // Jobs follow the slot order and, within a card, the part order: 8001 gives Golem, then 8002
    // gives Fairy and Dragon.
    EXPECT_EQ(TakeJobs(), (std::vector<std::string>{"Akashic/Golem.model 1", "Akashic/Golem.anim 4",
                                                    "Akashic/Fairy.model 1", "Akashic/Fairy.anim 4",
                                                    "Akashic/Dragon.model 1", "Akashic/Dragon.anim 4"}));
    // A district has no akashic preloading.
    m_handler->SetWorldType(0);
    m_handler->OnBatchLayerChanged();
    EXPECT_TRUE(TakeJobs().empty());
}

TEST_F(EffectPreloading, EverySpawnSlotUpToTheFirstEmptyOne) {
    auto bearPart = std::make_unique<TB_MONSTER_PARTS>();
    bearPart->key = 301;
    bearPart->modelName = L"Mob/Bear";
    bearPart->animationName = L"0";
    auto wolfPart = std::make_unique<TB_MONSTER_PARTS>();
    wolfPart->key = 300;
    wolfPart->modelName = L"Mob/Wolf";
    wolfPart->animationName = L"0";
    // The fixture's table knows only the wolf's part, so the wolf is passed again together with
    // the bear.
    qmtest::LoadTableRows<TB_MONSTER_PARTS>({*wolfPart, *bearPart});
    auto wolf = std::make_unique<TB_MONSTER>();
    wolf->key = 5001;
    wolf->partsId = 300;
    auto bear = std::make_unique<TB_MONSTER>();
    bear->key = 5002;
    bear->partsId = 301;
    auto late = std::make_unique<TB_MONSTER>();
    late->key = 5003;
    late->partsId = 301;
    qmtest::LoadTableRows<TB_MONSTER>({*wolf, *bear, *late});
    for (const char* name : {"Mob/Bear.model", "Mob/Bear.anim"}) Write(name);
    // Box 1: the wolf, the bear, then an empty slot that hides 5003.
    // Box 2: the bear as an NPC mark, then as a monster (the later wins).
    LoadBatch(R"(<box type="1" id="1" pos="0 0 0" monster="5001" slots="5002 0 5000 0 0 0 5003 0 100"/>
                 <box type="1" id="2" pos="0 0 0" monster="5002" monsterBoxType="1" slots="5002 0 0"/>)");
    // Relies on box 1 being first in the sorted list. An empty list makes at(0) throw, and a box
    // of another type ends in the null check.
    const auto* box = dynamic_cast<const VMonsterSpawnBox*>(
        VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(VMonsterSpawnBox::BOX_TYPE).at(0));
    ASSERT_NE(box, nullptr);
    // The monster attribute fills slot 0 and each triple of id, type and chance fills the next
    // slot: 5002 goes to slot 1, the zeros to slot 2 and 5003 with chance 100 to slot 3. The box
    // keeps what follows an empty slot; stopping there is up to the preloading.
    EXPECT_EQ(box->GetMonsterID(3), 5003u);
    EXPECT_EQ(box->GetSlot(3).chance, 100);
    // Asking for slot 10 gives 0, the same id that marks an empty slot.
    EXPECT_EQ(box->GetMonsterID(10), 0u);
    m_handler->SetWorldType(1);
    m_handler->OnBatchLayerChanged();
    // The bear is named in both boxes but queued once, after the wolf of box 1.
    EXPECT_EQ(TakeJobs(), (std::vector<std::string>{"Mob/Wolf.model 1", "Mob/Wolf.anim 4", "Mob/Bear.model 1",
                                                    "Mob/Bear.anim 4"}));
    // Unlike the akashic cards, the monsters of a batch are preloaded in a district too.
    m_handler->SetWorldType(0);
    m_handler->OnBatchLayerChanged();
    EXPECT_EQ(TakeJobs(), (std::vector<std::string>{"Mob/Wolf.model 1", "Mob/Wolf.anim 4", "Mob/Bear.model 1",
                                                    "Mob/Bear.anim 4"}));
}

TEST(SpawnBoxSlots, BatchSlotsAreReadWhole) {
    struct Case {
        const char* attributes;
        bool ok;
        std::vector<int> slots;  // id, type, chance of slots 0 to 2
    };
    // Slot 0 comes from the single attributes, with type 0 and chance 10000 when they are absent.
    // The slots text fills the others: " 5002 0 7500  7001 1 0 " gives slots 1 and 2, extra spaces
    // ignored. An incomplete triple, a word, a negative number, a chance of 10001 or a tenth
    // triple refuses the whole batch.
    const Case cases[] = {
        {R"(monster="5001")", true, {5001, 0, 10000, 0, 0, 0, 0, 0, 0}},
        {R"(monster="5001" monsterBoxType="1" chance="2500" slots=" 5002 0 7500  7001 1 0 ")", true,
         {5001, 1, 2500, 5002, 0, 7500, 7001, 1, 0}},
        {R"(monster="5001" slots="")", true, {5001, 0, 10000, 0, 0, 0, 0, 0, 0}},
        {R"(monster="5001" slots="5002 0")", false, {}},
        {R"(monster="5001" slots="5002 0 10001")", false, {}},
        {R"(monster="5001" chance="-1")", false, {}},
        {R"(monster="5001" slots="5002 -1 0")", false, {}},
        {R"(monster="5001" slots="5002 x 0")", false, {}},
        {R"(monster="5001" slots="1 0 0 2 0 0 3 0 0 4 0 0 5 0 0 6 0 0 7 0 0 8 0 0 9 0 0 10 0 0")", false, {}},
    };
    for (const Case& c : cases) {
        const auto readers = {&VGamePlugInSceneManager::ParseBatch, &VGamePlugInSceneManager::ParseBatchXml};
        for (const auto read : readers) {  // the plain reader and the XML reader give the same
            SCOPED_TRACE(c.attributes);
            const std::string text =
                std::string(R"(<batch><box type="1" id="7" pos="0 0 0" )") + c.attributes + "/></batch>";
            // Fresh for each reader, so the second cannot pass on the boxes of the first.
            std::vector<std::unique_ptr<VEventObject>> boxes;
            std::string error;
            const bool ok = read(text.data(), text.size(), boxes, error);
            ASSERT_EQ(ok, c.ok) << error;
            // A refused batch has no box to compare.
            if (!ok) continue;
            const auto* box = dynamic_cast<const VMonsterSpawnBox*>(boxes.at(0).get());
            ASSERT_NE(box, nullptr);
            std::vector<int> slots;
            // Three slots are read for every case; those the batch does not mention must come back
            // as zeros.
            for (int i = 0; i < 3; ++i) {
                const VMonsterSpawnBox::Slot& slot = box->GetSlot(i);
                // The id is unsigned, and a braced list of int does not accept it without the
                // cast.
                slots.insert(slots.end(), {static_cast<int>(slot.monsterId), slot.monsterBoxType, slot.chance});
            }
            EXPECT_EQ(slots, c.slots);
        }
    }
}

TEST(CharacterEffectDescription, UniqueHandlesAreNeverZero) {
    // The count is shared by the whole process, so the test fixes no start value and compares only
    // with the handle it was just given.
    const int first = CharacterParticleDataManager::GetUniqueHandle();
    EXPECT_GT(first, 0);
    EXPECT_EQ(CharacterParticleDataManager::GetUniqueHandle(), first + 1);
}

}  // namespace
