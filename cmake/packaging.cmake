# Documents installed with the programs, and the Debian package (cpack -G DEB).
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES share/TIR_INTR.TXT DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME guide.txt)
# Where menu choice 7 looks for the drawing program.
install(DIRECTORY DESTINATION ${DESK_KEYDRAW_SUBDIR})

set(CPACK_PACKAGE_NAME mtmstat)
set(CPACK_PACKAGE_VENDOR "the mtmstat developers")
set(CPACK_PACKAGE_CONTACT "mtmstat developers <mtmstat@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # mtmstat_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The PDF reports draw with this font, and libchafa is loaded when a drawing first needs
# it (so shlibdeps cannot see it); the other libraries come from shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libchafa0")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "mtmanal documents Methods-Time Measurement studies: per project a facilities
record, an element analysis chart with limiting motions, sub totals and totals in
TMU, hours, minutes and seconds, and an observation and summary sheet; statanal is
a small statistics desk with random-number tables for sampling, deviation bands,
confidence limits, t and chi-square figures, regression and distribution tables.
Both run full-screen in an 80x25 terminal and keep their data in small fixed-format
files in the current directory.")
include(CPack)
