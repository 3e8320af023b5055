# Which way includes may point, checked over the sources:
#   cmake -DQM_LAYERING_ROOT=<source tree> -P cmake/LayeringCheck.cmake
# Fails (with one line per offending include) when a file under
# GameClient/Network/ includes a header of GameClient/UI/, GameClient/Scene/
# or GameClient/Manager/, or a file under Platform/ includes a header of
# GameClient/. An include is resolved as the compiler would: next to the
# including file first, then from the include folders (GameClient/ and
# Platform/) and the tree's top.
# The network layer reaches those areas through the interfaces it declares
# (Network/NetworkServices.h), which start-up installs.
cmake_minimum_required(VERSION 3.20)

if(NOT QM_LAYERING_ROOT)
  message(FATAL_ERROR "LayeringCheck: set QM_LAYERING_ROOT to the source tree")
endif()
get_filename_component(root "${QM_LAYERING_ROOT}" ABSOLUTE)

# Resolves one include of `file`; sets `out` to the path of the header
# relative to the tree, or to the include as written when no file is found.
# A file of Platform/ looks in GameClient/ last: only an include that would
# not resolve otherwise lands there.
function(qm_layering_resolve file include out)
  get_filename_component(dir "${file}" DIRECTORY)
  file(RELATIVE_PATH relativeFile "${root}" "${file}")
  if(relativeFile MATCHES "^Platform/")
    set(bases "${dir}" "${root}/Platform" "${root}" "${root}/GameClient")
  else()
    set(bases "${dir}" "${root}/GameClient" "${root}/Platform" "${root}")
  endif()
  foreach(base IN LISTS bases)
    get_filename_component(candidate "${base}/${include}" ABSOLUTE)
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      file(RELATIVE_PATH relative "${root}" "${candidate}")
      set(${out} "${relative}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "${include}" PARENT_SCOPE)
endfunction()

set(violations "")

# One rule per folder whose files are checked: the headers they must not
# include, as a regular expression over the header's path in the tree.
set(QM_LAYERING_FOLDER_0 "GameClient/Network")
set(QM_LAYERING_FORBIDDEN_0 "^GameClient/(UI|Scene|Manager)/")
set(QM_LAYERING_FOLDER_1 "Platform")
set(QM_LAYERING_FORBIDDEN_1 "^GameClient/")

foreach(rule RANGE 1)
  set(folder "${QM_LAYERING_FOLDER_${rule}}")
  set(forbidden "${QM_LAYERING_FORBIDDEN_${rule}}")
  file(GLOB_RECURSE sources LIST_DIRECTORIES false
       "${root}/${folder}/*.h" "${root}/${folder}/*.hpp" "${root}/${folder}/*.cpp" "${root}/${folder}/*.inc")
  list(SORT sources)
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" include "${line}")
      qm_layering_resolve("${source}" "${include}" header)
      # An include written with the folder's name, found or not, counts too.
      if(header MATCHES "${forbidden}" OR include MATCHES "${forbidden}")
        file(RELATIVE_PATH relativeSource "${root}" "${source}")
        list(APPEND violations "${relativeSource}: includes \"${include}\" (${header}), which ${folder}/ must not")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(LENGTH violations count)
  foreach(v IN LISTS violations)
    message("layering: ${v}")
  endforeach()
  message(FATAL_ERROR "LayeringCheck: ${count} include(s) against the layering")
endif()
message(STATUS "LayeringCheck: includes point the allowed way")
