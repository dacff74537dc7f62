#pragma once

#include "framework/services/ServiceProviderCarrier.h"
#include "ui/graphics/SvgSource.h"
#include "ui/style/Configurable.h"
#include "ui/style/StyleWrapper.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <optional>

class DmLookAndFeel;

// Fills a juce::PopupMenu the way the editor's look-and-feel draws it: running
// item ids, a top spacer before and a bottom spacer after each group of items,
// section headers and gaps, and items whose icon is a set of state pictures
// recoloured by the "MenuBuilder" style. Built per menu and dropped once the
// menu is shown; message thread.
class MenuBuilder : public ServiceProviderCarrier, public Configurable
{
public:
    // What an item may carry besides its text.
    struct ItemOptions
    {
        // One picture per item state: inactive normal, hover, ticked, hover
        // ticked, then the same four for an active item.
        std::array<std::optional<SvgSource>, 8> icons;
        // Attribute lists laid over the builder's own for this item's icon.
        std::optional<StyleWrapper> iconStyle;

        bool hasIcons() const;
    };

    // Fills the caller's menu, which must outlive the builder.
    MenuBuilder (const ServiceProvider& provider, juce::PopupMenu& target, const StyleWrapper& style = {});
    // Fills a menu of its own, handed out by build().
    explicit MenuBuilder (const ServiceProvider& provider, const StyleWrapper& style = {});

    const ElementKind& kind() const override;

    // An empty text adds nothing.
    void addSectionHeader (const juce::String& text);

    // An enabled, unticked item with the next running id; returns that id.
    int addNextItem (const juce::String& text, const ItemOptions& options = {});
    void addItem (const juce::String& text, int id, const ItemOptions& options = {}, bool enabled = true, bool ticked = false);
    void addSeparator();

    // A 3-pixel gap that ends a section.
    void addSectionGap();
    void addTopSpacer();
    void addBottomSpacer();

    // Group kinds: 5 suppressed, 6 open, 0 and 2 cleared, 1, 3 and 4 close the
    // group (bottom spacer when it has content), above 6 open one.
    void setGroupState (int groupKind);

    // Closes the open group with its bottom spacer, for a menu that the
    // builder does not hand out (the caller's own menu).
    void addMarkerItem();

    // Closes the open group and hands the menu out; the builder is empty
    // afterwards.
    juce::PopupMenu build();

    // The menu being filled.
    juce::PopupMenu& getMenu() noexcept { return *menu; }
    int getNextItemId() const noexcept { return nextId; }

    // The text without the leading marks the look-and-feel reads (header,
    // extra width, minimum width, height, text colour, highlight colour), for
    // showing an item's text outside a menu.
    static juce::String stripMarks (const ServiceProvider& provider, juce::String text);

    // The icon of an item: a composite whose children 0 to 7 are the state
    // pictures, named for the look-and-feel's placement; null without icons.
    std::unique_ptr<juce::Drawable> makeItemIcon (const ItemOptions& options) const;

private:
    void openGroup();
    void closeGroup();
    juce::String spacerMark() const;

    DmLookAndFeel* lookAndFeel = nullptr;
    std::shared_ptr<juce::PopupMenu> ownMenu;
    juce::PopupMenu* menu = nullptr;
    bool groupOpen = false;
    bool groupSuppressed = false;
    int nextId = 1;
};
