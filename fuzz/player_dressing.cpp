// A player dressed from table rows and a character record the input makes:
// the class row's texts and part keys, body parts with their paths and
// sub-part counts, items with their covered-slot texts and costume sets, a
// colour, and the server's character record (through its decoder). The
// player is created, the record applied and dressed in its numbered steps
// (the item's script covers the entries its covered-slot text names), the
// record's lists applied again as received, and items put on, shown,
// searched, customised and taken off in the order the input says.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/VisGame.h"
#include "FuzzRoot.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/GamePlugin.h"
#include "Network/Records/CharacterRecords.h"
#include "Network/XPacket.h"
#include "Scene/WorldFlags.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CHARACTER_PARTS.h"
#include "Table/Rows/TB_COLOR.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"

namespace {

// Reads bytes from the input; zeros once it is used up.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Byte() | (Byte() << 8)); }
    // A wide text of up to 24 units; each unit one byte of the input.
    std::wstring Text() {
        const int length = Byte() % 25;
        std::wstring text;
        for (int i = 0; i < length; ++i) text.push_back(static_cast<wchar_t>(Byte()));
        return text;
    }
};

template <class Row>
void Load(const std::string& dir, const char* name, const Row& row) {
    CTableWriter writer;
    if (!writer.WriteRow(row)) return;
    const std::string file = dir + "/" + name + ".res";
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        const std::string bytes = writer.MakeTableFile();
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    (void)g_TableManager.LoadTable(dir.c_str(), name, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    static const std::string dir = qmfuzz::FuzzRoot();
    static CObjectMng* registry = [] {
        RunLoadTimeList();
        RegisterGamePluginTypes();
        auto* made = new CObjectMng();
        g_pObjectMng = made;
        return made;
    }();
    Input in{data, size};

    TB_CHARACTER_INFO info{};
    info.key = 2000;
    info.resourceName = in.Text();
    info.effectFolder = in.Text();
    info.collisionRadius = in.Byte(), info.collisionHeight = in.Byte();
    info.facePart = in.U16(), info.upperPart = in.U16(), info.lowerPart = in.U16(), info.cameraHeightAtMax = in.U16();
    Load(dir, "tb_Character_Info", info);
    TB_CHARACTER_PARTS parts{};
    parts.key = in.U16();
    parts.subPartCount = in.Byte() % 4;
    parts.modelName = in.Text(), parts.secondModelName = in.Text(), parts.animationName = in.Text(), parts.textureName = in.Text();
    Load(dir, "tb_Character_Parts", parts);
    TB_ITEM item{};
    item.key = in.Byte() + 1;
    item.grade = in.Byte() % 2;
    item.sellPrice = in.Byte() % 3;
    item.slotMask = in.Text();
    // The item's script: its occupied-slot codes are the first five units
    // of the covered-slot text (no further input is read for them).
    item.scriptId = item.key;
    Load(dir, "tb_Item", item);
    TB_ITEM_SCRIPT script{};
    script.key = item.key;
    std::uint8_t codes[5] = {};
    for (std::size_t i = 0; i < 5 && i < item.slotMask.size(); ++i) codes[i] = static_cast<std::uint8_t>(item.slotMask[i]);
    script.coveredParts[0] = codes[0], script.coveredParts[1] = codes[1], script.coveredParts[2] = codes[2], script.coveredParts[3] = codes[3], script.coveredParts[4] = codes[4];
    Load(dir, "tb_item_script", script);
    TB_ITEM_COSTUMESET set{};
    set.key = item.sellPrice;
    set.gesture1Pieces = in.Byte(), set.gesture1Id = in.Byte(), set.gesture2Pieces = in.Byte(), set.gesture2Id = in.Byte();
    Load(dir, "tb_Item_CostumeSet", set);
    TB_COLOR colour{};
    colour.key = in.Byte();
    colour.channels[0] = in.Byte(), colour.channels[15] = in.Byte();
    Load(dir, "tb_Color", colour);

    const std::uint8_t playerClass = in.Byte() % 11;
    g_nPlaceKind = in.Byte() % 4;
    CPlayer* player = registry->CreatePlayer(hkvVec3(), "fuzz", playerClass, 7, 0, 0, 0, false);
    if (player) {
        const std::size_t recordSize = in.Byte();
        if (in.at + recordSize <= size) {
            XPacket packet(std::span<const std::uint8_t>(data + in.at, recordSize));
            STCharInfoEx record;
            if (ReadCharInfoEx(packet, record)) {
                player->ApplyCharInfo(record);
                player->RunAllCreationSteps(record);
                player->ApplyReceivedEquipList(record, (recordSize & 1) != 0);
            }
            in.at += recordSize;
        }
        for (int step = 0; step < 8 && in.at < size; ++step) {
            const int slot = in.Byte() % 20;
            switch (in.Byte() % 6) {
                case 0:
                    player->EquipChange(std::make_unique<CItem>(in.Byte(), slot), 0, slot);
                    break;
                case 1:
                    player->EquipChange(nullptr, 0, slot);
                    break;
                case 2:
                    player->SetVisibleEquipItem(in.Byte() % 2 == 0);
                    (void)player->FindEquipItem(slot);
                    break;
                case 3:
                    player->ChangeCustomizePart(in.U16(), in.Byte() % 6, in.Byte() % 2);
                    break;
                case 4: {
                    std::vector<std::uint32_t> effects;
                    player->GetActiveCostumeSets(effects);
                    break;
                }
                default:
                    player->ChangePartsBaseEquip(in.U16(), in.Byte() % 8, in.Byte() % 20);
                    break;
            }
        }
        player->ResumePostEffects();
    }
    registry->DestroyAllPlayer(true);
    VisGame_cl::RemoveAllEntities();
    g_TableManager.Release();
    return 0;
}
