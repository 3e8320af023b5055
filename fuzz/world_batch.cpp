// Fuzzes the plug-in's batch file reader (the world's event boxes): reading
// must stay bounded, refuse damaged text whole and give only boxes of a
// known object type with a type in range. The plain-text reader and the XML
// reader must agree on every text: same answer, same error, same boxes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "GamePlugin/VEventObject.h"

namespace {
// Traps on a false condition, also in builds where assert is compiled out. The entry point reads
// the same bytes with both readers, compares answer, error and count, and then goes through the
// boxes in pairs. Each pair is compared as text made by Describe, so a field that Describe leaves
// out is not compared.
void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// %a prints the exact value in hexadecimal, so floats that differ only in the last bit give
// different text, as do 0 and -0. Decimal output with few digits would hide that.
void Add(std::string& out, const hkvVec3& v) {
    char text[96];
    std::snprintf(text, sizeof(text), " %a %a %a", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    out += text;
}

// An escort point: its id, place, function, parameter and next point.
std::string DescribeEscort(const VEscortPoint& point) {
    // The leading word keeps an escort point from ever matching a box, whose text starts with its
    // type number.
    std::string out = "escort " + std::to_string(point.GetID());
    Add(out, point.GetPos());
    out += " [" + point.GetFunctionName() + "] " + std::to_string(point.GetParameter()) + " " +
           std::to_string(point.GetNextPointID());
    return out;
}

// Takes only escort points and event boxes: whatever is not an escort point is cast to VEventBox
// without a check. The class-specific parts are added by dynamic_cast, so two boxes with equal
// common fields but different classes among those handled here still differ in text.
std::string Describe(const VEventObject& object) {
    if (const auto* point = dynamic_cast<const VEscortPoint*>(&object)) return DescribeEscort(*point);
    const auto& box = static_cast<const VEventBox&>(object);
    std::string out = std::to_string(box.GetType()) + " " + std::to_string(box.GetID()) + " " +
                      std::to_string(box.GetLayer());
    Add(out, box.GetPos());
    Add(out, box.GetRotate());
    Add(out, box.GetSize());
    if (const auto* spawn = dynamic_cast<const VMonsterSpawnBox*>(&box))
        out += " " + std::to_string(spawn->GetFirstMonsterID()) + " " + std::to_string(spawn->GetFirstMonsterBoxType()) +
               " " + std::to_string(spawn->GetWayPoint()) + " " + std::to_string(spawn->GetSector()) + " [" +
               spawn->GetSpawnActionName() + "] [" + spawn->GetMonsterObjectKey() + "]";
    if (const auto* spawn = dynamic_cast<const VMonsterSpawnBox*>(&box))
        for (int i = 0; i < VMonsterSpawnBox::kSlotCount; ++i) {
            const VMonsterSpawnBox::Slot& slot = spawn->GetSlot(i);
            // All kSlotCount slots are written, also unused ones, so a stray value in any slot
            // shows up.
            out += " " + std::to_string(slot.monsterId) + "/" + std::to_string(slot.monsterBoxType) + "/" +
                   std::to_string(slot.chance);
        }
    if (const auto* portal = dynamic_cast<const VPortalBox*>(&box))
        out += " " + std::to_string(portal->GetEffectType()) + " " + std::to_string(portal->GetJumpType()) + " " +
               std::to_string(portal->GetJumpMap()) + " " + std::to_string(portal->GetJumpEventObject()) + " " +
               std::to_string(portal->IsShowGUI()) + " " + std::to_string(portal->GetGUI()) + " " +
               std::to_string(portal->GetUIString());
    if (const auto* lua = dynamic_cast<const VLuaFunctionBox*>(&box))
        out += " " + std::to_string(lua->GetCallMode()) + " [" + lua->GetFunctionName() + "] " +
               std::to_string(lua->GetArgument());
    if (const auto* cut = dynamic_cast<const VCutSceneBox*>(&box)) out += std::string(" [") + cut->GetCutSceneName() + "]";
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    std::vector<std::unique_ptr<VEventObject>> objects;
    std::string error;
    // The input has no terminating zero, so the readers have only size to tell them where the text
    // ends.
    const bool ok = VGamePlugInSceneManager::ParseBatch(text, size, objects, error);
    std::vector<std::unique_ptr<VEventObject>> viaXml;
    std::string xmlError;
    Check(VGamePlugInSceneManager::ParseBatchXml(text, size, viaXml, xmlError) == ok);
    // Compared on success as well, so neither reader may leave a message that the other does not.
    Check(error == xmlError);
    // Must come before the loop, which uses the index of one list on the other.
    Check(objects.size() == viaXml.size());
    if (!ok) {
        // The counts are already known to be equal, so this covers the XML reader's list too.
        Check(objects.empty());
        return 0;
    }
    Check(objects.size() <= static_cast<std::size_t>(VGamePlugInSceneManager::kMaxBatchBoxes));
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto& object = objects[i];
        // The batch holds boxes and escort points, nothing else.
        if (dynamic_cast<const VEscortPoint*>(object.get())) {
            // Compares the class before the text, so a box in the same place fails here.
            Check(dynamic_cast<const VEscortPoint*>(viaXml[i].get()) != nullptr);
            Check(Describe(*object) == Describe(*viaXml[i]));
            continue;
        }
        // Checked before the cast below, which relies on it. This is the object's kind; the type
        // tested after the cast is the box's own, from 0 to kMaxBoxType.
        Check(object->GetType() == VEventObject::OBJECT_TYPE_EVENT_BOX);
        const auto* box = static_cast<const VEventBox*>(object.get());
        Check(box->GetType() >= 0 && box->GetType() <= VGamePlugInSceneManager::kMaxBoxType);
        Check(box->GetLayer() >= -1 && box->GetLayer() <= 27);
        // A NaN size fails as well, since any comparison with NaN is false.
        Check(box->GetSize().x >= 0.0f && box->GetSize().y >= 0.0f && box->GetSize().z >= 0.0f);
        Check(Describe(*object) == Describe(*viaXml[i]));
    }
    return 0;
}
