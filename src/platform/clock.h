#pragma once

#include <QDateTime>

#include <memory>

// Today's date and the time now, and how a visit writes them.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual QTime now() const = 0;

    // The program speaks Danish whatever language the desktop speaks, so a visit is written the
    // Danish way too: "dd.MM.yyyy", ten characters, and "HH.mm", five, which are exactly the
    // widths an element keeps. A desktop's own formats lost the afternoon ("1:45:") or the
    // century. Dates and times written otherwise before are kept as the text they are.
    QString dateText() const;
    QString timeText() const;

    // The system's clock.
    static std::unique_ptr<Clock> system();
};
