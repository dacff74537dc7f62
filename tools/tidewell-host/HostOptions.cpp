/*
 * Turns the command line into a HostOptions value with one of five modes, or a failure with a
 * message for the user. A single pass over the arguments stores the values, checks their ranges
 * and notes in flags which options appeared. Once the pass is over, the flags decide the mode and
 * refuse combinations that do not belong together, so the order of options on the command line
 * does not matter for these checks. The small parsers at the top are strict: a number with
 * anything left over is an error, not a partial value.
 */
#include "HostOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
// Relative paths are taken from the working directory, as a shell user expects.
juce::File fileFromArgument (const juce::String& arg)
{
    // An absolute path passes through getChildFile() unchanged.
    return juce::File::getCurrentWorkingDirectory().getChildFile (arg);
}

// Accepts the text only if strtod uses all of it: "1e3" gives 1000 and "1.5x" fails. `value` may
// be overwritten even on failure, so callers must not use it then.
bool parseNumber (const juce::String& text, double& value)
{
    const auto utf8 = text.trim().toStdString();
    if (utf8.empty())
        return false;

    char* end = nullptr;
    value = std::strtod (utf8.c_str(), &end);
    // strtod also accepts "nan" and "inf" and turns an overflow such as "1e999" into infinity;
    // isfinite refuses them. Without it a NaN would slip through the callers' range checks, since
    // it compares false with both limits.
    return end == utf8.c_str() + utf8.size() && std::isfinite (value);
}

// Decimal whole numbers only: " 12 " gives 12, "12.5" fails. Unlike parseNumber(), it leaves
// `value` alone on failure.
bool parseInteger (const juce::String& text, int& value)
{
    const auto utf8 = text.trim().toStdString();
    if (utf8.empty())
        return false;

    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it on success, so an older ERANGE would
    // otherwise fail a good number.
    errno = 0;
    // Where long is wider than int, a number such as 3000000000 parses without ERANGE and is
    // caught by the comparison with the int limits.
    const auto parsed = std::strtol (utf8.c_str(), &end, 10);
    if (end != utf8.c_str() + utf8.size() || errno == ERANGE
        || parsed < std::numeric_limits<int>::min() || parsed > std::numeric_limits<int>::max())
        return false;

    value = (int) parsed;
    return true;
}

// Splits at the first '=': "3=0.5" gives index 3 and value 0.5, while "3=0=1" fails because "0=1"
// is not a number. Whether the index exists is only known once the plug-in is loaded, so that is
// checked when the value is applied.
juce::Result parseParameter (const juce::String& text, HostOptions::ParameterValue& result)
{
    const auto indexText = text.upToFirstOccurrenceOf ("=", false, false);
    const auto valueText = text.fromFirstOccurrenceOf ("=", false, false);
    double value = 0.0;

    if (! text.containsChar ('=') || ! parseInteger (indexText, result.index) || result.index < 0
        || ! parseNumber (valueText, value) || value < 0.0 || value > 1.0)
        return juce::Result::fail ("--param expects INDEX=VALUE with a value from 0 to 1, got \"" + text + "\"");

    result.value = (float) value;
    return juce::Result::ok();
}

// Appends to `notes`, so a repeated --midi-notes adds to the earlier ones. "0:60:100, 1.5:64:90,"
// gives two notes; the empty item after the last comma is skipped.
juce::Result parseNotes (const juce::String& text, std::vector<HostOptions::NoteOn>& notes)
{
    for (const auto& item : juce::StringArray::fromTokens (text, ",", ""))
    {
        if (item.trim().isEmpty())
            continue;

        const auto fields = juce::StringArray::fromTokens (item, ":", "");
        HostOptions::NoteOn note;

        // Velocity starts at 1 because a MIDI note-on with velocity 0 counts as a note-off.
        if (fields.size() != 3 || ! parseNumber (fields[0], note.ppq) || note.ppq < 0.0
            || ! parseInteger (fields[1], note.note) || note.note < 0 || note.note > 127
            || ! parseInteger (fields[2], note.velocity) || note.velocity < 1 || note.velocity > 127)
            return juce::Result::fail ("--midi-notes expects ppq:note:velocity items (note 0-127, velocity 1-127), got \""
                                       + item + "\"");

        notes.push_back (note);
    }

    // Reached with an empty list when the text holds nothing but commas and spaces.
    if (notes.empty())
        return juce::Result::fail ("--midi-notes was given no notes");

    // Sorts the whole list, earlier calls included. Notes on the same beat keep the order they
    // were typed in.
    std::stable_sort (notes.begin(), notes.end(), [] (const auto& a, const auto& b) { return a.ppq < b.ppq; });
    return juce::Result::ok();
}
} // namespace

