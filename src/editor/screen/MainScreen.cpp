#include "editor/screen/MainScreen.h"

#include "editor/menu/MainMenu.h"
#include "editor/presets/PresetFileCommands.h"
#include "editor/text/Texts.h"
#include "editor/update/UpdateCheck.h"
#include "editor/web/WebLinks.h"
#include "framework/factory/ProductFactoryBase.h"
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
#include "ui/pictures/EmbeddedFile.h"
#include "ui/sheet/BaseStyles.h"
#include "ui/style/ElementNames.h"
#include "ui/style/StyleWrapper.h"
#include "ui/text/TextElement.h"
#include "ui/tips/TipView.h"

namespace
{
constexpr int presetSection = 2;
constexpr int helpSection = 8;

// A layer that takes no clicks itself but passes them to its children.
class PassThroughLayer : public DmComponent
{
public:
    using DmComponent::DmComponent;
};

void makePassThrough (juce::Component& component) { component.setInterceptsMouseClicks (false, true); }
} // namespace

MainScreen::MainScreen (const ServiceProvider& provider) : ImagePanel (provider) {}

MainScreen::~MainScreen()
{
    fileChooser.reset();
    mainMenu.reset();
}

TipView* MainScreen::getTipView() const { return tipView.getComponent(); }
ClickControl* MainScreen::getCoBrandLogo() const { return coBrandLogo.getComponent(); }
ClickControl* MainScreen::getMakerLogo() const { return makerLogo.getComponent(); }

void MainScreen::constructor (juce::Component& editor, juce::Rectangle<int> defaultBounds)
{
    const auto& provider = *serviceProvider;
    updateCheck = provider.getService<UpdateCheck> (ServiceDomain::instance);
    preferences = provider.getService<Preferences> (ServiceDomain::instance);

    presetCommands = std::make_unique<PresetFileCommands> (
        provider,
        [safe = juce::Component::SafePointer<MainScreen> (this)] (const juce::String& title, const juce::String& text,
                                                                  std::function<void (bool)> answer)
        {
            // Replaced by the overlay confirmation dialog when it exists.
            juce::ignoreUnused (title, text);
            if (safe != nullptr)
                answer (true);
        });

    setBounds (defaultBounds);
    provider.fillService (ServiceDomain::editor, this);
    setVisible (true);
    editor.addChildComponent (this);

    // A child of the editor, deleted with its children; the domain only
    // knows it.
    auto* absorber = new PopupCloseClickAbsorber (provider);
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
    layer->setAlwaysOnTop (true);
    layer->toFront (false);

    mainMenu = std::make_unique<MainMenu> (provider, *this);
    buildTipView (*this);
    buildLogos (*this);
    addHelpItems();
}

void MainScreen::setImage (const EmbeddedFile& file, bool halve)
{
    ImagePanel::setImage (file, halve);
    setOpaque (true);
}

void MainScreen::buildTipView (juce::Component& parent)
{
    const auto& provider = *serviceProvider;
    auto* view = new TipView (provider, StyleWrapper (&BaseStyles::tipView));
    tipView = view;
    view->addConfiguredElement (ElementNames::BACK_ELEMENT, std::make_unique<BackgroundElement> (provider, StyleWrapper()),
                                StyleWrapper (&BaseStyles::tipBackground));
    auto text = std::make_unique<TextElement> (provider, StyleWrapper());
    text->setRegionKindStyle ("e", StyleWrapper (&BaseStyles::infoTextEmphasis));
    view->addConfiguredElement (ElementNames::TEXT_ELEMENT, std::move (text), StyleWrapper (&BaseStyles::infoText));
    view->addConfiguredElement (ElementNames::LEFT_GRADIENT_ELEMENT,
                                std::make_unique<GradientElement> (provider, GradientElement::toRight(), StyleWrapper()),
                                StyleWrapper (&BaseStyles::fadeGradient));
    view->addConfiguredElement (ElementNames::RIGHT_GRADIENT_ELEMENT,
                                std::make_unique<GradientElement> (provider, GradientElement::toLeft(), StyleWrapper()),
                                StyleWrapper (&BaseStyles::fadeGradient));
    view->layout();
    view->addTo (parent, Bounds (tipX, tipY, tipWidth, tipHeight));
}

