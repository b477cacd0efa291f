# An installed program finds its content in ../share/dravik.

install(TARGETS dravik dravik-server DESTINATION bin)
install(DIRECTORY content/ DESTINATION share/dravik/content REGEX "/content/(art|sound)$" EXCLUDE)
install(DIRECTORY ${PROJECT_BINARY_DIR}/baked/ DESTINATION share/dravik/baked PATTERN stamps EXCLUDE)
install(FILES cmake/dravik.desktop DESTINATION share/applications)
install(FILES ${PROJECT_BINARY_DIR}/baked/art/UI/WindowIcon.png DESTINATION share/icons/hicolor/256x256/apps
        RENAME dravik.png)
