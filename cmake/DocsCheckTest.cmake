# Shows DocsCheck.cmake passing on the pages as they are and failing, with
# the page and line, on copies with one name changed: an option, a value, a
# script, a program, a path, a variable, a keyword, a setting, a link.
#   cmake -DQM_CHECK=<DocsCheck.cmake> -DQM_SOURCE=<source tree> -DQM_BUILD=<build tree>
#         -DQM_SERVER=<qm_loopback_server> -DQM_SCENARIO_RUNNER=<qm_scenario>
#         -DQM_WORK=<dir> -P cmake/DocsCheckTest.cmake
# The first run (the pages as they are) writes what the trees hold to
# <QM_WORK>/facts.cmake; the planted cases read it from there.
cmake_minimum_required(VERSION 3.20)

foreach(var QM_CHECK QM_SOURCE QM_BUILD QM_SERVER QM_SCENARIO_RUNNER QM_WORK)
  if(NOT ${var})
    message(FATAL_ERROR "DocsCheckTest: set QM_CHECK, QM_SOURCE, QM_BUILD, QM_SERVER, QM_SCENARIO_RUNNER and QM_WORK")
  endif()
endforeach()
file(REMOVE_RECURSE "${QM_WORK}")

# Copies the pages into <QM_WORK>/<name> and runs the check on the copy.
function(qm_docs_case name out_root)
  set(root "${QM_WORK}/${name}")
  file(MAKE_DIRECTORY "${root}/docs")
  file(COPY "${QM_SOURCE}/README.md" DESTINATION "${root}")
  file(GLOB pages "${QM_SOURCE}/docs/*.md")
  file(COPY ${pages} DESTINATION "${root}/docs")
  set(${out_root} "${root}" PARENT_SCOPE)
endfunction()

function(qm_docs_run root out_result out_err)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DQM_DOCS_ROOT=${root} -DQM_SOURCE=${QM_SOURCE}
                          -DQM_DOCS_FACTS=${QM_WORK}/facts.cmake
                          -DQM_BUILD=${QM_BUILD} -DQM_SERVER=${QM_SERVER}
                          -DQM_SCENARIO_RUNNER=${QM_SCENARIO_RUNNER} -P "${QM_CHECK}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_result} "${result}" PARENT_SCOPE)
  set(${out_err} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures 0)

qm_docs_case(as-they-are root)
qm_docs_run("${root}" result err)
if(NOT result EQUAL 0)
  message("the check refused the pages as they are:\n${err}")
  math(EXPR failures "${failures} + 1")
endif()

