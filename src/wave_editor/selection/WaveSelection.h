#pragma once

#include "state/model/BoolState.h"
#include "state/model/StateListener.h"
#include "ui/components/ConfigurableElement.h"
#include "ui/controls/Control.h"
#include "ui/style/AttributeList.h"
#include "ui/style/ElementAttributes.h"
#include "wave_editor/WaveSelectionData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class StateModelModification;
class WaveGuiUtil;
class WaveSelectionController;
class WaveStateModel;
struct WaveSnapUtil;

// The rubber-band selection of the wave editor: a child of the wave control
// that surrounds a group of points with an outline and eight handles (four
// corners, four side middles). Dragging the inside moves the points, a handle
// resizes the group (mirrored about the centre with Alt; with Ctrl a corner
// tilts and a left or right side shears), and the group can be flipped. The
// points are never moved one by one: each edit maps the points' positions at
// the time of selection from their bounding box onto the four current
// corners, so repeated drags do not accumulate rounding. What is selected
// lives in the wave's selection record and changes through the wave's
// commits, so undo brings selections back with the points; this component
// shows the record and edits it. Created and deleted by the
// WaveSelectionController; message thread.
class WaveSelection : public ConfigurableElement, public Control, private juce::ChangeListener, public WaveSelectionAttributes
{
public:
    struct Config
    {
        WaveStateModel& wave;
        WaveGuiUtil& gui;
        WaveSnapUtil& snap;
        // Values of the kind "WaveSelection".
        AttributeList style;
        // The wave control starts its selection-drag gesture (opening a
        // transaction) and ends it. Empty callbacks throw when called.
        std::function<void()> onDragStart;
        std::function<void()> onDragEnd;
        // Opens the wave menu at a screen position.
        std::function<void (juce::Point<int>)> showPopup;
    };

    struct Corner
    {
        virtual ~Corner() = default;
        int index = 0;
        juce::Point<float> position; // wave units, y up
        int neighbour1 = 0, neighbour2 = 0;
    };

    class Handle;

    struct HandleCorner : public Corner
    {
        bool isRight = false, isTop = false;
        juce::Point<float> direction; // pixel direction, y down
        juce::Point<float> pixel;
        juce::Point<float> dragStart;
        Handle* handle = nullptr;
        // Outline points in selection-local pixels.
        juce::Point<float> before, middle, after;
    };

    struct Side
    {
        int index = 0;
        int axis = 0; // 0 x, 1 y
        int first = 0, middle = 0, second = 0;
        int lower = 0, upper = 0;
        Handle* handle = nullptr;
        juce::Point<float> handlePosition;
    };

    // This coordinate of this corner moves by factor times the drag offset
    // and stays between the same coordinate of the two limit corners.
    struct HandleTarget
    {
        int corner = 0;
        int axis = 0;
        int lower = 0, upper = 0;
        float factor = 1.0f;

        bool operator== (const HandleTarget& o) const
        {
            return corner == o.corner && axis == o.axis && lower == o.lower && upper == o.upper && factor == o.factor;
        }
    };

    using Targets = std::vector<HandleTarget>;

    class Handle : public DmComponent
    {
    public:
        Handle (WaveSelection& owner);

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

        // The list a drag with these modifiers uses.
        const Targets& targetsFor (juce::ModifierKeys mods) const;

        WaveSelection& selection;
        bool hovered = false;
        Targets plain, alt, ctrl, ctrlAlt;
    };

    static constexpr int defaultHandleSize = 4;
    static constexpr int defaultHandleHoverSize = 5;
    static constexpr int defaultPadding = 3;
    static constexpr int activationMs = 200;

    WaveSelection (WaveSelectionController& controller, const Config& config);
    ~WaveSelection() override;

    const ElementKind& kind() const override;

    // Turns the rectangle the component covers (fromMouse) or the whole wave
    // into the wave's selection record; animates to the selection's bounds
    // in 200 ms when asked. The cancel marker names the clear step of the
    // same press, which is undone first so that the press leaves one step.
    void activateForModel (BoolState& active, bool fromMouse, bool animate, const StateModelModification* cancelMarker);

    // Shows a record that came from the wave.
    void update (const WaveSelectionData& record);

    // Places handles and outline from the corners; the component's bounds in
    // wave-control pixels.
    juce::Rectangle<int> updateGeometry();

    void flipHorizontal();
    void flipVertical();
    void move (juce::Point<float> offset, std::function<void (WaveSelectionData&)> change);
    void performModificationForSelectedPoints (std::function<void (WaveSelectionData&)> change);
    void selectionChangeWithMouseDrag (const Targets& targets, juce::Component* pressed, const juce::MouseEvent& event);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void moved() override;

    // A record of the chosen points of the wave (every candidate unless
    // fromMouse, else those whose pixel lies inside `area`), with corners
    // and box from their extents.
    static WaveSelectionData selectPoints (const WaveStateModel& wave, const WaveGuiUtil& gui, bool lockFirstPoint,
                                           const std::vector<WaveSelectionData::PointPtr>* chosen,
                                           const juce::Rectangle<int>* area);

    // The body's list for these modifiers.
    const Targets& bodyTargetsFor (juce::ModifierKeys mods) const;

    int handleSize() const;
    int handleHoverSize() const;
    int padding() const;

    bool creating = true;
    bool dragging = false;
    bool busy = false;
    bool ready = false;
    bool altDown = false, controlDown = false;
    bool tiltable = false, hasWidth = false, hasHeight = false;

    std::array<HandleCorner, 4> handleCorners;
    std::array<Corner, 4> sideMiddles;
    std::array<Corner, 4> bounds;
    std::array<Corner*, 12> corners {};
    std::array<Side, 4> sides;
    std::vector<Handle*> handles;
    Targets bodyBoth, bodyX, bodyY;
    juce::Path outline;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void finishActivation (bool calledByAnimator);
    void copyCorners (const WaveSelectionData& record);
    void computeFlagsAndTargets (const WaveSelectionData& record);
    void updateHandleVisibility();
    void press (juce::Component& pressed, const juce::MouseEvent& event);
    void release (juce::Component& pressed);
    juce::Point<float> toControl (const juce::MouseEvent& event) const;
    juce::Point<float> cornerPixel (juce::Point<float> position) const;
    void snapHandleCorners();
    // Limits one axis of the offset by a target; false when nothing changed.
    void clamp (const HandleTarget& target, juce::Point<float>& offset) const;
    bool isSnapping (juce::ModifierKeys mods) const;

    WaveSelectionController& controller;
    WaveStateModel& wave;
    WaveGuiUtil& gui;
    WaveSnapUtil& snap;
    const Config& config;

    juce::Point<int> pressedComponentScreen;
    juce::Point<float> pointerScreenAtPress;
    juce::Point<float> pressPosition;
    juce::ModifierKeys lastMods;

    bool animating = false;
    BoolState* activeState = nullptr;

    std::unique_ptr<StateListener> altListener, controlListener;
};
