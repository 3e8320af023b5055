#pragma once
// The character selection panel (out-game): the account's characters in
// nine slots, the selection and the start into the game, new and reserved
// characters, reordering, server change, exit, landscapes and notices; the
// second-password gate before a start or a deletion, the deletion itself and
// the representative character (CharacterSelectPanelPassword.cpp,
// CharacterSelectPanelRepresent.cpp). The login scene fills the slots from
// the character list and hands the server's answers back here.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/hkvMath.h"
#include "UI/Framework/QuillmarchPanelBase_cl.h"

class CPlayer;
class STCharInfo;

class CharacterSelectPanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "CharacterSelectPanel_cl";
    static constexpr const char* kValueName = "CharacterSelectPanel";
    static constexpr int kSlotCount = 9;
    // Slot positions of the reordering (three pages of nine).
    static constexpr int kSwapPositions = 27;
    // The start-up feature switch of the start button.
    static constexpr int kStartFeature = 5;
    // Client key numbers (engine key + 127).
    static constexpr int kKeyEsc = 154;
    static constexpr int kKeyUp = 155;
    static constexpr int kKeyDown = 156;
    // The least time between two slot changes by key.
    static constexpr float kKeyRepeatSeconds = 0.2f;
    // The level from which the echelon shows its first icon.
    static constexpr int kEchelonFirstIconLevel = 55;
    // Second-password states (from the server).
    static constexpr std::uint8_t kPasswordNone = 0;
    static constexpr std::uint8_t kPasswordExists = 1;
    static constexpr std::uint8_t kPasswordSettled = 2;
    static constexpr std::uint8_t kPasswordBlocked = 3;
    // Pending actions behind the gate.
    static constexpr int kPendingEnterGame = 0;
    static constexpr int kPendingDelete = 1;
    // Password entry modes.
    static constexpr int kEntryChoose = 0;
    static constexpr int kEntryConfirm = 1;
    static constexpr int kEntryExisting = 2;
    static constexpr int kPasswordDigits = 6;
    // Second-password request types.
    static constexpr std::uint8_t kPasswordTypeNew = 1;
    static constexpr std::uint8_t kPasswordTypeEntered = 2;
    static constexpr std::uint8_t kPasswordTypeDeclined = 3;
    static constexpr std::uint8_t kPasswordTypeBlocked = 4;
    // The longest name typed into the removal pop-up (wide units).
    static constexpr std::size_t kTypedNameUnits = 21;
    // tb_Common row of the representative cool-down (hours).
    static constexpr std::uint32_t kRepresentCoolDownRow = 70001;

    explicit CharacterSelectPanel_cl(const char* movieFileName);
    ~CharacterSelectPanel_cl() override;
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }
    void Create() override;
    void Destroy() override;
    bool HostsMessageBoxes() const override { return true; }
    void Show() override;
    void Hide() override;
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // The server the player chose on the server select panel (-1: none).
    void SetServerId(int id) { m_iServerId = id; }
    int GetServerId() const { return m_iServerId; }

    // Enter on the panel: confirms the removal of a character while the
    // removal pop-up is open, otherwise starts with the selected character.
    void EnterAction() {
        if (m_bRemovePopupOpen) {
            EnterRemoveCharacter();
            return;
        }
        SelectClick();
    }
    void SelectClick();
    void EnterRemoveCharacter();
    bool IsRemovePopupOpen() const { return m_bRemovePopupOpen; }

    // The slots. A slot without a character holds none (null).
    void ClearCharacterSlots();
    // Ignored for a slot outside 0..8 and for a class the tables do not know.
    void SetCharacterSlot(int slot, const STCharInfo& character);
    const STCharInfo* GetCharacterSlot(int slot) const;
    // Selects the first slot whose character id (low 29 bits) is `id`; when
    // none is and nothing is selected yet, the first occupied slot.
    void SelectCharacterByID(std::uint32_t id);
    int GetSelectedIndex() const { return m_iSelectedIndex; }
    // The movie's list from the slots (only while the panel is enabled).
    void RefreshCharacterList();
    void SetStartBtnEnabled(bool enable);
    // The next occupied slot from `from` for Up (155, backwards) or Down
    // (156, forwards), wrapping; -1 when none.
    int FindNextCharacterSlot(int from, int key) const;
    int FindEmptySlot() const;
    // True when no occupied slot holds a character above level 1.
    bool HasOnlyNewCharacters() const;
    // The record's class has a character row with a known name text.
    static bool IsKnownClass(const STCharInfo* character);

    // Input is taken while the login scene shows this step and no scene
    // change is reserved.
    static bool IsSelectStepActive();
    static bool IsCameraAnimationPlaying();
    // Sends the selection request with the selected slot's character.
    void EnterGame();
    bool IsEnteringGame() const { return m_bEnteringGame; }
    bool IsGoingToCreation() const { return m_bGoingToCreation; }
    // The player confirmed a selection failure: the start works again.
    void ClearEnteringGame() { m_bEnteringGame = false; }

    // Notices: the pop-up with the notice manager's image entries.
    void ShowNotices(bool visible);
    bool IsNoticePopupShown() const { return m_bNoticePopupShown; }
    // The panel's texts ("SetText"), again after each password mode change.
    void SendPanelTexts();

    // Values the login scene hands over from the character list: the panel
    // flag is the second-password state, the initialise time the list time.
    void SetPanelFlag(std::uint8_t flag) { m_bySecondPasswordState = flag; }
    std::uint8_t GetPanelFlag() const { return m_bySecondPasswordState; }
    void SetInitializeTime(std::int64_t time) { m_nInitializeTime = time; }
    std::int64_t GetInitializeTime() const { return m_nInitializeTime; }

    // --- Second password and deletion
    // The gate before the pending action.
    void ProceedSecondPassword();
    // The server's answer: the state is kept; an error (result or state 3)
    // goes to OnSecondPasswordError, otherwise the gate runs again.
    void OnSecondPasswordAnswer(std::uint32_t result, std::uint8_t state);
    void OnSecondPasswordError(std::int32_t result);
    void OnPasswordEntered(const int (&digits)[kPasswordDigits]);
    void SetPasswordPopupVisible(bool visible);
    void SetSecondPasswordState(std::uint8_t state) { m_bySecondPasswordState = state; }
    std::uint8_t GetSecondPasswordState() const { return m_bySecondPasswordState; }
    std::uint32_t GetSecondPasswordResult() const { return m_dwSecondPasswordResult; }
    int GetPasswordEntryMode() const { return m_iPasswordEntryMode; }
    int GetPendingAction() const { return m_iPendingAction; }
    void SetPendingAction(int action) { m_iPendingAction = action; }
    bool IsPasswordPopupShown() const { return m_bPasswordPopupShown; }
    // True while any digit of the first entry is kept.
    bool HoldsFirstEntry() const;

    // --- Representative character
    // Seconds of cool-down left after a change at `lastChange` (seconds of
    // the system clock); 0 or less when none runs.
    static std::int32_t GetRepresentRemainSeconds(std::int64_t lastChange);
    void UpdateRepresentResetTime(std::int64_t lastChange);
    void CloseCharacterSetting();
    // The end of the login scene's change: battle stance, start button and
    // the prompt to choose a representative.
    void OnPanelShiftEnd() override;

    // --- Preview model (CharacterSelectPanelPreview.cpp)
    // -1 removes the preview; an occupied slot 0..8 replaces it with a model
    // of that slot registered under the slot index. Anything else warns and
    // keeps the current preview.
    void ShowCharacter(int selectIndex);
    void TearDownPreview();
    // Stance, camera flight and lobby motion after a slot was chosen.
    void PresentSelection();
    // Rebuilds the preview after the login background changed.
    void CharacterCreateAfterBackgroundChange();
    // The login backgrounds as the movie's landscape list, and the chosen one.
    void ApplyBackgroundList();
    // Turns the preview while a mouse button is held.
    void UpdatePanelScene() override;
    bool HasPreviewModel() const override { return PreviewPlayer() != nullptr; }
    int GetPreviewThinkCount() const override;
    // The preview, looked up by its object id (null when there is none).
    CPlayer* PreviewPlayer() const;
    int GetPreviewObjectId() const { return m_iPreviewObjectId; }
    float GetPreviewYaw() const { return m_fPreviewYaw; }
    void SetPreviewYaw(float yaw) { m_fPreviewYaw = yaw; }
    const hkvVec3& GetPreviewPosition() const { return m_vPreviewPosition; }
    // Handles of the effects the preview's active brooch buff plays.
    const std::vector<int>& GetPreviewEffects() const { return m_PreviewEffects; }
    // The largest turn of one frame (degrees) and the per-frame turn of a
    // drag from `lastX` to `x` starting at `yaw` (wrapped into -360..360).
    static constexpr float kMaxTurnPerFrame = 18.0f;
    static float TurnedYaw(float yaw, float lastX, float x);

