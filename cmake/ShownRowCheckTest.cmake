# The shown-row check (tools/ShownRowCheck) against small planted trees:
# each case copies the message box and the text helpers of the client (the
# look-ups' callers the check follows), plants one window file, runs the
# check against the sample's tables and compares the outcome; a failing case
# must name its planted id.
#   cmake -DQM_CHECK=<ShownRowCheck> -DQM_SOURCE=<tree> -DQM_WORK=<dir> -P cmake/ShownRowCheckTest.cmake
cmake_minimum_required(VERSION 3.20)

if(NOT QM_CHECK OR NOT QM_SOURCE OR NOT QM_WORK)
  message(FATAL_ERROR "ShownRowCheckTest: set QM_CHECK, QM_SOURCE and QM_WORK")
endif()

# The client files every planted tree holds, as they stand.
set(copied
  GameClient/UI/Dialog/System/MessageBoxDialog_cl.h
  GameClient/UI/Dialog/System/MessageBoxDialog_cl.cpp
  GameClient/UI/Framework/UIText.h
  GameClient/UI/Framework/UIText.cpp)

set(box "MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()%")

# A chat window reached as the client reaches it: through a port whose
# function the window's port overrides (the port's own default does
# nothing), a window look-up that returns a pointer, a neighbour and a
# presentation whose installed implementations pass the id to the window.
# The window has a function of the port's name too, so the name alone does
# not tell which class a call reaches.
set(planted_chat [==[#pragma once
#include <cstdint>
#include "UI/Framework/UIText.h"
class PlantedChat {
public:
    void AddSystemMessage(std::uint32_t textId) { m_Last = GetUITextW(textId); }
private:
    std::wstring m_Last;
};
class PlantedPanel {
public:
    template <class T>
    T* GetDialogAs(int index) const { return static_cast<T*>(m_Dialogs[index]); }
private:
    void* m_Dialogs[16] = {};
};
template <class T>
T* FindPlantedDialog() { return nullptr; }
class IPlantedChatPort {
public:
    virtual ~IPlantedChatPort() = default;
    virtual void AddSystemMessage(std::uint32_t textId) {}
};
IPlantedChatPort& PlantedChatPort();
class PlantedChatPortOfWindow final : public IPlantedChatPort {
public:
    explicit PlantedChatPortOfWindow(PlantedChat& window) : m_Window(window) {}
    void AddSystemMessage(std::uint32_t textId) override { m_Window.AddSystemMessage(textId); }
private:
    PlantedChat& m_Window;
};
class IPlantedWorld {
public:
    virtual ~IPlantedWorld() = default;
    virtual void ChatSystemMessage(int textId) = 0;
};
class BuiltInPlantedWorld final : public IPlantedWorld {
public:
    void ChatSystemMessage(int textId) override {
        if (auto* chat = FindPlantedDialog<PlantedChat>()) chat->AddSystemMessage(textId);
    }
};
inline IPlantedWorld& PlantedWorld() {
    static BuiltInPlantedWorld world;
    return world;
}
class IPlantedPresentation {
public:
    virtual ~IPlantedPresentation() = default;
    virtual void AddSystemMessage(std::uint32_t textId) = 0;
};
class InstalledPlantedPresentation : public IPlantedPresentation {
public:
    void AddSystemMessage(std::uint32_t textId) override {
        if (auto* chat = FindPlantedDialog<PlantedChat>()) chat->AddSystemMessage(textId);
    }
};
IPlantedPresentation* PlantedPresentation();
]==])

