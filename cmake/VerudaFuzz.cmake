# The fuzz harnesses of fuzz/, built with clang when it and its libFuzzer runtime are present,
# as a project of their own beside this build, and run with the tests: each for a fixed,
# seeded number of runs over its committed corpus (fuzz/corpus/NAME).
option(VERUDA_FUZZ "Build the fuzz harnesses with clang when present, and run them with the tests" ON)
# The harnesses carry the sanitizers themselves, so the sanitizer build would only run the
# same programs again.
if(NOT VERUDA_FUZZ OR NOT VERUDA_TESTS OR VERUDA_SANITIZE)
  return()
endif()

find_program(VERUDA_CLANGXX NAMES clang++ clang++-14)
if(NOT VERUDA_CLANGXX)
  message(STATUS "clang++ not found: the fuzz harnesses are not built")
  return()
endif()
# libFuzzer comes in a package of its own; link a tiny harness to find out.
set(probe ${CMAKE_BINARY_DIR}/fuzz-probe)
file(WRITE ${probe}.cpp
     "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
execute_process(COMMAND ${VERUDA_CLANGXX} -fsanitize=fuzzer ${probe}.cpp -o ${probe}
                RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
if(NOT probe_result EQUAL 0)
  message(STATUS "clang++ cannot link libFuzzer: the fuzz harnesses are not built")
  return()
endif()

include(ExternalProject)
set(VERUDA_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
ExternalProject_Add(veruda_fuzzers
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/fuzz
  BINARY_DIR ${VERUDA_FUZZ_DIR}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${VERUDA_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)

# veruda_fuzz_test(NAME RUNS): runs fuzz_NAME RUNS times from a fixed seed.
function(veruda_fuzz_test name runs)
  add_test(NAME fuzz.${name}
           COMMAND bash ${PROJECT_SOURCE_DIR}/fuzz/run.sh ${VERUDA_FUZZ_DIR}/fuzz_${name}
                   ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name} -seed=1994 -runs=${runs})
  set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 60
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=halt_on_error=1")
endfunction()
veruda_fuzz_test(profile 100000)
veruda_fuzz_test(place_resolver 1200)
veruda_fuzz_test(input_decoder 20000)
veruda_fuzz_test(command_line 8000)
veruda_fuzz_test(commands 400)
veruda_fuzz_test(router 3000)
