/*
 * Items, headers and spacers go into one juce::PopupMenu, either the caller's or the builder's
 * own, while two flags track the current group. Adding an item or separator opens a group, with a
 * top spacer if one is due, and closeGroup ends it with a bottom spacer. Spacers and extra widths
 * travel as marks in front of the text, taken from the look-and-feel's menu style. Finish with
 * build() for an own menu or addMarkerItem() for a caller's menu, or the last group lacks its
 * bottom spacer.
 */
#include "ui/menus/MenuBuilder.h"

#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/lookandfeel/MenuTextMarks.h"
#include "ui/style/ElementAttributes.h"

namespace
{
const DmLookAndFeel::MenuStyle& menuStyleOf (const DmLookAndFeel* lookAndFeel)
{
    // Static, because a reference to it is returned when there is no look-and-feel.
    static const DmLookAndFeel::MenuStyle defaults;
    return lookAndFeel != nullptr ? lookAndFeel->getMenuStyle() : defaults;
}
} // namespace

bool MenuBuilder::ItemOptions::hasIcons() const
{
    for (auto& icon : icons)
        if (icon.has_value())
            return true;
    return false;
}

MenuBuilder::MenuBuilder (const ServiceProvider& provider, juce::PopupMenu& target, const StyleWrapper& style)
    : ServiceProviderCarrier (provider),
      lookAndFeel (provider.getService<DmLookAndFeel> (ServiceDomain::editor)),
      menu (&target)
{
    setStyles (style.resolve (provider), 0);
}

MenuBuilder::MenuBuilder (const ServiceProvider& provider, const StyleWrapper& style)
    : ServiceProviderCarrier (provider),
      lookAndFeel (provider.getService<DmLookAndFeel> (ServiceDomain::editor)),
      ownMenu (std::make_shared<juce::PopupMenu>()),
      menu (ownMenu.get())
{
    setStyles (style.resolve (provider), 0);
}

const ElementKind& MenuBuilder::kind() const
{
    return MenuBuilderAttributes::kind();
}

juce::String MenuBuilder::spacerMark() const
{
    return menuStyleOf (lookAndFeel).spacerMark;
}

// Adds the top spacer only when no group is open and no gap or spacer came just before. The first
// item gets one, the second finds groupOpen set, and an item after addSectionGap finds
// groupSuppressed set. The flags are written last because addTopSpacer sets groupSuppressed
// itself.
void MenuBuilder::openGroup()
{
    if (! groupOpen && ! groupSuppressed)
        addTopSpacer();
    groupOpen = true;
    groupSuppressed = false;
}

// A group that ends in a gap or spacer gets no second one. Both flags are cleared, so closing
// again adds nothing, as when build() follows addMarkerItem().
void MenuBuilder::closeGroup()
{
    if (groupOpen && ! groupSuppressed)
        addBottomSpacer();
    groupOpen = false;
    groupSuppressed = false;
}

void MenuBuilder::addSectionHeader (const juce::String& text)
{
    if (text.isEmpty())
        return;
    // The header stands in for the top spacer, so the group is marked open without one. Closing it
    // adds a bottom spacer even if no item followed.
    groupOpen = true;
    groupSuppressed = false;
    menu->addSectionHeader (text);
}

int MenuBuilder::addNextItem (const juce::String& text, const ItemOptions& options)
{
    // Ids passed straight to addItem don't advance this counter, so a caller mixing both ways has
    // to keep them apart.
    const int id = nextId++;
    addItem (text, id, options, true, false);
    return id;
}

void MenuBuilder::addItem (const juce::String& text, int id, const ItemOptions& options, bool enabled, bool ticked)
{
    openGroup();
    auto icon = makeItemIcon (options);
    if (icon == nullptr)
    {
        menu->addItem (id, text, enabled, ticked);
        return;
    }
    // The icon's width is rounded up and put before the text as a mark: 15.2 gives the width mark,
    // then "16}" and the text. stripMarks takes it off again.
    const int width = (int) std::ceil (icon->getDrawableBounds().getWidth());
    const auto shown = menuStyleOf (lookAndFeel).extraWidthMark + juce::String (width) + "}" + text;
    menu->addItem (id, shown, enabled, ticked, std::move (icon));
}

void MenuBuilder::addSeparator()
{
    openGroup();
    menu->addSeparator();
}

void MenuBuilder::addSectionGap()
{
    // Only the suppression changes: the next item starts without a top spacer, and closing right
    // after the gap adds no bottom spacer.
    groupSuppressed = true;
    menu->addSectionHeader (spacerMark() + "3");
}

void MenuBuilder::addTopSpacer()
{
    groupSuppressed = true;
    menu->addSectionHeader (spacerMark() + "t");
}

void MenuBuilder::addBottomSpacer()
{
    groupSuppressed = true;
    menu->addSectionHeader (spacerMark() + "b");
}

void MenuBuilder::setGroupState (int groupKind)
{
    switch (groupKind)
    {
        case 5: groupSuppressed = true; break;
        case 6:
            groupOpen = true;
            groupSuppressed = false;
            break;
        // These kinds drop the group without a bottom spacer, unlike the closing kinds below.
        case 0:
        case 2: groupOpen = groupSuppressed = false; break;
        case 1:
        case 3:
        case 4: closeGroup(); break;
        default:
            // Negative kinds change nothing.
            if (groupKind > 6)
                openGroup();
            break;
    }
}

