# Fuzz targets under fuzz/: each fuzz/*Fuzz.cpp defines LLVMFuzzerTestOneInput.
# Built with clang and libFuzzer when TIDEWELL_FUZZ is on; otherwise each target
# is linked to a small driver that replays the corpus files given on the
# command line, so the targets stay compiled and their corpora run as tests.

option(TIDEWELL_FUZZ "Build the fuzz targets with libFuzzer (needs clang)" OFF)

# The core library carries libFuzzer's coverage too, so that the fuzzer is
# guided by the code under test and not only by the target's own lines.
if(TIDEWELL_FUZZ)
    target_compile_options(tidewell PRIVATE -fsanitize=fuzzer-no-link)
endif()

file(GLOB TIDEWELL_FUZZ_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/fuzz/*Fuzz.cpp")
foreach(src IN LISTS TIDEWELL_FUZZ_SOURCES)
    get_filename_component(name "${src}" NAME_WE)
    add_executable(${name} "${src}")
    tidewell_link_core(${name})
    if(TIDEWELL_FUZZ)
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    else()
        target_sources(${name} PRIVATE "${CMAKE_SOURCE_DIR}/fuzz/support/ReplayMain.cpp")
        if(EXISTS "${CMAKE_SOURCE_DIR}/fuzz/corpus/${name}")
            add_test(NAME fuzz.${name}
                COMMAND ${name} "${CMAKE_SOURCE_DIR}/fuzz/corpus/${name}")
        endif()
    endif()
endforeach()
