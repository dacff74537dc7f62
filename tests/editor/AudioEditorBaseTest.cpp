#include "audio/processor/AudioProcessor.h"
#include "editor/AudioEditor.h"
#include "editor/text/Texts.h"
#include "editor/window/CountDownOpenGlSwitchDialog.h"
#include "framework/events/AbstractEventDispatcher.h"
#include "framework/events/CollectingEventFactory.h"
#include "framework/events/Event.h"
#include "framework/preferences/PreferenceKeys.h"
#include "framework/preferences/Preferences.h"
#include "framework/tasks/TaskQueue.h"
#include "plugin_state/document/PluginState.h"
#include "support/DisplayRig.h"
#include "support/TemporaryConfigHome.h"
#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/menus/CallbackPopupMenu.h"
#include "ui/controls/ParameterControl.h"
#include "ui/menus/MainMenuBuilder.h"
#include "ui/services/OpenGlHandler.h"

#include <gtest/gtest.h>

#include <juce_opengl/juce_opengl.h>

#include <atomic>

namespace
{
bool pumpUntil (const std::function<bool()>& condition, int milliseconds = 2000)
{
    return DisplayRig::waitFor (condition, milliseconds);
}

// Collects the texts of the string events of one id.
class TextCollector : public EventResponder
{
public:
    void handleEvent (const Event& event) override { texts.add (event.getText()); }
    juce::StringArray texts;
};

// An instance whose preferences live in a temporary folder, and its editor.
struct EditorRig
{
    EditorRig() : processor (std::make_unique<AudioProcessor>()) {}

    ~EditorRig()
    {
        close();
        processor.reset();
    }

    const ServiceProvider& provider() const { return processor->getServiceProvider(); }
    Preferences& preferences() const { return *provider().getService<Preferences> (ServiceDomain::instance); }
    PluginState& document() const
    {
        return *dynamic_cast<PluginState*> (provider().getService<PluginStateBase> (ServiceDomain::message));
    }

    // Opens the editor and, unless told otherwise, waits for its start-up.
    AudioEditor& open (bool waitForStartUp = true)
    {
        editor.reset (dynamic_cast<AudioEditor*> (processor->createEditor()));
        if (waitForStartUp)
        {
            EXPECT_TRUE (pumpUntil ([this] { return editor->isSetUp(); }));
        }
        return *editor;
    }

    void close()
    {
        if (editor == nullptr)
            return;
        processor->editorBeingDeleted (editor.get());
        editor.reset();
    }

    // The main menu as the builder makes it now.
    std::unique_ptr<CallbackPopupMenu> mainMenu() const
    {
        auto menu = std::make_unique<CallbackPopupMenu> (provider(), provider().getService<DmLookAndFeel> (ServiceDomain::editor));
        provider().getService<MainMenuBuilder> (ServiceDomain::editor)->buildMenu (*menu);
        return menu;
    }

    void runMessageQueue() const { processor->getMessageQueue()->runPending(); }

    TemporaryConfigHome configHome;
    std::unique_ptr<AudioProcessor> processor;
    std::unique_ptr<AudioEditor> editor;
};

const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text && ! it.getItem().isSectionHeader)
            return &it.getItem();
    return nullptr;
}

// An editor base whose content builder only counts.
class ProbeEditor : public AudioEditorBase
{
public:
    ProbeEditor (juce::AudioProcessor& processor, ProductFactoryBase& factory, int& builtCount)
        : AudioEditorBase (processor, factory)
    {
        constructor();
        init ([this, &builtCount]
        {
            ++builtCount;
            completeInit();
        });
    }

    juce::Point<int> getDefaultSize() const override { return { 604, 308 }; }
};

// The display the tests run on, when it is the 1024 x 768 screen without a
// window manager that the checks are written for.
bool onThe1024x768Screen()
{
    auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    return display != nullptr && display->userArea == juce::Rectangle<int> (0, 0, 1024, 768);
}
} // namespace

