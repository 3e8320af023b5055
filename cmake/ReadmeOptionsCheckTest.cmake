# Shows that ReadmeOptionsCheck.cmake passes on the loopback server's page as
# it is and fails on a copy whose option table lost a row or gained one.
#   cmake -DQM_CHECK=ReadmeOptionsCheck.cmake -DQM_PAGE=docs/loopback-server.md -DQM_SERVER=PROGRAM -DQM_WORK=DIR -P ...
file(REMOVE_RECURSE ${QM_WORK})
file(MAKE_DIRECTORY ${QM_WORK})
file(READ ${QM_PAGE} page)

function(run_check file expect_pass)
  execute_process(COMMAND ${CMAKE_COMMAND} -DQM_PAGE=${file} -DQM_SERVER=${QM_SERVER} -P ${QM_CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_pass AND NOT result EQUAL 0)
    message(FATAL_ERROR "the check refused ${file}:\n${err}")
  elseif(NOT expect_pass AND result EQUAL 0)
    message(FATAL_ERROR "the check passed ${file}, whose option table differs")
  elseif(NOT expect_pass AND NOT err MATCHES "differs from `qm_loopback_server --help`")
    message(FATAL_ERROR "the check refused ${file} without naming the difference:\n${err}")
  endif()
endfunction()

run_check(${QM_PAGE} TRUE)

# A row gone (as when an option is added to the program only).
string(REGEX REPLACE "\n  --boss [^\n]*" "" dropped "${page}")
if(dropped STREQUAL page)
  message(FATAL_ERROR "the page's option table has no --boss row to drop")
endif()
file(WRITE ${QM_WORK}/dropped.md "${dropped}")
run_check(${QM_WORK}/dropped.md FALSE)

# A row the program does not have (as when one is documented only).
string(REPLACE "\n  --boss " "\n  --bossy                     a row the program lacks\n  --boss " added "${page}")
file(WRITE ${QM_WORK}/added.md "${added}")
run_check(${QM_WORK}/added.md FALSE)
