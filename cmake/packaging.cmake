# SPDX-FileCopyrightText: 2026 The Velmoro2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A Debian package of everything that `cmake --install` puts in place: `cpack -G DEB` in a
# release build tree.
set(CPACK_PACKAGE_NAME velmoro2)
set(CPACK_PACKAGE_VENDOR "The Velmoro2 developers")
set(CPACK_PACKAGE_CONTACT "The Velmoro2 developers <velmoro2@codeberg.page>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://velmoro2.codeberg.page")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sudoku solver that works by elimination alone")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop Sudoku solver with an Italian interface that never guesses: it prunes the\n\
candidates of every open cell after each typed value and shows its verdict as a face.\n\
A command-line companion solves and checks collections of puzzles in batch.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The library dependencies are read off the installed programs; the toolkit loads its
# platform plugins at run time, which that reading cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-urw-base35")

include(CPack)
