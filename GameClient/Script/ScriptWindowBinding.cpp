// The script classes of the windows: the window base, the dialog base, the
// in-game panel with its script timers, and the seven dialogs the tutorial
// and quest scripts drive. Windows are looked up in the panel on every
// call and handed out as not owned; a window kept by a script after the
// panel released it no longer resolves. The seven dialogs' own operations
// belong to their windows' work, not built yet: each records its call
// (Script/ScriptHookJournal.h).
#include <cstdint>
#include <string>

#include "Engine/VString.h"
#include "GameObject/Npc/CNpc.h"
#include "Script/QuillmarchTypes.h"
#include "Script/ScriptHookJournal.h"
#include "Script/ScriptModule.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Quest/CinemaTalkDialog_cl.h"
#include "UI/Dialog/Hud/LargeHelpPopupDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Events/TutorialDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"

// Lets scripts find the game's windows through the panel and operate them. A getter looks the
// window up with WindowAt and hands Lua its dialog-base address under a type of its own for each
// window. The dialog functions turn that address back into the base, check the real class with
// dynamic_cast and only then call the window. Those that do any work write a journal line first,
// so the call is on record even when the check fails. Timers and notices go straight to the panel.
// The ScriptClass objects at the end link the row tables into a chain of bases.
template <>
struct ScriptBind::ScriptEnumName<eINVEN_TYPE> {
    static constexpr const char* kName = "eINVEN_TYPE";
};

using namespace ScriptBind;

