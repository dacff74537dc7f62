/*
 * Describes the three input-monitoring members through one descriptor that is built on first use
 * and shared by all instances.
 */
#include "plugin_state/document/InputMonitoringStateModel.h"

#include "state/describe/ClassDescriptorBuilder.h"

const TypeDescriptor& InputMonitoringStateModel::getClassTypeDescriptor()
{
    // The type name given here is "InputMonitoring", shorter than the class name.
    static const std::unique_ptr<TypeDescriptor> descriptor
        = ClassDescriptorBuilder<InputMonitoringStateModel, ComplexStateModelDescriptor<InputMonitoringStateModel>> ("InputMonitoring")
              .add ("mode", &InputMonitoringStateModel::mode)
              .add ("source", &InputMonitoringStateModel::source)
              .add ("instanceId", &InputMonitoringStateModel::instanceId)
              .build();
    return *descriptor;
}
