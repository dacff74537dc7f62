#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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
        if (open != nullptr && close != nullptr && flush != nullptr && motion != nullptr && button != nullptr)
            display = open (nullptr);
    }

    ~XTestPointer()
    {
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

    // Moves the pointer to a screen position, then lets the message loop
    // take the events in.
    void moveTo (juce::Point<int> screen)
    {
        motion (display, -1, screen.x, screen.y, 0);
        flush (display);
        pump();
    }

    void setButton (bool down)
    {
        button (display, 1, down ? 1 : 0, 0);
        flush (display);
        pump();
    }

    static void pump() { juce::MessageManager::getInstance()->runDispatchLoopUntil (30); }

private:
    void* x11 = nullptr;
    void* xtst = nullptr;
    void* display = nullptr;
    int (*close) (void*) = nullptr;
    int (*flush) (void*) = nullptr;
    int (*motion) (void*, int, int, int, unsigned long) = nullptr;
    int (*button) (void*, unsigned int, int, unsigned long) = nullptr;
};
