/*
 * Keeps one empty font and one empty palette alive to return by reference.
 */
#include "ui/style/AttributeValue.h"

const OptionalFont& noFont()
{
    static const OptionalFont none;
    return none;
}

const Palette& emptyPalette()
{
    static const Palette none;
    return none;
}
