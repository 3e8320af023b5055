#include "System/ClientPortCheck.h"

#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/MyPlayer/MyPlayerWindows.h"
#include "GameObject/Player/PlayerCreationHooks.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GameObject/Npc/NpcNeighbours.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/OptionNeighbours.h"
#include "Scene/CWorldModeManager.h"
#include "System/AreaPorts.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Framework/PadFocusWindow.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// A window of the in-game panel that has not loaded its part of the movie
// (or no panel).
template <class Window>
bool WindowNotLoaded() {
    const Window* window = FindInGameDialog<Window>();
    return !window || !window->IsLoaded();
}

bool WorldModeDisplayFilled() { return CWorldModeManager::GetInstance().HasDisplay(); }

template <auto Member>
bool PlayerNeighbourFilled() {
    return GetPlayerNeighbours().*Member != nullptr;
}
template <auto Member>
bool OptionNeighbourFilled() {
    return GetOptionNeighbours().*Member != nullptr;
}
template <auto Member>
bool RegistryNeighbourFilled() {
    return GetObjectMngNeighbours().*Member != nullptr;
}

struct PortRow {
    const char* name;
    bool (*filled)();
    // Empty by design while this holds (its owner is a window that fills the
    // port when it loads), with the reason; null: never empty by design.
    bool (*waits)() = nullptr;
    const char* reason = nullptr;
};

const PortRow kPorts[] = {
    // What the players ask of other areas.
    {"PlayerNeighbours.headUp", PlayerNeighbourFilled<&PlayerNeighbours::headUp>},
    {"PlayerNeighbours.interaction", PlayerNeighbourFilled<&PlayerNeighbours::interaction>},
    {"PlayerNeighbours.sound", PlayerNeighbourFilled<&PlayerNeighbours::sound>},
    {"PlayerNeighbours.options", PlayerNeighbourFilled<&PlayerNeighbours::options>},
    {"PlayerNeighbours.community", PlayerNeighbourFilled<&PlayerNeighbours::community>},
    {"PlayerNeighbours.panels", PlayerNeighbourFilled<&PlayerNeighbours::panels>},
    {"PlayerNeighbours.ground", PlayerNeighbourFilled<&PlayerNeighbours::ground>},
    // What the option manager asks of other areas.
    {"OptionNeighbours.optionWindow", OptionNeighbourFilled<&OptionNeighbours::optionWindow>},
    {"OptionNeighbours.quickMenu", OptionNeighbourFilled<&OptionNeighbours::quickMenu>, WindowNotLoaded<QuickMenuDialog_cl>,
     "the quick menu"},
    {"OptionNeighbours.quickSlot", OptionNeighbourFilled<&OptionNeighbours::quickSlot>},
    {"OptionNeighbours.miniMap", OptionNeighbourFilled<&OptionNeighbours::miniMap>, WindowNotLoaded<MiniMapControl_cl>, "the minimap"},
    {"OptionNeighbours.chatWindow", OptionNeighbourFilled<&OptionNeighbours::chatWindow>, WindowNotLoaded<ChattingDialog_cl>,
     "the chat window"},
    {"OptionNeighbours.camera", OptionNeighbourFilled<&OptionNeighbours::camera>},
    {"OptionNeighbours.party", OptionNeighbourFilled<&OptionNeighbours::party>},
    {"OptionNeighbours.force", OptionNeighbourFilled<&OptionNeighbours::force>},
    {"OptionNeighbours.friends", OptionNeighbourFilled<&OptionNeighbours::friends>},
    {"OptionNeighbours.objects", OptionNeighbourFilled<&OptionNeighbours::objects>},
    // What the object registry asks of other areas.
    {"ObjectMngNeighbours.skillList", RegistryNeighbourFilled<&ObjectMngNeighbours::skillList>},
    {"ObjectMngNeighbours.characterLoads", RegistryNeighbourFilled<&ObjectMngNeighbours::characterLoads>},
    {"ObjectMngNeighbours.mapIcons", RegistryNeighbourFilled<&ObjectMngNeighbours::mapIcons>},
    {"ObjectMngNeighbours.targetWindow", RegistryNeighbourFilled<&ObjectMngNeighbours::targetWindow>},
    {"ObjectMngNeighbours.feralogue", RegistryNeighbourFilled<&ObjectMngNeighbours::feralogue>},
    {"ObjectMngNeighbours.camera", RegistryNeighbourFilled<&ObjectMngNeighbours::camera>},
    {"ObjectMngNeighbours.monsterWorld", RegistryNeighbourFilled<&ObjectMngNeighbours::monsterWorld>},
    // What NPCs, shop stands and social items ask of other areas.
    {"NpcWorld", IsNpcWorldInstalled},
    // The hooks and the area ports.
    {"PlayerCreationHooks", ArePlayerCreationHooksInstalled},
    {"PadFocusPort", IsPadFocusPortInstalled},
    {"PlayerPort", IsPlayerPortInstalled},
    {"KeyBindingPort", IsKeyBindingPortInstalled},
    {"CommunityPort", IsCommunityPortInstalled},
    {"ChatPort", IsChatPortInstalled, WindowNotLoaded<ChattingDialog_cl>, "the chat window"},
    {"HudPort", IsHudPortInstalled},
    {"CameraPort", IsCameraPortInstalled},
    {"CutScenePort", IsCutScenePortInstalled},
    {"WorldPort", IsWorldPortInstalled},
    {"ServerOptionPort", IsServerOptionPortInstalled},
    {"HelpPopupPort", IsHelpPopupPortInstalled},
    {"WindowPort", IsWindowPortInstalled},
    {"ObjectRegistryPort", IsObjectRegistryPortInstalled},
    // What the local player asks of the world and of its windows; where
    // the timed district mode shows its notices.
    {"MyPlayerWorld", IsMyPlayerWorldInstalled},
    {"MyPlayerWindows", IsMyPlayerWindowsInstalled},
    {"WorldModeDisplay", WorldModeDisplayFilled},
};

std::string JoinedPortNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

}  // namespace

namespace ClientPortCheck {

Result Check() {
    Result result;
    for (const PortRow& row : kPorts) {
        if (row.filled()) continue;
        if (row.waits && row.waits())
            result.waiting.push_back(std::string(row.name) + " (" + row.reason + ")");
        else
            result.empty.push_back(row.name);
    }
    return result;
}

std::string Line(const Result& result) {
    std::string line = result.empty.empty() ? std::string(kAllFilled) : kEmptyMarker + JoinedPortNames(result.empty);
    if (!result.waiting.empty()) line += "; empty until their window loads: " + JoinedPortNames(result.waiting);
    return line;
}

Result Report() {
    Result result = Check();
    CDebugLog::ShowLog(result.empty.empty() ? 1 : 0, "%s", Line(result).c_str());
    return result;
}

}  // namespace ClientPortCheck
