# Which classes keep game objects across frames, checked over the headers:
#   cmake -DQM_POINTER_ROOT=<source tree> -P cmake/ObjectPointerCheck.cmake
# Fails (with one "file:line" line per offence) when a header under
# GameClient/UI/, GameClient/Manager/, GameClient/Scene/ or GameClient/Camera/
# declares a data member that is a plain pointer to a game object, an
# engine entity or a screen video (also inside a template argument: a
# vector of them), unless
# the line says why the object outlives its holder in a comment that starts
# with "outlives:". Objects refer to each other by id (the registry) or by a
# handle (VisEntityHandle, a video's GameVideoSystem::FindVideo handle)
# instead; counted references do not count.
# A declaration line is one whose code (before any "//") ends with ";" and
# holds no parenthesis: function declarations, parameters and calls are not
# members.
cmake_minimum_required(VERSION 3.20)

if(NOT QM_POINTER_ROOT)
  message(FATAL_ERROR "ObjectPointerCheck: set QM_POINTER_ROOT to the source tree")
endif()
get_filename_component(root "${QM_POINTER_ROOT}" ABSOLUTE)

set(QM_POINTER_FOLDERS GameClient/UI GameClient/Manager GameClient/Scene GameClient/Camera)
# The game object classes (GameObject/ and the game plug-in's), the
# engine's entity classes that stand in the world, and the screen videos the
# video system deletes at every scene load.
set(QM_POINTER_CLASSES
  CGameObject CMover CMoverEx CPlayer CMyPlayer CMonster CNpc CDropObject CInteractiveObject CAkashicObject
  CDefensiveWeaponObject CGachaEffectObject CPersonalShopObject CSocialItemObject
  VisBaseEntity_cl CLogicCamera_cl VAlphaStaticEntity_cl VGateEntity_cl GameParticle_cl GameParticleEffect_cl
  VSkillObject_cl GameVideo)
string(JOIN "|" alternatives ${QM_POINTER_CLASSES})
# A pointer to one of them: the name as a whole word, "*" after it.
set(pointer "(^|[^A-Za-z0-9_])(${alternatives})[ \t]*(const[ \t]*)?\\*")

set(violations "")
foreach(folder IN LISTS QM_POINTER_FOLDERS)
  file(GLOB_RECURSE headers LIST_DIRECTORIES false "${root}/${folder}/*.h" "${root}/${folder}/*.hpp")
  list(SORT headers)
  foreach(header IN LISTS headers)
    # Most headers name none of the classes with a "*": a native read finds them.
    file(STRINGS "${header}" candidates REGEX "${pointer}")
    if(NOT candidates)
      continue()
    endif()
    # The whole text, its list characters replaced, so that lines can be
    # taken apart and counted whatever they hold.
    file(READ "${header}" text)
    string(REPLACE "\\" "<bs>" text "${text}")
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "[" "<lb>" text "${text}")
    string(REPLACE "]" "<rb>" text "${text}")
    string(REPLACE "\r" "" text "${text}")
    # Each pointer with the rest of its line; the line's start and number
    # come from the text before it.
    string(REGEX MATCHALL "${pointer}[^\n]*" tails "${text}")
    set(rest "${text}")
    set(lineNumber 1)
    foreach(tail IN LISTS tails)
      string(FIND "${rest}" "${tail}" at)
      if(at LESS 0)
        continue()
      endif()
      string(SUBSTRING "${rest}" 0 ${at} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks count)
      math(EXPR lineNumber "${lineNumber} + ${count}")
      string(FIND "${before}" "\n" lineStart REVERSE)
      math(EXPR lineStart "${lineStart} + 1")
      string(SUBSTRING "${before}" ${lineStart} -1 head)
      set(line "${head}${tail}")
      string(LENGTH "${tail}" length)
      math(EXPR after "${at} + ${length}")
      string(SUBSTRING "${rest}" ${after} -1 rest)
      # Code and comment.
      set(code "${line}")
      set(comment "")
      string(FIND "${line}" "//" slashes)
      if(slashes GREATER_EQUAL 0)
        string(SUBSTRING "${line}" 0 ${slashes} code)
        string(SUBSTRING "${line}" ${slashes} -1 comment)
      endif()
      string(STRIP "${code}" code)
      if(NOT code MATCHES "${pointer}" OR code MATCHES "[()]" OR NOT code MATCHES "<semicolon>$"
         OR code MATCHES "^(using|typedef|friend|return|class|struct|enum)[ \t]")
        continue()
      endif()
      if(comment MATCHES "^//[ \t]*outlives:")
        continue()
      endif()
      file(RELATIVE_PATH relative "${root}" "${header}")
      set(shown "${code}")
      string(REPLACE "<semicolon>" "\\;" shown "${shown}")
      string(REPLACE "<lb>" "[" shown "${shown}")
      string(REPLACE "<rb>" "]" shown "${shown}")
      string(REPLACE "<bs>" "\\\\" shown "${shown}")
      list(APPEND violations "${relative}:${lineNumber}: ${shown}")
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(LENGTH violations count)
  foreach(v IN LISTS violations)
    message("object pointer: ${v}")
  endforeach()
  message(FATAL_ERROR "ObjectPointerCheck: ${count} member(s) keep a game object or a video by a plain "
                      "pointer; keep its id (or a VisEntityHandle, or the video's handle), or say why it "
                      "outlives the holder in a comment \"// outlives: ...\"")
endif()
message(STATUS "ObjectPointerCheck: no window, manager, scene or camera member keeps a game object or a video by a plain "
               "pointer")
