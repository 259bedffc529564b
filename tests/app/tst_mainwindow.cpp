/*
 * Drives the main window through simulated clicks, key presses and direct action calls, then
 * checks the list rows, element files on disk, messages and fake shell calls that follow. Each
 * test builds a fresh Fixture and calls start, which writes a user with two web groups, a programs
 * group and an options file, then starts the app and shows the main window. Widgets are reached by
 * object name through control. Results are read back through textfile::readLines, the fake shell's
 * recorded calls and the shown-message queues of infform, spform, MessageBox and FileDialog. The
 * fixture's fake clock fixes the visit stamp, so expected day and time cells are constant strings.
 * Each _data method feeds rows to the test of the same name through QTest columns.
 */
#include "controls.h"
#include "fixture.h"
#include "writefile.h"

#include "platform/toolkit/updateaction.h"
#include "settings/programsettings.h"
#include "ui/admin/boks.h"
#include "ui/help/info.h"
#include "ui/main/main.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

// The main window driven as a user would, with the shell and clock in the test's hands.
class TstMainwindow : public QObject {
    Q_OBJECT
private slots:
    void doubleClickVisitsAndRecords();
    void enterAndSpaceVisitTheClickedRow_data();
    void enterAndSpaceVisitTheClickedRow();
    void visitStampIsDanish_data();
    void visitStampIsDanish();
    void earlierStampsAreShownAsWritten();
    void invalidAddressIsNotVisited();
    void webAddressOfProgramIsNeverRun_data();
    void webAddressOfProgramIsNeverRun();
    void failedVisitWriteOpensNothing_data();
    void failedVisitWriteOpensNothing();
    void visitKeys_data();
    void visitKeys();
    void launchesPrograms();
    void programRefusals_data();
    void programRefusals();
    void typedEntry_data();
    void typedEntry();
    void noGroupDisablesInsertAndLookUp();
    void shortcutsAndMenu();
    void adminShortcutFromEveryControl_data();
    void adminShortcutFromEveryControl();
    void tabLeavesTheElementList();
    void leftListStartsTwelvePixelsIn();
    void informationSelectsHelpStructure();
    void lookUpStartsBrowserInChosenOrder_data();
    void lookUpStartsBrowserInChosenOrder();
    void lookUpStartsDesktopsBrowser();
    void lookUpPicksProgramFile();
    void groupActivatedByKeys();
    void errorMessages_data();
    void errorMessages();
    void iconButtonsAreNamed();
    void keysChooseAndVisitWithoutMouse_data();
    void keysChooseAndVisitWithoutMouse();
    void menuOpensByKeys_data();
    void menuOpensByKeys();

private:
    // A user whose web group "Nyheder" holds DR (41 visits) and TV 2, and whose programs group
    // "Værktøj" holds a program that exists and one that does not.
    App& start(Fixture& f, const QString& group = "Nyheder", const BrowserPlaces& browsers = {}) {
        f.makeUser();
        Fixture::element(f.web() + "/Nyheder", "DR", "https://www.dr.dk/", 41);
        Fixture::element(f.web() + "/Nyheder", "TV 2", "https://nyheder.tv2.dk/", 2);
        // An element whose address is not a web address. It lands at row 2 of Nyheder, and its
        // count of 5 lets invalidAddressIsNotVisited check that a refused visit is not counted.
        Fixture::element(f.web() + "/Nyheder", "Ødelagt", "ikke en adresse", 5);
        writeFixture(f.web() + "/webgruppe.txt", {"Nyheder", "Musik"});
        QDir().mkpath(f.web() + "/Musik");
        // Kept in the member so later tests can compare shell calls, typed entries and dialog
        // answers with the exact path of a program file that exists.
        program = f.tmp.path() + "/bin/lommeregner";
        QDir().mkpath(f.tmp.path() + "/bin");
        writeFixture(program, {"#!/bin/sh"});
        Fixture::element(f.programs() + "/Værktøj", "Lommeregner", program, 7);
        // One element points to a file that is never created and one to the bin folder itself.
        // programRefusals expects them at rows 1 and 2 of Værktøj.
        Fixture::element(f.programs() + "/Værktøj", "Mangler", f.tmp.path() + "/bin/mangler");
        Fixture::element(f.programs() + "/Værktøj", "Mappe", f.tmp.path() + "/bin");
        writeFixture(f.programs() + "/webgruppe.txt", {"Værktøj"});
        // The chosen group name fills two fields of the options file, so passing an empty group
        // starts with no group chosen, as noGroupDisablesInsertAndLookUp needs.
        writeFixture(f.options() + "/main.txt",
                     {"Sky", "120", "120", "595", "380", group, group, "Værktøj", "0"});
        // The caller's BrowserPlaces reach the app here, which is how the look-up tests point it
        // at their own browser files.
        App& app = f.start("anna", browsers);
        app.mainform->show();
        app.mainform->activateWindow();
        // Activation can fail under some window managers. Only a warning is given, so tests that
        // send keys straight to a widget still run. shortcutsAndMenu waits for activation itself.
        if (!QTest::qWaitForWindowActive(app.mainform))
            qWarning("main window not active");
        return app;
    }

    // Column 3 holds the name, under the header "Webside" or "Program". Aiming at its centre makes
    // every click land on a real cell of the row.
    static QRect rowRect(QTableView* list, int row) {
        return list->visualRect(list->model()->index(row, 3));
    }
    static void clickRow(QTableView* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect(list, row).center());
    }
    // A single click first selects the row and fills the fields as a user's first press does, then
    // the double-click visits. processEvents lets queued handlers finish before the caller
    // asserts.
    static void doubleClickRow(QTableView* list, int row) {
        const QPoint at = rowRect(list, row).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // The four cells in display order: visit day, visit time, visit count and name, as
    // doubleClickVisitsAndRecords compares them.
    static QStringList row(QTableView* list, int r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << cell(list, r, c);
        return cells;
    }

    // Set by start to the absolute path of the one program file that exists.
    QString program;
};

