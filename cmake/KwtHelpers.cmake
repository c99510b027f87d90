# kwt_release9_sources(<list variable> <file names...>)
# Release 7 lacks some units of release 9 (the labelled edits, the dialog
# forms of the notification, the web-service call, ...): in a release-7 build
# their files (sources, form texts, tests) are taken out of the list, found
# by file name; release 9 keeps the list whole.
function(kwt_release9_sources listvar)
  if(KWT_RELEASE EQUAL 7)
    set(files ${${listvar}})
    foreach(name ${ARGN})
      list(FILTER files EXCLUDE REGEX "(^|/)${name}$")
    endforeach()
    set(${listvar} ${files} PARENT_SCOPE)
  endif()
endfunction()

# kwt_release_symbols(<targets...>)
# The libraries whose code differs between the releases export their symbols
# under a version named after the release (KWT_9 or KWT_7), and whatever links
# them asks for that version. A module of one release loaded into a shell of
# the other then fails to load with the loader's "version KWT_7 not found"
# instead of running on the other release's library of the same name.
function(kwt_release_symbols)
  set(script ${CMAKE_BINARY_DIR}/kwt_release_symbols.map)
  file(CONFIGURE OUTPUT ${script} CONTENT "KWT_${KWT_RELEASE} { global: *; };\n")
  foreach(target ${ARGN})
    target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
  endforeach()
endfunction()

# kwt_test(NAME <name> SOURCES <glob...> LIBS <libs...>)
# One GoogleTest executable per test folder; every TEST is a CTest case,
# named without the parameter's printed value (which may hold addresses), so
# that names stay the same from run to run and `ctest -R` can follow them.
# A folder whose tests its release does not run (KWT_AREA_TESTS set OFF by
# tests/CMakeLists.txt) makes no test executable.
function(kwt_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SOURCES)
    return()  # a folder whose first test is still being written
  endif()
  if(DEFINED KWT_AREA_TESTS AND NOT KWT_AREA_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  gtest_discover_tests(${T_NAME}
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "KWT_BUILD_DIR=${CMAKE_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# kwt_bench(NAME <name> SOURCES <files...> LIBS <libs...>)
function(kwt_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT B_SOURCES)
    return()
  endif()
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${B_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()
