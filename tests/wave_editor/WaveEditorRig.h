#pragma once

#include "framework/services/ServiceProvider.h"
#include "support/UiTestServices.h"
#include "plugin_state/document/WaveSettingsState.h"
#include "plugin_state/wave/IndexedWaveStateModel.h"
#include "state/dispatch/ModuleStateModelEnvironment.h"
#include "state/dispatch/StateModelUpdateFactory.h"
#include "state/dispatch/StateModelUpdateFactoryContext.h"
#include "state/dispatch/UserModificationDispatcherEnvironment.h"
#include "state/zones/LocalZoneContext.h"
#include "wave_editor/display/WaveCurveEvaluator.h"
#include "wave_editor/display/WaveGuiUtil.h"
#include "wave_editor/edit/WaveEdit.h"
#include "wave_editor/grid/WaveGridUtil.h"
#include "wave_editor/snap/WaveSnapUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A wave of the message side's document: attached to a user modification
// dispatcher, so that every commit is one step of its own undo log of 100.
struct LoggedWave
{
    IndexedWaveStateModel wave;
    ModuleStateModelEnvironment environment { std::make_unique<StateModelTreeTargetProvider> ("ui") };
    StateModelUpdateFactoryContext context { &wave, environment.getTargetProvider(), 0, nullptr };
    StateModelUpdateFactory factory { context, 12 };
    std::shared_ptr<UserModificationDispatcher> dispatcher;

    explicit LoggedWave (const std::vector<WavePoint>& points = {})
    {
        EXPECT_TRUE (wave.loadPoints (points).wasOk());
        dispatcher = std::make_shared<UserModificationDispatcher> (LocalZoneContext::getInstance().getDisposer(), nullptr, factory);
        environment.addEnvironment (std::make_unique<UserModificationDispatcherEnvironment> (environment.getTargetProvider(), dispatcher));
        environment.addStateRoot (wave);
    }

    StateModelModificationLog& log() { return *findModificationLog (wave); }
    int steps() { return log().getNumSteps(); }

    std::vector<WavePoint> values() const
    {
        std::vector<WavePoint> result;
        for (auto& p : wave.getPoints())
            result.push_back (*p);
        return result;
    }
};

// A curve at one level everywhere, so that tests know what it passes through.
struct LevelCurve : public WaveCurveEvaluator
{
    explicit LevelCurve (float levelToGive = 0.0f) : level (levelToGive) {}
    void prepare (const WaveStateModel&) override { ++prepared; }
    float valueAt (int) const override { return level; }

    float level;
    int prepared = 0;
};

// The pieces a wave control gives its editing parts, around a logged wave:
// a 128 x 100 control without margins (so 64 wave units per pixel and the
// level 0 on row 50), the grid, snapping and a text formatter that records
// what it was asked. The editor's services are the toolkit's test set, with a
// recording mouse.
struct WaveControlRig
{
    UiTestServices services;
    ServiceProvider& provider = services.provider;
    WaveSettingsState settings { provider };
    LoggedWave logged;
    juce::Component control;
    WaveGridUtil grid { settings };
    WaveSnapUtil snap;
    std::unique_ptr<WaveGuiUtil> gui;
    juce::String lastTextId;
    WaveGuiUtil::TextValues lastValues;

    explicit WaveControlRig (const std::vector<WavePoint>& points = {}) : logged (points)
    {
        control.setSize (128, 100);
        gui = std::make_unique<WaveGuiUtil> (WaveGuiUtil::Setup { provider, logged.wave, control, nullptr, {}, {}, {} });
        gui->textFormatter = [this] (const juce::String& id, const WaveGuiUtil::TextValues& values)
        {
            lastTextId = id;
            lastValues = values;
            return id;
        };
        snap.wave = &logged.wave;
        snap.grid = &grid;
    }

    WaveStateModel& wave() { return logged.wave; }
};
