# The lifetime tests on the core alone, so that a sanitized build of them doesn't take the whole game's.
file(GLOB core CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/core/*.cpp ${CMAKE_SOURCE_DIR}/src/engine/scene/*.cpp)
foreach(name asset_store asset_types bundle resources)
  list(APPEND core ${CMAKE_SOURCE_DIR}/src/engine/assets/${name}.cpp)
endforeach()
# An engine asks whether a window is open, to start the screen afresh when none is.
foreach(name application screen window)
  list(APPEND core ${CMAKE_SOURCE_DIR}/src/engine/platform/${name}.cpp)
endforeach()
add_executable(lifetime_test EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/lifetime_test.cpp ${core})
target_include_directories(lifetime_test PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(lifetime_test PRIVATE $<TARGET_PROPERTY:kv_engine,INTERFACE_COMPILE_DEFINITIONS>)
target_link_libraries(lifetime_test PRIVATE PkgConfig::ENGINE_LIBRARIES GTest::gmock_main)
