#pragma once

#include "state/modify/StateModelTreeLoggingRoot.h"
#include "state/model/ComplexStateModel.h"
#include "state/describe/ComplexStateModelDescriptor.h"
#include "state/model/DocumentEnums.h"
#include "state/model/SimpleStateModel.h"

// Input-monitoring settings kept beside the document by the instance's shared
// objects: mode, source and an instance id, all 0. Nothing in the product
// reads their values yet. Its own logging root without an undo log; same
// thread as its tree.
class InputMonitoringStateModel : public StateModelTreeLoggingRoot<ComplexStateModel, 0>
{
public:
    InputMonitoringStateModel() = default;

    SimpleStateModel<InputMonitoringMode> mode;
    SimpleStateModel<Defs::InputMonitoringSource> source;
    SimpleStateModel<int> instanceId;

    static const TypeDescriptor& getClassTypeDescriptor();
    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }
    std::unique_ptr<ComplexStateModel> createInstance() const override { return std::make_unique<InputMonitoringStateModel>(); }
};