TEST (AudioEditorStartUp, anEditorDeletedBeforeItsStartUpRanBuildsNothing)
{
    EditorRig rig;
    int built = 0;
    {
        ProbeEditor editor (*rig.processor, rig.processor->getProductFactory(), built);
        EXPECT_FALSE (editor.isSetUp());
        EXPECT_TRUE (rig.document().metaData.editorOpen.getValue());
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (built, 0);
    EXPECT_FALSE (rig.document().metaData.editorOpen.getValue());
    EXPECT_EQ (rig.provider().entryCount (ServiceDomain::editor), 0u);

    // The product's editor the same way: no content, nothing registered.
    auto& editor = rig.open (false);
    EXPECT_EQ (editor.getContent(), nullptr);
    EXPECT_EQ (editor.getWidth(), 604);
    rig.close();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (rig.provider().entryCount (ServiceDomain::editor), 0u);

    // One that lives builds once.
    ProbeEditor kept (*rig.processor, rig.processor->getProductFactory(), built);
    EXPECT_TRUE (pumpUntil ([&] { return kept.isSetUp(); }));
    EXPECT_EQ (built, 1);
}

TEST (AudioEditorStartUp, buildsTheContentRegistersTheEditorAndShowsTheProductHint)
{
    EditorRig rig;
    TextCollector hints;
    rig.provider().getService<AbstractEventDispatcher> (ServiceDomain::instance)->addListener (&hints, EventIds::hint);

    auto& editor = rig.open (false);
    EXPECT_EQ (rig.provider().getService<AudioEditorBase> (ServiceDomain::editor), nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return editor.isSetUp(); }));

    EXPECT_EQ (rig.provider().getService<AudioEditorBase> (ServiceDomain::editor), &editor);
    ASSERT_NE (editor.getContent(), nullptr);
    EXPECT_EQ (editor.getContent()->getBounds(), juce::Rectangle<int> (0, 0, 604, 308));
    EXPECT_EQ (editor.getWidth(), 604);
    EXPECT_EQ (editor.getHeight(), 308);

    // The accent colour reached the look-and-feel before the content was built.
    auto* lookAndFeel = rig.provider().getService<DmLookAndFeel> (ServiceDomain::editor);
    EXPECT_EQ (lookAndFeel->findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xffffe12e));

    rig.runMessageQueue();
    EXPECT_EQ (hints.texts[hints.texts.size() - 1], "Tidewell 2.0.10") << hints.texts.joinIntoString ("|");
    EXPECT_EQ (editor.startUpHint(), "Tidewell 2.0.10");

    // The content, the main screen's background picture, covers the editor's black.
    const auto picture = editor.createComponentSnapshot (editor.getLocalBounds());
    const auto background = editor.getContent()->createComponentSnapshot (editor.getLocalBounds());
    for (auto [x, y] : { std::pair { 302, 154 }, std::pair { 20, 20 }, std::pair { 100, 300 } })
    {
        EXPECT_NE (picture.getPixelAt (x, y).withAlpha (1.0f), juce::Colours::black) << x << "," << y;
        EXPECT_EQ (picture.getPixelAt (x, y), background.getPixelAt (x, y)) << x << "," << y;
    }

    rig.close();
    EXPECT_FALSE (rig.document().metaData.editorOpen.getValue());
}

