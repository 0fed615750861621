# Zolvar's ciphertext files as a desktop knows them: the MIME type that the desktop
# entry opens with the application, and what the package recommends beside it.
# Included from package.cmake.

# The package file only: the .deb leaves building the MIME database to
# shared-mime-info's trigger, which a shipped cache would clash with.
# Its globs name the method codes, which zolvar-cli lists.
if(TARGET zolvar)
  set(mime_package ${PROJECT_BINARY_DIR}/mime/zolvar.xml)
  add_custom_command(OUTPUT ${mime_package}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:zolvar-cli> -DIN=${PROJECT_SOURCE_DIR}/resources/mime/zolvar.xml.in
            -DOUT=${mime_package} -P ${CMAKE_CURRENT_LIST_DIR}/mime_globs.cmake
    DEPENDS zolvar-cli ${PROJECT_SOURCE_DIR}/resources/mime/zolvar.xml.in ${CMAKE_CURRENT_LIST_DIR}/mime_globs.cmake
    COMMENT "Writing the MIME package's globs")
  add_custom_target(zolvar_mime_package ALL DEPENDS ${mime_package})
  install(FILES ${mime_package} DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
endif()

# Completion for zolvar-cli works only where bash-completion loads it; the windows
# run natively under Wayland only with Qt's Wayland plugin, and fall back to
# XWayland without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion, qt6-wayland")
