#pragma once

// One notification the editor shows; made by a creator that a product
// registers with Notifications, owned by it while it is shown.
class Notification
{
public:
    virtual ~Notification() = default;

    virtual int getId() const = 0;
    // Lower comes first in the shown list.
    virtual int getPriority() const = 0;
};
