#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// One 256-byte slot of the machine-wide delay-compensation table, laid out
// exactly as every process that shares the table (including the outside
// program that writes the latency values) expects: little-endian, fixed
// offsets. The words that several parties write or read while others may be
// writing are atomics; the rest is written only by the claimer while it holds
// the slot in state `beingClaimed`.
//
// Never constructed: it is a view over shared memory.
struct PdcAutoFixSlot
{
    enum State : int32_t
    {
        free = 0,
        beingClaimed = 1,
        owned = 2
    };

    std::atomic<int32_t> state;          // 0: State; the only synchronisation of a slot
    std::atomic<int32_t> generation;     // 4: incremented by every claim
    uint64_t processId;                  // 8: the owner's process id, zero-extended
    std::atomic<int64_t> heartbeat;      // 16: ms since 1970, refreshed by the owner
    std::atomic<int64_t> valueAValidUntil; // 24: ms since 1970, written by the outside program
    std::atomic<int32_t> valueA;         // 32: latency in samples, written by the outside program
    uint32_t untouched36;                // 36: left as it is
    uint32_t reserved40;                 // 40: zeroed at claim
    std::atomic<int32_t> valueB;         // 44: position offset in samples, written by the outside program
    uint32_t word48;                     // 48: 1 at claim
    uint32_t word52;                     // 52: 0 at claim
    char instanceId[16];                 // 56: NUL-padded
    char instanceName[48];               // 72: NUL-padded
    uint8_t reserved120[136];            // 120: zeroed at claim

    static constexpr size_t instanceIdCapacity = sizeof (instanceId) - 1;
    static constexpr size_t instanceNameCapacity = sizeof (instanceName) - 1;
};

// Other processes rely on every byte of this layout.
static_assert (std::is_standard_layout_v<PdcAutoFixSlot>);
static_assert (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the table is little-endian");
static_assert (std::atomic<int32_t>::is_always_lock_free && std::atomic<int64_t>::is_always_lock_free,
               "atomics in shared memory must be lock-free to work across processes");
static_assert (sizeof (std::atomic<int32_t>) == 4 && sizeof (std::atomic<int64_t>) == 8);
static_assert (offsetof (PdcAutoFixSlot, state) == 0);
static_assert (offsetof (PdcAutoFixSlot, generation) == 4);
static_assert (offsetof (PdcAutoFixSlot, processId) == 8);
static_assert (offsetof (PdcAutoFixSlot, heartbeat) == 16);
static_assert (offsetof (PdcAutoFixSlot, valueAValidUntil) == 24);
static_assert (offsetof (PdcAutoFixSlot, valueA) == 32);
static_assert (offsetof (PdcAutoFixSlot, untouched36) == 36);
static_assert (offsetof (PdcAutoFixSlot, reserved40) == 40);
static_assert (offsetof (PdcAutoFixSlot, valueB) == 44);
static_assert (offsetof (PdcAutoFixSlot, word48) == 48);
static_assert (offsetof (PdcAutoFixSlot, word52) == 52);
static_assert (offsetof (PdcAutoFixSlot, instanceId) == 56);
static_assert (offsetof (PdcAutoFixSlot, instanceName) == 72);
static_assert (offsetof (PdcAutoFixSlot, reserved120) == 120);
static_assert (sizeof (PdcAutoFixSlot) == 256);
static_assert (alignof (PdcAutoFixSlot) <= 64, "slots follow a 64-byte header");
