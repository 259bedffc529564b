/*
 * Tests the "Urlboks" window, whose two lists show columns of the one help history model that the
 * information window fills as pages load. Each test builds a Visits, which writes the help
 * structure, the user folders and any stored size before the program starts, attaches a model
 * tester to the history and loads the given pages. The tests then click, double-click or press
 * keys in the lists, or close the window, and check which row each list marks, the history's
 * urlIndex, what the page view was told to navigate to, and what lands in urlboks1.txt. Tests that
 * need an active window or end the event loop come last in the slot list.
 */
#include "controls.h"
#include "fixture.h"
#include "helpstructure.h"
#include "writefile.h"

#include "platform/toolkit/updateaction.h"
#include "store/helphistory.h"
#include "ui/help/info.h"
#include "ui/help/url1.h"
#include "ui/main/main.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

// The list of visited pages, filled as the information window shows pages.
class TstUrlwindow : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void clearingEmptiesHistory();
    void clicksKeepListsInStep();
    void doubleClickGoesBack_data();
    void doubleClickGoesBack();
    void doubleClickWithNothingSelected();
    void options_data();
    void options();
    void closeWritesSize();
    void unwritableSizeKeepsWindowOpen();
    void firstShownCentredOnMainWindow();
    // These make a window active, after which the offscreen screen gives windows a frame.
    void arrowsKeepListsInStep();
    void keysGoBack_data();
    void keysGoBack();
    void readableByScreenReaders();
    void hiddenWindowAnnouncesNothing();
    void ctrlFOpensWithFocusOnThePages();
    void ctrlFBringsOpenWindowForward();
    // Last: it ends the application's event loop.
    void endingProgramWritesNothing();
};

namespace {
// Holds one started program; the Fixture f owns the folders and App, so it must outlive the
// pointers taken from it below.
struct Visits {
    Fixture f;
    App* app = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;

