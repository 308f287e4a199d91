# Empty custom commands generated dependencies file for pelkin_data.
# This may be replaced when dependencies are built.