# case name | planted file | its text ("%" for ";", "\n" for a line break)
# | what the check must name (or "pass")
set(cases
  "nothing-planted|GameClient/UI/Dialog/Planted.cpp|void Show() { ${box} if (box) box->ShowMessageBox(18071, 18071, nullptr)% }|pass"
  "named-constant|GameClient/UI/Dialog/Planted.cpp|constexpr int kPlantedBox = 64991%\nvoid Show() { ${box} if (box) box->ShowMessageBox(kPlantedBox, kPlantedBox, nullptr)% }|box 64991"
  "literal-at-the-call|GameClient/UI/Dialog/Planted.cpp|void Show() { ${box} if (box) box->ShowMessageBox(64992, 64992, nullptr)% }|box 64992"
  "table-of-ids|GameClient/UI/Dialog/Planted.cpp|constexpr int kBoxes[] = {18071, 64993}%\nvoid Show(int i) { ${box} if (box) box->ShowMessageBox(kBoxes[i], kBoxes[i], nullptr)% }|box 64993"
  "table-of-structs|GameClient/UI/Dialog/Planted.cpp|struct PlantedRule { int kind% int refusal% }%\nconstexpr PlantedRule kRules[] = {{1, 18071}, {2, 64994}}%\nconst PlantedRule* RuleOf(int kind) { for (const PlantedRule& r : kRules) if (r.kind == kind) return &r% return nullptr% }\nvoid Show(int kind) { ${box} if (const PlantedRule* r = RuleOf(kind)) box->ShowMessageBox(r->refusal, r->refusal, nullptr)% }|box 64994"
  "window-helper|GameClient/UI/Dialog/Planted.cpp|namespace {\nvoid PlantedBox(int id) { ${box} if (box) box->ShowMessageBox(id, id, nullptr)% }\n}\nvoid Show() { PlantedBox(64995)% }|box 64995"
  "text-constant|GameClient/UI/Dialog/Planted.cpp|constexpr std::uint32_t kPlantedText = 64996%\nstd::wstring Label() { return GetUITextW(kPlantedText)% }|text 64996"
  "movie-list|GameClient/UI/Dialog/Planted.cpp|void SendTexts(VScaleformValueArg& args) { for (std::uint32_t id : {10u, 64997u}) args.Add(GetUITextW(id).c_str())% }|text 64997"
  "reserved-box|GameClient/UI/Dialog/Planted.cpp|void Show() { ${box} MessageBoxParam param% param.m_iMessageId = 64998% if (box) box->ReserveMessageBoxRecord(param)% }|box 64998"
  "class-constant-in-a-header|GameClient/UI/Dialog/Planted.cpp|#include \"UI/Dialog/Planted.h\"\nvoid PlantedWindow::Show() { ${box} if (box) box->ShowMessageBox(kRefusalBox, kRefusalBox, nullptr)% }|box 64999"
  "call-on-a-port|GameClient/UI/Dialog/Planted.cpp|#include \"UI/Dialog/PlantedChat.h\"\nvoid Refuse() { PlantedChatPort().AddSystemMessage(64980)% }|text 64980"
  "call-on-a-returned-pointer|GameClient/UI/Dialog/Planted.cpp|#include \"UI/Dialog/PlantedChat.h\"\nvoid Refuse(PlantedPanel* panel) { if (auto* chat = panel ? panel->GetDialogAs<PlantedChat>(9) : nullptr) chat->AddSystemMessage(64981)% }|text 64981"
  "call-on-a-neighbour|GameClient/UI/Dialog/Planted.cpp|#include \"UI/Dialog/PlantedChat.h\"\nvoid Refuse() { PlantedWorld().ChatSystemMessage(64982)% }|text 64982"
  "call-on-a-presentation|GameClient/UI/Dialog/Planted.cpp|#include \"UI/Dialog/PlantedChat.h\"\nvoid Refuse() { IPlantedPresentation* presentation = PlantedPresentation()% if (presentation) presentation->AddSystemMessage(64983)% }|text 64983"
  "name-used-again|GameClient/UI/Dialog/Planted.cpp|#include \"UI/Dialog/PlantedChat.h\"\nvoid Refuse(PlantedPanel& panel, int first) { if (const int chat = first) (void)chat% PlantedChat* chat = panel.GetDialogAs<PlantedChat>(9)% if (chat) chat->AddSystemMessage(64984)% }|text 64984"
  "box-without-its-text|tables|key=64988 titleTextId=11 bodyTextId=64989 buttonTextId[0]=10|text 64989"
  "key-twice|tables|key=10 text=\"OK again\"|key 10 on lines")

