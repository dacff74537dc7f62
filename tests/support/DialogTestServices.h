#pragma once

#include "editor/text/Texts.h"
#include "framework/events/CollectingEventFactory.h"
#include "framework/events/EventDispatcher.h"
#include "framework/services/ServiceProvider.h"
#include "framework/tasks/ImmediateTaskQueue.h"
#include "framework/tasks/TaskQueue.h"
#include "support/RecordingMouse.h"
#include "ui/components/DmComponent.h"
#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/services/BufferedImageHandler.h"
#include "ui/services/OpenGlHandler.h"
#include "ui/services/TimerSlaves.h"
#include "ui/sheet/ProductStyles.h"
#include "ui/style/StylesCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What dialogs and the dialog service look up, as an editor has it: the
// message side's dispatcher with its two collecting event factories on the
// "ui" and "iui" queues (copied into the editor domain), the product style
// sheet with its cache, the look-and-feel with the embedded face, and a
// 604 x 308 main-screen stand-in to show dialogs over. The built-in texts
// are loaded. No window.
struct DialogTestServices
{
    static constexpr int editorWidth = 604;
    static constexpr int editorHeight = 308;

    DialogTestServices()
    {
        constexpr auto m = ServiceDomain::message;
        constexpr auto e = ServiceDomain::editor;

        auto ownedDispatcher = std::make_unique<EventDispatcher>();
        dispatcher = ownedDispatcher.get();
        provider.fillServiceOwned<AbstractEventDispatcher> (m, std::move (ownedDispatcher));
        auto ownedFactory = std::make_unique<CollectingEventFactory> (*dispatcher);
        eventFactory = ownedFactory.get();
        provider.fillServiceOwned<EventFactory> (m, std::move (ownedFactory), ServiceKeys::eventFactory());
        auto ownedDirect = std::make_unique<CollectingEventFactory> (*dispatcher, eventFactory);
        directFactory = ownedDirect.get();
        provider.fillServiceOwned<EventFactory> (m, std::move (ownedDirect), ServiceKeys::directEventFactory());
        // The queues go first when the domain is cleared; they disable the factories.
        auto ownedQueue = std::make_unique<TaskQueue> (256, "ui");
        queue = ownedQueue.get();
        provider.fillServiceOwned (m, std::move (ownedQueue));
        auto ownedImmediate = std::make_unique<ImmediateTaskQueue> (4, "iui");
        provider.fillServiceOwned (m, std::move (ownedImmediate));
        queue->attachTaskFactory (*eventFactory);
        provider.getService<ImmediateTaskQueue> (m)->attachTaskFactory (*directFactory);

        provider.fillService<AbstractEventDispatcher> (e, dispatcher);
        provider.fillService<EventFactory> (e, eventFactory, ServiceKeys::eventFactory());
        provider.fillService<EventFactory> (e, directFactory, ServiceKeys::directEventFactory());
        provider.fillServiceOwned (e, std::make_unique<BufferedImageHandler>());
        provider.fillServiceOwned (e, std::make_unique<OpenGlHandler> (provider));
        auto ownedMouse = std::make_unique<RecordingMouse>();
        mouse = ownedMouse.get();
        provider.fillServiceOwned<DmMouse> (e, std::move (ownedMouse));
        provider.fillServiceOwned (e, std::make_unique<TimerSlaves> (provider));
        provider.fillServiceOwned (e, std::make_unique<StylesCache> (provider));
        provider.fillServiceOwned<StylesBase> (e, std::make_unique<ProductStyles> (juce::Colour (0xffffe12e), juce::Colour (0xff878387)));
        provider.fillServiceOwned (e, std::make_unique<DmLookAndFeel> (provider));

        auto& texts = Texts::getInstance();
        if (! texts.isLoaded())
            texts.setSource ({ TextSource::BuiltIn, {} }, false);

        screen = std::make_unique<DmComponent> (provider);
        screen->setSize (editorWidth, editorHeight);
    }

    ~DialogTestServices()
    {
        screen.reset();
        provider.getData().clearDomain (ServiceDomain::editor);
        provider.getData().clearDomain (ServiceDomain::message);
    }

    ServiceProvider provider;
    EventDispatcher* dispatcher = nullptr;
    CollectingEventFactory* eventFactory = nullptr;
    CollectingEventFactory* directFactory = nullptr;
    TaskQueue* queue = nullptr;
    RecordingMouse* mouse = nullptr;
    std::unique_ptr<DmComponent> screen;
};

// Every component of type T under root (root included), depth first in child order.
template <typename T>
std::vector<T*> findAllUnder (juce::Component& root)
{
    std::vector<T*> found;
    if (auto* t = dynamic_cast<T*> (&root))
        found.push_back (t);
    for (auto* child : root.getChildren())
    {
        auto more = findAllUnder<T> (*child);
        found.insert (found.end(), more.begin(), more.end());
    }
    return found;
}

// The component's bounds in the coordinates of `relativeTo`.
inline juce::Rectangle<int> boundsIn (const juce::Component& component, const juce::Component& relativeTo)
{
    return relativeTo.getLocalArea (&component, component.getLocalBounds());
}

inline juce::Image paintComponent (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

// Writes the picture to $TIDEWELL_SNAPSHOT_DIR/name when that is set, for a look.
inline void saveSnapshot (const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("TIDEWELL_SNAPSHOT_DIR", {});
    if (folder.isEmpty())
        return;
    juce::File file = juce::File (folder).getChildFile (name);
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, out);
}
