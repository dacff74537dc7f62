#include "editor/update/UpdateCheck.h"

#include "framework/events/Event.h"
#include "framework/events/EventFactory.h"
#include "framework/preferences/PreferenceKeys.h"
#include "framework/preferences/Preferences.h"

#include <atomic>

namespace
{
constexpr juce::int64 intervalAfterSuccess = 48 * 60 * 60;
constexpr juce::int64 intervalAfterFailure = 30 * 60;
} // namespace

UpdateCheck::UpdateCheck (const ServiceProvider& provider, ConnectSettings connectSettings)
    : WebThread (provider, "UpdateCheck", std::move (connectSettings)),
      preferences (provider.getService<Preferences> (ServiceDomain::instance)),
      events (provider.getService<EventFactory> (ServiceDomain::instance))
{
    publish (preferences != nullptr ? preferences->get (PreferenceKeys::lastUpdateCheckMessage()) : juce::String());
}

UpdateCheck::~UpdateCheck()
{
    // The thread calls into this object: it must have ended before the
    // members go (the worker handler stops it first).
    stop (30000);
}

bool UpdateCheck::startOnce()
{
    if (started)
        return false;
    started = true;
    return start();
}

juce::String UpdateCheck::getMessage() const
{
    return *std::atomic_load (&message);
}

void UpdateCheck::publish (const juce::String& text)
{
    std::atomic_store (&message, std::shared_ptr<const juce::String> (std::make_shared<juce::String> (text)));
}

void UpdateCheck::run()
{
    if (! getSettings().isEnabled() || preferences == nullptr || shouldStop())
        return;

    const auto last = preferences->get (PreferenceKeys::lastUpdateCheck()).getLargeIntValue();
    const bool worked = preferences->get (PreferenceKeys::lastUpdateCheckWorked()) == "Y";
    const auto now = juce::Time::currentTimeMillis() / 1000;

    // A time in the future (a clock set back, a damaged value) would hold
    // every check off until the clock passes it: such a check is due.
    const auto elapsed = now - last;
    if (elapsed >= 0 && elapsed < (worked ? intervalAfterSuccess : intervalAfterFailure))
        return;

    preferences->set (PreferenceKeys::lastUpdateCheck(), juce::String (now));

    const auto result = request ("check_for_update", {});
    if (result.kind == WebThreadResult::aborted)
        return;

    const bool success = result.kind == WebThreadResult::success;
    preferences->set (PreferenceKeys::lastUpdateCheckWorked(), success ? "Y" : "N");

    if (success && result.text != getMessage() && ! shouldStop())
    {
        publish (result.text);
        preferences->set (PreferenceKeys::lastUpdateCheckMessage(), result.text);
        if (events != nullptr)
            events->post (ActionEvent (EventIds::newVersion), nullptr);
    }
}