    // The information window has shown pages, one history entry each.
    explicit Visits(const QStringList& pages = {}, const QStringList& options = {}) {
        // The folders and the options file must exist before f.start(), which reads them once at
        // start-up.
        makeHelpStructure(f.base);
        f.makeUser();
        if (!options.isEmpty())
            writeFixture(f.options() + "/urlboks1.txt", options);
        app = &f.start();
        // Both lists are views of the one history: every change it makes is checked.
        tester = std::make_unique<QAbstractItemModelTester>(
            app->helpHistory.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // With no pages the information window is never opened and the history stays empty, as
        // closeWritesSize and options need.
        if (pages.isEmpty())
            return;
        // Opens the help window on its first topic; each page then loaded through the page view
        // adds one history entry, so three pages give urlIndex 2.
        app->mainform->Information("Lenkaro");
        for (const QString& page : pages)
            f.fakes.pageView->load(page);
    }
    Turlform1* urls() const { return app->urlform1; }
    Tinfoformen* info() const { return app->infoformen; }
    store::HelpHistory* history() const { return app->helpHistory.get(); }
    // Reads each row at the list's own model column: both lists share one model, so the same row
    // gives the page title in urlListe and the structure file in strukturliste.
    static QStringList column(const QListView* list) {
        QStringList texts;
        for (int i = 0; i < list->model()->rowCount(); ++i)
            texts << list->model()->index(i, list->modelColumn()).data().toString();
        return texts;
    }
    // The first selected index's row, or -1 when nothing is selected, so a cleared selection can
    // be told from row 0.
    static int currentRow(const QListView* list) {
        const QModelIndexList selected = list->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? -1 : selected.first().row();
    }
    // Aims at the centre of the row's visual rectangle, so the row must be laid out, and the
    // window shown, first. With twice, a single click comes before the double-click.
    void click(QListView* list, int row, bool twice = false) {
        const QPoint at = list->visualRect(list->model()->index(row, list->modelColumn())).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
};
} // namespace

// Two pages were loaded, so both lists hold two rows and the last visited one, row 1, is the one
// expected to be marked.
void TstUrlwindow::layout() {
    Visits v({"Lenkaro.html", "Grupper.html"});
    Turlform1* w = v.urls();
    QCOMPARE(w->windowTitle(), QStringLiteral("Urlboks"));
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(control<QLabel>(w, "overskriftLabel")->text(), QStringLiteral("Besøgte sider"));
    QCOMPARE(control<QPushButton>(w, "sletKnap")->text(), QStringLiteral("Slet liste"));
    QCOMPARE(control<QPushButton>(w, "sletKnap")->statusTip(),
             QStringLiteral("Slet alle urls fra listen"));
    QCOMPARE(control<QPushButton>(w, "lukKnap")->text(), QStringLiteral("Luk"));
    QCOMPARE(control<QPushButton>(w, "lukKnap")->statusTip(), QStringLiteral("Luk urlboksen"));
    QCOMPARE(v.column(control<QListView>(w, "urlListe")), (QStringList{"Lenkaro", "Grupper"}));
    QCOMPARE(v.column(control<QListView>(w, "strukturliste")),
             (QStringList{"Lenkaroinfo.txt", "Lenkaroinfo.txt"}));
    // The entry marked while the window was hidden is marked when it is shown.
    w->show();
    QCOMPARE(v.currentRow(control<QListView>(w, "urlListe")), 1);
    QCOMPARE(v.currentRow(control<QListView>(w, "strukturliste")), 1);
    // Keyboard order: the pages, the two buttons, then the structures.
    auto nextByTab = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    };
    QCOMPARE(nextByTab(control<QListView>(w, "urlListe")),
             static_cast<QWidget*>(control<QPushButton>(w, "sletKnap")));
    QCOMPARE(nextByTab(control<QPushButton>(w, "sletKnap")),
             static_cast<QWidget*>(control<QPushButton>(w, "lukKnap")));
    QCOMPARE(nextByTab(control<QPushButton>(w, "lukKnap")),
             static_cast<QWidget*>(control<QListView>(w, "strukturliste")));
}

void TstUrlwindow::clearingEmptiesHistory() {
    Visits v({"Lenkaro.html"});
    Turlform1* w = v.urls();
    // update() reports whether the action is enabled; with one entry the list can be cleared, and
    // after clearing it cannot.
    QVERIFY(control<UpdateAction>(w, "AsletAlle")->update());
    QVERIFY(control<QPushButton>(w, "sletKnap")->isEnabled());
    // Shown first, so the click reaches a visible button.
    w->show();
    QTest::mouseClick(control<QPushButton>(w, "sletKnap"), Qt::LeftButton);
    QCOMPARE(v.column(control<QListView>(w, "urlListe")).size(), 0);
    QCOMPARE(v.column(control<QListView>(w, "strukturliste")).size(), 0);
    // An empty history marks no entry, hence -1, and the help window's back action has nothing to
    // go to.
    QCOMPARE(v.history()->urlIndex(), -1);
    QVERIFY(!control<UpdateAction>(w, "AsletAlle")->update());
    QVERIFY(!control<QPushButton>(w, "sletKnap")->isEnabled());
    QVERIFY(!control<UpdateAction>(v.info(), "Aback")->update());
    // The next page starts the history afresh.
    v.f.fakes.pageView->load("Grupper.html");
    QCOMPARE(v.column(control<QListView>(w, "urlListe")), QStringList{"Grupper"});
    QCOMPARE(v.history()->urlIndex(), 0);
}

void TstUrlwindow::clicksKeepListsInStep() {
    // Four pages leave urlIndex at 3; clicks change only the marked row, so it stays 3 below.
    Visits v({"Lenkaro.html", "Grupper.html", "Admin.html", "Rediger.html"});
    Turlform1* w = v.urls();
    w->show();
    v.click(control<QListView>(w, "strukturliste"), 2);
    QCOMPARE(v.currentRow(control<QListView>(w, "urlListe")), 2);
    v.click(control<QListView>(w, "urlListe"), 0);
    QCOMPARE(v.currentRow(control<QListView>(w, "strukturliste")), 0);
    // Clicking moves no page.
    QCOMPARE(v.history()->urlIndex(), 3);
}

// left picks the structure list; each row double-clicks row 1 in one list.
void TstUrlwindow::doubleClickGoesBack_data() {
    QTest::addColumn<bool>("left");
    QTest::newRow("page list") << false;
    QTest::newRow("structure list") << true;
}

void TstUrlwindow::doubleClickGoesBack() {
    QFETCH(bool, left);
    Visits v({"Lenkaro.html", "Grupper.html", "Admin.html"});
    Turlform1* w = v.urls();
    w->show();
    v.click(left ? control<QListView>(w, "strukturliste") : control<QListView>(w, "urlListe"), 1,
            true);
    // Going back to row 1 moves the history index to Grupper and asks the page view to show it.
    QCOMPARE(v.history()->urlIndex(), 1);
    QVERIFY(v.f.fakes.pageView->navigated.last().endsWith("Grupper.html"));
    // Loading the page that was navigated to must not add a fourth entry: the list keeps its three
    // rows and row 1 stays marked.
    v.f.fakes.pageView->load("Grupper.html");
    QCOMPARE(v.column(control<QListView>(w, "urlListe")),
             (QStringList{"Lenkaro", "Grupper", "Administrer grupper"}));
    QCOMPARE(v.currentRow(control<QListView>(w, "urlListe")), 1);
    QCOMPARE(v.currentRow(control<QListView>(w, "strukturliste")), 1);
}

void TstUrlwindow::doubleClickWithNothingSelected() {
    Visits v({"Lenkaro.html", "Grupper.html"});
    Turlform1* w = v.urls();
    w->show();
    control<QListView>(w, "urlListe")->clearSelection();
    control<QListView>(w, "strukturliste")->clearSelection();
    const qsizetype before = v.f.fakes.pageView->navigated.size();
    // The double-click slots are called directly, with no row under the mouse; with nothing
    // selected neither navigates nor flags a navigation click.
    w->urlListeDblClick();
    w->strukturlisteDblClick();
    QCOMPARE(v.f.fakes.pageView->navigated.size(), before);
    QVERIFY(!v.history()->naviKlikket());
}

void TstUrlwindow::arrowsKeepListsInStep() {
    Visits v({"Lenkaro.html", "Grupper.html", "Admin.html", "Rediger.html"});
    Turlform1* w = v.urls();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto* pages = control<QListView>(w, "urlListe");
    auto* structures = control<QListView>(w, "strukturliste");
    pages->setFocus();
    // Row 3 is marked after four pages, so Up moves to row 2 and Home to row 0, the other list
    // following each time.
    QTest::keyClick(pages, Qt::Key_Up);
    QCOMPARE(v.currentRow(pages), 2);
    QCOMPARE(v.currentRow(structures), 2);
    structures->setFocus();
    QTest::keyClick(structures, Qt::Key_Home);
    QCOMPARE(v.currentRow(structures), 0);
    QCOMPARE(v.currentRow(pages), 0);
    // Moving shows no page.
    QCOMPARE(v.history()->urlIndex(), 3);
}

void TstUrlwindow::keysGoBack_data() {
    QTest::addColumn<bool>("left");
    QTest::addColumn<int>("key");
    // Return on the page list and the keypad Enter on the structure list, so both keys are
    // covered.
    QTest::newRow("page list, Enter") << false << int(Qt::Key_Return);
    QTest::newRow("page list, Space") << false << int(Qt::Key_Space);
    QTest::newRow("structure list, Enter") << true << int(Qt::Key_Enter);
    QTest::newRow("structure list, Space") << true << int(Qt::Key_Space);
}

void TstUrlwindow::keysGoBack() {
    QFETCH(bool, left);
    QFETCH(int, key);
    Visits v({"Lenkaro.html", "Grupper.html", "Admin.html"});
    Turlform1* w = v.urls();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto* list = control<QListView>(w, left ? "strukturliste" : "urlListe");
    list->setFocus();
    // Three pages mark row 2; Up makes row 1 current, and the key then goes back to its page,
    // Grupper.
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(v.history()->urlIndex(), 1);
    QVERIFY(v.f.fakes.pageView->navigated.last().endsWith("Grupper.html"));
}

void TstUrlwindow::readableByScreenReaders() {
    Visits v({"Lenkaro.html"});
    Turlform1* w = v.urls();
    w->show();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Urlboks"));
    const QString pages =
        QAccessible::queryAccessibleInterface(control<QListView>(w, "urlListe"))->text(QAccessible::Name);
    const QString structures = QAccessible::queryAccessibleInterface(control<QListView>(w, "strukturliste"))
                                   ->text(QAccessible::Name);
    // Both names start with the heading but must differ, so a screen reader can tell the two lists
    // apart.
    QVERIFY2(pages.startsWith("Besøgte sider") && structures.startsWith("Besøgte sider") &&
                 pages != structures,
             qPrintable(pages + " / " + structures));
    // The hint the status bar shows is spoken too.
    QCOMPARE(QAccessible::queryAccessibleInterface(control<QPushButton>(w, "lukKnap"))
                 ->text(QAccessible::Description),
             QStringLiteral("Luk urlboksen"));
}

namespace {
// Global because installUpdateHandler takes a plain function pointer, which cannot capture a list.
QList<QObject*> focusAnnounced;
// Notes only focus events; other accessibility updates are ignored.
void noteFocus(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus)
        focusAnnounced << event->object();
}
} // namespace

