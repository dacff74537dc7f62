#pragma once

#include "framework/services/ServiceProviderCarrier.h"
#include "state/model/AbstractBroadcaster.h"
#include "ui/pictures/Svg.h"
#include "ui/services/AutoCleanComponentSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The editor's look-and-feel: dark translucent popup menus with the accent
// colour on highlighted items, fixed text styles, SVG tick and submenu marks
// and the item-text marks of MenuTextMarks. It also serves the built-in
// typeface for the family "Verdana" and, while it lives, is JUCE's default
// look-and-feel, through which every font of the process finds its typeface.
// Everything else is LookAndFeel_V2's. Editor domain, message thread.
class DmLookAndFeel : public juce::LookAndFeel_V2, public ServiceProviderCarrier, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::dmLookAndFeel(); }

    // The look-and-feel's own colour ids.
    enum ColourIds
    {
        menuOutlineColourId = 100,
        separatorColourId = 101,
        menuBackgroundColourId = 102,
        unusedColour103Id = 103,
        markedHeaderTextColourId = 104,
        markedHeaderBackgroundColourId = 105,
        unusedColour106Id = 106,
        tickedTextColourId = 107,
        inactiveTextColourId = 108,
        inactiveTickedTextColourId = 109,
    };

    // A font and the padding of a text inside its item (top, left, bottom,
    // right), with its justification flags.
    struct TextStyle
    {
        juce::Font font;
        int top = 0, left = 0, bottom = 0, right = 0;
        int justification = 33;
    };

    struct Insets
    {
        int top = 0, left = 0, bottom = 0, right = 0;
    };

    // Everything the menu drawing reads; replaced whole by applyColourScheme.
    struct MenuStyle
    {
        MenuStyle();

        juce::Identifier columnHighlighterProperty { "ColumnHighligther" };
        juce::Identifier closeListenerProperty { "menuCloseListenerId" };
        juce::String headerMark { "[]" };
        juce::String spacerMark { "##" };
        juce::String textColourMark { "#=" };
        juce::String extraWidthMark { "#{" };
        juce::String minimumWidthMark { "#<" };
        juce::String heightMark { "#(" };
        juce::String highlightColourMark { "#%" };
        int separatorHeight = 3;
        int topSpacerHeight = 7;
        int bottomSpacerHeight = 7;
        std::shared_ptr<Svg> tick, tickHighlighted;
        Insets tickInsets { 0, 0, 0, 0 };
        std::shared_ptr<Svg> caret, caretHighlighted;
        Insets caretInsets { 0, 0, 0, -4 };
        TextStyle markedHeaderStyle, headerStyle, itemStyle;
        Insets highlightInsets { 0, 2, 1, 1 };
        Insets markedHeaderBackgroundInsets { 3, 3, 3, 2 };
    };

    // Told when a menu's window shows and when it is deleted. Carried to the
    // window through the target component's properties (closeListenerProperty).
    class MenuCloseListener : public juce::ReferenceCountedObject, public juce::ComponentListener
    {
    public:
        using Ptr = juce::ReferenceCountedObjectPtr<MenuCloseListener>;

        MenuCloseListener (std::function<void()> onShown, std::function<void()> onClosed);
        ~MenuCloseListener() override;

        void attachTo (juce::Component& window);
        void detach();
        void componentBeingDeleted (juce::Component& component) override;

        juce::Component* getWindow() const noexcept { return window; }

    private:
        juce::Component* window = nullptr;
        std::function<void()> shown, closed;
    };

    class MenuWindowListener
    {
    public:
        virtual ~MenuWindowListener() = default;
        virtual void menuWindowChanged (juce::Component& window, bool added, bool removed, bool visible) = 0;
    };

    // The popup-menu windows the look-and-feel prepared and which of them
    // are visible; forgets a window when it is deleted.
    class MenuWindowHandler : public AutoCleanComponentSet<juce::Component>, public AbstractBroadcaster<MenuWindowListener>
    {
    public:
        void add (juce::Component* window) override;
        void remove (juce::Component* window) override;

        const std::vector<juce::Component*>& getVisible() const noexcept { return visible; }

        void componentVisibilityChanged (juce::Component& component) override;

    private:
        void tell (juce::Component& window, bool added, bool removed);

        std::vector<juce::Component*> visible;
    };

    explicit DmLookAndFeel (const ServiceProvider& provider);
    ~DmLookAndFeel() override;

    // The colour table of the menus for the accent, and the style record with
    // the tick and caret pictures from the editor's UiCache.
    void applyColourScheme (juce::Colour accent);

    const MenuStyle& getMenuStyle() const noexcept { return style; }
    MenuWindowHandler& getMenuWindowHandler() noexcept { return windowHandler; }
    MenuCloseListener* getPendingCloseListener() const noexcept { return pendingCloseListener.get(); }

    // Draws a state picture of an item's icon (a composite whose children are
    // the state pictures) next to the text; true when it replaces the tick.
    static bool drawItemIcon (juce::Graphics& g, bool active, bool highlighted, bool ticked, const juce::Drawable* icon,
                              juce::Rectangle<int> area, juce::Rectangle<int> textRect);

    // juce::LookAndFeel
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    // juce::PopupMenu::LookAndFeelMethods
    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuItemWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area, bool isHighlighted,
                                       const juce::PopupMenu::Item& item, const juce::PopupMenu::Options& options) override;
    void drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& text) override;
    void drawPopupMenuSectionHeaderWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& text,
                                                const juce::PopupMenu::Options& options) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    void preparePopupMenuWindow (juce::Component& window) override;
    bool shouldPopupMenuScaleWithTargetComponent (const juce::PopupMenu::Options& options) override;
    int getPopupMenuBorderSize() override;
    void drawPopupMenuColumnSeparatorWithOptions (juce::Graphics& g, const juce::Rectangle<int>& bounds,
                                                  const juce::PopupMenu::Options& options) override;
    int getPopupMenuColumnSeparatorWidthWithOptions (const juce::PopupMenu::Options& options) override;

private:
    // The header drawing shared by both header entry points; the text rect
    // it drew into, or empty for a spacer.
    juce::Rectangle<int> drawHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& text);
    int spacerHeight (const juce::String& afterMark) const;

    MenuWindowHandler windowHandler;
    MenuCloseListener::Ptr pendingCloseListener;
    MenuStyle style;
};
