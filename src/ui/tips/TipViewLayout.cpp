/*
 * Places the tip's text and its two gradient edges, and moves them over time when the text is
 * wider than the owner. layoutElements either puts the text at rest or builds a list of timed
 * phases that make up one cycle. The timer then calls tick, which turns clock time into a position
 * in that cycle and asks the current phase for its values; apply writes them to the elements. A
 * position of -1 means at rest.
 */
#include "ui/tips/TipViewLayout.h"

#include "ui/controls/CompositeControl.h"
#include "ui/style/ElementAttributes.h"

namespace
{
const ElementId backId ("BACK_ELEMENT"), textId ("TEXT_ELEMENT"), leftId ("LEFT_GRADIENT_ELEMENT"),
    rightId ("RIGHT_GRADIENT_ELEMENT");
} // namespace

TipViewLayout::TipViewLayout (Clock clockToUse)
    : clock (clockToUse ? std::move (clockToUse) : Clock ([] { return (juce::int64) juce::Time::currentTimeMillis(); }))
{
    startTimer (17);
}

TipViewLayout::~TipViewLayout()
{
    stopTimer();
}

void TipViewLayout::layoutElements()
{
    auto* view = getOwner();
    if (view == nullptr)
        return;

    const auto& style = view->selectedStyle();
    if (const auto* b = style.find (TipViewAttributes::BLEND_WIDTH))
        blend = *b;
    if (const auto* m = style.find (TipViewAttributes::MILLISECONDS_PER_PIXEL))
    {
        // A period below 1 ms would stall the timer and divide by zero.
        const auto value = std::max (1, (int) *m);
        if (value != msPerPixel)
        {
            msPerPixel = value;
            startTimer (msPerPixel);
        }
    }
    // Cleared before the text is measured, so that without a size tick finds no phases and stays
    // idle.
    phases.clear();

    const auto size = preferredSizeOf (textId);
    if (! size.has_value())
        return;

    const auto w = size->width, h = size->height;
    const auto bounds = ownerBounds();
    const auto W = bounds.getWidth(), H = bounds.getHeight();
    const auto* j = style.find (TipViewAttributes::JUSTIFICATION);
    const auto flags = (j != nullptr ? *j : juce::Justification (36)).getFlags();

    auto x = W - w;
    if ((flags & juce::Justification::horizontallyCentred) != 0)
        x /= 2;
    else if ((flags & juce::Justification::right) == 0)
        x = 0;
    auto y = H - h;
    if ((flags & juce::Justification::verticallyCentred) != 0)
        y /= 2;
    else if ((flags & juce::Justification::bottom) == 0)
        y = 0;

    if (W >= w)
    {
        textRect = { x, y, w, h };
        // A fitting text has no fade at either edge, also when it replaces
        // a scrolling one.
        positions = { 0, 0, 0 };
        // Set before apply, which keeps the justified x only while position is negative.
        position = -1;
        apply();
        return;
    }

    textRect = { 0, y, w, h };
    overflow = w - W;
    position = 0;
    positions = { 0, 0, blend };
    apply();

    const auto* d = style.find (TipViewAttributes::SCROLL_DELAY);
    const auto delay = d != nullptr ? std::max (0, (int) *d) : 1500;
    const auto b = blend, m = msPerPixel, o = overflow;
    // With W 100, w 130, blend 15, 17 ms per pixel and a delay of 1500, the phases last 1500, 255,
    // 255, 510, 255 and 1500 ms, a cycle of 4275.
    int t = 0;
    const auto add = [&] (int duration, std::function<Positions (int)> f)
    {
        phases.push_back ({ t, t + duration, std::move (f) });
        t += duration;
    };
    add (delay, [b] (int) { return Positions { 0, 0, b }; });
    add (m * b, [b, m] (int time) { return Positions { 0, time / m + 1, b }; });
    add (m * b, [b] (int) { return Positions { 0, b, b }; });
    add (m * o, [b, m] (int time) { return Positions { -(time / m) - 1, b, b }; });
    add (m * b, [b, m, o] (int time) { return Positions { -o, b, b - time / m }; });
    add (delay, [b, o] (int) { return Positions { -o, b, 0 }; });

    cycle = t;
    phaseIndex = 0;
    lastTick = clock();
}

void TipViewLayout::tick()
{
    if (position < 0 || cycle <= 0 || phases.empty())
        return;

    const auto now = clock();
    if (now == lastTick)
        return;
    // Elapsed time wraps round the cycle, so a late timer skips ahead instead of slowing the
    // scroll. A clock set back leaves a negative remainder, lifted by one cycle: 100 - 400 in a
    // cycle of 4275 becomes 3975.
    position = (int) ((position + (now - lastTick)) % cycle);
    if (position < 0)
        position += cycle;
    lastTick = now;

    for (size_t guard = 0; guard < phases.size(); ++guard)
    {
        const auto& p = phases[(size_t) phaseIndex];
        if (position >= p.start && position < p.end)
            break;
        // The search goes round once at most. A phase of zero length, as with a delay of 0, holds
        // no position and is passed over.
        phaseIndex = (phaseIndex + 1) % (int) phases.size();
    }

    const auto& phase = phases[(size_t) phaseIndex];
    const auto next = phase.positions (position - phase.start);
    if (next != positions)
    {
        positions = next;
        apply();
    }
}

void TipViewLayout::apply()
{
    auto rect = textRect;
    if (position >= 0)
        rect.setX (positions.offset);
    setElementBounds (backId, rect);
    setElementBounds (textId, rect);

    const auto W = ownerBounds().getWidth();
    // At width 0 the left gradient ends at the left edge and the right one begins at W, both out
    // of view; growing widths slide them in.
    setElementBounds (leftId, { positions.leftGradient - blend, textRect.getY(), blend > 0 ? blend : 0, textRect.getHeight() });
    setElementBounds (rightId, { W - positions.rightGradient, textRect.getY(), blend > 0 ? blend : 0, textRect.getHeight() });
}
