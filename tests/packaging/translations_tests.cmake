# The companion tool's translations: every text it translates has its Russian,
# and an install of the build, wherever it lies, speaks Russian under a Russian
# locale and carries the Russian manual page. Included from CMakeLists.txt here.
zolvar_packaging_test(translations_complete ${PROJECT_SOURCE_DIR}/po/update.sh --check)
zolvar_packaging_test(translations_installed ${here}/translations_test.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
