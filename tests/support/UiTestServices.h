#pragma once

#include "framework/services/ServiceProvider.h"
#include "framework/tasks/TaskQueue.h"
#include "support/RecordingMouse.h"
#include "ui/services/BufferedImageHandler.h"
#include "ui/services/OpenGlHandler.h"
#include "ui/services/TimerSlaves.h"
#include "ui/style/StyleWrapper.h"

#include <map>

// A style sheet whose styles the test sets: style (id) gives the set stored
// under id.
class TestSheet : public StylesBase
{
public:
    int generation() const override { return sheetGeneration; }

    AttributeListSet style (int id) const
    {
        auto found = sets.find (id);
        return found != sets.end() ? found->second : AttributeListSet {};
    }

    std::map<int, AttributeListSet> sets;
    int sheetGeneration = 0;
};

// A service registry with what the toolkit's components and services look up:
// the message domain's task queue, and in the editor domain the image
// buffering and OpenGL handlers, the timer slaves, a recording mouse in place
// of the real pointer, and a styles cache over a TestSheet. No window, no
// display. The domains are cleared, editor first, when it goes.
struct UiTestServices
{
    UiTestServices()
    {
        auto ownedQueue = std::make_unique<TaskQueue> (64, "ui");
        queue = ownedQueue.get();
        provider.fillServiceOwned (ServiceDomain::message, std::move (ownedQueue));

        constexpr auto d = ServiceDomain::editor;
        provider.fillServiceOwned (d, std::make_unique<BufferedImageHandler>());
        provider.fillServiceOwned (d, std::make_unique<OpenGlHandler> (provider));
        auto ownedMouse = std::make_unique<RecordingMouse>();
        mouse = ownedMouse.get();
        provider.fillServiceOwned<DmMouse> (d, std::move (ownedMouse));
        provider.fillServiceOwned (d, std::make_unique<TimerSlaves> (provider));
        provider.fillServiceOwned (d, std::make_unique<StylesCache> (provider));
        auto ownedSheet = std::make_unique<TestSheet>();
        sheet = ownedSheet.get();
        provider.fillServiceOwned<StylesBase> (d, std::move (ownedSheet));
    }

    ~UiTestServices()
    {
        provider.getData().clearDomain (ServiceDomain::editor);
        provider.getData().clearDomain (ServiceDomain::message);
    }

    // A wrapper that resolves to `set` (a new sheet generation, so nothing
    // resolved earlier is kept).
    StyleWrapper style (AttributeListSet set)
    {
        const int id = nextStyleId++;
        sheet->sets[id] = std::move (set);
        ++sheet->sheetGeneration;
        return StyleWrapper (&TestSheet::style, id);
    }

    ServiceProvider provider;
    TaskQueue* queue = nullptr;
    RecordingMouse* mouse = nullptr;
    TestSheet* sheet = nullptr;
    int nextStyleId = 0;
};
