#pragma once

#include "state/model/StateModel.h"

#include <memory>

// A function listener on the model, attached; deleting the handle detaches
// it. The function is called with (context, changed model).
template <typename F>
std::unique_ptr<StateListener> attachFunctionListener (StateModel& model, F function)
{
    auto listener = std::make_unique<StateModel::FunctionListener<F>> (model, std::move (function));
    model.addListener (listener.get());
    return listener;
}
