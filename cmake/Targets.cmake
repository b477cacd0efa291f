# Sources are found by folder, so a new class or test is listed nowhere. The libraries are object libraries because
# components register themselves, and an archive would drop those that only content names.

function(dravik_sources result)
    list(TRANSFORM ARGN REPLACE "(.+)" "\\1/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    list(FILTER sources EXCLUDE REGEX "/src/app/main.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(dravik_objects name)
    dravik_sources(sources ${ARGN})
    if(NOT sources)
        file(CONFIGURE OUTPUT empty.cpp CONTENT "")
        set(sources ${PROJECT_BINARY_DIR}/empty.cpp)
    endif()
    add_library(dravik_${name} OBJECT ${sources})
endfunction()

function(dravik_library name)
    dravik_objects(${name} ${ARGN})
    target_include_directories(dravik_${name} PUBLIC src)
endfunction()

# A lower layer: its include path holds only its own folder and those that it SEES, so an upward include fails.
function(dravik_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;SEES")
    set(view ${PROJECT_BINARY_DIR}/layers/${name})
    file(MAKE_DIRECTORY ${view})
    foreach(folder ${arg_FOLDERS} ${arg_SEES})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
    endforeach()
    dravik_objects(${name} src/${arg_FOLDERS})
    target_include_directories(dravik_${name} PRIVATE ${view})
endfunction()

# A program from one source file or from a folder.
function(dravik_program name source)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LIBRARIES")
    if(NOT source MATCHES "\\.cpp$")
        dravik_sources(source ${source})
    endif()
    if(NOT source)
        return()
    endif()
    add_executable(${name} ${source})
    target_include_directories(${name} PRIVATE src)
    list(TRANSFORM arg_LIBRARIES PREPEND dravik_)
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
endfunction()

# Lets a target include a text file as a string literal, under the file's name followed by ".inc".
function(dravik_embed target file)
    get_filename_component(name ${file} NAME)
    file(READ ${file} text)
    file(CONFIGURE OUTPUT embedded/${name}.inc CONTENT "R\"text(@text@)text\"\n" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/embedded)
endfunction()
