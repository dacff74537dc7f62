/*
 * Sets up two linked copies of a small document, one for audio and one for messages, so that a
 * test can edit one copy, run the task queues by hand and look at the other. Each copy has a
 * dispatcher that is given the update factory of the other side, and the factories sit in the
 * queues. FreeProbe and ProbedData record on which thread shared data dies, and StandInAudioThread
 * supplies a second thread. The constructor makes the links and shutDown takes them down; both
 * depend on the order of their steps.
 */
#pragma once

#include "framework/tasks/ImmediateTaskQueue.h"
#include "framework/tasks/TaskQueue.h"
#include "state/zones/ActiveZoneDisposer.h"
#include "state/dispatch/AudioModificationDispatcherEnvironment.h"
#include "state/model/BoolState.h"
#include "state/describe/ClassDescriptorBuilder.h"
#include "state/model/ComplexStateModel.h"
#include "state/model/DocumentEnums.h"
#include "state/model/EnumArrayModel.h"
#include "state/model/FloatState.h"
#include "state/dispatch/ModuleStateModelEnvironment.h"
#include "state/describe/NullDescriptor.h"
#include "state/modify/DirectStateModelModifier.h"
#include "state/modify/StateModelTreeLoggingRoot.h"
#include "state/dispatch/StateModelUpdateFactory.h"
#include "state/dispatch/UserModificationDispatcherEnvironment.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Records the threads on which probed objects were freed.
struct FreeProbe
{
    // Guards threads, since objects may be freed on one thread while the test counts on another.
    std::mutex mutex;
    std::vector<std::thread::id> threads;

    void freed()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        threads.push_back (std::this_thread::get_id());
    }

    size_t count()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return threads.size();
    }

    // Also true when nothing was freed, so a test should check count as well.
    bool allFreedOn (std::thread::id thread)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        for (auto id : threads)
            if (id != thread)
                return false;
        return true;
    }
};

// Immutable data shared between the copies of a leaf, like a wave's points.
struct ProbedData : public Deletable
{
    ProbedData (int v, FreeProbe* p) : value (v), probe (p) {}
    // Runs on the thread that drops the last reference, and that is the thread the probe records.
    ~ProbedData() override
    {
        if (probe != nullptr)
            probe->freed();
    }

    const int value;
    // Not owned and may be null. Otherwise it must outlive the data, whose destructor calls it.
    FreeProbe* const probe;
};

// A leaf holding shared data; installing new data hands the old to the
// disposer of the node's zone, as the wave model does with its points.
class SharedDataLeaf : public StateModel
{
public:
    class DirectModifier : public DirectStateModelModifier<SharedDataLeaf>
    {
    public:
        using DirectStateModelModifier::DirectStateModelModifier;

        // Shares the source's data instead of copying it. A source of another type, or one already
        // holding the same object, is ignored: nothing is released and nobody is informed.
        void assignFrom (const StateModel& source, const StateUpdateContext& context) override
        {
            auto* other = dynamic_cast<const SharedDataLeaf*> (&source);
            if (other == nullptr || other->data == model.data)
                return;

            // The old reference is moved out and given to the disposer. Simply overwriting
            // model.data could drop the last reference here and free the data on the calling
            // thread.
            std::shared_ptr<const Deletable> old = std::move (model.data);
            model.data = other->data;
            getZoneContext().getDisposer().release (old);
            // Comes last, so that whoever is informed finds the new data in place.
            inform (context);
        }
    };

    SharedDataLeaf() = default;
    explicit SharedDataLeaf (std::shared_ptr<const Deletable> initial) : data (std::move (initial)) {}

    // Gives -1 when there is no data or data of another type, so tests should not use -1 as a
    // probed value.
    int value() const
    {
        auto* probed = dynamic_cast<const ProbedData*> (data.get());
        return probed != nullptr ? probed->value : -1;
    }

    StateModelModifier& getDirectModifier() override { return directModifier; }
    // Copies the pointer, not the data; both leaves then keep the same immutable object alive.
    std::unique_ptr<StateModel> clone() const override { return std::make_unique<SharedDataLeaf> (data); }

    static const TypeDescriptor& getClassTypeDescriptor()
    {
        static const NullDescriptor descriptor ("SharedDataLeaf");
        return descriptor;
    }

    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }

    std::shared_ptr<const Deletable> data;

private:
    // Bound to the leaf it sits in. clone builds a fresh leaf from the data, so the copy gets a
    // modifier of its own.
    DirectModifier directModifier { *this };
};

// A logging root with an undo log of 100 steps.
class TestWave : public StateModelTreeLoggingRoot<ComplexStateModel, 100>
{
public:
    FloatState level;
    EnumState<Defs::LfoLength> length;
    SharedDataLeaf points;

    static const TypeDescriptor& getClassTypeDescriptor()
    {
        // A static local: built once at the first call, then shared by all instances.
        static const auto descriptor = ClassDescriptorBuilder<TestWave, ComplexStateModelDescriptor<TestWave>> ("TestWave")
                                           .add ("level", &TestWave::level)
                                           .add ("length", &TestWave::length)
                                           .add ("points", &TestWave::points)
                                           .build();
        return *descriptor;
    }

    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }
    std::unique_ptr<ComplexStateModel> createInstance() const override { return std::make_unique<TestWave>(); }
};