# case name | page | the text whose first occurrence changes | its new text | what the failure says
set(cases
  "option|docs/runs.md|--combat --boss --drops --keepalive 0 --port 15001 &|--combat --bosses --drops --keepalive 0 --port 15001 &|`--bosses` is no option of qm_loopback_server"
  "option-value|docs/runs.md|--answer maze-entry --combat --boss --drops --keepalive 0 --port 15001 &|--answer maze-entrance --combat --boss --drops --keepalive 0 --port 15001 &|`--answer maze-entrance`: qm_loopback_server takes --answer"
  "script|docs/benchmarks.md|QM_BENCH_FILTER=table_load scripts/bench.sh|QM_BENCH_FILTER=table_load scripts/benchmark.sh|`scripts/benchmark.sh`: no such script"
  "readme-script|README.md|scripts/demo.sh     #|scripts/demos.sh     #|`scripts/demos.sh`: no such script"
  "program|docs/scenarios.md|ScenarioRunner/qm_scenario --client|ScenarioRunner/qm_scenarios --client|`build/asan/tools/ScenarioRunner/qm_scenarios`: no program of the tree is built there"
  "runner-option|docs/scenarios.md|--sample-root build/asan/sample-root scenarios|--root build/asan/sample-root scenarios|`--root` is no option of qm_scenario"
  "argument|docs/scenarios.md|scenarios/login-world.txt|scenarios/login-worlds.txt|`scenarios/login-worlds.txt`: no such file in the source tree"
  "build-argument|docs/crash-reports.md|cp -r build/asan/sample-root|cp -r build/asan/sample-roots|`build/asan/sample-roots`: no such file or program of the build tree"
  "script-variable|docs/benchmarks.md|QM_BENCH_CPUS=2,3 QM_BENCH_FILTER|QM_BENCH_CPU=2,3 QM_BENCH_FILTER|`QM_BENCH_CPU` is read by no script"
  "client-variable|README.md|QM_UI_SCRIPT=UiScript/login.txt|QM_USER_SCRIPT=UiScript/login.txt|`QM_USER_SCRIPT` is read by no program of the tree"
  "client-keyword|README.md|IP:127.0.0.1 PORT:15001)|ADDRESS:127.0.0.1 PORT:15001)|`ADDRESS:127.0.0.1`: the client knows no command-line keyword ADDRESS:"
  "setting|docs/benchmarks.md|-DQM_BENCH=ON|-DQM_BENCHMARKS=ON|`QM_BENCHMARKS` is no setting of the CMake files"
  "unmarked-block|docs/chunk-files.md|```sh\nbuild/asan/tools/ActionFileCompiler|```\nbuild/asan/tools/ActionFileCompiler|`build/asan/tools/ActionFileCompiler/ActionFileCompiler` starts a command in a code block not marked `sh`"
  "prose-option|docs/loopback-server.md|`--secret FILE` gives|`--secrets FILE` gives|`--secrets` is no option of qm_loopback_server or qm_scenario"
  "prose-value|docs/runs.md|`--items mending`|`--items mend`|`--items mend`: qm_loopback_server takes --items"
  "prose-path|docs/runs.md|`tools/LoopbackServer/ScriptedCombat.h`|`tools/LoopbackServer/ScriptedCombats.h`|`tools/LoopbackServer/ScriptedCombats.h`: no such file in the source tree"
  "prose-sample-path|docs/runs.md|`UiScript/maze-fight.txt`|`UiScript/maze-fights.txt`|`UiScript/maze-fights.txt`: no such file in the sample root"
  "link-anchor|README.md|(docs/runs.md#chat-commands-from-other-programs)|(docs/runs.md#chat-commands)|the link to `docs/runs.md#chat-commands` names no heading of that page"
  "link-file|README.md|(docs/benchmarks.md)|(docs/benchmark.md)|the link to `docs/benchmark.md` names no file")

foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 page)
  list(GET parts 2 from)
  list(GET parts 3 to)
  list(GET parts 4 expected)
  string(REPLACE "\\n" "\n" from "${from}")
  string(REPLACE "\\n" "\n" to "${to}")
  qm_docs_case(${name} root)
  file(READ "${root}/${page}" text)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message("case ${name}: ${page} has no `${from}` to change")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  # The line of the change (the first line the changed text stands on, past
  # a leading fence).
  string(SUBSTRING "${text}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks line)
  math(EXPR line "${line} + 1")
  if(from MATCHES "^```[a-z]*\n")
    math(EXPR line "${line} + 1")
  endif()
  string(LENGTH "${from}" from_length)
  math(EXPR after_at "${at} + ${from_length}")
  string(SUBSTRING "${text}" ${after_at} -1 after)
  file(WRITE "${root}/${page}" "${before}${to}${after}")
  qm_docs_run("${root}" result err)
  set(wanted "${page}:${line}: ${expected}")
  if(result EQUAL 0)
    message("case ${name}: the check passed the changed ${page}")
    math(EXPR failures "${failures} + 1")
  else()
    string(FIND "${err}" "${wanted}" found)
    if(found EQUAL -1)
      message("case ${name}: the check did not say `${wanted}`:\n${err}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the documentation check went wrong")
endif()
