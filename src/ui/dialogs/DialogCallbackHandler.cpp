/*
 * Starts a dialog and hands its int result to the opener's callback, which is stored first so that
 * even a failed opening can answer with -1.
 */
#include "ui/dialogs/DialogCallbackHandler.h"

#include "ui/dialogs/AbstractDialog.h"

void DialogCallbackHandler<int>::open (Callback callback)
{
    resultCallback = std::move (callback);
    auto* parentComponent = parent.getComponent();
    if (provider == nullptr || parentComponent == nullptr)
    {
        callResultCallback (-1);
        // The handler is part of the dialog, so this ends it too and no member may be touched
        // afterwards.
        delete &dialog;
        return;
    }
    parentComponent->toFront (false);
    dialog.build (*provider, parentComponent);
}

void DialogCallbackHandler<int>::callResultCallback (int result)
{
    // Moved out first: the callback may delete the dialog and this handler.
    auto callback = std::move (resultCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly for the
    // next call's check.
    resultCallback = nullptr;
    if (! callback)
        return;
    try
    {
        callback (result);
    }
    catch (const std::exception& e)
    {
        juce::Logger::writeToLog ("Dialog result callback failed: " + juce::String (e.what()));
    }
    catch (...)
    {
        juce::Logger::writeToLog ("Dialog result callback failed");
    }
}
