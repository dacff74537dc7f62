/*
 * Defines the names under which preferences are stored, one accessor function for each row of a
 * macro table. Callers pass the returned key to Preferences, which uses only its stored name. The
 * macro is undefined after the table, so it does not leak into including files.
 */
#pragma once

#include "framework/preferences/PreferenceKey.h"

// The preferences this product reads or writes. Each is built once, on first
// use, under thread-safe static initialisation.
namespace PreferenceKeys
{
#define TIDEWELL_PREFERENCE_KEY(function, Type, text) \
    inline const PreferenceKey& function()            \
    {                                                 \
        static const Type key { text };               \
        return key;                                   \
    }

// The second argument decides whether a value is shared between versions. "Scaling" is stored
// under just that name, while a versioned row gets a new name, and so starts unset, with each
// version.
TIDEWELL_PREFERENCE_KEY (scaling, PreferenceKey, "Scaling")
TIDEWELL_PREFERENCE_KEY (useOpenGl, PreferenceKey, "UseOpenGl")
TIDEWELL_PREFERENCE_KEY (masterPolyphony, PreferenceKeyWithVersionAndEdition, "MasterPolyphony")
TIDEWELL_PREFERENCE_KEY (snapToGridByDefault, PreferenceKey, "SnapToGridByDefault")
TIDEWELL_PREFERENCE_KEY (fxpDirectory, PreferenceKey, "FxpDirectory")
TIDEWELL_PREFERENCE_KEY (textsFilePath, PreferenceKey, "TextsFilePath")
TIDEWELL_PREFERENCE_KEY (pdcAutoFixMaxSamples, PreferenceKey, "PdcAutoFixMaxSamples")
TIDEWELL_PREFERENCE_KEY (lastUpdateCheck, PreferenceKeyWithVersionAndEdition, "LastUpdateCheck")
TIDEWELL_PREFERENCE_KEY (lastUpdateCheckWorked, PreferenceKeyWithVersionAndEdition, "LastUpdateCheckWorked")
TIDEWELL_PREFERENCE_KEY (lastUpdateCheckMessage, PreferenceKeyWithVersionAndEdition, "LastUpdateCheckMessage")

#undef TIDEWELL_PREFERENCE_KEY
} // namespace PreferenceKeys
