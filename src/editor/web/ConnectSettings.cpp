/*
 * Builds the connection settings from two compile-time macros, each an empty string unless the
 * build defines it.
 */
#include "editor/web/ConnectSettings.h"

#ifndef TIDEWELL_CONNECT_ENDPOINT
 #define TIDEWELL_CONNECT_ENDPOINT ""
#endif
#ifndef TIDEWELL_CONNECT_CA_FILE
 #define TIDEWELL_CONNECT_CA_FILE ""
#endif

ConnectSettings ConnectSettings::fromBuild()
{
    return { TIDEWELL_CONNECT_ENDPOINT, TIDEWELL_CONNECT_CA_FILE };
}
