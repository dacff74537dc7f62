# TIDEWELL_SANITIZER selects an instrumented build tree: "address" (with
# UndefinedBehaviorSanitizer) or "thread". Empty for a plain build.

set(TIDEWELL_SANITIZER "" CACHE STRING "Sanitizer build: address, thread or empty")

if(TIDEWELL_SANITIZER STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(TIDEWELL_SANITIZER STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT TIDEWELL_SANITIZER STREQUAL "")
    message(FATAL_ERROR "Unknown TIDEWELL_SANITIZER '${TIDEWELL_SANITIZER}'")
endif()
