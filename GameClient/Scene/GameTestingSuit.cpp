/*
 * Gives game masters a set of debug keys, a test model to place in the world and a check of the
 * item table against the files on disk. MapKeys binds the three key tables to triggers of the
 * input map; Update polls those triggers each frame and calls the handlers, so it finds nothing
 * until the keys are bound. Each handler checks the game-master right itself. Some act on the
 * local objects, others send a chat command to the server. The scope mode and the memory switch
 * are file-level state, so they outlive a single suite object.
 */
#include "Scene/GameTestingSuit.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <utility>

#include "Engine/VAnimationEntity.h"
#include "Engine/VInputManager.h"
#include "Engine/VInputMap.h"
#include "Engine/VisFile.h"
#include "GameObject/Objects/CBatchObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/VScopeVisualizer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Physics/vHavokCharacterController.h"
#include "Physics/vHavokRigidBody.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Clipboard.h"
#include "Win32/Process.h"
#include "Win32/Time.h"

namespace {

constexpr int kShowNormal = 1;

// Index into kScopeModes. Both places that write it keep it inside the table, because
// OnCycleScopeMode uses it as an index without a further check.
int g_iScopeMode = 0;
std::uint8_t g_byMemoryInfo = 0;

// Some rows after the first also have all three switches off. They differ from "Disable" by their
// row number, which OnCycleScopeMode passes to the scope visualizer.
constexpr GameTestingSuit::ScopeMode kScopeModes[GameTestingSuit::kScopeModeCount] = {
    {"Disable", false, false, false},
    {"Attack Area", false, false, false},
    {"Damageable Area", false, true, false},
    {"Attack+Damageable", false, true, false},
    {"Server Debugging", false, false, false},
    {"Physical Area", true, false, false},
    {"Capsule Radius", false, false, true},
    {"Capsule Radius + Physical Area", true, false, true},
};

// Each row holds the trigger, the keyboard control and the handler. The order matters: Update runs
// only the first active row of this table in a frame.
constexpr GameTestingSuit::KeyEntry kTableA[] = {
    {32, 0x100ee, &GameTestingSuit::OnSectorClear},
    {33, 0x100ef, &GameTestingSuit::OnSectorOpen},
    {22, 0x100c5, &GameTestingSuit::OnToggleDebugMoveSpeed},
    {28, 0x200af, &GameTestingSuit::OnToggleServerInfo},
    {29, 0x200b8, &GameTestingSuit::OnToggleMemoryInfo},
    {67, 0x200b7, &GameTestingSuit::OnCheckItemTable},
    {76, 0x100b7, &GameTestingSuit::OnToggleShowString},
    {36, 0x100f3, &GameTestingSuit::OnCycleScopeMode},
    {41, 0x100f8, &GameTestingSuit::OnTraceTarget},
};
// Kept apart from the first table because these keys are mapped without the single-hit call, and
// Update runs every active row here.
constexpr GameTestingSuit::KeyEntry kTableB[] = {
    {16, 0x40102, &GameTestingSuit::OnAnimStepBack},
    {17, 0x40103, &GameTestingSuit::OnAnimStepForward},
};
// A table of its own because Update polls it before the text focus tests, so pasting works while a
// text field has the focus.
constexpr GameTestingSuit::KeyEntry kTableC[] = {
    {15, 0x400d5, &GameTestingSuit::OnPasteClipboard},
};

// False without a local player. Handlers that have passed this test may therefore use
// GetMyPlayer() without a null check.
bool IsGameMaster() {
    const CMyPlayer* player = GetMyPlayer();
    return player && player->GetCharInfo().adminLevel > 0;
}

// The common gate: game master, and (unless told otherwise) the in-game
// panel current.
bool Gate(bool needInGamePanel = true) { return IsGameMaster() && (!needInGamePanel || IsInGamePanelCurrent()); }

void ChatLine(const char* format, ...) QM_PRINTF_FORMAT(1, 2);
// The line is dropped without notice when the in-game panel or its chat dialog is not there. Text
// is cut at 255 characters plus the terminator.
void ChatLine(const char* format, ...) {
    if (!IsInGamePanelCurrent()) return;
    ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>();
    if (!chat) return;
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    wchar_t wide[256];
    UIManager::MultiByteToWide(wide, std::size(wide), text);
    chat->AddMessage(wide, 0, nullptr, GameTestingSuit::kChatType, GameTestingSuit::kChatSubType, nullptr, L"", 0, L"");
}

// A command has to fit 64 wide characters with its terminator. The longest one built here, "/trace
// -2147483648", takes 18.
void SendGmCommand(const char* command) {
    wchar_t wide[64];
    UIManager::MultiByteToWide(wide, std::size(wide), command);
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHAT_GM_COMMAND(wide);
}

// Writes all three switches, the false ones too, so applying a new row also turns off what the
// previous row had turned on. A mover without a physics controller just skips that switch.
void ApplyScope(CMover& mover, const GameTestingSuit::ScopeMode& row) {
    if (vHavokCharacterController* controller = mover.GetPhysicsControl()) controller->SetDebugRendering(row.physics);
    mover.ShowHitCollision(row.hitCollision);
    mover.ShowCapsuleRadius(row.capsuleRadius);
}

// A monster's rigid body draws its shapes with the physics switch as well.
void ApplyScope(CMonster& monster, const GameTestingSuit::ScopeMode& row) {
    // The cast selects the CMover overload. Without it the call would choose this same function
    // again and recurse without end.
    ApplyScope(static_cast<CMover&>(monster), row);
    if (vHavokRigidBody* body = monster.GetRigidBody()) body->SetDebugRendering(row.physics);
}

void StepAnimation(float delta) {
    CMyPlayer* player = GetMyPlayer();
    if (!player) return;
    VAnimationEntity_cl& anim = player->GetAnimEntity();
    // Playback is paused first, otherwise it would move on from the time set below.
    if (anim.IsPlaying() && !anim.IsPaused()) anim.SetPaused(true);
    float time = anim.GetSequenceTime() + delta;
    // The new time is held between 0 and the sequence length: a step of -0.05 from 0.02 ends at 0,
    // and stepping past the end stays on the last frame.
    if (time < 0.0f) time = 0.0f;
    if (time > anim.GetSequenceLength()) time = anim.GetSequenceLength();
    anim.SetSequenceTime(time);
}

bool FileExists(const std::string& path) { return VisFile_cl::Exists(path.c_str()); }

std::string Narrow(const std::wstring& text) { return UIManager::WideToString(text.c_str()); }

std::string Format(const char* format, ...) QM_PRINTF_FORMAT(1, 2);
// Results longer than 511 characters are cut, which also applies to report entries and the report
// path built with it.
std::string Format(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    return text;
}

// A model file: the name with ".model", else with ".dds"; the ".model" path
// when neither is there.
bool CheckModelName(const std::wstring& name, std::string& missing) {
    // A name of at most one character counts as no name and passes. The caller's string is written
    // only on failure, so it can be reported directly.
    if (name.size() <= 1) return true;
    const std::string base = Narrow(name);
    if (FileExists(base + ".model") || FileExists(base + ".dds")) return true;
    missing = base + ".model";
    return false;
}

}  // namespace

