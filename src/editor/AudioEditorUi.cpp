// The content of the product's editor: every control of the main screen and
// the wave area of the shown wave.

#include "editor/AudioEditor.h"

#include "editor/StateListeners.h"
#include "editor/screen/MainScreen.h"
#include "editor/text/Texts.h"
#include "plugin_state/document/PluginState.h"
#include "plugin_state/transmit/TidewellStateTransmitter.h"
#include "ui/components/Box.h"
#include "ui/controls/LambdaControlLayout.h"
#include "ui/controls/MouseStateHandler.h"
#include "ui/controls/click/ClickControl.h"
#include "ui/controls/click/FlipControl.h"
#include "ui/controls/click/SetControl.h"
#include "ui/controls/move/MouseMovable.h"
#include "ui/controls/move/MousePositioning.h"
#include "ui/controls/move/MoveControl.h"
#include "ui/graphics/BackgroundElement.h"
#include "ui/graphics/RingElement.h"
#include "ui/graphics/SvgElement.h"
#include "ui/layout/FitSizeToChildren.h"
#include "ui/layout/Placement.h"
#include "ui/menus/CallbackPopupMenu.h"
#include "ui/menus/MainMenuBuilder.h"
#include "ui/pictures/EmbeddedFile.h"
#include "ui/sheet/ProductStyles.h"
#include "ui/style/ElementNames.h"
#include "ui/style/StyleWrapper.h"
#include "ui/text/LabelElement.h"
#include "ui/tips/TipView.h"
#include "editor/midi/MidiSetupDialogExtended.h"
#include "framework/services/SharedObjects.h"
#include "plugin_state/wave/IndexedWaveStateModel.h"
#include "wave_editor/control/WaveControl.h"
#include "wave_editor/display/WaveCurve.h"
#include "wave_editor/grid/WaveGrid.h"
#include "wave_editor/phase/WavePhaseSlider.h"
#include "wave_editor/predefined/WavePredefinedRange.h"
#include "wave_editor/predefined/WavePredefinedSelection.h"
#include "wave_editor/thumbnail/WaveElement.h"

