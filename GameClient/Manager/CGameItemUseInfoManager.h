#pragma once
// Item-use records by id: a byte and a 64-bit value the server keeps per
// item, passed through to whoever reads them.
#include <cstdint>
#include <map>

class CGameItemUseInfoManager {
public:
    struct Info {
        std::uint8_t valueByte = 0;
        std::int64_t value = 0;
        bool operator==(const Info&) const = default;
    };
    static CGameItemUseInfoManager& GetInstance() {
        static CGameItemUseInfoManager instance;
        return instance;
    }
    void ClearManagerMap() { Clear(); }
    void ClearManagerMaps() { Clear(); }
    void Clear() { m_Infos.clear(); }
    // Adds the record of the id, or overwrites its byte and value.
    void SetInfo(std::uint32_t id, std::uint8_t valueByte, std::int64_t value) { m_Infos[id] = Info{valueByte, value}; }
    const Info* FindInfo(std::uint32_t id) const {
        const auto found = m_Infos.find(id);
        return found == m_Infos.end() ? nullptr : &found->second;
    }
    std::size_t GetCount() const { return m_Infos.size(); }

private:
    std::map<std::uint32_t, Info> m_Infos;
};
