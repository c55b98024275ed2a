# Source discovery for the project's folders. Every folder's *.cpp files go
# into its library; its *_test.cpp files form one GoogleTest binary named
# after the folder (host/core -> host_core_test, match3/field -> match3_field_test).

function(_grelm_folder_test_name dir out)
  string(REPLACE "/" "_" name "${dir}")
  set(${out} "${name}_test" PARENT_SCOPE)
endfunction()

function(_grelm_add_folder_tests dir link_target)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  _grelm_folder_test_name("${dir}" test_name)
  add_executable(${test_name} ${tests})
  target_link_libraries(${test_name} PRIVATE ${link_target} host_testing GTest::gmock GTest::gtest_main)
  target_compile_definitions(${test_name} PRIVATE
    GRELM_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    GRELM_TESTDATA_DIR="${CMAKE_SOURCE_DIR}/${dir}/testdata")
  gtest_discover_tests(${test_name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "GRELM_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

function(_grelm_folder_sources dir out)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "_test\\.cpp$")
  set(${out} "${srcs}" PARENT_SCOPE)
endfunction()

function(grelm_host_module mod deps)
  set(dir host/${mod})
  _grelm_folder_sources(${dir} srcs)
  if(srcs)
    add_library(host_${mod} STATIC ${srcs})
    target_include_directories(host_${mod} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(host_${mod} PUBLIC ${deps})
  else()
    add_library(host_${mod} INTERFACE)
    target_include_directories(host_${mod} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(host_${mod} INTERFACE ${deps})
  endif()
  _grelm_add_folder_tests(${dir} host_${mod})
endfunction()

# Links outside libraries to a host module, whether it has sources yet or not.
function(grelm_host_link target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE ${ARGN})
  else()
    target_link_libraries(${target} PUBLIC ${ARGN})
  endif()
endfunction()

function(grelm_testing_library)
  _grelm_folder_sources(host/testing srcs)
  if(srcs)
    add_library(host_testing STATIC ${srcs})
    target_link_libraries(host_testing PUBLIC host GTest::gmock GTest::gtest)
  else()
    add_library(host_testing INTERFACE)
    target_link_libraries(host_testing INTERFACE host GTest::gmock GTest::gtest)
  endif()
endfunction()

# Each game folder (recursively, below the given roots) is an object library,
# all of them one static library `grelm`. Tests link the whole library, since
# the subsystems call each other in several directions.
function(grelm_game_library)
  set(all_dirs "")
  foreach(root IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${root})
      continue()
    endif()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/*.cpp)
    foreach(f IN LISTS files)
      get_filename_component(d "${f}" DIRECTORY)
      file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${d}")
      if(NOT rel MATCHES "/testdata")
        list(APPEND all_dirs "${rel}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES all_dirs)
  list(SORT all_dirs)

  set(objects "")
  foreach(dir IN LISTS all_dirs)
    _grelm_folder_sources(${dir} srcs)
    if(srcs)
      string(REPLACE "/" "_" lib "grelm_${dir}")
      add_library(${lib} OBJECT ${srcs})
      target_include_directories(${lib} PUBLIC ${CMAKE_SOURCE_DIR})
      target_link_libraries(${lib} PUBLIC host)
      list(APPEND objects $<TARGET_OBJECTS:${lib}>)
    endif()
  endforeach()
  # The target is grelm_lib (the executable owns the name grelm); the file is libgrelm.a.
  add_library(grelm_lib STATIC ${objects} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  set_target_properties(grelm_lib PROPERTIES OUTPUT_NAME grelm)
  target_include_directories(grelm_lib PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(grelm_lib PUBLIC host)
  foreach(dir IN LISTS all_dirs)
    _grelm_add_folder_tests(${dir} grelm_lib)
  endforeach()
endfunction()
