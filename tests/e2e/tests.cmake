add_test(NAME Window.TheRealGameReachesTheMenu
         COMMAND xvfb-run --auto-servernum --server-args "-screen 0 1280x720x24"
                 bash ${CMAKE_CURRENT_LIST_DIR}/window_test.sh $<TARGET_FILE:kvflight>)
add_test(NAME Monkey.RandomInputLogsNoErrorAndFindsTheMenuAgain COMMAND kvtool monkey --seconds 1200)
add_test(NAME RoundTrips.MemoryStaysLevelFromFlightToFlight COMMAND kvtool roundtrips --count 20 --from 10)
# How the freed pages lie depends on how the loading workers interleave, which a machine busy with other tests upsets.
set_tests_properties(RoundTrips.MemoryStaysLevelFromFlightToFlight PROPERTIES RUN_SERIAL TRUE)
add_test(NAME Kills.AKilledGameKeepsWhatItSaved COMMAND kvtool kills --count 12 --seed 1)
