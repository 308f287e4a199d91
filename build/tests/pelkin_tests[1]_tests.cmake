add_test([=[Smoke.Width]=]  /work/main/build/tests/pelkin_tests [==[--gtest_filter=Smoke.Width]==] --gtest_also_run_disabled_tests)
set_tests_properties([=[Smoke.Width]=]  PROPERTIES WORKING_DIRECTORY /work/main/build SKIP_REGULAR_EXPRESSION [==[\[  SKIPPED \]]==])
set(  pelkin_tests_TESTS Smoke.Width)