private:
    ScaleformListenerResult_t* onClickServerChangeBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickOptionBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickExitBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCharacterSelectStartBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCharacterSelectDeleteBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickNewCharacterBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCharacterSelect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* UISoundCall(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* CharacterSelectScenePadPosition(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickPasswordPopupCancleButton(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickPasswordPopupConfirmButton(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCharacterSwap(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onCloseNoticePopup(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickNoticeLink(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCharacterRemoveConfirm(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeRepresentCharacter(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSelectChangeRepresentList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOpenCharacterSetting(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeCharacterSelectLandScape(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickReservedCharacter(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* CharacterSelectSetFocusInputText(VOnExternalInterfaceCall* call);

    void AddCharacterSelectList(int slot);
    // The running effects of the record's active brooch buff on the preview.
    void PlayBroachEffects(CPlayer& preview, const STCharInfo& record);
    void ApplyReservedCharacterList();
    void GoToClassSelect();
    // The removal pop-up for the selected slot.
    void OpenRemovePopup();
    void SendSecondPassword();
    void WipeFirstEntry();
    void RegisterInput(bool on);
    // The occupied slot at the selected index, or null.
    const STCharInfo* SelectedCharacter() const { return GetCharacterSlot(m_iSelectedIndex); }

    std::uint8_t m_bySecondPasswordState = 0;
    std::uint32_t m_dwSecondPasswordResult = 0;
    int m_iPendingAction = kPendingEnterGame;
    int m_iPasswordEntryMode = kEntryChoose;
    int m_FirstEntry[kPasswordDigits] = {};
    std::vector<STCharInfo> m_Slots;  // kSlotCount; an empty slot's object id is STCharInfo::kNoObject
    std::wstring m_SlotTooltips[kSlotCount];
    int m_iSelectedIndex = -1;
    int m_iServerId = -1;
    int m_iMouseButtons = 0;
    float m_fLastMouseX = 0.0f;
    bool m_bEnteringGame = false;
    bool m_bPasswordPopupShown = false;
    bool m_bNoticePopupShown = false;
    bool m_bGoingToCreation = false;
    bool m_bRemovePopupOpen = false;
    bool m_bInputRegistered = false;
    float m_fLastSelectionTime = 0.0f;
    std::int64_t m_nInitializeTime = 0;
    // The preview is held by its object id and looked up in the registry.
    int m_iPreviewObjectId = -1;
    hkvVec3 m_vPreviewPosition{0.0f, 0.0f, 0.0f};
    float m_fPreviewYaw = 0.0f;
    std::vector<int> m_PreviewEffects;
};
