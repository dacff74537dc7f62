#pragma once

#include "state/model/BoolState.h"
#include "state/model/ComplexStateModel.h"
#include "state/model/DocumentEnums.h"
#include "state/model/IntBasedState.h"

class ServiceProvider;

// The wave editor's view settings (the document's transient "waveSettings"):
// edit mode (above 0 the pen draws), grid snapping, which grids show, and the
// oscilloscope's view mode. Snapping starts on when the preference
// "SnapToGridByDefault" is exactly "Yes". Made only with the instance's
// registry (the preferences must be filled); same thread as its tree.
class WaveSettingsState : public ComplexStateModel
{
public:
    explicit WaveSettingsState (const ServiceProvider& provider);

    IntState<2147483647> editMode;
    BoolState isSnapped;
    BoolState showTripletGrid;
    BoolState showNoteGrid;
    EnumState<OscilloscopeViewMode> oscilloscopeViewMode;

    static const TypeDescriptor& getClassTypeDescriptor();
    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }
    std::unique_ptr<ComplexStateModel> createInstance() const override { return {}; }
};
