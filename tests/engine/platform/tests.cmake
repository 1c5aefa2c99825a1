target_link_libraries(${program} PRIVATE PkgConfig::ONLINE_LIBRARIES PkgConfig::ENGINE_LIBRARIES)
