# Plug-in identity and per-format settings. Every deliverable is built from
# these values; change them here only.

set(TIDEWELL_PLUGIN_NAME         "Tidewell 2")
set(TIDEWELL_PRODUCT_NAME        "Tidewell Demo")   # file name of the deliverables
set(TIDEWELL_DESCRIPTION         "Tidewell2")
set(TIDEWELL_COMPANY_NAME        "Velloran")
set(TIDEWELL_MANUFACTURER_CODE   "Mzqe")
set(TIDEWELL_PLUGIN_CODE         "Wqj4")
set(TIDEWELL_VERSION             "2.0.10")          # version code 0x2000A
set(TIDEWELL_BUNDLE_ID           "com.velloran.tidewell2")
set(TIDEWELL_COMPANY_WEBSITE     "https://velloran.example")

# VST3: the class ids follow from the codes with JUCE_VST3_CAN_REPLACE_VST2=0:
# component {0xABCDEF01, 0x9182FAEB, 'Mzqe', 'Wqj4'},
# controller {0xABCDEF01, 0x1234ABCD, 'Mzqe', 'Wqj4'}.
set(TIDEWELL_VST3_CATEGORIES     Fx)

# VST: magic 'VstP', unique id = the plug-in code.
set(TIDEWELL_VST2_CATEGORY       kPlugCategEffect)

# AAX: kept for the Windows build; no AAX target is built on Linux (the AAX
# SDK is not available here).
set(TIDEWELL_AAX_IDENTIFIER      "${TIDEWELL_BUNDLE_ID}")
set(TIDEWELL_AAX_MANUFACTURER_ID "Mzqe")
set(TIDEWELL_AAX_PRODUCT_ID      "Wqj4")
set(TIDEWELL_AAX_CATEGORY        0x2000)   # AAX_ePlugInCategory_Dynamics
set(TIDEWELL_AAX_MIDI_CHANNEL_MASK 0xFFFF)

set(TIDEWELL_FORMATS VST3 VST)
