# Shared build settings and the helpers every folder uses.

add_library(playband_options INTERFACE)
target_compile_options(playband_options INTERFACE -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports std::string concatenation as overlapping memcpy at -O2 (a known false positive).
  target_compile_options(playband_options INTERFACE -Wno-restrict)
endif()
target_include_directories(playband_options INTERFACE ${PROJECT_SOURCE_DIR})

if(PLAYBAND_SANITIZE STREQUAL "thread")
  target_compile_options(playband_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(playband_options INTERFACE -fsanitize=thread)
elseif(PLAYBAND_SANITIZE)
  # GCC's "undefined" leaves out float-to-integer overflow; it is asked for by name.
  target_compile_options(playband_options INTERFACE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer)
  target_link_options(playband_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)

# playband_library(NAME SOURCES... [LIBS ...]): one static library per engine or app folder.
function(playband_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC playband_options ${ARG_LIBS})
endfunction()

# playband_test(NAME SOURCES... [LIBS ...]): one GoogleTest program, its cases registered with CTest.
function(playband_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE playband_options ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "PLAYBAND_SOURCE_DIR=${PROJECT_SOURCE_DIR};PLAYBAND_AUDIO_CACHE=${PROJECT_BINARY_DIR}/test-audio-cache")
endfunction()

# Adds every listed subfolder; a name without a CMakeLists.txt stops the configure.
function(playband_add_folders)
  foreach(dir ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "playband_add_folders: no folder '${dir}' with a CMakeLists.txt in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()
