# SPDX-FileCopyrightText: 2026 The Velmoro2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Manual pages made at build time by help2man from the programs' own --help and --version, so
# that page and program cannot say different things. The programs run without a display, as
# they must answer there too.
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
    message(STATUS "help2man not found: no manual pages, and no Debian package")
endif()

# The programs with a manual page; each page points at the others under SEE ALSO.
set(VELMORO2_PROGRAMS velmoro2 velmoro2-cli)

# The section 1 page of the program that TARGET builds, SUMMARY being the line under its name.
function(velmoro2_add_manual_page target summary)
    if(NOT HELP2MAN)
        return()
    endif()
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${target}.1)
    set(others ${VELMORO2_PROGRAMS})
    list(REMOVE_ITEM others ${target})
    list(TRANSFORM others PREPEND ".BR ")
    list(TRANSFORM others APPEND " (1)")
    list(JOIN others ",\n" see_also)
    # What help2man adds to the page, in its own format: a section name in brackets, then roff.
    set(additions ${CMAKE_CURRENT_BINARY_DIR}/${target}.h2m)
    file(WRITE ${additions} "[SEE ALSO]\n${see_also}\n")
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                ${HELP2MAN} --no-info --section=1 --name=${summary} --include=${additions}
                --output=${page} $<TARGET_FILE:${target}>
        COMMAND gzip -9nf ${page}
        DEPENDS ${target} ${additions}
        VERBATIM)
    add_custom_target(${target}_manual_page ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    set_property(GLOBAL APPEND PROPERTY VELMORO2_MANUAL_PAGES ${page}.gz)
endfunction()
