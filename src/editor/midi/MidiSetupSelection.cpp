/*
 * Builds four list controls side by side, each bound to one value of the MIDI state, and keeps two
 * of them enabled or dimmed according to the others. The constructor first fills the menus, then
 * makes the columns with addColumn(), then attaches the listeners, and last takes its size from
 * the finished columns. The order matters because the listeners' callbacks reach the controls
 * through members that addColumn() has to fill first. Edits go straight to the state through the
 * adapters, and changes of the state come back through the listeners.
 */
#include "editor/midi/MidiSetupSelection.h"

#include "editor/StateListeners.h"
#include "editor/text/Texts.h"
#include "plugin_state/document/MidiState.h"
#include "ui/controls/click/SelectControl.h"
#include "ui/graphics/BackgroundElement.h"
#include "ui/graphics/SvgElement.h"
#include "ui/layout/Placement.h"
#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/menus/MenuBuilder.h"
#include "ui/pictures/EmbeddedFile.h"
#include "ui/sheet/BaseStyles.h"
#include "ui/style/ElementNames.h"
#include "ui/style/StyleWrapper.h"
#include "ui/text/LabelElement.h"

namespace
{
namespace N = ElementNames;

// One past the highest device value that gets a text: 0 is the host, 1 to 256 are devices.
constexpr int numDeviceValues = 257;

// Down while the list is closed, up while it is open.
SvgStateSources arrows()
{
    const auto& down = EmbeddedFiles::get ("menu_down.1a.svg");
    const auto& up = EmbeddedFiles::get ("menu_up.1a.svg");
    SvgStateSources sources;
    for (auto state : { ControlState::NORMAL, ControlState::OVER, ControlState::DOWN, ControlState::DISABLED })
        sources.sources[(size_t) state] = SvgSource (down, Svg::IndexedColourSpace::fromFileName (down.name));
    for (auto state : { ControlState::ON, ControlState::ON_OVER, ControlState::ON_DOWN })
        sources.sources[(size_t) state] = SvgSource (up, Svg::IndexedColourSpace::fromFileName (up.name));
    return sources;
}

// Enabled and opaque while `on`, else disabled and half transparent.
void dimUnless (bool on, juce::Component* control)
{
    if (control == nullptr)
        return;
    control->setEnabled (on);
    // The alpha is set on the column around the control, and a component's alpha also applies to
    // its children, so the whole column fades together.
    if (auto* column = control->getParentComponent())
        column->setAlpha (on ? 1.0f : 0.5f);
}
} // namespace

// Meant for values from 1 up; value 3 gives "Octave 0". Value 0 stands for all notes and gets its
// own menu text in the constructor.
juce::String MidiSetupSelection::octaveName (int value)
{
    return "Octave " + juce::String (value - 3);
}

