/*
 * Tests a client that claims a slot in a shared-memory table, keeps it by heartbeats and reads two
 * values that another program writes there. The fixture maps the same memory a second time and so
 * plays both that program and the other owners, while a manual clock decides what has expired. A
 * client claims on creation, renews and reads on refresh, and frees its slot on release or
 * destruction. Later tests put the client inside a processor and watch its latency report, and the
 * last ones race several threads for slots and values.
 */
#include "audio/processor/AudioProcessorBase.h"
#include "audio/delays/PdcAutoFixTable.h"
#include "framework/factory/ProductFactory.h"
#include "support/ManualClock.h"
#include "support/RunConcurrently.h"
#include "support/ScopedSharedMemoryName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <set>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using Slot = PdcAutoFixSlot;

// So far ahead that a heartbeat or expiry set to it never grows old. Half the maximum leaves room
// for adding or subtracting clock times without overflow.
constexpr int64_t foreverFresh = std::numeric_limits<int64_t>::max() / 2;

// The table as the outside program sees it: a second mapping of the same
// shared memory, through which tests arrange slots and read what the client
// wrote.
class PdcAutoFixTableTest : public ::testing::Test
{
protected:
    std::unique_ptr<PdcAutoFixTable> makeClient (const juce::String& instanceName = "Tidewell 2")
    {
        return PdcAutoFixTable::create (instanceName, { name.name, &clock });
    }

    // Maps the table on first use, creating it if no client has. The order therefore matters: a
    // test that touches a slot before makeClient finds createdTable false, and one that makes its
    // client first finds it true.
    Slot& slot (int index)
    {
        if (outside == nullptr)
        {
            outside = SharedMemoryRegion::openOrCreate (name.name, PdcAutoFixTable::regionSize);
            EXPECT_TRUE (outside->isOpen()) << outside->getErrorText();
        }
        auto* slots = reinterpret_cast<Slot*> (static_cast<char*> (outside->getData()) + PdcAutoFixTable::headerSize);
        return slots[index];
    }

    // Gives the slot as raw bytes, for checks that must not depend on the struct's own field
    // names.
    unsigned char* bytesOf (int index) { return reinterpret_cast<unsigned char*> (&slot (index)); }

    // Reads by byte offset, so a field that moved or changed its size is noticed. The copy avoids
    // reading the bytes through a pointer of another type.
    template <typename T>
    T readAt (int index, size_t offset)
    {
        T value;
        std::memcpy (&value, bytesOf (index) + offset, sizeof (T));
        return value;
    }

    // Every slot owned by a live instance elsewhere, except those listed.
    void occupyAllBut (std::initializer_list<int> keepFree = {})
    {
        // The generation 5 and the value 777 are marks: a claim must raise the one to 6 and clear
        // the other. The state comes last, when the remaining fields are filled in.
        for (int i = 0; i < PdcAutoFixTable::slotCount; ++i)
        {
            slot (i).heartbeat = foreverFresh;
            slot (i).generation = 5;
            slot (i).valueA = 777;
            slot (i).valueAValidUntil = foreverFresh;
            slot (i).state = Slot::owned;
        }
        // Only the state changes, so a free slot still carries the marks of a former owner.
        for (int i : keepFree)
            slot (i).state = Slot::free;
    }

    // Members are destroyed in reverse order, so the second mapping closes before the name goes.
    // Clients are locals of the tests and end before the clock they point to.
    ScopedSharedMemoryName name;
    ManualClock clock;
    std::unique_ptr<SharedMemoryRegion> outside;
};
} // namespace

