target_link_libraries(${program} PRIVATE PkgConfig::ONLINE_LIBRARIES)
add_dependencies(${program} kvflight-server)
