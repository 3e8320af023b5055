// Action files through their lump and manager, akashic trigger files and jump
// files: what a mover, the world loader and the skill code see after a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Combat/VActionResourceManager.h"
#include "Combat/VAkashicResourceManager.h"
#include "Engine/VChunkFile.h"
#include "Engine/VisError.h"
#include "Engine/VisFile.h"
#include "Engine/VisResourceSystem.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/VActionResourceLump.h"
#include "Support/TestSupport.h"

namespace {

// Owns the triggers it makes for a fixture file.
struct Made {
    // Each entry stands for one reference, given back by the destructor. The fixture's own
    // instance lives until the test body has ended, so tests can use the raw pointers freely up to
    // then.
    std::vector<ActionTrigger*> all;
    ~Made() {
        for (ActionTrigger* t : all) t->Release();
    }
    ActionTrigger* operator()(int kind) {
        ActionTrigger* t = NewActionTrigger(kind);
        all.push_back(t);
        return t;
    }
};

// Fields not given here keep the defaults of VAnimationInfo. A null in the list is allowed and
// stands for a trigger chunk without a kind.
VAnimationInfo Action(const char* name, std::vector<ActionTrigger*> triggers = {}) {
    VAnimationInfo a;
    a.name = name;
    a.triggers = std::move(triggers);
    return a;
}

class ActionFiles : public ::testing::Test {
protected:
    // The data directories, journals and log are shared by the whole process. They are cleared
    // first because tests count journal lines and search the log, and lines of an earlier test
    // would spoil both.
    void SetUp() override {
        VisFile_cl::RemoveAllDataDirectories();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_dir.path().c_str()));
        VisError_cl::ClearJournal();
        VisResourceSystem_cl::Reset();
        CDebugLog::ClearAll();
    }
    // Runs before m_dir is destroyed, so the file system is not left pointing at a directory of a
    // finished test.
    void TearDown() override { VisFile_cl::RemoveAllDataDirectories(); }

    // Returns the name so that a call can be nested in Load. Using a name again in one test
    // replaces the file, as the loops over versions do.
    std::string Put(const std::string& name, const std::string& bytes) {
        qmtest::WriteFile(m_dir / name, bytes);
        return name;
    }
    // A lump of a fixture file, loaded as the manager does.
    VSmartPtr<VActionResourceLump> Load(const std::string& name, int extended = 0) {
        VSmartPtr<VActionResourceLump> lump = new VActionResourceLump(nullptr);
        lump->SetFilename(("\\" + name).c_str());
        // The flag has to be set before DoReload, because it decides what the reading keeps.
        lump->m_iExtendedData = extended;
        lump->DoReload();
        return lump;
    }
    // Lists the ids in file order, action by action, and leaves out triggers of other kinds.
    static std::vector<int> AttackIds(const VActionResourceLump& lump) {
        std::vector<int> ids;
        for (int a = 0; a < lump.GetActionCount(); ++a)
            for (ActionTrigger* t : lump.GetFirstAction()[a].triggers)
                if (TriggerAs<AttackJudgmentTrigger>(t)) ids.push_back(t->m_wID);
        return ids;
    }
    static bool LogHas(const std::string& part) {
        const auto lines = CDebugLog::GetHistory();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    qmtest::TempDir m_dir;
    Made make;
};

TEST_F(ActionFiles, VersionsAtOrBelow200AreRefusedWithTheWarning) {
    const VAnimationInfo actions[] = {Action("Stand")};
    // 200 is the last version refused and 201 the first one taken. A refused file returns 0 and
    // leaves the lump without actions.
    for (int version : {200, 201}) {
        const std::string name = Put("v" + std::to_string(version) + ".adf", WriteActionFile(version, {}, actions));
        VActionResourceLump lump(nullptr);
        const int result = VActionResourceLump::LoadFromFile((m_dir / name).c_str(), lump);
        EXPECT_EQ(result != 0, version == 201) << version;
        EXPECT_EQ(lump.GetActionCount(), version == 201 ? 1 : 0);
    }
    const auto& journal = VisError_cl::Journal();
    // Checked after both versions, so it also shows that 201 adds no warning.
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].text, "VActionResourceLump::LoadFromFile>> Wrong version file : " + (m_dir / "v200.adf") + "(200)");
}

