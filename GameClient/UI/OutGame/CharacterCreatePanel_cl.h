#pragma once
#include <memory>
// The class selection panel of character creation (out-game): the list of
// classes with their information, illustrations and videos, the way on to
// customising, and the short class-selected scene the login scene shows
// after the server made a new character (the class model, its camera flight
// and a time-out back to the character list).
#include <array>
#include <cstdint>
#include <span>

#include "GamePlugin/LogicTimer.h"
#include "UI/Framework/QuillmarchPanelBase_cl.h"

class CPlayer;
class VUserInterfaceMovie;

class CharacterCreatePanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "CharacterCreatePanel_cl";
    static constexpr const char* kValueName = "CharacterCreatePanel";
    static constexpr int kClassCount = 9;
    // The class list in list order (4 and 5 swapped against numeric order).
    static constexpr std::array<int, kClassCount> kClassOrder = {1, 2, 3, 5, 4, 6, 7, 8, 9};
    // Scene types.
    static constexpr int kSceneHidden = -1;
    static constexpr int kSceneClassList = 0;
    static constexpr int kSceneClassSelected = 2;
    // Camera kinds: the selection flight and the idle flight after it.
    static constexpr int kCameraSelection = 6;
    static constexpr int kCameraIdle = 7;
    // The class-selected scene without a camera flight lasts this long.
    static constexpr float kDefaultSceneSeconds = 3.0f;
    // The model's object id is the class plus this.
    static constexpr int kPreviewIdBase = 99;
    static constexpr const char* kSceneMarker = "PC_Position0";
    static constexpr int kKeyEsc = 154;

    explicit CharacterCreatePanel_cl(const char* movieFileName);
    ~CharacterCreatePanel_cl() override;
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }
    void Create() override;
    void Destroy() override;
    void Show() override;
    void Hide() override;
    void UpdatePanel() override;
    void OnPanelShiftEnd() override { m_bNavigationArmed = true; }
    bool HasPreviewModel() const override { return m_iSceneType != kSceneClassList; }
    int GetPreviewThinkCount() const override;
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // The class chosen on the panel (0: none yet).
    void SetSelectedClass(int charClass) { m_iSelectedClass = charClass; }
    int GetSelectedClass() const { return m_iSelectedClass; }
    int GetSceneType() const { return m_iSceneType; }
    bool IsNavigationArmed() const { return m_bNavigationArmed; }
    const std::array<int, kClassCount>& GetClassList() const { return m_ClassList; }
    const LogicTimer& GetCinematicTimer() const { return m_CinematicTimer; }

    // The login scene shows the class-selected scene of a new character.
    void ReserveSelectedScene(int charClass) {
        m_bSelectedSceneRequested = true;
        m_iSelectedClass = charClass;
    }
    void SetSceneType(int type);
    // The class model, registered under class + 99; nothing for a closed
    // class or missing rows.
    void CreatePreviewCharacter(int charClass);
    void DestroyPreviewCharacter();
    CPlayer* PreviewPlayer() const;
    int GetPreviewObjectId() const { return m_iPreviewObjectId; }
    // Puts an item (and the companions of its set) on the model.
    void EquipPreviewItem(std::uint32_t itemId);
    // The same on any out-game model (the customising panel's too).
    static void EquipPreviewItemOn(CPlayer* model, std::uint32_t itemId);
    // Kind 6 the selection flight, any other the idle flight; true when the
    // camera started.
    bool PlayClassCamera(int kind, const char* objectName);
    void ShowClassInfo(int charClass);
    void ChangePromotionIllust(int index);
    // The video plays in the movie element "test_video"; null or "0" plays
    // nothing.
    void PlayClassVideo(const wchar_t* fileName);
    void StopClassVideo();
    const VUserInterfaceMovie* GetClassVideo() const { return m_pClassVideo.get(); }

private:
    ScaleformListenerResult_t* onClickClassInfoScenePrveButton(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickClassInfoSceneNextButton(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeVidioBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickClassSelectedButton(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickClassSelectScenePrveButton(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* UISoundCall(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* ClassSelectScenePadPosition(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSelectClass(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangePromotionIndex(VOnExternalInterfaceCall* call);

    void StopCameraFlight();
    void EndSelectedScene();
    void RegisterKeyUp(bool on);

    int m_iPreviewObjectId = 0;  // 0: none
    std::array<int, kClassCount> m_ClassList{};
    int m_iSelectedClass = 0;
    int m_iSceneType = kSceneHidden;
    LogicTimer m_CinematicTimer;
    bool m_bNavigationArmed = true;
    bool m_bSelectedSceneRequested = false;
    // The class video's widget on this panel's movie; made on first use.
    std::unique_ptr<VUserInterfaceMovie> m_pClassVideo;
    bool m_bKeyUpRegistered = false;
};
