/*
 * Builds the main screen around its picture and runs the commands its menus offer. constructor()
 * copies the setup, adds the screen and its companion layers to the editor, then makes the menu,
 * tip view, logos and help items from that setup. Loading and saving go through an asynchronous
 * file chooser to presetCommands, whose questions come back as a ConfirmDialog; both share one
 * remembered folder. Chooser and dialog callbacks hold a SafePointer, because the screen may be
 * gone when they run. Most services are optional, and a missing one drops its feature.
 */
#include "editor/screen/MainScreen.h"

#include "editor/AudioEditorBase.h"
#include "editor/menu/MainMenu.h"
#include "editor/screen/MainScreenSetupProvider.h"
#include "editor/sysinfo/SystemInformationDialog.h"
#include "editor/presets/PresetFileCommands.h"
#include "editor/text/Texts.h"
#include "editor/update/UpdateCheck.h"
#include "editor/web/WebLinks.h"
#include "framework/factory/ProductFactoryBase.h"
#include "framework/factory/ProductLinks.h"
#include "framework/preferences/PreferenceKeys.h"
#include "framework/preferences/Preferences.h"
#include "platform/LinkOpener.h"
#include "plugin_state/document/PluginStateBase.h"
#include "ui/controls/click/ClickControl.h"
#include "ui/graphics/BackgroundElement.h"
#include "ui/graphics/GradientElement.h"
#include "ui/graphics/SvgElement.h"
#include "ui/layout/Placement.h"
#include "ui/menus/CallbackPopupMenu.h"
#include "ui/menus/MainMenuBuilder.h"
#include "ui/menus/PopupCloseClickAbsorber.h"
#include "ui/Dialogs.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/pictures/EmbeddedFile.h"
#include "ui/sheet/BaseStyles.h"
#include "ui/style/ElementNames.h"
#include "ui/style/StyleWrapper.h"
#include "ui/text/TextElement.h"
#include "ui/tips/TipView.h"

namespace
{
// Main menu sections that the preset and help item providers are added to.
constexpr int presetSection = 2;
constexpr int helpSection = 8;

// A layer that takes no clicks itself but passes them to its children.
class PassThroughLayer : public DmComponent
{
public:
    using DmComponent::DmComponent;
};

// The layers are as large as the editor's default area and lie above the screen. Without this call
// they would catch the clicks meant for whatever is beneath them.
void makePassThrough (juce::Component& component) { component.setInterceptsMouseClicks (false, true); }
} // namespace

MainScreen::MainScreen (const ServiceProvider& provider) : ImagePanel (provider) {}

// The chooser goes first, which also dismisses a dialog still open, then the menu, both while the
// rest of the screen is intact.
MainScreen::~MainScreen()
{
    fileChooser.reset();
    mainMenu.reset();
}

// These three give null when the setup leaves the element out, so callers must check.
TipView* MainScreen::getTipView() const { return tipView.getComponent(); }
ClickControl* MainScreen::getCoBrandLogo() const { return coBrandLogo.getComponent(); }
ClickControl* MainScreen::getMakerLogo() const { return makerLogo.getComponent(); }

