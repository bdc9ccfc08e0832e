# SPDX-FileCopyrightText: 2026 The Velmoro2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Read by CPack before it builds the Debian package. Without `file` or `dpkg-shlibdeps`, CPack
# would go on and build a package without its library dependencies, which installs cleanly and
# then cannot start; a package without its manual pages, or whose changelog names another
# version, is refused as well.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

# A program counts only where it may be run.
cmake_policy(SET CMP0109 NEW)
find_program(VELMORO2_FILE file)
find_program(VELMORO2_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT VELMORO2_FILE OR NOT VELMORO2_DPKG_SHLIBDEPS)
    message(FATAL_ERROR "The Debian package needs `file` and `dpkg-shlibdeps` to find its "
        "library dependencies: install the packages file and dpkg-dev (scripts/setup does).")
endif()

if(NOT CPACK_VELMORO2_MANUAL_PAGES)
    message(FATAL_ERROR "The build has no manual pages: install help2man (scripts/setup does) "
        "and configure again.")
endif()
foreach(page IN LISTS CPACK_VELMORO2_MANUAL_PAGES)
    if(NOT EXISTS ${page})
        message(FATAL_ERROR "Missing manual page ${page}: build the project first.")
    endif()
endforeach()

file(STRINGS ${CPACK_VELMORO2_CHANGELOG} latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^velmoro2 \\(${CPACK_PACKAGE_VERSION}\\) ")
    message(FATAL_ERROR "The changelog's latest entry is not for version "
        "${CPACK_PACKAGE_VERSION}: ${latest}")
endif()
