#pragma once

#include "support/UiTestServices.h"
#include "ui/services/DesktopMouse.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <functional>
#include <utility>

// For the few tests whose behaviour is the window system's: the editor
// services of UiTestServices with the desktop's pointer in place of the
// recording one, and a real window of 300 x 200 at (100, 100) on the screen.
// Events go in through the window's peer, as the window system delivers
// them; the real pointer is moved along with them. Needs a display (the test
// skips without one).
struct DisplayRig
{
    DisplayRig()
    {
        services.provider.removeService (ServiceDomain::editor, DmMouse::serviceKey());
        services.mouse = nullptr;
        services.provider.fillService<DmMouse> (ServiceDomain::editor, &DesktopMouse::shared());
        window.setBounds (100, 100, 300, 200);
        window.setOpaque (true);
    }

    ~DisplayRig()
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
        window.removeFromDesktop();
    }

    // A bare X server (no window manager, as under xvfb-run) lacks atoms
    // that JUCE's windows expect to exist; a window manager would have made
    // them. Interning one makes it exist for the server's lifetime. Runs
    // before JUCE opens the display (below).
    static void prepareBareServer()
    {
        static const bool done = []
        {
            if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL))
            {
                using Open = void* (*) (const char*);
                using Intern = unsigned long (*) (void*, const char*, int);
                auto open = reinterpret_cast<Open> (dlsym (x11, "XOpenDisplay"));
                auto intern = reinterpret_cast<Intern> (dlsym (x11, "XInternAtom"));
                // The connection stays open: the server drops its atoms when
                // its last client goes. Kept in a static, so it is not a leak.
                static void* display = nullptr;
                if (open != nullptr && intern != nullptr)
                    if ((display = open (nullptr)) != nullptr)
                        for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_STATE", "WM_CHANGE_STATE" })
                            intern (display, name, 0);
            }
            return true;
        }();
        (void) done;
    }

    void show()
    {
        window.addToDesktop (juce::ComponentPeer::windowHasDropShadow);
        window.setVisible (true);
        waitFor ([this] { return window.isShowing(); }, 2000);
        settleButtons();
    }

    // Once anything has asked for the live modifiers
    // (ModifierKeys::getCurrentModifiersRealtime: an editor polls them while
    // it is open), JUCE's X11 layer marks its button state stale, process
    // wide, and reads the buttons from the server again with the next pointer
    // motion it handles. The buttons send() holds exist in JUCE only, not in
    // the server, so that read in the middle of a gesture would release them:
    // the control would get its mouse-up at the first move the program's own
    // pointer warp causes. A real user's button is down in the server, so the
    // read keeps it. Moving the pointer over the window before any button
    // goes down lets JUCE make that read now, as a user's pointer on its way
    // to a control does. The second move stays inside the window, so what
    // delivers it is a motion event, the one that makes the read.
    void settleButtons()
    {
        struct Moves : public juce::MouseListener
        {
            void mouseMove (const juce::MouseEvent& e) override { last = e.getScreenPosition(); }
            juce::Point<int> last { -1, -1 };
        } moves;

        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
        window.addMouseListener (&moves, true);
        juce::Point<int> first (2, 2), second (3, 3);
        if (DesktopMouse::shared().getScreenPosition().roundToInt() == window.localPointToGlobal (first))
            std::swap (first, second);
        for (const auto point : { first, second })
        {
            const auto onScreen = window.localPointToGlobal (point);
            DesktopMouse::shared().setScreenPosition (onScreen.toFloat());
            if (! waitFor ([&] { return moves.last == onScreen; }, 5000))
                ADD_FAILURE() << "the window never got the pointer's move to " << onScreen.toString()
                              << " (last move seen: " << moves.last.toString() << ")";
        }
        window.removeMouseListener (&moves);
    }

    // Moves the real pointer there and sends the event through the peer.
    void send (juce::Point<int> inWindow, juce::ModifierKeys buttons)
    {
        // What the window system keeps for the pointer it delivers: motion
        // that the program's own pointer moves cause carries these buttons.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons().withFlags (buttons.getRawFlags());
        DesktopMouse::shared().setScreenPosition (window.localPointToGlobal (inWindow).toFloat());
        if (auto* peer = window.getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inWindow.toFloat(), buttons,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
        // The warp's own motion, at the position the event above already
        // gave JUCE, is taken now. Left to come in whenever the loop next
        // reads the connection, it would come after later sends and replay
        // an old position into the gesture.
        takeWarpMotion();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    // JUCE's message loop reads the display connection only when its socket
    // has data, and two things leave pointer events unread meanwhile: a
    // pointer warp (JUCE's setMousePosition) stays in Xlib's output buffer
    // until a later request flushes it, and every reply JUCE waits for (a
    // pointer or button query) reads the events that came before it into
    // Xlib's own queue, out of the socket. On a loaded machine nothing else
    // may come for seconds. Running the callbacks of the descriptors the
    // loop watches, as a plug-in host's loop does, flushes the connection
    // and handles every event Xlib holds.
    static void takeWindowSystemEvents()
    {
        for (const int fd : juce::LinuxEventLoopInternal::getRegisteredFds())
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
    }

    // A pointer query is a round trip: it sends any warp waiting in the
    // buffer, and the server answers it only after the motion events the
    // warp made, so Xlib holds them by the time it returns. Then they are
    // handled.
    static void takeWarpMotion()
    {
        DesktopMouse::shared().getScreenPosition();
        takeWindowSystemEvents();
    }

    // Runs the message loop, and takes the window system's events, until the
    // condition holds or the time is up.
    static bool waitFor (const std::function<bool()>& condition, int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            takeWindowSystemEvents();
            if (condition())
                return true;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }
        return true;
    }

    UiTestServices services;
    juce::Component window;
};

// Before main: JUCE reads the atoms once, when it first opens the display.
inline const bool displayRigServerPrepared = (DisplayRig::prepareBareServer(), true);
