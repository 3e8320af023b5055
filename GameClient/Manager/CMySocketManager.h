#pragma once
// Own item sockets: the socket list of each socketed item of the own
// character (and of the guild inventory) by serial. A list maps the socket
// index (0-3) to its record: the gem set into it and five option pairs.
// Windows that show other players' or market items build lists of their own
// with the same list operations.
#include <cstdint>
#include <map>
#include <string>

#include "Network/Records/ItemRecords.h"

// One socket (the server's 48-byte record).
struct STSocketRecord {
    static constexpr int kOptions = 5;
    std::uint32_t gem = 0xFFFFFFFFu;  // item id of the gem, -1 until set
    std::int32_t slot = -1;           // socket index, the key inside the list
    STItemOption options[kOptions];

    bool operator==(const STSocketRecord&) const = default;
};

class CMySocketManager {
public:
    static constexpr int kSockets = 4;
    static constexpr std::int64_t kEmptySerial = -1;
    static constexpr std::uint8_t kLowestLimitedGrade = 5;
    using ItemSockets = std::map<int, STSocketRecord>;

    static CMySocketManager& GetInstance() {
        static CMySocketManager instance;
        return instance;
    }
    // Start-up empties the lists; shutdown frees them.
    void Init() { ClearAll(); }
    void Release() { ClearAll(); }
    void ClearAll() { m_Sockets.clear(); }

    // Applies the record to its item's list (made when missing); nothing for
    // null, the empty serial or a socket index outside 0-3.
    void SetItemSockets(const STItemSocketInfo* record);
    // Sets the record's socket in the list (made when missing): gem, index
    // and the five option pairs; nothing for null or an index outside 0-3.
    static void SetSocket(ItemSockets* list, const STItemSocketInfo* record);
    static const STSocketRecord* FindSocket(const ItemSockets* list, int index);
    static void ClearSockets(ItemSockets* list) {
        if (list) list->clear();
    }
    const ItemSockets* FindItemSockets(std::int64_t serial) const;
    void RemoveItemSockets(std::int64_t serial) { m_Sockets.erase(serial); }
    // Whether a socket of the item holds a gem (third class byte 1, 2 or 3);
    // limited: only a gem below grade 5 counts.
    bool HasSocketGem(std::int64_t serial, bool limited) const;

    const std::map<std::int64_t, ItemSockets>& GetAll() const { return m_Sockets; }
    // "serial:gem" of every socket in serial and index order, one space
    // apart (the log line of the books after a change).
    std::string Describe() const;

private:
    std::map<std::int64_t, ItemSockets> m_Sockets;
};