// Second stage of construction, to be called once the editor exists. The C++ constructor only
// passes the provider on; setup, defaultSize, presetCommands and mainMenu are filled here, and the
// load and save callbacks use presetCommands without a check.
void MainScreen::constructor (AudioEditorBase& editor)
{
    const auto& provider = *serviceProvider;
    // Both may be null. Without preferences the FXP folder is neither read nor stored; without an
    // update check the help menu has no message to show.
    updateCheck = provider.getService<UpdateCheck> (ServiceDomain::instance);
    preferences = provider.getService<Preferences> (ServiceDomain::instance);
    if (auto* setupProvider = provider.getService<MainScreenSetupProvider> (ServiceDomain::editor))
    {
        // A copy moved in: copy-assigning the record's juce::URL runs JUCE's
        // MemoryBlock assignment, which hands memcpy null pointers for an
        // empty block.
        setup = MainScreenSetup (setupProvider->getSetup());
    }
    defaultSize = editor.getDefaultSize();
    const juce::Rectangle<int> defaultBounds (0, 0, defaultSize.x, defaultSize.y);

    // The function given here is how presetCommands asks the user something: it opens a dialog and
    // returns at once, and the reply arrives later through answer. If the screen or the Dialogs
    // service is missing, answer is never called, so nothing may depend on getting a reply.
    presetCommands = std::make_unique<PresetFileCommands> (
        provider,
        [safe = juce::Component::SafePointer<MainScreen> (this)] (const juce::String& title, const juce::String& text,
                                                                  std::function<void (bool)> answer)
        {
            auto* dialogs = safe != nullptr ? safe->serviceProvider->getService<Dialogs> (ServiceDomain::editor) : nullptr;
            if (dialogs == nullptr)
                return;
            auto* dialog = new ConfirmDialog (Dialogs::messageDialogHeight, title, { "OK", "Cancel" }, text, {});
            dialogs->prepareDialog (dialog)->open ([safe, answer] (int result)
            {
                // Result 0 stands for "OK", the first button, and gives true; any other result
                // gives false. The screen is checked again because it can be deleted while the
                // dialog is open.
                if (safe != nullptr)
                    answer (result == 0);
            });
        });

    setBounds (defaultBounds);
    provider.fillService (ServiceDomain::editor, this);
    setVisible (true);
    editor.addChildComponent (this);

    // A child of the editor, deleted with its children; the domain only
    // knows it.
    auto* absorber = new PopupCloseClickAbsorber (provider);
    // With empty bounds it covers nothing and takes no clicks until it is given an area.
    absorber->setBounds ({});
    absorber->setAlwaysOnTop (true);
    editor.addChildComponent (absorber);
    provider.fillService (ServiceDomain::editor, absorber);

    auto* layer = new PassThroughLayer (provider);
    dialogLayer = layer;
    makePassThrough (*layer);
    layer->setBounds (defaultBounds);
    layer->setVisible (true);
    editor.addChildComponent (layer);
    // JUCE keeps always-on-top children above ordinary ones, so the content layer added further
    // down still ends up below the dialogs. toFront() then puts this layer above the absorber,
    // which is on top as well; its false leaves the keyboard focus where it is.
    layer->setAlwaysOnTop (true);
    if (auto* dialogs = provider.getService<Dialogs> (ServiceDomain::editor))
        dialogs->initialize (*layer);
    layer->toFront (false);

    // Menu, tip view and logos go onto the screen itself or, if the setup asks for it, onto a
    // layer of their own. That layer is the screen's sibling, not its child, and is added later,
    // so it lies in front of the picture.
    juce::Component* parent = this;
    if (setup.separateContentLayer)
    {
        auto* content = new PassThroughLayer (provider);
        makePassThrough (*content);
        content->setBounds (defaultBounds);
        content->setVisible (true);
        editor.addChildComponent (content);
        parent = content;
    }

    // These calls need setup and defaultSize to be filled already: the tip view and the logos take
    // their places from them.
    mainMenu = std::make_unique<MainMenu> (provider, *parent);
    buildTipView (*parent);
    buildLogos (*parent);
    addHelpItems();
}

void MainScreen::setImage (const EmbeddedFile& file, bool halve)
{
    ImagePanel::setImage (file, halve);
    // JUCE does not paint what lies behind an opaque component, so the picture has to cover the
    // whole screen without transparent parts.
    setOpaque (true);
}

