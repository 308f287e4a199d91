file(REMOVE_RECURSE
  "CMakeFiles/pelkin_data"
  "filters.rc"
  "pelkin.dat"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/pelkin_data.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
