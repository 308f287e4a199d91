CMakeFiles/make_resources.dir/tools/resources/make_resources.cpp.o: \
 /work/main/tools/resources/make_resources.cpp /usr/include/stdc-predef.h