TEST_F(ActionFiles, RecordsHoldTheirValuesAndValueCFrom235) {
    // All the values differ from each other, so two fields read in the wrong order would be
    // noticed.
    VAnimationInfo a = Action("Attack01");
    a.actionType = 1;
    a.group = 4;
    a.valueA = 2.5f;
    a.valueB = -3;
    a.valueC = 9;
    a.valueD = 6;
    a.valueE = 7;
    a.valueF = 12;
    a.upperBodyLength = 0.8f;
    const VAnimationInfo actions[] = {a};
    const float values[] = {1.0f, 2.0f};
    for (int version : {234, 235}) {
        auto lump = Load(Put("rec.adf", WriteActionFile(version, values, actions)));
        ASSERT_EQ(lump->GetActionCount(), 1);
        const VAnimationInfo& r = *lump->GetFirstAction();
        EXPECT_EQ(r.name, "Attack01");
        EXPECT_EQ(r.actionType, 1);
        EXPECT_EQ(r.group, 4);
        EXPECT_EQ(r.valueA, 2.5f);
        EXPECT_EQ(r.valueB, -3);
        // The source action holds 9 in both rounds, but a file of version 234 has no place for it
        // and the loaded field stays 0.
        EXPECT_EQ(r.valueC, version == 235 ? 9 : 0) << version;
        EXPECT_EQ(r.valueD, 6);
        EXPECT_EQ(r.valueE, 7);
        EXPECT_EQ(r.valueF, 12);
        // Never set in the fixture above: the loader fills it from valueF.
        EXPECT_EQ(r.valueFCopy, 12);
        EXPECT_EQ(r.upperBodyLength, 0.8f);
        EXPECT_EQ(lump->GetValueList(), std::vector<float>({1.0f, 2.0f}));
        EXPECT_EQ(lump->GetFileVersion(), version);
        // One action without triggers, keys or curves counts as exactly one record.
        EXPECT_EQ(lump->GetMemSize(1), sizeof(VAnimationInfo));
    }
}

TEST_F(ActionFiles, KeysAndCurvesOnlyWithTheExtendedFlag) {
    VAnimationInfo a = Action("Run");
    a.keys = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    a.curves = {{{1, 2, 3}, {4, 5, 6}}};
    a.scalarCurves = {{7, 8}};
    // A second action follows the one with extended data. It can only be read correctly if the
    // reader ends up at the right place after keeping or skipping that data.
    VAnimationInfo b = Action("Next", {make(13)});
    b.valueB = 5;
    const VAnimationInfo actions[] = {a, b};
    struct Case {
        int version, flag;
        std::size_t keys, curves, scalars;
    };
    // Without the flag nothing extended is kept. With it, 240 gives keys and curves, and the
    // scalar curves come only with 241.
    for (const Case c : {Case{240, 0, 0, 0, 0}, Case{240, 1, 3, 1, 0}, Case{241, 1, 3, 1, 1}}) {
        auto lump = Load(Put("ext.adf", WriteActionFile(c.version, {}, actions)), c.flag);
        ASSERT_EQ(lump->GetActionCount(), 2);
        const VAnimationInfo& r = lump->GetFirstAction()[0];
        EXPECT_EQ(r.keys.size(), c.keys) << c.version << "/" << c.flag;
        EXPECT_EQ(r.curves.size(), c.curves);
        EXPECT_EQ(r.scalarCurves.size(), c.scalars);
        if (c.curves) {
            // Curve 0, second triple {4, 5, 6}, third number.
            EXPECT_EQ(r.curves[0][1][2], 6.0f);
        }
        const VAnimationInfo& next = lump->GetFirstAction()[1];
        EXPECT_EQ(next.name, "Next") << "the action after a skipped chunk is intact";
        EXPECT_EQ(next.valueB, 5);
        ASSERT_EQ(next.triggers.size(), 1u);
        EXPECT_EQ(next.kindCounts[13], 1);
    }
}

TEST_F(ActionFiles, AChunkWithoutAKindLeavesAnEmptyEntry) {
    const VAnimationInfo actions[] = {Action("Hit", {make(0), nullptr, make(9)})};
    auto lump = Load(Put("gap.adf", WriteActionFile(250, {}, actions)));
    const VAnimationInfo& r = *lump->GetFirstAction();
    ASSERT_EQ(r.triggers.size(), 3u);
    EXPECT_NE(r.triggers[0], nullptr);
    // The gap keeps its place, so the trigger of kind 9 stays at index 2. Code that walks the list
    // must expect null entries.
    EXPECT_EQ(r.triggers[1], nullptr);
    EXPECT_EQ(r.triggers[2]->m_byKind, 9);
    EXPECT_EQ(r.kindCounts[0], 1);
    EXPECT_EQ(r.kindCounts[9], 1);
    int total = 0;
    for (auto c : r.kindCounts) total += c;
    // Three entries but only two counted: the empty one belongs to no kind.
    EXPECT_EQ(total, 2);
}

