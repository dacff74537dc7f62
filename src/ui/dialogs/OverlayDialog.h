#pragma once

#include "ui/dialogs/AbstractDialog.h"

// A dialog over a dark shade that covers the whole parent and swallows its
// clicks. Deleting the shade (destroyUi) deletes the dialog. Message thread.
class OverlayDialog : public AbstractDialog
{
public:
    // Adds the shade to the parent (nothing without a parent).
    void createUi (const ServiceProvider& provider, juce::Component* parent) override;
    void destroyUi() override;
};
