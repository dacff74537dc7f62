/*
 * Converts between wave coordinates and the control's pixels, and gives the control access to the
 * mouse, hints and texts. Positions run from 0 to cycle left to right and levels from 1 to -1 top
 * to bottom, both mapped onto the control less its margins. The control's size is read at every
 * call, so results follow a resize without an update step.
 */
#include "wave_editor/display/WaveGuiUtil.h"

#include "editor/text/Texts.h"
#include "framework/events/EventFactory.h"
#include "plugin_state/clipboard/WaveClipboard.h"
#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/services/DesktopMouse.h"

#include <algorithm>
#include <cmath>

namespace
{
DmMouse& mouseOf (const ServiceProvider& provider)
{
    // An editor without its own mouse service shares the desktop one, so the caller gets a usable
    // reference either way.
    auto* editorMouse = provider.getService<DmMouse> (ServiceDomain::editor);
    return editorMouse != nullptr ? *editorMouse : DesktopMouse::shared();
}
} // namespace

WaveGuiUtil::WaveGuiUtil (Setup setup)
    : ServiceProviderCarrier (setup.provider),
      margins (setup.margins),
      mouseInsets (setup.mouseInsets),
      popupClosed (std::move (setup.popupClosed)),
      clipboard (setup.provider.getService<WaveClipboard> (ServiceDomain::instance)),
      wave (setup.wave),
      control (setup.control),
      lookAndFeel (setup.lookAndFeel != nullptr ? setup.lookAndFeel : setup.provider.getService<DmLookAndFeel> (ServiceDomain::editor)),
      eventFactory (setup.provider.getService<EventFactory> (ServiceDomain::editor)),
      mouse (mouseOf (setup.provider))
{
}

WaveGuiUtil::~WaveGuiUtil()
{
    popupClosed = nullptr;
}

int WaveGuiUtil::getAreaWidth() const
{
    // At least 1 even when the margins use up the width, because pixelToValueX divides by it.
    return std::max (1, control.getWidth() - margins.left - margins.right);
}

int WaveGuiUtil::getAreaHeight() const
{
    return std::max (1, control.getHeight() - margins.top - margins.bottom);
}

juce::Point<int> WaveGuiUtil::pointToPixel (const WavePoint& point) const
{
    const auto w = (float) getAreaWidth();
    const auto h = (float) getAreaHeight();
    return { (int) std::round (w * (float) point.x / (float) cycle + (float) margins.left),
             (int) std::round (h * (0.5f - point.y / 2.0f) + (float) margins.top) };
}

float WaveGuiUtil::pixelToValueY (int py) const
{
    // With a top margin of 10 and an area 200 high, pixel 10 gives 1, pixel 110 gives 0 and pixel
    // 210 gives -1; pixels further out are clamped.
    const auto value = (float) (margins.top - py) / ((float) getAreaHeight() * 0.5f) + 1.0f;
    return std::clamp (value, -1.0f, 1.0f);
}

int WaveGuiUtil::pixelToValueX (int px) const
{
    // Multiplied in 64 bits before dividing, which keeps the precision and avoids overflow. In an
    // area 400 wide, 100 pixels past the margin gives a quarter of cycle. The upper clamp is cycle
    // itself, not cycle - 1.
    const auto x = ((long long) (px - margins.left) * cycle) / getAreaWidth();
    return (int) std::clamp<long long> (x, 0, cycle);
}

int WaveGuiUtil::positionToPixelX (int position) const
{
    return (int) std::round ((float) position * (float) getAreaWidth() / (float) cycle + (float) margins.left);
}

bool WaveGuiUtil::isInsideInsets (juce::Point<int> p) const
{
    // The right and bottom limits are exclusive: at width 100 with a right inset of 5, x = 94 is
    // inside and 95 is not.
    return mouseInsets.left <= p.x && p.x < control.getWidth() - mouseInsets.right
        && mouseInsets.top <= p.y && p.y < control.getHeight() - mouseInsets.bottom;
}

void WaveGuiUtil::showNormalCursor()
{
    control.setMouseCursor (juce::MouseCursor::NormalCursor);
    mouse.showCursor (juce::MouseCursor::NormalCursor);
}

void WaveGuiUtil::moveMouseTo (juce::Point<int> position)
{
    mouse.setScreenPosition (control.localPointToGlobal (position).toFloat());
}

juce::Point<int> WaveGuiUtil::getPointerPosition() const
{
    return control.getLocalPoint (nullptr, mouse.getScreenPosition()).roundToInt();
}

juce::ModifierKeys WaveGuiUtil::getHeldModifiers() const
{
    const auto keys = mouse.getHeldKeys();
    // Carries only these three keys; mouse button flags are never set in the result.
    return juce::ModifierKeys ((keys.shift ? juce::ModifierKeys::shiftModifier : 0)
                               | (keys.control ? juce::ModifierKeys::ctrlModifier : 0)
                               | (keys.alt ? juce::ModifierKeys::altModifier : 0));
}

void WaveGuiUtil::postHint (const juce::String& text) const
{
    // Without an event factory the hint is dropped.
    if (eventFactory != nullptr)
        eventFactory->postStringEvent (hintEventId, text);
}

juce::String WaveGuiUtil::formatText (const juce::String& id, const TextValues& values) const
{
    // A set formatter answers for every id, so the text list is not searched. An id found in
    // neither comes back unchanged as the text.
    if (textFormatter)
        return textFormatter (id, values);

    for (auto* text : Texts::getInstance().getTexts())
        if (text->getId() == id)
            return text->format (values);

    return id;
}
