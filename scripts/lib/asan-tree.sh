# Sourced by scripts/test.sh and scripts/fuzz.sh: the one AddressSanitizer +
# UndefinedBehaviorSanitizer tree both use. It is built with clang and
# TIDEWELL_FUZZ=ON, so the same tree (and its one JUCE compile) holds the test
# program and the libFuzzer targets; the tests stay linked without libFuzzer.

# Every fuzz target: one per fuzz/*Fuzz.cpp.
asan_fuzz_targets() {
  local src
  for src in fuzz/*Fuzz.cpp; do
    basename "$src" .cpp
  done
}

# configure_asan_tree DIR
configure_asan_tree() {
  CC=clang CXX=clang++ cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTIDEWELL_FUZZ=ON -DTIDEWELL_SANITIZER=address
}

# Any leak fails the run and any undefined behaviour stops it with a stack
# (the tree is also compiled with -fno-sanitize-recover=undefined).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