std::span<const GameTestingSuit::KeyEntry> GameTestingSuit::TableA() { return kTableA; }
std::span<const GameTestingSuit::KeyEntry> GameTestingSuit::TableB() { return kTableB; }
std::span<const GameTestingSuit::KeyEntry> GameTestingSuit::TableC() { return kTableC; }

const GameTestingSuit::ScopeMode& GameTestingSuit::GetScopeModeRow(int mode) {
    // The double modulo brings any number into the table, negative ones too, since % in C++ keeps
    // the sign: -1 gives the last row, and kScopeModeCount gives row 0.
    return kScopeModes[(mode % kScopeModeCount + kScopeModeCount) % kScopeModeCount];
}
int GameTestingSuit::GetScopeMode() { return g_iScopeMode; }
void GameTestingSuit::SetScopeMode(int mode) { g_iScopeMode = (mode % kScopeModeCount + kScopeModeCount) % kScopeModeCount; }
bool GameTestingSuit::IsMemoryInfoShown() { return g_byMemoryInfo != 0; }

GameTestingSuit::GameTestingSuit(VInputMap* inputMap) : m_pInputMap(inputMap) {}

GameTestingSuit::~GameTestingSuit() = default;

// Keeps one batch object and reuses it for each model. The old model is released before the new
// one is loaded, so after a failed load the previous model is gone as well. A null name counts as
// a failed load.
bool GameTestingSuit::SpawnBatchObject(int kind, const char* name) {
    if (m_pBatchObject) m_pBatchObject->Release();
    if (!m_pBatchObject) m_pBatchObject = std::make_unique<CBatchObject>();
    if (!name || !m_pBatchObject->Load(kind, name)) {
        CDebugLog::ShowLog(1, "GameTestingSuit::SpawnBatchObject>> cannot load %s", name ? name : "(null)");
        AppearanceJournal::Add("TestModel load failed %s kind %d", name ? name : "(null)", kind);
        return false;
    }
    // The position is set before the object is shown, so it does not appear at its old place
    // first. Without a local player it keeps the position it has.
    if (CMyPlayer* player = GetMyPlayer()) m_pBatchObject->SetPosition(player->GetPosition());
    m_pBatchObject->SetVisible(true);
    const hkvVec3 at = m_pBatchObject->GetPosition();
    AppearanceJournal::Add("TestModel load %s kind %d (%g,%g,%g)", name, kind, static_cast<double>(at.x),
                           static_cast<double>(at.y), static_cast<double>(at.z));
    return true;
}

