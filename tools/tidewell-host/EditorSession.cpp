/*
 * Plays a script of user actions into a plug-in's editor and reports one result at the end.
 * start() opens everything and fills a queue of delayed steps; the timer then runs them one at a
 * time on the message thread, so the editor can handle its events between them. A step that fails
 * ends the session at once, while an empty queue leads to closeAndSave(). Both ways close the
 * editor window and stop the player before the result is reported.
 */
#include "EditorSession.h"

#include "StateFile.h"

// The top-level window the editor lives in, at the screen's top left, always
// the editor's size.
class EditorSession::Window : public juce::Component, private juce::ComponentListener
{
public:
    // Takes ownership of the editor. Its size must be final enough to copy here; later changes
    // arrive through the listener.
    explicit Window (juce::AudioProcessorEditor* e) : editor (e)
    {
        setName ("tidewell-host editor");
        setOpaque (true);
        addAndMakeVisible (*editor);
        editor->setTopLeftPosition (0, 0);
        editor->addComponentListener (this);
        setSize (editor->getWidth(), editor->getHeight());
    }

    ~Window() override
    {
        // The listener goes first, so that the editor's destruction cannot call back into a window
        // that is being destroyed.
        editor->removeComponentListener (this);
        editor.reset();   // before the window's peer goes
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

    juce::uint64 getWindowId() const
    {
        auto* peer = getPeer();
        // 0 while the component has no peer, that is, before addToDesktop().
        return peer != nullptr ? (juce::uint64) (juce::pointer_sized_uint) peer->getNativeHandle() : 0;
    }

private:
    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
    {
        // Only size changes matter: the window follows when the editor resizes itself.
        if (wasResized)
            setSize (editor->getWidth(), editor->getHeight());
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

EditorSession::EditorSession (juce::AudioPluginInstance& p, const HostOptions& o)
    : plugin (p), options (o), player (p, o.blockSize, o.bpm, o.playing)
{
}

EditorSession::~EditorSession()
{
    // The timer stops first, since its steps use the window. The finished callback is not called
    // from here.
    stopTimer();
    window.reset();
    player.stop();
}

void EditorSession::start (Finished callback)
{
    onFinished = std::move (callback);

    // If opening fails, no timer has started and nothing is queued; only the result is reported.
    if (auto result = open(); result.failed())
        return finish (result);

    // Queued ahead of the script, so that no action reaches the editor before it has drawn
    // something.
    queue (startUpMs, [this] { return waitUntilDrawn (startUpMs); });
    for (const auto& action : script.actions)
        queueAction (action);
    // Taken after the last action, with a delay that gives the editor time to repaint.
    if (options.shot != juce::File())
        queue (settleMs, [this] { return shot (options.shot); });

    startTimer (stepMs);
}

juce::Result EditorSession::open()
{
    // The script is read before anything is opened or changed, so a wrong line costs no side
    // effects.
    if (options.actions != juce::File())
        if (auto r = ActionScript::load (options.actions, script); r.failed())
            return r;

    if (auto r = server.open(); r.failed())
        return r;

    // The state is restored before the player starts and the editor is created, so both begin with
    // it.
    if (options.stateIn != juce::File())
    {
        juce::MemoryBlock state;
        if (auto r = StateFile::read (options.stateIn, state); r.failed())
            return r;
        plugin.setStateInformation (state.getData(), (int) state.getSize());
    }

    if (options.input != juce::File())
    {
        if (auto r = player.load (options.input); r.failed())
            return r;
        player.start();
    }

    auto* editor = plugin.createEditorIfNeeded();
    if (editor == nullptr)
        return juce::Result::fail ("the plug-in has no editor");

    // Scaled before the window is built, because the window takes its first size from the editor.
    if (options.scalePercent != 100)
        editor->setScaleFactor ((float) options.scalePercent / 100.0f);

    // From here on the window owns the editor and deletes it.
    window = std::make_unique<Window> (editor);
    window->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    window->setTopLeftPosition (0, 0);
    window->setVisible (true);
    window->toFront (true);
    return juce::Result::ok();
}

void EditorSession::queue (int delayMs, std::function<juce::Result()> run)
{
    steps.push_back ({ delayMs, std::move (run) });
}

void EditorSession::queueAction (const ActionScript::Action& action)
{
    using Kind = ActionScript::Action::Kind;
    const auto line = action.line;
    auto withLine = [line] (juce::Result r)
    {
        return r.wasOk() ? r : juce::Result::fail ("action script line " + juce::String (line) + ": " + r.getErrorMessage());
    };
    // The button number is copied into the lambda, because the step runs long after this function
    // has returned.
    auto button = [this, b = action.button] (bool down) { server.setButton (b, down); return juce::Result::ok(); };

    switch (action.kind)
    {
        case Kind::move:
            // Capturing by value copies the whole action although the parameter is a reference, so
            // the step does not depend on the script's storage.
            queue (stepMs, [=] { return withLine (pointerTo (action.from)); });
            break;
        case Kind::press:
        case Kind::release:
            queue (stepMs, [=] { return withLine (pointerTo (action.from)); });
            // A separate step, so the pointer has already arrived when the button changes.
            queue (stepMs, [=] { return button (action.kind == Kind::press); });
            break;
        case Kind::click:
        case Kind::doubleClick:
            queue (stepMs, [=] { return withLine (pointerTo (action.from)); });
            for (int i = 0; i < (action.kind == Kind::click ? 1 : 2); ++i)
            {
                queue (stepMs, [=] { return button (true); });
                queue (stepMs, [=] { return button (false); });
            }
            break;
        case Kind::drag:
            queue (stepMs, [=] { return withLine (pointerTo (action.from)); });
            queue (stepMs, [=] { return button (true); });
            // Starts at 1 because the pointer is already at the start. From x 10 to x 30 in 10
            // steps the moves go to 12, 14 and so on; the last fraction is exactly 1 and lands on
            // the end point. The cast prevents an integer division, which would give 0 until the
            // last step.
            for (int i = 1; i <= action.steps; ++i)
            {
                const auto point = action.from + (action.to - action.from) * ((double) i / action.steps);
                queue (stepMs, [=] { return withLine (pointerTo (point)); });
            }
            queue (stepMs, [=] { return button (false); });
            break;
        case Kind::wheel:
            queue (stepMs, [=] { return withLine (pointerTo (action.from)); });
            queue (stepMs, [this, n = action.notches] { server.scrollWheel (n); return juce::Result::ok(); });
            break;
        case Kind::key:
            queue (stepMs, [=] { return withLine (server.pressKeys (action.keys)); });
            break;
        case Kind::wait:
            // The step does nothing; its delay is the wait. Even 0 takes one timer tick.
            queue (action.milliseconds, [] { return juce::Result::ok(); });
            break;
        case Kind::shot:
            // Waits longer than a pointer step would need to, so that the effects of the previous
            // action can be painted.
            queue (settleMs, [=] { return withLine (shot (action.file)); });
            break;
    }
}

void EditorSession::timerCallback()
{
    if (steps.empty())
    {
        stopTimer();
        return finish (closeAndSave());
    }

    auto& step = steps.front();
    // Only the front step counts down, so delays add up along the queue. At most one step runs per
    // tick, and a delay is in effect rounded up to whole ticks: with a 20 ms interval, 50 ms would
    // take three.
    if ((step.delayMs -= getTimerInterval()) > 0)
        return;

    // Taken out of the queue before it runs, because waitUntilDrawn() may put a new step at the
    // front, and removing the front afterwards would drop that one.
    auto run = std::move (step.run);
    steps.pop_front();

    juce::Result result = juce::Result::ok();
    try
    {
        result = run();
    }
    catch (const std::exception& e)
    {
        result = juce::Result::fail (juce::String ("unexpected error: ") + e.what());
    }

    if (result.failed())
    {
        // The remaining steps are abandoned and no state is saved, so a failed run does not write
        // the state output.
        stopTimer();
        window.reset();
        player.stop();
        finish (result);
    }
}

juce::Point<int> EditorSession::toScreen (juce::Point<double> editorPoint) const
{
    const auto bounds = server.getWindowBounds (window->getWindowId());
    // The zoom is measured from the window on the screen: at twice the unzoomed width, the point
    // (10, 20) lies 20 pixels right and 40 below the window's corner.
    const double zoom = (double) bounds.getWidth() / unzoomedEditorWidth;
    return bounds.getPosition() + (editorPoint * zoom).roundToInt();
}

juce::Result EditorSession::pointerTo (juce::Point<double> editorPoint)
{
    // Checked first, since a window of width 0 would give a zoom of 0 and put every point on the
    // same spot.
    if (server.getWindowBounds (window->getWindowId()).isEmpty())
        return juce::Result::fail ("the editor window is not shown");
    server.movePointer (toScreen (editorPoint));
    return juce::Result::ok();
}

juce::Result EditorSession::waitUntilDrawn (int waitedMs)
{
    // The editor's base fills itself black until its content exists, as
    // the window does: the first other pixel means the content is there.
    juce::Image image;
    // A failed capture counts as not drawn yet and is tried again until the time is up. The mask
    // below ignores alpha, so opaque black still counts as empty.
    if (server.capture (window->getWindowId(), image).wasOk())
    {
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if ((pixels.getPixelColour (x, y).getARGB() & 0x00ffffff) != 0)
                    return juce::Result::ok();
    }

    if (waitedMs >= drawnTimeoutMs)
        return juce::Result::fail ("the editor drew nothing within " + juce::String (drawnTimeoutMs / 1000) + " s");
    // Goes to the front, so the script's actions keep waiting. The time is the sum of the planned
    // delays, not a clock reading.
    steps.push_front ({ stepMs, [this, waitedMs] { return waitUntilDrawn (waitedMs + stepMs); } });
    return juce::Result::ok();
}

juce::Result EditorSession::shot (const juce::File& file)
{
    juce::Image image;
    if (auto r = server.capture (window->getWindowId(), image); r.failed())
        return r;

    // Encoded in memory and then written through a temporary file, so a failure does not leave a
    // half-written picture under the requested name.
    juce::MemoryOutputStream png;
    if (! juce::PNGImageFormat().writeImageToStream (image, png))
        return juce::Result::fail ("cannot encode the snapshot");

    juce::TemporaryFile temporary (file);
    if (! temporary.getFile().replaceWithData (png.getData(), png.getDataSize()) || ! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("cannot write the snapshot " + file.getFullPathName());
    return juce::Result::ok();
}

juce::Result EditorSession::closeAndSave()
{
    // The editor is closed and playback stopped before the state is read, so neither can change it
    // meanwhile.
    window.reset();
    player.stop();

    if (options.stateOut == juce::File())
        return juce::Result::ok();

    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return StateFile::write (options.stateOut, state);
}

void EditorSession::finish (juce::Result result)
{
    // Only the first result is reported; later calls have no effect.
    if (finished)
        return;
    finished = true;
    // Reported from a fresh message, so that the owner may delete this session.
    juce::MessageManager::callAsync ([callback = onFinished, result] { callback (result); });
}
