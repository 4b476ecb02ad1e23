# libpng and zlib for the Windows program, both static. zlib comes from
# Debian's MinGW package; libpng is built from the source that tools/setup.sh
# unpacks into .deps/libpng.
include(ExternalProject)

set(zlib_static /usr/i686-w64-mingw32/lib/libz.a)
if(NOT EXISTS ${zlib_static})
  message(FATAL_ERROR "static zlib for MinGW not found; run tools/setup.sh")
endif()
set(libpng_source ${PROJECT_SOURCE_DIR}/.deps/libpng)
if(NOT EXISTS ${libpng_source}/CMakeLists.txt)
  message(FATAL_ERROR "libpng source not found in ${libpng_source}; run tools/setup.sh")
endif()

set(libpng_prefix ${CMAKE_BINARY_DIR}/libpng)
set(libpng_static ${libpng_prefix}/lib/libpng16.a)
ExternalProject_Add(libpng_build
  SOURCE_DIR ${libpng_source}
  BINARY_DIR ${libpng_prefix}/build
  INSTALL_DIR ${libpng_prefix}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=MinSizeRel
    -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
    # Sections per function and no unwind tables (which would hold on to every
    # function), so that the program keeps only the reading code.
    "-DCMAKE_C_FLAGS=-ffunction-sections -fdata-sections -fno-asynchronous-unwind-tables"
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF
    -DDFA_XTRA=${CMAKE_CURRENT_LIST_DIR}/libpng_read_only.dfa
    -DZLIB_LIBRARY=${zlib_static}
    -DZLIB_INCLUDE_DIR=/usr/i686-w64-mingw32/include
  BUILD_BYPRODUCTS ${libpng_static}
  UPDATE_COMMAND ""
  LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)
# A change of the configuration builds the library anew.
ExternalProject_Add_StepDependencies(libpng_build configure
  ${CMAKE_CURRENT_LIST_DIR}/libpng_read_only.dfa)

file(MAKE_DIRECTORY ${libpng_prefix}/include)
add_library(png_static STATIC IMPORTED GLOBAL)
set_target_properties(png_static PROPERTIES
  IMPORTED_LOCATION ${libpng_static}
  INTERFACE_INCLUDE_DIRECTORIES ${libpng_prefix}/include
  INTERFACE_LINK_LIBRARIES ${zlib_static})
add_dependencies(png_static libpng_build)
