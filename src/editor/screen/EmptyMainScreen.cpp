/*
 * Takes the given bounds and, if the editor has a Dialogs service, initialises it with itself.
 */
#include "editor/screen/EmptyMainScreen.h"

#include "ui/Dialogs.h"

EmptyMainScreen::EmptyMainScreen (const ServiceProvider& provider, juce::Rectangle<int> bounds)
    : DmComponent (provider)
{
    setBounds (bounds);
    if (auto* dialogs = provider.getService<Dialogs> (ServiceDomain::editor))
        dialogs->initialize (*this);
}
