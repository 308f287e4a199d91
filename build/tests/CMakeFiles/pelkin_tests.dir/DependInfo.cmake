
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/gui/text_test.cpp" "tests/CMakeFiles/pelkin_tests.dir/gui/text_test.cpp.o" "gcc" "tests/CMakeFiles/pelkin_tests.dir/gui/text_test.cpp.o.d"
  "/work/main/tests/support/fake_resources.cpp" "tests/CMakeFiles/pelkin_tests.dir/support/fake_resources.cpp.o" "gcc" "tests/CMakeFiles/pelkin_tests.dir/support/fake_resources.cpp.o.d"
  "/work/main/tests/support/harness.cpp" "tests/CMakeFiles/pelkin_tests.dir/support/harness.cpp.o" "gcc" "tests/CMakeFiles/pelkin_tests.dir/support/harness.cpp.o.d"
  "/work/main/tests/support/test_main.cpp" "tests/CMakeFiles/pelkin_tests.dir/support/test_main.cpp.o" "gcc" "tests/CMakeFiles/pelkin_tests.dir/support/test_main.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/CMakeFiles/pelkin_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
