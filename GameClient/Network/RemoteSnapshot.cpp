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
    if (it != m_Observers.end()) m_Observers.erase(it);
}

void RemoteSnapshot::Notify(std::uint8_t mainCmd, std::uint8_t subCmd, std::int32_t a, std::int32_t b) {
    if (m_Observers.empty()) {
        std::fputs("NOTIFY ERROR EmptyScenes \n", stdout);
        return;
    }
    const STNotifyArgs args{subCmd, a, b};
    // By index: an observer may add or remove observers while it is notified.
    for (std::size_t i = 0; i < m_Observers.size(); ++i) m_Observers[i]->Notify(*this, mainCmd, args);
}

void RemoteSnapshot::NotifyError(std::uint16_t errorCode) {
    for (std::size_t i = 0; i < m_Observers.size(); ++i) m_Observers[i]->OnServerError(*this, errorCode);
}
