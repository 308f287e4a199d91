file(REMOVE_RECURSE
  "CMakeFiles/pelkin_core.dir/src/app/resources.cpp.o"
  "CMakeFiles/pelkin_core.dir/src/app/resources.cpp.o.d"
  "CMakeFiles/pelkin_core.dir/src/app/ticks.cpp.o"
  "CMakeFiles/pelkin_core.dir/src/app/ticks.cpp.o.d"
  "CMakeFiles/pelkin_core.dir/src/core/alloc.cpp.o"
  "CMakeFiles/pelkin_core.dir/src/core/alloc.cpp.o.d"
  "CMakeFiles/pelkin_core.dir/src/gui/colors.cpp.o"
  "CMakeFiles/pelkin_core.dir/src/gui/colors.cpp.o.d"
  "CMakeFiles/pelkin_core.dir/src/gui/display.cpp.o"
  "CMakeFiles/pelkin_core.dir/src/gui/display.cpp.o.d"
  "CMakeFiles/pelkin_core.dir/src/gui/focus.cpp.o"
  "CMakeFiles/pelkin_core.dir/src/gui/focus.cpp.o.d"
  "CMakeFiles/pelkin_core.dir/src/gui/input.cpp.o"
  "CMakeFiles/pelkin_core.dir/src/gui/input.cpp.o.d"
  "CMakeFiles/pelkin_core.dir/src/gui/runner.cpp.o"
  "CMakeFiles/pelkin_core.dir/src/gui/runner.cpp.o.d"
  "CMakeFiles/pelkin_core.dir/src/gui/text.cpp.o"
  "CMakeFiles/pelkin_core.dir/src/gui/text.cpp.o.d"
  "libpelkin_core.a"
  "libpelkin_core.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/pelkin_core.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
