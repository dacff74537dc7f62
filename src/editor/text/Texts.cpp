/*
 * Creates the catalogue on the first call and returns that same object afterwards.
 */
#include "editor/text/Texts.h"

Texts& Texts::getInstance()
{
    static Texts instance;
    return instance;
}