TEST_F(ActionFiles, AttackIdsAreNumberedInBlocksOfFifty) {
    struct Case {
        const char* what;
        // The expected ids show the rule. Each action with attack judgments starts a new block, so
        // {2, 1} gives 1, 2 and then 51. An action with none uses up no block, so {1, 0, 1} gives
        // 1 and 51. Forty-nine judgments take ids 1 to 49, yet the next action starts at 101, not
        // 51.
        std::vector<int> perAction;  // attack judgments of each action
        std::vector<int> ids;
    };
    std::vector<int> fortyNine;
    for (int i = 1; i <= 49; ++i) fortyNine.push_back(i);
    std::vector<int> fortyNineThen101 = fortyNine;
    fortyNineThen101.push_back(101);
    const Case cases[] = {
        {"two then one", {2, 1}, {1, 2, 51}},
        {"one each", {1, 1, 1}, {1, 51, 101}},
        {"none between", {1, 0, 1}, {1, 51}},
        {"forty-nine", {49, 1}, fortyNineThen101},
    };
    for (const Case& c : cases) {
        std::vector<VAnimationInfo> actions;
        for (int n : c.perAction) {
            VAnimationInfo a = Action("A");
            // A trigger of another kind comes first in every action, to show that it takes no id.
            a.triggers.push_back(make(23));
            for (int i = 0; i < n; ++i) a.triggers.push_back(make(3));
            actions.push_back(a);
        }
        auto lump = Load(Put("ids.adf", WriteActionFile(257, {}, actions)));
        EXPECT_EQ(AttackIds(*lump), c.ids) << c.what;
        for (int id : c.ids) {
            // Asserted before the next line reads through the pointer.
            ASSERT_NE(lump->GetAttackJudgment(id), nullptr) << c.what << " " << id;
            EXPECT_EQ(lump->GetAttackJudgment(id)->m_wID, id);
        }
        lump->DoUnload();
        EXPECT_EQ(lump->GetActionCount(), 0);
        // Unloading must empty the id index along with the actions, or it would still give out
        // triggers that the lump no longer has.
        EXPECT_EQ(lump->GetAttackJudgment(1), nullptr);
        lump->DoReload();
        // The numbering starts again from 1 on a reload instead of going on from the last id.
        EXPECT_EQ(AttackIds(*lump), c.ids) << c.what << " after unload and reload";
    }
}

TEST_F(ActionFiles, AttackIdsStopBefore32768WithALogLine) {
    // With one judgment each, action n (from 0) gets id 1 + 50 * n. The 656th gets 1 + 50 * 655 =
    // 32751; the next would be 32801, past the largest signed 16-bit value, so the last 44 actions
    // have no entry in the index.
    std::vector<VAnimationInfo> actions(700, Action("A"));
    for (auto& a : actions) a.triggers = {make(3)};
    auto lump = Load(Put("many.adf", WriteActionFile(250, {}, actions)));
    EXPECT_EQ(lump->GetAttackJudgmentIndex().size(), 656u) << "1, 51, ... 32751";
    // The index is ordered by id, so its last entry holds the largest.
    EXPECT_EQ(lump->GetAttackJudgmentIndex().rbegin()->first, 32751);
    EXPECT_TRUE(LogHas("attack ids beyond 32767"));
}

