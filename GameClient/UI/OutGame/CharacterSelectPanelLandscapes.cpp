// The character selection's landscapes: the login backgrounds the movie
// offers, which of them are locked, and the chosen one.
#include "UI/OutGame/CharacterSelectPanel_cl.h"

#include <string>

#include "Manager/CLoginBackgroundManager.h"
#include "Table/Rows/TB_CHARACTER_BACKGROUND.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace {

constexpr std::size_t kImagePathChars = 511;

}  // namespace

void CharacterSelectPanel_cl::ApplyBackgroundList() {
    VScaleformMovieInstance* instance = GetMovieInstance();
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!movie) return;
    const CLoginBackgroundManager& backgrounds = CLoginBackgroundManager::GetInstance();
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (const LoginBackgroundEntry& entry : backgrounds.GetList()) {
        if (!entry.row) continue;
        Scaleform::GFx::Value item;
        movie->CreateObject(&item);
        // The title text's id is the row's value column.
        item.SetMember("sTitle", GetUITextW(entry.row->nameTextId));
        item.SetMember("sImagePath", (entry.row->sceneName + L".png").substr(0, kImagePathChars));
        item.SetMember("nId", static_cast<int>(entry.row->key));
        item.SetMember("bIsLock", !entry.owned);
        list.PushBack(item);
    }
    InvokeRoot("SetLandScapeList", {list, backgrounds.GetCurrentIndex()});
    InvokeRoot("SetLandScapeSelectedID", {static_cast<int>(backgrounds.GetCurrentBackground())});
}
