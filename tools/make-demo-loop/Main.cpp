/*
 * Parses the command line, renders the whole loop into memory and writes it first to a temporary
 * file, which replaces the target only once it is complete. A failure at any point before that
 * swap leaves an existing target as it was.
 */
#include "DemoLoop.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>

// make-demo-loop OUT.wav [--seconds S]: writes the generated loop as a
// 48 kHz, 24-bit stereo WAV file.
namespace
{
// Returns the exit code 1, so that main can report and leave in one statement.
int fail (const juce::String& message)
{
    std::cerr << "make-demo-loop: " << message << "\nusage: make-demo-loop OUT.wav [--seconds S]" << std::endl;
    return 1;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::File output;
    double seconds = 8.0;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg == "--seconds")
        {
            if (i + 1 >= argc)
                return fail ("--seconds needs a value");
            char* end = nullptr;
            seconds = std::strtod (argv[++i], &end);
            // A text without digits leaves end at its start, and "8s" leaves it at the "s"; both
            // are refused. NaN needs the isfinite test because it passes both range comparisons.
            // At most 600 * 48000 = 28,800,000 samples a channel result, which fits an int.
            if (end == argv[i] || *end != '\0' || ! std::isfinite (seconds) || seconds <= 0.0 || seconds > 600.0)
                return fail ("--seconds expects a length from 0 to 600 seconds");
        }
        else if (arg.startsWith ("--") || output != juce::File())
            return fail ("unexpected argument \"" + arg + "\"");
        else
            output = juce::File::getCurrentWorkingDirectory().getChildFile (arg);
    }

    if (output == juce::File())
        return fail ("no output file given");

    const auto loop = DemoLoop::render (seconds);

    juce::TemporaryFile temporary (output);
    {
        // This block must end before the swap below: destroying the writer closes the temporary
        // file.
        auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());
        if (! stream->openedOk())
            return fail ("cannot write " + output.getFullPathName() + ": " + stream->getStatus().getErrorMessage());

        juce::WavAudioFormat wav;
        // When no writer is created, the stream still belongs to the unique_ptr, so it is released
        // only after the null check.
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), DemoLoop::sampleRate,
                                                                              (unsigned int) loop.getNumChannels(), 24, {}, 0));
        if (writer == nullptr)
            return fail ("cannot create a WAV writer");
        stream.release(); // the writer owns it now

        if (! writer->writeFromAudioSampleBuffer (loop, 0, loop.getNumSamples()) || ! writer->flush())
            return fail ("cannot write " + output.getFullPathName());
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        return fail ("cannot replace " + output.getFullPathName());

    return 0;
}
