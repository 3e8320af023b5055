#pragma once
// The character selection panel (out-game): the account's characters in
// nine slots, the selection and the start into the game. The login scene
// fills the slots from the character list; the start sends the selection
// request, whose answers the login scene handles.
#include <cstdint>
#include <vector>

#include "UI/QuillmarchPanelBase_cl.h"

class STCharInfo;

class CharacterSelectPanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "CharacterSelectPanel_cl";
    static constexpr const char* kValueName = "CharacterSelectPanel";
    static constexpr int kSlotCount = 9;
    // The start-up feature switch of the start button.
    static constexpr int kStartFeature = 5;

    explicit CharacterSelectPanel_cl(const char* movieFileName);
    ~CharacterSelectPanel_cl() override;
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }
    void Create() override;
    bool HostsMessageBoxes() const override { return true; }
    void Show() override;
    void Hide() override;

    // The server the player chose on the server select panel (-1: none).
    void SetServerId(int id) { m_iServerId = id; }
    int GetServerId() const { return m_iServerId; }

    // Enter on the panel: confirms the removal of a character while the
    // removal is asked, otherwise starts with the selected character.
    void EnterAction() {
        if (m_bRemoveMode) {
            InvokeRoot("EnterRemoveCharacter");
            return;
        }
        InvokeRoot("SelectClick");
        InvokeRoot("SetStartBtnEnabled", {false});
    }
    void SetRemoveMode(bool remove) { m_bRemoveMode = remove; }

    // The slots. A slot without a character holds none (null).
    void ClearCharacterSlots();
    void SetCharacterSlot(int slot, const STCharInfo& character);
    const STCharInfo* GetCharacterSlot(int slot) const;
    // Selects the first slot whose character id (low 29 bits) is `id`; when
    // none is and nothing is selected yet, the first occupied slot.
    void SelectCharacterByID(std::uint32_t id);
    int GetSelectedIndex() const { return m_iSelectedIndex; }

    // Input is taken while the login scene shows this step and no scene
    // change is reserved.
    static bool IsSelectStepActive();
    // Sends the selection request with the selected slot's character.
    void EnterGame();
    bool IsEnteringGame() const { return m_bEnteringGame; }
    // The player confirmed a selection failure: the start works again.
    void ClearEnteringGame() { m_bEnteringGame = false; }

    // Values the login scene hands over from the character list and every
    // frame (the representative time), and the second-password answer's
    // result and state (3: refused).
    void SetPanelFlag(std::uint8_t flag) { m_byPanelFlag = flag; }
    std::uint8_t GetPanelFlag() const { return m_byPanelFlag; }
    void SetInitializeTime(std::int64_t time) { m_nInitializeTime = time; }
    std::int64_t GetInitializeTime() const { return m_nInitializeTime; }
    void SetRepresentativeTime(std::int64_t time) { m_nRepresentativeTime = time; }
    std::int64_t GetRepresentativeTime() const { return m_nRepresentativeTime; }
    void OnSecondPasswordAnswer(std::uint32_t result, std::uint8_t state) {
        m_dwSecondPasswordResult = result;
        m_bySecondPasswordState = state;
    }
    std::uint8_t GetSecondPasswordState() const { return m_bySecondPasswordState; }
    std::uint32_t GetSecondPasswordResult() const { return m_dwSecondPasswordResult; }

private:
    ScaleformListenerResult_t* onClickCharacterSelect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCharacterSelectStartBtn(VOnExternalInterfaceCall* call);

    int m_iServerId = -1;
    bool m_bRemoveMode = false;
    bool m_bEnteringGame = false;
    int m_iSelectedIndex = -1;
    std::uint8_t m_byPanelFlag = 0;
    std::int64_t m_nInitializeTime = 0;
    std::int64_t m_nRepresentativeTime = 0;
    std::uint32_t m_dwSecondPasswordResult = 0;
    std::uint8_t m_bySecondPasswordState = 0;
    std::vector<STCharInfo> m_Slots;  // kSlotCount; an empty slot's object id is STCharInfo::kNoObject
};
