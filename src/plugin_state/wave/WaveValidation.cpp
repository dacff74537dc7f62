/*
 * Checks points coming from outside against the limits for position, level, hardness and count.
 * Both list functions rest on describeProblem, which returns the first broken rule of a point as
 * text and an empty text for a good one. validatePoints refuses the whole list with one message,
 * while sanitisePoints keeps the good points and warns about the rest.
 */
#include "plugin_state/wave/WaveValidation.h"

#include <algorithm>
#include <cmath>

namespace
{
juce::String pointLabel (size_t index)
{
    return "Wave point " + juce::String ((int) index + 1);
}
} // namespace

juce::String WaveValidation::describeProblem (const WavePoint& point)
{
    if (point.x < WavePoint::minX || point.x > WavePoint::maxX)
        return "position " + juce::String (point.x) + " is outside " + juce::String (WavePoint::minX)
               + " to " + juce::String (WavePoint::maxX);

    // This has to come before the range test, since NaN is neither below -1 nor above 1 and would
    // pass it.
    if (! std::isfinite (point.y))
        return "level is not a number";

    if (point.y < WavePoint::minY || point.y > WavePoint::maxY)
        return "level " + juce::String (point.y) + " is outside -1 to 1";

    if (point.factor < WavePoint::minFactor || point.factor > WavePoint::maxFactor)
        return "hardness " + juce::String (point.factor) + " is outside " + juce::String (WavePoint::minFactor)
               + " to " + juce::String (WavePoint::maxFactor);

    return {};
}

juce::Result WaveValidation::validatePoints (const std::vector<WavePoint>& points)
{
    juce::String first;
    int problems = 0;

    // Too many points count as one problem and take the first place in the message. Eleven points
    // of which two are bad give three problems, so the text ends in "(and 2 more problems)."
    if (points.size() > (size_t) maxPoints)
    {
        first = "The wave has " + juce::String ((int) points.size()) + " points; a wave holds at most "
                + juce::String (maxPoints);
        ++problems;
    }

    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto problem = describeProblem (points[i]);

        if (problem.isEmpty())
            continue;

        if (problems == 0)
            first = pointLabel (i) + ": " + problem;

        ++problems;
    }

    if (problems == 0)
        return juce::Result::ok();

    if (problems > 1)
        first << " (and " << (problems - 1) << (problems == 2 ? " more problem)" : " more problems)");

    return juce::Result::fail (first + ".");
}

WaveValidation::Sanitised WaveValidation::sanitisePoints (const std::vector<WavePoint>& points)
{
    Sanitised result;
    // The cut comes before the checks, so a bad point among the first ten is not made up for by a
    // later one: 12 points with the third one bad leave 9 points and two warnings.
    const size_t considered = std::min (points.size(), (size_t) maxPoints);

    for (size_t i = 0; i < considered; ++i)
    {
        const auto problem = describeProblem (points[i]);

        if (problem.isEmpty())
            result.points.push_back (points[i]);
        else
            result.warnings.add (pointLabel (i) + " was left out: " + problem + ".");
    }

    if (points.size() > considered)
        result.warnings.add ("Points after the " + juce::String (maxPoints) + "th were left out ("
                             + juce::String ((int) (points.size() - considered)) + " of them).");

    return result;
}
