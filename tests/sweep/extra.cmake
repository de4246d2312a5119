# The table of calls is made from the library's exported symbols, so that no function can be forgotten.
add_custom_command(OUTPUT call_table.cpp
                   COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/make_call_table.py $<TARGET_FILE:arxrun32> call_table.cpp
                   DEPENDS arxrun32 ${CMAKE_CURRENT_LIST_DIR}/make_call_table.py)
target_sources(sweep_tests PRIVATE call_table.cpp)