TEST (AudioEditorZoom, theStoredScalingOpensAtItsLevelAndAnythingElseAtOneHundred)
{
    struct Case { const char* stored; int zoom; int width, height; };
    const Case cases[] = {
        { "125", 125, 755, 385 }, { "75", 75, 453, 231 }, { "100", 100, 604, 308 },
        { "110", 100, 604, 308 }, { "abc", 100, 604, 308 }, { "", 100, 604, 308 }, { "125%", 125, 755, 385 },
    };
    for (const auto& c : cases)
    {
        EditorRig rig;
        rig.preferences().set (PreferenceKeys::scaling(), c.stored);
        auto& editor = rig.open();
        EXPECT_EQ (editor.getZoomPercent(), c.zoom) << '"' << c.stored << '"';
        EXPECT_EQ (editor.getWidth(), c.width) << '"' << c.stored << '"';
        EXPECT_EQ (editor.getHeight(), c.height) << '"' << c.stored << '"';
        // The content keeps its size and is scaled as a whole.
        ASSERT_NE (editor.getContent(), nullptr);
        EXPECT_EQ (editor.getContent()->getWidth(), 604);
        EXPECT_EQ (editor.getContent()->getTransform(), juce::AffineTransform::scale ((float) c.zoom / 100.0f));
        EXPECT_TRUE (editor.getTransform().isIdentity());
    }
}

TEST (AudioEditorZoom, aScalingItemStoresItsLevelAndZooms)
{
    EditorRig rig;
    auto& editor = rig.open();

    auto menu = rig.mainMenu();
    for (const char* level : { "75%", "100%", "125%", "150%", "175%", "200%" })
        EXPECT_NE (findItem (*menu, level), nullptr) << level;
    ASSERT_NE (findItem (*menu, "100%"), nullptr);
    EXPECT_TRUE (findItem (*menu, "100%")->isTicked);

    menu->runAction (findItem (*menu, "125%")->itemID);
    EXPECT_EQ (rig.preferences().get (PreferenceKeys::scaling()), "125");
    EXPECT_EQ (editor.getZoomPercent(), 125);
    EXPECT_EQ (editor.getWidth(), 755);
    EXPECT_EQ (editor.getHeight(), 385);

    auto again = rig.mainMenu();
    EXPECT_TRUE (findItem (*again, "125%")->isTicked);
    EXPECT_FALSE (findItem (*again, "100%")->isTicked);

    // A later editor of the instance opens at the stored level.
    rig.close();
    EXPECT_EQ (rig.open().getWidth(), 755);
}

// On the 1024 x 768 screen the largest fit is 167 %: 175 % and 200 % are
// disabled, a stored 200 opens at 150 %, and the host's scale factor 2
// leaves only 75 %.
TEST (AudioEditorZoom, levelsThatDoNotFitTheDisplayAreDisabled)
{
    if (! onThe1024x768Screen())
        GTEST_SKIP() << "needs the 1024 x 768 screen (xvfb-run -s \"-screen 0 1024x768x24\")";

    EditorRig rig;
    rig.preferences().set (PreferenceKeys::scaling(), "200");
    auto& editor = rig.open();
    EXPECT_EQ (editor.getLargestFittingZoom(), 150);
    EXPECT_EQ (editor.getZoomPercent(), 150);
    EXPECT_EQ (editor.getWidth(), 906);
    EXPECT_EQ (editor.getHeight(), 462);

    auto menu = rig.mainMenu();
    for (const char* level : { "75%", "100%", "125%", "150%" })
        EXPECT_TRUE (findItem (*menu, level)->isEnabled) << level;
    for (const char* level : { "175%", "200%" })
        EXPECT_FALSE (findItem (*menu, level)->isEnabled) << level;
    EXPECT_TRUE (findItem (*menu, "150%")->isTicked);

    editor.setScaleFactor (2.0f);
    EXPECT_EQ (editor.getHostScale(), 2.0f);
    EXPECT_EQ (editor.getLargestFittingZoom(), 75);
    EXPECT_EQ (editor.getZoomPercent(), 75);
    EXPECT_EQ (editor.getWidth(), 453);
    EXPECT_EQ (editor.getTransform(), juce::AffineTransform::scale (2.0f));
}

namespace
{
// Stands for the confirmation dialog: records what it was asked to show and
// answers when the test says so.
struct PromptLog
{
    struct Prompt : public OpenGlSwitchCountdown::Prompt
    {
        explicit Prompt (PromptLog& l) : log (l) {}
        void setCountdownText (const juce::String& text) override { log.countdowns.add (text); }
        void close() override { ++log.closed; }
        PromptLog& log;
    };