// Each page the help window opens marks its entry; with the window hidden, no list of it may
// tell a screen reader it has the focus.
void TstUrlwindow::hiddenWindowAnnouncesNothing() {
    Visits v({"Lenkaro.html"});
    // The handler must be in place and accessibility active before the loads, or no events are
    // delivered to it.
    QAccessible::installUpdateHandler(noteFocus);
    QAccessible::setActive(true);
    focusAnnounced.clear();
    v.f.fakes.pageView->load("Grupper.html");
    v.f.fakes.pageView->load("Admin.html");
    // Switched off again so later tests run without the handler.
    QAccessible::setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    for (QObject* object : std::as_const(focusAnnounced)) {
        // Walks up each announced object's parents, failing if any of them is the hidden Urlboks
        // window.
        for (QObject* o = object; o; o = o->parent())
            QVERIFY2(o != v.urls(), qPrintable(object->objectName()));
    }
    v.urls()->show();
    // Though nothing was announced, the third page's row was still marked while hidden.
    QCOMPARE(v.currentRow(control<QListView>(v.urls(), "urlListe")), 2);
}

// Ctrl+F in the help window opens "Urlboks" with the focus in its list of pages, first in its
// keyboard order.
void TstUrlwindow::ctrlFOpensWithFocusOnThePages() {
    Visits v({"Lenkaro.html", "Grupper.html"});
    Tinfoformen* info = v.info();
    info->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(info));
    QTest::keyClick(info, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowActive(v.urls()));
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget*>(control<QListView>(v.urls(), "urlListe")));
}

