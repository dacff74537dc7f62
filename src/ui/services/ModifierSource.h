#pragma once

// One reading of the modifier keys: bits 1 shift, 2 control, 4 alt, and
// whether the left Windows key is held together with control and alt.
struct ModifierSample
{
    static constexpr int shiftBit = 1;
    static constexpr int controlBit = 2;
    static constexpr int altBit = 4;

    int bits = 0;
    bool winCtrlAlt = false;
};

// Supplies modifier readings in place of the keyboard.
class ModifierSource
{
public:
    virtual ~ModifierSource() = default;
    virtual ModifierSample sampleModifiers() = 0;
};

// Implemented by an editor base that may hold a ModifierSource; null means
// the keyboard is read.
class ModifierSourceHolder
{
public:
    virtual ~ModifierSourceHolder() = default;
    virtual ModifierSource* getModifierSource() = 0;
};