    OpenGlSwitchCountdown::PromptFactory factory()
    {
        return [this] (const OpenGlSwitchCountdown::PromptTexts& texts, std::function<void (int)> answerWith)
        {
            ++shown;
            title = texts.title;
            countdowns.add (texts.countdown);
            answer = std::move (answerWith);
            return std::make_unique<Prompt> (*this);
        };
    }

    int shown = 0, closed = 0;
    juce::String title;
    juce::StringArray countdowns;
    std::function<void (int)> answer;
};
} // namespace

TEST (AudioEditorOpenGl, theSwitchStoresYesOnlyAfterConfirmationAndFallsBackOtherwise)
{
    auto& texts = Texts::getInstance();
    // The message texts are read once the editor has loaded the catalogue.
    struct Case { int answer; const char* stored; bool stays; const Text* message; };
    const Case cases[] = {
        { OpenGlSwitchCountdown::yes, "yes", true, &texts.openGlActivated },
        { OpenGlSwitchCountdown::no, "no", false, nullptr },
        { OpenGlSwitchCountdown::timedOut, "no", false, &texts.openGlTimeout },
        { -1, "", true, nullptr },   // closed otherwise: nothing decided
    };
    for (const auto& c : cases)
    {
        EditorRig rig;
        TextCollector messages;
        rig.provider().getService<AbstractEventDispatcher> (ServiceDomain::instance)->addListener (&messages, EventIds::message);
        auto& editor = rig.open();
        // Messages for the user pass once a dialog service could show them.
        auto* collecting = dynamic_cast<CollectingEventFactory*> (rig.provider().getService<EventFactory> (ServiceDomain::instance));
        ASSERT_NE (collecting, nullptr);
        collecting->stopCollecting();
        rig.runMessageQueue();
        messages.texts.clear();

        auto* openGl = rig.provider().getService<OpenGlHandler> (ServiceDomain::editor);
        EXPECT_FALSE (openGl->isOpenGlActive());
        EXPECT_EQ (editor.getOpenGlContext(), nullptr);

        PromptLog prompt;
        editor.setOpenGlPromptFactory (prompt.factory());
        editor.switchOpenGl();
        EXPECT_EQ (prompt.shown, 1);
        EXPECT_EQ (prompt.title, texts.openGlTitle.get());
        ASSERT_NE (editor.getOpenGlContext(), nullptr);
        EXPECT_TRUE (openGl->isOpenGlActive());
        EXPECT_EQ (rig.preferences().get (PreferenceKeys::useOpenGl()), "");

        if (c.answer == OpenGlSwitchCountdown::timedOut)
        {
            for (int second = 1; second < 10; ++second)
                editor.getOpenGlCountdown()->countDown();
            EXPECT_EQ (prompt.countdowns.size(), 10);
            EXPECT_EQ (prompt.countdowns[9], OpenGlSwitchCountdown::countdownText (1));
            EXPECT_EQ (rig.preferences().get (PreferenceKeys::useOpenGl()), "");
            editor.getOpenGlCountdown()->countDown();
        }
        else
        {
            prompt.answer (c.answer);
        }

        EXPECT_EQ (rig.preferences().get (PreferenceKeys::useOpenGl()), juce::String (c.stored)) << c.answer;
        EXPECT_EQ (editor.getOpenGlContext() != nullptr, c.stays) << c.answer;
        EXPECT_EQ (openGl->isOpenGlActive(), c.stays) << c.answer;
        EXPECT_TRUE (editor.getOpenGlCountdown()->isFinished());
        EXPECT_EQ (prompt.closed, 1);

        rig.runMessageQueue();
        EXPECT_EQ (messages.texts, c.message == nullptr ? juce::StringArray() : juce::StringArray (c.message->get()))
            << c.answer << ": " << messages.texts.joinIntoString ("|");

        // The menu item shows what is stored.
        auto menu = rig.mainMenu();
        ASSERT_NE (findItem (*menu, "Use OpenGL Graphics"), nullptr);
        EXPECT_EQ (findItem (*menu, "Use OpenGL Graphics")->isTicked, c.answer == OpenGlSwitchCountdown::yes);
    }
}