TEST_F(ActionFiles, CountsThatCannotFitStopTheLoadWithALogLine) {
    struct Case {
        const char* what;
        int patchAt;  // byte offset of the count to patch
        std::uint32_t count;
        const char* logPart;
    };
    // Layout of a one-action file with no values: V header 8, version 2,
    // C header 8, count 4 (at 18), L header 8, count 4 (at 30), A header 8,
    // name length 4 + "Stand" 5, 5 x s16, f32, s16 C, f32, 2 x s16, trigger count (at 75).
    const VAnimationInfo actions[] = {Action("Stand")};
    // The offsets in the cases fit only this file: another action name, or any value in the list,
    // moves the counts behind it.
    const std::string good = WriteActionFile(250, {}, actions);
    // The counts are far larger than the file, so the loader has to compare them with the bytes
    // left before it makes room. The one for values is chosen at an edge: 0x40000000 floats of 4
    // bytes make 2^32 bytes, which is 0 in 32 bits.
    const Case cases[] = {
        {"actions", 18, 0x10000000u, "actions cannot fit"},
        {"values", 30, 0x40000000u, "values cannot fit"},
        {"triggers", 75, 0x7FFFFFFFu, "triggers of \"Stand\" cannot fit"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the line found below comes from this load.
        CDebugLog::ClearAll();
        std::string bytes = good;
        // Writes the count low byte first: 0x10000000 becomes 00 00 00 10.
        for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(c.patchAt + i)] = static_cast<char>(c.count >> (8 * i));
        VActionResourceLump lump(nullptr);
        EXPECT_EQ(VActionResourceLump::LoadFromFile((m_dir / Put("big.adf", bytes)).c_str(), lump), 0) << c.what;
        EXPECT_TRUE(LogHas(c.logPart)) << c.what;
    }
}

TEST_F(ActionFiles, HandlesReadNullAfterUnload) {
    const VAnimationInfo actions[] = {Action("Shot", {make(3), make(1)})};
    auto lump = Load(Put("h.adf", WriteActionFile(250, {}, actions)));
    ActionTrigger* shot = lump->GetFirstAction()->triggers[0];
    // The handle is found by lump and trigger together, so it can tell later that the lump has
    // dropped the trigger. A raw pointer can't.
    ActionTriggerHandle handle = ActionTriggerHandle::Find(lump.GetPtr(), shot);
    EXPECT_EQ(handle.Get(), shot);
    lump->DoUnload();
    EXPECT_EQ(handle.Get(), nullptr);
    lump->DoReload();
    // The reloaded file has an equal trigger at the same index, but an old handle must not switch
    // over to it.
    EXPECT_EQ(handle.Get(), nullptr) << "a reload makes new triggers";
}

// A file's triggers share a few large blocks; one held past the unload keeps
// its values, and a copy of one is an object of its own (the sanitizer build
// sees a block freed too early or never).
TEST_F(ActionFiles, ATriggerHeldPastItsUnloadKeepsItsValuesAndCopiesAreTheirOwn) {
    VAnimationInfo a = Action("Volley");
    for (int i = 0; i < 120; ++i) {
        // Every third trigger is of kind 21 and the others are attack judgments. The indexes used
        // below, 1, 2 and 119, are not multiples of 3, so all three are attack judgments with a
        // radius equal to their index.
        ActionTrigger* t = make(i % 3 == 0 ? 21 : 3);
        ASSERT_TRUE(SetActionTriggerField(*t, "label", "shot" + std::to_string(i)));
        if (i % 3 != 0) ASSERT_TRUE(SetActionTriggerField(*t, "radius", std::to_string(i)));
        a.triggers.push_back(t);
    }
    const VAnimationInfo actions[] = {a};
    auto lump = Load(Put("volley.adf", WriteActionFile(257, {}, actions)));
    const auto& loaded = lump->GetFirstAction()->triggers;
    ASSERT_EQ(loaded.size(), 120u);
    // Two references near both ends of the list, so that they are likely to lie in different
    // blocks.
    VSmartPtr<ActionTrigger> first = loaded[1];
    VSmartPtr<ActionTrigger> last = loaded[119];
    auto* heapCopy = new AttackJudgmentTrigger(*TriggerAs<AttackJudgmentTrigger>(loaded[2]));
    // Pairs with the Release further down. The copy has a count of its own, apart from the trigger
    // it was made from.
    heapCopy->AddRef();
    lump->DoUnload();
    // Loads a second full set of triggers while two of the first set are still held. If the unload
    // had given their memory back, this could overwrite them.
    lump->DoReload();
    lump->DoUnload();
    ASSERT_NE(TriggerAs<AttackJudgmentTrigger>(first.GetPtr()), nullptr);
    EXPECT_STREQ(first->m_szName, "shot1");
    EXPECT_EQ(TriggerAs<AttackJudgmentTrigger>(first.GetPtr())->radius, 1.0f);
    EXPECT_STREQ(last->m_szName, "shot119");
    EXPECT_EQ(TriggerAs<AttackJudgmentTrigger>(last.GetPtr())->radius, 119.0f);
    EXPECT_STREQ(heapCopy->m_szName, "shot2");
    EXPECT_EQ(heapCopy->radius, 2.0f);
    // Drops one held trigger and the heap copy while the other is still in use; the checks that
    // follow show it is not affected.
    first = nullptr;
    heapCopy->Release();
    {
        // The copy is destroyed at the closing brace without any Release. It must leave the memory
        // of the trigger it was copied from alone, which the last line verifies.
        const AttackJudgmentTrigger onStack(*TriggerAs<AttackJudgmentTrigger>(last.GetPtr()));
        EXPECT_EQ(onStack.radius, 119.0f);
    }
    EXPECT_EQ(TriggerAs<AttackJudgmentTrigger>(last.GetPtr())->radius, 119.0f);
}