void TstMainwindow::doubleClickVisitsAndRecords() {
    Fixture f;
    App& app = start(f);
    QTableView* listen = control<QTableView>(app.mainform, "Listen");
    doubleClickRow(listen, 0);
    // The count goes from the 41 written by start to 42, and the stamp comes from the fake clock.
    QCOMPARE(row(listen, 0), (QStringList{"09.12.2026", "13.45", "42", "DR"}));
    QCOMPARE(control<QLineEdit>(app.mainform, "webEdit1")->text(),
             QStringLiteral("https://www.dr.dk/"));
    // The element file holds six lines: address, name, day, time, count, and last the file's own
    // path. This test expects that sixth line to be filled in after a visit.
    const QStringList file = *textfile::readLines(f.web() + "/Nyheder/DR.txt");
    QCOMPARE(file, (QStringList{"https://www.dr.dk/", "DR", "09.12.2026", "13.45", "42",
                                f.web() + "/Nyheder/DR.txt"}));
    // A web visit asks the shell with an empty operation and the address as the file. No
    // parameters or folder are passed, and showMode is 1.
    QCOMPARE(f.fakes.shell->calls.size(), 1);
    const FakeShell::Call call = f.fakes.shell->calls[0];
    QCOMPARE(call.operation, QString());
    QCOMPARE(call.file, QStringLiteral("https://www.dr.dk/"));
    QCOMPARE(call.parameters, QString());
    QCOMPARE(call.folder, QString());
    QCOMPARE(call.showMode, 1);

    // A second visit in the same minute changes only the count; the row keeps its place.
    doubleClickRow(listen, 0);
    // Same clock, so day and time stay the same. Only the count moves, 42 to 43, and the row is
    // still row 0.
    QCOMPARE(row(listen, 0), (QStringList{"09.12.2026", "13.45", "43", "DR"}));
    QCOMPARE(f.fakes.shell->calls.size(), 2);

    // Double-clicking below the rows acts on nothing when no row is selected.
    listen->clearSelection();
    // Five pixels above the viewport's bottom edge lies below the three rows. With the selection
    // cleared, nothing is visited: the call count stays 2 and no message appears.
    QTest::mouseDClick(listen->viewport(), Qt::LeftButton, {},
                       QPoint(20, listen->viewport()->height() - 5));
    QCoreApplication::processEvents();
    QCOMPARE(f.fakes.shell->calls.size(), 2);
    QVERIFY(app.infform->takeShown().isEmpty());
}

void TstMainwindow::enterAndSpaceVisitTheClickedRow_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TstMainwindow::enterAndSpaceVisitTheClickedRow() {
    QFETCH(int, key);
    Fixture f;
    App& app = start(f);
    QTableView* listen = control<QTableView>(app.mainform, "Listen");
    // Row 1 is TV 2 with 2 visits, so a visit by key should show 3.
    clickRow(listen, 1);
    QTest::keyClick(listen, Qt::Key(key));
    QCOMPARE(row(listen, 1)[2], QStringLiteral("3"));
    QCOMPARE(f.fakes.shell->calls.size(), 1);
    QCOMPARE(f.fakes.shell->calls[0].file, QStringLiteral("https://nyheder.tv2.dk/"));

    // A row chosen with the arrow keys fills the address field as a click does.
    QTest::keyClick(listen, Qt::Key_Up);
    QCOMPARE(control<QLineEdit>(app.mainform, "webEdit1")->text(),
             QStringLiteral("https://www.dr.dk/"));
    // The second call's file shows that the key visits the row the arrow chose, not the row that
    // was clicked.
    QTest::keyClick(listen, Qt::Key(key));
    QCOMPARE(f.fakes.shell->calls[1].file, QStringLiteral("https://www.dr.dk/"));

    // With an empty address field the visit is disabled.
    control<QLineEdit>(app.mainform, "webEdit1")->clear();
    // Clearing the address field is enough to disable the visit even though a row is still
    // selected, so the shell call count stays at 2.
    QTest::keyClick(listen, Qt::Key(key));
    QCOMPARE(f.fakes.shell->calls.size(), 2);
}

void TstMainwindow::visitStampIsDanish_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("klokken");
    QTest::newRow("morning") << QTime(9, 5, 7) << "09.05";
    QTest::newRow("afternoon") << QTime(13, 45, 59) << "13.45";
}

// The stamp is Danish whatever the desktop's language; what another language wrote before is
// shown as it stands until the next visit.
void TstMainwindow::visitStampIsDanish() {
    QFETCH(QTime, time);
    QFETCH(QString, klokken);
    Fixture f;
    App& app = start(f);
    auto* listen = control<QTableView>(app.mainform, "Listen");
    // Set before the visit. The seconds are dropped and the hour gets two digits with a dot, so
    // 9:05:07 becomes "09.05".
    f.fakes.clock->time = time;
    doubleClickRow(listen, 0);
    // Only the day and time cells are checked; the count is covered elsewhere.
    QCOMPARE(row(listen, 0).mid(0, 2), (QStringList{"09.12.2026", klokken}));
    QCOMPARE(textfile::readLines(f.web() + "/Nyheder/DR.txt")->mid(2, 2),
             (QStringList{"09.12.2026", klokken}));
}

