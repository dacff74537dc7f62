#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <optional>
#include <vector>

// The raw facts the system-information tree shows, taken at one moment.
// SystemInformationService gathers them and turns them into the tree's
// texts; tests fill one by hand.
struct SystemSnapshot
{
    struct Build
    {
        juce::String revision, architecture, timestamp;
    };

    struct Plugin
    {
        juce::String name, version, channels, wrapper, path;
    };

    struct Host
    {
        juce::String description;
        double tempo = 120.0;
        float sampleRate = 0.0f;
        juce::String path;
    };

    struct System
    {
        juce::String osName, region;
        uint64_t memoryBytes = 0;
        uint32_t uptimeMs = 0;
        juce::Time now;
    };

    struct Cpu
    {
        juce::String model, vendor;
        int cores = 0, threads = 0;
        int megahertz = 0;
    };

    struct Display
    {
        juce::Rectangle<int> totalArea, userArea;
    };

    // The editor's side: only while an editor is open.
    struct Ui
    {
        int zoomPercent = 100;
        float hostScale = 1.0f;
        bool openGl = false;
        std::vector<Display> displays;       // in the order the desktop lists them
        juce::Point<int> editorCentre;       // on the desktop
        juce::Rectangle<int> editorBounds;   // on the desktop
    };

    Build build;
    Plugin plugin;
    Host host;
    System system;
    Cpu cpu;
    std::optional<Ui> ui;
};