TEST_F (PdcAutoFixTableTest, claimWritesTheSlotLayout)
{
    // Garbage in every byte shows which ones the claim writes and which it leaves alone. The state
    // must then be set to free, or the slot could not be claimed in the ordinary way.
    std::memset (bytesOf (0), 0xAB, sizeof (Slot));
    slot (0).state = Slot::free;
    slot (0).generation = 41;

    auto client = makeClient ("Tidewell 2 (Velloran) 2.0.10, a name far longer than the field");
    ASSERT_EQ (client->getSlotIndex(), 0);
    EXPECT_FALSE (client->createdTable());

    // The offsets are spelled out because another program reads the same bytes. The claim has
    // marked the slot as owned and raised the generation from 41 to 42.
    EXPECT_EQ (readAt<int32_t> (0, 0), 2);
    EXPECT_EQ (readAt<int32_t> (0, 4), 42);
    EXPECT_EQ (readAt<uint64_t> (0, 8), (uint64_t) getpid());
    EXPECT_EQ (readAt<int64_t> (0, 16), clock.millisecondsSince1970());
    EXPECT_EQ (readAt<int64_t> (0, 24), 0);
    EXPECT_EQ (readAt<int32_t> (0, 32), 0);
    EXPECT_EQ (readAt<uint32_t> (0, 36), 0xABABABABu); // left as it was
    EXPECT_EQ (readAt<int32_t> (0, 40), 0);
    EXPECT_EQ (readAt<int32_t> (0, 44), 0);
    EXPECT_EQ (readAt<int32_t> (0, 48), 1);
    EXPECT_EQ (readAt<int32_t> (0, 52), 0);

    const auto* id = reinterpret_cast<const char*> (bytesOf (0) + 56);
    EXPECT_EQ (juce::String (id), client->getInstanceId());
    // The letter i and eight hexadecimal digits; the rest of the 16-byte field is filled with
    // zeros.
    EXPECT_EQ (client->getInstanceId().length(), 9);
    EXPECT_TRUE (client->getInstanceId().startsWith ("i"));
    EXPECT_TRUE (client->getInstanceId().substring (1).containsOnly ("0123456789abcdef"));
    for (size_t i = 9; i < 16; ++i)
        EXPECT_EQ (bytesOf (0)[56 + i], 0) << i;

    // The field has 48 bytes, so 47 characters of the name fit ahead of the closing zero.
    const auto* text = reinterpret_cast<const char*> (bytesOf (0) + 72);
    EXPECT_EQ (std::string (text), std::string ("Tidewell 2 (Velloran) 2.0.10, a name far longer"));
    EXPECT_EQ (bytesOf (0)[72 + 47], 0);

    for (size_t i = 120; i < 256; ++i)
        ASSERT_EQ (bytesOf (0)[i], 0) << i;
}

TEST_F (PdcAutoFixTableTest, instanceNamesAreNulPaddedAndCutAtWholeCharacters)
{
    // 46 bytes leave room for just one more before the closing zero: "x" fits, "xyz" is cut to
    // "x", and a two-byte character doesn't fit at all.
    const juce::String fortySix = juce::String::repeatedString ("n", 46);
    struct Case { juce::String name; std::string written; };
    const Case cases[] = {
        { "Tidewell 2", "Tidewell 2" },
        { "", "" },
        { fortySix + "x", (fortySix + "x").toStdString() },
        { fortySix + "xyz", (fortySix + "x").toStdString() },
        // A two-byte character that would straddle the limit is dropped whole.
        { fortySix + juce::String::fromUTF8 ("\xc3\xa9"), fortySix.toStdString() },
    };

    // Each client is destroyed at the end of its round and frees slot 0, which the next one then
    // claims.
    for (const auto& c : cases)
    {
        // Garbage again, so that zeros found behind the name must come from this claim and not
        // from the round before.
        std::memset (bytesOf (0) + 72, 0xAB, 48);
        auto client = makeClient (c.name);
        ASSERT_EQ (client->getSlotIndex(), 0);
        const auto* field = reinterpret_cast<const char*> (bytesOf (0) + 72);
        EXPECT_EQ (std::string (field), c.written);
        for (size_t i = c.written.size(); i < 48; ++i)
            ASSERT_EQ (field[i], 0) << c.name << " at " << i;
    }
}

TEST_F (PdcAutoFixTableTest, valueAIsReadOnlyBeforeItsExpiryAndNeverNegative)
{
    auto client = makeClient();
    ASSERT_EQ (client->getSlotIndex(), 0);

    struct Case { int64_t validFor; int32_t value; int expected; };
    const Case cases[] = {
        { -1, 300, 0 },    // expired
        { 0, 300, 0 },     // expires now
        { 1, 300, 300 },
        { 60000, 480, 480 },
        { 60000, -5, 0 },
        { 60000, 0, 0 },
    };

    for (const auto& c : cases)
    {
        slot (0).valueA = c.value;
        slot (0).valueAValidUntil = clock.millisecondsSince1970() + c.validFor;
        // The getters are checked only after a refresh, which is what picks up changes to the slot
        // and the clock.
        client->refresh();
        EXPECT_EQ (client->getValueA(), c.expected) << c.value << " valid for " << c.validFor;
    }

    // A valid value stops counting once its time has passed.
    slot (0).valueA = 256;
    slot (0).valueAValidUntil = clock.millisecondsSince1970() + 1000;
    client->refresh();
    EXPECT_EQ (client->getValueA(), 256);
    // Lands exactly on the expiry time, which already counts as too late.
    clock.advance (1000);
    client->refresh();
    EXPECT_EQ (client->getValueA(), 0);
}

