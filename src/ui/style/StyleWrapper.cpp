#include "ui/style/StyleWrapper.h"

StyleWrapper::StyleWrapper()
    : callable ([] (const StylesCache&) -> const AttributeListSet& { return emptySet(); })
{
}

const AttributeListSet& StyleWrapper::emptySet()
{
    static const AttributeListSet none;
    return none;
}

const AttributeListSet& StyleWrapper::resolve (const ServiceProvider& provider) const
{
    if (auto* cache = provider.getService<StylesCache> (ServiceDomain::editor))
        return resolve (*cache);

    jassertfalse; // styles are resolved only while the editor domain is filled
    return emptySet();
}

const AttributeListSet& StyleWrapper::resolve (const StylesCache& cache) const
{
    try
    {
        return callable (cache);
    }
    catch (const std::bad_cast&)
    {
        jassertfalse; // a style of a sheet class that the editor's sheet is not
    }
    catch (const std::bad_function_call&)
    {
        jassertfalse; // a wrapper made from a null style function
    }
    return emptySet();
}
