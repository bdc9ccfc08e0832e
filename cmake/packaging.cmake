# SPDX-FileCopyrightText: 2026 The Velmoro2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A Debian package of everything that `cmake --install` puts in place: the `package` target, or
# `cpack` in the build tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmoro2)
set(CPACK_PACKAGE_VENDOR "The Velmoro2 developers")
set(CPACK_PACKAGE_CONTACT "The Velmoro2 developers <velmoro2@codeberg.page>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://velmoro2.codeberg.page")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sudoku solver that works by elimination alone")
# Debian shows the description as it is, in 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop Sudoku solver with an Italian interface that never guesses: it\n\
prunes the candidates of every open cell after each typed value and shows\n\
its verdict as a face. A command-line companion solves and checks\n\
collections of puzzles in batch.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A tool that solves and checks puzzles rather than a game to play, so its programs stay in
# /usr/bin, on every user's PATH root's included; Debian files qqwing, its nearest peer, the
# same way.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The library dependencies are read off the installed programs; the toolkit loads its
# platform plugins at run time, which that reading cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-urw-base35")

# What Debian expects beside the programs: a copyright file in its own machine-readable form
# that points at the system's copy of the licence, and the changelog, compressed as dpkg
# compresses it.
set(debian_changelog ${PROJECT_BINARY_DIR}/changelog)
add_custom_command(OUTPUT ${debian_changelog}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/cmake/debian/changelog ${debian_changelog}
    COMMAND gzip -9nf ${debian_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog
    VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${debian_changelog}.gz)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${debian_changelog}.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

# CPack reads these when it builds the package and refuses to build one that would lie about
# its dependencies or lack its manual pages.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/packagechecks.cmake)
set(CPACK_VELMORO2_CHANGELOG ${PROJECT_SOURCE_DIR}/cmake/debian/changelog)
get_property(CPACK_VELMORO2_MANUAL_PAGES GLOBAL PROPERTY VELMORO2_MANUAL_PAGES)

include(CPack)