// Only hides the model; the object is kept, and the next SpawnBatchObject releases its content and
// loads into it again.
void GameTestingSuit::HideBatchObject() {
    if (!m_pBatchObject) return;
    m_pBatchObject->SetVisible(false);
    AppearanceJournal::Add("TestModel visible 0");
}

void GameTestingSuit::SetCapture(long frame, std::string fileName, std::uint32_t itemId) {
    m_iCaptureFrame = frame;
    m_strCaptureFile = std::move(fileName);
    m_dwCaptureItem = itemId;
}

void GameTestingSuit::MapKeys() {
    if (!m_pInputMap) return;
    VKeyboardPC& keyboard = VInputManagerPC::GetKeyboard();
    for (const KeyEntry& e : kTableA) m_pInputMap->MapInputDeviceControlValueSingleHit(e.trigger, -1, keyboard, e.control, 1);
    // These keys use the plain mapping instead of the single-hit one, so an animation step can
    // repeat while the key is held.
    for (const KeyEntry& e : kTableB) m_pInputMap->MapInputDeviceControlValue(e.trigger, -1, keyboard, e.control, 0.2f);
    for (const KeyEntry& e : kTableC) m_pInputMap->MapInputDeviceControlValueSingleHit(e.trigger, -1, keyboard, e.control, 1);
}

void GameTestingSuit::Update(float) {
    QuillmarchPanelBase_cl* panel = UIManager::GetCurrentPanel();
    // Without a current panel no key works, not even paste.
    if (!panel || !m_pInputMap) return;
    for (const KeyEntry& e : kTableC)
        if (m_pInputMap->GetTriggerState(e.trigger) != 0.0f) e.handler();
    // From here on the keys would clash with typing, so nothing more runs while a text field has
    // the focus. The chat dialog has its own input and is asked separately, and only when visible.
    if (panel->IsInputTextFocused()) return;
    if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>();
        chat && chat->IsVisible() && chat->IsInputTextFocused())
        return;
    for (const KeyEntry& e : kTableA) {
        if (m_pInputMap->GetTriggerState(e.trigger) == 0.0f) continue;
        e.handler();
        // At most one handler of this table runs per frame. With triggers 32 and 33 both active,
        // only OnSectorClear is called.
        break;
    }
    for (const KeyEntry& e : kTableB)
        if (m_pInputMap->GetTriggerState(e.trigger) != 0.0f) e.handler();
}

// ---- handlers ----

void GameTestingSuit::OnTraceTarget() {
    if (!Gate()) return;
    const CMyPlayer* player = GetMyPlayer();
    std::uint32_t target = player->GetTargetId();
    // The id with all bits set means no target; the trace then goes to the player himself.
    if (target == static_cast<std::uint32_t>(-1)) target = player->GetID();
    char command[32];
    // The buffer holds any 32-bit number: 7 characters of text, up to 11 for the number and the
    // terminator make 19 of 32. Ids above the int range are printed as negative numbers.
    std::snprintf(command, sizeof(command), "/trace %d", static_cast<int>(target));
    SendGmCommand(command);
}

