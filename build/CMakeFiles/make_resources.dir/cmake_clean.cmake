file(REMOVE_RECURSE
  "CMakeFiles/make_resources.dir/tools/resources/make_resources.cpp.o"
  "CMakeFiles/make_resources.dir/tools/resources/make_resources.cpp.o.d"
  "tools/make_resources"
  "tools/make_resources.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/make_resources.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
