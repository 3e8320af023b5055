#pragma once
// The developer hotkeys of a game scene. Accounts with a game-master level
// above 0 get keys that send "/trace" for the target, cycle the attack and
// physics shape displays, toggle text ids and two overlays, clear or open
// the current sector, step the player's animation, run at debug speed,
// paste the system clipboard into the UI and check the item table for
// missing assets (a report file).
//
// The keys live in three static tables that MapKeys binds into the scene's
// input map; Update polls them once per frame. One object exists while a
// common game scene is activated.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CBatchObject;
class VInputMap;

class GameTestingSuit {
public:
    using Handler = void (*)();
    struct KeyEntry {
        int trigger;
        unsigned control;  // engine keyboard control value (modifiers in the high word)
        Handler handler;
    };
    // A scope mode: its chat-line name and the switches it turns on.
    struct ScopeMode {
        const char* name;
        bool physics;
        bool hitCollision;
        bool capsuleRadius;
    };
    // An entry of the item-table report.
    struct ReportEntry {
        std::uint32_t itemId;
        std::string text;
    };
    struct ItemTableReport {
        std::vector<ReportEntry> icons, models, classification, rollups;
    };

    static constexpr int kScopeModeCount = 8;
    static constexpr int kChatType = 7;
    static constexpr int kChatSubType = 4;
    static constexpr std::size_t kClipboardBytes = 512;
    static constexpr float kAnimStep = 0.03f;
    static constexpr std::uint32_t kDebugSpeedStatus = 0x20000;

    explicit GameTestingSuit(VInputMap* inputMap);
    ~GameTestingSuit();
    GameTestingSuit(const GameTestingSuit&) = delete;
    GameTestingSuit& operator=(const GameTestingSuit&) = delete;
    // Binds the key tables (A, B, C in this order) into the input map.
    void MapKeys();
    void Init() { MapKeys(); }
    void Update(float dt = 0.0f);
    VInputMap* GetInputMap() const { return m_pInputMap; }

    static std::span<const KeyEntry> TableA();
    static std::span<const KeyEntry> TableB();
    static std::span<const KeyEntry> TableC();
    static const ScopeMode& GetScopeModeRow(int mode);
    static int GetScopeMode();
    static void SetScopeMode(int mode);
    static bool IsMemoryInfoShown();

    // The handlers.
    static void OnSectorClear();
    static void OnSectorOpen();
    static void OnToggleDebugMoveSpeed();
    static void OnToggleServerInfo();
    static void OnToggleMemoryInfo();
    static void OnCheckItemTable();
    static void OnToggleShowString();
    static void OnCycleScopeMode();
    static void OnTraceTarget();
    static void OnAnimStepBack();
    static void OnAnimStepForward();
    static void OnPasteClipboard();

    // The item-table walk; the report lists in the order they are written.
    static ItemTableReport CheckItemTable();
    // Writes the report; false when the file cannot be created.
    static bool WriteItemTableReport(const std::string& path, const ItemTableReport& report);
    // The report's file name for a user-log directory and a local time.
    static std::string ItemTableReportName(const char* directory, int year, int month, int day, int hour, int minute,
                                           int second);
    // The clipboard text as pasted: at most kClipboardBytes - 1 bytes, cut at
    // the first line break.
    static std::string ClipboardLine(const char* text);

    // Places a test model (a chat command): the one placed before goes, the
    // new one (kind 0 a model file, 1 a prefab) stands visible at the local
    // player. False when nothing could be loaded.
    bool SpawnBatchObject(int kind, const char* name);
    const CBatchObject* GetBatchObject() const { return m_pBatchObject.get(); }
    // Hides the placed model (nothing when none was placed).
    void HideBatchObject();
    // What the screenshot tool's picture of the placed model is: the engine
    // frame it was asked in, the file name and the furniture item.
    void SetCapture(long frame, std::string fileName, std::uint32_t itemId);
    long GetCaptureFrame() const { return m_iCaptureFrame; }
    const std::string& GetCaptureFile() const { return m_strCaptureFile; }
    std::uint32_t GetCaptureItem() const { return m_dwCaptureItem; }

private:
    VInputMap* m_pInputMap;
    long m_iCaptureFrame = 0;
    std::string m_strCaptureFile;
    std::uint32_t m_dwCaptureItem = 0;
    std::unique_ptr<CBatchObject> m_pBatchObject;
};

// The suit of the activated game scene; the chat commands read it too.
inline GameTestingSuit* g_pGameTestingSuit = nullptr;
