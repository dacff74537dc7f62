#pragma once

#include <cstdint>

// The ids of a subtree: {first, end}, end exclusive. Ids are pre-order
// positions, so a node's range covers exactly its descendants.
struct StateModelIdRange
{
    int32_t first = -1;
    int32_t end = 0;

    bool contains (int32_t id) const { return id >= first && id < end; }
    bool operator== (const StateModelIdRange& other) const { return first == other.first && end == other.end; }
};
