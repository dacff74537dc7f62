/*
 * Holds the single context that trees without an environment share.
 */
#include "state/zones/LocalZoneContext.h"

LocalZoneContext& LocalZoneContext::getInstance()
{
    static LocalZoneContext instance;
    return instance;
}
