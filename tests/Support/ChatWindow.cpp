/*
 * Supplies system-line text rows and attaches the in-game panel's chat window to a movie clip. The
 * rows are plain values the caller still has to load; binding works on the live panel and stops
 * with false at the first thing it lacks, from the panel down to the window's root value name.
 */
#include "Support/ChatWindow.h"

#include <string>
#include <utility>

#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace qmtest {

namespace {
TB_UI_STRING SystemLineText(std::uint32_t id, std::wstring text) {
    TB_UI_STRING row{};
    row.key = id;
    row.text = std::move(text);
    return row;
}
}  // namespace

std::vector<TB_UI_STRING> SystemLineTextRows() {
    return {SystemLineText(675, L"{0}"),                    SystemLineText(676, L"You gained {0} experience."),
            SystemLineText(35105, L"You dealt {0} damage."), SystemLineText(35106, L"You took {0} damage."),
            SystemLineText(35107, L"You recovered {0} HP."), SystemLineText(35108, L"{0}: {1}"),
            SystemLineText(35109, L"{0}"),                   SystemLineText(35110, L"You used {0}."),
            SystemLineText(35111, L"{0}"),                   SystemLineText(35112, L"{0} reached level {1}."),
            SystemLineText(35113, L"You gained {0} skill points.")};
}

std::vector<TB_UI_STRING> WithSystemLineTexts(std::vector<TB_UI_STRING> rows) {
    // The temporary vector lives until the loop ends, so its texts can be moved out. Nothing
    // checks for a key already in rows, which would then stand twice.
    for (TB_UI_STRING& row : SystemLineTextRows()) rows.push_back(std::move(row));
    return rows;
}

bool BindChatWindow() {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting) : nullptr;
    if (!chat) return false;
    // A test without a client root has no movie file: the panel's movie is
    // made without it.
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    if (!movie) movie = UiMovie::CreateMovie(panel->GetMovieFileName());
    if (!movie) return false;
    const char* name = chat->GetRootValueName();
    if (!name) return false;
    // A window already bound keeps its clip, so a second call adds nothing and still returns true.
    if (!chat->FindMovieValue(name))
        ScaleformListener_cl::BindMovieValue(chat, name, UiMovie::AddClip(UiMovie::Root(movie), name));
    return chat->FindMovieValue(name) != nullptr;
}

}  // namespace qmtest
