#include "platform/clock.h"

#include <QRegularExpression>
#include <QTest>

// The date and time a visit records: Danish, as the program is, whatever language the desktop
// speaks.
class TstClock : public QObject {
    Q_OBJECT
private slots:
    void danishDateAndTime_data();
    void danishDateAndTime();
    void systemClockIgnoresDesktopLanguage();
};

namespace {
struct Fixed : Clock {
    QDate date;
    QTime time;
    QDate today() const override { return date; }
    QTime now() const override { return time; }
};
} // namespace

void TstClock::danishDateAndTime_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("dato");
    QTest::addColumn<QString>("klokken");
    // An English desktop wrote "12/10/26" and "1:45:": the afternoon was lost.
    QTest::newRow("afternoon") << QDate(2026, 12, 10) << QTime(13, 45, 59) << "10.12.2026"
                               << "13.45";
    QTest::newRow("leading zeros") << QDate(2026, 5, 1) << QTime(9, 5, 7) << "01.05.2026"
                                   << "09.05";
    QTest::newRow("midnight") << QDate(2027, 1, 31) << QTime(0, 0) << "31.01.2027"
                              << "00.00";
    QTest::newRow("last minute") << QDate(2026, 12, 31) << QTime(23, 59, 59) << "31.12.2026"
                                 << "23.59";
}

void TstClock::danishDateAndTime() {
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QString, dato);
    QFETCH(QString, klokken);
    Fixed clock;
    clock.date = date;
    clock.time = time;
    QCOMPARE(clock.dateText(), dato);
    QCOMPARE(clock.timeText(), klokken);
}

// main() below gives this process an English desktop before Qt reads the environment.
void TstClock::systemClockIgnoresDesktopLanguage() {
    QCOMPARE(QLocale::system().language(), QLocale::English);
    const auto clock = Clock::system();
    const QDateTime before = QDateTime::currentDateTime();
    const QString dato = clock->dateText();
    const QString klokken = clock->timeText();
    const QDateTime after = QDateTime::currentDateTime();
    const QString format = QStringLiteral("dd.MM.yyyy");
    QVERIFY2(dato == before.date().toString(format) || dato == after.date().toString(format),
             qPrintable(dato));
    QVERIFY2(QRegularExpression(QStringLiteral("^([01][0-9]|2[0-3])\\.[0-5][0-9]$"))
                 .match(klokken)
                 .hasMatch(),
             qPrintable(klokken));
    const QString hhmm = QStringLiteral("HH.mm");
    QVERIFY2(klokken == before.time().toString(hhmm) || klokken == after.time().toString(hhmm),
             qPrintable(klokken));
}

int main(int argc, char** argv) {
    // The language of an English desktop, as a user's session sets it.
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    QCoreApplication app(argc, argv);
    TstClock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clock.moc"
