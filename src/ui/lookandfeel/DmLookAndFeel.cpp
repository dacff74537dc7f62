/*
 * Draws the plugin's popup menus and ties each live look-and-feel to JUCE's default slot. Item
 * texts carry layout hints as inline marks: the size method and the drawing methods both take the
 * marks off a copy of the text, so what is measured matches what is painted. Colours and the style
 * record come from applyColourScheme, which has to run before a menu is drawn, because the class's
 * own colour ids are given values nowhere else. When a menu opens, a close listener found on the
 * target component waits in pendingCloseListener until preparePopupMenuWindow attaches it to the
 * new window.
 */
#include "ui/lookandfeel/DmLookAndFeel.h"

#include "ui/font/Fonts.h"
#include "ui/lookandfeel/EmbeddedTypeface.h"
#include "ui/lookandfeel/MenuTextMarks.h"
#include "ui/pictures/EmbeddedFile.h"
#include "ui/pictures/UiCache.h"

#include <cmath>

namespace
{
// Every live look-and-feel, oldest first; the newest is JUCE's default.
std::vector<DmLookAndFeel*>& liveLookAndFeels()
{
    // Created on first use, so it exists before the first constructor pushes into it. There is no
    // lock; the message thread is the rule that protects it.
    static std::vector<DmLookAndFeel*> list;
    return list;
}

// Passing null hands the default back to JUCE's own look-and-feel.
void makeDefault (juce::LookAndFeel* lookAndFeel)
{
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel);
    // Faces resolved under another look-and-feel would stay in JUCE's cache.
    juce::Typeface::clearTypefaceCache();
}

// A picture drawn with its bounding box's top-left at (x, y).
void drawPictureAt (juce::Graphics& g, const juce::Drawable& picture, int x, int y)
{
    // A drawable's bounds need not start at its origin, so their offset is subtracted. With bounds
    // starting at (2, 3), drawing at (10, 10) translates by (8, 7).
    const auto b = picture.getDrawableBounds();
    picture.draw (g, 1.0f, juce::AffineTransform::translation ((float) x - b.getX(), (float) y - b.getY()));
}

juce::Point<int> pictureSize (const juce::Drawable& picture)
{
    const auto b = picture.getDrawableBounds();
    return { juce::roundToInt (b.getWidth()), juce::roundToInt (b.getHeight()) };
}

// Centres the picture together with its top and bottom insets, then steps past the top one. For y
// 0, height 20, a picture 8 high and a top inset of 2: 10 - 10 / 2 + 2 = 7. The two halves are
// truncated separately, so odd sizes can shift the result by a pixel.
int verticallyCentred (int y, int height, int pictureHeight, const DmLookAndFeel::Insets& insets)
{
    return y + height / 2 - (pictureHeight + insets.top + insets.bottom) / 2 + insets.top;
}
} // namespace

//==============================================================================
DmLookAndFeel::MenuStyle::MenuStyle()
    : markedHeaderStyle { Fonts::verdana ("Bold", 13.8f), 12, 20, 12, 20, 33 },
      headerStyle { Fonts::verdana ("Bold", 12.8f), 13, 20, 2, 20, 33 },
      itemStyle { Fonts::verdana ("Regular", 13.8f), 1, 20, 3, 20, 33 }
{
}

//==============================================================================
DmLookAndFeel::MenuCloseListener::MenuCloseListener (std::function<void()> onShown, std::function<void()> onClosed)
    : shown (std::move (onShown)), closed (std::move (onClosed))
{
}

// The window holds a plain pointer to this listener, so it must be unregistered before the
// listener goes away. The closed callback does not run here.
DmLookAndFeel::MenuCloseListener::~MenuCloseListener()
{
    detach();
}

// Follows one window at a time: attaching to a new one silently drops the old one, whose deletion
// is then no longer reported. The shown callback runs last, when getWindow() already returns the
// new window.
void DmLookAndFeel::MenuCloseListener::attachTo (juce::Component& newWindow)
{
    detach();
    window = &newWindow;
    window->addComponentListener (this);
    if (shown)
        shown();
}

void DmLookAndFeel::MenuCloseListener::detach()
{
    if (window != nullptr)
        window->removeComponentListener (this);
    window = nullptr;
}

