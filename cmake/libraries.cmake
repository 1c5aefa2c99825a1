find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(ENGINE_LIBRARIES REQUIRED IMPORTED_TARGET
  sdl2 glesv2 egl freetype2 harfbuzz bullet-float64 openal sndfile libzip sqlite3 libcurl spdlog stb tinygltf)
pkg_check_modules(ONLINE_LIBRARIES REQUIRED IMPORTED_TARGET libenet cpp-httplib openssl libsodium sqlite3)
pkg_check_modules(BAKE_LIBRARIES REQUIRED IMPORTED_TARGET cairo cairo-ft freetype2 librsvg-2.0 sndfile stb)
# These come without a pkg-config file.
set(KV_PLAIN_BAKE_LIBRARIES
  noise meshoptimizer flite_cmu_us_rms flite_cmu_us_slt flite_cmu_us_awb flite_usenglish flite_cmulex flite)
