// The item tooltip of a hover: ShowItemTooltip of a fully optioned,
// socketed set-member weapon (five fixed and five instance options with
// their random-option ranges, a title, four sockets with their stones, a set
// of nine places with five worn pieces and five stages, five upgrade options
// and every upgrade count) compared with a worn weapon of the same class,
// so that both clips are built, against the movie stand-in with its journal
// off. A hover happens once, not per frame, and nothing of the tooltip runs
// per frame; the budget is 5 % of the 8.33 ms frame of 120 Hz.
//
// The costume tooltip of a hover: a costume covering five fashion slots with
// its random options, a dye, five full brooch slots whose brooches carry
// five options each and form sets, its upgrade count, and a costume set of
// six members with six bonus tiers (three gestures, three equalizer effects).
//
// budget: ItemTooltipShow cpu_us < 416 us (5 % of the frame)
// budget: CostumeTooltipShow cpu_us < 416 us (5 % of the frame)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchMovieRoot.h"
#include "BenchWorld.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CMySocketManager.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Manager/CMyBroachManager.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_COSTUME_SOCKET.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_EQUALIZER_INFO.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_ITEM_SETITEM.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_RANDOM_OPTION.h"
#include "Table/Rows/TB_REINFORCE.h"
#include "Table/Rows/TB_REINFORCE_OPTION.h"
#include "Table/Rows/TB_SOCKET.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

// Rows refer to each other by these keys, so a key and its users change together. All items share
// one table, which keeps the ranges apart: set pieces take 1200 to 1204, the costume 1300 and the
// fifteen brooches 1301 to 1315. A wider piece or brooch range must not run into the next
// constant.
constexpr std::uint32_t kWeapon = 1000, kWorn = 1001, kStone = 1100, kFirstPiece = 1200;
constexpr std::uint32_t kCostume = 1300, kFirstBrooch = 1301, kCostumeSocket = 13, kDye = 14, kCostumeSet = 15;
constexpr std::uint32_t kSet = 7, kRandom = 8, kSocket = 9, kReinforce = 10, kReinforceOption = 11, kTitle = 12;

// Builds the row shared by the hovered weapon, the worn one and the five set pieces. All of them
// therefore name the same set, socket, random-option, reinforce and title rows; the pieces only
// get another classifyId afterwards.
TB_ITEM Weapon(std::uint32_t key) {
    TB_ITEM r{};
    r.key = key;
    r.classifyId = 1;
    r.grade = 5;
    r.scriptId = 1;
    r.itemClass = 1;
    r.maxDurability = 100;
    r.attackMin = 100, r.attackMax = 150, r.attackSecond = 90;
    // The fifth fixed option differs from the other four in kind (2, not 0) and takes an id
    // outside their run of 80 to 83, so the tooltip meets two option kinds in one item.
    r.optionKind[0] = 0, r.optionKind[1] = 0, r.optionKind[2] = 0, r.optionKind[3] = 0, r.optionKind[4] = 2;
    r.optionId[0] = 80, r.optionId[1] = 81, r.optionId[2] = 82, r.optionId[3] = 83, r.optionId[4] = 5;
    r.optionValue[0] = 10, r.optionValue[1] = 12, r.optionValue[2] = 14, r.optionValue[3] = 16, r.optionValue[4] = 3;
    r.randomOptionId = kRandom, r.socketId = kSocket, r.setItemId = kSet, r.reinforceId = kReinforce, r.reinforceOptionId = kReinforceOption;
    r.titleValueId = kTitle, r.evolutionId = 1, r.disassemblyId = 1, r.upgradeLimit = 10, r.thirdUpgradeLimit = 5, r.transferLimit = 3;
    r.restriction = 7;
    return r;
}