void DmLookAndFeel::MenuCloseListener::componentBeingDeleted (juce::Component& component)
{
    if (&component != window)
        return;
    // Detaching comes first so that no pointer to the dying window remains and getWindow() is null
    // by the time the closed callback runs.
    detach();
    if (closed)
        closed();
}

//==============================================================================
void DmLookAndFeel::MenuWindowHandler::add (juce::Component* window)
{
    // A second add of the same window would list it twice in `visible` and announce it twice.
    if (window == nullptr || contains (window))
        return;
    AutoCleanComponentSet::add (window);
    if (window->isVisible())
        visible.push_back (window);
    tell (*window, true, false);
}

void DmLookAndFeel::MenuWindowHandler::remove (juce::Component* window)
{
    if (window == nullptr || ! contains (window))
        return;
    // The window leaves both lists before listeners are told, so getVisible() no longer contains
    // it during their callback. The visibility they receive is still read from the window itself
    // and can be true.
    AutoCleanComponentSet::remove (window);
    visible.erase (std::remove (visible.begin(), visible.end(), window), visible.end());
    tell (*window, false, true);
}

void DmLookAndFeel::MenuWindowHandler::componentVisibilityChanged (juce::Component& window)
{
    if (! contains (&window))
        return;
    // Erasing before the push keeps at most one entry per window and moves a window that is shown
    // again to the end, so the list runs from the least to the most recently shown.
    visible.erase (std::remove (visible.begin(), visible.end(), &window), visible.end());
    if (window.isVisible())
        visible.push_back (&window);
    tell (window, false, false);
}

void DmLookAndFeel::MenuWindowHandler::tell (juce::Component& window, bool added, bool removed)
{
    // Read once before the loop, so that all listeners get the same value even if one of them
    // shows or hides the window.
    const auto isVisible = window.isVisible();
    callListenersWith ([&] (MenuWindowListener& l) { l.menuWindowChanged (window, added, removed, isVisible); });
}

//==============================================================================
DmLookAndFeel::DmLookAndFeel (const ServiceProvider& provider) : ServiceProviderCarrier (provider)
{
    // The menu background is painted from menuBackgroundColourId in drawPopupMenuBackground, so
    // JUCE's own background colour stays fully transparent.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0x00000000));
    liveLookAndFeels().push_back (this);
    makeDefault (this);
}

// Instances may die in any order. With A, B and C alive, deleting B leaves C the default; deleting
// C afterwards brings back A. The entry is erased before back() is read, so the dying object can't
// be chosen again.
DmLookAndFeel::~DmLookAndFeel()
{
    auto& live = liveLookAndFeels();
    live.erase (std::remove (live.begin(), live.end(), this), live.end());
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == this)
        makeDefault (live.empty() ? nullptr : live.back());
}

void DmLookAndFeel::applyColourScheme (juce::Colour accent)
{
    setColour (menuOutlineColourId, juce::Colour (0xff575759));
    setColour (separatorColourId, juce::Colour (0xff333335));
    setColour (menuBackgroundColourId, juce::Colour (0xf2121214));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, accent);
    setColour (juce::PopupMenu::headerTextColourId, accent);
    setColour (unusedColour103Id, juce::Colour (0x00000000));
    setColour (markedHeaderTextColourId, juce::Colour (0xe6ffffff));
    setColour (markedHeaderBackgroundColourId, juce::Colour (0xff29292c));
    setColour (unusedColour106Id, juce::Colour (0xff333335));
    setColour (juce::PopupMenu::textColourId, juce::Colour (0xb2ffffff));
    setColour (tickedTextColourId, juce::Colour (0xffffffff));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff000000));
    setColour (inactiveTextColourId, juce::Colour (0x4cffffff));
    setColour (inactiveTickedTextColourId, juce::Colour (0x4cffffff));

    // Built aside and moved in at the end, which also resets fonts, marks and insets to their
    // defaults. Without a UiCache service the four pictures stay null, and the item drawing then
    // leaves out ticks and carets.
    MenuStyle next;
    if (auto* cache = getServiceProvider().getService<UiCache> (ServiceDomain::editor))
    {
        const auto& single = Svg::IndexedColourSpace::SINGLE_JOIN_ALPHA();
        auto icon = [&] (const char* name, std::optional<juce::Colour> colour)
        {
            std::shared_ptr<Svg> svg = cache->createSvg (EmbeddedFiles::get (name), single);
            // Recolours entry 0 of the picture's colour table; with no colour given the picture
            // stays as createSvg returned it.
            if (colour.has_value())
                svg->setColour (0, *colour);
            return svg;
        };
        // An accent whose ARGB value is 0 counts as no accent and leaves the tick uncoloured. A
        // transparent accent with colour bits, such as 0x00ffffff, is still applied.
        next.tick = icon ("menu_tick.svg", accent.getARGB() != 0 ? std::optional<juce::Colour> (accent) : std::nullopt);
        next.tickHighlighted = icon ("menu_tick.svg", juce::Colour (0x80000000));
        next.caret = icon ("sub_menu_caret.svg", juce::Colour (0xb2ffffff));
        next.caretHighlighted = icon ("sub_menu_caret.svg", juce::Colour (0xff000000));
    }
    style = std::move (next);
}

