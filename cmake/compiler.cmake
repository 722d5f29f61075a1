# One set of flags for every target, so that all of them can share a precompiled header.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Thin archives only name their objects, so an edit does not copy a whole layer.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

add_compile_options(-pthread -ffp-contract=off -Wall -Wextra -Werror -Wno-missing-field-initializers)
if(LIGHTFOOT_SHARED_LAYERS)
    # Every target and not only the shared layers, so that all of them still share a precompiled header.
    add_compile_options(-fPIC)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # The optimiser of g++ 12 raises these inside correct uses of std::string, std::vector and std::optional.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                        -Wno-stringop-overread)
else()
    # Only the fuzzers are built with another compiler, and a warning of its own should not keep them from running.
    add_compile_options(-Wno-error)
endif()
# Debug information is kept compressed, since it is most of what every test program weighs.
add_link_options(-fuse-ld=mold -Wl,--as-needed -Wl,--compress-debug-sections=zlib)
include_directories(${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools ${PROJECT_SOURCE_DIR})

find_program(CCACHE ccache)
if(CCACHE)
    # With these settings every checkout on the machine shares one cache, precompiled headers included.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
