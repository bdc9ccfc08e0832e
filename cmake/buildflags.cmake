# SPDX-FileCopyrightText: 2026 The Velmoro2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian builds its packages with hardening flags: fortified string functions, a stack
# protector, format checks, and relocations made read-only and bound at start. A build asked to
# take them takes the machine's own, from dpkg-buildflags, all of them. -g and -O2 are left to
# the build type: the package is stripped, and the optimisation is the preset's.
option(VELMORO2_DEBIAN_BUILDFLAGS "Compile and link with Debian's hardening flags" OFF)
if(NOT VELMORO2_DEBIAN_BUILDFLAGS)
    return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                "DEB_CXXFLAGS_MAINT_STRIP=-g -O2" ${DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(debian_${kind} UNIX_COMMAND "${flags}")
endforeach()
string(REPLACE ";" " " shown "${debian_CPPFLAGS};${debian_CXXFLAGS};${debian_LDFLAGS}")
message(STATUS "Debian's build flags: ${shown}")
target_compile_options(project_warnings INTERFACE ${debian_CPPFLAGS} ${debian_CXXFLAGS})
target_link_options(project_warnings INTERFACE ${debian_LDFLAGS})
