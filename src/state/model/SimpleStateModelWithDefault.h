#pragma once

#include "state/model/SimpleStateModel.h"
#include "state/model/ValueAdapter.h"

// A simple leaf with a default value, a shared string converter and the
// ValueAdapter view of itself. The converter is the process-wide shared
// instance of its kind or one made by StringConverterFactory.
template <typename T, typename Converter>
class SimpleStateModelWithDefault : public SimpleStateModel<T>, public ValueAdapter
{
public:
    SimpleStateModelWithDefault (const T& initialValue, const T& defaultToUse, std::shared_ptr<const Converter> converterToUse)
        : SimpleStateModel<T> (initialValue), defaultValue (defaultToUse), converter (std::move (converterToUse))
    {
    }

    const T& getDefaultValue() const { return defaultValue; }
    const Converter& getConverter() const { return *converter; }

    std::unique_ptr<StateListener> createValueAdapterListener (bool callNow, AdapterFunction function) override
    {
        auto call = [this, function] (const StateUpdateContext& context, SimpleStateModel<T>&)
        {
            function (*this, context);
        };

        using Listener = typename SimpleStateModel<T>::template SimpleStateFunctionListener<decltype (call)>;
        auto listener = std::make_unique<Listener> (*this, call);
        this->addListener (listener.get());

        if (callNow)
            function (*this, StateUpdateContext::ofKind (this->getDefaultChangeKind()));

        return listener;
    }

    StateModel& getModel() override { return *this; }

private:
    T defaultValue;
    std::shared_ptr<const Converter> converter;
};
