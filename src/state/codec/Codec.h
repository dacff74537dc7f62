#pragma once

class TypeDescriptor;

// Writes a described value into a stored form F.
template <typename F>
class Encoder
{
public:
    virtual ~Encoder() = default;
    virtual void encode (F& out, void* value, const TypeDescriptor& descriptor) = 0;
};

// Reads a described value from a stored form F.
template <typename F>
class Decoder
{
public:
    virtual ~Decoder() = default;
    virtual void decode (F in, void* value, const TypeDescriptor& descriptor) = 0;
};