void MainScreen::buildTipView (juce::Component& parent)
{
    // Any mode but 0 means no tip view, and getTipView() stays null.
    if (setup.tipViewBounds.mode != 0)
        return;
    const auto& provider = *serviceProvider;
    auto* view = new TipView (provider, StyleWrapper (&BaseStyles::tipView));
    tipView = view;
    view->addConfiguredElement (ElementNames::BACK_ELEMENT, std::make_unique<BackgroundElement> (provider, StyleWrapper()),
                                StyleWrapper (&BaseStyles::tipBackground));
    auto text = std::make_unique<TextElement> (provider, StyleWrapper());
    // Text regions of kind "e" get the emphasis style, the rest the plain info text style.
    text->setRegionKindStyle ("e", StyleWrapper (&BaseStyles::infoTextEmphasis));
    view->addConfiguredElement (ElementNames::TEXT_ELEMENT, std::move (text), StyleWrapper (&BaseStyles::infoText));
    // The two gradients share one style and differ in direction: each runs from its own edge
    // inwards, so text fades at both ends.
    view->addConfiguredElement (ElementNames::LEFT_GRADIENT_ELEMENT,
                                std::make_unique<GradientElement> (provider, GradientElement::toRight(), StyleWrapper()),
                                StyleWrapper (&BaseStyles::fadeGradient));
    view->addConfiguredElement (ElementNames::RIGHT_GRADIENT_ELEMENT,
                                std::make_unique<GradientElement> (provider, GradientElement::toLeft(), StyleWrapper()),
                                StyleWrapper (&BaseStyles::fadeGradient));
    view->layout();
    const auto& b = setup.tipViewBounds.bounds;
    view->addTo (parent, Bounds (b.getX(), b.getY(), b.getWidth(), b.getHeight()));
}

// Adds up to two logos, the co-brand's and the maker's. Both are ClickControls whose click asks
// before opening a website; they differ in where picture, title and address come from.
void MainScreen::buildLogos (juce::Component& parent)
{
    const auto& provider = *serviceProvider;
    const auto makeLogo = [&] (const EmbeddedFile& picture, const juce::String& title, const juce::URL& address)
    {
        auto* logo = new ClickControl (provider, {});
        // One picture serves every state, so the logo looks the same when hovered or pressed.
        logo->addConfiguredElement (ElementNames::FRONT,
                                    std::make_unique<SvgElement> (provider, SvgStateSources::forAllStates (picture), StyleWrapper()),
                                    StyleWrapper (&BaseStyles::plainIcon));
        logo->setTip (title + ".");
        logo->setOnClick ([this, title, address] { openWebsiteAfterConfirmation (title, address); });
        return logo;
    };
    // Mode 1 places a logo in a bottom corner of the editor's default area.
    const auto place = [&] (ClickControl* logo, const MainScreenSetup::Position& position, bool right)
    {
        const auto size = logo->preferredSize().value_or (Size {});
        // With a default area of 800 x 500 and a logo of 120 x 40, the right corner gives (680,
        // 460) and the left one (0, 460). Other modes use the position's own x and y.
        if (position.mode == 1)
            logo->addTo (parent, TopLeft (right ? defaultSize.x - size.width : 0, defaultSize.y - size.height));
        else
            logo->addTo (parent, TopLeft (position.x, position.y));
    };

    if (setup.coBrandLogo.mode == 0 && setup.coBrandLogo.file != nullptr)
    {
        const auto& link = setup.coBrandLink;
        const auto title = link.title.mode == 0 ? link.title.text : juce::String();
        // The address counts only if both the link and its URL have mode 0. Otherwise it is empty
        // and a click does nothing.
        const auto address = link.mode == 0 && link.urlMode == 0 ? link.url : juce::URL();
        auto* logo = makeLogo (*setup.coBrandLogo.file, title, address);
        coBrandLogo = logo;
        place (logo, setup.coBrandLogoPosition, false);
    }

    // Either source is enough for a maker logo. The picture is used when the customiser's mode is
    // 1 and a file is present; in the other cases a bare control is made and handed to the
    // customise function, if there is one. A customiser of mode 0 therefore wins over a picture.
    if (setup.makerLogo.mode == 0 || setup.makerLogoCustomiser.mode == 0)
    {
        const auto title = Texts::getInstance().dialogVisitWebsiteTitleDrovemark.get();
        ClickControl* logo = nullptr;
        if (setup.makerLogoCustomiser.mode == 1 && setup.makerLogo.file != nullptr)
        {
            logo = makeLogo (*setup.makerLogo.file, title, makerWebsite());
        }
        else
        {
            logo = new ClickControl (provider, {});
            logo->setTip (title + ".");
            logo->setOnClick ([this, title] { openWebsiteAfterConfirmation (title, makerWebsite()); });
            // Has to run before place(), which asks the control for its preferred size; elements
            // added later would not count towards the corner position.
            if (setup.makerLogoCustomiser.customise)
                setup.makerLogoCustomiser.customise (*logo);
        }
        makerLogo = logo;
        place (logo, setup.makerLogoPosition, true);
    }
}

