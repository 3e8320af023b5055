// The local player's developer overlays: the scope visualiser's text block
// about the player, its target and the camera, and the server and memory
// blocks of the debug hot keys. Everything goes through the engine's message
// printer in its colours (blue, green) and ends in white.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Combat/CMySkillList.h"
#include "Engine/VBaseMem.h"
#include "Engine/VisMessage.h"
#include "Engine/VisResourceSystem.h"
#include "Engine/VScriptManager.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Network/CPacketParser.h"
#include "System/CSystemInfo.h"
#include "System/GameSoundSystem.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "UiMovie/VScaleformManager.h"

namespace {

constexpr unsigned kBlue = 0x0000FFFFu;
constexpr unsigned kGreen = 0x00FF00FFu;
constexpr unsigned kWhite = 0xFFFFFFFFu;
constexpr int kLayer = 10;
constexpr int kActionDataVersion = 257;
constexpr double kMegabyte = 1024.0 * 1024.0;

int ScreenWidth() { return Vision::Video::IsInitialized() ? Vision::Video::GetXRes() : 0; }
// Zero until video is initialised; the player block then starts at y = -40, and nothing reads a
// resolution that does not exist yet.
int ScreenHeight() { return Vision::Video::IsInitialized() ? Vision::Video::GetYRes() : 0; }

// Declared apart from its body to carry the format attribute: the compiler checks the arguments
// from the fourth parameter on against the format in the third, so a wrong specifier shows up at
// build time.
void Line(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
void Line(int x, int y, const char* format, ...) {
    // Anything longer is cut to 1023 characters plus the terminator, so a long buff or heap line
    // loses its tail but cannot overrun the buffer.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    VisMessage_cl::Print(kLayer, x, y, text);
}

}  // namespace

// Two blocks that grow towards each other: the player, the other players, the camera and the buffs
// climb from the bottom of the screen, while the target hangs from the top at fixed heights. Only
// the first block moves y, so a new line there needs its own step of -20 before it is printed.
void CMyPlayer::DrawDebugInfo() {
    CMoverEx::DebugDrawDirections();
    CMySkillList::GetInstance().DrawShotTraces();
    // The colour is state of the printer, not an argument of Line, so it holds for every print
    // below until it is set again.
    VisMessage_cl::SetTextColor(kBlue);
    const int x = 50;
    int y = ScreenHeight() - 40;
    const hkvVec3 p = GetPosition();
    const float fallStart = GetFallStartTime();
    // A positive start time gives the time fallen so far; zero or a negative value is no start
    // time and is printed as it stands.
    const float fall = fallStart > 0.0f ? Now() - fallStart : fallStart;
    // The position is scaled by 0.01, so a coordinate of 1250 shows as 12.50. The three Flying
    // figures are the flying state, the pending landing and the fall time from above.
    Line(x, y,
         "ID : %d Pos : (%.2f, %.2f, %.2f) %.2f, Action : %d Defense : %d Status : %X, Flying : %d(%d)(%.1f), "
         "Speed:%.0f AttackIdx:%d(%d) Input:%x",
         static_cast<int>(GetID()), p.x * 0.01f, p.y * 0.01f, p.z * 0.01f, GetYaw(), GetCurMotion(),
         static_cast<int>(GetDefenseType()), GetStatus(), IsFlying(), IsLandingPending() ? 1 : 0, fall,
         CalcMoveSpeed(), static_cast<int>(m_byComboStep), m_nJunctionMode, static_cast<unsigned>(m_nInputFlags));
    y -= 20;
    const std::string& bgm = GameSoundSystem::GetInstance().GetBGMName();
    Line(x, y, "UpperType : %d(%d) / UpperAnim : %d(%d) / UpperStand : %d / Anim : %d / Location : %d / BGM:%s / "
               "Param:%.2f / Cate:%d",
         IsUpperBodyFlag() ? 1 : 0, IsUpperBodyFlag() ? 1 : 0, GetUpperBodyBlendKey(), GetUpperBodyBlendKey(),
         IsUpperBodyAction() ? 1 : 0, GetAnimEntity().GetSequenceKey(), static_cast<int>(GetEventObjectID()),
         bgm.c_str(), 0.0f, 0);
    if (g_pObjectMng)
        for (const CPlayer* other : g_pObjectMng->GetPlayers()) {
            // The registry's list can hold empty entries and the local player itself, whose
            // position is already in the first line.
            if (!other || other == this) continue;
            const hkvVec3 o = other->GetPosition();
            y -= 20;
            // These coordinates are printed unscaled, unlike the player's own: 1250 here is 12.50
            // there.
            Line(x, y, "%s : (%.2f,%.2f,%.2f)", other->GetName(), o.x, o.y, o.z);
        }
    // The mover keeps no target-part bytes here: twelve zeros.
    std::string parts;
    for (int i = 0; i < 12; ++i) parts += "0, ";
    // The zeros stay, and are printed, when there is no main camera or its modifier 1 is not the
    // look-at one.
    float fov = 0.0f, distance = 0.0f, wanted = 0.0f, height = 0.0f;
    if (g_spMainCamera)
        if (auto* follow = dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1))) {
            fov = follow->GetBaseFov();
            distance = follow->m_fCurrentDistance;
            // The distance the zoom asks for. It is printed behind the current one, so a default
            // of 500 with an offset of -100 and a camera at 450 reads 450.00 / 400.00.
            wanted = follow->m_fDefaultDistance + follow->m_fZoomOffset;
            height = follow->m_fHeight;
        }
    y -= 20;
    Line(x, y, "Camera>> FOV : %.2f / Dist : %.2f / %.2f, Height : %.2f, Target : %s, Up : (%.2f,%.2f,%.2f)", fov,
         distance, wanted, height, parts.c_str(), 0.0f, 0.0f, 1.0f);
    std::string buffs;
    for (int slot = 0; slot < CMoverBuff::SLOT_COUNT; ++slot) {
        const CMoverBuff& buff = GetBuffSlot(slot);
        // Buff id 0 marks a free slot. With no buff at all the line still appears, with nothing
        // behind its label.
        if (buff.buffId == 0) continue;
        char entry[48];
        std::snprintf(entry, sizeof entry, "%d(%.1f), ", buff.buffId, buff.remaining);
        buffs += entry;
    }
    y -= 20;
    Line(x, y, "Buff : %s", buffs.c_str());

    // The target, drawn downwards from the top.
    const CMoverEx* target = g_pObjectMng ? g_pObjectMng->GetMoverObject(GetTargetID()) : nullptr;
    // Null without a registry or when the target id finds no mover; the whole upper block is then
    // left out.
    if (target) {
        const auto* monster = dynamic_cast<const CMonster*>(target);
        // Only a monster has an AI script and an aggro list. For another kind of target, such as a
        // player, the AI name is empty and the aggro line shows just its label.
        const std::string ai = monster && monster->GetAiScript() ? monster->GetAiScript()->GetFileName() : "";
        Line(50, 20, "Target>> ID : %d AI : %s Motion : %d(%d)  Defense : %d LookYaw : %.2f(%.2f) MoveYaw : %.2f Speed : %.2f (%X)",
             static_cast<int>(target->GetID()), ai.c_str(), target->GetCurMotion(), target->GetMotionClass(),
             static_cast<int>(target->GetDefenseType()), target->GetYaw(), target->GetTargetYaw(), target->GetYaw(),
             target->GetMoveSpeed(), target->GetStatus());
        const hkvVec3 t = target->GetPosition();
        Line(50, 40, "Pos : (%.2f, %.2f, %.2f)", t.x, t.y, t.z);
        std::string aggro = "Aggro : ";
        if (monster)
            for (const auto& [id, entry] : monster->m_mapAggro) {
                char item[48];
                std::snprintf(item, sizeof item, "%d = %.2f / ", static_cast<int>(id), entry.damage);
                aggro += item;
            }
        // Printed directly and not through Line, so a long aggro list is not cut at Line's 1024
        // bytes.
        VisMessage_cl::Print(kLayer, 50, 60, aggro.c_str());
    }
    // y still stands on the buff line because the target block did not touch it, so this line goes
    // right above the buffs.
    if (m_dwTargetDropObject != kNoObject) {
        y -= 20;
        Line(x, y, "Interaction Obj>> ID : %d, Table ID: %d", static_cast<int>(m_dwTargetDropObject),
             static_cast<int>(GetEventObjectID()));
    }
    // Back to white, or text printed later without a colour of its own would come out blue.
    VisMessage_cl::SetTextColor(kWhite);
}

