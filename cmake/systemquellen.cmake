# SPDX-License-Identifier: GPL-3.0-or-later
# Which files of one system or one display system a build takes. A file named name_posix.* or
# name_windows.* belongs to that system, name_x11.* or name_wayland.* to that display system;
# every other file belongs to all builds. Each folder lists all its files and lets this rule pick.

if(WIN32)
    set(NOTENSPIEGEL_SYSTEM windows)
    # Windows draws its own windows: no display system of its own files.
    set(NOTENSPIEGEL_ANZEIGESYSTEME)
else()
    set(NOTENSPIEGEL_SYSTEM posix)
    # Qt picks X11 or Wayland when the program starts, so a POSIX build takes the files of both.
    set(NOTENSPIEGEL_ANZEIGESYSTEME x11 wayland)
endif()

# notenspiegel_systemquellen(VAR FILES...): sets VAR to those FILES that this build takes.
function(notenspiegel_systemquellen ergebnis)
    set(passend)
    foreach(datei IN LISTS ARGN)
        get_filename_component(stamm ${datei} NAME_WE)
        if(stamm MATCHES "_(posix|windows)$")
            if(NOT CMAKE_MATCH_1 STREQUAL NOTENSPIEGEL_SYSTEM)
                continue()
            endif()
        elseif(stamm MATCHES "_(x11|wayland)$")
            if(NOT CMAKE_MATCH_1 IN_LIST NOTENSPIEGEL_ANZEIGESYSTEME)
                continue()
            endif()
        endif()
        list(APPEND passend ${datei})
    endforeach()
    set(${ergebnis} ${passend} PARENT_SCOPE)
endfunction()
