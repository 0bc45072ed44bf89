# SPDX-License-Identifier: GPL-3.0-or-later
# Read by Qt's own configure (CMAKE_PROJECT_QtBase_INCLUDE) when scripts/windows builds qtbase:
# Qt's bundled HarfBuzz is compiled as the single translation unit HarfBuzz is written for, and
# without its font subsetter, which Qt never calls. The same code lands in Qt6Gui.dll in a
# fraction of the compile time.
function(notenspiegel_harfbuzz_als_einheit)
    get_target_property(quellen BundledHarfbuzz SOURCES)
    list(FILTER quellen EXCLUDE REGEX "/hb-subset[^/]*\\.cc$")
    set_target_properties(BundledHarfbuzz PROPERTIES SOURCES "${quellen}" UNITY_BUILD ON
        UNITY_BUILD_BATCH_SIZE 0)
endfunction()
cmake_language(DEFER CALL notenspiegel_harfbuzz_als_einheit)
