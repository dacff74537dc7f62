/*
 * Sends pointer, button and key events to an X display through the XTEST extension and copies a
 * window's pixels into an image. A successful open has to come first, since the other calls use
 * the display without testing it. The input methods flush after sending, so the server has handled
 * the events when they return. Capturing relies on the window's bounds in screen coordinates.
 */
#include "XServerConnection.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace
{
Display* asDisplay (void* d) { return static_cast<Display*> (d); }

// The shift and width of a colour mask, for 24- and 32-bit visuals.
int maskShift (unsigned long mask)
{
    // Counts the zero bits below the mask: 0xff0000 gives 16. An empty mask gives 0; without that
    // test the loop would not end.
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) { mask >>= 1; ++shift; }
    return shift;
}
} // namespace

XServerConnection::~XServerConnection()
{
    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}

juce::Result XServerConnection::open()
{
    const auto name = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});
    if (name.isEmpty())
        return juce::Result::fail ("no display: the editor mode needs an X server (DISPLAY is not set; run it under xvfb-run)");

    // Given a null name, Xlib reads DISPLAY itself; the name fetched above serves the check and
    // the messages.
    display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return juce::Result::fail ("cannot open the display \"" + name + "\"");

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // If this fails the display stays open, and the destructor closes it.
    if (! XTestQueryExtension (asDisplay (display), &eventBase, &errorBase, &major, &minor))
        return juce::Result::fail ("the display \"" + name + "\" has no XTEST extension, which the actions need");

    return juce::Result::ok();
}

juce::Rectangle<int> XServerConnection::getScreenBounds() const
{
    auto* d = asDisplay (display);
    const int screen = DefaultScreen (d);
    return { DisplayWidth (d, screen), DisplayHeight (d, screen) };
}

void XServerConnection::movePointer (juce::Point<int> p)
{
    // Screen -1 stands for the one the pointer is on.
    XTestFakeMotionEvent (asDisplay (display), -1, p.x, p.y, CurrentTime);
    flush();
}

void XServerConnection::setButton (int button, bool down)
{
    XTestFakeButtonEvent (asDisplay (display), (unsigned int) button, down ? True : False, CurrentTime);
    flush();
}

void XServerConnection::scrollWheel (int notches)
{
    // X reports wheel steps as clicks of button 4 (up) and 5 (down), so -3 notches become three
    // press and release pairs of button 5, and 0 sends nothing.
    const unsigned int button = notches > 0 ? 4 : 5;
    for (int i = 0; i < std::abs (notches); ++i)
    {
        XTestFakeButtonEvent (asDisplay (display), button, True, CurrentTime);
        XTestFakeButtonEvent (asDisplay (display), button, False, CurrentTime);
    }
    flush();
}

juce::Result XServerConnection::pressKeys (const juce::StringArray& keys)
{
    auto* d = asDisplay (display);
    juce::Array<KeyCode> codes;

    // Every name is resolved before the first key goes down, so an unknown one fails without
    // leaving keys held. Apart from the three short forms, names must be X keysym names such as
    // Return.
    for (auto name : keys)
    {
        if (name == "ctrl")       name = "Control_L";
        else if (name == "shift") name = "Shift_L";
        else if (name == "alt")   name = "Alt_L";

        const auto sym = XStringToKeysym (name.toRawUTF8());
        const auto code = sym != NoSymbol ? XKeysymToKeycode (d, sym) : 0;
        if (code == 0)
            return juce::Result::fail ("unknown key \"" + name + "\"");
        codes.add (code);
    }

    for (auto code : codes)
        XTestFakeKeyEvent (d, code, True, CurrentTime);
    // Released in reverse, so for ctrl and a the letter comes up while Control is still down.
    for (int i = codes.size(); --i >= 0;)
        XTestFakeKeyEvent (d, codes[i], False, CurrentTime);
    flush();
    return juce::Result::ok();
}

void XServerConnection::flush()
{
    // Waits until the server has processed the requests, which XFlush would not; False keeps
    // events already queued.
    XSync (asDisplay (display), False);
}

juce::Rectangle<int> XServerConnection::getWindowBounds (juce::uint64 windowId) const
{
    auto* d = asDisplay (display);
    XWindowAttributes attributes {};
    // A window that is mapped under an unmapped parent is not viewable either. The empty rectangle
    // is what the capture takes as not shown.
    if (XGetWindowAttributes (d, (Window) windowId, &attributes) == 0 || attributes.map_state != IsViewable)
        return {};

    int x = 0, y = 0;
    Window child {};
    // The attributes give a position relative to the parent, so the window's own origin is
    // translated to root coordinates.
    XTranslateCoordinates (d, (Window) windowId, DefaultRootWindow (d), 0, 0, &x, &y, &child);
    return { x, y, attributes.width, attributes.height };
}

juce::Result XServerConnection::capture (juce::uint64 windowId, juce::Image& image)
{
    auto* d = asDisplay (display);
    const auto onScreen = getWindowBounds (windowId);
    if (onScreen.isEmpty())
        return juce::Result::fail ("the editor window is not shown");
    // XGetImage raises an X error for a rectangle that reaches beyond the screen, so this is ruled
    // out beforehand.
    if (! getScreenBounds().contains (onScreen))
        return juce::Result::fail ("the editor window (" + juce::String (onScreen.getWidth()) + " x "
                                   + juce::String (onScreen.getHeight()) + ") does not fit the screen ("
                                   + juce::String (getScreenBounds().getWidth()) + " x "
                                   + juce::String (getScreenBounds().getHeight()) + ")");
    const int width = onScreen.getWidth(), height = onScreen.getHeight();

    // Read from the root window, so that the plug-in's embedded windows come with it.
    auto* xImage = XGetImage (d, DefaultRootWindow (d), onScreen.getX(), onScreen.getY(), (unsigned int) width,
                              (unsigned int) height, AllPlanes, ZPixmap);
    if (xImage == nullptr)
        return juce::Result::fail ("cannot read the editor window's pixels");

    // Palette visuals have no colour masks, so their pixel values cannot be split into channels;
    // the image is then left as it was.
    const bool trueColour = xImage->bits_per_pixel >= 24 && xImage->red_mask != 0;
    if (trueColour)
    {
        const int rs = maskShift (xImage->red_mask), gs = maskShift (xImage->green_mask), bs = maskShift (xImage->blue_mask);
        image = juce::Image (juce::Image::RGB, width, height, false);
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
            {
                // With the usual masks, 0x336699 splits into red 0x33, green 0x66 and blue 0x99.
                const auto value = XGetPixel (xImage, column, row);
                pixels.setPixelColour (column, row, juce::Colour ((juce::uint8) ((value & xImage->red_mask) >> rs),
                                                                  (juce::uint8) ((value & xImage->green_mask) >> gs),
                                                                  (juce::uint8) ((value & xImage->blue_mask) >> bs)));
            }
    }
    // Read before the X image is freed, as the failure message needs it; both outcomes pass
    // through the release.
    const int depth = xImage->bits_per_pixel;
    XDestroyImage (xImage);

    return trueColour ? juce::Result::ok()
                      : juce::Result::fail ("the display's " + juce::String (depth)
                                            + "-bit visual is not a true-colour one (start Xvfb with -screen 0 1024x768x24)");
}