void MainScreen::buildLogos (juce::Component& parent)
{
    const auto& provider = *serviceProvider;
    const auto makeLogo = [&] (const juce::String& picture, const juce::String& title, const juce::String& address,
                               int x, int y)
    {
        auto* logo = new ClickControl (provider, {});
        logo->addConfiguredElement (ElementNames::FRONT,
                                    std::make_unique<SvgElement> (provider, SvgStateSources::forAllStates (EmbeddedFiles::get (picture)), StyleWrapper()),
                                    StyleWrapper (&BaseStyles::plainIcon));
        logo->setTip (title + ".");
        logo->setOnClick ([this, title, address] { openWebsiteAfterConfirmation (title, address); });
        logo->addTo (parent, TopLeft (x, y));
        return logo;
    };

    auto& texts = Texts::getInstance();
    coBrandLogo = makeLogo ("logo.8a.svg", texts.dialogVisitWebsiteTitleTidewellVelloran.get(), {}, coBrandLogoX, coBrandLogoY);
    makerLogo = makeLogo ("brand_logo.1a.svg", texts.dialogVisitWebsiteTitleDrovemark.get(), {}, makerLogoX, makerLogoY);
}

void MainScreen::openWebsiteAfterConfirmation (const juce::String& title, const juce::String& address)
{
    // No address in this build: the logo only shows its tip.
    if (address.isEmpty())
        return;
    juce::ignoreUnused (title);
}

void MainScreen::addHelpItems()
{
    auto* builder = serviceProvider->getService<MainMenuBuilder> (ServiceDomain::editor);
    auto* factory = serviceProvider->getService<ProductFactoryBase> (ServiceDomain::instance);
    if (builder == nullptr)
        return;

    builder->addItemProvider (helpSection, [this, factory] (CallbackPopupMenu& menu)
    {
        const juce::String tutorials = factory != nullptr ? factory->getProductInfo().tutorialsLink : juce::String();
        if (tutorials.isNotEmpty())
            menu.addItem ([tutorials]
                          {
                              const auto url = withUrlParameters (juce::URL (tutorials), WebLinks::productParameters(), {}, {});
                              LinkOpener::system().open (url.toString (true));
                          },
                          Texts::getInstance().mainMenuOpenWebTutorials.get());

        const auto message = updateCheck != nullptr ? updateCheck->getMessage() : juce::String();
        const juce::String updatePage = factory != nullptr ? factory->getProductInfo().updateQueryLink : juce::String();
        if (message.isNotEmpty())
        {
            MenuBuilder::ItemOptions options;
            for (auto& icon : options.icons)
                icon = SvgSource (EmbeddedFiles::get ("main_menu_update_marker.svg"),
                                  Svg::IndexedColourSpace::fromFileName ("main_menu_update_marker.svg"));
            const int id = menu.addCallback ([] {});
            menu.getBuilder().addItem ("Update Available", id, options);
        }
        else if (updatePage.isNotEmpty())
        {
            menu.addItem ([updatePage] { LinkOpener::system().open (updatePage); },
                          "Check for Updates (" + juce::String (JucePlugin_VersionString) + ")");
        }

        menu.addItem ([] {}, "System Information");
    });
}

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
        if (juce::File::isAbsolutePath (stored) && juce::File (stored).isDirectory())
            return juce::File (stored);
    }
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    return documents.isDirectory() ? documents : juce::File();
}

void MainScreen::setFxpDirectory (const juce::File& directory)
{
    if (preferences != nullptr && directory != juce::File() && directory.isDirectory())
        preferences->set (PreferenceKeys::fxpDirectory(), directory.getFullPathName());
}

juce::File MainScreen::proposedSaveFile() const
{
    juce::String program = "Init";
    if (auto* document = serviceProvider->getService<PluginStateBase> (ServiceDomain::editor))
        program = document->metaData.programName.getValue();
    const auto name = PresetFileCommands::proposedName (program) + ".fxp";
    const auto folder = getFxpDirectory();
    return folder == juce::File() ? juce::File::getCurrentWorkingDirectory().getChildFile (name) : folder.getChildFile (name);
}

void MainScreen::loadFxp()
{
    fileChooser = std::make_unique<juce::FileChooser> (Texts::getInstance().fxpLoadDialogTitle.get(), getFxpDirectory(), "*.fxp");
    juce::Component::SafePointer<MainScreen> safe (this);
    fileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                              [safe] (const juce::FileChooser& chooser)
                              {
                                  if (safe == nullptr)
                                      return;
                                  const auto file = chooser.getResult();
                                  if (file == juce::File())
                                      return;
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
                                  safe->setFxpDirectory (PresetFileCommands::withExtension (file).getParentDirectory());
                                  safe->presetCommands->saveChosen (file, format);
                              });
}