juce::Typeface::Ptr DmLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // The embedded faces are asked first; a null result means the font isn't one of them and goes
    // to JUCE's normal lookup.
    if (auto face = EmbeddedTypeface::forFont (font))
        return face;
    return juce::LookAndFeel_V2::getTypefaceForFont (font);
}

//==============================================================================
int DmLookAndFeel::spacerHeight (const juce::String& afterMark) const
{
    // Reads what follows the spacer mark, case-sensitively. With the default style "##t" gives 7 +
    // 1 = 8, "##b" gives 7, "##12" gives 12, and a bare "##" or any other letter falls back to the
    // separator height of 3.
    if (afterMark.startsWith ("t"))
        return style.topSpacerHeight + 1;
    if (afterMark.startsWith ("b"))
        return style.bottomSpacerHeight;
    if (afterMark.isNotEmpty() && juce::CharacterFunctions::isDigit (afterMark[0]))
        return afterMark.getIntValue();
    return style.separatorHeight;
}

void DmLookAndFeel::getIdealPopupMenuItemSize (const juce::String& itemText, bool isSeparator, int standardMenuItemHeight,
                                               int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = style.separatorHeight;
        return;
    }

    // Tested before the other marks, so the rest of a spacer's text is read as a height and is not
    // measured as text.
    if (itemText.startsWith (style.spacerMark))
    {
        idealWidth = 50;
        idealHeight = spacerHeight (itemText.substring (style.spacerMark.length()));
        return;
    }

    auto text = itemText;
    const auto marked = MenuTextMarks::take (text, style.headerMark);
    // A standard height of -1 selects the header styles; any other value means an ordinary item
    // and has no further effect on the size.
    const auto& textStyle = standardMenuItemHeight == -1 ? (marked ? style.markedHeaderStyle : style.headerStyle)
                                                         : style.itemStyle;

    // For a font 14 high after rounding, the item style gives 1 + 3 + 14 + 1 = 19. A height mark
    // replaces this sum completely, padding included.
    idealHeight = textStyle.top + textStyle.bottom + juce::roundToInt (textStyle.font.getHeight()) + 1;
    const auto extra = MenuTextMarks::takeNumber (text, style.extraWidthMark, '}').value_or (0);
    const auto minimum = MenuTextMarks::takeNumber (text, style.minimumWidthMark, '>').value_or (-1);
    if (auto height = MenuTextMarks::takeNumber (text, style.heightMark, ')'))
        idealHeight = *height;
    // The colours don't matter for the size; they are taken so that their marks don't add to the
    // measured width.
    MenuTextMarks::takeColour (text, style.textColourMark);
    MenuTextMarks::takeColour (text, style.highlightColourMark);

    // Rounded up so that the text is not cut short. Text 60.2 wide with an extra width of 10 gives
    // 61 + 20 + 20 + 10 = 111, and a minimum of 150 would raise that to 150. The -1 used when
    // there is no minimum mark has no effect.
    idealWidth = (int) std::ceil (textStyle.font.getStringWidthFloat (text)) + textStyle.left + textStyle.right + extra;
    idealWidth = std::max (idealWidth, minimum);
}

void DmLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (findColour (menuBackgroundColourId));
    g.setColour (findColour (menuOutlineColourId));
    // The half-pixel inset and half-pixel thickness put the outline between 0.5 and 1.0 from the
    // window's edge, inside the outermost pixel.
    g.drawRect (juce::Rectangle<float> (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f), 0.5f);
}

void DmLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                       bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& itemText,
                                       const juce::String&, const juce::Drawable* icon, const juce::Colour* textColour)
{
    const auto x = area.getX(), y = area.getY(), height = area.getHeight();
    // One less than the area's width, so the highlight and the text rectangle leave the last pixel
    // column out; an empty area gives 0 instead of a negative width.
    const auto w = area.getWidth() < 1 ? 0 : area.getWidth() - 1;

    if (isSeparator)
    {
        // An inactive separator keeps its space but draws no line. The width test guarantees at
        // least one pixel: an area 100 wide has w = 99 and gets a line of 97.
        if (isActive && w - 1 > 1)
        {
            g.setColour (findColour (separatorColourId));
            g.fillRect (x + 1, y + 1, w - 2, 1);
        }
        return;
    }

    auto text = itemText;
    MenuTextMarks::takeNumber (text, style.extraWidthMark, '}');
    MenuTextMarks::takeNumber (text, style.minimumWidthMark, '>');
    MenuTextMarks::takeNumber (text, style.heightMark, ')');
    const auto markedText = MenuTextMarks::takeColour (text, style.textColourMark);
    const auto markedHighlight = MenuTextMarks::takeColour (text, style.highlightColourMark);

    // Later choices override earlier ones: the colour table, then the item's own colour, then the
    // colour mark, and finally the highlighted text colour, which wins over all of them while the
    // item is highlighted.
    auto colour = isActive ? findColour (isTicked ? (int) tickedTextColourId : (int) juce::PopupMenu::textColourId)
                           : findColour (isTicked ? inactiveTickedTextColourId : inactiveTextColourId);
    if (textColour != nullptr)
        colour = *textColour;
    if (markedText.has_value())
        colour = *markedText;

    const auto highlight = markedHighlight.value_or (findColour (juce::PopupMenu::highlightedBackgroundColourId));

    if (isHighlighted)
    {
        // With the default insets an area of 100 by 19 is filled from x + 2, 96 wide and 18 high,
        // which leaves the bottom row free between neighbouring items.
        const auto& in = style.highlightInsets;
        g.setColour (highlight);
        g.fillRect (x + in.left, y + in.top, w - in.right - in.left, height - in.bottom - in.top);
        colour = findColour (juce::PopupMenu::highlightedTextColourId);
    }

    if (hasSubMenu)
        if (auto& caret = isHighlighted ? style.caretHighlighted : style.caret)
        {
            const auto size = pictureSize (*caret);
            const auto& in = style.caretInsets;
            // Aligned from the right. The default right inset of -4 moves the caret 4 pixels
            // further right: a picture 10 wide starts at x + w - 6.
            drawPictureAt (g, *caret, x + w - (size.x + in.left + in.right) + in.left,
                           verticallyCentred (y, height, size.y, in));
        }

    const auto& itemStyle = style.itemStyle;
    const juce::Rectangle<int> textRect (x + itemStyle.left, y + itemStyle.top,
                                         w - itemStyle.left - itemStyle.right, height - itemStyle.top - itemStyle.bottom);
    const auto shown = text.trim();
    g.setColour (colour);
    g.setFont (itemStyle.font);
    g.drawText (shown, textRect, juce::Justification (itemStyle.justification), false);

    // The width the text really takes, capped by its rectangle below, so that an icon is placed
    // directly after the visible text.
    const auto textWidth = (int) std::ceil (itemStyle.font.getStringWidthFloat (shown));
    // The icon is drawn before the tick because its state picture decides whether the tick is
    // drawn at all.
    const auto replacesTick = drawItemIcon (g, isActive, isHighlighted, isTicked, icon, area,
                                            textRect.withWidth (std::min (textWidth, textRect.getWidth())));

    if (isTicked && ! replacesTick)
        if (auto& tick = isHighlighted ? style.tickHighlighted : style.tick)
        {
            const auto size = pictureSize (*tick);
            drawPictureAt (g, *tick, x + style.tickInsets.left, verticallyCentred (y, height, size.y, style.tickInsets));
        }
}

