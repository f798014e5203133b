# The Debian package, made by `cpack -G DEB` from the installation above.
set(CPACK_PACKAGE_NAME hexlark)
set(CPACK_PACKAGE_VENDOR "The Hexlark authors")
set(CPACK_PACKAGE_CONTACT "The Hexlark authors <hexlark@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "read-only hexadecimal file viewer")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/hexlark/hexlark")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Hexlark shows files as hexadecimal dumps on the desktop: one window holds any
number of dump windows, each showing one file as lines of offset, hexadecimal
pairs and characters. Files are never written and never kept open, so a file
that another program is writing can be watched as it grows.

It searches for text or byte patterns, compares two files byte by byte,
shows file information and prints. hexlark-cli gives the same dump, search
and comparison to scripts.")
# The libraries come from the binaries; the fonts and Qt's display plugins are loaded at
# run time, so no library names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation, qt6-qpa-plugins")

# Folder modes, and Debian's copyright and changelog, which belong in the package, not in
# every installation.
set(CPACK_HEXLARK_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStage.cmake)

include(CPack)
