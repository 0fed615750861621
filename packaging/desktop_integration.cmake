# Zolvar's ciphertext files as a desktop knows them: the MIME type that the desktop
# entry opens with the application, and what the package recommends beside it.
# Included from package.cmake.

# The package file only: the .deb leaves building the MIME database to
# shared-mime-info's trigger, which a shipped cache would clash with.
if(TARGET zolvar)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/mime/zolvar.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
endif()

# Completion for zolvar-cli works only where bash-completion loads it; the windows
# run natively under Wayland only with Qt's Wayland plugin, and fall back to
# XWayland without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion, qt6-wayland")
