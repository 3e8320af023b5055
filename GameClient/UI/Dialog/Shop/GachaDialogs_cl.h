#pragma once
// The gacha windows: the capsule use window (in-game window 71), which shows
// the capsule, checks room and sale period, asks, plays the loading display
// and sends the draw; and the result window (72), which stages the results
// of the last draw one at a time on the effect scene and lists them.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/VisCallback.h"
#include "Network/Records/SmallCodecs.h"
#include "UI/Framework/InGameWindow_cl.h"

class CGachaEffectObject;
class MoverPreviewComponent;
class VUserInterfaceItem;

class GachaUseDialog_cl : public InGameWindow_cl<GachaUseDialog_cl, 71>, public IVisCallbackHandler_cl {
public:
    static constexpr const char* kClassName = "GachaUseDialog_cl";
    static constexpr const char* kMovieName = "GachaUseDialog";
    // The option bit that marks a confirmed use (the panel stays in UI
    // cursor mode while it is set).
    static constexpr unsigned kBusyOption = 8;
    // Without an answer to the draw the window gives up after this long.
    static constexpr float kAnswerTimeout = 15.0f;
    static std::span<const UICallbackEntry> CallbackTable();

    ~GachaUseDialog_cl() override;
    void Create() override;
    void Destroy() override;
    void Update(float seconds) override;
    void ProcessToggleReservation() override;
    void Open(void* openData) override;
    void Close() override;
    bool OnEscKey() override;
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // The capsule stack the inventory hands over (by its serial); the
    // window is filled once its movie has loaded.
    void SetUseItem(std::int64_t serial);
    std::int64_t GetUseItem() const { return m_i64UseSerial; }
    // The use check for n capsules: room, sale period, then the
    // confirmation of the gacha kind.
    void OnUse(int n);
    void SuccessUseGacha(bool ok);
    void OnCompleteUseGacha(bool plural);
    // The server refused the draw: the window closes.
    void OnUseRefused();

    bool IsBusy() const { return (m_dwAttribute & kBusyOption) != 0; }
    std::uint32_t GetUseItemId() const { return m_uUseItemId; }
    int GetPluralCount() const { return m_iPluralCount; }
    bool HasCapsule() const { return m_i64ShownSerial != 0; }

    ScaleformListenerResult_t* OnClickUsePlural(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickUse(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickClose(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnGachaSlotOver(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnGachaSlotOut(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnCompleteUseGachaCall(VOnExternalInterfaceCall* call);

private:
    // The shown capsule's stack, found again in the inventory.
    VUserInterfaceItem* _Capsule() const;
    void _ClearSlotMarks();
    void _CloseSelf();

    std::int64_t m_i64UseSerial = 0;
    std::int64_t m_i64ShownSerial = 0;
    std::uint32_t m_uUseItemId = 0;
    int m_iPluralCount = 0;
    bool m_bCallbacksRegistered = false;
    bool m_bRequestSent = false;
    float m_fSinceRequest = 0.0f;
};

// One result of a draw: the item and its staging grade.
struct GachaResultEntry {
    std::uint32_t itemId = 0;
    std::int32_t grade = 0;
};

class GachaResultDialog_cl : public InGameWindow_cl<GachaResultDialog_cl, 72>, public IVisCallbackHandler_cl {
public:
    static constexpr const char* kClassName = "GachaResultDialog_cl";
    static constexpr const char* kMovieName = "GachaResultDialog";
    static constexpr const char* kPreviewBitmap = "gacharesult_preview";
    static constexpr int kPreviewWidth = 860, kPreviewHeight = 484;
    static constexpr int kCapsuleSlot = 10;
    static std::span<const UICallbackEntry> CallbackTable();

    GachaResultDialog_cl();
    ~GachaResultDialog_cl() override;
    void Create() override;
    void Destroy() override;
    void Update(float seconds) override;
    void OnLoadMovieValue(const char* name) override;
    void Open(void* openData) override;
    void Close() override;
    bool OnEscKey() override;
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    void SetGachaItem(std::uint32_t itemId, int kind);
    void ClearResults();
    void AddResult(const STTwoU32& result);
    // Starts the staging of the current result; nothing with no results.
    void GetCurrentResult();
    void ForceClose();
    void PlayEffect(int grade);
    CGachaEffectObject* CreateEffectObject(int grade);
    void ShowResult(int index);
    void ShowAllResults(int kind);
    void OnClickUseAgain(int n);

    const std::vector<GachaResultEntry>& GetResults() const { return m_Results; }
    bool IsStaging() const { return m_bStaging; }
    bool IsAtEnd() const { return m_bAtEnd; }
    int GetCurrentIndex() const { return m_iCurrentIndex; }
    int GetTicketCount() const { return m_iTicketCount; }
    int GetGachaKind() const { return m_iGachaKind; }
    std::uint32_t GetGachaItemId() const { return m_uGachaItemId; }
    // The staging's effect object, looked up in the registry now (null:
    // none, or it went with the world).
    CGachaEffectObject* GetEffectObject() const;
    const MoverPreviewComponent* GetPreview() const { return m_pPreview.get(); }

    ScaleformListenerResult_t* OnNextResult(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickSkip(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickUsePlural(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickUse(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickCloseResult(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSlotOver(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnSlotOut(VOnExternalInterfaceCall* call);

private:
    void _CapsuleHeader();
    void _EndStaging();
    void _OpenPreview();
    void _ClosePreview();
    void _CloseSelf();

    std::uint32_t m_uEffectObjectId = 0;  // the staging's effect object, by id
    std::unique_ptr<MoverPreviewComponent> m_pPreview;
    std::vector<GachaResultEntry> m_Results;
    bool m_bStaging = false;
    int m_iCurrentIndex = 0;
    std::uint32_t m_uGachaItemId = 0;
    int m_iGachaKind = 0;
    int m_iTicketCount = 0;
    bool m_bAtEnd = false;
    std::string m_sStagingSound;
    bool m_bCallbacksRegistered = false;
};
