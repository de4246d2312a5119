# Tests that build programs as a user does. An instrumented library would need instrumented programs.
if(NOT ARRAXIS_SANITIZER)
    set(here ${CMAKE_CURRENT_LIST_DIR})
    add_test(NAME Programs.BuildAgainstAMovedInstall COMMAND ${here}/install_test.sh ${PROJECT_BINARY_DIR})
    add_test(NAME Programs.InTheDocumentsPrintWhatIsShown COMMAND /usr/bin/python3 ${here}/documents_test.py ${PROJECT_BINARY_DIR})
    add_test(NAME Programs.TheHeaderGetsOnWithOthers COMMAND ${here}/header_test.sh)
    add_test(NAME Documents.TheFunctionIndexIsCurrent COMMAND ${PROJECT_SOURCE_DIR}/scripts/function-index --check)
endif()
add_test(NAME Programs.TheTourRuns COMMAND tour WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
# Qt keeps a few blocks for good; the other tests, which can tell those from ours, check for leaks.
set_tests_properties(Programs.TheTourRuns PROPERTIES ENVIRONMENT ASAN_OPTIONS=detect_leaks=0)
