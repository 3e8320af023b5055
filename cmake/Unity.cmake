# Unity builds: a target's .cpp files are compiled in groups of about
# QM_UNITY_BATCH files, each group one compile unit, so the headers they share
# are read once per group instead of once per file. A group holds files of one
# folder only, chosen by a stable hash of the file name: adding or removing a
# file changes only its own group (and its folder's grouping only when the
# folder's count of groups changes), so incremental builds and the compiler
# cache keep the other groups. A file marked SKIP_UNITY_BUILD_INCLUSION is
# compiled alone. QM_UNITY=OFF compiles every file alone.
option(QM_UNITY "Compile the libraries and test programs in unity groups" ON)
set(QM_UNITY_BATCH 10 CACHE STRING "Files per unity group (about)")

function(qm_unity_groups target)
  if(NOT QM_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(folders "")
  foreach(src ${sources})
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      continue()
    endif()
    get_filename_component(folder ${src} DIRECTORY)
    string(MD5 key "${folder}")
    string(SUBSTRING ${key} 0 8 key)
    if(NOT key IN_LIST folders)
      list(APPEND folders ${key})
      set(files_${key} "")
    endif()
    list(APPEND files_${key} ${src})
  endforeach()
  foreach(key ${folders})
    list(LENGTH files_${key} count)
    math(EXPR groups "(${count} + ${QM_UNITY_BATCH} - 1) / ${QM_UNITY_BATCH}")
    foreach(src ${files_${key}})
      get_filename_component(name ${src} NAME)
      string(MD5 hash "${name}")
      string(SUBSTRING ${hash} 0 6 hash)
      math(EXPR group "0x${hash} % ${groups}")
      set_source_files_properties(${src} PROPERTIES UNITY_GROUP "${target}_${key}_${group}")
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
