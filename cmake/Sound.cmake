# The target `sound` bakes the clips of content/sound into baked/sound; see docs/sound.md.

find_file(SOUNDFONT MuseScore_General_Lite.sf3 REQUIRED PATHS /usr/share/sounds/sf3)

block()
    set(root ${PROJECT_SOURCE_DIR}/content/sound)
    set(baker ${PROJECT_SOURCE_DIR}/tools/bake/sound.py)
    set(bake ${Python3_EXECUTABLE} ${baker} --parts ${root}/parts.txt --out ${CMAKE_BINARY_DIR}/baked/sound)
    file(GLOB modules CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/bake/soundwork/*.py)
    file(GLOB sources CONFIGURE_DEPENDS RELATIVE ${root} ${root}/*/*.txt)

    set(stamps)
    foreach(source IN LISTS sources)
        set(stamp ${CMAKE_BINARY_DIR}/baked/stamps/sound/${source}.stamp)
        add_custom_command(
            OUTPUT ${stamp}
            COMMAND ${bake} --soundfont ${SOUNDFONT} ${root}/${source}
            COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
            DEPENDS ${root}/${source} ${root}/parts.txt ${baker} ${modules}
            COMMENT "Baking ${source}"
            VERBATIM)
        list(APPEND stamps ${stamp})
    endforeach()
    add_custom_target(sound ALL DEPENDS ${stamps})

    add_test(NAME SoundBake.LevelsMatchAndLoopsHaveNoSeam COMMAND ${bake} --check ${sources} WORKING_DIRECTORY ${root})
endblock()
