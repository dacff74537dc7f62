#pragma once

#include "platform/PreferenceStore.h"

// The preference store on Linux: <root>/<product>/<value name>, one file per
// value, where root is $XDG_CONFIG_HOME/Drovemark (else ~/.config/Drovemark).
// Folders are created readable and writable by the user only (0700), files
// 0600. A file holds one type byte, 'S' followed by the text in UTF-8 or 'D'
// followed by the number as 4 bytes little-endian; anything else reads as a
// value of another type. Every write goes to a fresh temporary file in the
// product folder that then replaces the value's file by rename, so readers in
// any thread or process see the old value or the new one, never a mix, and
// the last of several concurrent writers wins.
class LinuxPreferenceStore : public PreferenceStore
{
public:
    // `rootFolder` is the folder that holds one folder per product (tests
    // point it at a temporary folder).
    explicit LinuxPreferenceStore (juce::File rootFolder);

    // $XDG_CONFIG_HOME/Drovemark when XDG_CONFIG_HOME is an absolute path,
    // else ~/.config/Drovemark.
    static juce::File defaultRoot();

    std::optional<Value> read (const juce::String& product, const juce::String& name) const override;
    juce::Result writeString (const juce::String& product, const juce::String& name, const juce::String& text) override;
    juce::Result writeDword (const juce::String& product, const juce::String& name, uint32_t number) override;
    juce::Result remove (const juce::String& product, const juce::String& name) override;

    const juce::File& getRoot() const { return root; }

private:
    juce::Result checkNames (const juce::String& product, const juce::String& name) const;
    juce::Result makeProductFolder (const juce::String& product) const;
    juce::Result replaceFile (const juce::String& product, const juce::String& name, const juce::MemoryBlock& content);

    juce::File root;
};
