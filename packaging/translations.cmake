# The companion tool in Russian: its message catalogue, compiled from po/ru.po by
# msgfmt, and its Russian manual page, which help2man makes from the Russian help.
# Included from package.cmake. Without msgfmt the tool builds and speaks English.
#
# The catalogues lie where the tool looks for them beside itself: in the build
# folder, locale/<language>/LC_MESSAGES/zolvar-cli.mo beside build/zolvar-cli;
# installed, the locale folder under the prefix (share/locale), which the tool
# finds from its bin folder under whatever prefix it was installed or unpacked.

set(languages ru)
find_program(MSGFMT msgfmt)
if(NOT MSGFMT)
  message(STATUS "msgfmt not found (gettext): zolvar-cli speaks English only, no Russian manual page")
  return()
endif()

set(catalogue_dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/locale)
set(catalogues)
foreach(language ${languages})
  set(po ${PROJECT_SOURCE_DIR}/po/${language}.po)
  set(catalogue ${catalogue_dir}/${language}/LC_MESSAGES/zolvar-cli.mo)
  add_custom_command(OUTPUT ${catalogue}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${catalogue_dir}/${language}/LC_MESSAGES
    COMMAND ${MSGFMT} --check --output-file=${catalogue} ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${language} messages of zolvar-cli"
    VERBATIM)
  list(APPEND catalogues ${catalogue})
  install(FILES ${catalogue} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()
add_custom_target(zolvar_translations ALL DEPENDS ${catalogues})
# The tool in the build folder speaks the user's language as soon as it is built.
add_dependencies(zolvar-cli zolvar_translations)

# The Russian manual page: help2man runs the tool under a Russian locale, which
# must exist on the building machine (scripts/setup generates ru_RU.UTF-8); it
# gives the section headings in Russian and reads "Использование:" as the synopsis.
if(NOT (HELP2MAN AND GZIP))
  return()  # package.cmake has said that there are no manual pages
endif()
execute_process(COMMAND locale -a OUTPUT_VARIABLE locales ERROR_QUIET)
if(NOT locales MATCHES "ru_RU\\.(utf8|UTF-8)")
  message(STATUS "The ru_RU.UTF-8 locale is missing: no Russian manual page")
  return()
endif()
set(include ${PROJECT_SOURCE_DIR}/resources/man/zolvar-cli.ru.h2m)
set(page ${ZOLVAR_MANUAL_DIR}/ru/zolvar-cli.1)
add_custom_command(OUTPUT ${page}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOLVAR_MANUAL_DIR}/ru
  COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE LC_ALL=ru_RU.UTF-8
          ${HELP2MAN} --locale=ru_RU.UTF-8 --no-info --include=${include} --output=${page}
          ./$<TARGET_FILE_NAME:zolvar-cli>
  COMMAND ${GZIP} -9nf ${page}
  WORKING_DIRECTORY $<TARGET_FILE_DIR:zolvar-cli>
  DEPENDS zolvar-cli ${include} ${catalogues}
  COMMENT "Writing the Russian manual page zolvar-cli(1)"
  VERBATIM)
add_custom_target(manual_pages_ru ALL DEPENDS ${page}.gz)
install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
