#pragma once
// The brooch window (in-game window 66): the pending-equip notice (three
// texts and a flag, filled when the player asks to equip a brooch), the
// extraction pop-up and the window's refresh ("Refresh",
// "SetExtractionPopupVisible"), each one call on the root value (skipped
// while it is unbound) and counted.
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "UI/InGameWindow_cl.h"

struct STItemInfo;
struct TB_ITEM;
struct TB_BROACH_SET;

class BroachDialog_cl : public InGameWindow_cl<BroachDialog_cl, 66> {
public:
    static constexpr const char* kClassName = "BroachDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    struct PendingEquipNotice {
        std::wstring texts[3];
        std::uint8_t flag = 0;
        bool operator==(const PendingEquipNotice&) const = default;
    };
    const PendingEquipNotice& GetPendingEquipNotice() const { return m_Notice; }
    void SetPendingEquipNotice(PendingEquipNotice notice) { m_Notice = std::move(notice); }
    void ClearPendingEquipNotice() { m_Notice = PendingEquipNotice{}; }
    void SetExtractionPopupVisible(bool visible);
    bool IsExtractionPopupVisible() const { return m_bExtractionPopup; }
    void Refresh();
    int GetRefreshCount() const { return m_iRefreshes; }

private:
    PendingEquipNotice m_Notice;
    bool m_bExtractionPopup = false;
    int m_iRefreshes = 0;

    // ===== socket table block =====
public:
    // Five brooch types (1-5) own one group of three sockets each. The movie
    // draws the groups as display rows in its own order; the server and the
    // item records number them by server group. A socket is named by its
    // display index (3 x row + k) or its server index (3 x group + k).
    static constexpr int kTypes = 5;
    static constexpr int kSocketsPerType = 3;
    static constexpr int kSockets = kTypes * kSocketsPerType;
    struct TypeInfo {
        int type;
        int displayRow;
        int serverGroup;
        int maskPosition;  // character of the item row's mask text
        int setCode;
    };
    static constexpr TypeInfo kTypeTable[kTypes] = {
        {1, 1, 1, 6, 2}, {2, 3, 2, 11, 3}, {3, 0, 0, 1, 1}, {4, 2, 3, 4, 4}, {5, 4, 4, 9, 5},
    };
    // The type row of a brooch type, null outside 1-5.
    static const TypeInfo* FindType(int type);
    // The type of a display index (0 outside 0-14) and of a display row
    // (0 outside 0-4).
    static int GetSocketType(int displayIndex);
    static int GetRowType(int row);
    // The server index of a display index (display rows 2 and 3 trade
    // places); every socket index that leaves the window is a server index.
    static int ToServerSocket(int displayIndex);
    // The first digit of a type's group in the socket text (-1 outside 1-5),
    // the state digit of its socket k (0 none, 1 open, 2 locked; 0 without a
    // record or outside the group) and the number of its sockets that exist.
    static int GetTypeSocketStart(int type);
    static int GetSocketStateDigit(int type, int k, const STItemInfo* item);
    static int GetTypeSocketCount(int type, const STItemInfo* item);
    // Whether the item row's mask text covers the type.
    static bool CoversType(const TB_ITEM& row, int type);
    // The set key of three brooches of a type: theme x 10000 + set code x
    // 1000 + the three grades; 0 unless all three are set brooches (kind 6)
    // of one theme.
    static std::uint32_t GetBroachSetKey(int type, std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // The set row of a key, looked up by its low 16 bits; null for key 0.
    static const TB_BROACH_SET* FindBroachSet(std::uint32_t key);
    // ===== end of socket table block =====

    // ===== option value block =====
public:
    // An option value as the item texts show it: "%d" or "%d%%" above 0,
    // wrapped in red font markup for 0 and below.
    static std::wstring FormatOptionValue(std::int32_t value, bool percent);
    // ===== end of option value block =====
};
