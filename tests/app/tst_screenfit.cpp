#include "fixture.h"
#include "helpstructure.h"

#include "ui/findelement/findelement.h"
#include "ui/help/info.h"
#include "ui/help/url1.h"
#include "ui/main/main.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

// Every window fits a small screen enlarged two or one and a half times (CTest runs this suite
// on a 1366 × 768 screen at twice the size and on a 1280 × 720 one at one and a half): its
// least size is no larger than the screen, and at that size each control is on the window or
// in a part of it that scrolls to it.
class TstScreenfit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
    void largePlaceFromOptionsIsKeptOnTheScreen_data();
    void largePlaceFromOptionsIsKeptOnTheScreen();
};

namespace {

QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QWidget* windowOf(App& app, const QString& key) {
    if (key == "main")
        return app.mainform;
    if (key == "admin")
        return app.boksform;
    if (key == "help")
        return app.infoformen;
    if (key == "urlboks")
        return app.urlform1;
    if (key == "find")
        return app.findform();
    return nullptr;
}

void show(App& app, const QString& key) {
    if (key == "help") {
        app.infoformen->Information("Lenkaro");
        return;
    }
    QWidget* window = windowOf(app, key);
    window->show();
}

// The part of control that can be seen, in its own coordinates: its rectangle cut by every
// widget it lies in, up to its window.
QRect seenPart(const QWidget* control) {
    QRect seen = control->rect();
    QPoint offset(0, 0);
    for (const QWidget* w = control; !w->isWindow(); w = w->parentWidget()) {
        offset += w->pos();
        const QWidget* parent = w->parentWidget();
        seen &= QRect(parent->rect().topLeft() - offset, parent->size());
    }
    return seen;
}

// Brings control into view as a user would, scrolling every area it lies in.
void scrollTo(QWidget* control) {
    for (QWidget* w = control->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            if (area->widget() && area->widget()->isAncestorOf(control))
                area->ensureWidgetVisible(control, 0, 0);
        }
    }
}

} // namespace

void TstScreenfit::initTestCase() {
    // The screen this suite is meant for: smaller than the help window's design size.
    const QRect screen = available();
    QVERIFY2(screen.width() < 900 && screen.height() < 500,
             qPrintable(QStringLiteral("screen of %1 × %2: run with an enlarged small screen")
                            .arg(screen.width())
                            .arg(screen.height())));
}

void TstScreenfit::windowFitsTheScreen_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("controls");
    QTest::newRow("main") << "main" << -1
                          << QStringList{"infoBar", "Button1", "webEdit2", "Listen",
                                         "gruppeBoksen"};
    QTest::newRow("admin, Grupper")
        << "admin" << 0 << QStringList{"infoBar", "gruppeBoks", "valgtGruppeEdit", "redigerKnap",
                                       "gEdit",   "sorterKnap", "designBox",       "funkCheck"};
    QTest::newRow("admin, Indfør element")
        << "admin" << 1 << QStringList{"infoBar",    "FilnavnEdit", "openKnap",
                                       "insertKnap", "sbInfo2",     "browserValg"};
    QTest::newRow("admin, Fjern eller rediger element")
        << "admin" << 2 << QStringList{"infoBar",     "programBoks", "fjernKnap", "webUrlEdit",
                                       "nytekstKnap", "Button1",     "sbInfo1"};
    QTest::newRow("admin, Administrer grupper")
        << "admin" << 3 << QStringList{"infoBar", "Box", "lagerBox", "gemKnap"};
    QTest::newRow("help") << "help" << -1
                          << QStringList{"infobar", "Struktur", "Edit", "urlListeKnap",
                                         "redigerKnap"};
    QTest::newRow("Urlboks") << "urlboks" << -1
                             << QStringList{"infoBar", "urlListe", "sletKnap", "lukKnap"};
    QTest::newRow("Find element") << "find" << -1
                                  << QStringList{"infoBar", "soegEdit", "resultatListe", "lukKnap"};
}

void TstScreenfit::windowFitsTheScreen() {
    QFETCH(QString, window);
    QFETCH(int, tab);
    QFETCH(QStringList, controls);
    Fixture f;
    f.makeGroupsWithShelf();
    makeHelpStructure(f.base);
    App& app = f.start();
    show(app, window);
    QWidget* w = windowOf(app, window);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    if (tab >= 0)
        control<QTabWidget>(w, "Bog")->setCurrentIndex(tab);

    const QRect screen = available();
    const QSize least = w->minimumSize();
    QVERIFY2(
        least.width() <= screen.width() && least.height() <= screen.height(),
        qPrintable(QStringLiteral("least size %1 × %2").arg(least.width()).arg(least.height())));
    QVERIFY2(screen.contains(w->frameGeometry()),
             qPrintable(QStringLiteral("frame at %1,%2 of %3 × %4")
                            .arg(w->frameGeometry().x())
                            .arg(w->frameGeometry().y())
                            .arg(w->frameGeometry().width())
                            .arg(w->frameGeometry().height())));

    // At its least size nothing is pressed below its own least size: what does not fit
    // scrolls.
    w->resize(least);
    QCoreApplication::sendPostedEvents();
    QTRY_COMPARE(w->size(), least);
    const QSize needed = w->layout()->totalMinimumSize();
    QVERIFY2(
        needed.width() <= least.width() && needed.height() <= least.height(),
        qPrintable(
            QStringLiteral("the controls need %1 × %2").arg(needed.width()).arg(needed.height())));
    for (const QString& name : controls) {
        auto* c = control<QWidget>(w, qPrintable(name));
        scrollTo(c);
        QVERIFY2(c->isVisible(), qPrintable(name));
        QVERIFY2(!c->size().isEmpty(), qPrintable(name));
        QVERIFY2(seenPart(c) == c->rect(), qPrintable(QStringLiteral("%1: %2 × %3 of %4 × %5 seen")
                                                          .arg(name)
                                                          .arg(seenPart(c).width())
                                                          .arg(seenPart(c).height())
                                                          .arg(c->width())
                                                          .arg(c->height())));
    }
}

void TstScreenfit::largePlaceFromOptionsIsKeptOnTheScreen_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("main") << "main"
                          << "main.txt"
                          << QStringList{"Sky", "40", "60", "1200", "900", "B", "B", "P", "0"};
    QTest::newRow("admin") << "admin"
                           << "lenKaro.txt" << QStringList{"40", "60", "900", "900", "0"};
    // The help window's own default is 753 × 968.
    QTest::newRow("help") << "help"
                          << "information.txt" << QStringList{"52", "52", "753", "968", "195"};
    QTest::newRow("Urlboks") << "urlboks"
                             << "urlboks1.txt" << QStringList{"1400", "900"};
}

// A size stored on a larger screen, or the design default, comes up on this one whole.
void TstScreenfit::largePlaceFromOptionsIsKeptOnTheScreen() {
    QFETCH(QString, window);
    QFETCH(QString, file);
    QFETCH(QStringList, lines);
    Fixture f;
    f.makeGroupsWithShelf();
    makeHelpStructure(f.base);
    writeFixture(f.options() + "/" + file, lines);
    App& app = f.start();
    show(app, window);
    QWidget* w = windowOf(app, window);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTRY_VERIFY2(available().contains(w->frameGeometry()),
                 qPrintable(QStringLiteral("frame of %1 × %2")
                                .arg(w->frameGeometry().width())
                                .arg(w->frameGeometry().height())));
}

QTEST_MAIN(TstScreenfit)
#include "tst_screenfit.moc"