// "Vis eller skjul": with "Urlboks" open behind the help window, Ctrl+F brings it forward and
// gives it the focus.
void TstUrlwindow::ctrlFBringsOpenWindowForward() {
    Visits v({"Lenkaro.html", "Grupper.html"});
    Turlform1* w = v.urls();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    Tinfoformen* info = v.info();
    info->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(info));
    QVERIFY(!w->isActiveWindow());
    QTest::keyClick(info, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(w->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(w));
    QVERIFY(w->isAncestorOf(QApplication::focusWidget()));
}

void TstUrlwindow::options_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QSize>("size");
    // No file gives the design size 443 × 338.
    QTest::newRow("none") << QStringList{} << QSize(443, 338);
    QTest::newRow("both") << QStringList{"500", "400"} << QSize(500, 400);
    // A height that is no number keeps the design height alone.
    QTest::newRow("height no number") << QStringList{"500", "høj"} << QSize(500, 338);
    // A width that is no number leaves both at the design size, even though the height 400 is a
    // number.
    QTest::newRow("width no number") << QStringList{"bred", "400"} << QSize(443, 338);
    QTest::newRow("width only") << QStringList{"520"} << QSize(520, 338);
}

void TstUrlwindow::options() {
    QFETCH(QStringList, lines);
    QFETCH(QSize, size);
    // A bare Fixture: no pages are loaded and no model tester is attached, only the start-up size
    // is read.
    Fixture f;
    f.makeUser();
    if (!lines.isEmpty())
        writeFixture(f.options() + "/urlboks1.txt", lines);
    App& app = f.start();
    QCOMPARE(app.urlform1->size(), size);
}

