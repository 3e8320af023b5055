// The option window's sound, key-setting and chatting tabs: the sound
// channels heard at once, the key table and its captures, the chat messages,
// colours and the colour picker.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "Engine/VInputManager.h"
#include "Engine/VisVideo.h"
#include "Manager/COptionManager.h"
#include "Scene/CircumstancesHandler.h"
#include "Scene/GameWorldManager.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/System/OptionDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/ScaleformValue.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/ScreenPixels.h"
#include "Win32/Window.h"

namespace {

using Scaleform::GFx::Value;

COptionManager& SoundOptions() { return COptionManager::GetInstance(); }
// Keeps a factor within 0 to 1 before it reaches the sound system or a background event, so 1.3 is
// sent as 1.0 and -0.2 as 0.0.
float SoundClamp(float factor) { return std::clamp(factor, 0.0f, 1.0f); }

// The channels 1-3 by their switch, volume and sound-system category (mute,
// volume, the option manager's factor). Channel 0 is the master and 4 the
// background music, which have their own rules.
struct SoundChannelRow {
    // Member pointers let one routine serve several channels, applied to the live CSoundOption,
    // the sound system or the option manager. The last three may be null, and calling through a
    // null member pointer is undefined behaviour, so code that uses them must first rule out the
    // channels without them.
    bool CSoundOption::*on;
    int CSoundOption::*volume;
    void (GameSoundSystem::*mute)(bool);
    void (GameSoundSystem::*setVolume)(float);
    float (COptionManager::*factor)() const;
};
// The position in this table is the channel number that the movie's events carry, so rows must not
// be reordered, and the first and last stay special: neither has a mute or volume function.
constexpr SoundChannelRow kSoundChannelRows[] = {
    {&CSoundOption::soundOn, &CSoundOption::soundVolume, nullptr, nullptr, nullptr},
    {&CSoundOption::effOn, &CSoundOption::effVolume, &GameSoundSystem::SetMuteEffectSounds,
     &GameSoundSystem::SetEffectSoundsVolume, &COptionManager::GetEffectSoundVolume},
    {&CSoundOption::voiceOn, &CSoundOption::voiceVolume, &GameSoundSystem::SetMuteVoiceSounds,
     &GameSoundSystem::SetVoiceSoundsVolume, &COptionManager::GetVoiceSoundVolume},
    {&CSoundOption::envOn, &CSoundOption::envVolume, &GameSoundSystem::SetMuteEnvSounds,
     &GameSoundSystem::SetEnvSoundsVolume, &COptionManager::GetEnvSoundVolume},
    {&CSoundOption::bgOn, &CSoundOption::bgVolume, nullptr, nullptr, &COptionManager::GetBGSoundVolume},
};
constexpr int kSoundMaster = 0, kSoundBackground = 4;

// Works for rows 1 to 3 only, as the others have no setVolume. The factor is fetched from the
// option manager at the moment of the call, so the option has to be stored before this runs.
void SoundSetCategoryVolume(const SoundChannelRow& row) {
    GameSoundSystem& sound = GameSoundSystem::GetInstance();
    (sound.*row.setVolume)(SoundClamp((SoundOptions().*row.factor)()));
}

// The background needs four things at once: both switches on and both volumes at least 1. With
// soundVolume 50 and bgVolume 0 the answer is false, just as if the music were switched off.
bool SoundBackgroundAudible() {
    const CSoundOption& s = SoundOptions().m_Sound;
    return s.soundOn && s.soundVolume >= 1 && s.bgOn && s.bgVolume >= 1;
}

// The situation track when one plays, else the music of the current scene.
void SoundRestartBackground() {
    // The handler pointer may be null, hence the test before the call. While boss music is active
    // the handler restarts its own track and the scene name is not consulted.
    if (g_pCircumstancesHandler && g_pCircumstancesHandler->IsBossMusicActive()) {
        g_pCircumstancesHandler->ChangeBossBGM();
        return;
    }
    const wchar_t* scene = GameWorldManager::GetInstance().GetCurrentSceneName();
    // The converted name is a temporary that lives until the end of this statement, so its pointer
    // is good for the duration of the call and must not be kept in a local for later use.
    GameSoundSystem::GetInstance().ChangeBGM(UIManager::WideToString(scene).c_str(), -1.0f);
}

constexpr int kKeyRowActions = CKeyOption::kActionCount;
constexpr std::size_t kKeyPadTextUnits = 254;
constexpr int kChatDropdowns = 4, kChatSliders = 3;
constexpr std::size_t kChatInputUnits = 255;
constexpr int kChatWindowIndex = 9;
constexpr int kChatBannedTitle = 49600, kChatBannedBody = 49620, kChatOkText = 1;
// Indexed by the drop-down number from the movie. The change handler checks that number only
// against kChatDropdowns, so the table and the constant have to grow together.
constexpr int CChattingOption::*kChatDropdownValues[] = {&CChattingOption::useAutoWord, &CChattingOption::autoWordShow,
                                                         &CChattingOption::useQuickReply,
                                                         &CChattingOption::useTimeStamp};
// The same arrangement for the sliders, bounded by kChatSliders: item 0 writes enableAlpha, 1
// disableAlpha and 2 fontSize.
constexpr int CChattingOption::*kChatSliderValues[] = {&CChattingOption::enableAlpha, &CChattingOption::disableAlpha,
                                                       &CChattingOption::fontSize};

// The row number comes from the movie or a finished capture, so negative values are turned away as
// well as those past the last action.
bool KeyRowInRange(int action) { return action >= 0 && action < kKeyRowActions; }

// The colour under the mouse as 0xFFRRGGBB; false when nothing can be read
// there (outside the surface, a failed lock).
bool PickScreenColour(int x, int y, std::uint32_t& colour) {
    // Screen mode 2 reads the pixel from a locked copy of the front buffer; every other mode asks
    // GDI for it through the main window's device context.
    if (SoundOptions().m_Graphic.screenMode == 2) {
        VVideo::FrontBufferLock lock;
        if (!VVideo::LockFrontBufferCopy(lock)) return false;
        // The outcome is kept in a flag instead of returning here, because the copy is locked and
        // must be unlocked on both paths. Inside the bounds the pixel lies at y * pitch + x * 4
        // bytes: with a pitch of 7680, x = 10 and y = 2 give 15360 + 40 = 15400.
        const bool inside = lock.bits && x >= 0 && y >= 0 && x < lock.width && y < lock.height;
        std::uint32_t pixel = 0;
        if (inside)
            std::memcpy(&pixel, lock.bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(lock.pitch) +
                                    static_cast<std::size_t>(x) * sizeof(std::uint32_t),
                        sizeof(pixel));
        VVideo::UnlockFrontBufferCopy();
        if (!inside) return false;
        // The top byte read from the surface is dropped and replaced by full alpha, so 0x00102030
        // becomes 0xFF102030.
        colour = 0xFF000000u | (pixel & 0x00FFFFFFu);
        return true;
    }
    HWND window = Win32Window::MainWindow();
    HDC context = GetDC(window);
    if (!context) return false;
    const COLORREF pixel = GetPixel(context, x, y);
    // The context is given back before the result is tested, so a failed read does not leak it.
    ReleaseDC(window, context);
    if (pixel == CLR_INVALID) return false;
    // A COLORREF holds red in its lowest byte, so red and blue trade places: 0x00302010 has red
    // 0x10, green 0x20 and blue 0x30 and turns into 0xFF102030.
    colour = 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(pixel)) << 16) |
             (static_cast<std::uint32_t>(GetGValue(pixel)) << 8) | GetBValue(pixel);
    return true;
}

}  // namespace

