/*
 * Builds a dialog's panel on its shade: a centred box with a title label at the top and a content
 * component below it, into which subclasses put text and note rows. createUi must run first, since
 * it sets the provider and the content that the row methods depend on; without a provider they
 * return null. Rows wrap at their target's width when added, and rowExtraHeight later tells how
 * far a row outgrew one line.
 */
#include "ui/dialogs/TitleDialog.h"

#include "ui/components/Box.h"
#include "ui/layout/Placement.h"
#include "ui/sheet/BaseStyles.h"
#include "ui/style/ElementNames.h"
#include "ui/style/StyleWrapper.h"
#include "ui/text/LabelElement.h"
#include "ui/text/LinkRegionClickHandler.h"
#include "ui/text/RegionClickControl.h"
#include "ui/text/TextElement.h"

TitleDialog::TitleDialog (int widthToUse, int heightToUse, juce::String titleToUse)
    : width (widthToUse), height (heightToUse), title (std::move (titleToUse))
{
}

void TitleDialog::createUi (const ServiceProvider& providerToUse, juce::Component* parent)
{
    OverlayDialog::createUi (providerToUse, parent);
    provider = &providerToUse;
    // Without a parent there is no shade: content stays null, which the subclasses test before
    // adding to it.
    if (shade == nullptr)
        return;

    panel = new Box (providerToUse, StyleWrapper (&BaseStyles::dialogPanel));
    panel->setAttribute (BoxAttributes::CORNERS, Corners::rounded (3.0f));
    // The panel itself lets clicks through while its children take theirs, so a click on bare
    // panel ends at the shade.
    panel->setInterceptsMouseClicks (false, true);
    panel->addTo (*shade, Bounds (shade->getWidth() / 2 - width / 2, shade->getHeight() / 2 - height / 2, width, height));

    content = new DmComponent (providerToUse);
    content->addTo (*panel, Bounds (margin, margin, width - 2 * margin, height - 2 * margin));
    // A low content gives up no more height than it has.
    const int band = std::min (content->getHeight(), titleBand);
    content->setBounds (content->getBounds().withTrimmedTop (band));

    titleLabel = new LabelElement (providerToUse, LabelText (title.toUpperCase()), StyleWrapper (&BaseStyles::dialogTitle));
    titleLabel->addTo (*panel, Bounds (margin, margin, content->getWidth(), 16));
}

void TitleDialog::layoutContent (juce::Point<int> delta)
{
    OverlayDialog::layoutContent (delta);
    if (content != nullptr)
        content->setSize (content->getWidth() + delta.x, content->getHeight() + delta.y);
    // Half the change goes into the position, so the panel stays centred: 32 px more height moves
    // it up 16, and 118 less moves it down 59.
    if (panel != nullptr)
        panel->setBounds (panel->getX() - delta.x / 2, panel->getY() - delta.y / 2,
                          panel->getWidth() + delta.x, panel->getHeight() + delta.y);
}

RegionClickControl* TitleDialog::addTextRowTo (juce::String text, juce::Component* target)
{
    if (target == nullptr)
        target = content;
    if (target == nullptr || provider == nullptr)
        return nullptr;
    auto* row = addRow (text, *target, false);
    textRows.push_back (row);
    return row;
}

RegionClickControl* TitleDialog::addNoteRow (juce::String text)
{
    if (content == nullptr || provider == nullptr)
        return nullptr;
    auto* row = addRow (text, *content, true);
    noteRows.push_back (row);
    return row;
}

RegionClickControl* TitleDialog::addRow (const juce::String& text, juce::Component& target, bool note)
{
    auto* row = new RegionClickControl (*provider);
    auto element = std::make_unique<TextElement> (*provider, note ? StyleWrapper (&BaseStyles::dialogNote)
                                                                  : StyleWrapper (&BaseStyles::dialogText));
    element->setRegionKindStyle ("link", note ? StyleWrapper (&BaseStyles::dialogNoteLink)
                                              : StyleWrapper (&BaseStyles::dialogTextLink));
    element->setRegionKindStyle ("e", note ? StyleWrapper (&BaseStyles::dialogNoteEmphasis)
                                           : StyleWrapper (&BaseStyles::dialogTextEmphasis));
    element->setText (text);
    element->setAttribute (TextElementAttributes::MAX_TEXT_WIDTH, target.getWidth());
    // The move leaves element empty, so the row, now the owner, supplies the pointer that the
    // handler needs.
    auto* textElement = static_cast<TextElement*> (row->addElement (ElementId (ElementNames::FRONT), std::move (element)));
    row->setHandler (std::make_unique<LinkRegionClickHandler> (*textElement, getLinkHandler()));
    row->setTopLeftPosition (0, 0);
    row->addTo (target, TopLeft (Placement::keep, Placement::keep));
    return row;
}

TextElement* TitleDialog::textOf (RegionClickControl* row)
{
    return row != nullptr ? dynamic_cast<TextElement*> (row->find (ElementId (ElementNames::FRONT))) : nullptr;
}

// Rewraps the row's text at a new width and resizes the row to fit; without a preferred size the
// row keeps its old one.
void TitleDialog::setElementValue (RegionClickControl* row, int textWidth)
{
    if (auto* text = textOf (row))
    {
        text->setAttribute (TextElementAttributes::MAX_TEXT_WIDTH, textWidth);
        if (const auto size = row->preferredSize())
            row->setSize (size->width, size->height);
    }
}

// A row 48 high with a first line of 16 gives 32; a row without a text element, or one whose line
// height is not positive, gives 0.
int TitleDialog::rowExtraHeight (RegionClickControl* row)
{
    auto* text = textOf (row);
    if (text == nullptr)
        return 0;
    const int line = text->firstLineHeight();
    return line > 0 ? row->getHeight() - line : 0;
}