// Meta data: a logging root without a log, holding the dirty flag and the disposer.
class TestMeta : public StateModelTreeLoggingRoot<ComplexStateModel, 0>
{
public:
    BoolState pluginStateDirty;
    ActiveZoneDisposer disposer;

    static const TypeDescriptor& getClassTypeDescriptor()
    {
        // transient applies to the add just before it, so both members here are marked.
        static const auto descriptor = ClassDescriptorBuilder<TestMeta, ComplexStateModelDescriptor<TestMeta>> ("TestMeta")
                                           .add ("pluginStateDirty", &TestMeta::pluginStateDirty).transient()
                                           .add ("disposer", &TestMeta::disposer).transient()
                                           .build();
        return *descriptor;
    }

    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }
    std::unique_ptr<ComplexStateModel> createInstance() const override { return std::make_unique<TestMeta>(); }
};

// A small document: meta data, plain leaves directly under the root, an
// array, a transient subtree and one wave.
class TestDocument : public ComplexStateModel
{
public:
    TestMeta meta;
    FloatState mix { 0.5f, 0.5f };
    BoolState on;
    SimpleStateModel<juce::String> name;
    EnumArrayModel<FloatState, Defs::WaveId> phases;
    // Has the type of phases and differs only in being described as transient.
    EnumArrayModel<FloatState, Defs::WaveId> scratch;
    TestWave wave;

    static const TypeDescriptor& getClassTypeDescriptor()
    {
        static const auto descriptor = ClassDescriptorBuilder<TestDocument, ComplexStateModelDescriptor<TestDocument>> ("TestDocument")
                                           .add ("meta", &TestDocument::meta)
                                           .add ("mix", &TestDocument::mix)
                                           .add ("on", &TestDocument::on)
                                           .add ("name", &TestDocument::name)
                                           .add ("phases", &TestDocument::phases)
                                           .add ("scratch", &TestDocument::scratch).transient()
                                           .add ("wave", &TestDocument::wave)
                                           .build();
        return *descriptor;
    }

    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }
    std::unique_ptr<ComplexStateModel> createInstance() const override { return std::make_unique<TestDocument>(); }
};

// A thread that stands for the audio thread: it runs whatever it is handed,
// one call at a time, and the caller waits for the call to finish, so the
// audio copy may be read afterwards without a race.
class StandInAudioThread
{
public:
    StandInAudioThread() : thread ([this] { loop(); }) {}

    ~StandInAudioThread()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            // Set under the mutex, so the loop cannot miss it between testing its condition and
            // falling asleep. The join then makes sure the loop has returned before the members
            // go.
            quit = true;
        }
        wake.notify_all();
        thread.join();
    }

    // Waiting gives up the mutex so that the loop can take the job, and an empty job is the sign
    // that it is done. There is one job slot, so calls must come from one thread at a time, and
    // never from inside the work itself, which runs with the mutex held.
    void run (std::function<void()> work)
    {
        std::unique_lock<std::mutex> lock (mutex);
        job = std::move (work);
        wake.notify_all();
        done.wait (lock, [this] { return ! job; });
    }

    std::thread::id id() const { return thread.get_id(); }