void TstMainwindow::earlierStampsAreShownAsWritten() {
    Fixture f;
    QDir().mkpath(f.web() + "/Nyheder");
    // Written before start, with a stamp in another format, so the list must show the stamp
    // exactly as the file has it.
    writeFixture(f.web() + "/Nyheder/Radio.txt",
                 {"https://www.dr.dk/lyd", "Radio", "12/9/26", "1:45:", "2", ""});
    App& app = start(f);
    auto* listen = control<QTableView>(app.mainform, "Listen");
    int radio = 0;
    // Found by name, because the test does not fix where Radio sorts among the group's rows.
    while (radio < listen->model()->rowCount() && elementName(listen, radio) != "Radio")
        ++radio;
    QCOMPARE(row(listen, radio).mid(0, 3), (QStringList{"12/9/26", "1:45:", "2"}));
    doubleClickRow(listen, radio);
    // After one visit the stamp is rewritten in the Danish form and the count goes from 2 to 3,
    // both on screen and in the file.
    QCOMPARE(row(listen, radio).mid(0, 3), (QStringList{"09.12.2026", "13.45", "3"}));
    QCOMPARE(textfile::readLines(f.web() + "/Nyheder/Radio.txt")->mid(2, 3),
             (QStringList{"09.12.2026", "13.45", "3"}));
}

void TstMainwindow::invalidAddressIsNotVisited() {
    Fixture f;
    App& app = start(f);
    // Row 2 is Ødelagt, whose address fails the check before anything is counted or opened.
    doubleClickRow(control<QTableView>(app.mainform, "Listen"), 2);
    QCOMPARE(app.infform->takeShown(), QStringList{"Der mangler en gyldig webadresse!"});
    // The count stays at 5 in the list and in the file, and the shell is never called.
    QCOMPARE(row(control<QTableView>(app.mainform, "Listen"), 2)[2], QStringLiteral("5"));
    QCOMPARE(textfile::readLines(f.web() + "/Nyheder/Ødelagt.txt")->at(4), QStringLiteral("5"));
    QVERIFY(f.fakes.shell->calls.isEmpty());
}

void TstMainwindow::webAddressOfProgramIsNeverRun_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    // A leading "URL/" becomes a file: URL under the temporary folder, and "DIR" becomes the
    // folder's path. Only the HTML document is expected to open.
    QTest::newRow("file address of a program") << "URL/bin/værktøj" << false;
    QTest::newRow("path of a program") << "DIR/bin/værktøj" << false;
    QTest::newRow("file address of a script") << "URL/bin/job.sh" << false;
    QTest::newRow("file address of a desktop entry") << "URL/bin/regner.desktop" << false;
    // A document on this computer is opened as before.
    QTest::newRow("file address of a document") << "URL/noter.html" << true;
}

// A bookmark to a program file is a web address like any other: visiting it runs nothing, and
// the user is told why, before the visit is counted.
void TstMainwindow::webAddressOfProgramIsNeverRun() {
    QFETCH(QString, url);
    QFETCH(bool, opened);
    Fixture f;
    QDir().mkpath(f.tmp.filePath("bin"));
    writeFixture(f.tmp.filePath("bin/værktøj"), {"#!/bin/sh", "touch kørt"});
    // Only værktøj gets the owner execute bit. job.sh and regner.desktop keep their default
    // permissions, and the test expects them to be refused all the same.
    QFile::setPermissions(f.tmp.filePath("bin/værktøj"),
                          QFile::permissions(f.tmp.filePath("bin/værktøj")) | QFile::ExeOwner);
    writeFixture(f.tmp.filePath("bin/job.sh"), {"#!/bin/sh", "touch kørt"});
    writeFixture(f.tmp.filePath("bin/regner.desktop"), {"[Desktop Entry]", "Exec=sh -c kørt"});
    writeFixture(f.tmp.filePath("noter.html"), {"<p>Husk mælk</p>"});
    // mid(4) drops the "URL/" prefix before the path is turned into a file: URL.
    if (url.startsWith("URL/"))
        url = QUrl::fromLocalFile(f.tmp.filePath(url.mid(4))).toString();
    url.replace("DIR", f.tmp.path());
    // Musik is otherwise empty, so the bookmark is row 0 once start opens that group.
    Fixture::element(f.web() + "/Musik", "Bogmærke", url, 4);
    App& app = start(f, "Musik");
    QTableView* listen = control<QTableView>(app.mainform, "Listen");
    doubleClickRow(listen, 0);
    // An opened document is passed to the shell unchanged, with an empty operation, and its count
    // goes from 4 to 5.
    if (opened) {
        QVERIFY(app.infform->takeShown().isEmpty());
        QCOMPARE(f.fakes.shell->calls.size(), 1);
        QCOMPARE(f.fakes.shell->calls[0].operation, QString());
        QCOMPARE(f.fakes.shell->calls[0].file, url);
        QCOMPARE(row(listen, 0)[2], QStringLiteral("5"));
        return;
    }
    // A refused address gives exactly this one message. Nothing reaches the shell, and the count
    // stays at 4 on screen and in the file.
    QCOMPARE(
        app.infform->takeShown(),
        QStringList{"Adressen peger på et program. Programmer startes ikke fra en webadresse."});
    QVERIFY(f.fakes.shell->calls.isEmpty());
    QCOMPARE(row(listen, 0)[2], QStringLiteral("4"));
    QCOMPARE(textfile::readLines(f.web() + "/Musik/Bogmærke.txt")->at(4), QStringLiteral("4"));
}

void TstMainwindow::failedVisitWriteOpensNothing_data() {
    QTest::addColumn<bool>("programs");
    QTest::newRow("web address") << false;
    QTest::newRow("program") << true;
}