TEST_F(ActionFiles, AQueuedActionsFileTriggerIsGoneWithItsLump) {
    const VAnimationInfo actions[] = {Action("Shot", {make(3), make(1)})};
    auto lump = Load(Put("q.adf", WriteActionFile(250, {}, actions)));
    ActionTrigger* shot = lump->GetFirstAction()->triggers[0];
    ActionTriggerTable& table = ActionTriggerTable::GetInstance();
    QueuedActionTrigger queued;
    queued.iKind = 3;
    // Tied to the file's trigger by the handle, while the next entry has no handle and depends on
    // no lump. An id of 0 means that nothing was registered.
    const std::uint32_t fromFile = table.Register(queued, ActionTriggerHandle::Find(lump.GetPtr(), shot));
    const std::uint32_t standalone = table.Register(queued);
    ASSERT_NE(fromFile, 0u);
    ASSERT_NE(table.Find(fromFile), nullptr);
    EXPECT_EQ(table.Find(fromFile)->iKind, 3);
    lump->DoUnload();
    EXPECT_EQ(table.Find(fromFile), nullptr) << "the waiting action finds nothing";
    EXPECT_NE(table.Find(standalone), nullptr) << "values registered alone stay";
    EXPECT_EQ(table.Register(queued, ActionTriggerHandle::Find(lump.GetPtr(), shot)), 0u) << "a handle reading null";
    // Passing an empty handle is not the same as passing none: it is refused with 0, while the
    // call without a handle above was accepted.
    EXPECT_EQ(table.Register(queued, ActionTriggerHandle()), 0u);
    // The table is shared by the whole process, so both entries are released here, also the one
    // that Find no longer returns.
    table.Release(fromFile);
    table.Release(standalone);
}

TEST_F(ActionFiles, ManagersShareOneLumpPerFileAndUnloadAll) {
    const VAnimationInfo actions[] = {Action("Stand")};
    Put("PC.adf", WriteActionFile(250, {}, actions));
    VActionResourceManager manager;
    VisResourceSystem_cl::RegisterResourceManager(&manager, 0xFF808080u);
    ASSERT_EQ(FindActionResourceManager(), &manager);
    VBaseResourceLump* first = manager.LoadLump("PC.adf");
    // The same file in another case must give the same lump, not a second load.
    VBaseResourceLump* second = manager.LoadLump("pc.ADF");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(manager.GetResourceCount(), 1);
    const auto& journal = VisResourceSystem_cl::GetJournal();
    // One reload line for two calls, with the spelling of the first.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "reload VActionResourceManager PC.adf"), 1);
    EXPECT_EQ(static_cast<VActionResourceLump*>(first)->GetActionCount(), 1);
    // The mask covers two flag bits, and comparing with the full mask requires both.
    EXPECT_EQ(first->GetResourceFlags() & 0x1100u, 0x1100u);
    manager.OnTickFunction(0.1f);
    EXPECT_EQ(manager.GetTickCount(), 0) << "the action manager's tick does nothing";
    manager.UnloadAll();
    EXPECT_EQ(manager.GetResourceCount(), 0);
    // The manager is a local variable, so it must be taken out of the resource system before the
    // test returns.
    VisResourceSystem_cl::UnregisterResourceManager(&manager);
}