// Moves to the next row, wrapping from the last to "Disable", then rebuilds the visuals and
// applies the row's switches to the movers registered at this moment.
void GameTestingSuit::OnCycleScopeMode() {
    if (!Gate()) return;
    g_iScopeMode = (g_iScopeMode + 1) % kScopeModeCount;
    // The visuals of the old mode are removed before the type changes. Mode 0 switches the
    // visualizer off, every other mode on.
    VScopeVisualizer::RemoveAllScopeVisual();
    VScopeVisualizer::ToggleScopeVisualizer(g_iScopeMode != 0);
    VScopeVisualizer::SetScopeVisualType(g_iScopeMode);
    const ScopeMode& row = kScopeModes[g_iScopeMode];
    if (CMyPlayer* player = GetMyPlayer()) ApplyScope(*player, row);
    if (g_pObjectMng) {
        // Monsters take the overload that also switches their rigid body; the NPCs and players
        // below use the plain mover version.
        for (CMonster* monster : g_pObjectMng->GetMonsters())
            if (monster) ApplyScope(*monster, row);
        for (CNpc* npc : g_pObjectMng->GetNpcs())
            if (npc) ApplyScope(*npc, row);
        for (CPlayer* other : g_pObjectMng->GetPlayers())
            if (other) ApplyScope(*other, row);
    }
    ChatLine("ScopeMode : %s", row.name);
}

void GameTestingSuit::OnToggleShowString() {
    if (!Gate()) return;
    CGeneral& general = CGeneral::GetInstance();
    general.m_byShowTextId = general.m_byShowTextId ? 0 : 1;
    ChatLine("ShowString %s", general.m_byShowTextId ? "On" : "Off");
}

// The sector keys pass the same game-master gate as every other key.
void GameTestingSuit::OnSectorClear() {
    if (!Gate()) return;
    // In test client mode the monsters are destroyed locally and no command is sent.
    if (CGeneral::GetInstance().m_iTestClient != 0) {
        if (g_pObjectMng) g_pObjectMng->DestroyAllMonster();
        return;
    }
    SendGmCommand("/sector clear");
}

void GameTestingSuit::OnSectorOpen() {
    if (!Gate()) return;
    // Here the test client takes the AI from the monsters and leaves the monsters themselves in
    // place.
    if (CGeneral::GetInstance().m_iTestClient != 0) {
        if (g_pObjectMng)
            for (CMonster* monster : g_pObjectMng->GetMonsters())
                if (monster) monster->DeleteAi();
        return;
    }
    SendGmCommand("/sector open");
}

void GameTestingSuit::OnToggleServerInfo() {
    if (!Gate()) return;
    CMyPlayer* player = GetMyPlayer();
    player->SetShowServerInfo(!player->IsShowServerInfo());
}

void GameTestingSuit::OnToggleMemoryInfo() {
    if (!Gate()) return;
    g_byMemoryInfo = g_byMemoryInfo ? 0 : 1;
    // The file-level flag is the master copy and the player only receives its value, so
    // IsMemoryInfoShown needs no player.
    GetMyPlayer()->SetShowMemoryInfo(g_byMemoryInfo != 0);
}

void GameTestingSuit::OnToggleDebugMoveSpeed() {
    if (!Gate()) return;
    CMyPlayer* player = GetMyPlayer();
    if (player->IsStatus(kDebugSpeedStatus))
        player->ClearStatus(kDebugSpeedStatus);
    else
        player->SetStatus(kDebugSpeedStatus);
    // The speed is computed after the status has changed. Naming CPlayer in the call bypasses
    // virtual dispatch, so CPlayer's own calculation is used whatever CMyPlayer may override.
    player->SetMoveSpeed(player->CPlayer::CalcMoveSpeed());
}

void GameTestingSuit::OnAnimStepBack() {
    if (Gate()) StepAnimation(-kAnimStep);
}

void GameTestingSuit::OnAnimStepForward() {
    if (Gate()) StepAnimation(kAnimStep);
}

