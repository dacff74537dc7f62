#pragma once

#include "state/model/StateModel.h"

#include <memory>

namespace StateListeners
{
// A listener calling function (context, model) after every change of the
// model; deleting it detaches it. Same thread as the model's tree.
template <typename F>
std::unique_ptr<StateListener> listenTo (StateModel& model, F function)
{
    auto listener = std::make_unique<StateModel::FunctionListener<F>> (model, std::move (function));
    model.addListener (listener.get());
    return listener;
}
} // namespace StateListeners
