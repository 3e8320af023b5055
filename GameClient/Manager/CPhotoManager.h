#pragma once
// Profile photos: the portrait frame and image of a photo item
// ("tb_Photo_Item").
#include <cstdint>
#include <string>
#include <vector>

#include "Network/Records/PhotoRecords.h"

class CPhotoManager {
public:
    static CPhotoManager& GetInstance() {
        static CPhotoManager instance;
        return instance;
    }
    void Release() {}

    // The movie's portrait frame: the character number when the photo item's
    // row marks a fixed portrait, else character number + 30 x portrait set,
    // as a byte.
    static int GetPhotoFrameIndex(int characterNumber, int portraitSet, int photoItemId);
    // "Photoitem/" + the row's character folder ("PC_A/" ... "PC_I/") + the
    // row's file name of that slot (0-9) + ".png"; empty for a missing row,
    // a slot outside 0-9, a folder outside A-I or an empty file name.
    static std::wstring GetPhotoImagePath(int photoItemId, int slot);

    // ---- The own profile photos
    // The server's list replaces the photos; an update replaces the photo of
    // its id or adds it.
    void LoadProfilePhotos(const STPhotoList& list);
    void UpdateProfilePhoto(const STPhotoInfo& photo);
    const std::vector<STPhotoInfo>& GetProfilePhotos() const { return m_Photos; }
    std::uint32_t GetCurrentPhoto() const { return m_dwCurrentPhoto; }

    // ===== photo list block =====
    // One owned photo as the status window lists it: the wire record's
    // favourite and in-use bytes, its 64-bit value as the expiry (server
    // seconds) and its first byte as the new flag.
    struct PhotoListEntry {
        std::uint32_t photoId = 0;
        std::uint8_t favorite = 0;
        std::uint8_t inUse = 0;
        std::int64_t expiry = 0;
        std::uint8_t newFlag = 0;
    };
    // Appends a copy of every owned photo, in ascending photo id.
    void GetPhotoList(std::vector<PhotoListEntry>& out) const;
    // Sets the new flag of a held photo; nothing for another id.
    void SetPhotoNewFlag(std::uint32_t photoId, std::uint8_t flag);
    // ===== end of photo list block =====

private:
    std::vector<STPhotoInfo> m_Photos;
    std::uint32_t m_dwCurrentPhoto = 0;
};
