# The target `fonts` puts the faces of the two families beside the baked pictures.

block()
    set(files)
    foreach(weight Regular Medium SemiBold Bold)
        string(REPLACE Regular "" slant ${weight}Italic)
        foreach(face LeagueSpartan-${weight}.otf Vollkorn-${weight}.ttf Vollkorn-${slant}.ttf)
            find_file(FONT_${face} ${face} REQUIRED PATHS /usr/share/fonts /usr/local/share/fonts
                      PATH_SUFFIXES opentype/league-spartan truetype/vollkorn)
            set(file ${CMAKE_BINARY_DIR}/baked/fonts/${face})
            add_custom_command(OUTPUT ${file} COMMAND ${CMAKE_COMMAND} -E copy ${FONT_${face}} ${file}
                               DEPENDS ${FONT_${face}} VERBATIM)
            list(APPEND files ${file})
        endforeach()
    endforeach()
    add_custom_target(fonts ALL DEPENDS ${files})
endblock()
