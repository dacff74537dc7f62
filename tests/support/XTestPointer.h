#pragma once

#include "support/DisplayRig.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

// The X display's own pointer and first button, driven through the XTEST
// extension: the server then sends the window its motion and button events
// as for a real mouse, and the pointer's button state is real too (JUCE
// asks the server for it). Loaded at run time, so the test program links no
// X library; ok() is false without a display or the extension's library.
class XTestPointer
{
public:
    XTestPointer()
    {
        x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        xtst = dlopen ("libXtst.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (x11 == nullptr || xtst == nullptr)
            return;

        auto open = reinterpret_cast<void* (*) (const char*)> (dlsym (x11, "XOpenDisplay"));
        close = reinterpret_cast<int (*) (void*)> (dlsym (x11, "XCloseDisplay"));
        flush = reinterpret_cast<int (*) (void*)> (dlsym (x11, "XFlush"));
        motion = reinterpret_cast<int (*) (void*, int, int, int, unsigned long)> (dlsym (xtst, "XTestFakeMotionEvent"));
        button = reinterpret_cast<int (*) (void*, unsigned int, int, unsigned long)> (dlsym (xtst, "XTestFakeButtonEvent"));
        relativeMotion = reinterpret_cast<int (*) (void*, int, int, unsigned long)> (dlsym (xtst, "XTestFakeRelativeMotionEvent"));
        if (open != nullptr && close != nullptr && flush != nullptr && motion != nullptr && button != nullptr
            && relativeMotion != nullptr)
            display = open (nullptr);
    }

    ~XTestPointer()
    {
        if (watched != nullptr)
            watched->removeMouseListener (&seen);
        if (display != nullptr)
            close (display);
        if (xtst != nullptr)
            dlclose (xtst);
        if (x11 != nullptr)
            dlclose (x11);
    }

    XTestPointer (const XTestPointer&) = delete;
    XTestPointer& operator= (const XTestPointer&) = delete;

    bool ok() const { return display != nullptr; }

    // The component (with its children) whose mouse events show that the
    // program has taken in what the server made of a fake event.
    void watch (juce::Component& component)
    {
        if (watched != nullptr)
            watched->removeMouseListener (&seen);
        watched = &component;
        component.addMouseListener (&seen, true);
    }

    // Moves the pointer to a screen position over the watched component and
    // runs the message loop until its move or drag there has come in.
    void moveTo (juce::Point<int> screen)
    {
        jassert (watched != nullptr);
        // No motion, so no event, when the pointer is there already.
        const bool moves = DesktopMouse::shared().getScreenPosition().roundToInt() != screen;
        seen.last = { -1, -1 };
        motion (display, -1, screen.x, screen.y, 0);
        flush (display);
        if (moves && ! DisplayRig::waitFor ([&] { return seen.last == screen; }, timeoutMs))
            ADD_FAILURE() << "no mouse event at " << screen.toString() << " came in after the pointer moved there";
    }

    // Moves the pointer by a distance, as a mouse does (the server stops it
    // at the screen's edges), and returns at once: nothing is waited for and
    // the program's connection is left alone, so what comes in, and when, is
    // up to the program's own message loop.
    void moveBy (juce::Point<int> distance)
    {
        relativeMotion (display, distance.x, distance.y, 0);
        flush (display);
    }

    // Presses or releases the first button and runs the message loop until
    // the watched component's mouse-down or mouse-up has come in.
    void setButton (bool down)
    {
        jassert (watched != nullptr);
        const int before = down ? seen.downs : seen.ups;
        button (display, 1, down ? 1 : 0, 0);
        flush (display);
        if (! DisplayRig::waitFor ([&] { return (down ? seen.downs : seen.ups) > before; }, timeoutMs))
            ADD_FAILURE() << "no mouse-" << (down ? "down" : "up") << " came in after the button went " << (down ? "down" : "up");
    }

private:
    // Generous: on a loaded machine the server and the program may wait
    // long for a turn.
    static constexpr int timeoutMs = 5000;

    struct Seen : public juce::MouseListener
    {
        void mouseMove (const juce::MouseEvent& e) override { last = e.getScreenPosition(); }
        void mouseDrag (const juce::MouseEvent& e) override { last = e.getScreenPosition(); }
        void mouseDown (const juce::MouseEvent&) override { ++downs; }
        void mouseUp (const juce::MouseEvent&) override { ++ups; }
        juce::Point<int> last { -1, -1 };
        int downs = 0, ups = 0;
    } seen;
    juce::Component::SafePointer<juce::Component> watched;

    void* x11 = nullptr;
    void* xtst = nullptr;
    void* display = nullptr;
    int (*close) (void*) = nullptr;
    int (*flush) (void*) = nullptr;
    int (*motion) (void*, int, int, int, unsigned long) = nullptr;
    int (*button) (void*, unsigned int, int, unsigned long) = nullptr;
    int (*relativeMotion) (void*, int, int, unsigned long) = nullptr;
};
