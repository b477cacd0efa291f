find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLiteCpp REQUIRED)
find_package(GTest REQUIRED)
find_package(Boost 1.81 REQUIRED CONFIG)
# Only the tests' stand-in servers and the bench's client speak through this one.
pkg_check_modules(Http REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(Stb REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(Media REQUIRED IMPORTED_TARGET sdl2 glesv2 openal freetype2 harfbuzz libpng stb imgui)
pkg_check_modules(Window REQUIRED IMPORTED_TARGET sdl2 glesv2)
# The backend judges the names that players show each other by the character properties of the Unicode standard.
pkg_check_modules(Unicode REQUIRED IMPORTED_TARGET icu-uc)

add_library(dravik_basics INTERFACE)
target_link_libraries(dravik_basics INTERFACE fmt::fmt OpenSSL::Crypto OpenSSL::SSL Threads::Threads)

add_library(dravik_engine_libraries INTERFACE)
target_link_libraries(dravik_engine_libraries INTERFACE PkgConfig::Media PkgConfig::Curl)

add_library(dravik_backend_libraries INTERFACE)
target_link_libraries(dravik_backend_libraries INTERFACE SQLiteCpp PkgConfig::Stb PkgConfig::Unicode)

# The server faces strangers: it reads in an event loop, within bounds of size and time on each request.
add_library(dravik_server_libraries INTERFACE)
target_link_libraries(dravik_server_libraries INTERFACE Boost::headers OpenSSL::SSL Threads::Threads)
target_compile_definitions(dravik_server_libraries INTERFACE BOOST_ASIO_NO_DEPRECATED)
