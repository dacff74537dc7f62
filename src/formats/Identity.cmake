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

# The web addresses the product opens are build settings, empty by default: an
# empty link is never opened, and no address is made up.
set(TIDEWELL_WEBSITE_LINK "" CACHE STRING "The maker's website (https), opened from the maker logo")
set(TIDEWELL_COBRAND_LINK "" CACHE STRING "The co-brand artist's website (https), opened from the co-brand logo")
set(TIDEWELL_TUTORIALS_LINK "" CACHE STRING "The tutorials page (https), opened from the HELP menu")
set(TIDEWELL_UPDATE_PAGE_LINK "" CACHE STRING "The update page (https); the product and version are added as its query")
set(TIDEWELL_COMPANY_WEBSITE     "${TIDEWELL_WEBSITE_LINK}")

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