namespace
{
namespace N = ElementNames;

// Shares its number space with scalingSection (6) and settingsSection (7), which AudioEditorBase
// registers with the same menu builder, so it must differ from both.
constexpr int triggerSection = 1;

// Tips of the wave buttons, indexed by wave number. createContent() reads one entry for each
// element of the document's waves, so the table must have at least as many names, in the order of
// the waves.
const char* const waveNames[] = { "Free Punch",    "Quick Chain",  "Classic Chain", "Mids Chain",
                                  "Nice & Tight",  "Tighter",      "High Chain",    "Extreme Short",
                                  "Subbass Chain", "Subbass Tight", "Short Kick",   "Long Kick",
                                  "Reverse Chain", "Reverse Long Chain", "Hardstyle Rhythm FX", "Weird Rhythm FX" };

// Wraps the function rather than its result, so the attributes are fetched when the style is
// resolved against a provider, not while the control is being put together.
StyleWrapper style (AttributeList (ProductStyles::*function)() const) { return StyleWrapper (function); }

SvgStateSources picture (const char* name) { return SvgStateSources::forAllStates (EmbeddedFiles::get (name)); }

// Appends an empty style as the last constructor argument, since the real one is passed to
// addConfiguredElement(). Elements without that trailing argument, such as WaveElement, and those
// given their style directly, are made with std::make_unique instead.
template <typename Element, typename... Args>
std::unique_ptr<Element> make (const ServiceProvider& provider, Args&&... args)
{
    return std::make_unique<Element> (provider, std::forward<Args> (args)..., StyleWrapper());
}

// The MIX knob's layout in its 210 x 208 bounds.
void layoutMixKnob (ControlLayout& l)
{
    // The trims leave 18, 10, 180, 180 of the 210 x 208 bounds, which puts the centre at 108, 100
    // and the ring at 31, 23 with a size of 154 x 154. The uneven trims are why the centre is
    // computed from the inner area and not from the owner.
    const auto inner = l.ownerBounds().withTrimmedTop (10).withTrimmedLeft (18).withTrimmedBottom (18).withTrimmedRight (12);
    const int cx = inner.getX() + inner.getWidth() / 2;
    const int cy = inner.getY() + inner.getHeight() / 2;
    l.setElementBounds (N::BACK1, { cx - 77, cy - 77, 154, 154 });
    l.setElementBounds (N::BACK, inner);
    l.setElementBounds (N::FRONT, inner);
    // Caption and value meet around the centre line with a gap of 4. A caption 24 wide runs from
    // 82 to 106 and the value starts at 110; measuring the width keeps that gap for a caption of
    // another length.
    const int w = l.preferredSizeOr (N::LABEL, Size {}).width;
    l.setElementBounds (N::LABEL, { cx - w - 2, 177, w, 20 });
    l.setElementBounds (N::VALUE, { cx + 2, 177, 60, 20 });
}

// The band frequency slider's layout: the handle runs along the bottom, the
// filled part reaches from the inner left edge to the handle's centre.
void layoutBandSlider (ControlLayout& l)
{
    const auto handle = l.preferredSizeOr (N::HANDLE, Size {});
    const auto owner = l.ownerBounds();
    const auto inner = owner.reduced (7);
    l.setElementBounds (N::BACK, inner);
    auto* adapter = l.getOwner() != nullptr ? l.getOwner()->valueAdapter() : nullptr;
    // The handle's travel is the owner's width less its own, so it stays inside at both ends. For
    // an owner 205 wide and a handle 21 wide, a value of 0.5 gives left 92 and centre 102. Without
    // an adapter the handle rests at the left end.
    const float v = adapter != nullptr ? adapter->getNormalised() : 0.0f;
    const int left = (int) ((float) (owner.getWidth() - handle.width) * v);
    const int centre = left + handle.width / 2;
    // In the same example the filled part runs from 7 to 102, 95 wide. A narrow handle near zero
    // can have its centre left of the inner edge; the minimum and maximum then give an empty
    // rectangle at that centre instead of a negative width.
    l.setElementBounds (N::FRONT, { juce::jmin (centre, inner.getX()), inner.getY(), juce::jmax (0, centre - inner.getX()), inner.getHeight() });
    l.setElementBounds (N::HANDLE, { left, owner.getHeight() - handle.height, handle.width, handle.height });
}

// The same sweep as the ring behind the MIX knob, so pointer and ring cover the same arc; change
// both together. Built on first use and then shared by each later value change.
const RingElement::RangeFunction& pointerRange()
{
    static const RingElement::RangeFunction range = RingElement::range (-135.0f, 135.0f);
    return range;
}
} // namespace