// An empty link becomes an empty URL, which openWebsiteAfterConfirmation() takes as nothing to
// open.
juce::URL MainScreen::makerWebsite()
{
    const auto address = ProductLinks::fromBuild().website;
    return address.isEmpty() ? juce::URL() : juce::URL (address);
}

void MainScreen::openWebsiteAfterConfirmation (const juce::String& title, const juce::URL& address)
{
    // Without an address the logo only shows its tip.
    if (address.isEmpty())
        return;
    // The product parameters are added before the dialog gets the address, so the confirmed
    // address already contains them.
    if (auto* dialogs = serviceProvider->getService<Dialogs> (ServiceDomain::editor))
        dialogs->confirmOpenWebsite (title, withUrlParameters (address, WebLinks::productParameters(), {}, {}));
}

// Registers a function that fills the help section rather than adding items now. Update message
// and links are thus read when the function runs, while the factory pointer is looked up once,
// here. The function holds a plain this, so it must not be called after the screen is deleted.
void MainScreen::addHelpItems()
{
    auto* builder = serviceProvider->getService<MainMenuBuilder> (ServiceDomain::editor);
    auto* factory = serviceProvider->getService<ProductFactoryBase> (ServiceDomain::instance);
    if (builder == nullptr)
        return;

    builder->addItemProvider (helpSection, [this, factory] (CallbackPopupMenu& menu)
    {
        // The item keeps its own copy of the action and does not reach back into setup when
        // clicked.
        if (setup.helpAction.mode == 0 && setup.helpAction.action)
            menu.addItem ([action = setup.helpAction.action] { action(); }, "Show Help");

        const juce::String tutorials = factory != nullptr ? factory->getProductInfo().tutorialsLink : juce::String();
        if (tutorials.isNotEmpty())
            menu.addItem ([tutorials]
                          {
                              const auto url = withUrlParameters (juce::URL (tutorials), WebLinks::productParameters(), {}, {});
                              // The true keeps the query parameters in the text; without it the
                              // ones just added would be dropped.
                              LinkOpener::system().open (url.toString (true));
                          },
                          Texts::getInstance().mainMenuOpenWebTutorials.get());

        const auto message = updateCheck != nullptr ? updateCheck->getMessage() : juce::String();
        const juce::String updatePage = factory != nullptr ? factory->getProductInfo().updateQueryLink : juce::String();
        // An update message takes precedence: the plain check item appears only when there is no
        // message and the product has an update page. With neither, the menu has no update item.
        if (message.isNotEmpty())
        {
            MenuBuilder::ItemOptions options;
            // Every icon slot gets the same marker, so it stays visible whatever state the item is
            // in.
            for (auto& icon : options.icons)
                icon = SvgSource (EmbeddedFiles::get ("main_menu_update_marker.svg"),
                                  Svg::IndexedColourSpace::fromFileName ("main_menu_update_marker.svg"));
            const int id = menu.addCallback ([this, message]
            {
                if (auto* dialogs = serviceProvider->getService<Dialogs> (ServiceDomain::editor))
                    dialogs->showMessageDialog ("New Update", message, "Hint: This message will not be shown again.", "OK");
            });
            menu.getBuilder().addItem ("Update Available", id, options);
        }
        else if (updatePage.isNotEmpty())
        {
            // Shows the running version in the label: version 1.2.3 reads "Check for Updates
            // (1.2.3)".
            menu.addItem ([updatePage] { LinkOpener::system().open (updatePage); },
                          "Check for Updates (" + juce::String (JucePlugin_VersionString) + ")");
        }

        menu.addItem ([this] { SystemInformationDialog::open (*serviceProvider, defaultSize.x, defaultSize.y); }, "System Information");
    });
}

