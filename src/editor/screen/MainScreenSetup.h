#pragma once

#include "ui/pictures/EmbeddedFile.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>

class ClickControl;

// How a product arranges the parts every main screen has: the main-menu and
// help buttons, the tip line, the two logos and the co-brand link. A plain
// record that the main screen and the main menu copy whole when they are
// built. Where an entry is a {mode, value} pair, the comment says what the
// modes mean; mode 1 generally means "the built-in way" and leaves the value
// unused.
struct MainScreenSetup
{
    struct Customiser
    {
        int mode = 1;                                     // 1: the built-in look
        std::function<void (ClickControl&)> customise;    // mode 0
    };

    struct Position
    {
        int mode = 1;                                     // 0: at (x, y); 1: the default place
        int x = 0, y = 0;
    };

    struct Action
    {
        int mode = 1;                                     // 0: run `action`; 1: the built-in one
        std::function<void()> action;
    };

    struct Bounds
    {
        int mode = 1;                                     // 0: at `bounds`
        juce::Rectangle<int> bounds;
    };

    struct Picture
    {
        int mode = 1;                                     // 0: show `file`
        const EmbeddedFile* file = nullptr;
    };

    struct Link
    {
        int mode = 1;                                     // 0: the logo opens `url` after a confirmation
        struct Title
        {
            int mode = 1;                                 // 0: the confirmation's title is `text`
            juce::String text;
        } title;
        int urlMode = 1;                                  // 0: `url` is the address
        juce::URL url;
    };

    juce::Point<int> mainMenuButtonPosition;
    Customiser mainMenuButtonCustomiser;
    bool separateContentLayer = false;   // the main screen's content in a full-size layer of its own
    Position helpButtonPosition;
    Customiser helpButtonCustomiser;
    Action helpAction;                   // the HELP menu offers a help item only for mode 0
    Position updateMarkerPosition;
    Bounds tipViewBounds;
    Picture coBrandLogo;
    Position coBrandLogoPosition;
    Link coBrandLink;
    Picture makerLogo;
    Customiser makerLogoCustomiser;
    Position makerLogoPosition;
};