TEST_F(ActionFiles, AkashicFilesMergeCaseTwinsAndSkipEmptyEntries) {
    ActionTrigger* first = make(9);
    ActionTrigger* second = make(18);
    SetActionTriggerField(*second, "filterMask1", "5");
    // The first and last name differ only in case and so mean one entry. The later one replaces
    // the earlier: the checks find its two triggers, kinds 18 and 1, and no trigger of kind 9. The
    // entry without triggers is dropped, which leaves a count of 1.
    const AkashicFileEntry entries[] = {
        {"Card_Fire", {first}},
        {"Empty", {}},
        {"CARD_FIRE", {second, make(1)}},
    };
    Put("PC_Akashic.adf", WriteAkashicFile(150, entries));
    VAkashicResourceManager manager;
    VisResourceSystem_cl::RegisterResourceManager(&manager, 0xFF808080u);
    auto* lump = static_cast<VAkashicResourceLump*>(FindAkashicResourceManager()->LoadLump("PC_Akashic.adf"));
    ASSERT_NE(lump, nullptr);
    EXPECT_EQ(lump->GetFileVersion(), 150);
    EXPECT_EQ(lump->GetEntryCount(), 1);
    EXPECT_EQ(lump->FindTriggers("Empty"), nullptr);
    const auto* triggers = lump->FindTriggers("card_fire");
    ASSERT_NE(triggers, nullptr);
    ASSERT_EQ(triggers->size(), 2u);
    EXPECT_EQ((*triggers)[0]->m_byKind, 18);
    EXPECT_EQ((*triggers)[0]->m_dwFilterMask1, 0u) << "version 150 has no masks";
    EXPECT_EQ(lump->GetMemSize(1), 16u);
    manager.OnTickFunction(0.1f);
    // Unlike the action manager, this one counts its ticks.
    EXPECT_EQ(manager.GetTickCount(), 1);
    manager.UnloadAll();
    EXPECT_EQ(manager.GetResourceCount(), 0);
    VisResourceSystem_cl::UnregisterResourceManager(&manager);
}

// Akashic files take any version, also one that reads as negative: the rows
// that every version holds are read, and so are the rows of "203 and earlier".
TEST_F(ActionFiles, AnAkashicFileOfANegativeVersionStillHoldsItsTriggersValues) {
    // Chunk 1 encloses the whole file and starts with the version. Chunk 2 holds the number of
    // entries, chunk 3 is one entry with its name and trigger count, and each chunk 4 inside it is
    // one trigger, starting with its kind. The EndChunk calls must match this nesting.
    VChunkFileWriter w;
    w.StartChunk(1);
    // Stored as the 16 bits 0xFFFE. Read without a sign that is 65534, which would count as a very
    // late version and make the reader expect fields that are not here.
    w.WriteShort(-2);
    w.StartChunk(2);
    w.WriteDWord(1);
    w.EndChunk();
    w.StartChunk(3);
    w.WriteString("Card_Wind");
    w.WriteDWord(2);
    // Camera shaking: the common fields (no masks below 204), four floats and an integer.
    w.StartChunk(4);
    w.WriteShort(0);
    w.WriteString("shake");
    w.WriteDWord(3);
    w.WriteFloat(0.25f);
    w.WriteFloat(0.75f);
    for (float v : {1.5f, 2.5f, 3.5f, 4.5f}) w.WriteFloat(v);
    w.WriteInt(5);
    w.EndChunk();
    // Sound: name 1, the four old values, name 2 and the old name 3.
    w.StartChunk(4);
    w.WriteShort(1);
    w.WriteString("sound");
    w.WriteDWord(4);
    w.WriteFloat(0.0f);
    w.WriteFloat(1.0f);
    w.WriteString("hit");
    w.WriteInt(11);
    w.WriteInt(12);
    // The third old value is 16 bits wide, the others 32. Read at the wrong width, it would shift
    // the fourth value and both names after it.
    w.WriteShort(13);
    w.WriteInt(14);
    w.WriteString("echo");
    w.WriteString("old");
    w.EndChunk();
    w.EndChunk();
    w.EndChunk();
    Put("PC_Akashic.adf", w.GetBytes());

    VAkashicResourceManager manager;
    VisResourceSystem_cl::RegisterResourceManager(&manager, 0xFF808080u);
    auto* lump = static_cast<VAkashicResourceLump*>(FindAkashicResourceManager()->LoadLump("PC_Akashic.adf"));
    ASSERT_NE(lump, nullptr);
    EXPECT_EQ(lump->GetFileVersion(), -2);
    const auto* triggers = lump->FindTriggers("card_wind");
    ASSERT_NE(triggers, nullptr);
    ASSERT_EQ(triggers->size(), 2u);
    const auto* shake = TriggerAs<CameraShakingTrigger>((*triggers)[0]);
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->m_fEndTime, 0.75f);
    EXPECT_EQ(shake->value1, 1.5f);
    EXPECT_EQ(shake->value4, 4.5f);
    EXPECT_EQ(shake->value5, 5);
    const auto* sound = TriggerAs<SoundPlayTrigger>((*triggers)[1]);
    ASSERT_NE(sound, nullptr);
    EXPECT_STREQ(sound->name1, "hit");
    EXPECT_EQ(sound->oldValue1, 11);
    EXPECT_EQ(sound->oldValue3, 13);
    EXPECT_EQ(sound->oldValue4, 14);
    EXPECT_STREQ(sound->name2, "echo");
    EXPECT_STREQ(sound->oldName3, "old");
    // The file has no such field, so the trigger keeps its default.
    EXPECT_EQ(sound->value9, 0.0f) << "a row of 232 and later";
    manager.UnloadAll();
    VisResourceSystem_cl::UnregisterResourceManager(&manager);
}

