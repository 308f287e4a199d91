
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/app/resources.cpp" "CMakeFiles/pelkin_core.dir/src/app/resources.cpp.o" "gcc" "CMakeFiles/pelkin_core.dir/src/app/resources.cpp.o.d"
  "/work/main/src/app/ticks.cpp" "CMakeFiles/pelkin_core.dir/src/app/ticks.cpp.o" "gcc" "CMakeFiles/pelkin_core.dir/src/app/ticks.cpp.o.d"
  "/work/main/src/core/alloc.cpp" "CMakeFiles/pelkin_core.dir/src/core/alloc.cpp.o" "gcc" "CMakeFiles/pelkin_core.dir/src/core/alloc.cpp.o.d"
  "/work/main/src/gui/colors.cpp" "CMakeFiles/pelkin_core.dir/src/gui/colors.cpp.o" "gcc" "CMakeFiles/pelkin_core.dir/src/gui/colors.cpp.o.d"
  "/work/main/src/gui/display.cpp" "CMakeFiles/pelkin_core.dir/src/gui/display.cpp.o" "gcc" "CMakeFiles/pelkin_core.dir/src/gui/display.cpp.o.d"
  "/work/main/src/gui/focus.cpp" "CMakeFiles/pelkin_core.dir/src/gui/focus.cpp.o" "gcc" "CMakeFiles/pelkin_core.dir/src/gui/focus.cpp.o.d"
  "/work/main/src/gui/input.cpp" "CMakeFiles/pelkin_core.dir/src/gui/input.cpp.o" "gcc" "CMakeFiles/pelkin_core.dir/src/gui/input.cpp.o.d"
  "/work/main/src/gui/runner.cpp" "CMakeFiles/pelkin_core.dir/src/gui/runner.cpp.o" "gcc" "CMakeFiles/pelkin_core.dir/src/gui/runner.cpp.o.d"
  "/work/main/src/gui/text.cpp" "CMakeFiles/pelkin_core.dir/src/gui/text.cpp.o" "gcc" "CMakeFiles/pelkin_core.dir/src/gui/text.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
