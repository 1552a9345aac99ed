# A Debian package and a tarball of what `cmake --install` installs.
set(CPACK_PACKAGE_NAME gnomone)
set(CPACK_PACKAGE_VENDOR "${GNOMONE_AUTHOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGE_CONTACT "${GNOMONE_AUTHOR} <${GNOMONE_CONTACT_EMAIL}>")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces that the window asks for after MS Sans Serif, Qt's Wayland
# platform, without which Qt runs the window through Xwayland, and Qt's
# translations, without which what Qt draws itself reads in English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2 | fonts-dejavu-core, qt6-wayland, qt6-translations-l10n")

include(CPack)