namespace {

// Gives every window its own type at compile time, so a function for one dialog does not accept
// another's by mistake. The type only labels the pointer; no ScriptDialog object is built here.
template <QmType T>
using Dlg = ScriptDialog<T>;
// Undoes the cast made in PnGetWindow. The address behind a Dlg is that of a
// QuillmarchDialogBase_cl, so it must return to that type before any dynamic_cast. Casting
// straight to a concrete window would skip the class check and could give a wrong address if the
// base does not lie at the window's start.
template <QmType T>
QuillmarchDialogBase_cl* DialogOf(Dlg<T>& d) {
    return reinterpret_cast<QuillmarchDialogBase_cl*>(&d);
}
// For journal lines only: formatting a null pointer with %s is undefined, so null is written as
// "(nil)".
const char* Text(const char* s) { return s ? s : "(nil)"; }

// ---- QuillmarchUIBase_cl ----

const char* UiGetClassName(QuillmarchUIBase_cl& ui) { return ui.GetClassName(); }
void UiSetSize(QuillmarchUIBase_cl& ui, int width, int height) { ui.SetSize(width, height); }
void UiGetSize(QuillmarchUIBase_cl& ui, ScriptIntCell& width, ScriptIntCell& height) {
    // Both sizes return through the script's cells, which the window fills by reference; the
    // function itself has no result.
    ui.GetSize(width.value, height.value);
}
void UiSetVisible(QuillmarchUIBase_cl& ui, bool visible) { ui.SetVisible(visible); }
// A dialog answers its open flag (its IsVisible), another window its movie.
bool UiGetVisible(QuillmarchUIBase_cl& ui) { return ui.IsVisible(); }
bool UiIsTextFocus(QuillmarchUIBase_cl& ui) { return ui.IsInputTextFocused(); }
bool UiIsInRect(QuillmarchUIBase_cl& ui) { return ui.IsMouseOver(); }
void UiSetEnable(QuillmarchUIBase_cl& ui, bool enable) { ui.SetEnable(enable); }
bool UiGetEnable(QuillmarchUIBase_cl& ui) { return ui.IsEnabled(); }

// The dialogs inherit these rows, so SetVisible or GetSize need not be repeated in their own
// tables.
const ScriptMethodRow kUIBaseMethods[] = {
    {"GetClassName", Method<"GetClassName", &UiGetClassName>::Thunk},
    {"SetSize", Method<"SetSize", &UiSetSize>::Thunk},
    {"GetSize", Method<"GetSize", &UiGetSize>::Thunk},
    {"SetVisible", Method<"SetVisible", &UiSetVisible>::Thunk},
    {"GetVisible", Method<"GetVisible", &UiGetVisible>::Thunk},
    {"IsTextFocus", Method<"IsTextFocus", &UiIsTextFocus>::Thunk},
    {"IsInRect", Method<"IsInRect", &UiIsInRect>::Thunk},
    {"SetEnable", Method<"SetEnable", &UiSetEnable>::Thunk},
    {"GetEnable", Method<"GetEnable", &UiGetEnable>::Thunk},
};

// ---- QuillmarchDialogBase_cl ----

void DbDialogToggle(QuillmarchDialogBase_cl& d) {
    // The open flag alone picks the direction. Open receives null, so a script's toggle hands the
    // window nothing to open with.
    if (d.IsOpen())
        d.Close();
    else
        d.Open(nullptr);
}
VUserInterfaceItem* DbSearchItemFromScaleformIndex(QuillmarchDialogBase_cl& d, int index) {
    return d.SearchItemFromScaleformIndex(index);
}

const ScriptMethodRow kDialogBaseMethods[] = {
    {"DialogToggle", Method<"DialogToggle", &DbDialogToggle>::Thunk},
    {"SearchItemFromScaleformIndex", Method<"SearchItemFromScaleformIndex", &DbSearchItemFromScaleformIndex>::Thunk},
};

// ---- InGamePanel_cl ----

constexpr int kTutorialIndex = 14;
// Positions of the windows in the panel's dialog list. Each is paired with a window type in a
// QM_GETTER row, and the cast in PnGetWindow does not compare the two, so an index and its type
// have to change together.
constexpr int kQuestAlarmIndex = InGameWindowIndex::kQuestAlarm;
constexpr int kLargeHelpPopupIndex = 48;
constexpr int kQuickSlotIndex = InGameWindowIndex::kQuickSlot;
constexpr int kChattingIndex = InGameWindowIndex::kChatting;
constexpr int kCinemaTalkIndex = 11;
constexpr int kQuickMenuIndex = InGameWindowIndex::kQuickMenu;

// The window under the index: null outside 0 to 105 and once released.
QuillmarchDialogBase_cl* WindowAt(const InGamePanel_cl& panel, int index) {
    // The range is tested before the panel is asked: 0 and 105 pass, while -1 and 106 give null.
    if (index < 0 || index >= InGamePanel_cl::kDialogCount) return nullptr;
    // The dynamic_cast yields null both for an empty place and for a window that is not a dialog,
    // so callers need a single null test.
    return dynamic_cast<QuillmarchDialogBase_cl*>(panel.GetDialog(index));
}
template <QmType T, int Index>
Dlg<T>* PnGetWindow(InGamePanel_cl& panel) {
    // Only relabels the pointer, and null stays null. Whether the window really is of type T is
    // settled later, by the dynamic_cast in the dialog's own functions.
    return reinterpret_cast<Dlg<T>*>(WindowAt(panel, Index));
}

const char* PnGetClassName(InGamePanel_cl& panel) { return panel.GetClassName(); }
// The window comes back as the dialog base. The getters further down are what give a script the
// concrete type and its rows.
QuillmarchDialogBase_cl* PnGetDialog(InGamePanel_cl& panel, int index) { return WindowAt(panel, index); }
void PnSetVisibleDialog(InGamePanel_cl& panel, int index, bool visible) {
    // An index without a window is ignored, with no error to the script.
    if (QuillmarchDialogBase_cl* d = WindowAt(panel, index)) d->SetVisible(visible);
}
void PnToggle(InGamePanel_cl& panel, int index, CNpc* npc) {
    // WindowAt serves purely as a guard here: the panel gets the index, not the window, and never
    // sees one outside the range or without a dialog.
    if (!WindowAt(panel, index)) return;
    panel.ToggleForNpc(index, npc);
}
// The panel chooses the window by kind, so the index check of WindowAt plays no part.
QuillmarchDialogBase_cl* PnSearchDialog(InGamePanel_cl& panel, eINVEN_TYPE kind) { return panel.SearchDialog(kind); }

// The panel's notice: "SetNotics" with an empty first text and the message.
void ShowNotice(InGamePanel_cl& panel, const std::wstring& text) { panel.InvokeRoot("SetNotics", {std::wstring(), text}); }
void PnNoticeMessage(InGamePanel_cl& panel, VString text) {
    // The script's text is multibyte while the panel's notice takes wide text, so it is converted
    // before it is passed on.
    ShowNotice(panel, UIManager::MultiByteToWString(text.AsChar()));
}
void PnShowHelpText(InGamePanel_cl& panel, int textId) { panel.ShowHelpText(textId); }

// Wraps whatever value the panel answers; the nil case exists only in AddTimerEx.
ScriptTimerHandle PnAddTimer(InGamePanel_cl& panel, int id, float seconds) { return {panel.AddTimer(id, seconds)}; }
std::uint32_t PnAddTimerExHandle(InGamePanel_cl& panel, const char* name, float seconds) {
    // A null name becomes an empty one. The raw number is returned so that PnAddTimerEx can look
    // for 0 before it builds a handle.
    return panel.AddTimerEx(name ? name : "", seconds);
}
// The convention, then the timer's value, or nil while a pass runs (the
// timer is still added at the pass's end).
int PnAddTimerEx(lua_State* L) {
    if (Method<"AddTimerEx", &PnAddTimerExHandle>::Impl(L) < 0) return lua_error(L);
    // The handle makes a short trip through a Lua number. With Lua's usual double, every 32-bit
    // value survives that exactly.
    const auto handle = static_cast<std::uint32_t>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    // A handle of 0 stands for "no value yet", so a script must be ready for nil and must not read
    // it as a failure to add the timer.
    if (handle == 0) {
        lua_pushnil(L);
        return 1;
    }
    VScriptObjectRecord* rec = PushValueSlot<ScriptTimerHandle>(L);
    // Placement new builds the handle inside the storage that the record already points to.
    // Assigning a newly allocated object to the address would abandon that storage.
    new (rec->address) ScriptTimerHandle{handle};
    return 1;
}
void PnRemoveTimer(InGamePanel_cl& panel, int id) { panel.RemoveTimer(id); }
void PnClearAllTimers(InGamePanel_cl& panel) { panel.ClearAllTimers(); }
void PnShowTutorialEndButton(InGamePanel_cl& panel, bool show) { panel.ShowTutorialEndButton(show); }
void PnCheckShowTutorialEndButton(InGamePanel_cl& panel) { panel.CheckShowTutorialEndButton(); }

// Writes the name once and uses it for both the row and the error texts, so the two cannot drift
// apart. Type and index are template arguments, which makes each getter a separate function
// without a body of its own to maintain.
#define QM_GETTER(NAME, TYPE, INDEX) {#NAME, Method<#NAME, &PnGetWindow<QmType::TYPE, INDEX>>::Thunk}
// GetClassName has its own row because the panel's class names no base to inherit it from.
const ScriptMethodRow kPanelMethods[] = {
    {"GetClassName", Method<"GetClassName", &PnGetClassName>::Thunk},
    {"GetDialog", Method<"GetDialog", &PnGetDialog>::Thunk},
    {"SetVisibleDialog", Method<"SetVisibleDialog", &PnSetVisibleDialog>::Thunk},
    {"Toggle", Method<"Toggle", &PnToggle>::Thunk},
    {"SearchDialog", Method<"SearchDialog", &PnSearchDialog>::Thunk},
    {"NoticeMessage", Method<"NoticeMessage", &PnNoticeMessage>::Thunk},
    // Its count and type errors name "NoticeMessage".
    {"ShowHelpText", Method<"NoticeMessage", &PnShowHelpText>::Thunk},
    {"AddTimer", Method<"AddTimer", &PnAddTimer>::Thunk},
    {"AddTimerEx", PnAddTimerEx},
    {"RemoveTimer", Method<"RemoveTimer", &PnRemoveTimer>::Thunk},
    {"ClearAllTimers", Method<"ClearAllTimers", &PnClearAllTimers>::Thunk},
    {"CheckShowTutorialEndButton", Method<"CheckShowTutorialEndButton", &PnCheckShowTutorialEndButton>::Thunk},
    {"ShowTutorialEndButton", Method<"ShowTutorialEndButton", &PnShowTutorialEndButton>::Thunk},
    QM_GETTER(GetTutorialDialog, TutorialDialog_cl, kTutorialIndex),
    QM_GETTER(GetQuestAlramDialog, QuestAlramDialog_cl, kQuestAlarmIndex),
    QM_GETTER(GetTutorialLargePopupDialog, LargeHelpPopupDialog_cl, kLargeHelpPopupIndex),
    QM_GETTER(GetQuickSlotDialog_cl, QuickSlotDialog_cl, kQuickSlotIndex),
    QM_GETTER(GetChattingDialog_cl, ChattingDialog_cl, kChattingIndex),
    QM_GETTER(GetCinemaTalkDialog, CinemaTalkDialog_cl, kCinemaTalkIndex),
    QM_GETTER(GetQuickMenuDialog_cl, QuickMenuDialog_cl, kQuickMenuIndex),
};
#undef QM_GETTER

// ---- the seven dialogs: hooks ----

using Tutorial = Dlg<QmType::TutorialDialog_cl>;
// Gives null when the window is of another class, and the functions below then skip the call.
TutorialDialog_cl* TutorialOf(Tutorial& window) { return dynamic_cast<TutorialDialog_cl*>(DialogOf(window)); }
void TdShowControlTutorial(Tutorial& t, int kind) {
    // Recorded before the class is checked, so the journal tells what the script asked for, not
    // whether the window acted on it.
    ScriptHookJournal::Record("TutorialDialog_cl.ShowControlTutorial %d", kind);
    if (TutorialDialog_cl* window = TutorialOf(t)) window->ShowControlTutorial(kind);
}
void TdHideControlTutorial(Tutorial& t) {
    ScriptHookJournal::Record("TutorialDialog_cl.HideControlTutorial");
    if (TutorialDialog_cl* window = TutorialOf(t)) window->HideControlTutorial();
}
void TdSmallPopupVideo(Tutorial& t, int kind, int first, int second, const char* video) {
    // The journal gets the readable form of the video name, while the window gets the pointer as
    // it came, null included, and has to cope with it.
    ScriptHookJournal::Record("TutorialDialog_cl.ShowTutorialSmallPopup %d %d %d %s", kind, first, second,
                              Text(video));
    if (TutorialDialog_cl* window = TutorialOf(t)) window->ShowTutorialSmallPopup(kind, first, second, video);
}
// Forwards with a null video, so both forms share one path and one journal format: arguments 1, 2,
// 3 are recorded as "TutorialDialog_cl.ShowTutorialSmallPopup 1 2 3 (nil)".
void TdSmallPopup(Tutorial& t, int kind, int first, int second) { TdSmallPopupVideo(t, kind, first, second, nullptr); }
void TdHideTutorialSmallPopup(Tutorial& t) {
    ScriptHookJournal::Record("TutorialDialog_cl.HideTutorialSmallPopup");
    if (TutorialDialog_cl* window = TutorialOf(t)) window->HideTutorialSmallPopup();
}
// Does nothing, as the window's own operation does.
void TdSetTutorial(Tutorial&, int) {}
void TdSetTutorialNotics(Tutorial& t, int textId) {
    ScriptHookJournal::Record("TutorialDialog_cl.SetTutorialNotics %d", textId);
    if (TutorialDialog_cl* window = TutorialOf(t)) window->SetTutorialNotics(textId);
}
void TdDeleteTutorialNotics(Tutorial& t) {
    ScriptHookJournal::Record("TutorialDialog_cl.DeleteTutorialNotics");
    if (TutorialDialog_cl* window = TutorialOf(t)) window->DeleteTutorialNotics();
}
// Accepts its number and does nothing; unlike its neighbours it leaves no journal line either.
void TdShowTutorialFlash(Tutorial&, int) {}
void TdSetCasualRaidNotice(Tutorial& t, int textId, float seconds) {
    // The %g conversion expects a double, hence the cast; 2.5 seconds is written as "2.5".
    ScriptHookJournal::Record("TutorialDialog_cl.SetCasualRaidNotice %d %g", textId, static_cast<double>(seconds));
    if (TutorialDialog_cl* window = TutorialOf(t)) window->SetCasualRaidNotice(textId, seconds);
}
void TdSetCasualRaidNoticeEx(Tutorial& t, int textId, float seconds, int speakerMode, const char* portrait, int value) {
    // As with the popup's video, only the journal sees "(nil)" for a missing portrait; the window
    // receives the null itself.
    ScriptHookJournal::Record("TutorialDialog_cl.SetCasualRaidNoticeEx %d %g %d %s %d", textId,
                              static_cast<double>(seconds), speakerMode, Text(portrait), value);
    if (TutorialDialog_cl* window = TutorialOf(t))
        window->SetCasualRaidNoticeEx(textId, seconds, speakerMode, portrait, value);
}

// ShowTutorialSmallPopup has two candidates, told apart by the argument list: three numbers, or
// three numbers and a video text.
const ScriptMethodRow kTutorialMethods[] = {
    {"ShowControlTutorial", Method<"ShowControlTutorial", &TdShowControlTutorial>::Thunk},
    {"HideControlTutorial", Method<"HideControlTutorial", &TdHideControlTutorial>::Thunk},
    {"ShowTutorialSmallPopup", Overload<Method<"ShowTutorialSmallPopup", &TdSmallPopup>,
                                        Method<"ShowTutorialSmallPopup", &TdSmallPopupVideo>>::Thunk},
    {"HideTutorialSmallPopup", Method<"HideTutorialSmallPopup", &TdHideTutorialSmallPopup>::Thunk},
    {"SetTutorial", Method<"SetTutorial", &TdSetTutorial>::Thunk},
    {"SetTutorialNotics", Method<"SetTutorialNotics", &TdSetTutorialNotics>::Thunk},
    {"DeleteTutorialNotics", Method<"DeleteTutorialNotics", &TdDeleteTutorialNotics>::Thunk},
    {"ShowTutorialFlash", Method<"ShowTutorialFlash", &TdShowTutorialFlash>::Thunk},
    {"SetCasualRaidNotice", Method<"SetCasualRaidNotice", &TdSetCasualRaidNotice>::Thunk},
    {"SetCasualRaidNoticeEx", Method<"SetCasualRaidNoticeEx", &TdSetCasualRaidNoticeEx>::Thunk},
};

void LpOpenPopup(Dlg<QmType::LargeHelpPopupDialog_cl>& window, int kind) {
    ScriptHookJournal::Record("LargeHelpPopupDialog_cl.OpenPopup %d", kind);
    // The same step as DialogOf, written out: back to the dialog base first, then the checked cast
    // to the concrete window.
    auto* dialog = reinterpret_cast<QuillmarchDialogBase_cl*>(&window);
    if (auto* popup = dynamic_cast<LargeHelpPopupDialog_cl*>(dialog)) popup->OpenPopup(kind);
}
void QaOnWarp(Dlg<QmType::QuestAlramDialog_cl>& window, int destination) {
    ScriptHookJournal::Record("QuestAlramDialog_cl.OnWarp %d", destination);
    auto* dialog = reinterpret_cast<QuillmarchDialogBase_cl*>(&window);
    // The window takes an unsigned number, so a destination of -1 reaches it as 4294967295 while
    // the journal shows -1.
    if (auto* alarm = dynamic_cast<QuestAlramDialog_cl*>(dialog)) alarm->OnWarp(static_cast<std::uint32_t>(destination));
}
void QsSetHotKeyUseToggle(Dlg<QmType::QuickSlotDialog_cl>& window, bool on) {
    ScriptHookJournal::Record("QuickSlotDialog_cl.SetHotKeyUseToggle %d", on ? 1 : 0);
    auto* dialog = reinterpret_cast<QuillmarchDialogBase_cl*>(&window);
    if (auto* bar = dynamic_cast<QuickSlotDialog_cl*>(dialog)) bar->SetHotKeyUseToggle(on);
}
void ChSetChattingUseToggle(Dlg<QmType::ChattingDialog_cl>& window, bool on) {
    ScriptHookJournal::Record("ChattingDialog_cl.SetChattingUseToggle %d", on ? 1 : 0);
    if (auto* chat = dynamic_cast<ChattingDialog_cl*>(DialogOf(window))) chat->SetChattingUseToggle(on);
}
void CtLoadCinemaTalk(Dlg<QmType::CinemaTalkDialog_cl>& window, const char* file) {
    ScriptHookJournal::Record("CinemaTalkDialog_cl.LoadCinemaTalk %s", Text(file));
    // A null file reaches the window as an empty text. The journal still writes "(nil)", so the
    // two cases can be told apart there.
    if (auto* talk = dynamic_cast<CinemaTalkDialog_cl*>(DialogOf(window))) talk->LoadCinemaTalk(file ? file : "");
}
void CtPlay(Dlg<QmType::CinemaTalkDialog_cl>& window, int id) {
    ScriptHookJournal::Record("CinemaTalkDialog_cl.Play %d", id);
    if (auto* talk = dynamic_cast<CinemaTalkDialog_cl*>(DialogOf(window))) talk->Play(id);
}
// Scripts find this operation by the exact spelling RamdomPlay in the row, so correcting the name
// would break their calls.
void CtRamdomPlay(Dlg<QmType::CinemaTalkDialog_cl>& window, int id) {
    ScriptHookJournal::Record("CinemaTalkDialog_cl.RamdomPlay %d", id);
    if (auto* talk = dynamic_cast<CinemaTalkDialog_cl*>(DialogOf(window))) talk->RamdomPlay(id);
}
void QmSetQuickMenuToggleUI(Dlg<QmType::QuickMenuDialog_cl>& menu, bool on) {
    ScriptHookJournal::Record("QuickMenuDialog_cl.SetQuickMenuToggleUI %d", on ? 1 : 0);
    if (auto* dialog = dynamic_cast<QuickMenuDialog_cl*>(DialogOf(menu))) dialog->SetQuickMenuToggleUI(on);
}

// Even a table with one row has to stay an array, because the class macro below works out its row
// count with sizeof.
const ScriptMethodRow kLargeHelpPopupMethods[] = {{"OpenPopup", Method<"OpenPopup", &LpOpenPopup>::Thunk}};
const ScriptMethodRow kQuestAlarmMethods[] = {{"OnWarp", Method<"OnWarp", &QaOnWarp>::Thunk}};
const ScriptMethodRow kQuickSlotMethods[] = {
    {"SetHotKeyUseToggle", Method<"SetHotKeyUseToggle", &QsSetHotKeyUseToggle>::Thunk}};
const ScriptMethodRow kChattingMethods[] = {
    {"SetChattingUseToggle", Method<"SetChattingUseToggle", &ChSetChattingUseToggle>::Thunk}};
const ScriptMethodRow kCinemaTalkMethods[] = {
    {"LoadCinemaTalk", Method<"LoadCinemaTalk", &CtLoadCinemaTalk>::Thunk},
    {"Play", Method<"Play", &CtPlay>::Thunk},
    {"RamdomPlay", Method<"RamdomPlay", &CtRamdomPlay>::Thunk},
};
const ScriptMethodRow kQuickMenuMethods[] = {
    {"SetQuickMenuToggleUI", Method<"SetQuickMenuToggleUI", &QmSetQuickMenuToggleUI>::Thunk}};

// Two links of the chain: the seven windows name the dialog base, and the dialog base names the UI
// base.
const char* const kUIBases[] = {"QuillmarchUIBase_cl *"};
const char* const kDialogBases[] = {"QuillmarchDialogBase_cl *"};

}  // namespace

