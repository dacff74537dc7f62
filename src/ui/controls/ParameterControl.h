#pragma once

#include <optional>

class ValueAdapter;

// What the editor asks a component to tell the host which parameter it
// controls: a host-parameter index of its own, or else the value adapter whose
// model is bound to a parameter.
class ParameterControl
{
public:
    virtual std::optional<int> parameterIndex() const = 0;
    virtual ValueAdapter* valueAdapter() const = 0;
    virtual ~ParameterControl() = default;
};
