# One static library per source folder: every .cpp directly in the folder
# but a main.cpp, which belongs to the folder's executable. Headers sit
# beside their sources and are included from the project root
# ("engine/runtime/GameObject.h").
function(tesselka_library name dir)
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  list(FILTER _sources EXCLUDE REGEX "/main\\.cpp$")
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
  if(ARGN)
    if(_sources)
      target_link_libraries(${name} PUBLIC ${ARGN})
    else()
      target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
  endif()
endfunction()

# Tests of one folder: files ending in _test.cpp form one executable run
# headless; files ending in _gltest.cpp form a second one labelled "gl",
# which needs a GL context (SDL's offscreen driver in CI).
include(GoogleTest)

# Discovered tests take one environment entry (gtest_discover_tests splits a
# list into separate arguments); scripts/test sets the audio driver and the
# time zone for the whole run.
set(TESSELKA_TEST_ENV "SDL_VIDEODRIVER=offscreen")

# Every test has a time limit, so a hang fails fast and names itself: a
# headless test runs in well under a second, a GL or end-to-end test opens
# contexts and compiles shaders (slower still under the sanitizers).
set(TESSELKA_UNIT_TIMEOUT 60)
set(TESSELKA_GL_TIMEOUT 180)

function(tesselka_tests name dir)
  file(GLOB _plain CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp")
  file(GLOB _gl CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_gltest.cpp")
  if(_plain)
    add_executable(${name} ${_plain})
    target_link_libraries(${name} PRIVATE ${ARGN} tesselka_testsupport GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS "unit" ENVIRONMENT "${TESSELKA_TEST_ENV}" TIMEOUT ${TESSELKA_UNIT_TIMEOUT})
  endif()
  if(_gl)
    add_executable(${name}_gl ${_gl})
    target_link_libraries(${name}_gl PRIVATE ${ARGN} tesselka_testsupport GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name}_gl DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS "gl" ENVIRONMENT "${TESSELKA_TEST_ENV}" TIMEOUT ${TESSELKA_GL_TIMEOUT})
  endif()
endfunction()
