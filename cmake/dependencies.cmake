# Every dependency is a Debian package; ./run installs them.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# Makes the link target NAME from pkg-config modules. Header paths are set for the whole project, because a
# precompiled header serves only targets that are compiled alike.
function(lightfoot_dependency name)
    pkg_check_modules(${name} REQUIRED QUIET ${ARGN})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${${name}_LINK_LIBRARIES})
    include_directories(SYSTEM ${${name}_INCLUDE_DIRS})
endfunction()

lightfoot_dependency(BROTLI libbrotlidec libbrotlienc)
lightfoot_dependency(BULLET bullet-float64)
lightfoot_dependency(CURL libcurl)
lightfoot_dependency(FREETYPE freetype2)
lightfoot_dependency(GLES egl glesv2)
lightfoot_dependency(HTTPLIB cpp-httplib)
lightfoot_dependency(IMGUI imgui)
lightfoot_dependency(LUA luajit)
lightfoot_dependency(LZMA liblzma)
lightfoot_dependency(OPENAL openal)
lightfoot_dependency(OPENSSL openssl)
lightfoot_dependency(SDL2 sdl2)
lightfoot_dependency(SNDFILE sndfile)
lightfoot_dependency(STB stb)
lightfoot_dependency(TINYGLTF tinygltf)

# The pkg-config files of these modules ask for another interpreter, so they are named directly.
target_link_libraries(LUA INTERFACE lua5.1-cjson lua5.1-mime)

set(LIGHTFOOT_JDK /usr/lib/jvm/default-java CACHE PATH "The Java kit: JNI headers, and a virtual machine for the tests")

# The packaged cpp-httplib is a shared library, and its classes change size with these.
add_compile_definitions(CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT CPPHTTPLIB_BROTLI_SUPPORT)

# The packaged ASTC coder is a shared library, whose header gives its functions C linkage only where
# ASTCENC_DYNAMIC_LIBRARY is defined. The package's own target defines it for every file that links it, so only the
# library is taken, and the files that include the header define it for themselves.
find_library(ASTCENC_LIBRARY astcenc REQUIRED)
add_library(ASTCENC INTERFACE)
target_link_libraries(ASTCENC INTERFACE ${ASTCENC_LIBRARY})