void TstMainwindow::failedVisitWriteOpensNothing() {
    QFETCH(bool, programs);
    Fixture f;
    App& app = start(f);
    // Ctrl+S switches to the programs group, as launchesPrograms confirms, so row 0 becomes
    // Lommeregner.
    if (programs)
        QTest::keyClick(app.mainform, Qt::Key_S, Qt::ControlModifier);
    const QString file =
        programs ? f.programs() + "/Værktøj/Lommeregner.txt" : f.web() + "/Nyheder/DR.txt";
    // A folder where the element's file is: the visit cannot be written.
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkpath(file));
    // Clears any messages shown while starting, so the check below counts only those caused by
    // this visit.
    MessageBox::takeShown();
    QTableView* listen = control<QTableView>(app.mainform, "Listen");
    const QStringList before = row(listen, 0);
    doubleClickRow(listen, 0);
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    // The one message must name the element's file. QVERIFY2 prints the text when it does not.
    QVERIFY2(shown[0].text.contains(QFileInfo(file).fileName()), qPrintable(shown[0].text));
    // Neither browser nor program was started, and the row shows the visit as it was.
    QVERIFY(f.fakes.shell->calls.isEmpty());
    // The whole row is compared with its state before the double-click, so neither the count nor
    // the stamp may move.
    QCOMPARE(row(listen, 0), before);
}

void TstMainwindow::visitKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F9") << int(Qt::Key_F9) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+G") << int(Qt::Key_G) << int(Qt::ControlModifier);
}

void TstMainwindow::visitKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Fixture f;
    App& app = start(f);
    QTableView* listen = control<QTableView>(app.mainform, "Listen");
    clickRow(listen, 1);
    // Sent to the main window, not the list, so the key must work as a window-wide shortcut.
    // shortcutsAndMenu shows webUrl carries two shortcuts.
    QTest::keyClick(app.mainform, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.fakes.shell->calls.size(), 1);
    QCOMPARE(f.fakes.shell->calls[0].file, QStringLiteral("https://nyheder.tv2.dk/"));
    // TV 2 goes from 2 to 3 visits, and the file is checked as well as the cell.
    QCOMPARE(row(listen, 1)[2], QStringLiteral("3"));
    QCOMPARE(textfile::readLines(f.web() + "/Nyheder/TV 2.txt")->at(4), QStringLiteral("3"));
}

