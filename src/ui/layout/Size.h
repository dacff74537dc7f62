#pragma once

// A width and a height in pixels.
struct Size
{
    int width = 0;
    int height = 0;

    bool operator== (const Size& other) const { return width == other.width && height == other.height; }
    bool operator!= (const Size& other) const { return ! operator== (other); }
};