// Returns only the first line: "abc\r\ndef" gives "abc", and text that begins with a line break
// gives an empty string. Null gives an empty string too.
std::string GameTestingSuit::ClipboardLine(const char* text) {
    if (!text) return {};
    char buffer[kClipboardBytes];
    // At most the buffer less its terminator, whatever the clipboard holds.
    const std::size_t length = strnlen(text, kClipboardBytes - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    if (char* end = std::strpbrk(buffer, "\r\n")) *end = '\0';
    return buffer;
}

void GameTestingSuit::OnPasteClipboard() {
    // The in-game panel is not required here, so pasting works in other panels as well.
    if (!Gate(false)) return;
    // Opening fails while another window holds the clipboard; the key press then has no effect.
    if (!OpenClipboard(nullptr)) return;
    std::string line;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        // The memory belongs to the clipboard, so the text is copied while it is locked and the
        // handle is not freed. A failed lock gives null, which ClipboardLine turns into an empty
        // line.
        line = ClipboardLine(static_cast<const char*>(GlobalLock(data)));
        GlobalUnlock(data);
    }
    CloseClipboard();
    // An empty line leaves the UI's clipboard text as it was.
    if (line.empty()) return;
    wchar_t wide[kClipboardBytes];
    UIManager::MultiByteToWide(wide, std::size(wide), line.c_str());
    VScaleformManager::GlobalManager().SetClipboardText(wide);
}

// ---- the item-table check ----

GameTestingSuit::ItemTableReport GameTestingSuit::CheckItemTable() {
    // Reads each item row once and changes no table. The checks are independent, so one item can
    // appear in several lists, or more than once in the model list.
    ItemTableReport report;
    for (const TB_ITEM& row : CTableManager::GetTable<TB_ITEM>()) {
        const std::uint32_t id = row.key;
        // Icon.
        if (const std::uint32_t scriptId = row.scriptId; scriptId != 0) {
            const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(scriptId);
            if (!script) {
                report.icons.push_back({id, Format("Item_Script_ID is not exist>> %d", static_cast<int>(scriptId))});
            } else if (script->iconName.size() > 1) {
                const std::string path = "GUI/" + Narrow(script->iconName) + ".png";
                if (!FileExists(path)) report.icons.push_back({id, path});
            }
        }
        // Classification.
        const TB_ITEM_CLASSIFY* classify = row.classifyId != 0 ? CTableManager::FindItemClassify(row.classifyId) : nullptr;
        // The pointer is null both for id 0 and for an id without a row. Only the second case is
        // an error; the checks below treat the two alike.
        if (row.classifyId != 0 && !classify)
            report.classification.push_back(
                {id, Format("Item_Classify is not exist>> %d", static_cast<int>(row.classifyId))});
        // Roll-up.
        if (const std::uint32_t rollupId = row.linkedItemId; rollupId > 1) {
            // Linked ids 0 and 1 never get here; they count as no link.
            const TB_ITEM* rollup = CTableManager::FindItem(rollupId);
            if (!rollup) {
                report.rollups.push_back({id, Format("Rollup Item is not exist>> %d / Alter : %d", static_cast<int>(id),
                                                     static_cast<int>(rollupId))});
            } else if (classify) {
                const TB_ITEM_CLASSIFY* rollupClassify = CTableManager::FindItemClassify(rollup->classifyId);
                // An item linked to itself has equal slots, so it passes this comparison and is
                // caught by the id test that follows.
                if (rollupClassify && rollupClassify->equipSlot != classify->equipSlot)
                    report.rollups.push_back({id, Format("Rollup Item's SlotType is different.>> %d(%d) != %d(%d)",
                                                         static_cast<int>(id), classify->equipSlot,
                                                         static_cast<int>(rollupId), rollupClassify->equipSlot)});
                else if (rollupId == id)
                    report.rollups.push_back({id, Format("Rollup Item's ID is equal to original item ID.>> %d(%d)",
                                                         static_cast<int>(id), static_cast<int>(rollupId))});
            } else {
                report.rollups.push_back({id, Format("Rollup Item's Item_Classify is not exist>> %d",
                                                     static_cast<int>(rollup->classifyId))});
            }
        }
        // Model.
        if (const std::uint32_t modelId = row.modelId; modelId != 0) {
            if (const TB_ITEM_MODEL* model = CTableManager::FindItemModel(modelId)) {
                std::string missing;
                // The test stops at the first missing file, so model and animation path together
                // add at most one entry, and "missing" names that file.
                if (!CheckModelName(model->modelPath, missing) ||
                    !CheckModelName(model->animationPath, missing))
                    report.models.push_back({id, missing});
                // The value is used as a file name without extension. Either an .anim or an .xml
                // file satisfies the check; if both are absent, the .xml path is reported.
                const std::wstring& anim = model->attachBone;
                if (anim.size() > 1) {
                    const std::string base = Narrow(anim);
                    if (!FileExists(base + ".anim") && !FileExists(base + ".xml"))
                        report.models.push_back({id, base + ".xml"});
                }
            } else if (!classify || classify->equipSlot < 24) {
                // A missing model row is reported for items without a classification, printed as
                // slot 0, and for slots below 24. An item in slot 24 or higher is passed over.
                report.models.push_back({id, Format("Item_Model_ID is not exist>> %d / SlotType : %d",
                                                    static_cast<int>(modelId),
                                                    classify ? classify->equipSlot : 0)});
            }
        }
    }
    return report;
}

