#pragma once
// Profile photos: the portrait frame and image of a photo item
// ("tb_Photo_Item"), the own character's photo collection as the server
// sends it, the per-frame countdown of expiring photos into the status
// window and the notices of new, extended and expired photos.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Network/Records/PhotoRecords.h"

class VUserInterfaceItem;
struct TB_ITEM;

class CPhotoManager : public IVisCallbackHandler_cl {
public:
    static CPhotoManager& GetInstance();
    // Registers the per-frame callback; destruction deregisters it.
    CPhotoManager();
    ~CPhotoManager() override;
    void Release() { ClearPhotos(); }

    static constexpr std::uint32_t kRemainText = 65044;
    static constexpr std::uint32_t kRemovedText = 65045;
    static constexpr int kExtendedBox = 65025;
    static constexpr std::uint32_t kNewPhotoCaption = 65027;
    static constexpr int kPhotoUseBox = 65029;

    // The movie's portrait frame: the character number when the photo item's
    // row marks a fixed portrait, else character number + 30 x portrait set,
    // as a byte.
    static int GetPhotoFrameIndex(int characterNumber, int portraitSet, int photoItemId);
    // "Photoitem/" + the row's character folder (codes 1-9: "PC_A/" ...
    // "PC_I/", any other code none) + the row's file name of that slot (0-9)
    // + ".png"; empty for a missing row, a slot outside 0-9 or the file name
    // "0". Returned by value.
    static std::wstring GetPhotoImagePath(int photoItemId, int slot);

    // ---- The own profile photos
    // One owned photo: the three state bytes as received (A, B the
    // favourite mark, C the in-use mark), the expiry (server seconds, 0 or
    // less none) and the new flag (1 until the status window showed it).
    struct PhotoListEntry {
        std::uint32_t photoId = 0;
        std::uint8_t favorite = 0;
        std::uint8_t inUse = 0;
        std::int64_t expiry = 0;
        std::uint8_t newFlag = 0;
        std::uint8_t stateA = 0;
    };
    // The photo list (3, 9): the collection replaced, the first record of a
    // repeated id kept, every new flag 0.
    void LoadProfilePhotos(const STPhotoList& list);
    // A photo added, changed or removed (3, 10). The collection changes
    // first; the status window, the in-game panel's signal, the box and the
    // chat line follow only where they exist.
    void OnPhotoAdded(const STPhotoUpdate& update);
    // The collection as wire records, in ascending photo id.
    std::vector<STPhotoInfo> GetProfilePhotos() const;
    std::uint32_t GetCurrentPhoto() const { return m_dwListHead; }
    const PhotoListEntry* FindPhoto(std::uint32_t photoId) const;

    // ===== photo list block =====
    // Appends a copy of every owned photo, in ascending photo id.
    void GetPhotoList(std::vector<PhotoListEntry>& out) const;
    // Sets the new flag of a held photo; nothing for another id.
    void SetPhotoNewFlag(std::uint32_t photoId, std::uint8_t flag);
    // ===== end of photo list block =====

    // ---- Photo items
    // The question before a photo item is used, by the item row's photo id
    // and use kind: 65029, or for an owned photo 65032 / 65034 (use kind 2 /
    // 0, state byte A 1) and 65033 / 65035 (otherwise).
    int GetPhotoUseBox(const TB_ITEM& row) const;
    // A photo item used from a bag: the question opens, and its first button
    // uses the item (the bag, its slot, its serial, a count of 1). Nothing
    // without the item's row or the inventory window.
    void ConfirmPhotoItemUse(int bag, const VUserInterfaceItem& item);

    void ClearPhotos() {
        m_Photos.clear();
        m_dwListHead = 0;
    }

    // The per-frame countdown: in the play scene, every photo whose expiry
    // is 0 to 59 s away (0 once passed) shows its seconds in the status window.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

private:
    std::uint32_t m_dwListHead = 0;
    std::map<std::uint32_t, PhotoListEntry> m_Photos;
};
