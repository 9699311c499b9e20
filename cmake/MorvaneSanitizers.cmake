# The sanitizer and fuzzing builds. Included before any target, so that the flags
# reach every library, tool and test of the build folder.
#
#   MORVANE_SANITIZE=ON   AddressSanitizer (with LeakSanitizer) and
#                         UndefinedBehaviorSanitizer; the first report ends the program.
#   MORVANE_BUILD_FUZZ=ON the libFuzzer harnesses in fuzz/ (clang only); every object is
#                         compiled with the fuzzer's coverage instrumentation.
#
# scripts/test.sh configures build/asan with both (GCC's ASan when clang is missing).
option(MORVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(MORVANE_BUILD_FUZZ "Build the libFuzzer harnesses of fuzz/ (needs clang)" OFF)

if(MORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Lexemes and parser stack elements then come from the heap one by one instead of
  # the slot pools, so that AddressSanitizer sees a use after the last release.
  add_compile_definitions(MORVANE_SLOT_POOL_BYPASS=1)
endif()

if(MORVANE_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "MORVANE_BUILD_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
