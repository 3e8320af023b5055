#pragma once
// The socket records of the local player's items, by the item's 64-bit
// serial, as the server sends them.
#include <cstdint>
#include <map>
#include <string>

#include "Network/Records/ItemRecords.h"

class CMySocketManager {
public:
    static CMySocketManager& GetInstance() {
        static CMySocketManager instance;
        return instance;
    }
    void ClearOwnItemMap() { Clear(); }
    void Release() { Clear(); }

    void Clear() { m_Sockets.clear(); }
    // Creates the record of the serial or replaces it.
    void SetItemSockets(const STItemSocketInfo& record) { m_Sockets[record.serial] = record; }
    void RemoveItemSockets(std::int64_t serial) { m_Sockets.erase(serial); }
    const STItemSocketInfo* FindItemSockets(std::int64_t serial) const {
        const auto it = m_Sockets.find(serial);
        return it == m_Sockets.end() ? nullptr : &it->second;
    }
    const std::map<std::int64_t, STItemSocketInfo>& GetAll() const { return m_Sockets; }
    // "serial:value" of every record in serial order, one space apart (the
    // log line of the books after a change).
    std::string Describe() const {
        std::string out;
        for (const auto& [serial, record] : m_Sockets) {
            if (!out.empty()) out += ' ';
            out += std::to_string(serial) + ':' + std::to_string(record.socketValue);
        }
        return out;
    }

private:
    std::map<std::int64_t, STItemSocketInfo> m_Sockets;
};
