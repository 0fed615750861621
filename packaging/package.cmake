# What makes Zolvar a citizen of a Linux desktop beyond its programs: manual pages
# made from --help, the bash completion, the licence and changelog, and the .deb
# package (cpack -G DEB from the build folder). Included from the top CMakeLists.txt.

set(packaging ${PROJECT_SOURCE_DIR}/packaging)

# Manual pages: help2man reads each program's --help and --version; a short include
# file adds the description, files, examples, exit status and "see also". Without
# help2man the build goes on without them.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
set(ZOLVAR_MANUAL_DIR ${PROJECT_BINARY_DIR}/man)
set(manual_pages)
if(HELP2MAN AND GZIP)
  set(programs zolvar-cli)
  if(TARGET zolvar)
    list(APPEND programs zolvar)
  endif()
  foreach(program ${programs})
    set(include ${PROJECT_SOURCE_DIR}/resources/man/${program}.h2m)
    set(page ${ZOLVAR_MANUAL_DIR}/${program}.1)
    # The programs' help holds Russian words: help2man keeps them only in a UTF-8 locale.
    # help2man runs the program through the shell as it is named, unquoted: named from
    # its own folder, a build folder with a space in its path is no matter.
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOLVAR_MANUAL_DIR}
      COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
              ${HELP2MAN} --locale=C.UTF-8 --no-info --include=${include} --output=${page}
              ./$<TARGET_FILE_NAME:${program}>
      COMMAND ${GZIP} -9nf ${page}
      WORKING_DIRECTORY $<TARGET_FILE_DIR:${program}>
      DEPENDS ${program} ${include}
      COMMENT "Writing the manual page ${program}(1)"
      VERBATIM)
    list(APPEND manual_pages ${page}.gz)
  endforeach()
  add_custom_target(manual_pages ALL DEPENDS ${manual_pages})
  install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man or gzip not found: no manual pages")
endif()

install(FILES ${PROJECT_SOURCE_DIR}/resources/completion/zolvar-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The companion tool's message catalogues and Russian manual page, and the desktop's
# MIME type for ciphertext files.
include(${packaging}/translations.cmake OPTIONAL)
include(${packaging}/desktop_integration.cmake OPTIONAL)

# Debian's changelog and copyright files, which the package must carry.
set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND ${CMAKE_COMMAND} -E copy ${packaging}/changelog ${changelog}
  COMMAND ${GZIP} -9nf ${changelog}
  DEPENDS ${packaging}/changelog
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz ${packaging}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zolvar)

# The package. Its dependencies on shared libraries come from dpkg-shlibdeps; the
# fonts and the toolkit's Russian translations are data the windows load at run
# time, which no library names.
set(CPACK_PACKAGE_NAME zolvar)
set(CPACK_PACKAGE_VENDOR "The Zolvar developers")
set(CPACK_PACKAGE_CONTACT "The Zolvar developers <developers@zolvar.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "encipher and decipher text with classical hand ciphers")
file(READ ${packaging}/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
