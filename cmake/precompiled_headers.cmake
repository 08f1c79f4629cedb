# One precompiled header of the standard library, made once by qv_pch and reused by every C++
# library and program of the build. A target whose flags do not match it compiles as before:
# the compiler then reads the headers themselves.
file(WRITE ${CMAKE_BINARY_DIR}/qv_pch.cpp "// The anchor of the shared precompiled header.\n")
add_library(qv_pch STATIC ${CMAKE_BINARY_DIR}/qv_pch.cpp)
target_compile_options(qv_pch PRIVATE ${QV_WARNINGS})
# SDL's pkg-config flags define _REENTRANT for the platform layer and whatever links the encoders;
# the compiler takes a precompiled header only where the macros match, so every target gets it
# (glibc gives it no meaning beyond what g++'s _GNU_SOURCE already turns on).
target_compile_definitions(qv_pch PRIVATE _REENTRANT)
target_precompile_headers(qv_pch PRIVATE
  <algorithm> <array> <charconv> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <fstream> <functional> <map> <memory> <optional> <set> <sstream> <stdexcept> <string>
  <string_view> <unordered_map> <utility> <vector>)

function(qv_pch_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    qv_pch_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

qv_pch_targets(${CMAKE_SOURCE_DIR} QV_ALL_TARGETS)
foreach(target ${QV_ALL_TARGETS})
  get_target_property(type ${target} TYPE)
  if(target STREQUAL "qv_pch" OR NOT (type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "EXECUTABLE"))
    continue()
  endif()
  target_compile_definitions(${target} PRIVATE _REENTRANT)
  target_precompile_headers(${target} REUSE_FROM qv_pch)
endforeach()
