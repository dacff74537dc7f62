#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Places a row of components one after another inside a container: each new
// child goes to the right of the container's last child (with a gap when
// asked), and the container can then be sized to its children. The layout
// listens to the container and forgets it when the container is deleted
// first. Message thread.
class AttachLayout : private juce::ComponentListener
{
public:
    static constexpr int defaultGap = 13;

    // The default width and height are the container's size now.
    explicit AttachLayout (juce::Component& container);
    ~AttachLayout() override;

    AttachLayout (const AttachLayout&) = delete;
    AttachLayout& operator= (const AttachLayout&) = delete;

    // x: the last child's right edge (the origin's x without children), plus
    // the horizontal gap when the gap is used; y: the origin's y. A width of
    // -1 stands for the last child's width (the default width without
    // children), any other negative width but the keep value for the
    // default width. The height is the default height.
    juce::Rectangle<int> nextBounds (int width) const;

    // The container's size becomes the largest right and bottom edges of its
    // children; its position stays.
    void fitToChildren();

    void setOrigin (int x, int y) { originX = x, originY = y; }
    void setGap (int x, int y) { gapX = x, gapY = y; }
    void setUseGap (bool shouldUseGap) { useGap = shouldUseGap; }
    void setDefaultSize (int width, int height) { defaultWidth = width, defaultHeight = height; }

    int getGapX() const { return gapX; }
    int getGapY() const { return gapY; }
    // The container's last child, read when asked: JUCE tells listeners of
    // a removed child only while the container is showing, so a kept copy
    // could outlive the child.
    juce::Component* getLastChild() const;

private:
    void componentBeingDeleted (juce::Component&) override;

    int originX = 0, originY = 0;
    juce::Component* container;
    int gapX = defaultGap, gapY = defaultGap;
    int defaultWidth, defaultHeight;
    bool useGap = false;
};
