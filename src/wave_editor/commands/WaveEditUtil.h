#pragma once

#include "framework/services/ServiceProviderCarrier.h"
#include "wave_editor/points/WavePointMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

class Preferences;
class WaveGuiUtil;
class WaveSelectionController;
class WaveSettingsState;
class WaveStateModel;
struct WaveSnapUtil;

// The commands of the wave's context menu and the menu itself: a "WAVE"
// section (select all, move to the grid, flips, copy, paste) and a "GRID"
// section (triplet grid, snap on by default). A command acts on the selected
// points while a selection is shown, on the whole wave otherwise, and is one
// commit of the wave (one undo step). Copy and paste go through the wave
// clipboard file that every instance shares. A member of the wave control;
// message thread.
class WaveEditUtil : public ServiceProviderCarrier
{
public:
    // Optional entries of the menu; the wave control leaves all three off.
    struct PopupSetup
    {
        bool first = false, second = false, third = false;
    };

    struct Parts
    {
        const ServiceProvider& provider;
        WaveStateModel& wave;
        WaveSelectionController& selection;
        WaveGuiUtil& gui;
        WaveSnapUtil& snap;
        WaveSettingsState& settings;
    };

    // Shows the entries over a target (at a screen area when given) and calls
    // back when the menu closed.
    using MenuPresenter = std::function<void (WaveMenuEntries entries, juce::Component& target,
                                              std::optional<juce::Rectangle<int>> screenArea, std::function<void()> closed)>;

    static constexpr int userMessageEventId = 2;

    explicit WaveEditUtil (Parts parts);

    void showPopup (const std::optional<juce::Point<int>>& screenPosition, juce::Component& target, const PopupSetup& setup);
    // The menu's entries as they would be shown now.
    WaveMenuEntries menuEntries (const PopupSetup& setup);

    void snapPoints();
    void flipHorizontal();
    void flipVertical();
    // Writes the wave to the clipboard file; a failed write is posted as a
    // message for the user instead of the confirmation.
    void copyWave();
    void wavePaste();
    void wavePasteInRange();
    void toggleTriplet();
    // Flips the stored default from what it was when the menu was built and
    // lets the open editor follow.
    void toggleSnapDefault (bool current);

    bool readSnapDefault() const;

    // Shows the menu; the toolkit's popup menu unless replaced.
    MenuPresenter menuPresenter;

private:
    bool shiftHeld() const;
    void postText (int id, const juce::String& text) const;

    Preferences* preferences = nullptr;
    WaveStateModel& wave;
    WaveSelectionController& selection;
    WaveGuiUtil& gui;
    WaveSnapUtil& snap;
    WaveSettingsState& settings;
};
