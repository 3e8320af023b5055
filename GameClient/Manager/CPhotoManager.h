#pragma once
// Profile photos.

class CPhotoManager {
public:
    static CPhotoManager& GetInstance() {
        static CPhotoManager instance;
        return instance;
    }
    void Release() {}
};
