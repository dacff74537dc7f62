#pragma once

#include "editor/screen/ImagePanel.h"
#include "editor/screen/MainScreenSetup.h"
#include "plugin_state/transmit/PluginStateTransmitter.h"

#include <memory>

class AudioEditorBase;
class ClickControl;
class DmComponent;
class MainMenu;
class PresetFileCommands;
class Preferences;
class TipView;
class UpdateCheck;

// The editor's content panel: the background picture, the transparent
// dialog layer above everything, the main-menu button, the tip line, the two
// logo buttons, the HELP and PRESET sections of the main menu and loading
// and saving .fxp files through the system's file dialog. One per editor,
// registered in the editor domain as "MainScreen". Message thread.
class MainScreen : public ImagePanel, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::mainScreen(); }

    explicit MainScreen (const ServiceProvider& provider);
    ~MainScreen() override;

    // Second phase: takes the editor's default size, joins it with the
    // dialog layer and the popup menus' click absorber, and builds its own
    // parts as the product's set-up record says.
    void constructor (AudioEditorBase& editor);

    void setImage (const EmbeddedFile& file, bool halve) override;

    // Registers "Load FXP" and "Save FXP" in the main menu's PRESET section.
    void addFxpMenuEntriesToPresetMenuSection();

    // The file dialogs; their results go to the preset commands.
    void loadFxp();
    void saveFxp (PluginStateTransmitter::Format format);

    // "FxpDirectory" when it names an existing folder, else the user's
    // documents folder (nothing when that is unknown too).
    juce::File getFxpDirectory() const;
    // Stored only for an existing folder.
    void setFxpDirectory (const juce::File& directory);

    // The file the save dialog proposes: the program's name ("Untitled" for
    // "Init") with ".fxp", in the preset folder.
    juce::File proposedSaveFile() const;

    PresetFileCommands& getPresetCommands() const { return *presetCommands; }
    DmComponent* getDialogLayer() const { return dialogLayer.getComponent(); }
    TipView* getTipView() const;
    MainMenu* getMainMenu() const { return mainMenu.get(); }
    ClickControl* getCoBrandLogo() const;
    ClickControl* getMakerLogo() const;

private:
    void buildTipView (juce::Component& parent);
    void buildLogos (juce::Component& parent);
    void addHelpItems();
    void openWebsiteAfterConfirmation (const juce::String& title, const juce::URL& address);
    // The maker's website: a build setting, empty in this build.
    static juce::URL makerWebsite();

    MainScreenSetup setup;
    juce::Point<int> defaultSize;
    UpdateCheck* updateCheck = nullptr;
    Preferences* preferences = nullptr;
    juce::Component::SafePointer<DmComponent> dialogLayer;
    juce::Component::SafePointer<ClickControl> coBrandLogo, makerLogo;
    std::unique_ptr<MainMenu> mainMenu;
    juce::Component::SafePointer<TipView> tipView;
    std::unique_ptr<PresetFileCommands> presetCommands;
    std::unique_ptr<juce::FileChooser> fileChooser;
};