// Builds the screen from back to front, so a control added later lies above earlier ones. Controls
// are made with plain new and handed to the component tree by addTo(), while members such as
// bandSlider only refer to them. Several positions are read from controls already placed (the solo
// button from the BAND button, the mode buttons from the loop toggle), so those steps cannot be
// swapped. The document must exist: it is dereferenced without a check.
void AudioEditor::createContent()
{
    const auto& p = *serviceProvider;
    auto& d = *document;
    auto& texts = Texts::getInstance();

    // 1. The main screen.
    auto* screen = new MainScreen (p);
    // Kept in the member because createTriggerHint(), further down, and setLfoWave() reach the
    // screen through it.
    mainScreen = screen;
    screen->constructor (*this);
    screen->setImage (EmbeddedFiles::get ("background.svg"), true);
    screen->addFxpMenuEntriesToPresetMenuSection();

    // 2. The trigger section of the main menu.
    if (auto* builder = p.getService<MainMenuBuilder> (ServiceDomain::editor))
        builder->addItemProvider (triggerSection, [this] (CallbackPopupMenu& menu)
        {
            auto& smoothing = document->triggerSmoothing;
            // Inverts the value as it is at the click, not as it was when the menu was built, so a
            // change made while the menu is open is not overwritten by an old state. The tick, in
            // contrast, shows the value at the time of building.
            menu.addItem ([this] { document->triggerSmoothing.getSimpleModifier().set (! document->triggerSmoothing.getValue(), {}); },
                          Texts::getInstance().mainMenuTriggerSmoothing6msLatency.get(), true, smoothing.getValue());
            menu.addItem ([this] { MidiSetupDialogExtended::open (*serviceProvider); }, Texts::getInstance().mainMenuMidiTriggerOptions.get());
        });

    // 3. The MIX knob.
    {
        auto* knob = new MoveControl (p, ValueAdapterCarrier (d.mix), std::make_unique<LambdaControlLayout> (layoutMixKnob));
        knob->addConfiguredElement (N::BACK1, make<RingElement> (p, RingElement::range (-135.0f, 135.0f)), style (&ProductStyles::mixRing));
        knob->addConfiguredElement (N::BACK, make<SvgElement> (p, picture ("knob_back.8a.svg")), style (&ProductStyles::mixKnob));
        auto* pointer = knob->addConfiguredElement (N::FRONT, make<TransformableSvgElement> (p, picture ("knob_top.8a.svg")),
                                                    style (&ProductStyles::mixKnobPointer));
        knob->addConfiguredElement (N::LABEL, make<LabelElement> (p, LabelText ("MIX")), style (&ProductStyles::mixCaption));
        knob->addConfiguredElement (N::VALUE, make<LabelElement> (p, LabelText::constructor (std::function<juce::String (int)>())),
                                    style (&ProductStyles::mixValue));
        knob->setTip (texts.tidewellMix.get());
        knob->addTo (*screen, Bounds (0, 51, 210, 208));
        // Read only after addTo(), when the layout has given the pointer its size. Taken earlier,
        // the centre would be that of an element without bounds and the pointer would swing around
        // a corner. With the 180 x 180 area from layoutMixKnob() the pivot is 90, 90 in the
        // pointer's own coordinates.
        const auto pivot = pointer->getLocalBounds().toFloat().getCentre();
        juce::Component::SafePointer<TransformableSvgElement> safePointer (pointer);
        knob->setValueChangedCallback ([safePointer, pivot] (ValueAdapter& adapter, StateUpdateContext)
        {
            if (safePointer == nullptr)
                return;
            // Only the end of the range matters for the pointer; it is handed to
            // AffineTransform::rotation(), which takes radians.
            const float angle = pointerRange() (adapter.getNormalised()).getEnd();
            const auto transform = juce::AffineTransform::rotation (angle, pivot.x, pivot.y);
            const auto& current = safePointer->transform;
            // This transform is a field of the element, not the component's own, so setting it
            // draws nothing by itself and repaint() has to follow. Comparing all six coefficients
            // first avoids a repaint when a change leaves the angle as it was.
            if (transform.mat00 != current.mat00 || transform.mat01 != current.mat01 || transform.mat02 != current.mat02
                || transform.mat10 != current.mat10 || transform.mat11 != current.mat11 || transform.mat12 != current.mat12)
            {
                safePointer->transform = transform;
                safePointer->repaint();
            }
        });
    }

    // 4. The BAND button.
    auto* bandButton = new FlipControl (p, ValueAdapterCarrier (d.bandOn));
    bandButton->addConfiguredElement (N::BACK, make<BackgroundElement> (p), style (&ProductStyles::bandButtonBackground));
    bandButton->addConfiguredElement (N::FRONT, make<LabelElement> (p, LabelText ("BAND")), style (&ProductStyles::bandButtonLabel));
    bandButton->setTip (texts.tidewellBandOn.get());
    bandButton->addTo (*screen, TopLeftHeight (11, 264, 19));

    // 5. The band frequency slider.
    auto* slider = new MoveControl (p, ValueAdapterCarrier (d.bandFrequency), std::make_unique<LambdaControlLayout> (layoutBandSlider));
    bandSlider = slider;
    slider->setMode (MouseMovable::horizontal);
    slider->addConfiguredElement (N::BACK, make<BackgroundElement> (p), style (&ProductStyles::sliderBack));
    slider->addConfiguredElement (N::FRONT, make<BackgroundElement> (p), style (&ProductStyles::sliderFront));
    slider->addConfiguredElement (N::HANDLE, make<SvgElement> (p, picture ("band_slider_knob.8a.svg")), style (&ProductStyles::sliderHandle));
    slider->setTip (texts.tidewellBandFrequency.get());
    // layoutBandSlider() computes the handle and the filled part from the value, so it has to run
    // again on each change; otherwise both would stay where the last resize left them.
    slider->setRelayoutOnValueChange (true);
    // Keeps the pointer state coming while the slider is disabled, so the read-out below can still
    // appear then.
    if (auto* handler = slider->getMouseStateHandler())
        handler->setReactsWhenDisabled (true);
    slider->setMouseStateCallback ([this] (MouseState state)
    {
        // The label is made in the next step, after this callback is set, hence the check.
        if (bandValueLabel != nullptr)
            bandValueLabel->setVisible (state != MouseState::away);
    }, false);
    MousePositioning::viaHandle (*slider, N::HANDLE, {});
    slider->addTo (*screen, Bounds (4, 283, 205, 25));

    // 6. The band value read-out, shown while the pointer is on the slider.
    auto* valueLabel = new CompositeControl (p, ValueAdapterCarrier (d.bandFrequency));
    bandValueLabel = valueLabel;
    valueLabel->addConfiguredElement (N::FRONT, make<LabelElement> (p, LabelText::constructor (std::function<juce::String (int)>())),
                                      style (&ProductStyles::smallCaption));
    // The slider ends at 209, so the read-out covers 122 to 202 and ends at 279, just above the
    // slider's top at 283.
    valueLabel->addTo (*screen, Bounds (slider->getRight() - 87, 263, 80, 16));
    valueLabel->setVisible (false);

    // 7. The band solo button.
    auto* solo = new FlipControl (p, ValueAdapterCarrier (d.bandSolo));
    bandSolo = solo;
    solo->addConfiguredElement (N::FRONT, make<SvgElement> (p, picture ("button_solo.1a.svg")), style (&ProductStyles::toggleIcon));
    solo->setTip (texts.tidewellBandSolo.get());
    // The BAND button is given only a position and a height, so its width is known once it is
    // placed; the solo button goes 5 to the right of that edge.
    solo->addTo (*screen, TopLeft (bandButton->getRight() + 5, 265));

    // 8. The oscilloscope view, behind the wave area (its margins off).
    {
        auto* view = new OscilloscopeView (p, style (&ProductStyles::oscilloscopeView));
        oscilloscopeView = view;
        auto* shared = p.getService<SharedObjects> (ServiceDomain::instance);
        for (int layer = 0; layer < SharedObjects::numScopeBuffers; ++layer)
        {
            // The view gets a reference while scopeLayers owns the layer. Holding each through a
            // unique_ptr keeps its address fixed when the vector grows, so layers handed over
            // earlier stay where they were. Without the shared objects a layer is still made, but
            // with no buffer.
            auto owned = std::make_unique<OscilloscopeView::Layer> (shared != nullptr ? &shared->getScopeBuffer (layer) : nullptr);
            // The loop index picks the buffer and, cast to the enum, the style too, so the order
            // of the scope buffers has to match Defs::OscilloscopeLayer.
            owned->setStyles (StyleWrapper (&ProductStyles::oscilloscopeLayer, static_cast<Defs::OscilloscopeLayer> (layer)).resolve (p), 0);
            owned->active = true;
            owned->curve = false;
            owned->threshold = 0.0f;
            owned->thresholdLine = true;
            view->addLayer (*owned);
            scopeLayers.push_back (std::move (owned));
        }
        const auto area = waveArea();
        // Takes 8 off the top and the bottom. setLfoWave() gives the wave curve margins of 8 as
        // well, so trace and curve share the same height; change the two together.
        view->addTo (*screen, Bounds (area.getX(), area.getY() + 8, area.getWidth(), area.getHeight() - 16));
    }

    // 9. The wave-shift buttons.
    struct Shift
    {
        const char* picture;
        bool right, fine;
        const Text& tip;
        int x;
    };
    // The x values fall on the grid of the wave buttons below, 216 plus multiples of 48: the left
    // pair sits over columns 0 and 1, the right pair over columns 6 and 7.
    const Shift shifts[] = { { "arrow_left_filled.1a.svg", false, false, texts.tidewellWaveLeft, 216 },
                             { "arrow_left.1a.svg", false, true, texts.tidewellWaveLeftFine, 264 },
                             { "arrow_right.1a.svg", true, true, texts.tidewellWaveRightFine, 504 },
                             { "arrow_right_filled.1a.svg", true, false, texts.tidewellWaveRight, 552 } };
    for (const auto& shift : shifts)
    {
        auto* button = new ClickControl (p, {});
        button->addConfiguredElement (N::BACK, make<BackgroundElement> (p), style (&ProductStyles::waveButtonBackground));
        button->addConfiguredElement (N::FRONT, make<SvgElement> (p, picture (shift.picture)), style (&ProductStyles::waveButtonIcon));
        // The two flags are copied into the callback because the table is a local that is gone
        // when the user clicks.
        button->setOnClick ([this, right = shift.right, fine = shift.fine] { shiftWave (right, fine); });
        button->setTip (shift.tip.get());
        button->addTo (*screen, Bounds (shift.x, 218, 45, 20));
    }

    // 10. The wave buttons: two rows of eight, even waves on top.
    for (int i = 0; i < d.waves.numElements; ++i)
    {
        // The index serves as the value this button stands for in usedWave, as the index of the
        // model its thumbnail draws and as the index of its name.
        auto* button = new SetControl (p, ValueAdapterCarrier (d.usedWave), i);
        button->addConfiguredElement (N::BACK, make<BackgroundElement> (p), style (&ProductStyles::waveButtonBackground));
        auto* thumbnail = button->addConfiguredElement (N::FRONT, std::make_unique<WaveElement> (p), style (&ProductStyles::waveButtonThumbnail));
        button->setTip (waveNames[i]);
        // The column is i / 2 and the row i % 2: wave 5 goes to column 2 of the lower row, at 312,
        // 275.
        button->addTo (*screen, Bounds (216 + (i / 2) * 48, 246 + (i % 2) * 29, 45, 26));
        // The thumbnail follows its wave; built once now that it has its size.
        auto* wave = d.waves.getElement (i);
        juce::Component::SafePointer<WaveElement> safeThumbnail (thumbnail);
        // release() passes the listener on to listeners, which keeps it beyond this loop. The
        // thumbnail is held by a SafePointer, because it can be deleted with the screen while the
        // listener still exists.
        listeners.add (StateListeners::listenTo (*wave, [safeThumbnail, wave] (const StateUpdateContext&, StateModel&)
        {
            if (safeThumbnail != nullptr)
                safeThumbnail->buildCurvePath (wave);
        }).release());
        thumbnail->buildCurvePath (wave);
    }

    // 11. The loop-length buttons.
    struct Length
    {
        const char* text;
        const Text& tip;
    };
    // The position in this table is the value written to loopLength, from 0 for 1/8 to 3 for 1/1,
    // so reordering the rows would change what a saved setting means.
    const Length lengths[] = { { "1/8", texts.tidewellSetLoopLength8th }, { "1/4", texts.tidewellSetLoopLength4th },
                               { "1/2", texts.tidewellSetLoopLength2nd }, { "1/1", texts.tidewellSetLoopLength1bar } };
    int x = 216;
    for (int i = 0; i < 4; ++i)
    {
        auto* button = new SetControl (p, ValueAdapterCarrier (d.loopLength), i);
        button->addConfiguredElement (N::BACK, make<BackgroundElement> (p), style (&ProductStyles::modeButtonBackground));
        button->addConfiguredElement (N::FRONT, make<LabelElement> (p, LabelText (lengths[i].text)), style (&ProductStyles::modeButtonLabel));
        button->setTip (lengths[i].tip.get());
        button->addTo (*screen, Bounds (x, 8, 37, 19));
        // Each button starts 2 after the real right edge of the one before, which gives 216, 255,
        // 294 and 333.
        x = button->getRight() + 2;
    }

    // 12. The loop toggle, which owns the loop flag.
    auto ownedLoopState = std::make_unique<BoolState> (false);
    // The plain pointer is taken before ownership moves into the toggle's carrier. From then on
    // loopState is valid only as long as the toggle lives.
    loopState = ownedLoopState.get();
    auto* toggle = new FlipControl (p, ValueAdapterCarrier (std::unique_ptr<ValueAdapter> (std::move (ownedLoopState))));
    loopToggle = toggle;
    toggle->addConfiguredElement (N::FRONT, make<SvgElement> (p, picture ("loop_button.1a.svg")), style (&ProductStyles::toggleIcon));
    toggle->setTip (texts.tidewellRetriggeredOneShot.get());
    toggle->setOnClick ([this] { onLoopToggleClicked(); });
    toggle->addTo (*screen, Bounds (548, 8, 14, 19));

    // 13. The trigger-mode buttons, right to left.
    struct Mode
    {
        const char* text;
        RetriggeredMode mode;
        int width;
        const Text& tip;
    };
    // Listed from the right, since each button is placed against the left edge of its neighbour.
    // The value comes from the mode field, so this order is free to differ from the enum's.
    const Mode modes[] = { { "AUDIO", RetriggeredMode::audio, 56, texts.tidewellRetriggeredAudio },
                           { "MIDI", RetriggeredMode::midi, 45, texts.tidewellRetriggeredMidi },
                           { "SYNC", RetriggeredMode::sync, 49, texts.tidewellRetriggeredOff } };
    // The toggle sits at 548, so AUDIO ends at 543 and starts at 487, MIDI starts at 440 and SYNC
    // at 389.
    int right = toggle->getX() - 5;
    for (const auto& mode : modes)
    {
        auto* button = new SetControl (p, ValueAdapterCarrier (retriggeredMode), static_cast<int> (mode.mode));
        button->addConfiguredElement (N::BACK, make<BackgroundElement> (p), style (&ProductStyles::modeButtonBackground));
        button->addConfiguredElement (N::FRONT, make<LabelElement> (p, LabelText (mode.text)), style (&ProductStyles::modeButtonLabel));
        button->setTip (mode.tip.get());
        button->addTo (*screen, Bounds (right - mode.width, 8, mode.width, 19));
        right = button->getX() - 2;
    }

    // 14. The trigger hints.
    createTriggerHint (midiTriggerHint, *screen, texts.tidewellTriggerHintMidi.get(), texts.tidewellTriggerHintMidiHelpButton.get(),
                       [this] { MidiSetupDialogExtended::open (*serviceProvider); });
    createTriggerHint (audioTriggerHint, *screen, texts.tidewellTriggerHintAudio.get(), texts.tidewellTriggerHintAudioHelpButton.get(),
                       [this] { showAudioTriggerHelp(); });

    // 15. The wave area (setLfoWave) is built by the "usedWave" listener
    // when it is registered, right after this.

    // 16.
    trimTipFullStops (*this);
}