void CMyPlayer::DrawServerAndMemoryInfo() {
    // Leaves before the colour is changed, so with both blocks off the printer's state is
    // untouched.
    if (!m_bShowServerInfo && !m_bShowMemoryInfo) return;
    const int x = ScreenWidth() / 2 - 200;
    // With both blocks on, the server lines stand at 10, 25 and 40 and the memory lines at 55,
    // 115, 130 and 145. With memory alone the heap line moves up to 25 and the rest follows it.
    int y = 10;
    VisMessage_cl::SetTextColor(kGreen);
    if (m_bShowServerInfo) {
        const CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        Line(x, y, "[Server] %s : %d  %d[ms]", socket.GetHost().c_str(), static_cast<int>(socket.GetPort()),
             static_cast<int>(socket.GetRoundTripTime()));
        y += 15;
        // Element 0 is the revision and 1 to 3 the table version, whereas the client's own array
        // below starts with the table version at 0. Zeroed first, so the line never prints
        // indeterminate values.
        std::int32_t server[4] = {};
        socket.GetWorldVersionInfo(server);
        Line(x, y, "[Server] Revision : %d / Table : %d.%d.%d", server[0], server[1], server[2], server[3]);
        y += 15;
        const int* table = g_TableManager.m_iResourceVersion;
        Line(x, y, "[Client] Revision : %d / Table : %d.%d.%d / Action : %d", CGeneral::GetInstance().m_iRevision,
             table[0], table[1], table[2], kActionDataVersion);
    }
    if (m_bShowMemoryInfo) {
        const VScaleformManager& ui = VScaleformManager::GlobalManager();
        std::string heap;
        ui.GetHeapMemorySize(heap);
        y += 15;
        Line(x, y, "Heap = %s", heap.c_str());
        int textures = 0, textureBytes = 0, device = 0, classes = 0;
        ui.GetTextureMemorySize(textures, textureBytes);
        ui.GetTextureObjectCount(device, classes);
        y += 60;
        // kMegabyte is a double, which keeps the fraction: 1572864 bytes print as 1.50MB.
        Line(x, y, "Texture>> Count = %d ( D3D:%d / Class:%d ), Memory = %.2fMB\n", textures, device, classes,
             textureBytes / kMegabyte);
        VBaseMemStats stats;
        VBaseMem_GetStats(stats);
        y += 15;
        // Remain is allocations minus frees, the number of blocks still held; one that keeps
        // climbing in a steady scene points to memory that is not given back.
        Line(x, y, "Process Memory >> Alloc Count = %d , Free Count = %d, Remain = %d", static_cast<int>(stats.allocCount),
             static_cast<int>(stats.freeCount), static_cast<int>(stats.allocCount - stats.freeCount));
        int inUse = 0, free = 0, created = 0;
        CPacketParser::GetInstance().GetSocket().GetIoPoolCounters(inUse, free, created);
        y += 15;
        // The last figure counts 64 KB for each created pool entry and is an integer division: 100
        // entries give 6400 / 1024 = 6, and fewer than 16 show as 0.
        Line(x, y,
             "Process Memory = %.2fMB / Profile Memory = %.2fMB / ResMgr Memory = %.2fMB / IOCP = %d/%d/%d (%dMB)",
             static_cast<double>(GetProcessWorkingSetMB()), (stats.allocatedBytes - stats.freedBytes) / kMegabyte,
             static_cast<double>(VisResourceSystem_cl::GetAllResourceMemory()) / kMegabyte, inUse, free, created,
             created * 64 / 1024);
    }
    VisMessage_cl::SetTextColor(kWhite);
}