// ---- Sound tab

void OptionDialog_cl::_RefreshSoundTab() {
    const CSoundOption& s = SoundOptions().m_Sound;
    for (int channel = 0; channel < kSoundChannels; ++channel)
        SetSoundSettingSlider(channel, s.*kSoundChannelRows[channel].on, s.*kSoundChannelRows[channel].volume);
    SetSoundSettingDropdownMenu(0);
    SelectedSoundSettingDropdownMenu(0, s.muteWhenKillFocus);
}

void OptionDialog_cl::_SetBackgroundVolumeOnly() {
    GameSoundSystem& sound = GameSoundSystem::GetInstance();
    const bool audible = SoundBackgroundAudible();
    // The mute state is set on each call, also when nothing else follows. The volume is touched
    // only while the music can be heard, and only if a background event exists to receive it.
    sound.SetMuteBGM(!audible);
    if (!audible) return;
    if (VFmodEvent* bgm = sound.FindBGMEvent()) bgm->SetProgramVolume(SoundClamp(SoundOptions().GetBGSoundVolume()));
}

void OptionDialog_cl::_UpdateBackground(bool restart) {
    _SetBackgroundVolumeOnly();
    // Switching the music off merely mutes it. A restart happens only if all conditions for
    // hearing it hold, so turning the background on while the master is off starts no track.
    if (restart && SoundBackgroundAudible()) SoundRestartBackground();
}

