#pragma once

#include <cstdint>

// The four bytes every change carries and every state listener receives: who
// or what caused the change, the gesture marker, and flags. A plain value,
// copied freely; never allocated.
struct StateUpdateContext
{
    // changeKind values. 0 stands for the changed node's defaultChangeKind and
    // is resolved before any listener sees the change.
    static constexpr uint8_t unspecified = 0;
    static constexpr uint8_t detachedChange = 1; // tree attached to no modifier environment
    static constexpr uint8_t audioChange = 2;
    static constexpr uint8_t messageChange = 3; // user edits
    static constexpr uint8_t hostChange = 4;
    static constexpr uint8_t loadChange = 5; // stores and notifies even an equal value

    // gesture values: the begin and end of a continuous gesture on a control;
    // otherGestureEnd also ends one for the host parameters, though nothing
    // here sends it. The dispatchers mark a forwarded audio-side change that
    // asks for an acknowledgement, and the acknowledgement.
    static constexpr uint8_t noGesture = 0;
    static constexpr uint8_t gestureBegin = 1;
    static constexpr uint8_t gestureEnd = 2;
    static constexpr uint8_t otherGestureEnd = 3;
    static constexpr uint8_t forwardedNeedsAcknowledgement = 4;
    static constexpr uint8_t acknowledgement = 5;

    // flags bits.
    static constexpr uint8_t noDirty = 0x02;
    static constexpr uint8_t forceApply = 0x04;

    uint8_t changeKind = unspecified;
    uint8_t gesture = noGesture;
    uint8_t flags = 0;
    uint8_t spare = 0;

    static StateUpdateContext ofKind (uint8_t kind, uint8_t gestureMarker = noGesture)
    {
        StateUpdateContext context;
        context.changeKind = kind;
        context.gesture = gestureMarker;
        return context;
    }
};

static_assert (sizeof (StateUpdateContext) == 4, "the context is four bytes");