// `result` is filled as the arguments are read, so after a failure it may be partly set and must
// not be used.
juce::Result HostOptions::parse (const juce::StringArray& args, HostOptions& result)
{
    // Starts from the defaults, so nothing from an earlier use of the object remains.
    result = HostOptions {};

    // Flags are needed because a value alone cannot tell an option given with its default from one
    // left out: --seed 1 without --soak must still be refused.
    bool sawInfo = false, sawPlay = false, sawStop = false, sawRenderOption = false;
    bool sawSoak = false, sawSeed = false, sawRestoreCheck = false, sawEditor = false, sawEditorOption = false;
    juce::StringArray fileOptions;   // render-only options seen, for the soak's message
    bool havePlugin = false;

    for (int i = 0; i < args.size(); ++i)
    {
        // `arg` stays bound to the option's name while takeValue moves `i` on to its value, so the
        // comparisons and messages below still see the name.
        const auto& arg = args[i];

        // Consumes the next argument whatever it looks like, even one starting with "--".
        auto takeValue = [&] (juce::String& value) -> juce::Result
        {
            if (i + 1 >= args.size())
                return juce::Result::fail (arg + " needs a value");
            value = args[++i];
            return juce::Result::ok();
        };

        if (! arg.startsWith ("--"))
        {
            // Only one argument outside the options is allowed, the plug-in. It may stand anywhere
            // that a preceding option does not take it as its value.
            if (havePlugin)
                return juce::Result::fail ("unexpected argument \"" + arg + "\"");
            result.plugin = fileFromArgument (arg);
            havePlugin = true;
            continue;
        }

        if (arg == "--info")
        {
            sawInfo = true;
            continue;
        }
        if (arg == "--editor")
        {
            sawEditor = true;
            continue;
        }
        if (arg == "--play" || arg == "--stop")
        {
            (arg == "--play" ? sawPlay : sawStop) = true;
            // The later of --play and --stop would win here, but giving both is refused after the
            // loop.
            result.playing = arg == "--play";
            // Counts as a render option so that --info refuses it, although it takes no value.
            sawRenderOption = true;
            continue;
        }

        // A bare --soak renders the default length, a bare --restore-check
        // runs the default rounds.
        if (arg == "--soak" && (i + 1 >= args.size() || args[i + 1].startsWith ("--")))
        {
            // Any next word that does not start with "--" is read as the length instead, so a
            // plug-in path cannot directly follow a bare --soak.
            sawSoak = true;
            continue;
        }
        if (arg == "--restore-check" && (i + 1 >= args.size() || args[i + 1].startsWith ("--")))
        {
            sawRestoreCheck = true;
            continue;
        }

        juce::String value;
        // From here on an option needs a value; the ones that can stand alone have been handled
        // above.
        if (auto r = takeValue (value); r.failed())
            return r;
        sawRenderOption = true;

        // Collected by name so that the later checks can say which option is in the way.
        // --state-in, --rate, --block and --bpm are not listed because the soak accepts them.
        if (arg == "--in" || arg == "--sidechain" || arg == "--out" || arg == "--state-out" || arg == "--param"
            || arg == "--midi-notes")
            fileOptions.addIfNotAlreadyThere (arg);

        if (arg == "--in")                result.input = fileFromArgument (value);
        else if (arg == "--sidechain")    result.sidechain = fileFromArgument (value);
        else if (arg == "--out")          result.output = fileFromArgument (value);
        else if (arg == "--state-in")     result.stateIn = fileFromArgument (value);
        else if (arg == "--state-out")    result.stateOut = fileFromArgument (value);
        else if (arg == "--actions")      { result.actions = fileFromArgument (value); sawEditorOption = true; }
        else if (arg == "--shot")
        {
            // Checked while parsing, so a wrong file name fails before the plug-in is loaded.
            // Upper and lower case both pass.
            if (! value.endsWithIgnoreCase (".png"))
                return juce::Result::fail ("--shot expects a file name ending in .png, got \"" + value + "\"");
            result.shot = fileFromArgument (value);
            sawEditorOption = true;
        }
        else if (arg == "--scale")
        {
            if (! parseInteger (value, result.scalePercent) || result.scalePercent < 50 || result.scalePercent > 400)
                return juce::Result::fail ("--scale expects a percentage from 50 to 400, got \"" + value + "\"");
            sawEditorOption = true;
        }
        else if (arg == "--soak")
        {
            // The default length stays in place when no value is given; a given one must be above
            // zero, so "--soak 0" is an error and not an empty run.
            if (! parseNumber (value, result.soakSeconds) || result.soakSeconds <= 0.0 || result.soakSeconds > 86400.0)
                return juce::Result::fail ("--soak expects a length of audio in seconds, above 0 and up to 86400, got \""
                                           + value + "\"");
            sawSoak = true;
        }
        else if (arg == "--restore-check")
        {
            if (! parseInteger (value, result.restoreRounds) || result.restoreRounds < 1 || result.restoreRounds > 1000)
                return juce::Result::fail ("--restore-check expects a number of rounds from 1 to 1000, got "" + value + """);
            sawRestoreCheck = true;
        }
        else if (arg == "--seed")
        {
            if (! parseInteger (value, result.seed) || result.seed < 0)
                return juce::Result::fail ("--seed expects a whole number from 0, got \"" + value + "\"");
            sawSeed = true;
        }
        else if (arg == "--rate")
        {
            // Goes through a local because sampleRate is optional: left empty, it lets the file
            // renderer use the input file's own rate.
            double rate = 0.0;
            if (! parseNumber (value, rate) || rate < 8000.0 || rate > 768000.0)
                return juce::Result::fail ("--rate expects a sample rate from 8000 to 768000, got \"" + value + "\"");
            result.sampleRate = rate;
        }
        else if (arg == "--block")
        {
            if (! parseInteger (value, result.blockSize) || result.blockSize < 1 || result.blockSize > 65536)
                return juce::Result::fail ("--block expects a block size from 1 to 65536, got \"" + value + "\"");
        }
        else if (arg == "--bpm")
        {
            if (! parseNumber (value, result.bpm) || result.bpm < 1.0 || result.bpm > 999.0)
                return juce::Result::fail ("--bpm expects a tempo from 1 to 999, got \"" + value + "\"");
        }
        else if (arg == "--param")
        {
            // One INDEX=VALUE per --param; further ones may follow without repeating it.
            for (;;)
            {
                // For "--param 0=0.5 3=1 --out x.wav" the loop runs twice and stops at --out.
                ParameterValue parameter;
                if (auto r = parseParameter (value, parameter); r.failed())
                    return r;
                result.parameters.push_back (parameter);

                // A following word without '=' ends the list and is left to the main loop, which
                // takes it as the plug-in path.
                if (i + 1 >= args.size() || args[i + 1].startsWith ("--") || ! args[i + 1].containsChar ('='))
                    break;
                // Moves `i` along, so the main loop does not see this word again.
                value = args[++i];
            }
        }
        else if (arg == "--midi-notes")
        {
            if (auto r = parseNotes (value, result.notes); r.failed())
                return r;
        }
        else
        {
            return juce::Result::fail ("unknown option \"" + arg + "\"");
        }
    }

    // Tested after the loop, so a faulty option is reported before a missing plug-in.
    if (! havePlugin)
        return juce::Result::fail ("no plug-in given");
    if (sawPlay && sawStop)
        return juce::Result::fail ("--play and --stop exclude each other");

    // The modes are tried in turn and a chosen one returns at once. Checks further down can
    // therefore assume that the modes above them were not asked for.
    if (sawEditor)
    {
        if (sawInfo || sawSoak || sawRestoreCheck)
            return juce::Result::fail ("--editor excludes --info, --soak and --restore-check");
        // --in and --state-out are in fileOptions too but not in this list, because the editor
        // loops the input file and saves the state after closing.
        for (auto renderOnly : { "--sidechain", "--out", "--param", "--midi-notes" })
            if (fileOptions.contains (renderOnly))
                return juce::Result::fail (juce::String ("--editor takes no ") + renderOnly);
        if (sawSeed)
            return juce::Result::fail ("--seed belongs to --soak or --restore-check");
        // Without an input no audio runs in the editor, so a transport setting would have no
        // effect.
        if ((sawPlay || sawStop) && result.input == juce::File())
            return juce::Result::fail ("--play and --stop belong to an input (--in)");
        result.mode = Mode::editor;
        return juce::Result::ok();
    }
    // Placed after the editor block, so it covers the four other modes at once.
    if (sawEditorOption)
        return juce::Result::fail ("--scale, --actions and --shot belong to --editor");

    // The editor returned earlier and has its own --seed check; here the seed needs one of the two
    // modes that use random values.
    if (sawSeed && ! sawSoak && ! sawRestoreCheck)
        return juce::Result::fail ("--seed belongs to --soak or --restore-check");

    if (sawRestoreCheck)
    {
        if (sawInfo || sawSoak)
            return juce::Result::fail ("--restore-check excludes --info and --soak");
        // --state-in is tested on its own because it is not collected in fileOptions.
        if (! fileOptions.isEmpty() || result.stateIn != juce::File() || sawPlay || sawStop)
            return juce::Result::fail ("--restore-check makes its own values and states and takes no render options");
        result.mode = Mode::restoreCheck;
        return juce::Result::ok();
    }

    if (sawSoak)
    {
        if (sawInfo)
            return juce::Result::fail ("--info and --soak exclude each other");
        // The message names the options found, for example "--in, --out", in the order they were
        // first given.
        if (! fileOptions.isEmpty())
            return juce::Result::fail ("--soak generates its own input, automation and notes and takes no "
                                       + fileOptions.joinIntoString (", "));
        // --play is accepted since it asks for what the soak does anyway.
        if (sawStop)
            return juce::Result::fail ("--soak renders with a playing transport and takes no --stop");
        result.mode = Mode::soak;
        return juce::Result::ok();
    }

    if (sawInfo)
    {
        // sawRenderOption is set by any option that took a value as well as by --play and --stop,
        // so --info allows nothing but the plug-in beside it.
        if (sawRenderOption)
            return juce::Result::fail ("--info takes no render options");
        result.mode = Mode::info;
        return juce::Result::ok();
    }

    // Render is what remains when no other mode was asked for, and the only mode in which both
    // --in and --out are required.
    result.mode = Mode::render;
    if (result.input == juce::File())
        return juce::Result::fail ("no input file given (--in)");
    if (result.output == juce::File())
        return juce::Result::fail ("no output file given (--out)");
    // Rendering replaces the output file, so the same path would overwrite a source. A side-chain
    // that was not given is an empty File and cannot match, as the output is known to be set here.
    if (result.output == result.input || result.output == result.sidechain)
        return juce::Result::fail ("the output file must differ from the input files");

    return juce::Result::ok();
}

