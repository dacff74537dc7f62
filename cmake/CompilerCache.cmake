# ccache, when installed, so that several build trees of one checkout (and
# several checkouts under one folder, with CCACHE_BASEDIR set) share JUCE's
# module objects instead of compiling them again.

find_program(TIDEWELL_CCACHE ccache)
if(TIDEWELL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_C_COMPILER_LAUNCHER "${TIDEWELL_CCACHE}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${TIDEWELL_CCACHE}")
endif()
