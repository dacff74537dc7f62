# Third-party packages, all from Debian: JUCE 7.0.5 (juce-modules-source), the
# system codec libraries JUCE's audio formats use, GoogleTest and Google Benchmark.

find_package(JUCE 7.0.5 CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)

# Debian's JUCE compiles against the system FLAC/Vorbis/Ogg libraries but its
# CMake package does not link them; only LTO would hide the missing symbols.
pkg_check_modules(TIDEWELL_CODECS REQUIRED IMPORTED_TARGET flac vorbisenc vorbisfile vorbis ogg)

# libcurl carries the update check's HTTP (src/platform/CurlHttpClient).
pkg_check_modules(TIDEWELL_CURL REQUIRED IMPORTED_TARGET libcurl)

find_package(GTest REQUIRED)
find_package(benchmark QUIET)
find_package(Threads REQUIRED)

# JUCE's module folder, so that our sources can include it as a system header.
get_target_property(TIDEWELL_JUCE_INCLUDES juce::juce_core INTERFACE_INCLUDE_DIRECTORIES)
