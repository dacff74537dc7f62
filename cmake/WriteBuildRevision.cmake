# cmake -DSOURCE_DIR=... -DOUTPUT=... -P WriteBuildRevision.cmake
# Writes the source revision as a header; leaves the file alone when the
# revision is the same, so nothing is compiled again.
execute_process(COMMAND git rev-parse HEAD
    WORKING_DIRECTORY "${SOURCE_DIR}"
    OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed ERROR_QUIET)
if(failed OR NOT revision MATCHES "^[0-9a-f]+$")
    set(revision "unknown")
endif()

set(content "#define TIDEWELL_BUILD_REVISION \"${revision}\"\n")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" existing)
endif()
if(NOT "${existing}" STREQUAL "${content}")
    file(WRITE "${OUTPUT}" "${content}")
endif()
