# Empty dependencies file for pelkin.
# This may be replaced when dependencies are built.
