add_dependencies(${program} kvflight-server kvtool)
