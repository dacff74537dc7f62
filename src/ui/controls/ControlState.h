#pragma once

// The visual state of a control; the order is the order of the seven state
// attributes ("NORMAL" ... "DISABLED") of every kind that has them.
enum class ControlState : int
{
    NORMAL = 0,
    OVER = 1,
    DOWN = 2,
    ON = 3,
    ON_OVER = 4,
    ON_DOWN = 5,
    DISABLED = 6
};

constexpr int numControlStates = 7;

// The state whose attribute stands in when a style lacks the attribute of
// `state`. NORMAL falls back to itself: the end of every chain.
constexpr ControlState fallbackOf (ControlState state)
{
    switch (state)
    {
        case ControlState::OVER: return ControlState::NORMAL;
        case ControlState::DOWN: return ControlState::OVER;
        case ControlState::ON: return ControlState::NORMAL;
        case ControlState::ON_OVER: return ControlState::ON;
        case ControlState::ON_DOWN: return ControlState::ON_OVER;
        case ControlState::DISABLED: return ControlState::NORMAL;
        case ControlState::NORMAL: break;
    }
    return ControlState::NORMAL;
}

// Where the pointer is relative to a control that reacts to it: away (or the
// control cannot react), over it, or pressed on it.
enum class MouseState : int
{
    away = 0,
    over = 1,
    pressed = 2
};