TEST (AudioEditorOpenGl, aStoredYesDrawsThroughOpenGlFromTheStartAndSwitchingOffNeverAsks)
{
    EditorRig rig;
    rig.preferences().set (PreferenceKeys::useOpenGl(), "yes");
    auto& editor = rig.open();
    auto* openGl = rig.provider().getService<OpenGlHandler> (ServiceDomain::editor);
    EXPECT_TRUE (openGl->isOpenGlActive());
    ASSERT_NE (editor.getOpenGlContext(), nullptr);
    EXPECT_EQ (editor.getOpenGlContext()->getTargetComponent(), &editor);

    PromptLog prompt;
    editor.setOpenGlPromptFactory (prompt.factory());
    editor.switchOpenGl();
    EXPECT_EQ (prompt.shown, 0);
    EXPECT_EQ (editor.getOpenGlContext(), nullptr);
    EXPECT_FALSE (openGl->isOpenGlActive());
    EXPECT_EQ (rig.preferences().get (PreferenceKeys::useOpenGl()), "no");

    // Anything but "yes" leaves OpenGL off.
    rig.close();
    rig.preferences().set (PreferenceKeys::useOpenGl(), "YES");
    EXPECT_EQ (rig.open().getOpenGlContext(), nullptr);
}

// In a real window: the context the start-up attaches renders through
// Mesa's software renderer. Runs with the other display tests, one at a time.
TEST (AudioEditorOnDisplay, drawsThroughOpenGlWithMesa)
{
    // Not in the leak-checking tree: JUCE 7.0.5's X11 context never frees the
    // visual GLX gives it, and Mesa's driver is unloaded with the display, so
    // the leak checker can neither fix nor name what the driver keeps.
#if defined(__has_feature)
 #if __has_feature(address_sanitizer)
    GTEST_SKIP() << "drawn through Mesa in the plain tree only";
 #endif
#endif
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "needs a display";

    EditorRig rig;
    rig.preferences().set (PreferenceKeys::useOpenGl(), "yes");
    auto& editor = rig.open();
    editor.addToDesktop (0);
    editor.setVisible (true);

    auto* context = editor.getOpenGlContext();
    ASSERT_NE (context, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return context->isAttached(); }, 5000));

    auto version = std::make_shared<juce::String>();
    auto done = std::make_shared<std::atomic<bool>> (false);
    context->executeOnGLThread ([version, done] (juce::OpenGLContext&)
    {
        if (auto* text = juce::gl::glGetString (juce::gl::GL_VERSION))
            *version = juce::String ((const char*) text);
        done->store (true);
    }, false);
    ASSERT_TRUE (pumpUntil ([&] { return done->load(); }, 10000));
    EXPECT_TRUE (version->contains ("Mesa")) << version->toStdString();

    // The context's thread and window go with the editor.
    rig.close();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

namespace
{
struct Knob : public juce::Component, public ParameterControl
{
    std::optional<int> parameterIndex() const override { return own; }
    ValueAdapter* valueAdapter() const override { return adapter; }
    std::optional<int> own;
    ValueAdapter* adapter = nullptr;
};
} // namespace

