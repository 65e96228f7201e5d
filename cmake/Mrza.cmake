# A header added to a folder re-runs configure (the globs), but the automatic moc of an existing
# build folder would not look at it again: dropping its stamp at configure time makes it look.
function(mrza_rerun_moc name)
  file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp")
endfunction()

# mrza_add_library(NAME DIR [DIR...] [DEPS lib...]): a static library of every .cpp in the folders src/DIR.
function(mrza_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(srcs)
  set(hdrs)
  set(incs)
  foreach(dir IN LISTS ARG_UNPARSED_ARGUMENTS)
    file(GLOB dsrcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    file(GLOB dhdrs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.h)
    list(APPEND srcs ${dsrcs})
    list(APPEND hdrs ${dhdrs})
    list(APPEND incs ${PROJECT_SOURCE_DIR}/src/${dir})
  endforeach()
  if(srcs)
    mrza_rerun_moc(${name})
    add_library(${name} STATIC ${srcs} ${hdrs})
    target_include_directories(${name} PUBLIC ${incs} ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    # A folder with headers only (or none yet) still gives its users the include path.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${incs} ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# mrza_add_test(NAME DIR [DEPS lib...]): one GoogleTest program of every .cpp in tests/DIR,
# each test case registered with CTest and run headless in a home of its own.
# APP: a program of the application floor; its tests run with the application's hosts installed.
function(mrza_add_test name dir)
  cmake_parse_arguments(ARG "APP" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  mrza_rerun_moc(${name})
  if(ARG_APP)
    list(APPEND srcs ${PROJECT_SOURCE_DIR}/tests/support/AppHosts.cpp)
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/${dir} ${PROJECT_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PRIVATE mrza_testsupport ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE MRZA_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/${dir}/data"
                                             MRZA_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
  # The factory option set beside the test program, where a program started by a test copies it from.
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/resources/Init/MZ_Init.opt
            $<TARGET_FILE_DIR:${name}>/Init/MZ_Init.opt)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
endfunction()
