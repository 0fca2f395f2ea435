# Shared helpers for the project's CMake files.

# Adds every listed sub-folder that has a CMakeLists.txt. Modules appear as
# they are written, so the parent does not have to change when one lands.
function(farm_add_subdirectories)
    foreach(dir IN LISTS ARGN)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endfunction()

# farm_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS label]
#               [TIMEOUT seconds])
# One GoogleTest program whose cases CTest discovers one by one; the labels
# (e.g. "window") let `ctest -L` pick or skip them. TIMEOUT, for programs
# whose cases outlast the default that `ctest --timeout` sets for the rest.
function(farm_add_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    set(properties ENVIRONMENT "FARM_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    if(T_LABELS)
        list(APPEND properties LABELS "${T_LABELS}")
    endif()
    if(T_TIMEOUT)
        list(APPEND properties TIMEOUT ${T_TIMEOUT})
    endif()
    # FARM_TEST_EXTRA_SOURCES: sources a folder of tests adds to each of its
    # programs (the game's tests: the wiring of its floors).
    add_executable(${T_NAME} ${T_SOURCES} ${FARM_TEST_EXTRA_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} farm_test_support GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${T_NAME}."
                         PROPERTIES ${properties})
endfunction()
