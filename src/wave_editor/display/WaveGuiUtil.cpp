#include "wave_editor/display/WaveGuiUtil.h"

#include "framework/events/EventFactory.h"
#include "plugin_state/clipboard/WaveClipboard.h"
#include "ui/lookandfeel/DmLookAndFeel.h"

#include <algorithm>
#include <cmath>

WaveGuiUtil::WaveGuiUtil (Setup setup)
    : ServiceProviderCarrier (setup.provider),
      margins (setup.margins),
      mouseInsets (setup.mouseInsets),
      popupClosed (std::move (setup.popupClosed)),
      clipboard (setup.provider.getService<WaveClipboard> (ServiceDomain::instance)),
      wave (setup.wave),
      control (setup.control),
      lookAndFeel (setup.lookAndFeel != nullptr ? setup.lookAndFeel : setup.provider.getService<DmLookAndFeel> (ServiceDomain::editor)),
      eventFactory (setup.provider.getService<EventFactory> (ServiceDomain::editor))
{
}

WaveGuiUtil::~WaveGuiUtil()
{
    popupClosed = nullptr;
}

int WaveGuiUtil::getAreaWidth() const
{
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
    const auto value = (float) (margins.top - py) / ((float) getAreaHeight() * 0.5f) + 1.0f;
    return std::clamp (value, -1.0f, 1.0f);
}

int WaveGuiUtil::pixelToValueX (int px) const
{
    const auto x = ((long long) (px - margins.left) * cycle) / getAreaWidth();
    return (int) std::clamp<long long> (x, 0, cycle);
}

bool WaveGuiUtil::isInsideInsets (juce::Point<int> p) const
{
    return mouseInsets.left <= p.x && p.x < control.getWidth() - mouseInsets.right
        && mouseInsets.top <= p.y && p.y < control.getHeight() - mouseInsets.bottom;
}

void WaveGuiUtil::showNormalCursor()
{
    control.setMouseCursor (juce::MouseCursor::NormalCursor);
    juce::Desktop::getInstance().getMainMouseSource().showMouseCursor (juce::MouseCursor::NormalCursor);
}

void WaveGuiUtil::moveMouseTo (juce::Point<int> position)
{
    juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (control.localPointToGlobal (position).toFloat());
}

juce::Point<int> WaveGuiUtil::getPointerPosition() const
{
    if (pointerPosition)
        return pointerPosition();

    return control.getLocalPoint (nullptr, juce::Desktop::getInstance().getMainMouseSource().getScreenPosition()).roundToInt();
}

void WaveGuiUtil::postHint (const juce::String& text) const
{
    if (eventFactory != nullptr)
        eventFactory->postStringEvent (hintEventId, text);
}

juce::String WaveGuiUtil::formatText (const juce::String& id, const TextValues& values) const
{
    return textFormatter ? textFormatter (id, values) : id;
}