TEST_F (PdcAutoFixTableTest, valueBIsReadAsWrittenButNeverNegative)
{
    auto client = makeClient();
    ASSERT_EQ (client->getSlotIndex(), 0);

    // Value B has no expiry, so no time is set here. The smallest int32 has no positive
    // counterpart and must become 0 like the other negatives.
    struct Case { int32_t value; int expected; };
    const Case cases[] = { { 64, 64 }, { 0, 0 }, { -1, 0 }, { std::numeric_limits<int32_t>::min(), 0 }, { 48000, 48000 } };
    for (const auto& c : cases)
    {
        slot (0).valueB = c.value;
        client->refresh();
        EXPECT_EQ (client->getValueB(), c.expected) << c.value;
    }
}

// Any process of the user may write the slot: what is reported stays bounded.
TEST_F (PdcAutoFixTableTest, valuesAboveTheBoundAreClampedToIt)
{
    // The third setting is the bound, here 4800. The cases lie just below it, on it, just above it
    // and at the largest int32.
    auto client = PdcAutoFixTable::create ("Tidewell 2", { name.name, &clock, 4800 });
    ASSERT_EQ (client->getSlotIndex(), 0);

    struct Case { int32_t written; int expected; };
    const Case cases[] = { { 4799, 4799 }, { 4800, 4800 }, { 4801, 4800 }, { std::numeric_limits<int32_t>::max(), 4800 } };
    for (const auto& c : cases)
    {
        // Both values get the same number, so one table of cases covers the two clamps.
        slot (0).valueA = c.written;
        slot (0).valueAValidUntil = clock.millisecondsSince1970() + 60000;
        slot (0).valueB = c.written;
        client->refresh();
        EXPECT_EQ (client->getValueA(), c.expected) << c.written;
        EXPECT_EQ (client->getValueB(), c.expected) << c.written;
    }
}

TEST (PdcAutoFixTable, theBoundPreferenceTakesOnlyAPositiveNumber)
{
    struct Case { const char* text; int32_t expected; };
    // Spaces around the number are ignored, but letters after it spoil the whole text. A number
    // too large for an int32 falls back to the default instead of being cut to fit.
    const Case cases[] = {
        { "", PdcAutoFixTable::defaultMaxValue },
        { "9600", 9600 },
        { " 9600 ", 9600 },
        { "0", PdcAutoFixTable::defaultMaxValue },
        { "-5", PdcAutoFixTable::defaultMaxValue },
        { "12abc", PdcAutoFixTable::defaultMaxValue },
        { "99999999999", PdcAutoFixTable::defaultMaxValue },
    };
    for (const auto& c : cases)
        EXPECT_EQ (PdcAutoFixTable::maxValueFromPreference (c.text), c.expected) << "'" << c.text << "'";
}

TEST_F (PdcAutoFixTableTest, aSlotIsTakenOverOnlyAfterTenSecondsWithoutHeartbeat)
{
    struct Case { int64_t age; bool takenOver; };
    const Case cases[] = { { 9999, false }, { 10000, true }, { 3600000, true } };

    for (const auto& c : cases)
    {
        // Also puts slot 7 back to its marks after the round before.
        occupyAllBut();
        // The other slots never go stale, so this is the only one a client could take. An age of
        // 9999 ms still protects it; 10000 ms no longer does.
        slot (7).heartbeat = clock.millisecondsSince1970() - c.age;

        auto client = makeClient();
        if (c.takenOver)
        {
            EXPECT_EQ (client->getSlotIndex(), 7) << c.age;
            // A takeover raises the generation from 5 to 6, so the slot no longer matches what its
            // former owner claimed.
            EXPECT_EQ (slot (7).generation.load(), 6);
            EXPECT_EQ (slot (7).heartbeat.load(), clock.millisecondsSince1970());
            EXPECT_EQ (client->getValueA(), 0); // the old owner's value was cleared
        }
        else
        {
            EXPECT_EQ (client->getSlotIndex(), -1) << c.age;
            EXPECT_EQ (slot (7).generation.load(), 5);
        }
        // Called in the rounds without a slot too, where there is nothing to give back.
        client->release();
    }
}

