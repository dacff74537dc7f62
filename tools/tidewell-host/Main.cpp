#include "EditorSession.h"
#include "FileRenderer.h"
#include "HostOptions.h"
#include "InfoReport.h"
#include "PluginLoader.h"
#include "RestoreCheck.h"
#include "SoakRunner.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <iostream>

// The headless host: loads one plug-in binary by path and reports on it
// (--info), renders a file through it, soaks it (--soak), checks its
// restores as a validator does (--restore-check) or opens its editor in a
// window and drives it (--editor). A real JUCE application, so
// that the platform layer (X error handlers, the message loop) is set up as in
// a DAW; the work happens on the message thread, started from initialise(),
// except the soak's blocks, the restore check's rounds and the editor mode's
// audio, which have a thread of their own.
class HostApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return JUCE_APPLICATION_NAME_STRING; }
    const juce::String getApplicationVersion() override { return JUCE_APPLICATION_VERSION_STRING; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        if (getCommandLineParameterArray().contains ("--help"))
        {
            std::cout << HostOptions::usage();
            return finish (success, {});
        }

        if (auto parsed = HostOptions::parse (getCommandLineParameterArray(), options); parsed.failed())
            return finish (usageError, parsed.getErrorMessage() + "\n" + HostOptions::usage());

        juce::String error;
        constexpr double initialSampleRate = 48000.0;
        plugin = loader.load (options.plugin, options.sampleRate.value_or (initialSampleRate), options.blockSize, error);
        if (plugin == nullptr)
            return finish (failure, error);

        if (options.mode == HostOptions::Mode::render)
        {
            const auto result = FileRenderer (*plugin, options).run();
            return finish (result.wasOk() ? success : failure, result.getErrorMessage());
        }

        if (options.mode == HostOptions::Mode::soak)
        {
            soak = std::make_unique<SoakRunner> (*plugin, loader, options);
            soak->start ([this] (const juce::Result& result, const juce::String& summary)
            {
                soakFinished = true;
                if (result.wasOk())
                    std::cout << summary << std::endl;
                finish (result.wasOk() ? success : failure, "soak failed: " + result.getErrorMessage());
            });
            return;
        }

        if (options.mode == HostOptions::Mode::editor)
        {
            editor = std::make_unique<EditorSession> (*plugin, options);
            editor->start ([this] (const juce::Result& result)
            {
                finish (result.wasOk() ? success : failure, "editor: " + result.getErrorMessage());
            });
            return;
        }

        if (options.mode == HostOptions::Mode::restoreCheck)
        {
            restoreCheck = std::make_unique<RestoreCheck> (*plugin, options);
            restoreCheck->start ([this] (const juce::Result& result, const juce::String& summary)
            {
                if (result.wasOk())
                    std::cout << summary << std::endl;
                finish (result.wasOk() ? success : failure, "restore check failed: " + result.getErrorMessage());
            });
            return;
        }

        info = std::make_unique<InfoReport> (*plugin);
        info->collectBeforeSettling();
        juce::Timer::callAfterDelay (InfoReport::settleTimeMs, [this]
        {
            std::cout << info->finish() << std::endl;
            finish (success, {});
        });
    }

    void shutdown() override
    {
        info.reset();
        editor.reset();
        // An interrupted soak (Ctrl-C quits at once) has proven nothing.
        if (soak != nullptr && ! soakFinished)
        {
            std::cerr << "tidewell-host: soak stopped before the end" << std::endl;
            setApplicationReturnValue (failure);
        }
        soak.reset();
        restoreCheck.reset();
        plugin.reset();
    }

    void systemRequestedQuit() override { quit(); }

    void unhandledException (const std::exception* e, const juce::String& sourceFile, int lineNumber) override
    {
        std::cerr << "tidewell-host: unexpected error" << (e != nullptr ? juce::String (": ") + e->what() : juce::String())
                  << " (" << sourceFile << ":" << lineNumber << ")" << std::endl;
        setApplicationReturnValue (failure);
        quit();
    }

private:
    enum ExitCode { success = 0, failure = 1, usageError = 2 };

    void finish (ExitCode code, const juce::String& message)
    {
        if (code != success)
            std::cerr << "tidewell-host: " << message.trimEnd() << std::endl;

        setApplicationReturnValue (code);
        quit();
    }

    HostOptions options;
    PluginLoader loader;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<InfoReport> info;
    std::unique_ptr<SoakRunner> soak;
    std::unique_ptr<RestoreCheck> restoreCheck;
    std::unique_ptr<EditorSession> editor;
    bool soakFinished = false;
};

START_JUCE_APPLICATION (HostApplication)