// Builds one hidden hint: a text with a help button beside it, in a box above the tip view. The
// caller supplies the help action, and hint.hintBox is what the box is shown and hidden through
// afterwards.
void AudioEditor::createTriggerHint (TriggerHint& hint, juce::Component& parent, const juce::String& text,
                                     const juce::String& helpTip, std::function<void()> onHelp)
{
    const auto& p = *serviceProvider;
    auto* box = new Box (p, style (&ProductStyles::triggerHintBox));

    auto label = std::make_unique<LabelElement> (p, LabelText (text), style (&ProductStyles::triggerHintLabel));
    auto* labelElement = label.get();
    // release() gives the label to the box; labelElement stays usable for reading its right edge,
    // which is known only once it has been added.
    label.release()->addTo (*box, TopLeftHeight (6, 0, 23));

    auto* help = new ClickControl (p, {});
    help->addConfiguredElement (N::FRONT, make<SvgElement> (p, picture ("help.1a.svg")), style (&ProductStyles::triggerHintIcon));
    help->setOnClick (std::move (onHelp));
    help->setTip (helpTip);
    help->addTo (*box, TopLeft (labelElement->getRight() + 2, 0));

    // Has to follow both children, because the box takes its size from them, and to come before
    // the box is centred by its width.
    fitSizeToChildren (*box);
    // The parts setLfoWave() adds later would otherwise cover the box, since a new sibling goes on
    // top.
    box->setAlwaysOnTop (true);
    // Used when there is no screen or tip view: the hint is then centred at the parent's bottom
    // edge. With a tip view whose top is at 320, the box starts at 298.
    int centre = parent.getWidth() / 2, top = parent.getHeight();
    if (mainScreen != nullptr)
        if (auto* tips = mainScreen->getTipView())
        {
            centre = tips->getBounds().getCentreX();
            top = tips->getY();
        }
    box->addTo (parent, TopCenter (centre, top - 22));
    box->setVisible (false);
    hint.hintBox = box;
}

