# Compiler settings shared by every Kovra target.

add_library(kovra_options INTERFACE)
target_compile_options(kovra_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 reports false positives around std::vector::insert at -O2.
    target_compile_options(kovra_options INTERFACE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

if(KOVRA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(KOVRA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzzers need clang: configure with CXX=clang++")
    endif()
    # Undefined behaviour stops the run and leaves a reproducer, as a crash does.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# kovra_library(NAME [SUBFOLDERS ...] [DEPENDS ...] [PRIVATE ...]): one static library per
# subsystem folder, built from every source file in the folder and the named subfolders.
function(kovra_library name)
    cmake_parse_arguments(ARG "" "" "SUBFOLDERS;DEPENDS;PRIVATE" ${ARGN})
    set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(sub IN LISTS ARG_SUBFOLDERS)
        list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC kovra_options ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE})
endfunction()

# kovra_fuzz_extras(TARGET NAME): what fuzz target NAME needs beyond the libraries, for the
# fuzzers and for the tests that replay their saved inputs alike. The definition-source reader
# lives in kovra-tool, not in a library.
function(kovra_fuzz_extras target name)
    if(name STREQUAL "definitionsource")
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tools/DefinitionSource.cpp)
        target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tools)
    endif()
endfunction()
