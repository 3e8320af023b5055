#pragma once
// The personal room: which room is shown and who owns it, the room's edit
// states and the room menu on the in-game panel's movie, the flower pots of
// the shown room and of the player's own room, the board counters, the
// pending item add and the time before which no room-enter request goes out.
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/MyRoomRecords.h"

namespace Scaleform::GFx {
class Value;
}

// A character who helped a flower pot.
struct MyRoomPollenHelper {
    std::uint8_t bytes[2] = {};
    std::uint32_t value = 0;
    std::uint32_t helperId = 0;  // the helping character's object id
    std::wstring name;           // at most 20 units
};

// One flower pot.
struct MyRoomPollenInfo {
    std::uint32_t pollenIndex = 0;  // the key; also the plant's tb_Pollen key
    std::uint32_t cultivationItemId = 0;
    std::uint32_t values[2] = {};
    std::int64_t stageTimes[4] = {};  // stage 0, 1, 2 starts and completion (server seconds)
    std::uint8_t state = 0;
    std::vector<MyRoomPollenHelper> helpers;

    static MyRoomPollenInfo From(const STPollenInfo& record);
};

class CMyRoomMgr {
public:
    static CMyRoomMgr& GetInstance() {
        static CMyRoomMgr instance;
        return instance;
    }
    // Empties both pollen lists on the way out.
    virtual ~CMyRoomMgr() { ClearAll(); }

    // Seconds after a request went out (true) or did not (false) before the
    // next enter request may go.
    static constexpr float kEnterCoolTimeSent = 60.0f;
    static constexpr float kEnterCoolTimeNotSent = 3.0f;
    static constexpr int kArrangeEndBox = 22013;
    static constexpr int kCubeInventoryIndex = 52;
    static constexpr int kLeaveRoomBox = 49008;
    static constexpr int kSystemMenuIndex = 36;
    // The gamepad panel of the setting window.
    static constexpr const char* kSettingPadPanel = "MyRoomSetup";

    // ---- lifecycle
    void Reset();
    void ClearAll();

    // ---- room information
    void SetRoomIndex(std::int16_t first, std::int16_t second);
    void SetRoomSetting(std::uint8_t setting, const std::wstring& name);
    void OnEnterMyRoom(bool ok, const STMyRoomInfo& room);
    void OnLeaveMyRoom();
    bool IsInRoom() const { return m_bInRoom; }
    bool HasRoom() const { return m_bHasRoom; }
    bool IsArrangeMode() const { return m_bArrangeMode; }
    bool IsPlacementMode() const { return m_bPlacementMode; }
    bool IsSettingVisible() const { return m_bSettingVisible; }
    // The room menu is shown (SetMenuVisible without hide).
    bool IsMenuVisible() const { return m_bMenuVisible; }
    bool IsKeyVisible() const { return m_bKeyVisible; }
    bool IsArrangeVisible() const { return m_bArrangeVisible; }
    std::uint16_t GetRoomSetting() const { return m_wSetting; }
    const std::wstring& GetRoomName() const { return m_sRoomName; }
    std::uint32_t GetOwnerAccountId() const { return m_dwOwnerAccountId; }
    std::int16_t GetRoomIndex(int which) const { return m_sRoomIndex[which == 0 ? 0 : 1]; }
    // For a start state that no message built.
    void SetHasOwnRoom(bool has) { m_bHasRoom = has; }
    void SetOwnerAccountId(std::uint32_t account) { m_dwOwnerAccountId = account; }

    // ---- the room menu (the in-game panel's movie)
    // Sends the four text sets of the room menu to the given movie value; a
    // missing text is sent empty.
    static void SetRoomMenuTexts(Scaleform::GFx::Value& menu);
    void SetMenuVisible(bool mine, bool hide);
    void SetArrangeVisible(bool on);
    void SetSettingVisible(bool on);
    void SetKeyVisible(bool on);
    void SetMenuName(const std::wstring& name);
    void SetMenuButtonEnable(int index, bool enabled);
    void SetMenuText(int index, const std::wstring& text);
    void SetBoardInfo(bool visitor, int counterA, int counterB, bool toggleA, bool toggleB);
    void UpdateBoardInfo(int counterA, int counterB, bool toggleA, bool toggleB);
    // The arrange button's state: the room's entry turns it on, the placement
    // layer's frame sets whether the local player stands in the edit zone.
    void SetMenuButton1Enabled(bool on);
    bool IsMenuButton1Enabled() const { return m_bMenuButton1; }
    std::uint32_t GetBoardCounter(int which) const { return which == 0 ? m_dwBoardCounterA : m_dwBoardCounterB; }
    bool GetBoardToggle(int which) const { return which == 0 ? m_bBoardToggleA : m_bBoardToggleB; }

