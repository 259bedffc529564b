#include "platform/clock.h"

namespace {
class SystemClock : public Clock {
public:
    QDate today() const override { return QDate::currentDate(); }
    QTime now() const override { return QTime::currentTime(); }
};
} // namespace

std::unique_ptr<Clock> Clock::system() {
    return std::make_unique<SystemClock>();
}

// QDate::toString and QTime::toString with a format write in the C locale, never the
// desktop's: the digits and separators are these whatever language the session has.
QString Clock::dateText() const {
    return today().toString(QStringLiteral("dd.MM.yyyy"));
}

QString Clock::timeText() const {
    return now().toString(QStringLiteral("HH.mm"));
}
