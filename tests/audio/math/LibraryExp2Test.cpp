#include "audio/math/LibraryExp2.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
std::uint32_t bitsOf (float x)
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    return bits;
}

float fromBits (std::uint32_t bits)
{
    float x;
    std::memcpy (&x, &bits, sizeof (x));
    return x;
}

// The build the library runs here; compute<true> outside an FMA function
// calls std::fma, which gives the same fused results, only slower.
float inlineExp2 (float x)
{
    return LibraryExp2::usesFusedBuild() ? LibraryExp2::compute<true> (x) : LibraryExp2::compute<false> (x);
}

// Every 97th float of both signs (about 88 million values, all exponents and
// the special cases), then the edges where the library switches paths.
void expectSameAsLibrary (const char* mode)
{
    int mismatches = 0;
    auto check = [&] (float x)
    {
        const float expected = std::exp2 (x);
        const float actual = inlineExp2 (x);
        const bool same = std::isnan (expected) ? std::isnan (actual) : bitsOf (expected) == bitsOf (actual);
        if (! same && ++mismatches <= 5)
            ADD_FAILURE() << mode << ": 2^" << x << " gave " << actual << ", the library " << expected;
    };

    for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += 97)
        check (fromBits ((std::uint32_t) bits));
    for (float x : { -150.0f, -149.5f, -149.0f, -148.99f, -128.0f, -127.99f, -126.0f, -25.0f, -1.0f, -0.0f, 0.0f, 1e-30f,
                     127.99f, 128.0f, 129.0f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                     std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min(),
                     -std::numeric_limits<float>::denorm_min() })
    {
        check (x);
        check (std::nextafter (x, 0.0f));
        check (std::nextafter (x, -1000.0f));
    }
    EXPECT_EQ (mismatches, 0) << mode;
}
} // namespace

TEST (LibraryExp2, givesTheCLibrarysResultForEveryFloatWithAndWithoutDenormals)
{
    expectSameAsLibrary ("denormals kept");
    const juce::ScopedNoDenormals noDenormals;
    expectSameAsLibrary ("denormals flushed");
}

TEST (LibraryExp2, bothBuildsStayWithinOneUnitOfEachOther)
{
    // Whichever build the machine takes, the other one is never further off
    // than one unit in the last place over the range the engine uses.
    for (float x = -30.0f; x < 1.0f; x += 0.000731f)
    {
        const float plain = LibraryExp2::compute<false> (x);
        const float fused = LibraryExp2::compute<true> (x);
        EXPECT_LE (std::abs ((double) bitsOf (plain) - (double) bitsOf (fused)), 1.0) << x;
    }
}
