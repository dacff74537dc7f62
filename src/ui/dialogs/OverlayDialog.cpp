#include "ui/dialogs/OverlayDialog.h"

#include "ui/components/Box.h"
#include "ui/layout/Placement.h"
#include "ui/sheet/BaseStyles.h"
#include "ui/style/StyleWrapper.h"

void OverlayDialog::createUi (const ServiceProvider& provider, juce::Component* parent)
{
    AbstractDialog::createUi (provider, parent);
    if (parent == nullptr)
        return;

    auto* newShade = new Box (provider, StyleWrapper (&BaseStyles::dialogShade));
    // Clicks beside the panel stop here and never reach the editor.
    newShade->setInterceptsMouseClicks (true, true);
    newShade->addTo (*parent, Bounds (0, 0, parent->getWidth(), parent->getHeight()));
    attachShade (*newShade, *parent);
}

void OverlayDialog::destroyUi()
{
    // The shade's deletion deletes this dialog: nothing may follow here.
    if (shade != nullptr)
        delete shade;
}