void MenuBuilder::addMarkerItem()
{
    closeGroup();
}

juce::PopupMenu MenuBuilder::build()
{
    // The spacer has to be in the menu before its contents are moved out. The move also empties a
    // caller's menu, so that one is finished with addMarkerItem() instead.
    closeGroup();
    return std::move (*menu);
}

juce::String MenuBuilder::stripMarks (const ServiceProvider& provider, juce::String text)
{
    auto& style = menuStyleOf (provider.getService<DmLookAndFeel> (ServiceDomain::editor));
    // Each mark is tried once, in this order. A width mark that follows a height mark therefore
    // stays in the text, whereas MenuTextMarks::withoutLeadingMarks repeats its passes.
    MenuTextMarks::take (text, style.headerMark);
    MenuTextMarks::takeNumber (text, style.extraWidthMark, '}');
    MenuTextMarks::takeNumber (text, style.minimumWidthMark, '>');
    MenuTextMarks::takeNumber (text, style.heightMark, ')');
    MenuTextMarks::takeColour (text, style.textColourMark);
    MenuTextMarks::takeColour (text, style.highlightColourMark);
    return text;
}

std::unique_ptr<juce::Drawable> MenuBuilder::makeItemIcon (const ItemOptions& options) const
{
    if (! options.hasIcons())
        return nullptr;

    // The builder's list for its current state, the item's list for the same
    // index laid over it.
    auto attributes = selectedStyle();
    if (options.iconStyle.has_value())
    {
        auto& itemSet = options.iconStyle->resolve (*serviceProvider);
        // An item's set may have fewer lists than the builder, so the index wraps: state 5 with
        // three lists uses list 2. The check for an empty set also prevents a division by zero.
        if (! itemSet.empty())
            attributes = attributes.merged (itemSet[(size_t) getSelectedStyle() % itemSet.size()]);
    }

    using A = MenuBuilderAttributes;
    const PaletteAttribute* const paletteOf[8] = { &A::ICON_NORMAL,   &A::ICON_HOVER,          &A::ICON_TICKED,
                                                   &A::ICON_HOVER_TICKED, &A::ICON_INACTIVE, &A::ICON_INACTIVE_TICKED,
                                                   &A::ICON_INACTIVE, &A::ICON_INACTIVE_TICKED };
    // Where to look next when a state has no palette: 7 tries 1, then 0, and 6 tries 2, then 0.
    // State 0 points to itself, which ends the search.
    static constexpr int fallback[8] = { 0, 0, 0, 1, 0, 1, 2, 1 };

    // The name is built as flags followed by a number: both attributes on and no justification
    // give "%!34".
    juce::String name;
    if (auto* replaces = attributes.find (A::REPLACES_TICK); replaces != nullptr && *replaces)
        name << "%";
    if (auto* full = attributes.find (A::USE_FULL_AREA); full != nullptr && *full)
        name << "!";
    auto* justification = attributes.find (A::JUSTIFICATION);
    name << juce::String (justification != nullptr ? justification->getFlags() : 34);

    const auto* borders = attributes.find (A::BORDERS);
    const bool bordered = borders != nullptr && ! borders->isEmpty();

    auto composite = std::make_unique<juce::DrawableComposite>();
    for (int i = 0; i < 8; ++i)
    {
        std::unique_ptr<juce::Drawable> child;
        if (options.icons[(size_t) i].has_value())
        {
            auto svg = options.icons[(size_t) i]->create (*serviceProvider);
            // The first palette found along the chain is applied whole and the search stops, so
            // palettes of different states don't mix. If none is found, the picture keeps its own
            // colours.
            for (int state = i;; state = fallback[state])
            {
                if (auto* palette = attributes.find (*paletteOf[state]))
                {
                    for (auto& entry : *palette)
                        svg->setColour (entry.index, entry.colour);
                    break;
                }
                if (fallback[state] == state)
                    break;
            }

            if (bordered)
            {
                const auto b = *borders;
                auto area = svg->bounds.toFloat();
                auto wrapper = std::make_unique<juce::DrawableComposite>();
                // Moves the picture's top left corner to the border's inner corner, wherever its
                // bounds began. A 16 by 16 picture with borders of 2 left, 4 right, 3 top and 5
                // bottom lands at (2, 3) in an area of 22 by 24.
                svg->setTransform (juce::AffineTransform::translation (b.getLeft() - area.getX(), b.getTop() - area.getY()));
                const juce::Rectangle<float> grown (0.0f, 0.0f, area.getWidth() + b.getLeftAndRight(),
                                                    area.getHeight() + b.getTopAndBottom());
                // DrawableComposite deletes its children, so release() hands the picture over to
                // it.
                wrapper->addAndMakeVisible (svg.release());
                wrapper->setContentArea (grown);
                wrapper->setBoundingBox (grown);
                child = std::move (wrapper);
            }
            else
            {
                child = std::move (svg);
            }
        }
        else
        {
            // An empty picture holds the place of a missing state, because the child's index is
            // the state number. Without it, later states would move down by one.
            child = std::make_unique<juce::DrawableImage>();
        }
        // The look-and-feel reads the placement from the picture it draws.
        child->setName (name);
        composite->addAndMakeVisible (child.release());
    }
    composite->setName (name);
    composite->resetContentAreaAndBoundingBoxToFitChildren();
    return composite;
}