// Replaces the wave area's controls with new ones for another wave, because they are tied to their
// wave model when they are made. Each step deletes the old part through its SafePointer, which is
// null the first time and makes the delete harmless. The order of the addTo() calls sets the
// stacking: display, overlay, selection, end slider, reset button.
void AudioEditor::setLfoWave (Defs::WaveId id)
{
    auto* screen = mainScreen.getComponent();
    if (screen == nullptr)
        return;
    ++waveAreaBuilds;
    const auto& p = *serviceProvider;
    // Set before the lookups below, since referenceWave(), the range and the end phase go by this
    // index; the callbacks made here read it again later.
    shownWave = static_cast<int> (id);
    const auto area = waveArea();
    const Bounds inArea (area.getX(), area.getY(), area.getWidth(), area.getHeight());
    // Null when the model is not an indexed wave; the area then gets no display, no selection and
    // no difference listener.
    auto* wave = dynamic_cast<IndexedWaveStateModel*> (shownWaveModel());
    const auto* reference = referenceWave (shownWave);

    // 1-2. The wave control, as a display.
    delete waveControl.getComponent();
    if (wave != nullptr)
    {
        auto* control = new WaveControl (p, *wave, document->waveSettings, pens, false, nullptr);
        waveControl = control;
        control->configure (style (&ProductStyles::waveControl));
        control->getCurve().configure (style (&ProductStyles::waveCurve));
        // The display takes no part in mouse handling, so the pointer belongs to the overlay and
        // the selection.
        control->setInterceptsMouseClicks (false, false);
        control->setCurveMargins ({ 8, 0, 8, 0 });
        control->setEnabled (false);
        control->getGrid().setVisible (false);
        control->addTo (*screen, inArea);
    }

    // 3. The overlay that tells whether the pointer is over the wave area.
    delete waveOverlay.getComponent();
    auto* overlay = new ReactiveControl (p, {});
    waveOverlay = overlay;
    // A drag that leaves the area still counts as over it, so the highlight does not go out
    // halfway through.
    if (auto* handler = overlay->getMouseStateHandler())
        handler->setKeepOverWhileDragging (true);
    overlay->addTo (*screen, inArea);

    // 4. The predefined selection, through which the user slides a group of
    // the wave's points; it shows while the pointer is over the wave area.
    delete predefinedSelection.getComponent();
    // Not every wave needs to have a range. Without one, or without the display whose GUI helper
    // the selection uses, no selection is made and predefinedSelection stays null.
    const auto* range = WavePredefinedRange::forWave (shownWave);
    if (wave != nullptr && reference != nullptr && range != nullptr && waveControl != nullptr)
    {
        auto* selection = new WavePredefinedSelection (p, waveControl->getGuiUtil(), *wave, *reference, *range,
                                                       style (&ProductStyles::wavePredefinedSelection));
        predefinedSelection = selection;
        selection->setTip (Texts::getInstance().tidewellDragSlope.get());
        selection->addTo (*screen, inArea);
        // The false raises the selection without taking the keyboard focus.
        selection->toFront (false);
    }
    // Shared by the overlay and the reset button, so the selection stays highlighted when the
    // pointer moves from the area onto the button. The null check covers waves that have no
    // selection.
    const auto highlight = [this] (MouseState state)
    {
        if (predefinedSelection != nullptr)
            predefinedSelection->setHighlighted (state != MouseState::away);
    };
    overlay->setMouseStateCallback (highlight, true);

    // 5. The one-shot end slider, shown in the one-shot speed types only.
    delete oneShotSlider.getComponent();
    // Dropped even when the new wave has no end phase, so no listener from the previous wave is
    // left behind.
    oneShotVisibilityListener.reset();
    if (auto* endPhase = document->oneShotEndPhase.getElement (shownWave))
    {
        auto* slider = new WavePhaseSlider (p, ValueAdapterCarrier (*endPhase), style (&ProductStyles::wavePhaseSlider));
        oneShotSlider = slider;
        slider->setTip (Texts::getInstance().oneShotEndSliderTidewell.get());
        slider->addTo (*screen, inArea);
        // Used twice: by the listener for later changes of the speed type, and called once
        // directly so the slider starts out with the right visibility.
        const auto follow = [this]
        {
            if (oneShotSlider != nullptr)
                oneShotSlider->setVisible (WavePhaseSlider::isUsedBy (document->speedType.getValue()));
        };
        oneShotVisibilityListener = StateListeners::listenTo (document->speedType, [follow] (const StateUpdateContext&, StateModel&) { follow(); });
        follow();
    }
    // The controls just added came on top of the tip view, so it is raised again, without taking
    // focus.
    if (auto* tips = screen->getTipView())
        tips->toFront (false);
    // createContent() trims the tips of the whole editor once, at its end. These parts are made
    // anew with each wave, so their tips are trimmed here; the cast gives both the common pointer
    // type the list needs.
    for (juce::Component* made : { (juce::Component*) predefinedSelection.getComponent(), (juce::Component*) oneShotSlider.getComponent() })
        if (made != nullptr)
            trimTipFullStops (*made);

    // 6. The reset button: the wave back to the form it had when first loaded.
    delete resetButton.getComponent();
    auto* reset = new ClickControl (p, {});
    resetButton = reset;
    reset->addConfiguredElement (N::BACK, make<BackgroundElement> (p), style (&ProductStyles::waveButtonBackground));
    reset->addConfiguredElement (N::FRONT, make<SvgElement> (p, picture ("button_reset.1a.svg")), style (&ProductStyles::waveButtonIcon));
    reset->setTip (Texts::getInstance().tidewellWaveReset.get());
    // Finds the wave and its reference when clicked instead of capturing them, so it works on
    // whatever is shown at that moment.
    reset->setOnClick ([this]
    {
        auto* edited = shownWaveModel();
        const auto* original = referenceWave (shownWave);
        if (edited == nullptr || original == nullptr)
            return;
        // Copies the reference into the existing model instead of replacing it, so the display,
        // the thumbnail and the listeners stay attached. The change also reaches the difference
        // listener below, which hides this button again.
        edited->getModifier()->assignFrom (*original, {});
        // The wave's points have moved without the selection's doing, so it has to take its value
        // from them again; otherwise the next drag would start from the old position.
        if (predefinedSelection != nullptr)
            predefinedSelection->syncValueToWave();
    });
    reset->setMouseStateCallback (highlight, false);
    reset->addTo (*screen, TopLeft (564, 184));
    trimTipFullStops (*reset);

    // 7. Shown exactly while the wave differs from its reference form.
    waveDifferenceListener.reset();
    if (wave != nullptr)
    {
        const auto update = [this]
        {
            auto* edited = shownWaveModel();
            const auto* original = referenceWave (shownWave);
            // A wave without a reference has nothing to go back to, so the button stays hidden
            // then too.
            if (resetButton != nullptr)
                resetButton->setVisible (edited != nullptr && original != nullptr && ! edited->equals (*original));
        };
        waveDifferenceListener = StateListeners::listenTo (*wave, [update] (const StateUpdateContext&, StateModel&) { update(); });
        // The wave may already differ from its reference when it is first shown, for example after
        // an earlier edit, so the state is worked out once without waiting for a change.
        update();
    }
}
