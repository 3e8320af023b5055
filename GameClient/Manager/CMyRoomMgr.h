#pragma once
// The personal room: the time before which no room-enter request goes out.
#include <cstdint>

class CMyRoomMgr {
public:
    static CMyRoomMgr& GetInstance() {
        static CMyRoomMgr instance;
        return instance;
    }

    // Seconds after a request went out (true) or did not (false) before the
    // next enter request may go.
    static constexpr float kEnterCoolTimeSent = 60.0f;
    static constexpr float kEnterCoolTimeNotSent = 3.0f;

    // True while the game timer has not reached the stored enter time.
    bool IsEnterCoolTime() const;
    // Stores the game timer's time plus 60 s (sent) or 3 s (not sent).
    void SetEnterCoolTime(bool sent);
    void ResetEnterCoolTime() { m_fEnterTime = 0.0f; }

private:
    float m_fEnterTime = 0.0f;
};
