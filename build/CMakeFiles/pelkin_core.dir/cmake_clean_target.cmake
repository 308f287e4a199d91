file(REMOVE_RECURSE
  "libpelkin_core.a"
)