// constructor() does not call this, so the preset section gets these entries only on request.
// Saving from here uses the zip format; saveFxp() itself takes any.
void MainScreen::addFxpMenuEntriesToPresetMenuSection()
{
    if (auto* builder = serviceProvider->getService<MainMenuBuilder> (ServiceDomain::editor))
        builder->addItemProvider (presetSection, [this] (CallbackPopupMenu& menu)
        {
            menu.addItem ([this] { loadFxp(); }, "Load FXP");
            menu.addItem ([this] { saveFxp (PluginStateTransmitter::Format::zip); }, "Save FXP");
        });
}

juce::File MainScreen::getFxpDirectory() const
{
    if (preferences != nullptr)
    {
        const auto stored = preferences->get (PreferenceKeys::fxpDirectory());
        // The absolute path test comes first because juce::File expects a full path, and an unset
        // preference is not one. The folder is checked on each call, as it may have been removed
        // since it was stored.
        if (juce::File::isAbsolutePath (stored) && juce::File (stored).isDirectory())
            return juce::File (stored);
    }
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    // An empty File tells the caller that there is no usable folder; proposedSaveFile() then turns
    // to the working directory.
    return documents.isDirectory() ? documents : juce::File();
}

void MainScreen::setFxpDirectory (const juce::File& directory)
{
    // An empty or vanished folder is ignored, so the last good one stays stored.
    if (preferences != nullptr && directory != juce::File() && directory.isDirectory())
        preferences->set (PreferenceKeys::fxpDirectory(), directory.getFullPathName());
}

juce::File MainScreen::proposedSaveFile() const
{
    // Stands in as the program name when the editor has no document.
    juce::String program = "Init";
    if (auto* document = serviceProvider->getService<PluginStateBase> (ServiceDomain::editor))
        program = document->metaData.programName.getValue();
    const auto name = PresetFileCommands::proposedName (program) + ".fxp";
    const auto folder = getFxpDirectory();
    return folder == juce::File() ? juce::File::getCurrentWorkingDirectory().getChildFile (name) : folder.getChildFile (name);
}

void MainScreen::loadFxp()
{
    // launchAsync() returns at once, so the chooser has to live on in a member until its callback
    // has run. Starting another load or save replaces it.
    fileChooser = std::make_unique<juce::FileChooser> (Texts::getInstance().fxpLoadDialogTitle.get(), getFxpDirectory(), "*.fxp");
    juce::Component::SafePointer<MainScreen> safe (this);
    fileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                              [safe] (const juce::FileChooser& chooser)
                              {
                                  if (safe == nullptr)
                                      return;
                                  const auto file = chooser.getResult();
                                  // An empty File means that the user cancelled.
                                  if (file == juce::File())
                                      return;
                                  // Stored before loading, so the next dialog starts in this
                                  // folder even if the file turns out to be unreadable.
                                  safe->setFxpDirectory (file.getParentDirectory());
                                  safe->presetCommands->load (file);
                              });
}

void MainScreen::saveFxp (PluginStateTransmitter::Format format)
{
    fileChooser = std::make_unique<juce::FileChooser> (Texts::getInstance().fxpSaveDialogTitle.get(), proposedSaveFile(), "*.fxp");
    juce::Component::SafePointer<MainScreen> safe (this);
    fileChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                  | juce::FileBrowserComponent::warnAboutOverwriting,
                              [safe, format] (const juce::FileChooser& chooser)
                              {
                                  if (safe == nullptr)
                                      return;
                                  const auto file = chooser.getResult();
                                  if (file == juce::File())
                                      return;
                                  // The folder is taken from the name with its extension applied,
                                  // while saveChosen() receives the file as the user chose it. As
                                  // in loadFxp(), the folder is remembered whether or not the
                                  // command succeeds.
                                  safe->setFxpDirectory (PresetFileCommands::withExtension (file).getParentDirectory());
                                  safe->presetCommands->saveChosen (file, format);
                              });
}