void OptionDialog_cl::SetSoundEnabled(int channel, bool on) {
    if (channel < 0 || channel >= kSoundChannels) return;
    CSoundOption& s = SoundOptions().m_Sound;
    GameSoundSystem& sound = GameSoundSystem::GetInstance();
    // The switch is stored before anything else, since the background path takes no argument for
    // it and reads the option back through SoundBackgroundAudible.
    s.*kSoundChannelRows[channel].on = on;
    if (channel == kSoundBackground) {
        _UpdateBackground(true);
        return;
    }
    if (channel != kSoundMaster) {
        (sound.*kSoundChannelRows[channel].mute)(!on);
        return;
    }
    // The master: effects, voices, the background, then the environment.
    for (int category : {1, 2, kSoundBackground, 3}) {
        const SoundChannelRow& row = kSoundChannelRows[category];
        // The background's row has a null mute function, so it must leave the loop here before the
        // calls through the row.
        if (category == kSoundBackground) {
            _UpdateBackground(true);
            continue;
        }
        (sound.*row.mute)(!on);
        if (on && s.*row.on) SoundSetCategoryVolume(row);
    }
}

void OptionDialog_cl::SetSoundVolume(int channel, int volume) {
    if (channel < 0 || channel >= kSoundChannels) return;
    // The volume is stored as it arrives, without a range check; the clamp applies later to the
    // factor that the option manager returns. Storing comes first because the calls below read the
    // new value from the options.
    SoundOptions().m_Sound.*kSoundChannelRows[channel].volume = volume;
    if (channel == kSoundBackground) {
        _SetBackgroundVolumeOnly();
        return;
    }
    if (channel != kSoundMaster) {
        SoundSetCategoryVolume(kSoundChannelRows[channel]);
        return;
    }
    // A change of the master volume has to reach all four categories: the background by its own
    // rule, then the other three with freshly fetched factors.
    _SetBackgroundVolumeOnly();
    for (int category : {1, 2, 3}) SoundSetCategoryVolume(kSoundChannelRows[category]);
}

