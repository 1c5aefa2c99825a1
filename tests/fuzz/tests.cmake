# Fuzz targets: each file of targets/ takes one input. Every build replays the inputs kept in corpus/ (what the fuzzers
# once found, and a few seeds) as tests; the preset `fuzz` builds the targets with libFuzzer for tests/fuzz/run.
set(fuzz_folder ${CMAKE_CURRENT_LIST_DIR})
option(KV_FUZZ "Build the fuzz targets with libFuzzer (needs clang)" OFF)

# kv_fuzz_target(NAME LIBRARY [SOURCE...]): the target targets/NAME.cpp, linked with LIBRARY and built with the sources
# it tests that lie outside that library.
function(kv_fuzz_target name library)
  list(TRANSFORM ARGN PREPEND ${CMAKE_SOURCE_DIR}/)
  if(KV_FUZZ)
    set(program fuzz_${name})
    add_executable(${program} ${fuzz_folder}/targets/${name}.cpp ${ARGN})
    target_link_options(${program} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers ${program})
  else()
    set(program fuzz_replay_${name})
    add_executable(${program} ${fuzz_folder}/targets/${name}.cpp ${fuzz_folder}/targets/replay_main.cpp ${ARGN})
    add_test(NAME fuzz.${name} COMMAND ${program} ${fuzz_folder}/corpus/${name})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 120)
  endif()
  target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR}/tools)
  target_link_libraries(${program} PRIVATE ${library})
endfunction()

if(KV_FUZZ)
  add_custom_target(fuzzers)
endif()
kv_fuzz_target(room_server kv_online)
kv_fuzz_target(room_client kv_online)
kv_fuzz_target(bundle kv_engine)
kv_fuzz_target(template kv_engine tools/bake/content.cpp)
kv_fuzz_target(catalogue kv_engine src/menus/aircraft/airplanes_type_manager.cpp)
kv_fuzz_target(backfill kv_engine src/services/ads/kv_ad_back_fill_text.cpp)
kv_fuzz_target(rich_text kv_engine)
