# Unity builds: a target's .cpp files are compiled in groups of about
# QM_UNITY_BATCH files (QM_UNITY_TEST_BATCH in the test programs), each group one compile unit, so the headers they share
# are read once per group instead of once per file. A group holds files of one
# folder only, chosen by a stable hash of the file name: adding or removing a
# file changes only its own group (and its folder's grouping only when the
# folder's count of groups changes), so incremental builds and the compiler
# cache keep the other groups. A file marked SKIP_UNITY_BUILD_INCLUSION is
# compiled alone. QM_UNITY=OFF compiles every file alone.
#
# The group files are written here rather than by CMake's own unity build:
# they include their sources by their path below the source folder (found
# through an include directory), not by an absolute path, so a group file is
# the same text in every clone of the repository and the compiler cache
# serves a build in one clone from another's.
option(QM_UNITY "Compile the libraries and test programs in unity groups" ON)
# Twenty files a group cost the client library a tenth less compile time than
# ten (the headers they share are read half as often), at no more memory than
# the heaviest single unit (a message-body codec row).
set(QM_UNITY_BATCH 20 CACHE STRING "Files per unity group (about)")
# The client library's own groups. Each of its folders also compiles as one
# group; measured in the sanitizer tree on 2 cores, groups of 40 cost about
# an eighth more compile time than groups of 20.
set(QM_UNITY_CLIENT_BATCH ${QM_UNITY_BATCH} CACHE STRING "Files per unity group of the client library (about)")
# The test programs' groups are larger: a test file's own code is small beside
# the headers every test file reads (GoogleTest, the game headers, the
# fixtures), which cost a group about 18 s of compile with the sanitizers;
# merging two groups of ten saves about a quarter of their time, at about
# 1.1 GB for a group of twenty.
set(QM_UNITY_TEST_BATCH 20 CACHE STRING "Files per unity group of the test programs (about)")

# qm_unity_groups(<target> [BATCH <files>]): BATCH overrides QM_UNITY_BATCH.
function(qm_unity_groups target)
  if(NOT QM_UNITY)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "BATCH" "")
  set(batch ${QM_UNITY_BATCH})
  if(arg_BATCH)
    set(batch ${arg_BATCH})
  endif()
  get_target_property(sources ${target} SOURCES)
  set(folders "")
  foreach(src ${sources})
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    # Sources may be listed relative to the target's folder.
    get_filename_component(src ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      continue()
    endif()
    get_filename_component(folder ${src} DIRECTORY)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT key IN_LIST folders)
      list(APPEND folders ${key})
      set(files_${key} "")
    endif()
    list(APPEND files_${key} ${src})
  endforeach()
  set(grouped "")
  foreach(key ${folders})
    list(LENGTH files_${key} count)
    math(EXPR groups "(${count} + ${batch} - 1) / ${batch}")
    foreach(group RANGE 1 ${groups})
      set(text_${key}_${group} "")
    endforeach()
    foreach(src ${files_${key}})
      get_filename_component(name ${src} NAME)
      string(MD5 hash "${name}")
      string(SUBSTRING ${hash} 0 6 hash)
      math(EXPR group "0x${hash} % ${groups} + 1")
      file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${src})
      string(APPEND text_${key}_${group} "#include \"${path}\"\n")
    endforeach()
    foreach(group RANGE 1 ${groups})
      if(text_${key}_${group} STREQUAL "")
        continue()
      endif()
      set(unit ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}/${key}_${group}.cpp)
      # Written only when its text changes, so an unchanged group is not rebuilt.
      file(CONFIGURE OUTPUT ${unit} CONTENT "// Unity group; generated, do not edit.\n${text_${key}_${group}}" @ONLY)
      target_sources(${target} PRIVATE ${unit})
    endforeach()
    list(APPEND grouped ${files_${key}})
  endforeach()
  # The grouped sources stay in the target (editors and globs see them) but
  # are compiled through their group only.
  set_source_files_properties(${grouped} PROPERTIES HEADER_FILE_ONLY ON)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()
