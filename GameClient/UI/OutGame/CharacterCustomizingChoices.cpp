// The customising panel's part choices: hair style, hair colour, eyes and
// skin colour from the class's customise rows, each put on the model in the
// camera view it needs, and the flags of the reset and random runs.
#include "UI/OutGame/CharacterCustormizingPanel_cl.h"

#include <array>

#include "GameObject/Player/CPlayer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CUSTOMIZE_EYES.h"
#include "Table/Rows/TB_CUSTOMIZE_HAIR.h"
#include "Table/Rows/TB_CUSTOMIZE_INFO.h"
#include "Table/Rows/TB_CUSTOMIZE_SKIN.h"
#include "UI/Framework/UICallback.h"

namespace {

using P = CharacterCustormizingPanel_cl;

// Bounds the part index in FindPartId and also the motion and voice indexes kept by onChangeMotion
// and onChangeVoice. The highest index accepted is 4.
constexpr int kChoices = 5;
constexpr int kListedEntries = 10;

// One part choice: its customisation kind and the view it is seen in.
struct PartChoice {
    P::Part part;
    // Passed as the second argument of ChangeCustomizePart. The clothes and landscape code uses
    // the same numbers as plain literals (0, 1 and 3), so a change here has to be made there too.
    int kind;
    // ChoosePart compares this with the current camera view to decide whether the camera has to
    // move before the part goes on.
    P::View view;
};
constexpr PartChoice kPartChoices[] = {
    {P::Part::HairStyle, 0, P::View::Face},
    {P::Part::HairColour, 1, P::View::Face},
    {P::Part::Eyes, 2, P::View::Face},
    {P::Part::Skin, 3, P::View::Body},
};

// An unlisted part falls back to the hair style entry. A new Part therefore needs its own entry in
// the table, or its id would be sent to the model as a hair style.
const PartChoice& ChoiceOf(P::Part part) {
    for (const PartChoice& choice : kPartChoices)
        if (choice.part == part) return choice;
    return kPartChoices[0];
}

// The hair list shows the rows' non-zero parts ids packed from the left; a
// list position is the position among those, not a column.
int HairColumnOfPosition(const TB_CUSTOMIZE_HAIR& row, int position) {
    // With parts {7, 0, 9, 0, ...} position 0 gives column 0 and position 1 gives column 2,
    // because the empty column is skipped. A position past the last filled column gives -1.
    const std::array<std::uint32_t, kListedEntries> parts = {row.parts[0], row.parts[1], row.parts[2], row.parts[3], row.parts[4],
                                                            row.parts[5], row.parts[6], row.parts[7], row.parts[8], row.parts[9]};
    int shown = 0;
    for (int column = 0; column < kListedEntries; ++column) {
        if (parts[static_cast<std::size_t>(column)] == 0) continue;
        // The comparison uses the count before it is raised, so the first filled column is
        // position 0.
        if (shown++ == position) return column;
    }
    return -1;
}

}  // namespace

// Turns a list index into a part id. A return of 0 means there is nothing to put on, whether the
// index is out of range, the row is missing or the entry is empty, and ChoosePart then leaves the
// model and camera alone.
std::uint32_t CharacterCustormizingPanel_cl::FindPartId(Part part, int index) const {
    if (!m_pCustomizeInfo || index < 0 || index >= kChoices) return 0;
    const TB_CUSTOMIZE_INFO& info = *m_pCustomizeInfo;
    switch (part) {
        case Part::HairStyle:
        case Part::HairColour: {
            const TB_CUSTOMIZE_HAIR* row = CTableManager::FindCustomizeHair(info.hairKey);
            if (!row) return 0;
            if (part == Part::HairColour) {
                // Colours are read straight by index. Hair styles below need the packed position
                // turned into a column first.
                const std::array<std::uint32_t, kChoices> colours = {row->colours[0], row->colours[1], row->colours[2], row->colours[3], row->colours[4]};
                return colours[static_cast<std::size_t>(index)];
            }
            const std::array<std::uint32_t, kListedEntries> styles = {row->styles[0], row->styles[1], row->styles[2], row->styles[3],
                                                                     row->styles[4], row->styles[5], row->styles[6], row->styles[7],
                                                                     row->styles[8], row->styles[9]};
            // The column is found in the parts group but read from the styles group, so both
            // groups have to keep the same hair in the same column.
            const int column = HairColumnOfPosition(*row, index);
            return column < 0 ? 0 : styles[static_cast<std::size_t>(column)];
        }
        case Part::Eyes: {
            const TB_CUSTOMIZE_EYES* row = CTableManager::FindCustomizeEyes(info.eyesKey);
            if (!row) return 0;
            const std::array<std::uint32_t, kChoices> ids = {row->lookIds[0], row->lookIds[1], row->lookIds[2], row->lookIds[3], row->lookIds[4]};
            return ids[static_cast<std::size_t>(index)];
        }
        case Part::Skin: {
            const TB_CUSTOMIZE_SKIN* row = CTableManager::FindCustomizeSkin(info.skinKey);
            if (!row) return 0;
            const std::array<std::uint32_t, kChoices> ids = {row->lookIds[0], row->lookIds[1], row->lookIds[2], row->lookIds[3], row->lookIds[4]};
            return ids[static_cast<std::size_t>(index)];
        }
    }
    return 0;
}

