/*
 * Keeps one slot of the shared table claimed for this instance and copies the two values found
 * there into atomics that the audio thread can read. The constructor maps the region, the first
 * refresh claims a slot, and later ones beat, or claim again after a loss, before they read.
 * Ownership means state `owned` together with the generation this client wrote, so a takeover by
 * another process is noticed by comparison. A client without a mapping or a slot stays usable and
 * reports 0.
 */
#include "audio/delays/PdcAutoFixTable.h"

#include "platform/CurrentProcess.h"

#include <algorithm>
#include <cstring>

namespace
{
// Writes `text` as UTF-8 into a fixed field: at most size - 1 bytes, never a
// partial character, NUL-padded to the end.
template <size_t size>
void writeText (char (&field)[size], const juce::String& text)
{
    const char* utf8 = text.toRawUTF8();
    size_t length = std::min (std::strlen (utf8), size - 1);
    // utf8[length] is the first byte cut off. While it is a continuation byte the cut lies inside
    // a character and moves back: for a 16-byte field, 14 ASCII letters and a two-byte character
    // start at 15 and end at 14.
    if (length < std::strlen (utf8))
        while (length > 0 && (((unsigned char) utf8[length]) & 0xC0) == 0x80)
            --length;

    std::memset (field, 0, size);
    std::memcpy (field, utf8, length);
}

juce::String makeInstanceId()
{
    return "i" + juce::Uuid().toString().substring (0, 8);
}
} // namespace

juce::String PdcAutoFixTable::defaultRegionName()
{
    return SharedMemoryRegion::localName ("DrovemarkPdcAutoFix" + juce::String (layoutVersion));
}

int32_t PdcAutoFixTable::maxValueFromPreference (const juce::String& text)
{
    // Nine digits at most keep the number within an int (999999999). "-5" and "1.5" fail the digit
    // test, and "0" passes it but still gives the default.
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || trimmed.length() > 9 || ! trimmed.containsOnly ("0123456789"))
        return defaultMaxValue;
    const int value = trimmed.getIntValue();
    return value > 0 ? value : defaultMaxValue;
}

std::unique_ptr<PdcAutoFixTable> PdcAutoFixTable::create (const juce::String& instanceName)
{
    return create (instanceName, Settings {});
}

std::unique_ptr<PdcAutoFixTable> PdcAutoFixTable::create (const juce::String& instanceName, const Settings& settings)
{
    // The result is never null: when the region cannot be opened, hasView is false and refresh
    // does nothing.
    std::unique_ptr<PdcAutoFixTable> table (new PdcAutoFixTable (instanceName, settings));
    table->refresh();
    return table;
}

// A negative bound becomes 0 because std::clamp in refresh needs its lower limit not to exceed the
// upper. The clock is kept by reference and must outlive the table.
PdcAutoFixTable::PdcAutoFixTable (const juce::String& instanceName, const Settings& settings)
    : clock (settings.clock != nullptr ? *settings.clock : SystemClock::system()),
      instanceId (makeInstanceId()),
      name (instanceName),
      maxValue (std::max (settings.maxValue, 0))
{
    open (settings.regionName.isNotEmpty() ? settings.regionName : defaultRegionName());
}

PdcAutoFixTable::~PdcAutoFixTable()
{
    release();
}

void PdcAutoFixTable::open (const juce::String& regionName)
{
    auto opened = SharedMemoryRegion::openOrCreate (regionName, regionSize);
    if (! opened->isOpen())
    {
        errorText = opened->getErrorText();
        return;
    }

    created = opened->wasCreated();
    region = std::move (opened);
    // Slot i starts at 64 + i * 256, so slot 4095 ends exactly at regionSize.
    slots = reinterpret_cast<PdcAutoFixSlot*> (static_cast<char*> (region->getData()) + headerSize);
}

void PdcAutoFixTable::refresh()
{
    if (slots == nullptr)
        return;

    const int64_t now = clock.millisecondsSince1970();
    if (slotIsOurs())
    {
        slot->heartbeat.store (now, std::memory_order_relaxed);
    }
    else
    {
        // The lost slot may belong to another process by now, so it is dropped without a write. If
        // no slot can be claimed the pointer stays null and the next refresh tries again.
        slot = nullptr;
        claimSlot (now);
    }

    const bool ours = slotIsOurs();

    int32_t a = 0;
    // The expiry is exclusive: a value valid until 5000 is used at 4999 and no longer at 5000.
    if (ours && clock.millisecondsSince1970() < slot->valueAValidUntil.load (std::memory_order_relaxed))
        a = slot->valueA.load (std::memory_order_relaxed);
    valueA.store (std::clamp (a, 0, maxValue), std::memory_order_relaxed);

    const int32_t b = ours ? slot->valueB.load (std::memory_order_relaxed) : 0;
    valueB.store (std::clamp (b, 0, maxValue), std::memory_order_relaxed);
}

