# The layering check against small planted trees: each case writes a tree
# with one including file, runs the check on it and compares the outcome.
#   cmake -DQM_LAYERING_CHECK=<LayeringCheck.cmake> -DQM_LAYERING_WORK=<dir> -P cmake/LayeringCheckTest.cmake
cmake_minimum_required(VERSION 3.20)

if(NOT QM_LAYERING_CHECK OR NOT QM_LAYERING_WORK)
  message(FATAL_ERROR "LayeringCheckTest: set QM_LAYERING_CHECK and QM_LAYERING_WORK")
endif()

# The headers every planted tree holds.
set(headers
  GameClient/Network/CQMSocket.h
  GameClient/Network/Requests/RequestBodies.h
  GameClient/GameObject/Registry/CObjectMng.h
  GameClient/Manager/CForceMgr.h
  GameClient/Scene/GameWorldManager.h
  GameClient/UI/Framework/UIManager.h
  GameClient/System/General.h
  Platform/Engine/Vision.h
  Platform/GamePlugin/CDebugLog.h)

# case name | including file | the include line | expected: pass, or fail
set(cases
  "network-own-and-registry|GameClient/Network/CPacketParser.cpp|#include \"Network/CQMSocket.h\"\n#include \"GameObject/Registry/CObjectMng.h\"|pass"
  "network-manager|GameClient/Network/CPacketParser.cpp|#include \"Manager/CForceMgr.h\"|fail"
  "network-scene-relative|GameClient/Network/Requests/WorldRequests.cpp|#include \"../../Scene/GameWorldManager.h\"|fail"
  "network-ui-angle|GameClient/Network/Requests/RequestBodies.h|  #  include <UI/Framework/UIManager.h>|fail"
  "network-manager-missing-header|GameClient/Network/XPacket.cpp|#include \"GameClient/Manager/Gone.h\"|fail"
  "network-comment-only|GameClient/Network/XPacket.cpp|// #include \"Manager/CForceMgr.h\"|pass"
  "network-system|GameClient/Network/XPacket.cpp|#include \"System/General.h\"|pass"
  "scene-manager|GameClient/Scene/PlayScene.cpp|#include \"Manager/CForceMgr.h\"|pass"
  "platform-own|Platform/Engine/Vision.cpp|#include \"Engine/Vision.h\"\n#include \"GamePlugin/CDebugLog.h\"|pass"
  "platform-client-header|Platform/Engine/Vision.cpp|#include \"System/General.h\"|fail"
  "platform-client-relative|Platform/GamePlugin/CDebugLog.cpp|#include \"../../GameClient/Network/CQMSocket.h\"|fail")

set(failures 0)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 including)
  list(GET parts 2 text)
  list(GET parts 3 expected)
  set(tree "${QM_LAYERING_WORK}/${name}")
  file(REMOVE_RECURSE "${tree}")
  foreach(header IN LISTS headers)
    file(WRITE "${tree}/${header}" "#pragma once\n")
  endforeach()
  string(REPLACE "\\n" "\n" text "${text}")
  file(WRITE "${tree}/${including}" "// planted\n${text}\nint planted = 0;\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DQM_LAYERING_ROOT=${tree} -P "${QM_LAYERING_CHECK}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 0)
    set(outcome pass)
  else()
    set(outcome fail)
  endif()
  if(NOT outcome STREQUAL expected)
    message("case ${name}: expected ${expected}, the check gave ${outcome}\n${out}${err}")
    math(EXPR failures "${failures} + 1")
  elseif(outcome STREQUAL "fail" AND NOT err MATCHES "layering: ${including}: includes")
    # A failure must name the file and its include, not be an error of the check itself.
    message("case ${name}: the check failed without naming ${including}\n${err}")
    math(EXPR failures "${failures} + 1")
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "LayeringCheckTest: ${failures} case(s) wrong")
endif()
message(STATUS "LayeringCheckTest: every case as expected")
