#pragma once

#include "editor/notifications/Notifications.h"

// This product's notifications: it registers no creator, so a request to
// show one changes nothing. Message domain, copied into the editor domain.
class ProductNotifications : public Notifications
{
public:
    explicit ProductNotifications (const ServiceProvider& provider) : Notifications (provider) {}
};