TEST_F (PdcAutoFixTableTest, aFullTableLeavesTheClientWithoutSlotUntilOneFrees)
{
    occupyAllBut();
    // Left behind so that the claim further down has something to clear.
    slot (100).valueB = 32;

    auto client = makeClient();
    // The table is mapped and in order, only full. Having a view and having a slot are separate
    // conditions, and the values read as 0 without a slot.
    EXPECT_TRUE (client->hasView());
    EXPECT_EQ (client->getSlot(), nullptr);
    EXPECT_EQ (client->getValueA(), 0);
    EXPECT_EQ (client->getValueB(), 0);

    client->refresh();
    EXPECT_EQ (client->getSlot(), nullptr);

    slot (100).state = Slot::free;
    // A client without a slot tries to claim again at each refresh, so it needs no new start once
    // a slot becomes free.
    client->refresh();
    EXPECT_EQ (client->getSlotIndex(), 100);
    EXPECT_EQ (slot (100).state.load(), Slot::owned);
    EXPECT_EQ (client->getValueB(), 0); // zeroed by the claim
}

TEST_F (PdcAutoFixTableTest, clientsOfOneProcessClaimDifferentSlotsAndFreeThemOnRelease)
{
    // No slot has been touched yet, so this client is the one that creates the table. The lowest
    // free slot goes first: 0 to this one, 1 to the next.
    auto first = makeClient();
    auto second = makeClient();
    EXPECT_TRUE (first->createdTable());
    EXPECT_FALSE (second->createdTable());
    EXPECT_EQ (first->getSlotIndex(), 0);
    EXPECT_EQ (second->getSlotIndex(), 1);
    EXPECT_NE (first->getInstanceId(), second->getInstanceId());

    // Heartbeats keep both slots; neither moves.
    clock.advance (50);
    first->refresh();
    second->refresh();
    EXPECT_EQ (first->getSlotIndex(), 0);
    EXPECT_EQ (second->getSlotIndex(), 1);
    EXPECT_EQ (slot (0).heartbeat.load(), clock.millisecondsSince1970());

    first->release();
    EXPECT_EQ (slot (0).state.load(), Slot::free);
    EXPECT_FALSE (first->hasView());
    first->refresh(); // does nothing after release
    EXPECT_EQ (slot (0).state.load(), Slot::free);

    second.reset(); // the destructor releases too
    EXPECT_EQ (slot (1).state.load(), Slot::free);
}

TEST_F (PdcAutoFixTableTest, aTakenOverSlotIsLeftToItsNewOwner)
{
    occupyAllBut ({ 0 });
    auto stalled = makeClient();
    ASSERT_EQ (stalled->getSlotIndex(), 0);

    // The first client misses its heartbeats for just the ten seconds that make slot 0 open to
    // others, while the remaining slots stay fresh.
    clock.advance (10000);
    auto newOwner = makeClient();
    ASSERT_EQ (newOwner->getSlotIndex(), 0);
    // Kept to show that the old owner's refresh doesn't write to a slot it has lost.
    const auto newGeneration = slot (0).generation.load();

    // The old owner notices at its next heartbeat and looks for another slot.
    slot (9).state = Slot::free;
    stalled->refresh();
    EXPECT_EQ (stalled->getSlotIndex(), 9);
    EXPECT_EQ (slot (0).generation.load(), newGeneration);

    // A release of a slot lost since the last refresh leaves it alone.
    clock.advance (10000);
    // Renews slot 0, so slot 9 is now the only stale one and the third client has to take it.
    newOwner->refresh();
    auto thirdOwner = makeClient();
    ASSERT_EQ (thirdOwner->getSlotIndex(), 9);
    // No refresh in between, so this client has not yet noticed that slot 9 went to another. The
    // release must compare before it frees anything.
    stalled->release();
    EXPECT_EQ (slot (9).state.load(), Slot::owned);
    thirdOwner->refresh();
    EXPECT_EQ (thirdOwner->getSlotIndex(), 9);
    newOwner->refresh();
    EXPECT_EQ (newOwner->getSlotIndex(), 0);
}

