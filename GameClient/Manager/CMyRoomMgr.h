#pragma once
// The personal room: the time before which no room-enter request goes out,
// and the room menu's fixed texts.
#include <cstdint>

namespace Scaleform::GFx {
class Value;
}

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
    bool IsInEnterCoolTime() const;
    // Stores the game timer's time plus 60 s (sent) or 3 s (not sent).
    void SetEnterCoolTime(bool sent);
    void ResetEnterCoolTime() { m_fEnterTime = 0.0f; }

    // Sends the four text sets of the room menu (arrange, setting, menu and
    // key guide) to the given movie value; a missing text is sent empty.
    static void SetRoomMenuTexts(Scaleform::GFx::Value& menu);

    // The own character has a personal room; the room the player stands in
    // is the own one.
    bool HasRoom() const { return m_bHasOwnRoom; }
    void SetHasOwnRoom(bool has) { m_bHasOwnRoom = has; }
    bool IsMyRoom() const { return m_bInOwnRoom; }
    void SetInOwnRoom(bool own) { m_bInOwnRoom = own; }

private:
    float m_fEnterTime = 0.0f;
    bool m_bHasOwnRoom = false;
    bool m_bInOwnRoom = false;
};
