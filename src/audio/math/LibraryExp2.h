#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// Single-precision 2^x that returns what the system's C library (glibc 2.28
// and later) returns for every float, NaN and infinities included, but inline,
// so that a loop whose samples wait on it does not pay a call and the register
// spills around it. The library computes in double: x = k/32 + r with
// |r| <= 1/64, 2^(k/32) from a 32-entry table and 2^r from a cubic, rounded
// once to float. It picks a build with fused multiply-adds when the processor
// has FMA and AVX2; `Fused` is that choice (see usesFusedBuild). The fused
// form needs its caller to be compiled for FMA, where std::fma is one
// instruction.
namespace LibraryExp2
{
namespace detail
{
// tab[i] = bits of 2^(i/32) minus i << 47, so that adding k << 47 puts k / 32
// into the exponent.
inline constexpr std::uint64_t table[32] {
    0x3ff0000000000000, 0x3fefd9b0d3158574, 0x3fefb5586cf9890f, 0x3fef9301d0125b51, 0x3fef72b83c7d517b, 0x3fef54873168b9aa,
    0x3fef387a6e756238, 0x3fef1e9df51fdee1, 0x3fef06fe0a31b715, 0x3feef1a7373aa9cb, 0x3feedea64c123422, 0x3feece086061892d,
    0x3feebfdad5362a27, 0x3feeb42b569d4f82, 0x3feeab07dd485429, 0x3feea47eb03a5585, 0x3feea09e667f3bcd, 0x3fee9f75e8ec5f74,
    0x3feea11473eb0187, 0x3feea589994cce13, 0x3feeace5422aa0db, 0x3feeb737b0cdc5e5, 0x3feec49182a3f090, 0x3feed503b23e255d,
    0x3feee89f995ad3ad, 0x3feeff76f2fb5e47, 0x3fef199bdd85529c, 0x3fef3720dcef9069, 0x3fef5818dcfba487, 0x3fef7c97337b9b5f,
    0x3fefa4afa2a490da, 0x3fefd0765b6e4540,
};

inline double fromBits (std::uint64_t bits) noexcept
{
    double d;
    std::memcpy (&d, &bits, sizeof (d));
    return d;
}

inline std::uint64_t toBits (double d) noexcept
{
    std::uint64_t bits;
    std::memcpy (&bits, &d, sizeof (bits));
    return bits;
}
} // namespace detail

// Whether the C library runs its fused build on this processor.
inline bool usesFusedBuild() noexcept
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    // May run from static initialisers, before the compiler's own.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("fma") && __builtin_cpu_supports ("avx2");
#else
    return false;
#endif
}

template <bool Fused>
inline __attribute__ ((always_inline)) float compute (float x) noexcept
{
    // The library's special cases: at or below -150 it returns 0, at or above
    // 128 infinity, in between denormals. Held to [-150, 128] the main path
    // below rounds to the same results; a NaN stays NaN (the comparisons are
    // false for it).
    if (x < -150.0f)
        x = -150.0f;
    if (x > 128.0f)
        x = 128.0f;

    constexpr double shift = 0x1.8p+52 / 32.0;
    const double c0 = detail::fromBits (0x3fac6af84b912394);
    const double c1 = detail::fromBits (0x3fcebfce50fac4f3);
    const double c2 = detail::fromBits (0x3fe62e42ff0c52d6);

    const double xd = (double) x;
    double kd = xd + shift;
    const std::uint64_t ki = detail::toBits (kd);
    kd -= shift;
    const double r = xd - kd;
    const double s = detail::fromBits (detail::table[ki % 32] + (ki << 47));

    double z, y;
    const double r2 = r * r;
    if constexpr (Fused)
    {
        z = std::fma (c0, r, c1);
        y = std::fma (c2, r, 1.0);
        y = std::fma (z, r2, y);
    }
    else
    {
        z = c0 * r + c1;
        y = c2 * r + 1.0;
        y = z * r2 + y;
    }
    return (float) (y * s);
}
} // namespace LibraryExp2
