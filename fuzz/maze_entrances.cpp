// The maze entrance and the special-maze entrance: their movie events with
// any arguments, decoded from the input, between fills of any portal, box,
// mode and day entry, key presses, opening and closing, over table rows of
// every kind. Nothing may crash, and a count line is never more than two.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "FuzzTableRows.h"
#include "FuzzByteReader.h"
#include "FuzzGameContainer.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_DAILYMAZE_PORTAL.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MAZE_PORTAL.h"
#include "Table/Rows/TB_MAZE_SELECT.h"
#include "UI/Dialog/Maze/CasualRaidEnterUI_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

using Scaleform::GFx::Value;

// Drives the two maze entrance windows through one stream of operations, over table rows written
// once at startup. Each input sets the server clock, then mixes direct calls on the windows with
// movie callbacks taken from both windows' tables. Ids are kept between 0 and 7 so that they often
// hit the rows, which have keys 1 to 7, while 0 has no row. After the last operation the count
// lines of each maze row are checked, and both windows are closed because they are reused by the
// next input.
struct EntranceFuzzWorld {
    VScaleformMovieInstance* movie = nullptr;
    InGamePanel_cl* panel = nullptr;
    MazeEnterUI_cl* maze = nullptr;
    CasualRaidEnterUI_cl* raid = nullptr;
};

void EntranceFuzzTables();

// The container and the rows are set up once per process. The rows are loaded even when there is
// no panel, but the window pointers then stay null and the entry point returns early.
EntranceFuzzWorld& EntranceFuzzSetup() {
    static EntranceFuzzWorld world = [] {
        EntranceFuzzWorld w;
        const fuzzpanel::GameContainer container = fuzzpanel::StartGameContainer();
        w.panel = container.panel;
        w.movie = container.movie;
        EntranceFuzzTables();
        if (w.panel) {
            w.maze = w.panel->GetDialogAs<MazeEnterUI_cl>(MazeEnterUI_cl::kWindowIndex);
            w.raid = w.panel->GetDialogAs<CasualRaidEnterUI_cl>(CasualRaidEnterUI_cl::kWindowIndex);
        }
        return w;
    }();
    return world;
}

// Small ids, so that rows, portals and mazes meet.
std::uint16_t EntranceFuzzId(fuzzinput::ByteReader& in) { return static_cast<std::uint16_t>(in.Byte() % 8); }

// Picks one of six kinds of value without regard to what the callback expects. Raw doubles can be
// NaN or infinite, small integers run from -128 to 127, and texts hold up to 15 arbitrary bytes.
Value EntranceFuzzValue(fuzzinput::ByteReader& in, const EntranceFuzzWorld& world) {
    switch (in.Byte() % 6) {
    case 0: return Value();
    case 1: {
        double v;
        in.Bytes(&v, sizeof(v));
        return Value(v);
    }
    case 2: return Value(static_cast<int>(static_cast<std::int8_t>(in.Byte())));
    case 3: {
        std::string text(in.Byte() % 16, '\0');
        for (char& c : text) c = static_cast<char>(in.Byte());
        return Value(text);
    }
    case 4: {
        Value array;
        // An array has to be created by a movie. With none, the argument stays a default value.
        if (Scaleform::GFx::Movie* movie = world.movie ? world.movie->GetGFxMovieInstance() : nullptr) {
            movie->CreateArray(&array);
            for (int i = in.Byte() % 14; i > 0; --i) array.PushBack(Value((in.Byte() & 1) != 0));
        }
        return array;
    }
    default: return Value((in.Byte() & 1) != 0);
    }
}