void TstUrlwindow::closeWritesSize() {
    Visits v;
    Turlform1* w = v.urls();
    w->show();
    w->resize(480, 300);
    // Luk hides the window and writes the client width and height as two lines.
    QTest::mouseClick(control<QPushButton>(w, "lukKnap"), Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QCOMPARE(textfile::readLines(v.f.options() + "/urlboks1.txt").value_or(QStringList{}),
             (QStringList{"480", "300"}));
}

void TstUrlwindow::unwritableSizeKeepsWindowOpen() {
    Visits v;
    Turlform1* w = v.urls();
    w->show();
    // A folder where the file should be: it cannot be written.
    QDir().mkpath(v.f.options() + "/urlboks1.txt");
    // Drops earlier messages so only those raised by this close are counted.
    MessageBox::takeShown();
    // close() returns false when the size cannot be written, so the window stays up and one
    // message names the file.
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.contains("urlboks1.txt"));
}

void TstUrlwindow::firstShownCentredOnMainWindow() {
    Visits v;
    // The main window is placed and shown first, since Urlboks centres on it when first shown.
    v.app->mainform->move(200, 150);
    v.app->mainform->show();
    Turlform1* w = v.urls();
    w->show();
    const QPoint centre = w->geometry().center();
    const QPoint mainCentre = v.app->mainform->frameGeometry().center();
    // Compares Urlboks' geometry centre with the main window's frame centre, allowing 3 pixels in
    // all for rounding.
    QVERIFY2((centre - mainCentre).manhattanLength() <= 3,
             qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(mainCentre.x())
                            .arg(mainCentre.y())));
    // Later showings leave it where the user put it.
    w->close();
    // Closed and moved by hand: the next show must keep (5, 5) rather than centre again.
    w->move(5, 5);
    w->show();
    QCOMPARE(w->pos(), QPoint(5, 5));
}

void TstUrlwindow::endingProgramWritesNothing() {
    Visits v({"Lenkaro.html"});
    const QString infoFile = v.f.options() + "/information.txt";
    // The help window's stored values; after the end they must be unchanged, showing it wrote
    // nothing.
    writeFixture(infoFile, {"1", "2", "800", "600", "200"});
    v.app->mainform->show();
    v.urls()->show();
    v.info()->show();
    // Writing the size would fail: still nothing may hold up the end.
    QDir().mkpath(v.f.options() + "/urlboks1.txt");
    MessageBox::takeShown();
    // Sent straight to the application object, as a session end would arrive, rather than posted.
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
    QVERIFY(!v.urls()->isVisible());
    QVERIFY(!v.info()->isVisible());
    // Both windows are hidden and no message box was raised, though the size write would have
    // failed.
    QVERIFY(MessageBox::takeShown().isEmpty());
    QCOMPARE(textfile::readLines(infoFile).value_or(QStringList{}),
             (QStringList{"1", "2", "800", "600", "200"}));
}

// A full QApplication, since the windows and lists under test are widgets.
QTEST_MAIN(TstUrlwindow)
#include "tst_urlwindow.moc"
