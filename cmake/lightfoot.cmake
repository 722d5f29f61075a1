# The few words in which every folder's CMakeLists.txt is written.

include(GoogleTest)

set(LIGHTFOOT_EMPTY_SOURCE ${CMAKE_BINARY_DIR}/empty.cpp)
file(CONFIGURE OUTPUT ${LIGHTFOOT_EMPTY_SOURCE} CONTENT "")

# Only outside headers are precompiled, so that no edit of ours rebuilds everything.
set(LIGHTFOOT_PRECOMPILED
    <algorithm> <array> <chrono> <cmath> <coroutine> <cstdint> <cstring> <deque> <filesystem> <functional> <list>
    <map> <memory> <mutex> <numeric> <optional> <set> <span> <string> <string_view> <unordered_map> <unordered_set>
    <utility> <variant> <vector> <fmt/format.h>)
add_library(precompiled OBJECT ${LIGHTFOOT_EMPTY_SOURCE})
target_precompile_headers(precompiled PRIVATE ${LIGHTFOOT_PRECOMPILED})
target_link_libraries(precompiled PRIVATE fmt::fmt)
add_library(precompiled_tests OBJECT ${LIGHTFOOT_EMPTY_SOURCE})
target_precompile_headers(precompiled_tests PRIVATE ${LIGHTFOOT_PRECOMPILED} <gmock/gmock.h> <gtest/gtest.h>)
target_link_libraries(precompiled_tests PRIVATE fmt::fmt GTest::gmock)

# lightfoot_add_folders(ROOT...): adds every folder below the roots that has a CMakeLists.txt.
function(lightfoot_add_folders)
    foreach(root ${ARGN})
        file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
        foreach(list ${lists})
            cmake_path(GET list PARENT_PATH folder)
            add_subdirectory(${folder})
        endforeach()
    endforeach()
endfunction()

# lightfoot_library(NAME DEPENDENCY...): a library that folders fill with lightfoot_sources(). The tests' support
# libraries are always static; the layers are shared where LIGHTFOOT_SHARED_LAYERS asks for it.
function(lightfoot_library name)
    if(LIGHTFOOT_SHARED_LAYERS AND NOT name MATCHES "test_support$")
        add_library(${name} SHARED ${LIGHTFOOT_EMPTY_SOURCE})
    else()
        add_library(${name} STATIC ${LIGHTFOOT_EMPTY_SOURCE})
    endif()
    target_link_libraries(${name} PUBLIC ${ARGN})
    if(name MATCHES "test_support$")
        target_precompile_headers(${name} REUSE_FROM precompiled_tests)
    else()
        target_precompile_headers(${name} REUSE_FROM precompiled)
    endif()
endfunction()

# lightfoot_sources(LIBRARY FILE...)
function(lightfoot_sources library)
    target_sources(${library} PRIVATE ${ARGN})
endfunction()

# lightfoot_program(NAME LIBRARY FILE...)
function(lightfoot_program name library)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE ${library})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()

# Sets `folder` to the current folder below ROOT ("engine/scene") and `stem` to its target form ("engine_scene").
macro(lightfoot_name_folder root)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/${root} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" stem ${folder})
endmacro()

# lightfoot_discover_tests(PROGRAM FOLDER [FILTER GTEST-FILTER] [PROPERTIES NAME VALUE...]): the program's tests, or
# only those that the filter names. The properties go after the default ones, and so replace them.
function(lightfoot_discover_tests program folder)
    cmake_parse_arguments(PARSE_ARGV 2 tests "" FILTER PROPERTIES)
    if(NOT tests_FILTER)
        set(tests_FILTER "*")
    endif()
    gtest_discover_tests(${program} TEST_PREFIX ${folder}/ NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST
                         DISCOVERY_TIMEOUT 60 TEST_FILTER ${tests_FILTER}
                         PROPERTIES LABELS ${folder} TIMEOUT 300 ${tests_PROPERTIES})
endfunction()

# lightfoot_tests(SUPPORT_LIBRARY FILE... [FILTER GTEST-FILTER] [PROPERTIES NAME VALUE...]): the folder's test
# program. Its tests are labelled with the folder.
function(lightfoot_tests support)
    cmake_parse_arguments(PARSE_ARGV 1 tests "" FILTER PROPERTIES)
    lightfoot_name_folder(tests)
    add_executable(${stem}_test ${tests_UNPARSED_ARGUMENTS})
    target_link_libraries(${stem}_test PRIVATE ${support} GTest::gmock_main)
    target_precompile_headers(${stem}_test REUSE_FROM precompiled_tests)
    lightfoot_discover_tests(${stem}_test ${folder} FILTER "${tests_FILTER}" PROPERTIES ${tests_PROPERTIES})
endfunction()

# lightfoot_fuzz_targets(SUPPORT_LIBRARY FILE...): the folder's fuzz targets. The fuzz preset makes a fuzzer of them,
# and every other build a test program that replays their inputs.
function(lightfoot_fuzz_targets support)
    lightfoot_name_folder(fuzz)
    if(LIGHTFOOT_FUZZING)
        set(program ${stem}_fuzzer)
        add_executable(${program} ${ARGN})
        add_dependencies(fuzzers ${program})
    else()
        set(program ${stem}_fuzz_test)
        add_executable(${program} ${ARGN})
        lightfoot_discover_tests(${program} ${folder})
    endif()
    target_link_libraries(${program} PRIVATE fuzz_driver ${support})
    target_precompile_headers(${program} REUSE_FROM precompiled_tests)
endfunction()
add_custom_target(fuzzers)

# lightfoot_benchmarks(LIBRARY FILE...): the folder's benchmark program. It may use the tests' fixtures.
function(lightfoot_benchmarks library)
    lightfoot_name_folder(bench)
    lightfoot_program(${stem}_bench "bench_support;${library}" ${ARGN})
endfunction()

# lightfoot_embed_shaders(LIBRARY FUNCTION FILE...): builds shader and include files into the library, so that they
# work without cooked content. The folder declares `void FUNCTION();` in namespace Vellum and calls it before use.
function(lightfoot_embed_shaders library function)
    list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE files)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp)
    # An edited shader configures the project again; the output is touched only when its text changes.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files})
    set(source "#include \"engine/graphics/shading/shader_library.h\"\n\nnamespace Vellum {\n\nvoid ${function}() {\n")
    foreach(file ${files})
        cmake_path(GET file FILENAME name)
        file(READ ${file} text)
        string(APPEND source "    ShaderLibrary::AddEmbeddedFile(\"${name}\", R\"embedded(${text})embedded\");\n")
    endforeach()
    file(WRITE ${output}.new "${source}}\n\n}  // namespace Vellum\n")
    file(COPY_FILE ${output}.new ${output} ONLY_IF_DIFFERENT)
    target_sources(${library} PRIVATE ${output})
endfunction()