// The defaults, ranges and option names in this text are written out by hand. A change to the
// parser or to the default values has to be repeated here.
juce::String HostOptions::usage()
{
    return "usage: tidewell-host --help\n"
           "       tidewell-host PLUGIN --info\n"
           "       tidewell-host PLUGIN --in IN.wav [--sidechain SC.wav] --out OUT.wav [--rate R] [--block N]\n"
           "                     [--bpm B] [--play|--stop] [--state-in FILE] [--state-out FILE]\n"
           "                     [--param INDEX=VALUE ...] [--midi-notes \"ppq:note:velocity,...\"]\n"
           "       tidewell-host PLUGIN --soak [SECONDS] [--seed N] [--rate R] [--block N] [--bpm B] [--state-in FILE]\n"
           "       tidewell-host PLUGIN --restore-check [ROUNDS] [--seed N] [--block N]\n"
           "       tidewell-host PLUGIN --editor [--state-in FILE] [--scale PERCENT] [--in IN.wav [--bpm B] [--play|--stop]]\n"
           "                     [--block N] [--actions SCRIPT] [--shot OUT.png] [--state-out FILE]\n"
           "PLUGIN is a VST3 bundle (.vst3) or a VST plug-in (.so).\n"
           "--soak renders SECONDS (default 600) of generated audio, a pad and a kick on the side-chain,\n"
           "as fast as it can, with random automation of every parameter, random MIDI notes and random\n"
           "block sizes up to --block. It saves the state every few seconds and restores a saved one now\n"
           "and then, between blocks and from the message thread while blocks run. It fails on a NaN,\n"
           "infinite or denormal output sample, on an output peak above twice the input peak, and when a\n"
           "fresh instance restored from a saved state does not continue sample for sample as the saved\n"
           "one. --seed (default 1) picks the automation and notes;\n"
           "--rate defaults to 48000 here.\n"
           "--restore-check runs ROUNDS (default 5) of a validator's state test from a thread of its own:\n"
           "random parameter values, save, other random values, restore, and every parameter read at once\n"
           "must be within 0.1 of what the restored state gives; every other restore holds the message\n"
           "manager's lock. --seed (default 1) picks the values.\n"
           "--editor opens the plug-in's editor in a window at the top left of the screen (a display is\n"
           "needed: run it under xvfb-run -s \"-screen 0 1024x768x24\"). --scale is the host's scale factor\n"
           "(default 100). With --in the file loops through the plug-in on an audio thread, at the pace of\n"
           "a sound card, while the window is open. --actions plays a script of one action a line, with\n"
           "editor coordinates at 100 % whatever the zoom, through the X server as a real mouse and\n"
           "keyboard would:\n"
           "  move X Y | press X Y [left|middle|right] | release X Y [button] | click X Y [button]\n"
           "  doubleclick X Y [button] | drag X1 Y1 X2 Y2 [STEPS] | wheel X Y NOTCHES | key KEY[+KEY...]\n"
           "  wait MS | shot FILE.png\n"
           "Nothing is played before the editor's start-up and a few of its 50 ms ticks are over; --shot\n"
           "takes a PNG snapshot after the script. The window then closes, the audio stops and --state-out\n"
           "saves the state. Any failure exits non-zero with a message.\n";
}
