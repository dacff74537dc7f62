#pragma once

#include "framework/services/ServiceProvider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class AbstractDialog;

template <typename Result>
class DialogCallbackHandler;

// The opening side of a dialog whose result is an int (a button index, or -1
// when it went away otherwise): the opener sets the provider and the parent
// (Dialogs::prepareDialog does), then open() builds the dialog over the
// parent. The result callback runs at most once. The handler is the dialog
// itself. Message thread.
template <>
class DialogCallbackHandler<int>
{
public:
    using Callback = std::function<void (int)>;

    explicit DialogCallbackHandler (AbstractDialog& dialogItself) : dialog (dialogItself) {}
    virtual ~DialogCallbackHandler() = default;

    DialogCallbackHandler (const DialogCallbackHandler&) = delete;
    DialogCallbackHandler& operator= (const DialogCallbackHandler&) = delete;

    void setServiceProvider (const ServiceProvider* providerToUse) { provider = providerToUse; }
    void setParentComponent (juce::Component* parentToUse) { parent = parentToUse; }
    const ServiceProvider* getServiceProvider() const { return provider; }
    juce::Component* getParentComponent() const { return parent.getComponent(); }
    AbstractDialog& getDialog() const { return dialog; }

    // Stores the callback, brings the parent to the front without focus and
    // builds the dialog over it; from here on the dialog owns itself. Without
    // a provider or a parent nothing can be shown: the callback gets -1 at
    // once and the dialog is deleted.
    virtual void open (Callback callback);

protected:
    // Calls the callback once (later calls do nothing). An exception from it
    // stops here.
    void callResultCallback (int result);

private:
    AbstractDialog& dialog;
    const ServiceProvider* provider = nullptr;
    juce::Component::SafePointer<juce::Component> parent;
    Callback resultCallback;
};
