#pragma once
// The appearance customising panel of character creation (out-game): the
// new character's class model at the scene marker, the camera views of body,
// face and motion, turning the model, and the name checks before the
// creation request.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "Engine/hkvMath.h"
#include "UI/Framework/QuillmarchPanelBase_cl.h"

class CPlayer;
struct TB_CUSTOMIZE_INFO;
struct TB_CUSTOMIZE_VIEW_ANI;
struct TB_CUSTOMIZE_VIEW_COSTUME;

class CharacterCustormizingPanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "CharacterCustormizingPanel_cl";
    static constexpr const char* kValueName = "CharacterCustormizingPanel";
    static constexpr const char* kModelName = "Beginner";
    static constexpr int kPreviewObjectId = 999;
    // View states.
    static constexpr int kViewNone = 0;
    static constexpr int kViewFace = 1;
    static constexpr int kViewBody = 3;
    static constexpr int kViewMotion = 4;
    // Camera targets of MoveCamera.
    enum class View { Body, Face, Motion };
    // The longest name (characters) and the shortest.
    static constexpr std::size_t kNameChars = 21;
    static constexpr std::size_t kMinNameChars = 2;
    static constexpr float kButtonTurnPerFrame = 0.5f;
    static constexpr float kMaxDragPerFrame = 18.0f;
    // Message boxes of the name and creation flow.
    static constexpr int kBoxConfirmCreate = 1131;
    static constexpr int kBoxNameTooShort = 1132;
    static constexpr int kBoxNameLength = 49621;
    static constexpr int kBoxNameRejected = 55201;
    static constexpr int kBoxNameAccepted = 55202;

    explicit CharacterCustormizingPanel_cl(const char* movieFileName);
    ~CharacterCustormizingPanel_cl() override;
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }
    bool HostsMessageBoxes() const override { return true; }
    void Create() override;
    void Show() override;
    void Hide() override;
    void UpdatePanelScene() override;
    // Plays a motion waiting for the model to stand, and gives the buttons
    // back once it stands idle again.
    void UpdatePanel() override;
    bool HasPreviewModel() const override { return PreviewPlayer() != nullptr; }
    int GetPreviewThinkCount() const override;
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // What the login scene hands over: the class being made (from the class
    // selection or a preset entry), a preset's value (the slot the reserved
    // character goes into) and name, the name typed so far, and the server's
    // answer to the name check.
    void SetCharacterClass(int charClass) { m_iCharacterClass = charClass; }
    int GetCharacterClass() const { return m_iCharacterClass; }
    void SetPreset(std::int32_t slot, int charClass, const std::wstring& name) {
        m_iTargetSlot = slot;
        m_iCharacterClass = charClass;
        m_sCharacterName = name;
    }
    // The reserved name shown in the name field (emptied at each entry).
    void SetCharacterName(const std::wstring& name) { m_sCharacterName = name; }
    const std::wstring& GetCharacterName() const { return m_sCharacterName; }
    // The server's name check: kept, then answered as OnCheckNameResult.
    void SetCheckNameResult(std::uint8_t result, const std::wstring& name) {
        m_byCheckNameResult = result;
        m_sCheckedName = name;
        OnCheckNameResult(result != 0, name);
    }
    std::uint8_t GetCheckNameResult() const { return m_byCheckNameResult; }
    const std::wstring& GetCheckedName() const { return m_sCheckedName; }
    // Accepted: box 55202 and the name is taken; rejected: box 55201 and the
    // entered name is cleared.
    void OnCheckNameResult(bool rejected, const std::wstring& name);
    // The selection slot the new character goes to (-1: none).
    void SetTargetSlot(int slot) { m_iTargetSlot = slot; }
    int GetTargetSlot() const { return m_iTargetSlot; }

    // The name accepted by the local checks.
    const std::wstring& GetEnteredName() const { return m_sEnteredName; }
    // Runs the name checks on `name` (none: keeps the earlier name) and asks
    // for confirmation of the creation.
    void StartCreation(const std::wstring* name);
    // The confirmation's answer: button 0 sends the creation request.
    void SendCreateCharacter(int button);
    // The chosen appearance the request carries.
    struct Choices {
        std::uint32_t hairStyle = 0, eyes = 0, skinColour = 0, clothSet = 0, hairColour = 0;
    };
    Choices& GetChoices() { return m_Choices; }

    // The model, registered under 999 and looked up by that id.
    void CreatePreviewCharacter();
    void DestroyPreviewCharacter();
    CPlayer* PreviewPlayer() const;
    const TB_CUSTOMIZE_INFO* GetCustomizeInfo() const { return m_pCustomizeInfo; }

    // Camera views: the flight from the current view and the new view state;
    // nothing when the view needs what is missing.
    void MoveCamera(View target);
    int GetViewState() const { return m_iViewState; }
    void SetViewState(int state) { m_iViewState = state; }
    // A change that waits for the camera flight to end ("SetEnableAllBtn"
    // false now, true when it ran).
    void DeferAction(std::function<void()> action);
    void DeferMotion(std::function<void()> motion) { m_DeferredMotion = std::move(motion); }
    bool HasDeferredAction() const { return static_cast<bool>(m_DeferredAction); }

    void RotatePreview(float degrees);
    float GetYaw() const { return m_fYaw; }
    float GetRotateDirection() const { return m_fRotateDirection; }

    // --- Appearance choices (CharacterCustomizingChoices.cpp)
    enum class Part { HairStyle, HairColour, Eyes, Skin };
    // The part at `index` (0..4) of the class's customise rows: applied at
    // once in the view it needs (or during a reset or random run), else after
    // the camera flight there.
    void ChoosePart(Part part, int index);
    // The id a part choice would take, 0 when none.
    std::uint32_t FindPartId(Part part, int index) const;
    bool IsResetRunning() const { return m_bResetRunning; }
    bool IsRandomRunning() const { return m_bRandomRunning; }
    bool AreButtonsDisabled() const { return m_bButtonsDisabled; }
    void SetButtonsDisabled(bool disabled) { m_bButtonsDisabled = disabled; }
    std::uint32_t GetBaseHairStyle() const { return m_dwBaseHairStyle; }
    int GetMotionIndex() const { return m_iMotionIndex; }
    int GetVoiceIndex() const { return m_iVoiceIndex; }
    int GetClothIndex() const { return m_iClothIndex; }
    int GetWeaponIndex() const { return m_iWeaponIndex; }
    bool IsCostumeViewWorn() const { return m_bCostumeViewWorn; }
    const std::string& GetVoiceEventName() const { return m_sVoiceEvent; }
    const std::string& GetPendingAnimation() const { return m_sPendingAnimation; }

    // The choice lists Show sends to the movie: motions, hair styles,
    // voices, then the image lists of custom kinds 0 to 5.
    void SendChoiceLists();
    // Starting clothes `index` (0..3) of the class; strips a worn view
    // costume first.
    void ApplyBasicCloth(int index);
    // Puts a view costume on in place of the clothes.
    void ApplyCostumeView(const TB_CUSTOMIZE_VIEW_COSTUME& row);
    // View weapon `index` (0..3) into the weapon slot; below 0 empties it.
    void SetPreviewWeapon(int index);
    // Battle mode on (with the draw motion) or off; nothing when unchanged.
    void SetPreviewBattleMode(bool on);
    // Plays the motion of the row's column `index`: at once in battle mode,
    // else after the draw motion.
    void PlayCustomMotion(const TB_CUSTOMIZE_VIEW_ANI& row, int index);
    // Plays the chosen voice; the same voice still sounding is not restarted.
    void PlayChosenVoice();
    // Starting clothes and view costumes (-1: take the costume off).
    void ChooseBasicCloth(int index);
    void ChooseCostume(int index);
    void ChooseWeapon(int index);
    void StartCustomMotion();
    // The login background 1102 (index 0) or 1103, with the model rebuilt
    // and dressed as chosen.
    void ChangeLandscape(int index);

