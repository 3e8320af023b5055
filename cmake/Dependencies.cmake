# Debian libraries the client calls (installed by scripts/deps.sh).
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(PkgConfig REQUIRED)
# QM_LUAJIT builds against LuaJIT (same 5.1 C API) to compare the script
# benchmark; the client itself uses Lua 5.1 with double numbers.
option(QM_LUAJIT "Link LuaJIT in place of Lua 5.1" OFF)
if(QM_LUAJIT)
  pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET luajit)
else()
  pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
endif()
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
# Boost.Container, header only (small vectors in packet records).
find_path(BOOST_CONTAINER_INCLUDE_DIR boost/container/small_vector.hpp REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
