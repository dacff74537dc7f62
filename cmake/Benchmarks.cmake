# Google Benchmark programs under bench/ (one executable, tidewell_bench).

file(GLOB_RECURSE TIDEWELL_BENCH_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bench/*.cpp")
if(TIDEWELL_BENCH_SOURCES AND benchmark_FOUND)
    add_executable(tidewell_bench ${TIDEWELL_BENCH_SOURCES})
    tidewell_link_core(tidewell_bench)
    target_link_libraries(tidewell_bench PRIVATE benchmark::benchmark)
    # The benchmarks borrow the tests' drum material, play head and document edits.
    target_include_directories(tidewell_bench PRIVATE "${CMAKE_SOURCE_DIR}/tests")
    # fst's header leaves #warning notes about its own sources.
    set_source_files_properties("${CMAKE_SOURCE_DIR}/bench/Vst2PeerProcessor.cpp" PROPERTIES COMPILE_OPTIONS -Wno-cpp)
endif()
