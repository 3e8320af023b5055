# Debian libraries the client calls (installed by scripts/deps.sh).
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