private:
    ScaleformListenerResult_t* onClickCustomizingStartBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeUnderwear(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCustomizingPrevBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCustomizingRotationRightBtnPress(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCustomizingRotationRightBtnOut(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCustomizingRotationLeftBtnPress(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCustomizingRotationLeftBtnOut(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* UISoundCall(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* CustomizingScenePadPosition(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* CustomizingSetFocusInputText(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeHair(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeHairColor(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeEve(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeSkin(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeMotion(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeVoice(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCustomizingResetBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCustomizingRandomBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickVoiceActionBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickActionMotionBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeBasicCustom(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeCustom(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeWeapon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeCustomizingLandscape(VOnExternalInterfaceCall* call);
    void ApplyPart(Part part, std::uint32_t id);
    // The reset run (true) or the random run starts: weapon away, clothes
    // (reset only) and the body view.
    void StartChoiceRun(bool reset);
    // Weapon away, battle mode off, the idle motion.
    void PutWeaponAway();
    void DressPreview(CPlayer& model);
    void ShowLandscapeImages();
    void StopVoice();

    void SetRotateDirection(float direction) {
        if (PreviewPlayer()) m_fRotateDirection = direction;
    }
    void RegisterMouse(bool on);
    void SendTexts();

    int m_iCharacterClass = 0;
    int m_iTargetSlot = -1;
    std::wstring m_sCharacterName;
    std::uint8_t m_byCheckNameResult = 0;
    std::wstring m_sCheckedName;

    int m_iPreviewObjectId = kPreviewObjectId;
    bool m_bHasPreview = false;
    hkvVec3 m_vPreviewPosition{0.0f, 0.0f, 0.0f};
    int m_iMouseButtons = 0;
    float m_fLastMouseX = 0.0f;
    float m_fRotateDirection = 0.0f;
    float m_fYaw = 0.0f;
    int m_iViewState = kViewNone;
    const TB_CUSTOMIZE_INFO* m_pCustomizeInfo = nullptr;
    Choices m_Choices;
    std::wstring m_sEnteredName;
    std::function<void()> m_DeferredAction;
    std::function<void()> m_DeferredMotion;
    bool m_bMouseRegistered = false;
    std::uint32_t m_dwBaseHairStyle = 0;
    int m_iMotionIndex = 0;
    int m_iVoiceIndex = 0;
    bool m_bResetRunning = false;
    bool m_bRandomRunning = false;
    bool m_bButtonsDisabled = false;
    bool m_bCostumeViewWorn = false;
    int m_iClothIndex = 0;
    int m_iWeaponIndex = 0;
    std::string m_sVoiceEvent;
    std::string m_sPendingAnimation;
};