MidiSetupSelection::MidiSetupSelection (const ServiceProvider& provider, MidiExtState& stateToEdit, const juce::StringArray& deviceNames)
    : Box (provider, StyleWrapper()), state (stateToEdit)
{
    auto& texts = Texts::getInstance();
    // Menu ids start at 1 because a JUCE popup menu uses 0 for "nothing chosen". The ids are
    // therefore one above the stored values: the host is id 1 and value 0, the first device id 2
    // and value 1.
    int id = 1;

    MenuBuilder devices (provider);
    devices.addSectionHeader ("DIRECT FROM DAW");
    devices.addItem ("Direct From DAW", id++);
    if (! deviceNames.isEmpty())
    {
        devices.addSectionHeader ("MIDI DEVICES");
        for (const auto& name : deviceNames)
            devices.addItem (name, id++);
    }
    // Texts for stored device values that have no menu item now. With two devices present, values
    // 1 and 2 are in the menu, and 3 to 256 read "Device 3" to "Device 256". With 256 or more
    // devices the loop adds nothing.
    std::unordered_map<int, juce::String> unknownDevices;
    for (int value = deviceNames.size() + 1; value < numDeviceValues; ++value)
        unknownDevices[value] = "Device " + juce::String (value);

    MenuBuilder channels (provider);
    id = 1;
    channels.addSectionHeader ("ALL CHANNELS");
    channels.addItem ("All Channels", id++);
    channels.addSectionHeader ("ONE CHANNEL ONLY");
    // Channel c gets id c + 1, since "All Channels" holds id 1.
    for (int c = 1; c <= 16; ++c)
        channels.addItem ("Channel " + juce::String (c), id++);

    MenuBuilder octaves (provider);
    id = 1;
    octaves.addItem ("All Notes", id++);
    octaves.addSeparator();
    for (int value = 1; value <= 11; ++value)
        octaves.addItem (octaveName (value), id++);

    // This list has no entry for "all", so "C" takes id 1 and "B" id 12; whether every note counts
    // is decided in the octave list.
    MenuBuilder notes (provider);
    id = 1;
    for (const char* name : { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" })
        notes.addItem (name, id++);

    device = addColumn (state.inDevice, 0, 140, "MIDI Port", texts.dialogMidiSetupDevice.get(), devices.build(), std::move (unknownDevices));
    channel = addColumn (state.inChannel, 143, 115, "Channel", texts.dialogMidiSetupChannel.get(), channels.build());
    octave = addColumn (state.inOctave, 271, 115, "Octave", texts.dialogMidiSetupOctave.get(), octaves.build());
    note = addColumn (state.inNote, 389, 70, "Note", texts.dialogMidiSetupNote.get(), notes.build());

    // The lambda reads the channel member each time it runs, so it has to be filled by then;
    // dimUnless() ignores a null control. The same lambda serves the listener and the direct call
    // below, which sets the look for the value already stored.
    const auto followDevice = [this] { dimUnless (static_cast<int> (state.inDevice.getValue()) != 0, channel); };
    deviceListener = StateListeners::listenTo (state.inDevice, [followDevice] (const StateUpdateContext&, StateModel&) { followDevice(); });
    followDevice();
    const auto followOctave = [this] { dimUnless (static_cast<int> (state.inOctave.getValue()) != 0, note); };
    octaveListener = StateListeners::listenTo (state.inOctave, [followOctave] (const StateUpdateContext&, StateModel&) { followOctave(); });
    followOctave();

    // The size is the right and bottom edge of the furthest column: the note column ends at 389 +
    // 70 = 459, so the box becomes 459 by 43.
    int right = 0, bottom = 0;
    for (auto* column : getChildren())
    {
        right = juce::jmax (right, column->getRight());
        bottom = juce::jmax (bottom, column->getBottom());
    }
    setSize (right, bottom);
}

MidiSetupSelection::~MidiSetupSelection()
{
    // The callbacks capture this object and use its controls, so the listeners are dropped before
    // any other part of it is torn down.
    deviceListener.reset();
    octaveListener.reset();
}

SelectControl* MidiSetupSelection::addColumn (ValueAdapter& adapter, int x, int width, const juce::String& label,
                                              const juce::String& tip, juce::PopupMenu menu,
                                              std::unordered_map<int, juce::String> extraTexts)
{
    const auto& p = *serviceProvider;
    auto* column = new Box (p, StyleWrapper (&BaseStyles::selectorPanel));
    // The column itself lets clicks through while the control inside it still receives them.
    column->setInterceptsMouseClicks (false, true);
    column->addTo (*this, Bounds (x, 0, width, columnHeight));

    auto* select = new SelectControl (p, ValueAdapterCarrier (adapter));
    // The extra texts cover values without a menu item; only the device column passes any.
    select->setItems (std::move (menu), std::move (extraTexts));
    select->addConfiguredElement (N::BACK, std::make_unique<BackgroundElement> (p, StyleWrapper()), StyleWrapper (&BaseStyles::selectorBackground));
    select->addConfiguredElement (N::LABEL, std::make_unique<LabelElement> (p, LabelText (label), StyleWrapper()), StyleWrapper (&BaseStyles::selectorCaption));
    select->addConfiguredElement (N::VALUE, std::make_unique<LabelElement> (p, LabelText::constructor (select->createStringConverterFromItemValues()), StyleWrapper()),
                                  StyleWrapper (&BaseStyles::selectorValue));
    select->addConfiguredElement (N::FRONT, std::make_unique<SvgElement> (p, arrows(), StyleWrapper()), StyleWrapper (&BaseStyles::selectorArrow));
    select->setTip (tip);
    select->setLookAndFeel (p.getService<DmLookAndFeel> (ServiceDomain::editor));
    select->addTo (*column, Bounds (0, 0, width, columnHeight));
    return select;
}
