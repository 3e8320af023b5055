#pragma once
// The costume dye window (in-game window 99, opened at a dye NPC): the
// local character's dyeable costume pieces (worn and from the costume bag,
// all locked while the window is open), the chosen piece's colour, the dyes
// it allows in three types (colour and dye paid with tickets, special paid
// with the dye mileage), a 3-D preview of the character wearing the piece
// and the dye tried, and the dye request after a confirmation.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "UI/Framework/InGameWindow_cl.h"

class CItem;
class CPlayer;
class MoverPreviewComponent;
struct TB_ITEM;
struct TB_DYE_INFO;
namespace Scaleform::GFx {
class Value;
}

class CostumeDyeDialog_cl : public InGameWindow_cl<CostumeDyeDialog_cl, 99>, public IVisCallbackHandler_cl {
public:
    static constexpr const char* kClassName = "CostumeDyeDialog_cl";
    static constexpr const char* kValueName = "CostumeDyeDialog";
    static constexpr int kNoClass = 10;
    static constexpr int kNoPart = 255;
    // The dye types (the movie's numbers too).
    static constexpr int kNoType = -1, kColourType = 0, kDyeType = 1, kSpecialType = 2;
    // The request kinds.
    static constexpr std::uint8_t kColourKind = 1, kDyeKind = 2, kResetKind = 3, kSpecialKind = 4;
    static constexpr std::uint32_t kPreviewObjectBase = 11271680;
    static constexpr float kDragStep = 18.0f;
    static constexpr float kWheelFactor = -0.1f;
    static constexpr float kEntryRise = 180.0f;
    static std::span<const UICallbackEntry> CallbackTable();

    CostumeDyeDialog_cl();
    ~CostumeDyeDialog_cl() override;

    void OnLoadMovieValue(const char* name) override;
    void Create() override;
    void Destroy() override;
    void Update(float seconds) override;
    void OnUnload() override;
    void ProcessToggleReservation() override;
    // Escape offered by the in-game panel: the open window closes.
    bool OnEscKey() override;
    void Open(void* openData) override;
    void Close() override;
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // ---- Called from outside ----
    void SetDyeMileageInfo(std::int32_t mileage);
    void ChangeDyeInfo(std::uint64_t serial, bool dyed, std::uint32_t colour, const std::wstring& dyeIcon,
                       const std::wstring& squareDyeIcon);
    void RefreshSelectedCostume();
    // A successful dye answer: the new dye becomes the preview character's
    // real dye on the slot.
    void ApplyDyeResult(int slot, std::uint64_t serverId, std::uint32_t dyeId);
    void ClearRequestPending() { m_bRequestPending = false; }
    void SetRequestPending(bool pending) { m_bRequestPending = pending; }

    // ---- The window's steps ----
    void RefreshCostumeList();
    bool AddCostumeEntry(Scaleform::GFx::Value& array, const VUserInterfaceItem& record, int& index,
                         bool fromInventory);
    void ShowDyeTarget(const VUserInterfaceItem& record);
    void ShowDyeList(const VUserInterfaceItem& record);
    void ShowDyeCost(const VUserInterfaceItem& record);
    static bool HasOtherSpecialDye(std::uint32_t dyeInfoId, std::uint32_t currentDye);
    // Whether a slot record holds a dyeable costume piece.
    static bool IsDyeable(const VUserInterfaceItem& record);

    // ---- Movie callbacks ----
    ScaleformListenerResult_t* OnOverDyeItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverCostumeItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverDyePreviewArea(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOutDyePreviewArea(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSelectCostume(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnChangeDyeType(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickDyeList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickDyeBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickDefaultDyeBtn(VOnExternalInterfaceCall* call);
    // The handlers' steps with the movie's arguments taken apart.
    void SelectCostume(const std::string& serialText);
    void ChangeDyeType(int type);
    void TryDye(double dyeId);
    void Dye(int type, double dyeId);
    void ResetDye();

    // ---- The preview ----
    void RegisterPreviewBitmap();
    void OpenPreview();
    void ClosePreview();
    void ReleasePreview();
    void RestorePreview();
    CPlayer* GetPreviewCharacter() const;
    CPlayer* CreatePreviewCharacter(int characterClass);
    void CaptureWornItems();
    void DressPreviewCharacter();
    void SetPreviewPart(int slot, const TB_ITEM* itemRow, std::uint64_t serverId, std::uint32_t dyeId,
                        std::uint32_t previewDyeId);
    void PreviewCostume(std::uint32_t itemId, std::uint64_t serverId, std::uint32_t dyeId,
                        std::uint32_t previewDyeId);
    void ApplyPartDye(int slot, const std::string& materialName, std::uint32_t dyeId, bool preview);

    // ---- State the callers and tests read ----
    std::uint64_t GetSelectedSerial() const { return m_nSelectedSerial; }
    int GetSelectedPart() const { return m_nSelectedPart; }
    int GetDyeType() const { return m_nDyeType; }
    int GetCharacterClass() const { return m_nCharacterClass; }
    bool IsRequestPending() const { return m_bRequestPending; }
    bool IsReady() const { return m_bReady; }
    const std::vector<std::uint64_t>& GetListedSerials() const { return m_vecListedSerials; }
    MoverPreviewComponent* GetPreview() const { return m_pPreview.get(); }
    bool IsRotateDrag() const { return m_bRotateDrag; }
    bool IsTiltDrag() const { return m_bTiltDrag; }
    bool IsMouseOverPreview() const { return m_bMouseOverPreview; }
    int GetSpecialDyeMileage() const { return m_nSpecialDyeMileage; }

private:
    // The selected record: the inventory first, then the equipment window.
    VUserInterfaceItem* _FindRecord(std::uint64_t serial) const;
    void _Refill();
    void _ClearPreviewParts();
    void _DropPreview();
    void _SendDye(std::uint64_t serial, int type, std::int32_t dyeId, bool reset);

    std::uint32_t m_uNpcId = 0;
    int m_nCharacterClass = kNoClass;
    std::uint64_t m_nSelectedSerial = 0;
    int m_nSelectedPart = kNoPart;
    std::vector<std::uint64_t> m_vecListedSerials;
    std::int32_t m_nSpecialDyeMileage = 0;
    std::int32_t m_nMileageTextValue = 0;
    std::unique_ptr<MoverPreviewComponent> m_pPreview;
    std::map<int, std::uint32_t> m_mapPreviewObjectID;
    // The local player's worn items as captured for the preview.
    struct WornItem {
        int type = 0;
        std::uint32_t id = 0;
        std::uint64_t serverId = 0;
        std::uint32_t dyeId = 0;
        std::uint32_t previewDyeId = 0;
    };
    std::map<int, WornItem> m_mapWornItems;
    bool m_bMouseOverPreview = false;
    bool m_bRotateDrag = false;
    bool m_bTiltDrag = false;
    float m_fLastMouseX = 0.0f;
    float m_fLastMouseY = 0.0f;
    bool m_bReady = false;
    int m_nDyeType = kNoType;
    bool m_bRequestPending = false;
    bool m_bMouseRegistered = false;
    // The texts of the list elements being built (the movie copies them).
    std::deque<std::wstring> m_EntryTexts;
};
