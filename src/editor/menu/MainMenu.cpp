/*
 * Builds the editor's main menu button with its update marker, and opens the popup menu when it is
 * pressed. The constructor merges the product's screen record with built-in defaults, then listens
 * for new-version events. Such an event refreshes the marker and may show the message in a dialog.
 * Marker and dialog both depend on the update check's message, which is read afresh each time.
 */
#include "editor/menu/MainMenu.h"

#include "editor/screen/MainScreenSetupProvider.h"
#include "editor/text/Texts.h"
#include "editor/update/UpdateCheck.h"
#include "framework/events/AbstractEventDispatcher.h"
#include "framework/events/Event.h"
#include "ui/Dialogs.h"
#include "ui/controls/LambdaControlLayout.h"
#include "ui/controls/click/ClickControl.h"
#include "ui/graphics/BackgroundElement.h"
#include "ui/graphics/SvgElement.h"
#include "ui/layout/Placement.h"
#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/menus/CallbackPopupMenu.h"
#include "ui/menus/MainMenuBuilder.h"
#include "ui/pictures/EmbeddedFile.h"
#include "ui/sheet/BaseStyles.h"
#include "ui/style/ElementNames.h"
#include "ui/style/StyleWrapper.h"

namespace
{
const ElementId backId (ElementNames::BACK), frontId (ElementNames::FRONT), markerId (ElementNames::FRONT3);

SvgStateSources sameInEveryState (const juce::String& picture, const Svg::IndexedColourSpace& space)
{
    SvgStateSources sources;
    // Iterates by reference so that the assignment fills the array itself; the picture then stays
    // the same whatever the button's state.
    for (auto& source : sources.sources)
        source = SvgSource (EmbeddedFiles::get (picture), space);
    return sources;
}
} // namespace

MainMenu::MainMenu (const ServiceProvider& provider, juce::Component& parent) : ServiceProviderCarrier (provider)
{
    dispatcher = provider.getService<AbstractEventDispatcher> (ServiceDomain::editor);
    updateCheck = provider.getService<UpdateCheck> (ServiceDomain::instance);
    // Without a provider, setup keeps its default values and the button is still built.
    if (auto* setupProvider = provider.getService<MainScreenSetupProvider> (ServiceDomain::editor))
    {
        // A copy moved in: copy-assigning the record's juce::URL runs JUCE's
        // MemoryBlock assignment, which hands memcpy null pointers for an
        // empty block.
        setup = MainScreenSetup (setupProvider->getSetup());
    }
    const auto marker = setup.updateMarkerPosition.mode == 1
                            ? juce::Point<int> (defaultMarkerX, defaultMarkerY)
                            : juce::Point<int> (setup.updateMarkerPosition.x, setup.updateMarkerPosition.y);

    // The marker point is captured by value, so the layout does not depend on this object.
    auto layout = std::make_unique<LambdaControlLayout> (
        [marker] (ControlLayout& l)
        {
            auto* owner = l.getOwner();
            // Every element first gets the full area, the marker included; its own smaller bounds
            // must therefore be set after this loop.
            for (auto* element : owner->getElements())
                element->setBounds (owner->getLocalBounds());
            const auto size = l.preferredSizeOr (markerId, Size {});
            l.setElementBounds (markerId, { marker.x, marker.y, size.width, size.height });
        },
        [] (ControlLayout& l) -> std::optional<Size>
        {
            juce::Rectangle<int> all;
            // All rectangles start at the origin, so their union is the largest width by the
            // largest height: 40x20 and 16x30 give 40x30. Elements without a preferred size do not
            // count.
            for (auto* element : l.getOwner()->getElements())
                if (auto size = element->preferredSize())
                    all = all.getUnion ({ 0, 0, size->width, size->height });
            if (all.isEmpty())
                return std::nullopt;
            return Size { all.getWidth(), all.getHeight() };
        });

    auto* menuButton = new ClickControl (provider, {}, std::move (layout));
    button = menuButton;
    // The handler captures this, so the menu must exist for as long as the button can be clicked.
    menuButton->setOnClick ([this] { showMenu(); });
    menuButton->setClickOnMouseDown (true);
    menuButton->setTip (Texts::getInstance().mainMenuButton.get());

    // An empty customiser also selects the standard look, since calling an empty function would
    // throw.
    if (setup.mainMenuButtonCustomiser.mode == 1 || ! setup.mainMenuButtonCustomiser.customise)
    {
        menuButton->addConfiguredElement (backId, std::make_unique<BackgroundElement> (provider, StyleWrapper()),
                                          StyleWrapper (&BaseStyles::iconButtonBackground));
        menuButton->addConfiguredElement (frontId,
                                          std::make_unique<SvgElement> (provider, sameInEveryState ("button_main_menu.svg", Svg::IndexedColourSpace::SINGLE_JOIN_ALPHA()), StyleWrapper()),
                                          StyleWrapper (&BaseStyles::iconButton));
    }
    else
    {
        setup.mainMenuButtonCustomiser.customise (*menuButton);
    }
    // Added on both paths under markerId, the id that the layout and getMarker() look for, so a
    // customised button has a marker too.
    menuButton->addConfiguredElement (markerId,
                                      std::make_unique<SvgElement> (provider, SvgStateSources::forAllStates (EmbeddedFiles::get ("main_menu_update_marker.svg")), StyleWrapper()),
                                      StyleWrapper (&BaseStyles::accentIcon));
    menuButton->addTo (parent, TopLeft (setup.mainMenuButtonPosition.x, setup.mainMenuButtonPosition.y));

    // Needs the marker in place. A message may already be there before any event arrives, so the
    // first visibility is set here.
    updateMarker();
    if (dispatcher != nullptr)
        dispatcher->addListener (this, EventIds::newVersion);
}

MainMenu::~MainMenu()
{
    // Detaches before the object goes, so that the dispatcher keeps no pointer to a destroyed
    // listener.
    if (dispatcher != nullptr)
        dispatcher->removeListener (this);
}

ClickControl* MainMenu::getButton() const { return button.getComponent(); }

ControlElement* MainMenu::getMarker() const
{
    // Gives null once the button is gone, which lets updateMarker() do nothing instead of failing.
    return button != nullptr ? button->find (markerId) : nullptr;
}

void MainMenu::showMenu()
{
    auto* builder = serviceProvider->getService<MainMenuBuilder> (ServiceDomain::editor);
    if (builder == nullptr || button == nullptr)
        return;
    // Built anew on each click, so the entries reflect the state at that time.
    CallbackPopupMenu menu (*serviceProvider, serviceProvider->getService<DmLookAndFeel> (ServiceDomain::editor));
    builder->buildMenu (menu);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (button.getComponent()));
}

void MainMenu::updateMarker()
{
    if (auto* marker = getMarker())
        marker->setVisible (updateCheck != nullptr && updateCheck->getMessage().isNotEmpty());
}

void MainMenu::handleEvent (const Event& event)
{
    if (event.id != EventIds::newVersion)
        return;
    // Comes before the early returns, so an event with an empty message still hides the marker.
    updateMarker();
    if (updateCheck == nullptr)
        return;
    // One copy serves both the empty test and the dialog, so a change in between cannot produce a
    // blank dialog.
    const auto message = updateCheck->getMessage();
    if (message.isEmpty())
        return;
    if (auto* dialogs = serviceProvider->getService<Dialogs> (ServiceDomain::editor))
        dialogs->showMessageDialog ("New Update", message, "Hint: This message will not be shown again", "OK");
}
