/*
 * Requests the sheet by delayed fill, so styles can still be null after construction.
 */
#include "ui/style/StylesCache.h"

StylesCache::StylesCache (const ServiceProvider& provider)
{
    provider.fillServiceDelayed (styles, ServiceDomain::editor);
}
