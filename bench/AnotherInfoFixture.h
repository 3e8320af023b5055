#pragma once
// The other player's information window ready for a fill, shared by its
// benchmark and its fuzz target: the UI manager with the in-game panel, the
// container, the icon manager and the window's movie bound, and the tables a
// full character needs: 20 pieces of equipment with two item options each
// (30 option ids in all, half of them summed), 14 costumes, one covering two
// more parts, 14 appearance costumes, brooches of three grades in one set
// group with its set row, and option texts for every stat id below 130.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchMovieRoot.h"
#include "BenchPanel.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Network/Records/ProgressRecords.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/TableRow.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_CREATEOPTION.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "UI/Dialog/Character/AnotherInfoDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace anotherinfofixture {

constexpr std::uint32_t kClassify = 50;
constexpr std::uint32_t kFirstEquipment = 1001;   // 20 ids
constexpr std::uint32_t kFirstCostume = 2001;     // 14 ids; the first covers two more parts
constexpr std::uint32_t kFirstAppearance = 2101;  // 14 ids
constexpr std::uint32_t kBroochGrade1 = 3001, kBroochGrade2 = 3002, kBroochGrade3 = 3003;
constexpr std::uint16_t kFirstOption = 500;  // 30 option ids
constexpr int kOptionIds = 30;
constexpr int kStatIds = 130;

inline TB_ITEM FixtureItem(std::uint32_t key, std::uint32_t script, std::uint8_t grade = 0, std::uint16_t category = 0,
                           std::uint32_t set = 0) {
    TB_ITEM r{};
    r.key = key;
    r.classifyId = kClassify;
    r.attachKind = grade;
    r.itemLevel = category;
    r.scriptId = script;
    r.costumeSetId = set;
    return r;
}

// The engine's object types registered, the log quiet: before any entity is
// made.
inline void PrepareEngine() {
    RunLoadTimeList();
    RegisterGamePluginTypes();
    CDebugLog::SetEcho(false);
}

// Every table of the fixture, written to and loaded from a folder of its
// own, which goes again once loaded.
inline bool LoadFixtureTables() {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qm_another_info_rows_" + std::to_string(::getpid()));
    std::vector<TB_ITEM> items;
    for (std::uint32_t i = 0; i < 20; ++i) {
        TB_ITEM row = FixtureItem(kFirstEquipment + i, 1);
        row.optionKind[0] = 1;
        row.optionId[0] = static_cast<std::uint16_t>(kFirstOption + (2 * i) % kOptionIds);
        row.optionValue[0] = 4;
        row.optionKind[1] = 1;
        row.optionId[1] = static_cast<std::uint16_t>(kFirstOption + (2 * i + 1) % kOptionIds);
        row.optionValue[1] = 7;
        items.push_back(row);
    }
    for (std::uint32_t i = 0; i < 14; ++i) items.push_back(FixtureItem(kFirstCostume + i, i == 0 ? 2 : 1));
    for (std::uint32_t i = 0; i < 14; ++i) items.push_back(FixtureItem(kFirstAppearance + i, 1));
    items.push_back(FixtureItem(kBroochGrade1, 1, 1, 6, 1));
    items.push_back(FixtureItem(kBroochGrade2, 1, 2, 6, 1));
    items.push_back(FixtureItem(kBroochGrade3, 1, 3, 6, 1));
    TB_ITEM_CLASSIFY classify{};
    classify.key = kClassify;
    TB_ITEM_SCRIPT plain{};
    plain.key = 1;
    TB_ITEM_SCRIPT covering{};
    covering.key = 2;
    covering.coveredParts[0] = 12;   // covers costume position 1
    covering.coveredParts[2] = 13;  // and position 2
    std::vector<TB_BROACH_SET> sets;
    for (const std::uint16_t key : {11111, 11222, 11333}) {
        TB_BROACH_SET set{};
        set.key = key;
        set.iconName = L"Icon/BroochSet";
        set.effectTextId = 61000;
        sets.push_back(set);
    }
    std::vector<TB_OPTION_STRING> options;
    std::vector<TB_CREATEOPTION> kinds;
    for (int id = 1; id < kFirstOption + kOptionIds; ++id) {
        if (id >= kStatIds && id < kFirstOption) continue;
        TB_OPTION_STRING text{};
        text.key = static_cast<std::uint16_t>(id);
        text.nameTextId = static_cast<std::uint16_t>(60000 + id);
        text.kind = static_cast<std::uint8_t>(id % 3);
        options.push_back(text);
        if (id >= kFirstOption) {
            TB_CREATEOPTION kind{};
            kind.key = static_cast<std::uint16_t>(id);
            kind.section = static_cast<std::uint8_t>(id % 2 ? 2 : 1);
            kind.whole = static_cast<std::uint8_t>(id % 2 ? 0 : 1);
            kinds.push_back(kind);
        }
    }
    const bool loaded = QmLoadTableRows(dir, items) && QmLoadTableRows(dir, std::vector<TB_ITEM_CLASSIFY>{classify}) &&
                        QmLoadTableRows(dir, std::vector<TB_ITEM_SCRIPT>{plain, covering}) &&
                        QmLoadTableRows(dir, sets) && QmLoadTableRows(dir, options) && QmLoadTableRows(dir, kinds);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return loaded;
}

