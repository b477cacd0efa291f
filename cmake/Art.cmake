# The target `art` bakes content/art/<Path>.svg into baked/art/<Path>.png; see docs/art.md.
# Only a source knows which pictures it yields, so each rule's output is a stamp.

find_package(Python3 3.9 REQUIRED COMPONENTS Interpreter)

block()
    set(root ${PROJECT_SOURCE_DIR}/content/art)
    set(baker ${PROJECT_SOURCE_DIR}/tools/bake/art.py)
    file(GLOB modules CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/bake/artwork/*.py)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${root} ${root}/*.svg)
    list(FILTER sources EXCLUDE REGEX "^parts/")

    set(stamps)
    foreach(source IN LISTS sources)
        set(stamp ${CMAKE_BINARY_DIR}/baked/stamps/art/${source}.stamp)
        add_custom_command(
            OUTPUT ${stamp}
            COMMAND Python3::Interpreter ${baker} ${root}/${source} --root ${root}
                    --out ${CMAKE_BINARY_DIR}/baked/art --stamp ${stamp}
            DEPENDS ${root}/${source} ${baker} ${modules}
            DEPFILE ${stamp}.d
            COMMENT "Baking ${source}"
            VERBATIM)
        list(APPEND stamps ${stamp})
    endforeach()
    add_custom_target(art ALL DEPENDS ${stamps})
endblock()
