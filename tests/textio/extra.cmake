# The tests of failed writes give the run-time library a stand-in for the C library's fsync.
target_link_options(textio_tests PRIVATE LINKER:--export-dynamic-symbol=fsync)
