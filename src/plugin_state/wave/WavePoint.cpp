/*
 * Maps the three point fields to named record members through one descriptor, which is built on
 * the first request and then returned to every caller.
 */
#include "plugin_state/wave/WavePoint.h"

#include "state/describe/ClassDescriptorBuilder.h"

namespace
{
std::unique_ptr<TypeDescriptor> buildDescriptor()
{
    return ClassDescriptorBuilder<WavePoint> ("Point")
        .add ("x", &WavePoint::x)
        .add ("y", &WavePoint::y)
        .add ("factor", &WavePoint::factor)
        .build();
}
} // namespace

const TypeDescriptor& WavePoint::getClassTypeDescriptor()
{
    static const std::unique_ptr<TypeDescriptor> descriptor = buildDescriptor();
    return *descriptor;
}
