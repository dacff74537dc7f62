#pragma once

#include "framework/services/ServiceProviderCarrier.h"
#include "plugin_state/wave/WavePoint.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <unordered_map>

class DmLookAndFeel;
class DmMouse;
class EventFactory;
class WaveClipboard;
class WaveStateModel;

// The geometry and feedback helper every part of one wave control shares: it
// converts between wave coordinates (x 0 to 8192, level -1 to 1) and the
// control's pixels inside the curve margins, knows the mouse insets, posts
// hints, moves the pointer and restores its cursor (through the editor's
// DmMouse), and holds the services
// the editor parts use (the wave clipboard, the editor's event factory, the
// look-and-feel). A member of its wave control, built and destroyed with it.
// Message thread.
class WaveGuiUtil : public ServiceProviderCarrier
{
public:
    struct Insets
    {
        int top = 0, left = 0, bottom = 0, right = 0;
    };

    // What the wave control builds the helper from.
    struct Setup
    {
        const ServiceProvider& provider;
        WaveStateModel& wave;
        juce::Component& control;
        DmLookAndFeel* lookAndFeel = nullptr;
        Insets margins;
        Insets mouseInsets;
        std::function<void()> popupClosed;
    };

    // Values of a text's named placeholders.
    using TextValues = std::unordered_map<juce::String, juce::String>;
    // The catalogue text of an id with its placeholders filled.
    using TextFormatter = std::function<juce::String (const juce::String& id, const TextValues& values)>;

    static constexpr int hintEventId = 1;
    static constexpr int cycle = 8192;

    explicit WaveGuiUtil (Setup setup);
    ~WaveGuiUtil() override;

    WaveGuiUtil (const WaveGuiUtil&) = delete;
    WaveGuiUtil& operator= (const WaveGuiUtil&) = delete;

    // The curve area: the control less the margins, at least 1 x 1 pixel.
    int getAreaWidth() const;
    int getAreaHeight() const;

    juce::Point<int> pointToPixel (const WavePoint& point) const;
    // Level of a pixel row, clamped to -1..1.
    float pixelToValueY (int py) const;
    // Wave position of a pixel column (integer division), clamped to 0..8192.
    int pixelToValueX (int px) const;
    // Pixel column of a wave position (rounded; positions outside the cycle
    // land outside the area).
    int positionToPixelX (int position) const;

    // Whether a control position lies inside the control less the mouse insets.
    bool isInsideInsets (juce::Point<int> position) const;

    void showNormalCursor();
    // Moves the main pointer to a position in control coordinates.
    void moveMouseTo (juce::Point<int> position);
    // The pointer position in control coordinates.
    juce::Point<int> getPointerPosition() const;
    // The modifier keys held now.
    juce::ModifierKeys getHeldModifiers() const;

    // Posts a hint (string event 1) through the editor's event factory; an
    // empty text clears the hint line.
    void postHint (const juce::String& text) const;
    juce::String formatText (const juce::String& id, const TextValues& values = {}) const;

    WaveStateModel& getWave() const { return wave; }
    juce::Component& getControl() const { return control; }
    DmLookAndFeel* getLookAndFeel() const { return lookAndFeel; }
    WaveClipboard* getClipboard() const { return clipboard; }
    EventFactory* getEventFactory() const { return eventFactory; }

    void callPopupClosed() const
    {
        if (popupClosed)
            popupClosed();
    }

    Insets margins;
    Insets mouseInsets;
    std::function<void()> popupClosed;
    // Fills texts in place of the text catalogue (an id the catalogue lacks
    // stays as it is) when set.
    TextFormatter textFormatter;

private:
    WaveClipboard* clipboard = nullptr;
    WaveStateModel& wave;
    juce::Component& control;
    DmLookAndFeel* lookAndFeel = nullptr;
    EventFactory* eventFactory = nullptr;
    // The editor's pointer service, or the desktop's outside an editor.
    DmMouse& mouse;
};