ScaleformListenerResult_t* OptionDialog_cl::onSoundSettingCheckToggle(VOnExternalInterfaceCall* call) {
    // Movie events that arrive while the window is not open are dropped, so they cannot alter the
    // live options.
    if (!m_bWindowOpen) return nullptr;
    SetSoundEnabled(UIArgInt(call, 0), UIArgBool(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onSoundSettingSliderChange(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    SetSoundVolume(UIArgInt(call, 0), UIArgInt(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onSoundSettingDropdownMenuChange(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    if (UIArgInt(call, 0) == 0) SoundOptions().m_Sound.muteWhenKillFocus = UIArgInt(call, 1);
    return nullptr;
}

// ---- Key-setting tab

std::wstring OptionDialog_cl::_PadText(int action) {
    std::wstring text;
    // The text is built from the stored binding on each call, so a caller that has just changed a
    // binding gets the new name. It is then cut to kKeyPadTextUnits characters if longer.
    COptionManager::FormatPadText(SoundOptions().m_Key.GetPadBinding(action), text, COptionManager::kPadDisplayNaming);
    if (text.size() > kKeyPadTextUnits) text.resize(kKeyPadTextUnits);
    return text;
}

void OptionDialog_cl::InitKeySettingInput() {
    QuillmarchPanelBase_cl* panel = UIManager::FindPanel(InGamePanel_cl::kClassName);
    // Panel, movie instance and GFx movie may each be missing. The null is passed down the chain,
    // and without a movie nothing is sent, as the array can only be created by one.
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!movie) return;
    const COptionManager& options = SoundOptions();
    Value rows;
    movie->CreateArray(&rows);
    std::uint32_t next = 0;
    for (int tab = 0; tab < COptionManager::kKeySettingTabs; ++tab) {
        const auto& list = options.GetKeySettingRows(tab);
        for (std::size_t position = 0; position < list.size(); ++position) {
            // Disabled rows are skipped, and that is why the array has its own counter. If the
            // second of three rows is disabled, elements 0 and 1 are sent with SubIndex 0 and 2,
            // so SubIndex still names the place in the full list.
            if (!list[position].enabled) continue;
            const int action = list[position].action;
            std::wstring name;
            options.m_Key.GetActionText(action, name);
            Value row;
            movie->CreateObject(&row);
            row.SetMember("Index", Value(static_cast<double>(action)));
            row.SetMember("TabIndex", Value(static_cast<double>(tab)));
            row.SetMember("SubIndex", Value(static_cast<double>(position)));
            row.SetMember("KeyName", Value(name));
            row.SetMember("KeyValue", Value(options.GetKeyText(action)));
            row.SetMember("PadValue", Value(_PadText(action)));
            row.SetMember("bEnable", Value(IsKeyRowEditable(action)));
            rows.SetElement(next++, row);
        }
    }
    InvokeRoot("InitKeySettingInput", {rows});
}

void OptionDialog_cl::ShowKeyText(int tab, int action, const std::wstring& text) {
    // The movie call takes the key and the pad text together, so the key text passed in is paired
    // with the pad text of the current binding. Other tabs, and rows out of range, show nothing.
    if (tab == kGameTab) {
        SetGameSettingInput(text, _PadText(CKeyOption::kActionCount - 1));
    } else if (tab == kKeyTab && KeyRowInRange(action)) {
        SetKeySettingInput(action, text, _PadText(action));
    }
}

void OptionDialog_cl::ShowPadText(int tab, int action, const std::wstring& text) {
    // The mirror of ShowKeyText: here the pad text is given and the key name is looked up from the
    // options.
    if (tab == kGameTab) {
        std::wstring keyName;
        SoundOptions().GetScreenShotKeyName(keyName);
        SetGameSettingInput(keyName, text);
    } else if (tab == kKeyTab && KeyRowInRange(action)) {
        SetKeySettingInput(action, SoundOptions().GetKeyText(action), text);
    }
}

ScaleformListenerResult_t* OptionDialog_cl::onKeySettingInputClick(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    const int row = UIArgInt(call, 0);
    // The second argument tells whether the field was entered or left. Leaving ends the capture
    // without looking at the row, so a bad row number cannot keep one running.
    if (!UIArgBool(call, 1)) {
        SoundOptions().ResetCapture();
        return nullptr;
    }
    if (KeyRowInRange(row)) SoundOptions().BeginKeyCapture(COptionManager::kCaptureRowMode, row);
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onKeySettingInputPadClick(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    const int row = UIArgInt(call, 0);
    if (UIArgBool(call, 1) && KeyRowInRange(row)) SoundOptions().BeginPadCapture(COptionManager::kCaptureRowMode, row);
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onKeySettingResetClick(VOnExternalInterfaceCall*) {
    if (!m_bWindowOpen) return nullptr;
    // The defaults go straight into the live key group. The tab is refreshed afterwards so that it
    // shows the restored bindings.
    SoundOptions().m_Key.LoadDefaults();
    RefreshTab(kKeyTab);
    return nullptr;
}

// ---- Chatting tab

void OptionDialog_cl::_RefreshChatTab() {
    const CChattingOption& chat = SoundOptions().m_Chat;
    for (int item = 0; item < kChatDropdowns; ++item) {
        SetChattingSettingDropdownMenu(item);
        SelectedChattingSettingDropdownMenu(item, chat.GetDropdownValue(item));
    }
    for (int entry = 0; entry < kMessageEntries; ++entry) {
        // A missing message is shown as an empty field, so text from an earlier refresh does not
        // stay behind.
        const std::wstring* message = chat.GetMessage(entry);
        SetChattingSettingMacroInput(entry, message ? *message : std::wstring());
    }
    // The first two sliders take their position from GetSliderValue, while the third sends the
    // stored font size itself.
    for (int slider = 0; slider < kChatSliders; ++slider)
        SetChattingSettingSlider(slider, slider < 2 ? chat.GetSliderValue(slider) : chat.fontSize);
    for (int entry = 0; entry < kColorEntries; ++entry) onChattingSettingColorPick(entry, chat.GetColor(entry));
}

ScaleformListenerResult_t* OptionDialog_cl::onChattingSettingDropdownMenuChange(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    const int item = UIArgInt(call, 0);
    if (item >= 0 && item < kChatDropdowns) SoundOptions().m_Chat.*kChatDropdownValues[item] = UIArgInt(call, 1);
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onChattingSettingSliderChange(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    const int item = UIArgInt(call, 0);
    if (item >= 0 && item < kChatSliders) SoundOptions().m_Chat.*kChatSliderValues[item] = UIArgInt(call, 1);
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onChattingSettingStepSliderChange(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    SoundOptions().m_Chat.SetStepValue(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onChattingSettingResetClick(VOnExternalInterfaceCall*) {
    if (!m_bWindowOpen) return nullptr;
    SoundOptions().m_Chat.LoadDefaults();
    RefreshTab(kChatTab);
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::onColorPickerConfirmClick(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    const int index = UIArgInt(call, 0);
    // A call without a second argument counts as colour 0.
    const std::uint32_t colour = call && call->m_iArgCount > 1 ? call->m_pArgs[1].GetUInt() : 0;
    // An index outside 0 to 11 stores nothing; the movie hears back either way.
    if (index >= 0 && index < kColorEntries) SoundOptions().m_Chat.SetColor(index, colour);
    onChattingSettingColorUpdate(index, colour);
    return nullptr;
}

ScaleformListenerResult_t* OptionDialog_cl::OnChattingSettingMacroInput(VOnExternalInterfaceCall* call) {
    if (!m_bWindowOpen) return nullptr;
    const int index = UIArgInt(call, 0);
    std::wstring text;
    if (call && call->m_iArgCount > 1 && call->m_pArgs[1].IsString()) {
        // The bounded conversion: never more than the buffer holds.
        wchar_t buffer[kChatInputUnits] = {};
        UIManager::UTF8ToWide(buffer, kChatInputUnits, call->m_pArgs[1].GetString().c_str());
        text = buffer;
    } else {
        // An argument that is absent or not a string goes through the general helper, with a limit
        // one below the buffer size used above.
        text = UIArgText(call, 1, kChatInputUnits - 1);
    }
    const bool cut = text.size() > CChattingOption::kMessageLimit;
    if (cut) text.resize(CChattingOption::kMessageLimit);

    InGamePanel_cl* owner = _Owner();
    // The word filter belongs to the chat window. If the panel or that window is missing, the text
    // is stored unfiltered.
    const auto* chatWindow = owner ? owner->GetDialogAs<ChattingDialog_cl>(kChatWindowIndex) : nullptr;
    // The filter gets a copy, because it may rewrite what it is given; the text stored further
    // down is the player's own, cut to the limit at most.
    std::wstring filtered = text;
    if (chatWindow && chatWindow->FilterBadWords(filtered)) {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        if (!box) return nullptr;
        MessageBoxRequest request;
        request.m_sTitle = GetUITextW(kChatBannedTitle);
        request.m_sBody = GetUITextW(kChatBannedBody);
        request.m_iBoxId = -1;
        request.m_sButton[0] = GetUITextW(kChatOkText);
        if (request.m_sButton[0].empty()) request.m_sButton[0] = L"OK";
        // The field shows the stored message again, whatever the answer.
        request.m_Callback = [index](int) {
            // The answer may come after the window has gone, so the callback captures only the
            // index and looks the window up anew instead of holding a pointer to this one.
            InGamePanel_cl* panel = GetInGamePanel();
            auto* window = panel ? panel->GetDialogAs<OptionDialog_cl>(kWindowIndex) : nullptr;
            if (!window) return;
            const std::wstring* stored = SoundOptions().m_Chat.GetMessage(index);
            window->SetChattingSettingMacroInput(index, stored ? *stored : std::wstring());
        };
        box->OpenMessageBox(std::move(request));
        return nullptr;
    }
    _StoreMacro(index, text, cut);
    return nullptr;
}

void OptionDialog_cl::_StoreMacro(int index, const std::wstring& text, bool cut) {
    CChattingOption& chat = SoundOptions().m_Chat;
    // An index with no stored message is ignored, and so is text equal to what is already there.
    if (const std::wstring* stored = chat.GetMessage(index); stored && *stored != text) {
        // One running index covers both lists: the auto words come first and the macros follow. If
        // there were 10 auto words, index 12 would be macro 2.
        if (index < CChattingOption::kAutoWordCount) chat.SetAutoWordMessage(index, text);
        else chat.SetMacroMessage(index - CChattingOption::kAutoWordCount, text);
    }
    // The field still holds the longer text the player typed, so the shortened one is sent back.
    // This happens even when the stored message did not change.
    if (cut) SetChattingSettingMacroInput(index, text);
}

ScaleformListenerResult_t* OptionDialog_cl::onColorPickerClick(VOnExternalInterfaceCall*) {
    const VMousePC& mouse = VInputManagerPC::GetMouse();
    std::uint32_t colour = 0;
    // If no pixel can be read, the picker keeps the colour it had.
    if (!PickScreenColour(static_cast<int>(mouse.GetX()), static_cast<int>(mouse.GetY()), colour)) return nullptr;
    if (GetRootValue()) SetColorPickerColor(colour);
    return nullptr;
}
