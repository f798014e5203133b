# Run by cpack once the files are staged: gives every folder its usual mode, and adds the
# two documents every Debian package carries, the copyright in Debian's machine-readable
# form and the compressed changelog.
set(stage ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
set(doc ${stage}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/hexlark)
file(MAKE_DIRECTORY ${doc})

file(READ ${CPACK_HEXLARK_SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE "^MIT License\n\n" "" license "${license}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyright_line "${license}")
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license "${license}")
file(WRITE ${doc}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Hexlark
Source: ${CPACK_PACKAGE_HOMEPAGE_URL}

Files: *
Copyright: ${CMAKE_MATCH_1}
License: Expat
 ${license}
")

configure_file(${CPACK_HEXLARK_SOURCE_DIR}/packaging/changelog ${doc}/changelog COPYONLY)
execute_process(COMMAND gzip -9nf ${doc}/changelog COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD ${doc}/copyright ${doc}/changelog.gz PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# Folders are made with the umask of whoever runs cpack; a package with folders only root
# can read would install a help file nobody else can open.
file(GLOB_RECURSE folders LIST_DIRECTORIES true ${stage}/*)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${folder} AND NOT IS_SYMLINK ${folder})
    file(CHMOD ${folder} PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
  endif()
endforeach()