// Mazes 1 to 7 with every column varied, portals 1 to 7 of every kind over
// them, their daily rows and a district selection of all seven.
void EntranceFuzzTables() {
    // This must be a writable array, since mkdtemp replaces the X characters in place. If it
    // fails, the function returns with no rows loaded.
    char pattern[] = "/tmp/qm_fuzz_entrances_XXXXXX";
    if (!mkdtemp(pattern)) return;
    const std::string dir = pattern;
    std::vector<TB_MAZE_INFO> mazes;
    std::vector<TB_MAZE_PORTAL> portals;
    std::vector<TB_DAILYMAZE_PORTAL> dailies;
    for (std::uint16_t id = 1; id < 8; ++id) {
        TB_MAZE_INFO m{};
        m.key = id;
        // Maze 3 gets kind 20 and the others use their id, so one kind lies outside the run of
        // small numbers.
        m.mazeKind = static_cast<std::uint8_t>(id == 3 ? 20 : id);
        m.mazeGroup = static_cast<std::uint16_t>(id % 3);
        m.elementId = static_cast<std::uint8_t>(id % 4);
        m.requiredLevel = static_cast<std::uint8_t>(id * 20);
        m.matchingKind = static_cast<std::uint8_t>(id == 5 ? 5 : 0);
        m.requiredPoints = static_cast<std::uint16_t>(id * 3);
        m.entryCountGroup = static_cast<std::uint16_t>(id % 2);
        m.limitLabelKind = static_cast<std::uint8_t>(id);
        m.entryLimit = static_cast<std::uint8_t>(id % 4);
        m.netCafeExtraEntries = static_cast<std::uint8_t>(id % 2);
        // The product is cut to eight bits: maze 1 gets 37 and maze 6 gets 222, while maze 7 gets
        // 259 - 256 = 3. The bit patterns therefore differ from row to row.
        m.bonusWeekdayMask = static_cast<std::uint8_t>(id * 37);
        m.bonusEntries = static_cast<std::uint8_t>(id);
        m.ticketItemId = id % 2 ? 0u : 99u;
        m.extraNumber = static_cast<std::uint8_t>(id % 3);
        m.difficulty = static_cast<std::uint8_t>(id % 4);
        // Forms a chain in which maze 1 needs nothing and every later maze needs the one before
        // it, up to maze 7 needing maze 6.
        m.prerequisiteMazeId = id > 1 ? id - 1u : 0u;
        // Pairs mazes and portals in reverse, so maze 1 points to portal 7 and only maze 4 points
        // to the portal with its own number.
        m.portalKey = static_cast<std::uint16_t>(8 - id);
        mazes.push_back(m);
        TB_MAZE_PORTAL p{};
        p.key = id;
        p.kind = static_cast<std::uint8_t>(id);
        // The second place holds the next maze, with 7 wrapping to 1. The fifth counts backwards,
        // so portal 4 lists maze 4 twice. Places between them stay zero, which gives lists with
        // gaps.
        p.mazes[0] = id, p.mazes[1] = static_cast<std::uint16_t>(id % 7 + 1), p.mazes[4] = static_cast<std::uint16_t>(8 - id);
        // Portal 5 gets 0 in this place and portal 6 gets 0 as its hero maze, so the case without
        // a maze is present in both columns.
        p.mazes[8] = static_cast<std::uint16_t>(id % 5), p.heroMazeId = static_cast<std::uint16_t>(id % 6);
        p.bannerName = id % 2 ? L"0" : L"banner";
        portals.push_back(p);
        TB_DAILYMAZE_PORTAL d{};
        d.key = id;
        d.kind = static_cast<std::uint8_t>(id);
        // Only these eight places of the day table are filled. They are spread from the first to
        // index 39, and the rest stay zero.
        std::uint16_t* fields[] = {&d.dayEntries[0], &d.dayEntries[2], &d.dayEntries[3], &d.dayEntries[6], &d.dayEntries[8], &d.dayEntries[36], &d.dayEntries[38], &d.dayEntries[39]};
        // Each row gets 99 exactly once, where id + i is 8, and no maze or portal has that key.
        // Row 1 holds 1 to 7 and then 99; row 2 holds 2 to 7, then 99, then 1.
        for (std::size_t i = 0; i < sizeof fields / sizeof *fields; ++i)
            *fields[i] = static_cast<std::uint16_t>((id + i) % 9 == 8 ? 99 : (id + i) % 8);
        d.images[0] = d.images[1] = d.images[2] = d.images[3] = L"0";
        dailies.push_back(d);
    }
    fuzztables::LoadRows(dir, mazes);
    fuzztables::LoadRows(dir, portals);
    fuzztables::LoadRows(dir, dailies);
    TB_MAZE_SELECT selection{};
    selection.key = 1;
    selection.cutScene = L"cut";
    // Portal 6 has a row but is not part of this selection.
    selection.portals[0] = 1, selection.portals[1] = 2, selection.portals[2] = 3, selection.portals[3] = 4, selection.portals[4] = 5, selection.portals[5] = 7;
    fuzztables::LoadRows(dir, std::vector<TB_MAZE_SELECT>{selection});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EntranceFuzzWorld& world = EntranceFuzzSetup();
    if (!world.maze || !world.raid) return 0;
    fuzzinput::ByteReader in{data, size};
    const Value root = UiMovie::Root(world.movie);
    // The callbacks are registered before the load event is fired, since the event has to find its
    // handler. Later inputs skip this while the window stays loaded.
    if (!world.maze->IsLoaded()) {
        world.maze->RegisterCallbacks();
        UiMovie::FireExternalInterface(world.movie, "onLoadMaze", {UiMovie::AddClip(root, "MazeEnterUI")});
    }
    if (!world.raid->IsLoaded()) {
        world.raid->RegisterCallbacks();
        UiMovie::FireExternalInterface(world.movie, "onLoadSpecialMazeEnterance",
                                       {UiMovie::AddClip(root, "CasualRaidEnterUI")});
    }
    CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    clock.m_bValid = (in.Byte() & 1) != 0;
    // Moves the clock in steps of 25200, which is seven hours in seconds. The largest byte gives
    // 1785 hours, a little over 74 days, so both the hour and the weekday vary.
    clock.m_i64ServerTime = static_cast<std::int64_t>(in.Byte()) * 3600 * 7;
    std::vector<UICallbackEntry> entries;
    // Both tables go into one list so that a single op byte can reach the callbacks of either
    // window.
    for (const auto table : {MazeEnterUI_cl::CallbackTable(), CasualRaidEnterUI_cl::CallbackTable()})
        for (const UICallbackEntry& e : table) entries.push_back(e);
    while (in.More()) {
        const std::uint8_t op = in.Byte();
        if (op >= 0xF0) {
            // Sixteen op values share eight actions, so 0xF0 and 0xF8 do the same thing.
            switch (op & 7) {
            case 0:
                world.maze->ShowPortalMazes(EntranceFuzzId(in), in.Byte());
                world.maze->SetOpenMode(in.Byte() % 3);
                world.maze->SetOpenUI(true);
                break;
            case 1:
                world.maze->BuildPortalList(EntranceFuzzId(in), nullptr);
                world.maze->SetOpenMode(2);
                world.maze->SetOpenUI((in.Byte() & 1) != 0);
                break;
            case 2:
                // The first argument runs from -1 to 4, so a negative index is included.
                world.raid->RefreshMazeInfo(static_cast<int>(in.Byte() % 6) - 1, EntranceFuzzId(in), in.Byte(), 0);
                world.raid->SetOpenUI((in.Byte() & 1) != 0);
                break;
            case 3: world.maze->HandleKeyName(in.Byte() + 100); break;
            case 4: world.raid->HandleKeyName(in.Byte() + 100); break;
            case 5: world.maze->CloseUI(); break;
            case 6: (void)world.maze->EnterSelected(); break;
            default: world.raid->CloseUI(); break;
            }
            continue;
        }
        const UICallbackEntry& entry = entries[op % entries.size()];
        // Load events are left out so that the clips bound before the loop stay in place.
        if (std::string(entry.name).rfind("onLoad", 0) == 0) continue;
        const unsigned count = in.Byte() % 5;
        std::vector<Value> args;
        for (unsigned i = 0; i < count; ++i) args.push_back(EntranceFuzzValue(in, world));
        UiMovie::FireExternalInterface(world.movie, entry.name, args);
    }
    // This runs after the operations, so today's entry is whatever they left in the raid window,
    // and the time is the one set from this input.
    for (const TB_MAZE_INFO& m : CTableManager::GetTable<TB_MAZE_INFO>())
        if (CasualRaidEnterUI_cl::CountLines(m, world.raid->GetTodayEntry(0), true, clock.m_i64ServerTime).size() > 2)
            std::abort();
    // Either window may already have been closed by an operation, so only an open one is closed
    // here.
    if (world.maze->IsOpenUI()) world.maze->SetOpenUI(false);
    if (world.raid->IsOpenUI()) world.raid->SetOpenUI(false);
    world.maze->OnGoBackLobby();
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ResetState();
    UiMovie::ClearJournal();
    return 0;
}
