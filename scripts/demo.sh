#!/usr/bin/env bash
# Builds the client and runs it headless on the sample client root in its
# offline test-client mode. Usage: scripts/demo.sh [client arguments...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"

build="$here/build/demo"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_TESTS=OFF >/dev/null
cmake --build "$build" --target quillmarch qm_sample_root

cd "$build/sample-root"
export QM_HEADLESS_FRAMES="${QM_HEADLESS_FRAMES:-240}"
set +e
"$build/quillmarch" "$@"
code=$?
set -e
echo "quillmarch exited with code $code; user log: $build/sample-root/UserLog.txt"
exit $code