// Puts the part on the model and records it in m_Choices. It looks the model up again because it
// can run later as a deferred action, when the model may no longer be there; then nothing is
// recorded either.
void CharacterCustormizingPanel_cl::ApplyPart(Part part, std::uint32_t id) {
    CPlayer* preview = PreviewPlayer();
    if (!preview) return;
    preview->ChangeCustomizePart(static_cast<int>(id), ChoiceOf(part).kind, false);
    switch (part) {
        case Part::HairStyle:
            // Kept besides the choice because ApplyCostumeView puts this style back when the
            // costume's head item does not hide the hair.
            m_dwBaseHairStyle = id;
            m_Choices.hairStyle = id;
            break;
        case Part::HairColour: m_Choices.hairColour = id; break;
        case Part::Eyes: m_Choices.eyes = id; break;
        case Part::Skin: m_Choices.skinColour = id; break;
    }
}

void CharacterCustormizingPanel_cl::ChoosePart(Part part, int index) {
    if (!m_pCustomizeInfo || !PreviewPlayer() || m_bButtonsDisabled) return;
    const bool run = m_bResetRunning || m_bRandomRunning;
    // A click made while another action waits is dropped, not queued. Choices of a reset or random
    // run pass, since starting the run may itself have left an empty action waiting.
    if (HasDeferredAction() && !run) return;
    const std::uint32_t id = FindPartId(part, index);
    if (id == 0) return;
    const PartChoice& choice = ChoiceOf(part);
    // Hair and eyes need the face view, skin the body view. Choosing a skin colour in the face
    // view thus moves the camera and delays the change; in the body view it is applied at once.
    const int needed = choice.view == View::Face ? kViewFace : kViewBody;
    if (run) SetPreviewBattleMode(false);
    // A run skips the flight, so its choices do not each pull the camera to another view. With
    // kViewNone the part is also applied directly.
    if (!run && m_iViewState != kViewNone && m_iViewState != needed) {
        MoveCamera(choice.view);
        // The id is captured by value, so the part put on is the one found at the time of the
        // click.
        DeferAction([this, part, id] { ApplyPart(part, id); });
        return;
    }
    ApplyPart(part, id);
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onChangeHair(VOnExternalInterfaceCall* call) {
    ChoosePart(Part::HairStyle, UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onChangeHairColor(VOnExternalInterfaceCall* call) {
    ChoosePart(Part::HairColour, UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onChangeEve(VOnExternalInterfaceCall* call) {
    ChoosePart(Part::Eyes, UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onChangeSkin(VOnExternalInterfaceCall* call) {
    ChoosePart(Part::Skin, UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onChangeMotion(VOnExternalInterfaceCall* call) {
    const int index = UIArgInt(call, 0);
    // This just stores the index; StartCustomMotion reads it when the motion button is clicked. An
    // index outside 0 to 4 leaves the former choice in place.
    if (m_pCustomizeInfo && PreviewPlayer() && index >= 0 && index < kChoices) m_iMotionIndex = index;
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onChangeVoice(VOnExternalInterfaceCall* call) {
    const int index = UIArgInt(call, 0);
    if (m_pCustomizeInfo && PreviewPlayer() && index >= 0 && index < kChoices) m_iVoiceIndex = index;
    return nullptr;
}

// A reset or random appearance arrives as ordinary choices made while the
// flag is set; the panel picks no values itself. Starting a run puts the
// weapon away (a reset also the starting clothes 0) and brings the camera to
// the body; the buttons come back when the flight ends.
void CharacterCustormizingPanel_cl::StartChoiceRun(bool reset) {
    if (reset) {
        // A reset also flies to the body from kViewNone, while the random run below leaves that
        // view as it is.
        if (m_iViewState != kViewBody) {
            MoveCamera(View::Body);
            // The empty action does no work, but HasDeferredAction reports it, which keeps
            // ordinary clicks out while it waits.
            DeferAction([] {});
        }
        SetPreviewBattleMode(false);
        // Besides the clothes this ends a worn costume view and brings the chosen hair back.
        ApplyBasicCloth(0);
        SetPreviewWeapon(-1);
        if (CPlayer* model = PreviewPlayer()) {
            model->SetMotion(1, true, 1);
            model->SyncEquipAnimation();
        }
        return;
    }
    // Lowers the stance, empties the weapon slot and restarts the idle motion; the clothes stay as
    // they are.
    PutWeaponAway();
    if (m_iViewState != kViewNone && m_iViewState != kViewBody) {
        MoveCamera(View::Body);
        DeferAction([] {});
    }
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onClickCustomizingResetBtn(VOnExternalInterfaceCall* call) {
    if (m_bButtonsDisabled) return nullptr;
    // The movie sends true to start a run and false to end it. The flag is set before
    // StartChoiceRun, and ending a run just clears it.
    m_bResetRunning = UIArgBool(call, 0);
    if (m_bResetRunning) StartChoiceRun(true);
    return nullptr;
}

ScaleformListenerResult_t* CharacterCustormizingPanel_cl::onClickCustomizingRandomBtn(VOnExternalInterfaceCall* call) {
    if (m_bButtonsDisabled) return nullptr;
    // While this is set, ChoosePart and ChooseBasicCloth apply the incoming choices without moving
    // the camera or waiting for a deferred action.
    m_bRandomRunning = UIArgBool(call, 0);
    if (m_bRandomRunning) StartChoiceRun(false);
    return nullptr;
}
