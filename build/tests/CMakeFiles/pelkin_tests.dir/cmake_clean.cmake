file(REMOVE_RECURSE
  "CMakeFiles/pelkin_tests.dir/gui/text_test.cpp.o"
  "CMakeFiles/pelkin_tests.dir/gui/text_test.cpp.o.d"
  "CMakeFiles/pelkin_tests.dir/support/fake_resources.cpp.o"
  "CMakeFiles/pelkin_tests.dir/support/fake_resources.cpp.o.d"
  "CMakeFiles/pelkin_tests.dir/support/harness.cpp.o"
  "CMakeFiles/pelkin_tests.dir/support/harness.cpp.o.d"
  "CMakeFiles/pelkin_tests.dir/support/test_main.cpp.o"
  "CMakeFiles/pelkin_tests.dir/support/test_main.cpp.o.d"
  "pelkin_tests"
  "pelkin_tests.pdb"
  "pelkin_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/pelkin_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
