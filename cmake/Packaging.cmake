# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# A Debian package and a tarball of what `cmake --install` installs.
set(CPACK_PACKAGE_NAME gnomone)
set(CPACK_PACKAGE_VENDOR "${GNOMONE_AUTHOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[
Gnomone works out the Sun's altitude above the horizon from two lengths
read off the ground: the height of an upright object and the length of its
shadow, in any unit as long as both use the same one. Its one window takes
the two lengths and, at the press of its one button, shows the altitude in
degrees and minutes of arc: a height of 3 over a shadow of 4 gives 36° 52'.

The window's own texts are in Italian; what Qt draws itself, such as a
box's context menu, follows the desktop's language.]])
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGE_CONTACT "${GNOMONE_AUTHOR} <${GNOMONE_CONTACT_EMAIL}>")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
# The same sources make the same packages, whatever the time, umask or folder
# of the build.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackPreBuild.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackPostBuild.cmake)
set(CPACK_GNOMONE_SOURCE_DIR ${PROJECT_SOURCE_DIR})

# Every install carries the copyright notice, which the licence asks to go
# with every copy, and the changelog, both where Debian looks for them. The
# notice is LICENSE's, in Debian's machine-readable form, whose licence text
# is indented by one space with a full stop for each blank line.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyright "${licence}")
set(copyright "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]*\n+" "" licence "${licence}")
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence " ${licence}")
configure_file(data/doc/copyright.in doc/copyright @ONLY)
include(Gzipped)
configure_gzipped(data/doc/changelog.in doc/changelog)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/doc/copyright ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces that the window asks for after MS Sans Serif, Qt's Wayland
# platform, without which Qt runs the window through Xwayland, and Qt's
# translations, without which what Qt draws itself reads in English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2 | fonts-dejavu-core, qt6-wayland, qt6-translations-l10n")

include(CPack)
