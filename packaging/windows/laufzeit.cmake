# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cmake --install once the program and its Qt plugins are in the folder: every DLL they
# import, directly or through another, comes beside the program unless Windows brings it, and
# then every program and DLL loses its symbols. Windows' own DLLs are its API sets and those
# that mingw-w64 has an import library for; any other DLL the build can't find stops the install.
# Set before: notenspiegel_dll_ordner (where the DLLs lie), notenspiegel_importbibliotheken
# (mingw-w64's library folders), notenspiegel_objdump, notenspiegel_strip, notenspiegel_namen
# (a folder of the build's own).
set(ordner "${CMAKE_INSTALL_PREFIX}")
file(GLOB programme "${ordner}/*.exe")
file(GLOB plugins "${ordner}/*/*.dll")

# Windows finds a DLL whatever the case of its name, and CMake asks for it in lower case; this
# file system tells Qt6Core.dll from qt6core.dll. So the DLLs are looked up under their names in
# lower case, as links to the real files.
file(REMOVE_RECURSE "${notenspiegel_namen}")
file(MAKE_DIRECTORY "${notenspiegel_namen}")
foreach(dll_ordner IN LISTS notenspiegel_dll_ordner)
    file(GLOB dlls "${dll_ordner}/*.dll")
    foreach(dll IN LISTS dlls)
        get_filename_component(name "${dll}" NAME)
        string(TOLOWER "${name}" name)
        if(NOT EXISTS "${notenspiegel_namen}/${name}")
            file(CREATE_LINK "${dll}" "${notenspiegel_namen}/${name}" SYMBOLIC)
        endif()
    endforeach()
endforeach()

set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${notenspiegel_objdump}")
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${programme}
    MODULES ${plugins}
    DIRECTORIES "${notenspiegel_namen}"
    PRE_EXCLUDE_REGEXES "^api-ms-win-" "^ext-ms-"
    RESOLVED_DEPENDENCIES_VAR gefunden
    UNRESOLVED_DEPENDENCIES_VAR offen
    CONFLICTING_DEPENDENCIES_PREFIX doppelt)
if(doppelt_FILENAMES)
    message(FATAL_ERROR "Diese DLLs liegen mehrfach vor, in verschiedenen Fassungen: ${doppelt_FILENAMES}")
endif()

set(fehlend)
foreach(dll IN LISTS offen)
    string(TOLOWER "${dll}" name)
    string(REGEX REPLACE "\\.(dll|drv)$" "" name "${name}")
    set(von_windows NO)
    foreach(bibliotheken IN LISTS notenspiegel_importbibliotheken)
        if(EXISTS "${bibliotheken}/lib${name}.a")
            set(von_windows YES)
        endif()
    endforeach()
    if(NOT von_windows)
        list(APPEND fehlend "${dll}")
    endif()
endforeach()
if(fehlend)
    message(FATAL_ERROR "Im Ordner fehlen DLLs, die Windows nicht mitbringt und der Bau nicht fand: ${fehlend}")
endif()
set(dateien)
foreach(dll IN LISTS gefunden)
    file(REAL_PATH "${dll}" datei)
    list(APPEND dateien "${datei}")
endforeach()
file(INSTALL ${dateien} DESTINATION "${ordner}")

# The debugging symbols stay in the build: the compiler's runtime alone carries 20 MB of them.
file(GLOB binaerdateien "${ordner}/*.exe" "${ordner}/*.dll" "${ordner}/*/*.dll")
execute_process(COMMAND "${notenspiegel_strip}" --strip-unneeded ${binaerdateien} COMMAND_ERROR_IS_FATAL ANY)