// Writes one small table per row type, with the rows cross-linked by key, and reports whether
// every one loaded. The caller gives up on false, because a missing table would leave the tooltip
// with less to build and the timing would look too good.
bool LoadTooltipTables() {
    // The process id in the name keeps two runs at the same time from writing into, or deleting,
    // each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qm_bench_item_tooltip_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<TB_ITEM> items = {Weapon(kWeapon), Weapon(kWorn)};
    TB_ITEM stone{};
    stone.key = kStone, stone.classifyId = 2, stone.scriptId = 2, stone.grade = 3;
    stone.optionId[0] = 80, stone.optionValue[0] = 5, stone.optionId[1] = 81, stone.optionValue[1] = 6;
    items.push_back(stone);
    // Equip slots of the five set pieces. Piece i gets class 3 + i, and class key takes entry key
    // - 3, so item 1202 has class 5 and equip slot 171. The values must fit the byte they are cast
    // to below.
    constexpr std::uint32_t kPieceKinds[] = {151, 161, 171, 181, 141};
    for (std::uint32_t i = 0; i < 5; ++i) {
        TB_ITEM piece = Weapon(kFirstPiece + i);
        piece.classifyId = 3 + i;
        items.push_back(piece);
    }
    TB_ITEM costume{};
    costume.key = kCostume, costume.classifyId = 8, costume.scriptId = 1, costume.grade = 4;
    // The mask has ones at positions 1, 4, 6, 9 and 11 counted from zero, which makes the five
    // fashion slots this costume covers.
    costume.slotMask = L"01001010010100", costume.socketId = kCostumeSocket, costume.useKind = 17, costume.useValue = 1, costume.upgradeLimit = 10;
    costume.costumeSetId = kCostumeSet;
    items.push_back(costume);
    // Fifteen brooches are three for each of five brooch slots. The grade runs 1, 2, 3 and starts
    // again, so each run of three holds one of each grade, which the brooch-set keys further down
    // depend on.
    for (std::uint32_t i = 0; i < 15; ++i) {
        TB_ITEM brooch{};
        brooch.key = kFirstBrooch + i, brooch.classifyId = 2, brooch.scriptId = 2;
        brooch.grade = static_cast<std::uint8_t>(1 + i % 3), brooch.useKind = 6, brooch.useValue = 4;
        brooch.optionId[0] = 80, brooch.optionId[1] = 81, brooch.optionId[2] = 82, brooch.optionId[3] = 1500, brooch.optionId[4] = 5;
        // The values mix positive, negative and zero, so a brooch's option lines do not all have
        // the same sign.
        brooch.optionValue[0] = 5, brooch.optionValue[1] = -3, brooch.optionValue[2] = 0, brooch.optionValue[3] = 7, brooch.optionValue[4] = 2;
        items.push_back(brooch);
    }
    std::vector<TB_ITEM_CLASSIFY> classes;
    TB_ITEM_CLASSIFY costumeClass{};
    costumeClass.key = 8, costumeClass.inventoryType = 2, costumeClass.equipSlot = 3, costumeClass.itemKind = 5;
    classes.push_back(costumeClass);
    for (std::uint32_t key = 1; key <= 7; ++key) {
        TB_ITEM_CLASSIFY c{};
        c.key = key;
        // Class 1 is the weapon's and class 2 is shared by the stone and the brooches. The array
        // is read only from key 3 on, so the index stays within 0 to 4.
        c.equipSlot = key == 1 ? 1 : key == 2 ? 3 : static_cast<std::uint8_t>(kPieceKinds[key - 3]);
        c.itemKind = 16;
        c.useType = 1;
        c.kindNameText = 700;
        c.nameText = 701;
        classes.push_back(c);
    }
    std::vector<TB_ITEM_SCRIPT> scripts;
    // Script 1 serves the weapons, pieces and costume, script 2 the stone and the brooches. An
    // item row with another scriptId would need a row here too.
    for (std::uint32_t key : {1u, 2u}) {
        TB_ITEM_SCRIPT s{};
        s.key = key;
        s.iconName = L"Icon/Item/Weapon_" + std::to_wstring(key);
        s.markedText = L"Blade of the Northern Watch";
        s.description = L"A blade forged for the watch on the northern wall.";
        scripts.push_back(s);
    }
    std::vector<TB_OPTION_STRING> options;
    // Gives keys 200 to 299 and alternates the kind, even ids 0 and odd ids 1, so that
    // neighbouring options do not all take the same one.
    for (std::uint16_t id = 0; id < 100; ++id) {
        TB_OPTION_STRING o{};
        o.key = static_cast<std::uint16_t>(200 + id);
        o.nameTextId = 800;
        o.kind = id % 2;
        options.push_back(o);
    }
    std::vector<TB_UI_STRING> texts;
    // The list must hold each text id the rows here name: 700 for kinds and the title, 701 for
    // class names, 800 for options, 810 for sets, gestures and equalizers. The {0} in each text
    // leaves a place for an argument.
    for (std::uint32_t id : {807u, 808u, 809u, 18180u, 18181u, 18182u, 18186u, 18700u, 18077u, 66001u, 66012u,
                             66013u, 66014u, 700u, 701u, 751u, 773u, 774u, 796u, 800u, 810u, 18172u, 18173u, 18174u, 18175u,
                             18176u, 18177u, 18178u, 18179u, 18184u, 18185u, 18192u, 18317u, 19699u, 26033u, 26035u})
        texts.push_back(TB_UI_STRING{id, 0, L"Text {0} " + std::to_wstring(id)});
    TB_RANDOM_OPTION random{};
    random.key = kRandom;
    random.minOptionCount = 3, random.maxOptionCount = 5, random.entryCount = 5;
    // Option ids 84 to 88 are the ones Record gives its instance options, so the rolled options
    // are found among the entries of this row.
    for (int i = 0; i < 5; ++i) random.optionIds[i] = static_cast<std::uint16_t>(84 + i);
    // Only the first entry gets a range, 1 to 20, and Record's first option value of 5 lies inside
    // it. The other entries keep the zeros of the value initialization.
    random.minimums[0] = 1, random.maximums[0] = 20;
    TB_SOCKET socket{};
    socket.key = kSocket;
    socket.socketCount = 4;
    TB_REINFORCE reinforce{};
    reinforce.key = kReinforce;
    reinforce.maxLevel = 10, reinforce.upgradeLimit = 10;
    for (int i = 0; i < 5; ++i) reinforce.statIncrease[i] = 5.0f;
    TB_REINFORCE_OPTION upgrades{};
    upgrades.key = kReinforceOption;
    // Record sets an upgrade of 5, so steps 1, 3 and 5 are at or below it while 7 and 9 are above.
    // Changing either side shifts how many steps lie within the item's upgrade.
    upgrades.stepLevels[0] = 1, upgrades.stepLevels[1] = 3, upgrades.stepLevels[2] = 5, upgrades.stepLevels[3] = 7, upgrades.stepLevels[4] = 9;
    upgrades.stepKinds[0] = upgrades.stepKinds[1] = upgrades.stepKinds[2] = upgrades.stepKinds[3] = upgrades.stepKinds[4] = 1;
    upgrades.stepOptions[0] = 80, upgrades.stepOptions[1] = 81, upgrades.stepOptions[2] = 82, upgrades.stepOptions[3] = 83, upgrades.stepOptions[4] = 84;
    upgrades.stepValues[0] = 5, upgrades.stepValues[1] = 6, upgrades.stepValues[2] = 7, upgrades.stepValues[3] = 8, upgrades.stepValues[4] = 9;
    TB_ITEM_TITLE_VALUE title{};
    title.key = kTitle;
    title.nameTextId = 700;
    title.optionKinds[0] = 77, title.optionKinds[1] = 81, title.optionKinds[2] = 82, title.optionValues[0] = 10, title.optionValues[1] = 4, title.optionValues[2] = 5;
    TB_ITEM_SETITEM set{};
    set.key = kSet;
    set.nameTextId = 810;
    // One flag for each of the set's nine places, all switched on.
    set.placeFlags = L"111111111";
    // The stages ask for 2 to 6 pieces. Only the first stage is given effects below, one of each
    // group; the others keep zero in their present flags.
    set.tierPieces[0] = 2, set.tierPieces[1] = 3, set.tierPieces[2] = 4, set.tierPieces[3] = 5, set.tierPieces[4] = 6;
    set.effect1Present[0] = 1, set.effect1Stat[0] = 80, set.effect1Value[0] = 5.0f;
    set.effect2Present[0] = 1, set.effect2Stat[0] = 81, set.effect2Value[0] = 3.5f;
    TB_COSTUME_SOCKET costumeSocket{};
    costumeSocket.key = kCostumeSocket;
    costumeSocket.firstGroupSockets[0] = costumeSocket.firstGroupSockets[1] = costumeSocket.firstGroupSockets[2] = costumeSocket.firstGroupSockets[3] = costumeSocket.firstGroupSockets[4] = 1;
    costumeSocket.secondGroupSockets[0] = costumeSocket.secondGroupSockets[1] = costumeSocket.secondGroupSockets[2] = costumeSocket.secondGroupSockets[3] = costumeSocket.secondGroupSockets[4] = 1;
    TB_DYE dye{};
    dye.key = kDye, dye.iconName = L"Dye", dye.secondIconName = L"DyeSquare", dye.red = 10, dye.green = 20, dye.blue = 30, dye.special = 1;
    TB_ITEM_COSTUMESET costumeSet{};
    // pieceCount has to agree with the ids filled in below: the costume itself and the five set
    // pieces.
    costumeSet.key = kCostumeSet, costumeSet.nameTextId = 810, costumeSet.pieceCount = 6;
    costumeSet.pieceItemIds[0] = kCostume, costumeSet.pieceItemIds[1] = kFirstPiece, costumeSet.pieceItemIds[2] = kFirstPiece + 1;
    costumeSet.pieceItemIds[3] = kFirstPiece + 2, costumeSet.pieceItemIds[4] = kFirstPiece + 3, costumeSet.pieceItemIds[5] = kFirstPiece + 4;
    // Gestures and equalizers both come at 2, 4 and 6 pieces, which makes the six tiers. Their ids
    // 1 to 3 must exist among the rows the next loop makes.
    costumeSet.gestureCount1 = 2, costumeSet.gestureId1 = 1, costumeSet.gestureCount2 = 4, costumeSet.gestureId2 = 2, costumeSet.gestureCount3 = 6, costumeSet.gestureId3 = 3;
    costumeSet.equalizerCount1 = 2, costumeSet.equalizerId1 = 1, costumeSet.equalizerCount2 = 4, costumeSet.equalizerId2 = 2, costumeSet.equalizerCount3 = 6, costumeSet.equalizerId3 = 3;
    std::vector<TB_GESTURE> gestures;
    std::vector<TB_EQUALIZER_INFO> equalizers;
    for (std::uint32_t id = 1; id <= 3; ++id) {
        TB_GESTURE gesture{};
        gesture.key = id, gesture.nameTextId = 810;
        gestures.push_back(gesture);
        TB_EQUALIZER_INFO equalizer{};
        equalizer.key = id, equalizer.nameTextId = 810;
        equalizers.push_back(equalizer);
    }
    std::vector<TB_BROACH_SET> broochSets;
    for (std::uint32_t slot = 1; slot <= 5; ++slot) {
        TB_BROACH_SET row{};
        // The last three digits are the grades of the slot's brooches, 1, 2 and 3, and the
        // thousands carry the slot: slot 1 gives 41123 and slot 5 gives 45123. All fit in 16 bits,
        // so the mask changes nothing here. Other brooch grades would need other keys.
        row.key = static_cast<std::uint16_t>((40000 + slot * 1000 + 123) & 0xFFFF);
        row.effectTextId = 810;
        broochSets.push_back(row);
    }
    std::sort(broochSets.begin(), broochSets.end(), [](const TB_BROACH_SET& a, const TB_BROACH_SET& b) { return a.key < b.key; });
    // The chain stops at the first table that fails, and the later ones are then not loaded. The
    // result is kept in a variable, not returned at once, so that the folder is removed after a
    // failure as well.
    const bool loaded = QmLoadTableRows(dir, items) && QmLoadTableRows(dir, classes) && QmLoadTableRows(dir, scripts) &&
                        QmLoadTableRows(dir, options) && QmLoadTableRows(dir, texts) &&
                        QmLoadTableRows(dir, std::vector<TB_RANDOM_OPTION>{random}) &&
                        QmLoadTableRows(dir, std::vector<TB_SOCKET>{socket}) &&
                        QmLoadTableRows(dir, std::vector<TB_REINFORCE>{reinforce}) &&
                        QmLoadTableRows(dir, std::vector<TB_REINFORCE_OPTION>{upgrades}) &&
                        QmLoadTableRows(dir, std::vector<TB_ITEM_TITLE_VALUE>{title}) &&
                        QmLoadTableRows(dir, std::vector<TB_ITEM_SETITEM>{set}) &&
                        QmLoadTableRows(dir, std::vector<TB_COSTUME_SOCKET>{costumeSocket}) &&
                        QmLoadTableRows(dir, std::vector<TB_DYE>{dye}) && QmLoadTableRows(dir, broochSets) &&
                        QmLoadTableRows(dir, std::vector<TB_ITEM_COSTUMESET>{costumeSet}) && QmLoadTableRows(dir, gestures) &&
                        QmLoadTableRows(dir, equalizers);
    std::filesystem::remove_all(dir);
    return loaded;
}

