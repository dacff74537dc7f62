#pragma once

// Root of the framework's class trees: something that can be deleted through a
// base pointer.
class Deletable
{
public:
    virtual ~Deletable() = default;
};
