target_link_libraries(${program} PRIVATE PkgConfig::ONLINE_LIBRARIES)
add_dependencies(${program} kvflight-server)
# The attacks load the machine and time what the players see, so they run with no other test beside them. Their names
# are known only once the test program has listed them, so the property is set in the tests' own script.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/hostile_clients_serial.cmake [=[
foreach(row SilentReaders Stall ReorderGap FanIn HalfOpen)
  set_tests_properties(Attacks/HostileClients.TheServerKeepsAnsweringAndDropsOnlyTheOffenders/${row}
                       PROPERTIES RUN_SERIAL TRUE)
endforeach()
]=])
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/hostile_clients_serial.cmake)
