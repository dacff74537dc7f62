#pragma once

#include <optional>

// What a text element asks the control it is linked to: the region under
// the pointer that is active (hovered), if any. Message thread.
class RegionClickControlBase
{
public:
    virtual ~RegionClickControlBase() = default;
    virtual std::optional<int> activeRegion() const = 0;
};