set(failures 0)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 planted)
  list(GET parts 2 text)
  list(GET parts 3 expected)
  set(tree "${QM_WORK}/${name}")
  file(REMOVE_RECURSE "${tree}")
  foreach(f IN LISTS copied)
    configure_file("${QM_SOURCE}/${f}" "${tree}/${f}" COPYONLY)
  endforeach()
  file(COPY "${QM_SOURCE}/sample/tables/tb_UI_PopUp.txt" "${QM_SOURCE}/sample/tables/tb_UI_String.txt"
       DESTINATION "${tree}/tables")
  string(REPLACE "\\n" "\n" text "${text}")
  string(REPLACE "%" ";" text "${text}")
  if(planted STREQUAL "tables")
    # A row planted into the tables' copy (the box table's or the text table's).
    if(text MATCHES "^key=[0-9]+ text=")
      file(APPEND "${tree}/tables/tb_UI_String.txt" "${text}\n")
    else()
      file(APPEND "${tree}/tables/tb_UI_PopUp.txt" "${text}\n")
    endif()
  else()
    file(WRITE "${tree}/${planted}" "// planted\n#include \"UI/Dialog/System/MessageBoxDialog_cl.h\"\n#include \"UI/Framework/UIText.h\"\n${text}\n")
  endif()
  file(WRITE "${tree}/GameClient/UI/Dialog/PlantedChat.h" "${planted_chat}")
  if(name STREQUAL "class-constant-in-a-header")
    file(WRITE "${tree}/GameClient/UI/Dialog/Planted.h"
         "#pragma once\nclass PlantedWindow {\npublic:\n    static constexpr int kRefusalBox = 64999;\n    void Show();\n};\n")
  endif()
  execute_process(COMMAND "${QM_CHECK}" --sources "${tree}" --tables "${tree}/tables"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "pass")
    if(NOT result EQUAL 0)
      message("case ${name}: expected a pass, the check gave ${result}\n${out}${err}")
      math(EXPR failures "${failures} + 1")
    endif()
  elseif(result EQUAL 0)
    message("case ${name}: expected the check to name ${expected}, it passed\n${out}")
    math(EXPR failures "${failures} + 1")
  elseif(NOT err MATCHES "${expected}")
    message("case ${name}: the check failed without naming ${expected}\n${err}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

# A real window with a planted id: the NPC shop's shortage table names box
# 64990 for money instead of 18071; the check names it, and its place.
set(tree "${QM_WORK}/real-window")
file(REMOVE_RECURSE "${tree}")
foreach(f IN LISTS copied ITEMS GameClient/UI/Dialog/Shop/ShopDialogTrade.cpp)
  configure_file("${QM_SOURCE}/${f}" "${tree}/${f}" COPYONLY)
endforeach()
file(COPY "${QM_SOURCE}/sample/tables/tb_UI_PopUp.txt" "${QM_SOURCE}/sample/tables/tb_UI_String.txt"
     DESTINATION "${tree}/tables")
execute_process(COMMAND "${QM_CHECK}" --sources "${tree}" --tables "${tree}/tables"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message("case real-window: the shop window as it stands should pass\n${out}${err}")
  math(EXPR failures "${failures} + 1")
endif()
file(READ "${tree}/GameClient/UI/Dialog/Shop/ShopDialogTrade.cpp" shop)
string(REPLACE "{1, Source::Money, 18071," "{1, Source::Money, 64990," planted "${shop}")
if(planted STREQUAL shop)
  message("case real-window: the shop window no longer holds its money row; update the case")
  math(EXPR failures "${failures} + 1")
endif()
file(WRITE "${tree}/GameClient/UI/Dialog/Shop/ShopDialogTrade.cpp" "${planted}")
execute_process(COMMAND "${QM_CHECK}" --sources "${tree}" --tables "${tree}/tables"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0 OR NOT err MATCHES "lacks box 64990, named at GameClient/UI/Dialog/Shop/ShopDialogTrade.cpp:")
  message("case real-window: the planted box 64990 was not named\n${out}${err}")
  math(EXPR failures "${failures} + 1")
endif()

# The exempt list: an exempted id passes; an exemption the sample or the
# code no longer needs fails, naming the entry.
set(tree "${QM_WORK}/named-constant")
file(WRITE "${QM_WORK}/exempt.txt" "box 64991 the server's own text is shown\n")
execute_process(COMMAND "${QM_CHECK}" --sources "${tree}" --tables "${tree}/tables" --exempt "${QM_WORK}/exempt.txt"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message("case exempt: an exempted id should pass\n${out}${err}")
  math(EXPR failures "${failures} + 1")
endif()
file(APPEND "${QM_WORK}/exempt.txt" "box 18071 kept from an older sample\n")
execute_process(COMMAND "${QM_CHECK}" --sources "${tree}" --tables "${tree}/tables" --exempt "${QM_WORK}/exempt.txt"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0 OR NOT err MATCHES "exemption of box 18071 is not needed")
  message("case stale-exemption: the unneeded exemption of box 18071 was not named\n${out}${err}")
  math(EXPR failures "${failures} + 1")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "ShownRowCheckTest: ${failures} case(s) failed")
endif()
message(STATUS "ShownRowCheckTest: every planted id was named")
