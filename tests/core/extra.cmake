add_dependencies(core_tests moments)
