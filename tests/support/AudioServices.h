#pragma once

#include "audio/math/AudioMath.h"
#include "framework/services/ServiceProvider.h"

#include <memory>

// A registry holding only AudioMath at a chosen sample rate, for testing
// single nodes. Declare it before the nodes: they look AudioMath up when
// they are constructed.
struct AudioServices
{
    explicit AudioServices (double sampleRate = 48000.0, int blockSize = 512)
    {
        provider.fillServiceOwned (ServiceDomain::instance, std::make_unique<AudioMath> (provider));
        math().setSampleRate (sampleRate, blockSize);
        math().reset();
    }

    AudioMath& math() const { return *provider.getService<AudioMath> (ServiceDomain::instance); }

    ServiceProvider provider;
};