void TstMainwindow::launchesPrograms() {
    Fixture f;
    App& app = start(f);
    // Switches content. The group name afterwards shows the programs list with its three elements
    // is loaded.
    QTest::keyClick(app.mainform, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(app.model->gruppenavn(), QStringLiteral("Værktøj"));
    QTableView* listen = control<QTableView>(app.mainform, "Listen");
    QCOMPARE(listen->model()->rowCount(), 3);
    // A shell result of 31 is reported as a failure, which drives the error message checked below.
    f.fakes.shell->result = 31;
    doubleClickRow(listen, 0);
    // A click in programs mode fills no field.
    QCOMPARE(control<QLineEdit>(app.mainform, "webEdit1")->text(), QString());
    QCOMPARE(f.fakes.shell->calls.size(), 1);
    const FakeShell::Call call = f.fakes.shell->calls[0];
    // Programs are started with the operation "open", where web visits pass an empty operation.
    QCOMPARE(call.operation, QStringLiteral("open"));
    QCOMPARE(call.file, program);
    QCOMPARE(call.showMode, 1);
    // The visit counts although the shell refused to start the file.
    QCOMPARE(row(listen, 0)[2], QStringLiteral("8"));
    QCOMPARE(textfile::readLines(f.programs() + "/Værktøj/Lommeregner.txt")->at(4),
             QStringLiteral("8"));
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("Fejlinformation"));
    // Only the title and the number of carriage returns in the text are checked, not its wording.
    QCOMPARE(shown[0].text.count(u'\r'), 2);

    // The visit action opens nothing in programs mode, even when it is enabled.
    clickRow(listen, 0);
    // Filling the field by hand enables the visit action, and Ctrl+G still must not add a shell
    // call.
    control<QLineEdit>(app.mainform, "webEdit1")->setText("https://www.dr.dk/");
    QTest::keyClick(app.mainform, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(f.fakes.shell->calls.size(), 1);
}

void TstMainwindow::programRefusals_data() {
    QTest::addColumn<int>("row");
    QTest::newRow("missing file") << 1;
    QTest::newRow("a folder") << 2;
}

void TstMainwindow::programRefusals() {
    QFETCH(int, row);
    Fixture f;
    App& app = start(f);
    // Executing actionSI switches to programs mode. shortcutsAndMenu shows that triggering it
    // again switches back.
    control<UpdateAction>(app.mainform, "actionSI")->execute();
    doubleClickRow(control<QTableView>(app.mainform, "Listen"), row);
    QCOMPARE(app.infform->takeShown(), QStringList{"Programmet blev ikke fundet."});
    QVERIFY(f.fakes.shell->calls.isEmpty());
    // The first cell still holds the stamp the element had before, so a refused program is neither
    // counted nor stamped.
    QCOMPARE(this->row(control<QTableView>(app.mainform, "Listen"), row)[0],
             QStringLiteral("01-12-2026"));

    control<QTableView>(app.mainform, "Listen")->clearSelection();
    // Called directly with nothing selected, the program run asks the user to choose an item and
    // starts nothing.
    app.mainform->runProgrammer();
    QCOMPARE(app.infform->takeShown(), QStringList{"Vælg et item!"});
}

void TstMainwindow::typedEntry_data() {
    QTest::addColumn<bool>("programs");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // An empty message means the entry is expected to succeed. Otherwise that exact message must
    // be the only one shown.
    QTest::newRow("three characters") << false << "https://www.dr.dk/tv"
                                      << "DR1"
                                      << "";
    // Both the name and the address are wrong here, yet only the name message is expected, so the
    // name is checked first.
    QTest::newRow("two characters, wrong address") << false << "ikke en adresse"
                                                   << "DR"
                                                   << "Kort navn: Minimum 3 tegn!";
    QTest::newRow("not an address") << false << "www.dr.dk"
                                    << "DR TV"
                                    << "Der mangler en gyldig webadresse!";
    QTest::newRow("program missing") << true << "/ingen/sådan/fil"
                                     << "Ingen"
                                     << "Filen kunne ikke findes!";
    QTest::newRow("program") << true << "PROGRAM"
                             << "Regnemaskine"
                             << "";
    // A name with slashes is a valid display name but cannot become the element's file name.
    QTest::newRow("name not a file name") << false << "https://www.dr.dk/"
                                          << "a/b/c"
                                          << "Navnet kan ikke bruges som filnavn.";
}

void TstMainwindow::typedEntry() {
    QFETCH(bool, programs);
    QFETCH(QString, address);
    QFETCH(QString, name);
    QFETCH(QString, message);
    Fixture f;
    App& app = start(f);
    if (programs)
        control<UpdateAction>(app.mainform, "actionSI")->execute();
    // The address PROGRAM is replaced by the path of the program file start wrote, so this case
    // types a file that exists.
    if (address == "PROGRAM")
        address = program;
    // keyClicks types one character at a time, so any handler that runs on each edit sees the text
    // grow.
    QTest::keyClicks(control<QLineEdit>(app.mainform, "webEdit1"), address);
    QTest::keyClicks(control<QLineEdit>(app.mainform, "webEdit2"), name);
    const int rowsBefore = control<QTableView>(app.mainform, "Listen")->model()->rowCount();
    QTest::keyClick(app.mainform, Qt::Key_I, Qt::ControlModifier);
    if (message.isEmpty()) {
        QVERIFY(app.infform->takeShown().isEmpty());
        QCOMPARE(control<QTableView>(app.mainform, "Listen")->model()->rowCount(), rowsBefore + 1);
        // On success both fields are emptied, one row is added, and a file named after the element
        // is created with the typed address as its first line.
        QCOMPARE(control<QLineEdit>(app.mainform, "webEdit1")->text(), QString());
        QCOMPARE(control<QLineEdit>(app.mainform, "webEdit2")->text(), QString());
        const QString group = programs ? f.programs() + "/Værktøj/" : f.web() + "/Nyheder/";
        QCOMPARE(textfile::readLines(group + name + ".txt")->first(), address);
    } else {
        QCOMPARE(app.infform->takeShown(), QStringList{message});
        QCOMPARE(control<QTableView>(app.mainform, "Listen")->model()->rowCount(), rowsBefore);
        // On refusal the row count is unchanged and both fields keep what was typed, so the user
        // can correct it.
        QCOMPARE(control<QLineEdit>(app.mainform, "webEdit1")->text(), address);
        QCOMPARE(control<QLineEdit>(app.mainform, "webEdit2")->text(), name);
    }
}

void TstMainwindow::noGroupDisablesInsertAndLookUp() {
    Fixture f;
    App& app = start(f, QString());
    // With no group chosen, the label shows its default caption instead of a group name.
    QCOMPARE(control<QLabel>(app.mainform, "gruppenavnLabel")->text(),
             QStringLiteral("Valgt gruppe"));
    control<QLineEdit>(app.mainform, "webEdit1")->setText("https://www.dr.dk/");
    control<QLineEdit>(app.mainform, "webEdit2")->setText("DR nyt");
    // Actions refresh their enabled state at idle moments. updateAll forces that refresh now so
    // the checks below see it.
    UpdateAction::updateAll();
    QVERIFY(!control<UpdateAction>(app.mainform, "actionIL")->isEnabled());
    QVERIFY(!control<UpdateAction>(app.mainform, "webBrowser")->isEnabled());
    QVERIFY(!control<QToolButton>(app.mainform, "Button1")->isEnabled());
    QVERIFY(!control<UpdateAction>(app.mainform, "webUrl")->isEnabled());
    // actionAW is not tied to a group and stays enabled while inserting, looking up and visiting
    // are disabled.
    QVERIFY(control<UpdateAction>(app.mainform, "actionAW")->isEnabled());
    QTest::keyClick(app.mainform, Qt::Key_I, Qt::ControlModifier);
    QVERIFY(!control<UpdateAction>(app.mainform, "actionIL")->execute());
    QVERIFY(app.infform->takeShown().isEmpty());
    QCOMPARE(control<QLineEdit>(app.mainform, "webEdit2")->text(), QStringLiteral("DR nyt"));

    // Choosing a group enables both at the next idle moment (loading it empties the fields).
    control<QListWidget>(app.mainform, "gruppeBoksen")->setCurrentRow(0);
    // Return activates the group. QTRY waits for the idle update that enables looking up.
    QTest::keyClick(control<QListWidget>(app.mainform, "gruppeBoksen"), Qt::Key_Return);
    QTRY_VERIFY(control<UpdateAction>(app.mainform, "webBrowser")->isEnabled());
    // Loading the group empties the fields, so they are typed again before the insert action can
    // be enabled.
    QCOMPARE(control<QLineEdit>(app.mainform, "webEdit2")->text(), QString());
    QTest::keyClicks(control<QLineEdit>(app.mainform, "webEdit1"), "https://www.dr.dk/");
    QTest::keyClicks(control<QLineEdit>(app.mainform, "webEdit2"), "DR nyt");
    QTRY_VERIFY(control<UpdateAction>(app.mainform, "actionIL")->isEnabled());
    QVERIFY(control<QToolButton>(app.mainform, "Button1")->isEnabled());
}

void TstMainwindow::shortcutsAndMenu() {
    Fixture f;
    App& app = start(f);
    QVERIFY(!app.boksform->isVisible());
    // Ctrl+A opens the administration window.
    QTest::keyClick(app.mainform, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(app.boksform->isVisible());

    // The administration window took activation, so the main window is activated again before the
    // next shortcut is sent to it.
    app.mainform->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app.mainform));
    QTest::keyClick(app.mainform, Qt::Key_S, Qt::ControlModifier);
    // Ctrl+S in the main window also ticks the administration window's checkbox. The model and the
    // list header move to programs together.
    QVERIFY(control<QCheckBox>(app.boksform, "funkCheck")->isChecked());
    QCOMPARE(int(app.model->funkNo()), 1);
    QCOMPARE(control<QTableView>(app.mainform, "Listen")
                 ->model()
                 ->headerData(3, Qt::Horizontal)
                 .toString(),
             QStringLiteral("Program"));
    // Triggering actionSI switches back to the web group that was chosen before, Nyheder, and the
    // header returns to "Webside".
    control<UpdateAction>(app.mainform, "actionSI")->trigger();
    QCOMPARE(int(app.model->funkNo()), 0);
    QCOMPARE(app.model->gruppenavn(), QStringLiteral("Nyheder"));
    QCOMPARE(control<QTableView>(app.mainform, "Listen")
                 ->model()
                 ->headerData(3, Qt::Horizontal)
                 .toString(),
             QStringLiteral("Webside"));

    const QList<QAction*> menu = control<QToolButton>(app.mainform, "Button2")->menu()->actions();
    // The three bookmark items come after these, behind a separator, and "Find element..." last.
    QCOMPARE(menu.size(), 11);
    QCOMPARE(menu[0]->text(), QStringLiteral("Administrer grupper og elementer"));
    QVERIFY(menu[1]->isSeparator());
    QCOMPARE(menu[2]->text(), QStringLiteral("Skift indhold"));
    QVERIFY(menu[3]->isSeparator());
    QCOMPARE(menu[4]->text(), QStringLiteral("Information"));
    // The visit action has two shortcuts, which visitKeys exercises as F9 and Ctrl+G.
    QCOMPARE(control<UpdateAction>(app.mainform, "webUrl")->shortcuts().size(), 2);
}