// The UI manager started, the in-game panel current with its container and
// icon manager bound; the window (null when the panel has none) with its
// movie loaded.
inline AnotherInfoDialog_cl* StartWindow() {
    const qmbench::ShownPanel shown = qmbench::ShowInGamePanel();
    if (!shown) return nullptr;
    InGamePanel_cl* panel = shown.panel;
    VScaleformMovieInstance* movie = shown.movie;
    const Scaleform::GFx::Value& root = shown.root;
    UiMovie::FireExternalInterface(movie, "onLoadIconManager", {UiMovie::AddClip(root, "IconManager")});
    auto* window = panel->GetDialogAs<AnotherInfoDialog_cl>(AnotherInfoDialog_cl::kWindowIndex);
    if (window) UiMovie::FireExternalInterface(movie, "onLoadCharacterinfo", {UiMovie::AddClip(root, "InfoClip")});
    return window;
}

// The window's movie loaded again (a close unloads it).
inline void ReloadWindowMovie(AnotherInfoDialog_cl& window) {
    if (window.IsLoaded()) return;
    VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    if (!movie) return;
    window.RegisterCallbacks();
    UiMovie::FireExternalInterface(movie, "onLoadCharacterinfo", {UiMovie::AddClip(UiMovie::Root(movie), "InfoClip")});
}

inline void StopWindow() {
    UIManager::GetInstance().Shutdown();
    g_TableManager.Release();
    UiMovie::ResetAll();
}

inline STItemSlotInfo FixtureEntry(std::uint8_t bag, std::uint16_t position, std::uint32_t itemId,
                                   std::int64_t serial) {
    STItemSlotInfo e;
    e.pos.invenType = bag;
    e.pos.slotPos = position;
    e.item.itemId = static_cast<std::int32_t>(itemId);
    e.item.serial = serial;
    e.item.count = 1;
    e.item.dyeId = 40u + position;
    e.item.SetBroachState("111111111111111");
    return e;
}

// A full character: level 60, class 2, all 48 slots worn (equipment bag 1,
// costume bag 0, appearance bag 3), each item with a brooch record of 15
// brooches, two 100-entry stat lists (ids 1-100), two stat titles.
inline STOtherCharacterInfo FullCharacter() {
    STOtherCharacterInfo r;
    r.level = 60;
    r.charClass = 2;
    r.name = L"Wren";
    r.notice = L"Out on the marches";
    r.echelon = 2;
    r.limitFlags = 0x3FF;
    std::int64_t serial = 0x1000;
    const auto wear = [&](std::uint8_t bag, std::uint16_t position, std::uint32_t itemId) {
        r.items.items.push_back(FixtureEntry(bag, position, itemId, serial));
        STItemBroachInfo brooches;
        brooches.serial = serial;
        for (int socket = 0; socket < 3; ++socket)
            for (int i = 0; i < 5; ++i)
                brooches.values[socket][i] = socket == 0 ? kBroochGrade3 : (i % 2 ? kBroochGrade2 : kBroochGrade1);
        r.broaches.broaches.push_back(brooches);
        ++serial;
    };
    for (std::uint16_t i = 0; i < 20; ++i) wear(1, i, kFirstEquipment + i);
    for (std::uint16_t i = 0; i < 14; ++i) wear(0, i, kFirstCostume + i);
    for (std::uint16_t i = 0; i < 14; ++i) wear(3, i, kFirstAppearance + i);
    for (std::uint16_t id = 1; id <= 100; ++id) {
        STStatValueInfo reference;
        reference.statIndex = id;
        reference.value = 10.0f + static_cast<float>(id);
        STStatValueInfo shown = reference;
        shown.value += 0.35f;
        r.referenceStats.stats.push_back(reference);
        r.shownStats.stats.push_back(shown);
    }
    r.statTitles[0] = 1;
    r.statTitles[1] = 3;
    r.titleId1 = 1;
    r.titleId2 = 3;
    return r;
}

}  // namespace anotherinfofixture