TEST_F (PdcAutoFixTableTest, aTableOfTheWrongSizeIsRefused)
{
    // Created first under the same name, so the client opens an existing region of 4096 bytes
    // instead of making its own.
    auto wrong = SharedMemoryRegion::openOrCreate (name.name, 4096);
    ASSERT_TRUE (wrong->isOpen());

    auto client = makeClient();
    EXPECT_FALSE (client->hasView());
    EXPECT_EQ (client->getErrorText(), "shared memory " + name.name + " has the wrong size (4096 bytes, expected "
                                           + juce::String ((int) PdcAutoFixTable::regionSize) + ")");
    // Without a view all calls must still work: refresh claims nothing, the values are 0 and
    // release has nothing to do.
    client->refresh();
    EXPECT_EQ (client->getSlot(), nullptr);
    EXPECT_EQ (client->getValueA(), 0);
    EXPECT_EQ (client->getValueB(), 0);
    client->release();
}

TEST (PdcAutoFixTable, usesTheVersionedPerUserName)
{
    EXPECT_EQ (PdcAutoFixTable::defaultRegionName(), "/DrovemarkPdcAutoFix1-" + juce::String ((int) geteuid()));
    // Fixes the total size, since a table of another size is refused and programs with different
    // sizes could not share one.
    EXPECT_EQ (PdcAutoFixTable::regionSize, 1048640u);
}

namespace
{
// A processor frame with a delay-compensation client on a test table and a
// fixed computed latency of 100 samples.
class PdcFrameProcessor : public AudioProcessorBase
{
public:
    PdcFrameProcessor (const juce::String& tableName, const SystemClock& clockToUse)
        : AudioProcessorBase (new ProductFactory()), settings { tableName, &clockToUse }
    {
        // Has to run here and not in the base constructor: it leads to
        // createDelayCompensationClient, whose override isn't reachable there and which needs the
        // settings built above.
        postInit();
    }

    void prepareToPlay (double, int) override
    {
        updateLatency();
        reportLatency();
    }

    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override
    {
        reportLatencyFromBlock();
        // Read during the block, as real processing would, and kept for the test to compare.
        offsetSeen = getDelayCompensationOffset();
    }
    using AudioProcessorBase::processBlock;
    void processSubBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&, int, int) override {}

    int computeLatency() const override { return 100; }

    std::unique_ptr<PdcAutoFixTable> createDelayCompensationClient() override
    {
        auto table = PdcAutoFixTable::create ("Tidewell 2", settings);
        // The caller takes ownership of the table; this pointer only lets the tests look at it and
        // is of no use once the processor is gone.
        client = table.get();
        return table;
    }

    void runBlock()
    {
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        processBlock (buffer, midi);
    }

    PdcAutoFixTable::Settings settings;
    PdcAutoFixTable* client = nullptr;
    // -1 until the first block has run, which no real offset here equals.
    int offsetSeen = -1;
};

// Runs the message loop until `done` holds, for at most five seconds.
template <typename Predicate>
bool dispatchUntil (Predicate done)
{
    const auto deadline = juce::Time::getMillisecondCounter() + 5000;
    // The timer runs in real time on the message loop, while the table's ages follow the manual
    // clock, so the wait must use the real one. Slices of 20 ms let the condition be checked in
    // between.
    while (! done() && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    return done();
}
} // namespace

TEST_F (PdcAutoFixTableTest, theProcessorReportsValueAAndReleasesItsSlot)
{
    auto processor = std::make_unique<PdcFrameProcessor> (name.name, clock);
    ASSERT_NE (processor->client, nullptr);
    ASSERT_EQ (processor->client->getSlotIndex(), 0);

    slot (0).valueA = 480;
    slot (0).valueAValidUntil = clock.millisecondsSince1970() + 60000;
    slot (0).valueB = 32;
    // Makes the time differ from the one written by the claim, so a heartbeat equal to it proves
    // that the timer has beaten since.
    clock.advance (1000);

    // The 50 ms timer beats and reads the values.
    EXPECT_TRUE (dispatchUntil ([&] { return slot (0).heartbeat.load() == clock.millisecondsSince1970(); }));
    EXPECT_EQ (processor->client->getValueA(), 480);

    processor->prepareToPlay (48000.0, 64);
    processor->runBlock();
    processor->runBlock();
    // Value A takes the place of the computed 100 instead of being added to it; value B reaches
    // the block separately as the offset.
    EXPECT_EQ (processor->getLatencySamples(), 480);
    EXPECT_EQ (processor->offsetSeen, 32);

    // Once A expires the computed latency is reported again.
    clock.advance (60000);
    EXPECT_TRUE (dispatchUntil ([&] { return processor->client->getValueA() == 0; }));
    // One block is enough to change a figure that has been reported before.
    processor->runBlock();
    EXPECT_EQ (processor->getLatencySamples(), 100);

    processor.reset();
    EXPECT_EQ (slot (0).state.load(), Slot::free);
}