void TstMainwindow::adminShortcutFromEveryControl_data() {
    QTest::addColumn<QString>("focused");
    QTest::newRow("address field") << "webEdit1";
    QTest::newRow("name field") << "webEdit2";
    QTest::newRow("element list") << "Listen";
    QTest::newRow("group list") << "gruppeBoksen";
}

// Ctrl+A opens the administration window wherever the focus is, the two fields included,
// where it would otherwise select the field's text.
void TstMainwindow::adminShortcutFromEveryControl() {
    QFETCH(QString, focused);
    Fixture f;
    App& app = start(f);
    // Both fields get text, so a select-all caused by Ctrl+A would show up as selected text.
    control<QLineEdit>(app.mainform, "webEdit1")->setText("https://www.dr.dk/");
    control<QLineEdit>(app.mainform, "webEdit2")->setText("DR");
    QWidget* w = app.mainform->findChild<QWidget*>(focused);
    QVERIFY(w);
    w->setFocus();
    // Confirms the focus really landed, so the shortcut is tested from that widget and not from
    // wherever focus happened to be.
    QCOMPARE(QApplication::focusWidget(), w);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(app.boksform->isVisible());
    // Neither field may have its text selected, which shows Ctrl+A went to the administration
    // shortcut and not to the line edit.
    QVERIFY(!control<QLineEdit>(app.mainform, "webEdit1")->hasSelectedText());
    QVERIFY(!control<QLineEdit>(app.mainform, "webEdit2")->hasSelectedText());
}

