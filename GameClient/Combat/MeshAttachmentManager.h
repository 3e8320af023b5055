#pragma once
// Meshes attached to characters.

class MeshAttachmentManager {
public:
    static MeshAttachmentManager& GetInstance() {
        static MeshAttachmentManager instance;
        return instance;
    }
    void Release() {}
};