bool DmLookAndFeel::drawItemIcon (juce::Graphics& g, bool active, bool highlighted, bool ticked, const juce::Drawable* icon,
                                  juce::Rectangle<int> area, juce::Rectangle<int> textRect)
{
    if (icon == nullptr || icon->getNumChildComponents() == 0)
        return false;

    // The state forms a number from 0 to 7, wrapped to the pictures available. Active and ticked
    // without highlight is 4 + 2 = 6: the seventh of eight pictures, the third of four (where
    // active no longer matters), or the sole picture of one.
    const auto index = (4 * (active ? 1 : 0) + 2 * (ticked ? 1 : 0) + (highlighted ? 1 : 0)) % icon->getNumChildComponents();
    auto* child = dynamic_cast<const juce::Drawable*> (icon->getChildComponent (index));
    if (child == nullptr)
        return false;

    // The state picture's name holds its placement: "%" replaces the tick, "!" uses the whole item
    // area, and the number is a set of justification flags. "%34" replaces the tick and sits at
    // the right (2), vertically centred (32). A name without a number gives 0, the top-left
    // corner.
    auto name = child->getName();
    const auto replacesTick = MenuTextMarks::take (name, "%");
    const auto fullArea = MenuTextMarks::take (name, "!");
    const auto flags = name.getIntValue();

    // Without "!" the space runs from the end of the text to the item's right edge, within the
    // text's top and bottom.
    const auto space = fullArea ? area
                                : juce::Rectangle<int>::leftTopRightBottom (textRect.getRight(), textRect.getY(),
                                                                            area.getRight(), textRect.getBottom());
    const auto size = pictureSize (*child);

    // Centring wins if both horizontal flags are set. In a space from 60 to 100, a picture 10 wide
    // goes to 90 when right-aligned and to 75 when centred. The vertical flags work the same way.
    auto px = space.getX();
    if ((flags & juce::Justification::horizontallyCentred) != 0)
        px += (space.getWidth() - size.x) / 2;
    else if ((flags & juce::Justification::right) != 0)
        px += space.getWidth() - size.x;

    auto py = space.getY();
    if ((flags & juce::Justification::verticallyCentred) != 0)
        py += (space.getHeight() - size.y) / 2;
    else if ((flags & juce::Justification::bottom) != 0)
        py += space.getHeight() - size.y;

    drawPictureAt (g, *child, px, py);
    return replacesTick;
}

juce::Rectangle<int> DmLookAndFeel::drawHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& headerText)
{
    // The empty rectangle tells drawPopupMenuItemWithOptions that there is no text to put an icon
    // beside.
    if (headerText.startsWith (style.spacerMark))
        return {};

    auto text = headerText;
    MenuTextMarks::takeNumber (text, style.heightMark, ')');
    const auto marked = MenuTextMarks::take (text, style.headerMark);
    MenuTextMarks::takeNumber (text, style.minimumWidthMark, '>');
    const auto markedText = MenuTextMarks::takeColour (text, style.textColourMark);

    auto colour = marked ? findColour (markedHeaderTextColourId) : findColour (juce::PopupMenu::headerTextColourId);
    if (markedText.has_value())
        colour = *markedText;

    const auto x = area.getX(), y = area.getY(), height = area.getHeight();
    const auto w = area.getWidth() < 1 ? 0 : area.getWidth() - 1;

    if (marked)
    {
        const auto& in = style.markedHeaderBackgroundInsets;
        g.setColour (findColour (markedHeaderBackgroundColourId));
        g.fillRect (x + in.left, y + in.top, w - in.left - in.right, height - in.top - in.bottom);
    }

    const auto& textStyle = marked ? style.markedHeaderStyle : style.headerStyle;
    const juce::Rectangle<int> textRect (x + textStyle.left, y + textStyle.top, area.getWidth() - textStyle.left - textStyle.right,
                                         height - textStyle.top - textStyle.bottom);
    const auto shown = text.trim();
    g.setColour (colour);
    g.setFont (textStyle.font);
    // Unlike item texts, a header too long for its rectangle ends in an ellipsis.
    g.drawText (shown, textRect, juce::Justification (textStyle.justification), true);

    const auto textWidth = (int) std::ceil (textStyle.font.getStringWidthFloat (shown));
    // Shrunk to the drawn text, so the icon follows it directly. A header with no text left
    // returns a zero width and therefore gets no icon either.
    return textRect.withWidth (std::min (textWidth, textRect.getWidth()));
}

void DmLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& text)
{
    drawHeader (g, area, text);
}

void DmLookAndFeel::drawPopupMenuSectionHeaderWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                           const juce::String& text, const juce::PopupMenu::Options&)
{
    drawHeader (g, area, text);
}

void DmLookAndFeel::drawPopupMenuItemWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area, bool isHighlighted,
                                                  const juce::PopupMenu::Item& item, const juce::PopupMenu::Options&)
{
    if (item.isSectionHeader)
    {
        const auto textRect = drawHeader (g, area, item.text);
        // A header has no states, so all flags are false and the first picture is used. The result
        // is ignored because there is no tick to replace.
        if (! textRect.isEmpty())
            drawItemIcon (g, false, false, false, item.image.get(), area, textRect);
        return;
    }

    // An empty submenu still gets a caret when the item's id is 0, since such an item can't be
    // chosen itself.
    const auto hasSubMenu = item.subMenu != nullptr && (item.itemID == 0 || item.subMenu->getNumItems() > 0);
    // A default-constructed colour means the item has none of its own; null then lets the colour
    // table decide.
    drawPopupMenuItem (g, area, item.isSeparator, item.isEnabled, isHighlighted, item.isTicked, hasSubMenu, item.text,
                       item.shortcutKeyDescription, item.image.get(), item.colour == juce::Colour() ? nullptr : &item.colour);
}

juce::Font DmLookAndFeel::getPopupMenuFont()
{
    return style.itemStyle.font;
}

void DmLookAndFeel::preparePopupMenuWindow (juce::Component& window)
{
    if (pendingCloseListener != nullptr)
    {
        // The local pointer keeps the listener alive while the member is cleared. Clearing comes
        // before attachTo because that runs the shown callback, which could open another menu and
        // set a new pending listener. It also stops a later window from taking this one over.
        auto listener = pendingCloseListener;
        pendingCloseListener = nullptr;
        listener->attachTo (window);
    }

    windowHandler.add (&window);

    // With no border the window's own drawing covers it: opaque exactly when
    // the menu background is.
    window.setOpaque (findColour (menuBackgroundColourId).isOpaque());
}

// Besides answering the scale question, this is where the target component becomes known:
// preparePopupMenuWindow receives just the window, so the listener is picked up here and must be
// stored before that call. A target without a listener leaves the pending one unchanged.
bool DmLookAndFeel::shouldPopupMenuScaleWithTargetComponent (const juce::PopupMenu::Options& options)
{
    if (auto* target = options.getTargetComponent())
        if (auto* object = target->getProperties()[style.closeListenerProperty].getObject())
            if (auto* listener = dynamic_cast<MenuCloseListener*> (object))
                pendingCloseListener = listener;
    return true;
}

int DmLookAndFeel::getPopupMenuBorderSize()
{
    return 0;
}

void DmLookAndFeel::drawPopupMenuColumnSeparatorWithOptions (juce::Graphics& g, const juce::Rectangle<int>& bounds,
                                                             const juce::PopupMenu::Options&)
{
    // Leaves out the first and last row, and needs a height of at least 3 for a one-pixel line.
    if (bounds.getHeight() - 1 > 1)
    {
        g.setColour (findColour (menuOutlineColourId));
        g.fillRect (bounds.getX() - 1, 1, 1, bounds.getHeight() - 2);
    }
}

int DmLookAndFeel::getPopupMenuColumnSeparatorWidthWithOptions (const juce::PopupMenu::Options&)
{
    // A negative width makes neighbouring columns overlap by one pixel. After a column 100 wide
    // the next starts at 99, and the separator, drawn one pixel left of its bounds, falls on that
    // shared pixel. The two values have to change together.
    return -1;
}
