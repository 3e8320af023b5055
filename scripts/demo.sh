#!/usr/bin/env bash
# Builds the client and runs it headless on the sample client root in its
# offline test-client mode. Usage: scripts/demo.sh [client arguments...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"

build="$here/build/demo"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_TESTS=OFF \
  -DQM_WERROR="${QM_WERROR:-AUTO}" >/dev/null
cmake --build "$build" --target quillmarch qm_sample_root

cd "$build/sample-root"
# The headless user plays the movies' part and ends the run a second into
# play; the frame limit only stops a run that never gets there.
export QM_HEADLESS_FRAMES="${QM_HEADLESS_FRAMES:-3000}"
export QM_UI_SCRIPT="${QM_UI_SCRIPT-UiScript/demo.txt}"
export QM_MOVIE_JOURNAL="${QM_MOVIE_JOURNAL-MovieJournal.txt}"
set +e
"$build/quillmarch" "$@"
code=$?
set -e
echo "quillmarch exited with code $code; user log: $build/sample-root/UserLog.txt"
[ -n "$QM_MOVIE_JOURNAL" ] && echo "movie journal: $build/sample-root/$QM_MOVIE_JOURNAL"
exit $code
