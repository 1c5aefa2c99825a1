target_link_libraries(${program} PRIVATE PkgConfig::ENGINE_LIBRARIES)