// Makes an item instance. All instances are alike except for item id and serial, so the callers
// hand out distinct serials: 1 hovered, 2 worn, 3 the costume and 10 to 14 the set pieces.
STItemInfo Record(std::uint32_t itemId, std::int64_t serial) {
    STItemInfo r;
    r.itemId = static_cast<std::int32_t>(itemId);
    r.serial = serial;
    r.count = 1;
    r.durability = 80;
    r.upgrade = 5;
    r.flagB = 3;  // three opened sockets
    r.flagC = 4, r.flagD = 10, r.flagE = 2, r.flagF = 3, r.flagG = 1, r.flagI = 1;
    r.valueA = 130, r.valueB = 0, r.valueC = kTitle;
    r.value64 = 1'900'000'000;
    for (int k = 0; k < STItemInfo::kOptions; ++k) {
        r.options[k].optionId = static_cast<std::uint16_t>(84 + k);
        r.options[k].optionValue = static_cast<std::uint32_t>(5 + k);
    }
    return r;
}

// Shared body of both benchmarks. It loads the tables, brings up the UI, hands over the clips,
// fills the equipment and slots, counts the sections of one recorded show, and only then times the
// shows. Both variants do the same set-up, so costume decides only which item is shown.
void RunTooltipBench(benchmark::State& state, bool costume) {
    RunLoadTimeList();
    RegisterGamePluginTypes();
    CDebugLog::SetEcho(false);
    qmbench::MovieRoot movieRoot;
    // The own player the comparison needs.
    auto world = std::make_unique<qmbench::MoverGrid>(1);
    if (!LoadTooltipTables()) {
        state.SkipWithError("tables not loaded");
        return;
    }
    UIManager::GetInstance().PreInit();
    UIManager::GetInstance().Init();
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel) UIManager::SetCurrentPanel(panel);
    VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    ToolTip_cl* tooltip = panel ? panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex) : nullptr;
    EquipmentDialog_cl* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(1) : nullptr;
    // A missing panel leaves tooltip and equipment null above, so this single test covers the
    // panel, its movie and both dialogs before any is used.
    if (!movie || !tooltip || !equipment) {
        state.SkipWithError("the panel, its movie or the tooltip is missing");
        return;
    }
    const Scaleform::GFx::Value root = UiMovie::Root(movie);
    UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {root});
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "tip" + std::to_string(i);
        // The benchmark raises the load callbacks itself, so the tooltip gets its clips here.
        // Clips are numbered from 1, while the counters below count from 0: tip1 is clip0 and tip3
        // is clip2.
        UiMovie::FireExternalInterface(movie, "onLoadTooltip", {UiMovie::AddClip(root, name.c_str()), i});
    }
    UiMovie::SetJournalCapacity(0);
    // Five set pieces worn besides the compared weapon.
    *equipment->GetBag(1)->Find(0) = Record(kWorn, 2);
    for (int i = 0; i < 5; ++i) *equipment->GetBag(1)->Find(6 + i) = Record(kFirstPiece + i, 10 + i);
    CMySocketManager::ItemSockets sockets;
    // Stones go into sockets 0 to 2, matching the three opened ones in Record; nothing is entered
    // for the socket row's fourth. The same stones serve both the hovered and the worn weapon.
    for (int i = 0; i < 3; ++i) {
        STSocketRecord entry;
        entry.gem = kStone;
        entry.slot = i;
        entry.options[0].optionId = 80;
        entry.options[0].optionValue = 3;
        sockets[i] = entry;
    }
    VUserInterfaceItem hovered, worn;
    // The slots are filled once, before timing, so the loop measures the tooltip and not the
    // making of its input.
    if (!hovered.Init(0, 0, 0, Record(kWeapon, 1), VUserInterfaceItem::kDefaultContainer, false) ||
        !worn.Init(0, 0, 0, Record(kWorn, 2), VUserInterfaceItem::kDefaultContainer, false)) {
        state.SkipWithError("the slots did not fill");
        return;
    }
    // The costume: five full brooch slots, each a set of grades 1, 2, 3.
    STItemInfo costumeRecord = Record(kCostume, 3);
    // One mark for each of the fifteen brooches, so the string's length follows the number of
    // brooches.
    costumeRecord.SetBroachState("111111111111111");
    costumeRecord.dyeId = kDye;
    STItemBroachInfo brooches;
    // The serial is the costume record's, so the brooch list and the costume name the same item.
    brooches.serial = 3;
    // Lays the brooches out row after row. With three values a row, i = 6 goes to values[2][0] and
    // is brooch 1307, of grade 1, so each row starts again at grade 1.
    for (int i = 0; i < 15; ++i)
        brooches.values[i / STItemBroachInfo::kValues][i % STItemBroachInfo::kValues] = kFirstBrooch + static_cast<std::uint32_t>(i);
    VUserInterfaceItem costumeSlot;
    if (costume && !costumeSlot.Init(0, 0, 0, costumeRecord, VUserInterfaceItem::kDefaultContainer, false)) {
        state.SkipWithError("the costume slot did not fill");
        return;
    }
    // Used for both the recorded show and the timed ones, so the section counters describe the
    // work that is measured. The costume is shown with no worn item to compare, the weapon with
    // one.
    const auto show = [&] {
        if (costume)
            tooltip->ShowItemTooltip(costumeSlot, nullptr, &brooches, nullptr, nullptr, ToolTip_cl::eMode_Owned);
        else
            tooltip->ShowItemTooltip(hovered, &sockets, nullptr, &worn, &sockets, ToolTip_cl::eMode_Owned);
    };
    // One show with the journal on: the sections of both clips.
    UiMovie::SetJournalCapacity(UiMovie::kDefaultJournalCapacity);
    // Drops entries from before, so the counters see this one show only. That show also takes any
    // first-time work out of the timed loop.
    UiMovie::ClearJournal();
    show();
    // Counts the recorded invokes whose path contains the clip's name. It is a substring test, so
    // a clip called tip10 would be counted for tip1 as well.
    const auto sections = [](const char* clip) {
        double n = 0;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke))
            if (e.path.find(clip) != std::string::npos) ++n;
        return n;
    };
    state.counters["clip0_sections"] = sections("tip1");
    state.counters["clip2_sections"] = sections("tip3");
    // Recording stops again before the loop; otherwise the journal's own cost would be part of the
    // measured time.
    UiMovie::SetJournalCapacity(0);
    for (auto _ : state) {
        show();
        // Reads the tooltip's state after each show and keeps the compiler from discarding that
        // read.
        benchmark::DoNotOptimize(tooltip->GetState());
    }
    // The tooltip pointer came from the panel, so it is used before the UI shuts down. The world,
    // the tables and the movie state are released after the UI.
    tooltip->RemoveTooltip(true);
    UIManager::GetInstance().Shutdown();
    world.reset();
    g_TableManager.Release();
    UiMovie::ResetAll();
}
void ItemTooltipShow(benchmark::State& state) { RunTooltipBench(state, false); }
void CostumeTooltipShow(benchmark::State& state) { RunTooltipBench(state, true); }
// Microseconds match the unit of the budgets at the top.
BENCHMARK(ItemTooltipShow)->Unit(benchmark::kMicrosecond);
BENCHMARK(CostumeTooltipShow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
