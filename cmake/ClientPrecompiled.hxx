// The standard headers most of the client library's units read, precompiled
// once for the library when QM_CLIENT_PCH is on (GameClient/CMakeLists.txt).
// Only headers installed outside the tree may be listed: the header is
// compiled from standard input with no path of the clone, so the compiler
// cache serves every clone from one build.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
