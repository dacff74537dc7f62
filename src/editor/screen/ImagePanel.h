#pragma once

#include "ui/components/DmComponent.h"

struct EmbeddedFile;

// A panel that shows one built-in picture at its natural size: an SVG as its
// backmost child, or a bitmap that it paints itself; a double-resolution
// picture (the halve flag) of either kind at half its size. Message thread.
class ImagePanel : public DmComponent
{
public:
    explicit ImagePanel (const ServiceProvider& provider);
    ~ImagePanel() override;

    // Shows the picture and takes its size; the position stays. A picture
    // the editor's picture cache already holds, or data that begins with
    // "<svg" or "<?", is an SVG; anything else is decoded as a bitmap.
    virtual void setImage (const EmbeddedFile& file, bool halve);

    juce::Component* getDrawable() const { return drawable; }
    const juce::Image& getImage() const { return image; }
    bool getHalve() const { return halve; }

    void paint (juce::Graphics& g) override;

private:
    juce::Component* drawable = nullptr; // a child: deleted with the panel
    juce::Image image;
    bool halve = false;
};
