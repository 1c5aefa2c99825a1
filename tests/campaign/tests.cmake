# Each mission is won in its first aircraft, and is not won by a player who touches nothing.
file(GLOB missions CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/missions/*.json)
foreach(file IN LISTS missions)
  get_filename_component(name ${file} NAME_WE)
  add_test(NAME Missions.${name}.Won COMMAND kvtool missions ${name} --first)
  add_test(NAME Missions.${name}.NotWonWithoutInput COMMAND kvtool missions ${name} --first --no-input)
  set_tests_properties(Missions.${name}.Won Missions.${name}.NotWonWithoutInput PROPERTIES TIMEOUT 900 LABELS missions)
endforeach()
