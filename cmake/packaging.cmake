# `cpack -G DEB` in the build folder makes a Debian package of what
# `cmake --install` installs. Its dependencies come from the shared libraries
# the program links (dpkg-shlibdeps), plus what is loaded at run time.
set(CPACK_PACKAGE_NAME horavox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${HORAVOX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HORAVOX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Stage timer for speeches, meetings, debates and contests")
set(CPACK_PACKAGE_DESCRIPTION "Horavox shows one big time read-out, full screen or in a small window that\nstays on top. It counts up, down or shows the time of day, with sounds,\ncolours and notes for each phase of a run. Its user interface is in Chinese\nor English.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by name, not linked: the X11 platform plugin, Qt's Chinese and English texts, a
# font with Chinese characters, the SQLite driver of the run log, and the
# soundfont for MIDI sounds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, libqt6sql6-sqlite, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont, xdg-utils, qt6-image-formats-plugins")
include(CPack)
