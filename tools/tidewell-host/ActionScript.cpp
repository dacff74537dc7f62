/*
 * Turns the text of an action script into a list of checked actions. Each line is stripped of its
 * comment, split into words and handed to parseLine(), which picks the verb and fills the fields
 * that verb uses; the others keep their defaults. The small parsers report bad input by returning
 * false, parseLine() answers that with the expected form, and parse() adds the line number. The
 * first wrong line ends the parse.
 */
#include "ActionScript.h"

#include <cmath>

namespace
{
using Kind = ActionScript::Action::Kind;

constexpr double maxCoordinate = 10000.0;
constexpr int maxWaitMs = 60 * 1000;
constexpr int maxDragSteps = 1000;
constexpr int maxNotches = 100;

// Accepts only a text that is a number as a whole: for "12px" strtod stops at the "p", short of
// the string's end. The empty text needs its own test, since there the start is also the end. The
// value is written even on failure.
bool parseCoordinate (const juce::String& text, double& value)
{
    const auto utf8 = text.toStdString();
    char* end = nullptr;
    value = std::strtod (utf8.c_str(), &end);
    return ! utf8.empty() && end == utf8.c_str() + utf8.size() && std::isfinite (value)
           && value >= 0.0 && value <= maxCoordinate;
}

bool parseWhole (const juce::String& text, int minimum, int maximum, int& value)
{
    // At most nine characters, so that the largest text, 999999999, still fits an int before the
    // range is checked.
    if (! text.containsOnly ("-0123456789") || text.isEmpty() || text.length() > 9)
        return false;
    value = text.getIntValue();
    return value >= minimum && value <= maximum;
}

// Leaves the point unchanged unless both words are valid.
bool parsePoint (const juce::StringArray& words, int first, juce::Point<double>& point)
{
    double x = 0.0, y = 0.0;
    if (! parseCoordinate (words[first], x) || ! parseCoordinate (words[first + 1], y))
        return false;
    point = { x, y };
    return true;
}

bool parseButton (const juce::String& word, int& button)
{
    // A StringArray gives an empty string for an index past its end, so an omitted button arrives
    // here as an empty word and means left.
    if (word.isEmpty() || word == "left") button = 1;
    else if (word == "middle")            button = 2;
    else if (word == "right")             button = 3;
    else return false;
    return true;
}

// Needs at least one word, which parse() ensures by skipping blank lines. On failure the action
// may be partly filled and must be dropped.
juce::Result parseLine (const juce::StringArray& words, ActionScript::Action& action)
{
    const auto& verb = words[0];
    const int count = words.size();
    auto fail = [&] (const juce::String& expected) { return juce::Result::fail ("expected \"" + expected + "\""); };

    if (verb == "move")
    {
        action.kind = Kind::move;
        return count == 3 && parsePoint (words, 1, action.from) ? juce::Result::ok() : fail ("move X Y");
    }
    if (verb == "press" || verb == "release" || verb == "click" || verb == "doubleclick")
    {
        action.kind = verb == "press" ? Kind::press : verb == "release" ? Kind::release
                    : verb == "click" ? Kind::click : Kind::doubleClick;
        return (count == 3 || count == 4) && parsePoint (words, 1, action.from) && parseButton (words[3], action.button)
                   ? juce::Result::ok() : fail (verb + " X Y [left|middle|right]");
    }
    if (verb == "drag")
    {
        action.kind = Kind::drag;
        // With five words the steps are not parsed and keep the default of the action.
        return (count == 5 || count == 6) && parsePoint (words, 1, action.from) && parsePoint (words, 3, action.to)
               && (count == 5 || parseWhole (words[5], 1, maxDragSteps, action.steps))
                   ? juce::Result::ok() : fail ("drag X1 Y1 X2 Y2 [STEPS from 1 to 1000]");
    }
    if (verb == "wheel")
    {
        action.kind = Kind::wheel;
        return count == 4 && parsePoint (words, 1, action.from) && parseWhole (words[3], -maxNotches, maxNotches, action.notches)
               && action.notches != 0
                   ? juce::Result::ok() : fail ("wheel X Y NOTCHES (-100 to 100, not 0)");
    }
    if (verb == "key")
    {
        action.kind = Kind::key;
        // "ctrl+z" becomes "ctrl", "z" in that order. Empty parts are removed, so a lone "+"
        // leaves no key and is refused.
        action.keys = juce::StringArray::fromTokens (words[1], "+", "");
        action.keys.removeEmptyStrings();
        return count == 2 && ! action.keys.isEmpty() ? juce::Result::ok() : fail ("key KEY[+KEY...]");
    }
    if (verb == "wait")
    {
        action.kind = Kind::wait;
        return count == 2 && parseWhole (words[1], 0, maxWaitMs, action.milliseconds)
                   ? juce::Result::ok() : fail ("wait MILLISECONDS (up to 60000)");
    }
    if (verb == "shot")
    {
        action.kind = Kind::shot;
        if (count != 2 || ! words[1].endsWithIgnoreCase (".png"))
            return fail ("shot FILE.png");
        action.file = juce::File::getCurrentWorkingDirectory().getChildFile (words[1]);
        return juce::Result::ok();
    }
    return juce::Result::fail ("unknown action \"" + verb + "\"");
}
} // namespace

juce::Result ActionScript::parse (const juce::String& text, ActionScript& result)
{
    // Actions of an earlier parse are dropped first. After a failure the result still holds the
    // actions before the wrong line, so callers must check the returned result before using it.
    result = ActionScript {};
    const auto lines = juce::StringArray::fromLines (text);

    for (int i = 0; i < lines.size(); ++i)
    {
        // The comment is cut before trimming, so a line with only a comment counts as blank. A "#"
        // starts a comment anywhere, even inside a file name.
        const auto content = lines[i].upToFirstOccurrenceOf ("#", false, false).trim();
        if (content.isEmpty())
            continue;

        auto words = juce::StringArray::fromTokens (content, " \t", "");
        words.removeEmptyStrings();

        Action action;
        // Blank and comment lines count too, so the number matches what a text editor shows.
        action.line = i + 1;
        if (auto r = parseLine (words, action); r.failed())
            return juce::Result::fail ("action script line " + juce::String (i + 1) + ": " + r.getErrorMessage()
                                       + ", got \"" + content + "\"");
        result.actions.push_back (action);
    }
    return juce::Result::ok();
}

juce::Result ActionScript::load (const juce::File& file, ActionScript& result)
{
    if (! file.existsAsFile())
        return juce::Result::fail ("action script not found: " + file.getFullPathName());
    // Checked before loading, so that a wrongly chosen large file is never read into memory.
    if (file.getSize() > 1024 * 1024)
        return juce::Result::fail ("action script larger than 1 MB: " + file.getFullPathName());
    return parse (file.loadFileAsString(), result);
}
