#pragma once
// The receive table of a scene: (main * 256 + sub) -> member handler, built at
// compile time from the scene's list of handled messages, sorted by key and
// looked up by binary search.
//
// A scene's list (<Scene>Messages.inc) names one handled command per row:
//   QM_RECEIVE(command)                 handler receive_<command>
//   QM_RECEIVE_AS(command, handler)     a handler with another name
//   QM_RECEIVE_IGNORED(command)         a known command that is dropped quietly
//   QM_RECEIVE_PENDING(command)         handler receive_<command> whose work is
//                                       not written yet: it logs its name
//   QM_RECEIVE_SHARED(command, handler) the handler of another row
// The scene's header declares the handlers from the list, its .cpp builds the
// table from it and checks every row against the catalogue's scene flags.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class XPacket;

template <class Scene>
struct ReceiveEntry {
    using Handler = void (Scene::*)(XPacket& packet);
    std::uint16_t key;  // MakeReceiveKey(main, sub)
    Handler handler;
};

namespace ReceiveTable {

// The rows in ascending key order (an insertion sort: the lists are short
// enough that compile time does not mind).
template <class Scene, std::size_t N>
constexpr std::array<ReceiveEntry<Scene>, N> Sorted(std::array<ReceiveEntry<Scene>, N> rows) {
    for (std::size_t i = 1; i < N; ++i) {
        for (std::size_t j = i; j > 0 && rows[j].key < rows[j - 1].key; --j) {
            const ReceiveEntry<Scene> swap = rows[j];
            rows[j] = rows[j - 1];
            rows[j - 1] = swap;
        }
    }
    return rows;
}

template <class Scene, std::size_t N>
constexpr bool KeysAreUnique(const std::array<ReceiveEntry<Scene>, N>& sorted) {
    for (std::size_t i = 1; i < N; ++i) {
        if (sorted[i].key == sorted[i - 1].key) return false;
    }
    return true;
}

// The handler of a key, or null.
template <class Scene>
typename ReceiveEntry<Scene>::Handler Find(std::span<const ReceiveEntry<Scene>> sorted, std::uint16_t key) {
    std::size_t low = 0, high = sorted.size();
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (sorted[mid].key < key) low = mid + 1;
        else high = mid;
    }
    return low < sorted.size() && sorted[low].key == key ? sorted[low].handler : nullptr;
}

}  // namespace ReceiveTable
