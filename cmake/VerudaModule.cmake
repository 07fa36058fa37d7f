# veruda_module(NAME [DEPS targets...]): the static library veruda_NAME from every .cpp
# of the calling folder. Headers are included as "NAME/header.h" from src/.
function(veruda_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(veruda_${name} STATIC ${sources})
  target_include_directories(veruda_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(veruda_${name} PUBLIC ${M_DEPS})
endfunction()

# veruda_tests(NAME [DEPS targets...] [SLOW tests...]): the test program test_NAME from every
# .cpp of the calling folder, registered with CTest test by test and labelled quick, but for
# the SLOW ones (a second or more each), labelled slow: `ctest -L quick` runs in seconds.
function(veruda_tests name)
  cmake_parse_arguments(T "" "" "DEPS;SLOW" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a folder that has no tests yet
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 120
                       PROPERTIES ENVIRONMENT "VERUDA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                       # No test reads or writes the profile of the user who runs it.
                       ENVIRONMENT_MODIFICATION
                       "XDG_CONFIG_HOME=set:${PROJECT_BINARY_DIR}/no-config")
  # The labels, set once the tests are discovered: ctest reads this file after the list of
  # the program's tests (test_NAME_TESTS), and a label once given stays.
  set(label_file ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_labels.cmake)
  file(WRITE ${label_file}
       "set(slow ${T_SLOW})\n"
       "foreach(test IN LISTS test_${name}_TESTS)\n"
       "  list(FIND slow \${test} at)\n"
       "  if(at EQUAL -1)\n"
       "    set_tests_properties(\${test} PROPERTIES LABELS quick)\n"
       "  else()\n"
       "    set_tests_properties(\${test} PROPERTIES LABELS slow)\n"
       "  endif()\n"
       "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_file})
endfunction()
