# Empty compiler generated dependencies file for make_resources.
# This may be replaced when dependencies are built.