private:
    void loop()
    {
        std::unique_lock<std::mutex> lock (mutex);
        for (;;)
        {
            // The condition is tested before sleeping, so a job handed over before the thread
            // first gets here is still found.
            wake.wait (lock, [this] { return quit || job; });
            if (quit)
                return;
            // The mutex stays held and job is cleared only afterwards, so run cannot return early,
            // and what the work wrote is visible to the caller. Clearing it also destroys the
            // captured objects on this thread.
            job();
            job = nullptr;
            done.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake, done;
    std::function<void()> job;
    bool quit = false;
    // Declared last because members are built in this order: the new thread uses the mutex, the
    // conditions, job and quit at once, so they must exist by then.
    std::thread thread;
};

// The audio and the message copy of a test document wired as the product's
// domain set-up wires them: environments, contexts, update factories on
// their queues, both dispatchers, the links, and the audio disposer switched
// on. shutDown does what the message domain's shutdown does.
struct TwoDomainDocuments
{
    // Declaration order matters. The contexts take the addresses of the documents and use the
    // environments, so those come first; on destruction the queues go before the contexts their
    // factories were built with.
    TestDocument audioDocument, messageDocument;

    ModuleStateModelEnvironment audioEnvironment { std::make_unique<StateModelTreeTargetProvider> ("audio") };
    ModuleStateModelEnvironment messageEnvironment { std::make_unique<StateModelTreeTargetProvider> ("ui") };
    StateModelUpdateFactoryContext audioContext { &audioDocument, audioEnvironment.getTargetProvider(), 0, &audioDocument.meta.disposer };
    StateModelUpdateFactoryContext messageContext { &messageDocument, messageEnvironment.getTargetProvider(), 0, &messageDocument.meta.disposer };

    TaskQueue audioQueue { 1024, "audio" };
    TaskQueue messageQueue { 1024, "ui" };
    ImmediateTaskQueue immediateQueue { 2, "iui" };

    // Borrowed pointers: the factories belong to the queues once the constructor has handed them
    // over.
    StateModelUpdateFactory* audioFactory = nullptr;
    StateModelUpdateFactory* messageFactory = nullptr;
    StateModelUpdateFactory* directFactory = nullptr;
    std::shared_ptr<AudioModificationDispatcher> audioDispatcher;
    std::shared_ptr<UserModificationDispatcher> userDispatcher;

    // With linked false each copy still gets its own dispatcher and factories, but no remote
    // factory is set and the audio disposer is not switched on.
    explicit TwoDomainDocuments (bool linked = true)
    {
        auto audio = std::make_unique<StateModelUpdateFactory> (audioContext, 12);
        auto message = std::make_unique<StateModelUpdateFactory> (messageContext, 12);
        // Works on the message document too, through the same context, and is given the message
        // factory, which therefore has to be created first.
        auto direct = std::make_unique<StateModelUpdateFactory> (messageContext, 12, message.get());
        // Taken before the unique_ptrs are moved into the queues, after which those are empty.
        audioFactory = audio.get();
        messageFactory = message.get();
        directFactory = direct.get();

        audioDispatcher = std::make_shared<AudioModificationDispatcher> (audioDocument.meta.disposer, *audioFactory);
        audioEnvironment.addEnvironment (std::make_unique<AudioModificationDispatcherEnvironment> (audioDispatcher));
        audioEnvironment.addStateRoot (audioDocument);

        userDispatcher = std::make_shared<UserModificationDispatcher> (messageDocument.meta.disposer, &messageDocument.meta.pluginStateDirty,
                                                                       *messageFactory);
        messageEnvironment.addEnvironment (std::make_unique<UserModificationDispatcherEnvironment> (messageEnvironment.getTargetProvider(),
                                                                                                    userDispatcher));
        messageEnvironment.addStateRoot (messageDocument);

        audioQueue.addTaskFactory (std::move (audio));
        messageQueue.addTaskFactory (std::move (message));
        immediateQueue.addTaskFactory (std::move (direct));

        if (! linked)
            return;

        // The factories are set crosswise: the user dispatcher gets the audio factory and the
        // audio dispatcher the message factory.
        userDispatcher->setRemoteFactory (audioFactory);
        audioDispatcher->setRemoteFactory (messageFactory);
        StateModelUpdateFactory::linkBothWays (*audioFactory, *messageFactory);
        // The message side takes over the generation of the audio side, so that both contexts
        // agree on it.
        messageContext.generation = audioContext.generation;
        audioDocument.meta.disposer.setActive (true);
    }

    // Runs again after a test that called shutDown itself, and also for unlinked documents, so
    // each step there has to bear both.
    ~TwoDomainDocuments() { shutDown(); }

    // Pending tasks run first, while the links still stand. Then the factories are unlinked, the
    // dispatchers lose their remote factories and the audio disposer is switched off. The queues
    // run again after these steps so that tasks still waiting in them are not left behind.
    void shutDown()
    {
        audioQueue.runPending();
        messageQueue.runPending();
        LinkableTaskFactory::unlink (*messageFactory);
        messageQueue.runPending();
        audioDispatcher->setRemoteFactory (nullptr);
        userDispatcher->setRemoteFactory (nullptr);
        audioDocument.meta.disposer.setActive (false);
        audioQueue.runPending();
        messageQueue.runPending();
    }

    // The log is reached through the modifier data of the wave in the message copy. That data must
    // be a log carrier, as neither step tests for null.
    StateModelModificationLog& waveLog()
    {
        auto* carrier = dynamic_cast<StateModelModificationLogCarrier*> (messageDocument.wave.getModifier()->getData());
        return *carrier->getModificationLog();
    }

    // Pass a node of audioDocument only, because the cast to the audio dispatcher's data is
    // unchecked. A result of -1 means the node has no such data, 0 that it has data but no echo
    // pending.
    int32_t pendingEchoesOf (StateModel& audioNode)
    {
        auto* data = static_cast<AudioModificationDispatcher::Data*> (audioNode.getModifier()->getData());
        return data != nullptr ? data->pendingEchoes : -1;
    }

    bool isDirty() const { return messageDocument.meta.pluginStateDirty.getValue(); }

    void clearDirty()
    {
        // The flag is itself a node of the document, so clearing it may queue an update for the
        // audio copy. Running the queue keeps that out of what the test does next.
        messageDocument.meta.pluginStateDirty.getSimpleModifier().set (false, {});
        audioQueue.runPending();
    }
};

inline StateUpdateContext contextOfKind (uint8_t kind, uint8_t flags = 0)
{
    auto context = StateUpdateContext::ofKind (kind);
    // Overwrites the flags instead of adding to them, so the default of 0 clears any that ofKind
    // may have set.
    context.flags = flags;
    return context;
}
