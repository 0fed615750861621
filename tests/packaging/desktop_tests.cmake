# The MIME type of ciphertext files and the release metadata. Included from
# CMakeLists.txt in this folder.

# Installs the whole build into a scratch prefix, so it needs everything built.
if(TARGET zolvar)
  zolvar_packaging_test(mime_type ${here}/mime_type_test.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
endif()
zolvar_packaging_test(releases ${here}/releases_test.sh ${resources}/org.zolvar.zolvar.metainfo.xml
                      ${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_VERSION})