    // ---- modes and keys
    void SetArrangeMode(bool on);
    void SetMode(bool on);
    // The in-game panel calls these only while a room is shown; true when the
    // key was used.
    virtual bool OnEscapeKey();
    virtual bool OnEnterKey();
    // The room menu's button (0 setting, 1 arrange, 2 cube inventory, 3 door).
    void OnMenuButton(int button);

    // ---- ownership
    bool IsMyRoom() const;
    // Whether the player of that id is in the personal room the client shows.
    bool IsPlayerInRoom(std::uint32_t objectId) const;

    // ---- the pending item add
    void SetPendingItemAdd(const STFurniture& request) { m_PendingItemAdd = request; }
    const STFurniture& GetPendingItemAdd() const { return m_PendingItemAdd; }
    void ClearPendingItemAdd() { m_PendingItemAdd = STFurniture{}; }

    // ---- the shown room's pots
    void AddPollenInfo(const MyRoomPollenInfo& record);
    MyRoomPollenInfo* FindRoomObject(std::uint32_t pollenIndex);
    MyRoomPollenInfo* GetRoomObjectAt(std::size_t n);
    void ResetRoomObject(std::uint32_t pollenIndex);
    void ClearRoomObjects() { m_RoomPollens.clear(); }
    void UpdateRoomObjectGrowth(const STPollenCultivation& growth);
    // Growth progress 0 to 400 (400 fully grown); 0 for an unknown pot.
    float GetObjectRemainTime(std::uint32_t pollenIndex) const;
    bool HasObjectHelper(std::uint32_t pollenIndex, std::uint32_t helperId) const;

    // ---- the own room's pots
    void AddMyPollenInfo(const MyRoomPollenInfo& record);
    MyRoomPollenInfo* FindMyPollenInfo(std::uint32_t pollenIndex);
    void ClearMyPollenInfo() { m_MyPollens.clear(); }
    int CountRipeMyPollen() const;
    std::uint32_t GetRipeCountAnnounced() const { return m_dwRipeAnnounced; }
    void SetRipeCountAnnounced(std::uint32_t count) { m_dwRipeAnnounced = count; }

    // ---- enter cool time
    // True while the game timer has not reached the stored enter time.
    bool IsInEnterCoolTime() const;
    // Stores the game timer's time plus 60 s (sent) or 3 s (not sent).
    void SetEnterCoolTime(bool afterRequest);
    void ResetEnterCoolTime() { m_fEnterCoolTimeEnd = 0.0f; }

private:
    bool m_bInRoom = false;
    bool m_bMyRoom = false;
    bool m_bArrangeVisible = false;
    bool m_bSettingVisible = false;
    bool m_bMenuVisible = false;
    bool m_bKeyVisible = false;
    bool m_bHasRoom = false;
    bool m_bArrangeMode = false;
    bool m_bPlacementMode = false;
    std::int16_t m_sRoomIndex[2] = {};
    std::wstring m_sRoomName = L"MyRoom";
    std::uint16_t m_wSetting = 0;
    std::uint32_t m_dwOwnerAccountId = 0;
    bool m_bMenuButton1 = true;
    float m_fEnterCoolTimeEnd = 0.0f;
    bool m_bBoardToggleA = false;
    bool m_bBoardToggleB = false;
    std::uint32_t m_dwBoardCounterA = 0;
    std::uint32_t m_dwBoardCounterB = 0;
    STFurniture m_PendingItemAdd;
    std::vector<MyRoomPollenInfo> m_RoomPollens;
    std::vector<MyRoomPollenInfo> m_MyPollens;
    std::uint32_t m_dwRipeAnnounced = 0;
};
