#include "Network/RemoteSnapshot.h"

#include <algorithm>
#include <cstdio>

RemoteSnapshot& RemoteSnapshot::GetInstance() {
    static RemoteSnapshot instance;
    return instance;
}

void RemoteSnapshot::AddObserver(RemoteSnapshotObserver* observer) {
    if (observer) m_Observers.push_back(observer);
}

void RemoteSnapshot::RemoveObserver(RemoteSnapshotObserver* observer) {
    const auto it = std::find(m_Observers.begin(), m_Observers.end(), observer);
    if (it == m_Observers.end()) return;
    const std::size_t removed = static_cast<std::size_t>(it - m_Observers.begin());
    m_Observers.erase(it);
    for (std::size_t* next : m_Cursors) {
        if (removed < *next) --*next;
    }
}

// By index, with the index kept right: an observer may add or remove
// observers (itself too) while it is notified.
template <class Call>
void RemoteSnapshot::ForEachObserver(Call call) {
    std::size_t next = 0;
    m_Cursors.push_back(&next);
    while (next < m_Observers.size()) {
        RemoteSnapshotObserver* observer = m_Observers[next++];
        call(*observer);
    }
    m_Cursors.pop_back();
}

void RemoteSnapshot::Notify(std::uint8_t mainCmd, std::uint8_t subCmd, std::int32_t a, std::int32_t b) {
    if (m_Observers.empty()) {
        std::fputs("NOTIFY ERROR EmptyScenes \n", stdout);
        return;
    }
    const STNotifyArgs args{subCmd, a, b};
    ForEachObserver([&](RemoteSnapshotObserver& observer) { observer.Notify(*this, mainCmd, args); });
}

void RemoteSnapshot::NotifyError(std::uint16_t errorCode) {
    ForEachObserver([&](RemoteSnapshotObserver& observer) { observer.OnServerError(*this, errorCode); });
}
