#pragma once

#include "plugin_state/wave/IndexedWaveStateModel.h"
#include "plugin_state/document/MidiState.h"
#include "plugin_state/document/PluginStateBase.h"
#include "plugin_state/render/WaveData.h"
#include "plugin_state/document/WaveSettingsState.h"
#include "state/model/EnumArrayModel.h"

// The product's document, version "4": loop and trigger settings, the dip's
// depth and band, the 16 waves with their one-shot end phases, and the
// transient parts (rendered tables, editor settings, main volume, trigger
// indicator). The members are public so that the engine, the host parameters
// and the editor keep references to the leaves they need. Made by the product
// factory; same threading as PluginStateBase.
class PluginState : public PluginStateBase
{
public:
    static constexpr const char* currentVersion = "4";

    explicit PluginState (const ServiceProvider& provider);

    EnumState<Defs::LfoLength> loopLength;
    EnumState<Defs::WaveId> usedWave;
    EnumState<OscControllerBeatRetriggeredSpeedType> speedType;
    EnumArrayModel<FloatState, Defs::WaveId> oneShotEndPhase { Defs::defaultOneShotEndPhases };
    MidiExtState midi { static_cast<MidiChannel> (1) };
    BoolState triggerSmoothing { true };
    BoolState triggerIndicator { false };
    FloatState mix;
    BoolState bandOn { false };
    FloatState bandFrequency;
    BoolState bandSolo { false };
    EnumArrayModel<IndexedWaveStateModel, Defs::WaveId> waves;
    EnumArrayModel<WaveData, Defs::WaveId> waveDatas;
    WaveSettingsState waveSettings;
    FloatState mainVolume { 1.0f, 1.0f };

    // Not described: never saved, loaded or signed.
    EnumState<WaveOscQuality> quality;

    FloatState& getMainVolume() override { return mainVolume; }

    static const TypeDescriptor& getClassTypeDescriptor();
    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }
};
