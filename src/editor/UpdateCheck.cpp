#include "editor/UpdateCheck.h"

#include "framework/preferences/PreferenceKeys.h"
#include "framework/preferences/Preferences.h"

UpdateCheck::UpdateCheck (const ServiceProvider& provider)
    : Worker (provider, "UpdateCheck"),
      preferences (provider.getService<Preferences> (ServiceDomain::instance))
{
}

UpdateCheck::~UpdateCheck()
{
    // The thread calls into this object: it must have ended before the
    // members go (the worker handler stops it first).
    stop (30000);
}

juce::String UpdateCheck::getLastMessage() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return lastMessage;
}

void UpdateCheck::run()
{
    if (preferences == nullptr || shouldStop())
        return;

    const auto message = preferences->get (PreferenceKeys::lastUpdateCheckMessage());
    const std::lock_guard<std::mutex> guard (lock);
    lastMessage = message;
}
