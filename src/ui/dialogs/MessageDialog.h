#pragma once

#include "ui/dialogs/ConfirmDialog.h"

// A confirm dialog used for a message with (usually) one button.
class MessageDialog : public ConfirmDialog
{
public:
    using ConfirmDialog::ConfirmDialog;
};
