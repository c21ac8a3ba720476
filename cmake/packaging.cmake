# Documents installed with the programs, and the Debian package (cpack -G DEB).
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The user's guide is the help text the programs show: shipped once, in the data directory,
# with a relative link to it among the documents.
file(RELATIVE_PATH DESK_GUIDE_FROM_DOCDIR ${CMAKE_INSTALL_FULL_DOCDIR} ${CMAKE_INSTALL_PREFIX}/${DESK_DATA_SUBDIR}/TIR_INTR.TXT)
file(CREATE_LINK ${DESK_GUIDE_FROM_DOCDIR} ${CMAKE_BINARY_DIR}/guide.txt SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/guide.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The package's copyright (machine-readable format) and its changelog, compressed as Debian wants.
set(DESK_DEBIAN_RELEASE 1)
find_program(DESK_GZIP gzip REQUIRED)
configure_file(share/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz
                   COMMAND ${DESK_GZIP} -9nkf ${CMAKE_BINARY_DIR}/debian/changelog.Debian
                   DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.Debian)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
install(FILES share/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Where menu choice 7 looks for the drawing program.
install(DIRECTORY DESTINATION ${DESK_KEYDRAW_SUBDIR})

set(CPACK_PACKAGE_NAME mtmstat)
set(CPACK_PACKAGE_VENDOR "the mtmstat developers")
# A placeholder of the project's own, not a person's address.
set(CPACK_PACKAGE_CONTACT "mtmstat developers <mtmstat@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${DESK_DEBIAN_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # mtmstat_VERSION-RELEASE_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The PDF reports draw with this font, and libchafa is loaded when a drawing first needs
# it (so shlibdeps cannot see it); the other libraries come from shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libchafa0")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of at most 79 columns with the blank the control file puts before each.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "mtmanal documents Methods-Time Measurement studies: per project a
facilities record, an element analysis chart with limiting motions, sub totals
and totals in TMU, hours, minutes and seconds, and an observation and summary
sheet; statanal is a small statistics desk with random-number tables for
sampling, deviation bands, confidence limits, t and chi-square figures,
regression and distribution tables. Both run full-screen in an 80x25 terminal
and keep their data in small fixed-format files in the current directory.")
include(CPack)
