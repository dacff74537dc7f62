#pragma once

#include "framework/services/ServiceProviderCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DmMouse;

// A normalised value (0 to 1) changed by dragging and by the mouse wheel.
// During a drag the pointer is hidden and, whenever it nears a screen edge or
// the value reaches an end, moved back to an anchor so the drag can go on
// without limit; on release it reappears where the press was. Shift gives
// fine steps, Ctrl a reset to the default on press and coarse wheel steps,
// Alt (or snapEnabled) snapping. Every pointer move, hide and display look-up
// goes through the editor's DmMouse. Message thread.
class MouseMovable
{
public:
    enum Mode
    {
        vertical = 0,   // upwards increases
        horizontal = 1, // rightwards increases
        free = 2        // the axis follows the movement
    };

    // Turns every value a gesture produces into the value applied.
    class Mapper
    {
    public:
        virtual ~Mapper() = default;
        virtual float map (float x) const = 0;
    };

    // Turns the control's pointer events into value changes.
    class MouseListener : public juce::MouseListener, public ServiceProviderCarrier
    {
    public:
        MouseListener (const ServiceProvider& provider, juce::Component& control, MouseMovable& movable);
        ~MouseListener() override;

        void mouseDown (const juce::MouseEvent& event) override;
        void mouseDrag (const juce::MouseEvent& event) override;
        void mouseUp (const juce::MouseEvent& event) override;
        void mouseDoubleClick (const juce::MouseEvent& event) override;
        void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

        float dragSensitivity = 0.005f;
        float wheelSensitivity = 0.005f;
        int dragThreshold = 0;

        bool isDragStarted() const { return dragStarted; }
        bool isFineMode() const { return fineMode; }
        bool isHorizontal() const { return horizontalAxis; }
        juce::Point<int> getAnchor() const { return anchor; }
        juce::Rectangle<int> getArea() const { return area; }

    private:
        // Posted: starts the drag again from the anchor at the value, after
        // the change (axis or fine mode) is made.
        void postRestart (std::function<void (MouseListener&)> change, std::optional<float> startAt = {});
        void restart (float startAt);

        DmMouse& mouse;
        juce::Component& control;
        MouseMovable& movable;

        juce::MouseCursor savedCursor { juce::MouseCursor::NormalCursor };
        juce::Point<float> downScreen;
        juce::Point<int> anchor, offset, lastPosition;
        bool dragStarted = false;
        bool ignoreEvents = false;
        float startValue = 0.0f, accumulated = 0.0f, wheelAccumulated = 0.0f;
        int dragMode = vertical;
        float axisX = 0.0f, axisY = 0.0f;
        bool horizontalAxis = false;
        juce::Rectangle<int> area;
        bool fineMode = false;
        bool fresh = false;
        juce::int64 ignoreBefore = 0;

        JUCE_DECLARE_WEAK_REFERENCEABLE (MouseListener)
    };

    MouseMovable (const ServiceProvider& provider, juce::Component& control);
    virtual ~MouseMovable();

    MouseMovable (const MouseMovable&) = delete;
    MouseMovable& operator= (const MouseMovable&) = delete;

    // Sets the value as it stands (no mapping, no snapping), then valueChanged.
    virtual void setValue (float x);
    virtual float getValue() const;
    virtual void setDefault (float x);
    virtual void setSensitivity (float drag, float wheel);
    virtual void setSnapValues (std::vector<float> values);
    virtual void setSnapEnabled (bool enabled);
    // The snap value nearest to x (a tie goes to the larger), moved one snap
    // value up for a positive direction and one down for a negative one.
    virtual float snap (float x, int direction) const;
    virtual float mapValue (float x) const;
    virtual void resetTo (float x);
    virtual void gestureStarted();
    virtual void valueChanged();
    virtual void gestureEnded();
    // May move the point (screen coordinates) where the pointer reappears.
    virtual void adjustReappearPosition (juce::Point<float>& screenPoint);

    // The value through mapValue and the mapper; valueChanged unless it is
    // the value already held.
    void applyValue (float x);

    void setMode (int newMode) { mode = newMode; }
    int getMode() const { return mode; }
    void setWheelEnabled (bool enabled) { wheelEnabled = enabled; }
    void setMapper (std::unique_ptr<Mapper> newMapper) { mapper = std::move (newMapper); }
    float getDefault() const { return defaultValue; }
    float getLastDelta() const { return lastDelta; }
    const std::vector<float>& getSnapValues() const { return snapValues; }
    bool isSnapEnabled() const { return snapEnabled; }
    MouseListener& getMouseListener() { return *listener; }

protected:
    float value = 0.0f;
    float lastDelta = 0.0f;
    int mode = vertical;
    std::vector<float> snapValues;
    bool snapEnabled = false;
    bool wheelEnabled = true;
    float defaultValue = 0.0f;
    std::unique_ptr<Mapper> mapper;
    juce::Component& control;

private:
    std::unique_ptr<MouseListener> listener;
};
