#pragma once

#include <type_traits>

class StateModel;

// How values travel through the type descriptors as void*: a state model as
// its StateModel base (so that a descriptor of a leaf or a complex class finds
// the right sub-object whatever the concrete class), any other object as
// itself.
template <typename T>
void* describedValueOf (T* object)
{
    if constexpr (std::is_base_of_v<StateModel, T>)
        return static_cast<void*> (static_cast<StateModel*> (object));
    else
        return static_cast<void*> (object);
}

template <typename T>
T* describedObject (void* value)
{
    if constexpr (std::is_base_of_v<StateModel, T>)
        return static_cast<T*> (static_cast<StateModel*> (value));
    else
        return static_cast<T*> (value);
}