TEST (AudioEditorBase, tellsTheHostWhichParameterAControlStandsFor)
{
    EditorRig rig;
    auto& editor = rig.open();

    juce::Component plain;
    EXPECT_EQ (editor.getControlParameterIndex (plain), -1);

    Knob knob;
    EXPECT_EQ (editor.getControlParameterIndex (knob), -1);   // neither an index nor an adapter
    knob.adapter = &rig.document().mix;
    const int mixIndex = editor.getControlParameterIndex (knob);
    EXPECT_GE (mixIndex, 0);
    knob.adapter = &rig.document().bandFrequency;
    EXPECT_GE (editor.getControlParameterIndex (knob), 0);
    EXPECT_NE (editor.getControlParameterIndex (knob), mixIndex);
    knob.own = 7;   // its own index wins
    EXPECT_EQ (editor.getControlParameterIndex (knob), 7);
}

namespace
{
// A parent that keeps its child at one size, as a host that refuses resizes.
struct Refusing : public juce::ComponentListener
{
    explicit Refusing (juce::Component& c) : child (c), size (c.getWidth(), c.getHeight()) { child.addComponentListener (this); }
    ~Refusing() override { child.removeComponentListener (this); }
    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
    {
        if (wasResized && ! restoring)
        {
            restoring = true;
            child.setSize (size.x, size.y);
            restoring = false;
        }
    }
    juce::Component& child;
    juce::Point<int> size;
    bool restoring = false;
};
} // namespace

TEST (AudioEditorZoom, aRefusedResizeLeavesTheZoomAsItWas)
{
    EditorRig rig;
    auto& editor = rig.open();
    {
        Refusing host (editor);
        editor.setZoom (125);
        EXPECT_EQ (editor.getWidth(), 604);
        EXPECT_EQ (editor.getZoomPercent(), 100);
        EXPECT_EQ (editor.getContent()->getTransform(), juce::AffineTransform::scale (1.0f));
    }
    editor.setZoom (125);
    EXPECT_EQ (editor.getZoomPercent(), 125);
}

TEST (AudioEditorOpenGl, theQuestionIsAnOverlayDialogThatCountsDownAndClosesWithItsAnswer)
{
    auto& texts = Texts::getInstance();
    EditorRig rig;
    auto& editor = rig.open();
    const auto dialog = [&editor]
    {
        auto* countdown = editor.getOpenGlCountdown();
        return countdown != nullptr ? CountDownOpenGlSwitchDialog::dialogOf (countdown->getPrompt()) : nullptr;
    };

    editor.switchOpenGl();
    ASSERT_NE (dialog(), nullptr);
    EXPECT_EQ (dialog()->getTitle(), texts.openGlTitle.get());
    EXPECT_EQ (dialog()->getButtonTexts(), juce::StringArray (texts.openGlButtonYes.get(), texts.openGlButtonNo.get()));
    EXPECT_EQ (dialog()->getPanelWidth(), 416);
    EXPECT_EQ (dialog()->getCountdownText(), OpenGlSwitchCountdown::countdownText (10));
    editor.getOpenGlCountdown()->countDown();
    EXPECT_EQ (dialog()->getCountdownText(), OpenGlSwitchCountdown::countdownText (9));

    dialog()->buttonPressed (nullptr, OpenGlSwitchCountdown::yes);
    EXPECT_EQ (dialog(), nullptr);   // closed
    EXPECT_EQ (rig.preferences().get (PreferenceKeys::useOpenGl()), "yes");
    EXPECT_NE (editor.getOpenGlContext(), nullptr);

    // Off at once, on again, and the countdown runs out: the dialog closes.
    editor.switchOpenGl();
    EXPECT_EQ (rig.preferences().get (PreferenceKeys::useOpenGl()), "no");
    editor.switchOpenGl();
    ASSERT_NE (dialog(), nullptr);
    for (int second = 0; second < 10; ++second)
        editor.getOpenGlCountdown()->countDown();
    EXPECT_EQ (dialog(), nullptr);
    EXPECT_EQ (editor.getOpenGlContext(), nullptr);
    EXPECT_EQ (rig.preferences().get (PreferenceKeys::useOpenGl()), "no");

    // The editor closes with the question open: nothing is decided.
    rig.preferences().set (PreferenceKeys::useOpenGl(), "");
    editor.switchOpenGl();
    ASSERT_NE (dialog(), nullptr);
    rig.close();
    EXPECT_EQ (rig.preferences().get (PreferenceKeys::useOpenGl()), "");
}