// Tab and Shift+Tab move the focus on from the element list, as from every other list.
void TstMainwindow::tabLeavesTheElementList() {
    Fixture f;
    App& app = start(f);
    QTableView* listen = control<QTableView>(app.mainform, "Listen");
    clickRow(listen, 0);
    QCOMPARE(QApplication::focusWidget(), listen);
    // Tab from the list lands on the group list.
    QTest::keyClick(listen, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QListWidget>(app.mainform, "gruppeBoksen"));
    // Moving the focus out keeps the chosen row, so selectedRow still reports 0.
    QCOMPARE(app.mainform->selectedRow(), 0);
    clickRow(listen, 1);
    // Shift+Tab also leaves the list, and row 1, chosen just before, stays selected.
    QTest::keyClick(listen, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(QApplication::focusWidget() != listen);
    QCOMPARE(app.mainform->selectedRow(), 1);
}

void TstMainwindow::leftListStartsTwelvePixelsIn() {
    Fixture f;
    App& app = start(f);
    // Both the element list and the group label start twelve pixels from the main window's left
    // edge.
    QCOMPARE(control<QTableView>(app.mainform, "Listen")->mapTo(app.mainform, QPoint(0, 0)).x(),
             12);
    QCOMPARE(
        control<QLabel>(app.mainform, "gruppenavnLabel")->mapTo(app.mainform, QPoint(0, 0)).x(),
        12);
}

void TstMainwindow::informationSelectsHelpStructure() {
    Fixture f;
    App& app = start(f);
    // F1 opens the information window on the help structure named below.
    QTest::keyClick(app.mainform, Qt::Key_F1);
    QVERIFY(app.infoformen->isVisible());
    QCOMPARE(app.infoformen->structureName(), QStringLiteral("Lenkaroinfo.txt"));
}

void TstMainwindow::lookUpStartsBrowserInChosenOrder_data() {
    QTest::addColumn<bool>("chrome");
    QTest::addColumn<bool>("edge");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("started");
    // The four flags are: whether a Chrome file and an Edge file exist, the stored choice, and the
    // file expected to start. Choice -1 falls back to Edge first, a missing chosen browser falls
    // back to the other, and with neither present nothing starts.
    QTest::newRow("chrome first") << true << true << 0 << "chrome";
    QTest::newRow("edge first") << true << true << 1 << "edge";
    QTest::newRow("none chosen is edge first") << true << true << -1 << "edge";
    QTest::newRow("edge chosen, only chrome") << true << false << 1 << "chrome";
    QTest::newRow("neither") << false << false << 0 << "";
}

void TstMainwindow::lookUpStartsBrowserInChosenOrder() {
    QFETCH(bool, chrome);
    QFETCH(bool, edge);
    QFETCH(int, choice);
    QFETCH(QString, started);
    Fixture f;
    const QString bin = f.tmp.path() + "/browsers/";
    QDir().mkpath(bin);
    // Only the file's existence matters; its content is never run by the fake shell.
    if (chrome)
        writeFixture(bin + "chrome", {"x"});
    if (edge)
        writeFixture(bin + "edge", {"x"});
    // The Chrome entry lists two candidates. The first is never written, so finding Chrome depends
    // on the second path being tried.
    App& app = start(f, "Nyheder", {{bin + "google-chrome", bin + "chrome"}, {bin + "edge"}});
    // Chosen as the user does, in the administration window; none chosen only an options file
    // can say.
    const QString caption = choice == 0 ? "Google Chrome" : "Microsoft Edge";
    // No radio button stands for -1, so that case is written straight into the settings.
    if (choice < 0)
        app.settings->setBrowserValg(choice);
    // Otherwise the choice is made by clicking the administration window's radio button whose
    // caption matches, as a user would.
    for (QRadioButton* radio : app.boksform->findChildren<QRadioButton*>()) {
        if (choice >= 0 && radio->text() == caption)
            radio->click();
    }
    // Confirms the click or the direct write reached the settings before looking up.
    QCOMPARE(app.settings->browserValg(), choice);
    QTest::keyClick(app.mainform, Qt::Key_B, Qt::ControlModifier);
    if (started.isEmpty()) {
        QVERIFY(f.fakes.shell->calls.isEmpty());
    } else {
        QCOMPARE(f.fakes.shell->calls.size(), 1);
        QCOMPARE(f.fakes.shell->calls[0].operation, QStringLiteral("open"));
        QCOMPARE(f.fakes.shell->calls[0].file, bin + started);
    }
    // Even when no browser is found, no message box or information message appears.
    QVERIFY(MessageBox::takeShown().isEmpty());
    QVERIFY(app.infform->takeShown().isEmpty());
}

// With neither browser installed, the desktop's default for web pages is started, with the
// arguments of its command and without an address.
void TstMainwindow::lookUpStartsDesktopsBrowser() {
    Fixture f;
    const QString bin = f.tmp.path() + "/bin";
    QDir().mkpath(bin);
    // An empty file made executable by the owner is enough to be found on the search path.
    QFile browser(bin + "/webbrowser");
    QVERIFY(browser.open(QIODevice::WriteOnly));
    browser.close();
    browser.setPermissions(browser.permissions() | QFileDevice::ExeOwner);
    const QString data = f.tmp.path() + "/data";
    QDir().mkpath(data + "/applications");
    QDir().mkpath(f.tmp.path() + "/config");
    // The Exec line has a quoted argument and a %U field code. The expected parameters keep the
    // quoted pair as one argument and drop %U, since no address is passed.
    writeFixture(data + "/applications/web.desktop",
                 {"[Desktop Entry]", "Exec=webbrowser --profile \"Min profil\" %U"});
    writeFixture(f.tmp.path() + "/config/mimeapps.list",
                 {"[Default Applications]", "x-scheme-handler/http=web.desktop"});
    // Neither candidate name exists in any folder the test creates. That forces the fallback to
    // the desktop default found through the given config and data folders.
    BrowserPlaces places{{"chromium"}, {"microsoft-edge"}};
    places.desktop = XdgDirs{{f.tmp.path() + "/config"}, {data}, {}};
    places.searchPath = {bin};
    App& app = start(f, "Nyheder", places);
    QTest::keyClick(app.mainform, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(f.fakes.shell->calls.size(), 1);
    QCOMPARE(f.fakes.shell->calls[0].operation, QStringLiteral("open"));
    QCOMPARE(f.fakes.shell->calls[0].file, bin + "/webbrowser");
    // splitCommand undoes the quoting, so the check holds however the parameters were quoted when
    // joined.
    QCOMPARE(QProcess::splitCommand(f.fakes.shell->calls[0].parameters),
             (QStringList{"--profile", "Min profil"}));
}

void TstMainwindow::lookUpPicksProgramFile() {
    Fixture f;
    App& app = start(f);
    // In programs mode the look-up action opens a file dialog instead of a browser.
    control<UpdateAction>(app.mainform, "actionSI")->execute();
    FileDialog::setNextFile(program);
    control<UpdateAction>(app.mainform, "webBrowser")->trigger();
    // The dialog is asked once, with its title and the root folder as the start, and the chosen
    // existing program fills the address field.
    QCOMPARE(FileDialog::takeShown(), QStringList{"Vælg program|" + QDir::rootPath()});
    QCOMPARE(control<QLineEdit>(app.mainform, "webEdit1")->text(), program);
    // Cancelling, or a file that is gone, changes nothing.
    FileDialog::setNextFile(f.tmp.path() + "/borte");
    control<UpdateAction>(app.mainform, "webBrowser")->trigger();
    control<UpdateAction>(app.mainform, "webBrowser")->trigger();
    QCOMPARE(control<QLineEdit>(app.mainform, "webEdit1")->text(), program);
}

void TstMainwindow::groupActivatedByKeys() {
    Fixture f;
    App& app = start(f);
    QListWidget* groups = control<QListWidget>(app.mainform, "gruppeBoksen");
    groups->setCurrentRow(1);
    // Space on the current row activates Musik. The label, both group names in the model and the
    // administration window's list all follow.
    QTest::keyClick(groups, Qt::Key_Space);
    QCOMPARE(app.model->gruppenavn(), QStringLiteral("Musik"));
    QCOMPARE(control<QLabel>(app.mainform, "gruppenavnLabel")->text(), QStringLiteral("Musik"));
    QCOMPARE(app.model->gruppenavn0(), QStringLiteral("Musik"));
    QCOMPARE(control<QListWidget>(app.boksform, "gruppeBoks")->currentRow(), 1);
    // Musik has no elements, so the list empties.
    QCOMPARE(control<QTableView>(app.mainform, "Listen")->model()->rowCount(), 0);
    // A double-click on row 0 activates Nyheder again, and its three rows come back.
    QTest::mouseDClick(groups->viewport(), Qt::LeftButton, {},
                       groups->visualItemRect(groups->item(0)).center());
    QCoreApplication::processEvents();
    QCOMPARE(app.model->gruppenavn(), QStringLiteral("Nyheder"));
    QCOMPARE(control<QTableView>(app.mainform, "Listen")->model()->rowCount(), 3);
}

void TstMainwindow::errorMessages_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Each known shell result has its own text. Code 30's text spans two lines joined by a
    // carriage return.
    QTest::newRow("2") << 2 << "Den specificerede fil blev ikke fundet.";
    QTest::newRow("26") << 26 << "Der opstod en \"sharing violation\".";
    QTest::newRow("27") << 27 << "Filnavnsassociatonen er ukomplet eller invalid";
    QTest::newRow("30") << 30
                        << "Den \"Dynamic Data Exchange (DDE) transaction\" kunne ikke fuldføres\r"
                           "fordi andre \"DDE transactions\" skulle udføres.";
    QTest::newRow("32") << 32
                        << "Det specificerede \"dynamic-link library (DLL)\" blev ikke fundet.";
    // Codes 1 and 12 both give the generic text, as any code without its own text is expected to.
    QTest::newRow("1") << 1 << "Meningsløs operation eller ukendt fejl.";
    QTest::newRow("12") << 12 << "Meningsløs operation eller ukendt fejl.";
}

void TstMainwindow::errorMessages() {
    QFETCH(int, code);
    QFETCH(QString, text);
    Fixture f;
    App& app = start(f);
    f.fakes.shell->result = code;
    // runFilname is called directly, so only how the shell result becomes a message is tested, not
    // how a row is chosen.
    app.mainform->runFilname("/bin/true");
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("Fejlinformation"));
    QCOMPARE(shown[0].text, text);
    // A result of 33 shows no message at all.
    f.fakes.shell->result = 33;
    app.mainform->runFilname("/bin/true");
    QVERIFY(MessageBox::takeShown().isEmpty());
}