// Threaded suites share the fixture.
using PdcAutoFixTableThreaded = PdcAutoFixTableTest;

TEST_F (PdcAutoFixTableThreaded, concurrentClaimsGetDistinctSlots)
{
    constexpr int clients = 8;
    std::vector<std::unique_ptr<PdcAutoFixTable>> tables (clients);
    // The vector has its full size beforehand and each thread writes only its own element, so the
    // threads share nothing but the table.
    runConcurrently (clients, [&] (int i)
    {
        tables[(size_t) i] = makeClient();
        // Repeated refreshes give a client the chance to lose its slot or move while the others
        // are still claiming.
        for (int beat = 0; beat < 20; ++beat)
            tables[(size_t) i]->refresh();
    });

    // A set drops duplicates, so it reaches eight entries only if no two clients hold the same
    // slot.
    std::set<int> claimed;
    for (auto& table : tables)
    {
        ASSERT_NE (table->getSlot(), nullptr) << table->getErrorText();
        claimed.insert (table->getSlotIndex());
    }
    EXPECT_EQ (claimed.size(), (size_t) clients);

    tables.clear();
    for (int i = 0; i < clients; ++i)
        EXPECT_EQ (slot (i).state.load(), Slot::free) << i;
}

TEST_F (PdcAutoFixTableThreaded, oneStaleSlotGoesToExactlyOneClaimer)
{
    occupyAllBut();
    // Exactly at the ten-second limit, so all eight threads find the same single slot open.
    slot (3).heartbeat = clock.millisecondsSince1970() - 10000;

    constexpr int clients = 8;
    std::vector<std::unique_ptr<PdcAutoFixTable>> tables (clients);
    runConcurrently (clients, [&] (int i) { tables[(size_t) i] = makeClient(); });

    int winners = 0;
    for (auto& table : tables)
        if (table->getSlot() != nullptr)
        {
            ++winners;
            EXPECT_EQ (table->getSlotIndex(), 3);
        }
    EXPECT_EQ (winners, 1);
    // A second successful claim would have raised the generation to 7, even if its client had lost
    // the slot again by now.
    EXPECT_EQ (slot (3).generation.load(), 6);
}

TEST_F (PdcAutoFixTableThreaded, theAudioThreadReadsValuesWhileTheTimerRefreshes)
{
    auto client = makeClient();
    ASSERT_EQ (client->getSlotIndex(), 0);
    // Value A never expires here, so a reading of 0 comes from the -1 written below or from the
    // time before the first refresh.
    slot (0).valueAValidUntil = foreverFresh;

    std::atomic<bool> done { false };
    std::atomic<bool> sawOnlyWrittenValues { true };
    // Plays the audio thread, which only uses the getters, while the test's own thread plays both
    // the timer and the outside program.
    std::thread audio ([&]
    {
        while (! done.load())
        {
            const int a = client->getValueA();
            const int b = client->getValueB();
            // The negative numbers written must appear as 0, so anything but 0, 300 and 16 would
            // be a torn or unclamped value.
            if ((a != 0 && a != 300) || (b != 0 && b != 16))
                sawOnlyWrittenValues = false;
        }
    });

    for (int beat = 0; beat < 2000; ++beat)
    {
        // A changes every beat and B follows a cycle of three, so all four pairs occur: beats 0 to
        // 3 give 300 and 16, 0 and 0, 300 and 0, 0 and 16.
        slot (0).valueA = beat % 2 == 0 ? 300 : -1;
        slot (0).valueB = beat % 3 == 0 ? 16 : -16;
        client->refresh();
    }
    // Has to come before the join, since the reading thread loops until it sees this.
    done = true;
    audio.join();
    EXPECT_TRUE (sawOnlyWrittenValues.load());
}