// Two instances in one process, their editors closed in either order: each
// editor's menus and dialogs keep working while the other goes, and the
// look-and-feel JUCE falls back on is always one that lives.
TEST (AudioEditorInstances, twoEditorsInOneProcessCloseInEitherOrder)
{
    for (const bool firstClosesFirst : { true, false })
    {
        EditorRig a, b;
        a.open();
        b.open();
        auto* lookA = a.provider().getService<DmLookAndFeel> (ServiceDomain::editor);
        auto* lookB = b.provider().getService<DmLookAndFeel> (ServiceDomain::editor);
        ASSERT_NE (lookA, lookB);

        auto& closing = firstClosesFirst ? a : b;
        auto& staying = firstClosesFirst ? b : a;
        auto* stayingLook = firstClosesFirst ? lookB : lookA;

        staying.editor->switchOpenGl();
        ASSERT_NE (staying.editor->getOpenGlCountdown(), nullptr);
        closing.close();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), stayingLook) << firstClosesFirst;

        // The staying editor's question is still open and answers.
        auto* dialog = CountDownOpenGlSwitchDialog::dialogOf (staying.editor->getOpenGlCountdown()->getPrompt());
        ASSERT_NE (dialog, nullptr) << firstClosesFirst;
        dialog->buttonPressed (nullptr, OpenGlSwitchCountdown::no);
        EXPECT_EQ (staying.preferences().get (PreferenceKeys::useOpenGl()), "no");

        auto menu = staying.mainMenu();
        EXPECT_NE (findItem (*menu, "100%"), nullptr);
        staying.processor->getMessageQueue()->runPending();
        staying.close();
        EXPECT_NE (dynamic_cast<DmLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), stayingLook);
    }
}

// JUCE's VST3 and VST2 wrappers pass a host's content scale on like this: the
// editor's scale factor, then the editor's previous size (in the wrapper's
// coordinates, taken before the new scale) given back to it.
static void scaleAsThePluginWrapperDoes (juce::Component& wrapper, AudioEditorBase& editor, float scale)
{
    const auto lastBounds = wrapper.getLocalArea (&editor, editor.getLocalBounds());
    const auto previous = editor.getLocalArea (&wrapper, lastBounds);
    editor.setScaleFactor (scale);
    editor.setBounds (previous.withPosition (0, 0));
}

// On the 1024 x 768 screen the host's scale 2 leaves room only for 75 %: the
// editor ends at that zoom's size, its content scaled to fill it, however the
// wrapper sized it in between.
TEST (AudioEditorZoom, aHostScaleThroughThePluginWrapperEndsAtAZoomThatFills)
{
    if (! onThe1024x768Screen())
        GTEST_SKIP() << "needs the 1024 x 768 screen (xvfb-run -s \"-screen 0 1024x768x24\")";

    EditorRig rig;
    auto& editor = rig.open();
    juce::Component wrapper;
    wrapper.addAndMakeVisible (editor);
    ASSERT_EQ (editor.getZoomPercent(), 100);

    scaleAsThePluginWrapperDoes (wrapper, editor, 2.0f);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    EXPECT_EQ (editor.getZoomPercent(), 75);
    EXPECT_EQ (editor.getWidth(), 453);
    EXPECT_EQ (editor.getHeight(), 231);
    EXPECT_EQ (editor.getContent()->getTransform(), juce::AffineTransform::scale (0.75f));

    // Back to 1: the zoom stays where it is, and so does the size.
    scaleAsThePluginWrapperDoes (wrapper, editor, 1.0f);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (editor.getZoomPercent(), 75);
    EXPECT_EQ (editor.getWidth(), 453);
    wrapper.removeChildComponent (&editor);
}
