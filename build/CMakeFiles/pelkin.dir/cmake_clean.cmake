file(REMOVE_RECURSE
  "CMakeFiles/pelkin.dir/src/app/main.cpp.o"
  "CMakeFiles/pelkin.dir/src/app/main.cpp.o.d"
  "pelkin"
  "pelkin.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/pelkin.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
