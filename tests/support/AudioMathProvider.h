#pragma once

#include "audio/AudioMath.h"
#include "framework/ServiceProvider.h"

#include <memory>

// A registry holding only an AudioMath at the given rate, for testing nodes
// on their own.
struct AudioMathProvider
{
    explicit AudioMathProvider (double rate, int blockSize = 512)
    {
        provider.fillServiceOwned (ServiceDomain::instance, std::make_unique<AudioMath> (provider));
        math().setSampleRate (rate, blockSize);
    }

    AudioMath& math() const { return *provider.getService<AudioMath> (ServiceDomain::instance); }

    ServiceProvider provider;
};
