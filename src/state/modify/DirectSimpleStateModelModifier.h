#pragma once

#include "state/modify/DirectStateModelModifier.h"

template <typename T>
class SimpleStateModel;

// The direct modifier embedded in every simple leaf: stores a changed value
// and notifies at once (a load, loadChange, stores and notifies even an
// equal value). Allocates nothing, so it is safe on the audio thread. Owned by
// its leaf; runs on the thread that owns the tree. The operations are defined
// in SimpleStateModel.h, where the leaf is complete.
template <typename T>
class DirectSimpleStateModelModifier : public DirectStateModelModifier<SimpleStateModel<T>, SimpleStateModelModifier<T>>
{
    using Base = DirectStateModelModifier<SimpleStateModel<T>, SimpleStateModelModifier<T>>;

public:
    using Base::Base;

    void set (const T& value, const StateUpdateContext& context) override;
    void assignFrom (const StateModel& source, const StateUpdateContext& context) override;
    void apply (const ModificationPayload& payload, const StateUpdateContext& context) override;

protected:
    using Base::inform;
    using Base::model;
};