void PdcAutoFixTable::release()
{
    // The state alone cannot tell this claim from a later one, since both read `owned`; the
    // generation can.
    if (slot != nullptr && slot->generation.load (std::memory_order_relaxed) == generation)
    {
        // Only from owned: a claimer that took the slot over since is left alone.
        int32_t expected = PdcAutoFixSlot::owned;
        slot->state.compare_exchange_strong (expected, PdcAutoFixSlot::free, std::memory_order_release,
                                             std::memory_order_relaxed);
    }

    // The pointers lead into the region, so they go before it is unmapped. A second call, such as
    // the destructor's, finds them null.
    slot = nullptr;
    slots = nullptr;
    region.reset();
    valueA.store (0, std::memory_order_relaxed);
    valueB.store (0, std::memory_order_relaxed);
}

bool PdcAutoFixTable::slotIsOurs() const noexcept
{
    return slot != nullptr
           && slot->state.load (std::memory_order_acquire) == PdcAutoFixSlot::owned
           && slot->generation.load (std::memory_order_relaxed) == generation;
}

// With now at 20000, a beat at 10001 is still alive and one at 10000 is stale.
bool PdcAutoFixTable::isStale (const PdcAutoFixSlot& candidate, int64_t now) noexcept
{
    // Written as a comparison so that a garbage heartbeat cannot overflow.
    return candidate.heartbeat.load (std::memory_order_relaxed) < now - heartbeatTimeoutMs;
}

void PdcAutoFixTable::claimSlot (int64_t now)
{
    // Free slots come first, so a stale one is taken over only when this pass claimed nothing. The
    // relaxed loads merely pick candidates; the exchange in tryClaim decides.
    for (int i = 0; i < slotCount; ++i)
        if (slots[i].state.load (std::memory_order_relaxed) == PdcAutoFixSlot::free
            && tryClaim (slots[i], PdcAutoFixSlot::free, now))
            return;

    // Stale slots are tested before they are locked, so that a live owner
    // never sees its slot leave state `owned`.
    for (int i = 0; i < slotCount; ++i)
        if (slots[i].state.load (std::memory_order_relaxed) == PdcAutoFixSlot::owned && isStale (slots[i], now)
            && tryClaim (slots[i], PdcAutoFixSlot::owned, now))
            return;
}

bool PdcAutoFixTable::tryClaim (PdcAutoFixSlot& candidate, int32_t expectedState, int64_t now)
{
    int32_t expected = expectedState;
    if (! candidate.state.compare_exchange_strong (expected, PdcAutoFixSlot::beingClaimed, std::memory_order_acquire,
                                                   std::memory_order_relaxed))
        return false;

    // Its owner may have beaten between the test and the lock.
    if (expectedState == PdcAutoFixSlot::owned && ! isStale (candidate, now))
    {
        // The generation is still untouched here, so the owner's check in slotIsOurs holds again.
        candidate.state.store (expectedState, std::memory_order_release);
        return false;
    }

    fill (candidate, now);
    // Published last and with release order, so whoever acquires `owned` also sees the filled
    // fields.
    candidate.state.store (PdcAutoFixSlot::owned, std::memory_order_release);
    slot = &candidate;
    return true;
}

// Runs only in state `beingClaimed`. A former owner that held generation 7 later finds 8 and knows
// the slot is gone.
void PdcAutoFixTable::fill (PdcAutoFixSlot& candidate, int64_t now)
{
    // Unsigned, so that the count wraps instead of overflowing.
    generation = (int32_t) ((uint32_t) candidate.generation.load (std::memory_order_relaxed) + 1u);
    candidate.generation.store (generation, std::memory_order_relaxed);

    writeText (candidate.instanceId, instanceId);
    writeText (candidate.instanceName, name);
    candidate.processId = CurrentProcess::id();
    candidate.heartbeat.store (now, std::memory_order_relaxed);
    // An expiry of 0 puts value A out of force. Value B has no expiry, so a former owner's offset
    // would stay in effect if it were not zeroed below.
    candidate.valueAValidUntil.store (0, std::memory_order_relaxed);
    candidate.valueA.store (0, std::memory_order_relaxed);
    candidate.reserved40 = 0;
    candidate.valueB.store (0, std::memory_order_relaxed);
    candidate.word48 = 1;
    candidate.word52 = 0;
    std::memset (candidate.reserved120, 0, sizeof (candidate.reserved120));
}
