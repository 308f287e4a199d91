# Empty compiler generated dependencies file for pelkin_tests.
# This may be replaced when dependencies are built.