void TstMainwindow::iconButtonsAreNamed() {
    Fixture f;
    App& app = start(f);
    // The icon-only visit button names its action and shortcut for screen readers.
    QCOMPARE(control<QToolButton>(app.mainform, "Button3")->accessibleName(),
             QStringLiteral("Besøg valgte url: Ctrl+G"));
    // Passes when webEdit1 has an accessible name or is the buddy of Label1. Only both missing
    // makes the expression true.
    QCOMPARE(control<QLineEdit>(app.mainform, "webEdit1")->accessibleName().isEmpty() &&
                 control<QLabel>(app.mainform, "Label1")->buddy() !=
                     control<QLineEdit>(app.mainform, "webEdit1"),
             false);
    // Label3 names the name field through its buddy.
    QCOMPARE(control<QLabel>(app.mainform, "Label3")->buddy(),
             control<QLineEdit>(app.mainform, "webEdit2"));
}

void TstMainwindow::keysChooseAndVisitWithoutMouse_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0;
    QTest::newRow("Space") << int(Qt::Key_Space) << 0;
    QTest::newRow("Ctrl+G") << int(Qt::Key_G) << int(Qt::ControlModifier);
    QTest::newRow("F9") << int(Qt::Key_F9) << 0;
}

// Tab into the list, a row chosen with the arrow keys, then a visit by key: no mouse at all.
void TstMainwindow::keysChooseAndVisitWithoutMouse() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Fixture f;
    App& app = start(f);
    QTableView* listen = control<QTableView>(app.mainform, "Listen");
    // Focus is set directly. Home then Down moves to row 1, TV 2, using only keys.
    listen->setFocus();
    QTest::keyClick(listen, Qt::Key_Home);
    QTest::keyClick(listen, Qt::Key_Down);
    // Moving the current row by key fills the address field, just as a click does.
    QCOMPARE(control<QLineEdit>(app.mainform, "webEdit1")->text(),
             QStringLiteral("https://nyheder.tv2.dk/"));
    QTest::keyClick(listen, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.fakes.shell->calls.size(), 1);
    QCOMPARE(f.fakes.shell->calls[0].file, QStringLiteral("https://nyheder.tv2.dk/"));
    // In programs mode a row chosen fills no field, by keys as by clicks.
    QTest::keyClick(app.mainform, Qt::Key_S, Qt::ControlModifier);
    control<QLineEdit>(app.mainform, "webEdit1")->clear();
    listen->setFocus();
    QTest::keyClick(listen, Qt::Key_Home);
    QTest::keyClick(listen, Qt::Key_Down);
    QCOMPARE(control<QLineEdit>(app.mainform, "webEdit1")->text(), QString());
}

void TstMainwindow::menuOpensByKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("menu key") << int(Qt::Key_Menu) << 0;
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
}

// The top-left button's menu, the only way to the bookmark items, opens by keys when the
// button has the focus.
void TstMainwindow::menuOpensByKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Fixture f;
    App& app = start(f);
    auto* button = control<QToolButton>(app.mainform, "Button2");
    button->setFocus();
    bool shown = false;
    // The zero-delay timer fires once an event loop runs, which may be the menu's own. It records
    // whether the menu is visible and closes it, so the key click can return. Using the menu as
    // context drops the timer if the menu is destroyed.
    QTimer::singleShot(0, button->menu(), [&] {
        shown = button->menu()->isVisible();
        button->menu()->close();
    });
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // QTRY is needed because, when the menu opens without blocking, the timer only runs after
    // keyClick has returned.
    QTRY_VERIFY(shown);
    // The menu opened; the administration window did not.
    QVERIFY(!app.boksform->isVisible());
}

QTEST_MAIN(TstMainwindow)
#include "tst_mainwindow.moc"