std::string GameTestingSuit::ItemTableReportName(const char* directory, int year, int month, int day, int hour,
                                                 int minute, int second) {
    // Month, day and time are padded to two digits, 7 becoming 07, so the names of one directory
    // sort by time. A null directory means the current one.
    return Format("%s/ItemTable_MissingData_%d_%02d_%02d_%02d_%02d_%02d.txt", directory ? directory : ".", year, month,
                  day, hour, minute, second);
}

bool GameTestingSuit::WriteItemTableReport(const std::string& path, const ItemTableReport& report) {
    std::FILE* file = std::fopen(path.c_str(), "wt");
    if (!file) return false;
    const char* const separator = "\n\n-------------------------------------------------------\n\n";
    const struct {
        const char* title;
        const std::vector<ReportEntry>* entries;
    } sections[] = {{"Icon Missing List>>> Count : ", &report.icons},
                    {"Model Missing List>>> Count : ", &report.models},
                    {"Consume InvenType List>>> Count : ", &report.classification},
                    {"Rollup Item List>>> Count : ", &report.rollups}};
    bool first = true;
    for (const auto& section : sections) {
        // The separator goes between sections only. An empty section is still written, with its
        // title and a count of 0.
        if (!first) std::fputs(separator, file);
        first = false;
        std::fprintf(file, "%s%d\n\n", section.title, static_cast<int>(section.entries->size()));
        for (const ReportEntry& entry : *section.entries)
            std::fprintf(file, "%d\t: %s\n", static_cast<int>(entry.itemId), entry.text.c_str());
    }
    // Closing writes out what is still buffered, so a failure at that point, for example on a full
    // disk, makes the result false.
    return std::fclose(file) == 0;
}

void GameTestingSuit::OnCheckItemTable() {
    // Asks only for the object manager and a game master, not for the in-game panel. The whole
    // check then runs inside this call, so the frame waits for it.
    if (!g_pObjectMng || !IsGameMaster()) return;
    const DWORD start = GetTickCount();
    CDebugLog::ShowLog(2, "======================= OnCheckItemTable() dwStartTime:%d ==========================",
                       static_cast<int>(start));
    const ItemTableReport report = CheckItemTable();
    const DWORD end = GetTickCount();
    // The difference is taken on unsigned values and stays right when the tick counter wraps: from
    // 0xFFFFFFF0 to 0x10 gives 32 milliseconds.
    CDebugLog::ShowLog(2,
                       "======================= OnCheckItemTable() dwEndtTime:%d, duration time:%d ==========================",
                       static_cast<int>(end), static_cast<int>(end - start));
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const std::string path = ItemTableReportName(CGeneral::GetInstance().m_strUserLogDirectory.c_str(), now.wYear,
                                                 now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    // The editor opens only a report that was written.
    if (WriteItemTableReport(path, report))
        ShellExecuteA(nullptr, "open", "notepad.exe", path.c_str(), nullptr, kShowNormal);
    else
        CDebugLog::ShowLog(2, "OnCheckItemTable: the report %s could not be written", path.c_str());
}
