/*
 * Keeps the horizontal factors in step with the triplet setting and asks the grid element to
 * repaint. A note grid change only repaints, because the row count is read from the setting at
 * each call.
 */
#include "wave_editor/grid/WaveGridUtil.h"

namespace
{
template <typename F>
std::unique_ptr<StateListener> listenTo (BoolState& state, F function)
{
    using Listener = SimpleStateModel<bool>::SimpleStateFunctionListener<F>;
    auto listener = std::make_unique<Listener> (state, std::move (function));
    // The state is given a plain pointer, so the caller has to hold on to the returned owner.
    state.addListener (listener.get());
    return listener;
}
} // namespace

WaveGridUtil::WaveGridUtil (WaveSettingsState& settingsToFollow, bool) : settings (settingsToFollow)
{
    tripletListener = listenTo (settings.showTripletGrid, [this] (const StateUpdateContext&, SimpleStateModel<bool>&) { updateDivisions(); });
    updateDivisions();
    noteListener = listenTo (settings.showNoteGrid, [this] (const StateUpdateContext&, SimpleStateModel<bool>&) { repaintGridElement(); });
}

WaveGridUtil::~WaveGridUtil() = default;

void WaveGridUtil::updateDivisions()
{
    const int first = settings.showTripletGrid.getValue() ? 3 : 4;

    if (first == hf1 && hf2 == 4 && hf3 == 4)
        return;

    hf1 = first;
    hf2 = 4;
    hf3 = 4;
    repaintGridElement();
}

void WaveGridUtil::repaintGridElement() const
{
    if (repaintGrid)
        repaintGrid();
}
