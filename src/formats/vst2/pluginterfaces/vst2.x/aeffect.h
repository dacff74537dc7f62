// VST 2.4 interface for JUCE's VST client and host, taken from Debian's fst
// headers. See aeffectx.h.
#pragma once
#include "aeffectx.h"
