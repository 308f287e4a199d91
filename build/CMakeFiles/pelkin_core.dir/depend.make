# Empty dependencies file for pelkin_core.
# This may be replaced when dependencies are built.