// For TutorialDialog_cl this defines g_scriptClass_TutorialDialog_cl with the script name
// "TutorialDialog_cl". The null constructor and deleter mean that scripts can neither create nor
// free a window. The base count is fixed at 1, so a second name added to a base list would go
// unnoticed until that number is changed.
#define QM_WINDOW_CLASS(NAME, METHODS, BASES)                                                                   \
    ScriptClass g_scriptClass_##NAME{#NAME,   nullptr, nullptr, nullptr, METHODS, sizeof(METHODS) / sizeof(METHODS[0]), \
                                     nullptr, 0,       BASES,   1};
// A call such as GetVisible on a tutorial window is found two steps up, through the dialog base to
// QuillmarchUIBase_cl.
QM_WINDOW_CLASS(QuillmarchDialogBase_cl, kDialogBaseMethods, kUIBases)
QM_WINDOW_CLASS(TutorialDialog_cl, kTutorialMethods, kDialogBases)
QM_WINDOW_CLASS(LargeHelpPopupDialog_cl, kLargeHelpPopupMethods, kDialogBases)
QM_WINDOW_CLASS(QuestAlramDialog_cl, kQuestAlarmMethods, kDialogBases)
QM_WINDOW_CLASS(QuickSlotDialog_cl, kQuickSlotMethods, kDialogBases)
QM_WINDOW_CLASS(ChattingDialog_cl, kChattingMethods, kDialogBases)
QM_WINDOW_CLASS(CinemaTalkDialog_cl, kCinemaTalkMethods, kDialogBases)
QM_WINDOW_CLASS(QuickMenuDialog_cl, kQuickMenuMethods, kDialogBases)
#undef QM_WINDOW_CLASS
ScriptClass g_scriptClass_QuillmarchUIBase_cl{"QuillmarchUIBase_cl", nullptr, nullptr, nullptr, kUIBaseMethods,
                                              sizeof(kUIBaseMethods) / sizeof(kUIBaseMethods[0]), nullptr, 0,
                                              nullptr, 0};
// Like the windows, the panel has no constructor or deleter for scripts. It names no base either,
// so SetVisible and the other UI base rows are not available on it.
ScriptClass g_scriptClass_InGamePanel_cl{"InGamePanel_cl", nullptr, nullptr, nullptr, kPanelMethods,
                                         sizeof(kPanelMethods) / sizeof(kPanelMethods[0]), nullptr, 0, nullptr, 0};
