# Compiler flags of a fuzzing build (-DSUITE_FUZZ=ON): every library gets
# libFuzzer's coverage, AddressSanitizer and UndefinedBehaviorSanitizer; the
# fuzz targets add libFuzzer's driver when they link (fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "SUITE_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
if(SUITE_SANITIZE)
  message(FATAL_ERROR "SUITE_FUZZ brings its own sanitizers; leave SUITE_SANITIZE off")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
