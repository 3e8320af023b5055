#pragma once
// Personal-room notices.

class CMyRoomNoticeManager {
public:
    static CMyRoomNoticeManager& GetInstance() {
        static CMyRoomNoticeManager instance;
        return instance;
    }
    void Init() {}
    void Release() {}
};