TEST_F(ActionFiles, JumpCurvesAppendAndAreFoundInAnyCase) {
    JumpCurve curve;
    std::strcpy(curve.name, "JumpLine");
    curve.points = {{0.0f, 0.0f}, {0.5f, 2.0f}, {1.0f, 0.0f}};
    Put("PC_Jump.jdf", WriteJumpFile(1, curve));
    JumpCurve none;
    std::strcpy(none.name, "Empty");
    Put("None.jdf", WriteJumpFile(1, none));
    VActionResourceLump lump(nullptr);
    // Looking up a name before any file is loaded gives null.
    EXPECT_EQ(lump.FindJumpData("JumpLine"), nullptr);
    EXPECT_FALSE(lump.LoadJumpFile((m_dir / "Missing.jdf").c_str()));
    EXPECT_TRUE(lump.LoadJumpFile((m_dir / "PC_Jump.jdf").c_str()));
    EXPECT_TRUE(lump.LoadJumpFile((m_dir / "PC_Jump.jdf").c_str()));
    // LoadJumpFile appends each time, so loading one file twice gives two curves of the same name.
    EXPECT_EQ(lump.GetJumpCurveCount(), 2);
    const JumpCurve* found = lump.FindJumpData("jumpline");
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->points.size(), 3u);
    EXPECT_TRUE(lump.LoadJumpFile((m_dir / "None.jdf").c_str()));
    // A curve without points is still a curve: the lookup finds it, so callers must be ready for
    // an empty list as well as for null.
    ASSERT_NE(lump.FindJumpData("EMPTY"), nullptr);
    EXPECT_TRUE(lump.FindJumpData("EMPTY")->points.empty());
    // The movers' path takes a file once.
    EXPECT_TRUE(lump.LoadJumpFileOnce((m_dir / "PC_Jump.jdf").c_str()));
    EXPECT_TRUE(lump.LoadJumpFileOnce((m_dir / "PC_JUMP.jdf").c_str()));
    // Three curves were there before. The first LoadJumpFileOnce adds a fourth, since the plain
    // loads above don't count as its own. The second, in another case, returns true and adds
    // nothing.
    EXPECT_EQ(lump.GetJumpCurveCount(), 4);
}

TEST(JumpCurveEvaluation, LinearInsideFirstBeforeLastAfterAndAtEqualTimes) {
    // Two points share the time 0.5, so the height leaps from 2 to 4 there. At exactly 0.5 the
    // first one counts and gives 2; at 0.75, halfway from 4 to 1, the result is 2.5. Times before
    // the first or after the last point take that point's height.
    const VAnimationSet::CurvePoint points[] = {{0.0f, 0.0f}, {0.5f, 2.0f}, {0.5f, 4.0f}, {1.0f, 1.0f}};
    struct Case {
        float t, height;
    };
    for (const Case c : {Case{-1.0f, 0.0f}, Case{0.25f, 1.0f}, Case{0.5f, 2.0f}, Case{0.75f, 2.5f}, Case{1.0f, 1.0f},
                         Case{3.0f, 1.0f}})
        EXPECT_FLOAT_EQ(EvaluateJumpCurve(points, c.t), c.height) << c.t;
    // A curve without points has height 0 at any time.
    EXPECT_EQ(EvaluateJumpCurve({}, 1.0f), 0.0f);
}

}  // namespace
