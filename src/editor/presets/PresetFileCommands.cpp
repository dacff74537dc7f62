/*
 * Moves presets between the document and files the user has picked, reporting file errors as
 * messages. Loading checks the file and passes the open stream to PresetFile. Saving settles the
 * final name in saveChosen(), asks if that name needs it, and then runs write(), which fills a
 * temporary file and swaps it in at the end. The writer can be replaced through the constructor;
 * the default one writes the document of the service provider.
 */
#include "editor/presets/PresetFileCommands.h"

#include "editor/text/Texts.h"
#include "framework/events/Event.h"
#include "framework/events/EventFactory.h"
#include "framework/text/TextMarkup.h"
#include "plugin_state/presets/PresetFile.h"

PresetFileCommands::PresetFileCommands (const ServiceProvider& provider, Confirm confirmToUse, Writer writerToUse)
    : ServiceProviderCarrier (provider), confirm (std::move (confirmToUse)), writer (std::move (writerToUse))
{
    if (! writer)
        writer = [this] (juce::OutputStream& out, PluginStateTransmitter::Format format)
        {
            return PresetFile::writeBank (*serviceProvider, std::nullopt, out, juce::Time::currentTimeMillis(), format);
        };
}

void PresetFileCommands::postError (const juce::String& text) const
{
    if (auto* events = serviceProvider->getService<EventFactory> (ServiceDomain::editor))
        events->postStringEvent (EventIds::message, text);
}

bool PresetFileCommands::load (const juce::File& file)
{
    const auto notAccessible = [&]
    {
        // The path is escaped because the message text is read as markup, so special characters in
        // a file name must not act as such.
        postError (Texts::getInstance().fxpLoadFileNotAccessible.format ({ { "path", TextMarkup::escape (file.getFullPathName()) } }));
        return false;
    };

    if (! file.existsAsFile() || file.getSize() > maxPresetFileSize)
        return notAccessible();
    juce::FileInputStream in (file);
    // The length is checked again on the opened stream, since the file may have changed after the
    // first look. Exactly 64 MiB is still accepted.
    if (! in.openedOk() || in.getTotalLength() > maxPresetFileSize)
        return notAccessible();
    return PresetFile::load (*serviceProvider, in, {});
}

juce::File PresetFileCommands::withExtension (const juce::File& chosen)
{
    if (chosen.getFullPathName().toLowerCase().endsWith (".fxp"))
        return chosen;
    // The ending is added, not exchanged: "Lead.v2" becomes "Lead.v2.fxp", while "Lead.FXP" is
    // kept as it is.
    return juce::File (chosen.getFullPathName() + ".fxp");
}

juce::String PresetFileCommands::proposedName (const juce::String& programName)
{
    return programName == "Init" ? juce::String ("Untitled") : programName;
}

void PresetFileCommands::saveChosen (const juce::File& chosen, PluginStateTransmitter::Format format,
                                     std::function<void (bool)> done)
{
    const auto target = withExtension (chosen);
    // The file dialog asked about replacing the name without the extension
    // only; the appended name needs a question of its own.
    if (target != chosen && target.exists() && confirm)
    {
        confirm ("Replace File",
                 "The file " + TextMarkup::escape (target.getFileName()) + " already exists. Do you want to replace it?",
                 [this, target, format, done] (bool replace)
                 {
                     const bool written = replace && write (target, format);
                     if (done)
                         done (written);
                 });
        return;
    }
    const bool written = write (target, format);
    if (done)
        done (written);
}

bool PresetFileCommands::write (const juce::File& target, PluginStateTransmitter::Format format)
{
    const auto failed = [&]
    {
        postError (Texts::getInstance().fxpSaveCannotCreateFile.format ({ { "path", TextMarkup::escape (target.getFullPathName()) } }));
        return false;
    };

    if (target.isDirectory() || ! target.getParentDirectory().isDirectory())
        return failed();

    // The temporary file is deleted by its destructor, so an early return below leaves the target
    // as it was.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out (temporary.getFile(), 16384);
        if (! out.openedOk())
            return failed();
        if (! writer (out, format))
            return failed();
        // The stream buffers 16384 bytes, so a full disk may show only when the rest is flushed;
        // the status is therefore read after the flush.
        out.flush();
        if (out.getStatus().failed())
            return failed();
    }
    if (! temporary.overwriteTargetFileWithTemporary())
        return failed();
    return true;
}
