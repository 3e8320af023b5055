#pragma once
// The fan-out of received messages to the scenes. The socket makes each
// message the snapshot's current message and then notifies every observer in
// registration order; an observer that handles the message takes it (the
// pointer is cleared), so the observers after it see none.
#include <cstdint>
#include <vector>

class XPacket;

// What observers receive: the current message.
class IRemoteSnapshot {
public:
    virtual ~IRemoteSnapshot() = default;
    XPacket* GetCurrent() const { return m_pCurrent; }
    bool HasCurrent() const { return m_pCurrent != nullptr; }
    // The current message, which no later observer then sees; null when none.
    XPacket* TakeCurrent() {
        XPacket* packet = m_pCurrent;
        m_pCurrent = nullptr;
        return packet;
    }
    void SetCurrent(XPacket* packet) { m_pCurrent = packet; }

protected:
    XPacket* m_pCurrent = nullptr;
};

// The arguments of a notification besides the main command.
struct STNotifyArgs {
    std::uint8_t sub = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;
};

class RemoteSnapshotObserver {
public:
    virtual ~RemoteSnapshotObserver() = default;
    // An error reply (sub command with bit 7); the code is read from the message.
    virtual void OnServerError(IRemoteSnapshot& snapshot, std::uint16_t errorCode) {}
    virtual bool Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) = 0;
};

class RemoteSnapshot : public IRemoteSnapshot {
public:
    static RemoteSnapshot& GetInstance();

    // Appends the observer (a notification under way reaches it too).
    void AddObserver(RemoteSnapshotObserver* observer);
    // Removes its first occurrence, keeping the others' order. A notification
    // under way still reaches every other observer once.
    void RemoveObserver(RemoteSnapshotObserver* observer);
    const std::vector<RemoteSnapshotObserver*>& GetObservers() const { return m_Observers; }

    // Notify of every observer in order; results are ignored. Without
    // observers, "NOTIFY ERROR EmptyScenes \n" goes to the standard output.
    void Notify(std::uint8_t mainCmd, std::uint8_t subCmd, std::int32_t a, std::int32_t b);
    // OnServerError of every observer in order.
    void NotifyError(std::uint16_t errorCode);

private:
    template <class Call>
    void ForEachObserver(Call call);

    std::vector<RemoteSnapshotObserver*> m_Observers;
    // The index of the next observer of each notification under way (an
    // observer's handler may start another one), kept right when one leaves.
    std::vector<std::size_t*> m_Cursors;
};
