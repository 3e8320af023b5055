# The object pointer check against small planted trees: each case writes one
# header, runs the check on the tree and compares the outcome; a failure must
# name the header and the line.
#   cmake -DQM_POINTER_CHECK=<ObjectPointerCheck.cmake> -DQM_POINTER_WORK=<dir> -P cmake/ObjectPointerCheckTest.cmake
cmake_minimum_required(VERSION 3.20)

if(NOT QM_POINTER_CHECK OR NOT QM_POINTER_WORK)
  message(FATAL_ERROR "ObjectPointerCheckTest: set QM_POINTER_CHECK and QM_POINTER_WORK")
endif()

# Lines above the planted one: brackets, semicolons and a backslash in
# comments and code, so that the line counted is the file's own.
set(preamble "#pragma once\n// Ranges [0, 4) and [5; the end\nclass CNpc;\nstruct Row { int cells[4]; const char* path = \"C:\\\\dir\"; };\n\nclass Planted_cl {\n")

# case name | header | the planted line ("@" for ";") | expected: pass, or fail
set(cases
  "window-npc|GameClient/UI/Dialog/Craft/Planted_cl.h|    CNpc* m_pNpc@|fail"
  "initialised|GameClient/UI/Dialog/Craft/Planted_cl.h|    CMover* m_pMover = nullptr@|fail"
  "braced-const|GameClient/UI/Planted_cl.h|    const CPlayer* const m_pOwner{}@ // the owner|fail"
  "vector-of-them|GameClient/Manager/CPlantedManager.h|    std::vector<CMonster*> m_Monsters@|fail"
  "map-value|GameClient/Scene/PlantedScene.h|    std::map<int, CDropObject*> m_Drops@|fail"
  "engine-entity|GameClient/Camera/PlantedCamera.h|    VisBaseEntity_cl *m_pTarget@|fail"
  "framework-video|GameClient/UI/Framework/PlantedVideo.h|    GameVideo* m_pVideo = nullptr@|fail"
  "video-handle|GameClient/UI/Framework/PlantedVideo.h|    std::uint32_t m_uVideo = 0@  // GameVideoSystem::FindVideo|pass"
  "pointer-array|GameClient/UI/Planted_cl.h|    CMyPlayer* m_apPlayers[2] = {}@|fail"
  "struct-field|GameClient/UI/Planted_cl.h|    CInteractiveObject* object@|fail"
  "says-why|GameClient/Camera/PlantedCamera.h|    CLogicCamera_cl* m_pOwner@  // outlives: the camera owns its modifiers|pass"
  "other-comment|GameClient/Camera/PlantedCamera.h|    CLogicCamera_cl* m_pOwner@  // the owner, it outlives us|fail"
  "by-id|GameClient/UI/Dialog/Craft/Planted_cl.h|    std::uint32_t m_dwNpcId = 0@|pass"
  "counted|GameClient/UI/Dialog/Craft/Planted_cl.h|    VSmartPtr<CNpc> m_spNpc@|pass"
  "getter|GameClient/UI/Dialog/Craft/Planted_cl.h|    CNpc* GetNpc() const { return Find()@ }|pass"
  "parameter-line|GameClient/UI/Dialog/Craft/Planted_cl.h|                 CNpc* npc)@|pass"
  "commented-out|GameClient/UI/Dialog/Craft/Planted_cl.h|    // CNpc* m_pNpc@|pass"
  "longer-name|GameClient/UI/Dialog/Craft/Planted_cl.h|    CNpcInfo* m_pInfo@ MyCNpc* m_pMine@|pass"
  "game-objects-own|GameClient/GameObject/Npc/Planted.h|    CNpc* m_pNpc@|pass"
  "forward-declaration|GameClient/UI/Planted_cl.h|class CNpc@|pass")

set(failures 0)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 header)
  list(GET parts 2 line)
  list(GET parts 3 expected)
  string(REPLACE "@" ";" line "${line}")
  set(tree "${QM_POINTER_WORK}/${name}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/${header}" "${preamble}${line}\n};\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DQM_POINTER_ROOT=${tree} -P "${QM_POINTER_CHECK}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 0)
    set(outcome pass)
  else()
    set(outcome fail)
  endif()
  if(NOT outcome STREQUAL expected)
    message("case ${name}: expected ${expected}, the check gave ${outcome}\n${out}${err}")
    math(EXPR failures "${failures} + 1")
  elseif(outcome STREQUAL "fail" AND NOT err MATCHES "object pointer: ${header}:7: ")
    # The planted line is the file's seventh: the failure names it, not
    # another line, and is not an error of the check itself.
    message("case ${name}: the check failed without naming ${header}:7\n${err}")
    math(EXPR failures "${failures} + 1")
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "ObjectPointerCheckTest: ${failures} case(s) wrong")
endif()
message(STATUS "ObjectPointerCheckTest: every case as expected")
