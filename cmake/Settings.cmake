set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_FLAGS_RELEASE "-O2")

# The warnings that are switched off fire wrongly inside the standard library with g++ 12, or on designated
# initialisers that leave members at their defaults.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers -Wno-restrict
                    -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-stringop-overread)
add_compile_definitions(GLM_FORCE_LEFT_HANDED GLM_FORCE_CTOR_INIT _GLIBCXX_ASSERTIONS)
# __FILE__ and the debug information name files relative to the checkout, so that an object that ccache made for one
# checkout names the files of whichever uses it. gdb finds the sources when it starts in the checkout.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)

option(DRAVIK_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
set(DRAVIK_TEST_SECONDS 600)
if(DRAVIK_SANITIZE)
    set(DRAVIK_TEST_SECONDS 1800)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1 -g1)
    add_link_options(-fsanitize=address,undefined)
    # The leak checker reads the blocks of thread-local storage that libraries loaded late (the GL driver's) take,
    # and misreads them with this C library, which crashes it at the end of a case that drew: it is kept to the rest.
    set(DRAVIK_TEST_ENVIRONMENT ASAN_OPTIONS=intercept_tls_get_addr=0)
endif()

option(DRAVIK_SANITIZE_THREAD "Build with the thread sanitizer" OFF)
if(DRAVIK_SANITIZE_THREAD)
    set(DRAVIK_TEST_SECONDS 1800)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1 -g1)
    add_link_options(-fsanitize=thread)
    # Asio's counts and fences on std::atomic release with a fence of their own, which the sanitizer cannot follow: it
    # warns of each fence, and takes the object that the count frees for one raced. Its builtin counts it follows.
    add_compile_definitions(BOOST_ASIO_DISABLE_STD_ATOMIC)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # With these settings all checkouts on a machine share their results, precompiled headers included.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

set(DRAVIK_COMMON_HEADERS
    <algorithm> <array> <chrono> <coroutine> <filesystem> <functional> <map> <memory> <optional> <span> <string>
    <unordered_map> <variant> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
