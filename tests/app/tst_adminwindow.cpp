/*
 * Drives the administration window (Tboksform) of an App built by Fixture, mostly as a user would,
 * and checks what it changes in the shared model, the main window and the files on disk. Each test
 * makes a fresh Fixture and calls start, which writes web and programs groups with one element
 * each, opens the main window and presses Ctrl+A to show the administration window. Controls are
 * found by object name through control<>, then driven by clicks, keys, actions or direct slot
 * calls. The message window (infform), the question window (spform), FileDialog and the shell fake
 * keep a record of what they showed or ran, and tests read that record with takeShown or calls.
 */
#include "controls.h"
#include "fixture.h"
#include "ui/admin/entrytab.h"
#include "ui/admin/groupstab.h"
#include "writefile.h"

#include "platform/toolkit/stylemanager.h"
#include "platform/toolkit/updateaction.h"
#include "ui/admin/boks.h"
#include "ui/dialogs/infUnit.h"
#include "ui/help/info.h"
#include "ui/main/main.h"
#include "ui/widgets/groupdelegate.h"
#include "ui/widgets/pictures.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

// The administration window opened from the main window and used as a user would.
class TstAdminwindow : public QObject {
    Q_OBJECT
private slots:
    void opensFromMainWindowAndHides();
    void switchesContentModeBothWays();
    // A slot ending in _data fills the rows of the same-named test, and QtTest calls it just
    // before that test, once for each row.
    void ctrlSSwitchesContentMode_data();
    void ctrlSSwitchesContentMode();
    void programsWithoutGroupList();
    void selectsGroupsFromEitherWindow();
    void entersElements_data();
    void entersElements();
    void declinedOverwriteStillEmptiesFields();
    void entryNeedsGroupAndItsTab();
    void messagesOpenInFrontOfTheAsker();
    void addressFieldsNamedAsTheirLabels();
    void elementListHasGridLines();
    void keepsProgramFontThroughStyles_data();
    void keepsProgramFontThroughStyles();
    void lookUpFillsProgramPath();
    void lookUpStartsBrowser();
    void shelfTabShowsActiveGroups();
    void showsHintsInOwnStatusBar();
    void informationButtons();
    void renameAndEditByKeyboard();
    void readableByScreenReaders();

private:
    // Web groups Nyheder (DR) and Musik, programs group Værktøj; Nyheder and Værktøj current.
    App& start(Fixture& f, const BrowserPlaces& browsers = {}) {
        // Tests rely on exactly this content: two web groups in list order Nyheder then Musik, one
        // shelf entry, one element in Nyheder and one in Værktøj.
        f.makeUser();
        Fixture::element(f.web() + "/Nyheder", "DR", "https://www.dr.dk/", 41);
        // Musik gets a folder but no element, so selecting it leaves the main window's list with
        // zero rows.
        QDir().mkpath(f.web() + "/Musik");
        writeFixture(f.web() + "/webgruppe.txt", {"Nyheder", "Musik"});
        // The shelf list exists only in the web folder, so lagerBox shows "Gammelt" in web mode
        // and nothing in programs mode.
        writeFixture(f.web() + "/webLager.txt", {"Gammelt"});
        // The program element must point at a file that exists, so a one-line file is written and
        // its path kept in the member for later checks.
        program = f.tmp.path() + "/lommeregner";
        writeFixture(program, {"x"});
        Fixture::element(f.programs() + "/Værktøj", "Lommeregner", program, 7);
        writeFixture(f.programs() + "/webgruppe.txt", {"Værktøj"});
        // The two group names after the leading values make Nyheder and Værktøj the current groups
        // named in the comment above start.
        writeFixture(f.options() + "/main.txt",
                     {"Sky", "120", "120", "595", "380", "Nyheder", "Nyheder", "Værktøj", "0"});
        App& app = f.start("anna", browsers);
        app.mainform->show();
        app.mainform->activateWindow();
        // A QVERIFY would not compile here, because its early return has no App& to give back. So
        // a window that is not active only logs a warning, and a later check fails instead.
        if (!QTest::qWaitForWindowActive(app.mainform))
            qWarning("main window not active");
        // Ctrl+A in the main window opens the administration window. The shortcut needs the active
        // main window reached above.
        QTest::keyClick(app.mainform, Qt::Key_A, Qt::ControlModifier);
        return app;
    }

    // Set on every start call. For rows marked "PROGRAM", entersElements swaps in this path,
    // because the _data function runs before any start call.
    QString program;
};

void TstAdminwindow::opensFromMainWindowAndHides() {
    Fixture f;
    App& app = start(f);
    Tboksform* boks = app.boksform;
    QVERIFY(boks->isVisible());
    QCOMPARE(boks->windowTitle(), QStringLiteral("Administrer grupper og elementer"));
    // The window stays on top of the main window and has neither a minimise nor a maximise button.
    QVERIFY(boks->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(boks->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(boks->windowFlags() & Qt::WindowMaximizeButtonHint));
    // The least outer size, frame included.
    QVERIFY(QTest::qWaitForWindowExposed(boks));
    // windowHandle exists and reports real frame margins only after the window is shown, hence the
    // exposure wait before this size check.
    QCOMPARE(boks->minimumSize().grownBy(boks->windowHandle()->frameMargins()), QSize(480, 400));
    QStringList tabs;
    // Other tests select tabs by these indices: 1 is entry, 2 is remove or edit, 3 is the shelf.
    for (int i = 0; i < control<QTabWidget>(boks, "Bog")->count(); ++i)
        tabs << control<QTabWidget>(boks, "Bog")->tabText(i);
    QCOMPARE(tabs, (QStringList{"Grupper", "Indfør element", "Fjern eller rediger element",
                                "Administrer grupper"}));
    QCOMPARE(control<QTabWidget>(boks, "Bog")->currentIndex(), 0);
    QCOMPARE(itemTexts(control<QListWidget>(boks, "gruppeBoks")),
             (QStringList{"Nyheder", "Musik"}));
    QCOMPARE(itemTexts(control<QListWidget>(boks, "lagerBox")), QStringList{"Gammelt"});
    QCOMPARE(control<QLineEdit>(boks, "valgtGruppeEdit")->text(), QStringLiteral("Nyheder"));
    QCOMPARE(control<QTreeView>(boks, "programBoks")->model()->rowCount(), 1);

    // Closing only hides the window. The chosen tab and a half-typed address must still be there
    // when Ctrl+A shows it again.
    control<QTabWidget>(boks, "Bog")->setCurrentIndex(1);
    control<QLineEdit>(boks, "FilnavnEdit")->setText("https://halvt.dk/");
    boks->close();
    QVERIFY(!boks->isVisible());
    // The main window active again, as after a click on it.
    app.mainform->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app.mainform));
    QTest::keyClick(app.mainform, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(boks->isVisible());
    QCOMPARE(control<QTabWidget>(boks, "Bog")->currentIndex(), 1);
    QCOMPARE(control<QLineEdit>(boks, "FilnavnEdit")->text(), QStringLiteral("https://halvt.dk/"));
}

void TstAdminwindow::switchesContentModeBothWays() {
    Fixture f;
    App& app = start(f);
    Tboksform* boks = app.boksform;
    QCOMPARE(control<QLabel>(boks, "adrLabel")->text(), QStringLiteral("&Werbadresse"));
    // QCheckBox accepts a click only inside its box-and-text area. A point 5 pixels from the left
    // edge, halfway down, falls inside that area however wide the widget is.
    QTest::mouseClick(control<QCheckBox>(boks, "funkCheck"), Qt::LeftButton, {},
                      QPoint(5, control<QCheckBox>(boks, "funkCheck")->height() / 2));
    QVERIFY(control<QCheckBox>(boks, "funkCheck")->isChecked());
    // funkNo 1 is programs mode. The switch loads the programs' current group, Værktøj, into the
    // model, both group lists and the main table.
    QCOMPARE(int(app.model->funkNo()), 1);
    QCOMPARE(app.model->gruppenavn(), QStringLiteral("Værktøj"));
    QCOMPARE(control<QLabel>(app.mainform, "gruppenavnLabel")->text(), QStringLiteral("Værktøj"));
    QCOMPARE(elementName(control<QTableView>(app.mainform, "Listen"), 0),
             QStringLiteral("Lommeregner"));
    QCOMPARE(itemTexts(control<QListWidget>(boks, "gruppeBoks")), QStringList{"Værktøj"});
    QCOMPARE(itemTexts(control<QListWidget>(app.mainform, "gruppeBoksen")), QStringList{"Værktøj"});
    QCOMPARE(itemTexts(control<QListWidget>(boks, "lagerBox")), QStringList{});
    QCOMPARE(control<QLabel>(boks, "adrLabel")->text(), QStringLiteral("&Program"));
    QCOMPARE(control<QLabel>(boks, "adrLabel2")->text(), QStringLiteral("&Program"));
    // The header of column 3 follows the mode: "Program" here, "Webside" after switching back.
    QCOMPARE(control<QTableView>(app.mainform, "Listen")
                 ->model()
                 ->headerData(3, Qt::Horizontal)
                 .toString(),
             QStringLiteral("Program"));

    // Choosing another web group is remembered for web mode and comes back after a switch.
    control<QCheckBox>(boks, "funkCheck")->click();
    QCOMPARE(app.model->gruppenavn(), QStringLiteral("Nyheder"));
    // setCurrentRow only moves the highlight. gruppeBoksClick is called as a click would call it,
    // and only that makes Musik the web group remembered across the next two switches.
    control<QListWidget>(boks, "gruppeBoks")->setCurrentRow(1);
    control<GroupsTab>(boks, "groupsTab")->gruppeBoksClick();
    control<QCheckBox>(boks, "funkCheck")->click();
    control<QCheckBox>(boks, "funkCheck")->click();
    QCOMPARE(app.model->gruppenavn(), QStringLiteral("Musik"));
    QCOMPARE(itemTexts(control<QListWidget>(boks, "lagerBox")), QStringList{"Gammelt"});
    QCOMPARE(control<QLabel>(boks, "adrLabel")->text(), QStringLiteral("&Werbadresse"));
    QCOMPARE(control<QTableView>(app.mainform, "Listen")
                 ->model()
                 ->headerData(3, Qt::Horizontal)
                 .toString(),
             QStringLiteral("Webside"));
}

void TstAdminwindow::ctrlSSwitchesContentMode_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("focus");
    // The four rows put the focus on the check box itself, on a field of the same tab, and on
    // widgets of two other tabs, so the shortcut must work window-wide.
    QTest::newRow("groups, the check box") << 0 << "funkCheck";
    QTest::newRow("groups, a field") << 0 << "gEdit";
    QTest::newRow("entry, a field") << 1 << "FilnavnEdit";
    QTest::newRow("shelf, a list") << 3 << "lagerBox";
}

// The check box's hint promises Ctrl+S, wherever the focus is in the window.
void TstAdminwindow::ctrlSSwitchesContentMode() {
    QFETCH(int, tab);
    QFETCH(QString, focus);
    Fixture f;
    App& app = start(f);
    Tboksform* boks = app.boksform;
    boks->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(boks));
    control<QTabWidget>(boks, "Bog")->setCurrentIndex(tab);
    // The object name arrives as a QString row value and is turned into the C string that control
    // takes.
    QWidget* field = control<QWidget>(boks, focus.toLatin1().constData());
    field->setFocus();
    // The focus change takes effect through events after activation, so the check retries until it
    // holds.
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    // After one press the mode is programs. The second press goes back to web mode and its current
    // group, Nyheder.
    QCOMPARE(int(app.model->funkNo()), 1);
    QVERIFY(control<QCheckBox>(boks, "funkCheck")->isChecked());
    QCOMPARE(elementName(control<QTableView>(app.mainform, "Listen"), 0),
             QStringLiteral("Lommeregner"));
    QCOMPARE(control<QLabel>(boks, "adrLabel")->text(), QStringLiteral("&Program"));
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(int(app.model->funkNo()), 0);
    QVERIFY(!control<QCheckBox>(boks, "funkCheck")->isChecked());
    QCOMPARE(app.model->gruppenavn(), QStringLiteral("Nyheder"));
}

void TstAdminwindow::programsWithoutGroupList() {
    Fixture f;
    App& app = start(f);
    // The group list is removed after start, so the switch to programs mode finds no list. Both
    // group lists end up empty, yet the last chosen group stays on screen.
    QFile::remove(f.programs() + "/webgruppe.txt");
    control<QCheckBox>(app.boksform, "funkCheck")->click();
    QCOMPARE(control<QListWidget>(app.boksform, "gruppeBoks")->count(), 0);
    QCOMPARE(control<QListWidget>(app.mainform, "gruppeBoksen")->count(), 0);
    // The group last chosen in programs mode is still shown; its folder exists.
    QCOMPARE(control<QTableView>(app.mainform, "Listen")->model()->rowCount(), 1);
}

void TstAdminwindow::selectsGroupsFromEitherWindow() {
    Fixture f;
    App& app = start(f);
    Tboksform* boks = app.boksform;
    QListWidget* list = control<QListWidget>(boks, "gruppeBoks");
    // A real click on the centre of row 1 selects Musik. This fills the main window's label and
    // both name fields of the groups tab.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    QCOMPARE(app.model->gruppenavn(), QStringLiteral("Musik"));
    QCOMPARE(control<QLabel>(app.mainform, "gruppenavnLabel")->text(), QStringLiteral("Musik"));
    QCOMPARE(control<QLineEdit>(boks, "gruppeEdit")->text(), QStringLiteral("Musik"));
    QCOMPARE(control<QLineEdit>(boks, "gNameEdit")->text(), QStringLiteral("Musik"));
    QCOMPARE(control<QTableView>(app.mainform, "Listen")->model()->rowCount(), 0);

    // Moving the highlight with the keyboard selects the group it lands on.
    list->setFocus();
    // Up from Musik lands on Nyheder. The retry lets the selection arrive through the list's
    // signals.
    QTest::keyClick(list, Qt::Key_Up);
    QTRY_COMPARE(app.model->gruppenavn(), QStringLiteral("Nyheder"));
    QCOMPARE(control<QTableView>(app.mainform, "Listen")->model()->rowCount(), 1);
    // programBoks lists the current group's elements, so row 0 is the one element the fixture put
    // in Nyheder.
    QCOMPARE(elementName(control<QTreeView>(boks, "programBoks"), 0), QStringLiteral("DR"));

    // And from the main window, which marks the same row here.
    control<QListWidget>(app.mainform, "gruppeBoksen")->setCurrentRow(1);
    QTest::keyClick(control<QListWidget>(app.mainform, "gruppeBoksen"), Qt::Key_Return);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(control<QLineEdit>(boks, "valgtGruppeEdit")->text(), QStringLiteral("Musik"));
}

void TstAdminwindow::entersElements_data() {
    QTest::addColumn<bool>("programs");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // A one-character name is accepted here, whereas the main window asks for at least three
    // characters (see messagesOpenInFrontOfTheAsker).
    QTest::newRow("one character") << false << "https://www.tv2.dk/"
                                   << "T"
                                   << "";
    QTest::newRow("no name") << false << "https://www.tv2.dk/"
                             << ""
                             << "Der mangler et kort navn!";
    QTest::newRow("no address") << false << ""
                                << "TV 2"
                                << "Der mangler en webadresse!";
    // With both fields empty, only the name message appears, so the name is checked before the
    // address.
    QTest::newRow("name first") << false << ""
                                << ""
                                << "Der mangler et kort navn!";
    QTest::newRow("bad address") << false << "tv2.dk"
                                 << "TV 2"
                                 << "Der mangler en gyldig webadresse!";
    QTest::newRow("unusable name") << false << "https://www.tv2.dk/"
                                   << "TV?"
                                   << "Navnet kan ikke bruges som filnavn.";
    // "PROGRAM" is replaced by the real program path in entersElements.
    QTest::newRow("program") << true << "PROGRAM"
                             << "Regner"
                             << "";
    QTest::newRow("no program") << true << ""
                                << "Regner"
                                << "Der mangler et program!";
    // The path names no existing file, so the insert is refused with the not-found message.
    QTest::newRow("missing program") << true << "/ingen/fil"
                                     << "Regner"
                                     << "Filen kunne ikke findes!";
}

void TstAdminwindow::entersElements() {
    QFETCH(bool, programs);
    QFETCH(QString, address);
    QFETCH(QString, name);
    QFETCH(QString, message);
    Fixture f;
    App& app = start(f);
    Tboksform* boks = app.boksform;
    if (programs)
        control<QCheckBox>(boks, "funkCheck")->click();
    if (address == "PROGRAM")
        address = program;
    control<QTabWidget>(boks, "Bog")->setCurrentIndex(1);
    control<QLineEdit>(boks, "FilnavnEdit")->setText(address);
    control<QLineEdit>(boks, "tekstEdit")->setText(name);
    // The row count is taken before the insert, so a success must add exactly one row and a
    // refusal none.
    const int before = control<QTableView>(app.mainform, "Listen")->model()->rowCount();
    // The action runs only with both fields filled; the checks run whichever way it starts.
    control<EntryTab>(boks, "entryTab")->InsertElement();
    // Empty message means success: no message shown, both fields emptied for the next entry, and
    // the new element listed in both windows.
    if (message.isEmpty()) {
        QVERIFY(app.infform->takeShown().isEmpty());
        QCOMPARE(control<QLineEdit>(boks, "FilnavnEdit")->text(), QString());
        QCOMPARE(control<QLineEdit>(boks, "tekstEdit")->text(), QString());
        QCOMPARE(control<QTableView>(app.mainform, "Listen")->model()->rowCount(), before + 1);
        QCOMPARE(control<QTreeView>(boks, "programBoks")->model()->rowCount(), before + 1);
        const QString group = programs ? f.programs() + "/Værktøj/" : f.web() + "/Nyheder/";
        // readLines returns an optional-like result, hence the ->. Only the first five lines are
        // compared, and they begin with the address and name as entered.
        QCOMPARE(textfile::readLines(group + name + ".txt")->mid(0, 5),
                 (QStringList{address, name, "Dato", "XX:XX", "0"}));
    } else {
        // On refusal exactly one message is shown. The entered text stays in the fields so the
        // user can correct it, and nothing is added.
        QCOMPARE(app.infform->takeShown(), QStringList{message});
        QCOMPARE(control<QLineEdit>(boks, "FilnavnEdit")->text(), address);
        QCOMPARE(control<QLineEdit>(boks, "tekstEdit")->text(), name);
        QCOMPARE(control<QTableView>(app.mainform, "Listen")->model()->rowCount(), before);
    }
}

void TstAdminwindow::declinedOverwriteStillEmptiesFields() {
    Fixture f;
    App& app = start(f);
    Tboksform* boks = app.boksform;
    control<QTabWidget>(boks, "Bog")->setCurrentIndex(1);
    control<QLineEdit>(boks, "FilnavnEdit")->setText("https://www.dr.dk/tv");
    control<QLineEdit>(boks, "tekstEdit")->setText("DR");
    // The name already exists in Nyheder, so inserting asks one overwrite question, answered no in
    // advance here.
    app.spform->setNextAnswer(false);
    // Return in the name field starts the insert, just as the insert action does.
    QTest::keyClick(control<QLineEdit>(boks, "tekstEdit"), Qt::Key_Return);
    QCOMPARE(app.spform->takeShown().size(), 1);
    QCOMPARE(control<QLineEdit>(boks, "FilnavnEdit")->text(), QString());
    QCOMPARE(control<QLineEdit>(boks, "tekstEdit")->text(), QString());
    // After the declined question the fields are still emptied, and the existing file keeps the
    // address and values Fixture::element wrote.
    QCOMPARE(textfile::readLines(f.web() + "/Nyheder/DR.txt")->mid(0, 5),
             (QStringList{"https://www.dr.dk/", "DR", "01-12-2026", "10:15", "41"}));
}

void TstAdminwindow::entryNeedsGroupAndItsTab() {
    Fixture f;
    App& app = start(f);
    Tboksform* boks = app.boksform;
    boks->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(boks));
    control<QLineEdit>(boks, "FilnavnEdit")->setText("https://www.tv2.dk/");
    control<QLineEdit>(boks, "tekstEdit")->setText("TV 2");
    // On another tab Ctrl+I does not act on the entry tab.
    QTest::keyClick(boks, Qt::Key_I, Qt::ControlModifier);
    QVERIFY(!QFileInfo::exists(f.web() + "/Nyheder/TV 2.txt"));
    // update() reports false while another tab is current, and true once the entry tab is shown.
    QVERIFY(!control<UpdateAction>(boks, "actionOpenEle")->update());

    control<QTabWidget>(boks, "Bog")->setCurrentIndex(1);
    QVERIFY(control<UpdateAction>(boks, "actionOpenEle")->update());
    app.model->selectGroup(QString());
    control<QLineEdit>(boks, "FilnavnEdit")->setText("https://www.tv2.dk/");
    control<QLineEdit>(boks, "tekstEdit")->setText("TV 2");
    QTest::keyClick(boks, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(control<QLineEdit>(boks, "tekstEdit"), Qt::Key_Return);
    QVERIFY(!control<UpdateAction>(boks, "actionOpenEle")->update());
    QVERIFY(!control<QToolButton>(boks, "insertKnap")->isEnabled());
    QVERIFY(app.infform->takeShown().isEmpty());
    QCOMPARE(control<QLineEdit>(boks, "tekstEdit")->text(), QStringLiteral("TV 2"));

    app.model->selectGroup("Nyheder");
    control<QLineEdit>(boks, "FilnavnEdit")->setText("https://www.tv2.dk/");
    control<QLineEdit>(boks, "tekstEdit")->setText("TV 2");
    QTest::keyClick(boks, Qt::Key_I, Qt::ControlModifier);
    QVERIFY(QFileInfo::exists(f.web() + "/Nyheder/TV 2.txt"));
    QCOMPARE(control<QTableView>(app.mainform, "Listen")->model()->rowCount(), 2);
}

void TstAdminwindow::messagesOpenInFrontOfTheAsker() {
    Fixture f;
    App& app = start(f);
    Tboksform* boks = app.boksform;
    // Moving the window away from the main window lets the centre checks tell the two parents
    // apart.
    boks->move(260, 150);
    boks->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(boks));
    // A snapshot of a message window while it is open: its parent, its native transient parent,
    // its centre and its stay-on-top flag.
    struct Seen {
        QWidget* owner = nullptr;
        QWindow* transientParent = nullptr;
        QPoint centre;
        bool onTop = false;
    };
    // What the next message or question looks like while it is open.
    auto watch = [](ModalTextWindow* form, Seen& seen) {
        // A zero-delay timer fires once the modal message is already running its own event loop,
        // so the lambda sees the window while it is open. Seen is captured by reference and must
        // outlive the call, which holds because the callers use locals.
        QTimer::singleShot(0, form, [form, &seen] {
            seen = {form->parentWidget(), form->windowHandle()->transientParent(),
                    form->geometry().center(),
                    bool(form->windowFlags() & Qt::WindowStaysOnTopHint)};
        });
    };

    // A refusal on the entry tab: the administration window stays on top of the main window.
    control<QTabWidget>(boks, "Bog")->setCurrentIndex(1);
    control<QLineEdit>(boks, "FilnavnEdit")->setText("ikke en adresse");
    control<QLineEdit>(boks, "tekstEdit")->setText("TV 2");
    Seen message;
    watch(app.infform, message);
    QTest::keyClick(boks, Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(app.infform->takeShown(), QStringList{"Der mangler en gyldig webadresse!"});
    QCOMPARE(message.owner, boks);
    QCOMPARE(message.transientParent, boks->windowHandle());
    QVERIFY(message.onTop);
    // The message counts as centred over its asker when its centre lies within 4 pixels, in
    // Manhattan distance, of the asker's centre.
    QVERIFY((message.centre - boks->geometry().center()).manhattanLength() <= 4);

    // A question asked there too.
    boks->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(boks));
    // The name matches the existing element in Nyheder, so this insert asks the overwrite question
    // instead of showing a message.
    control<QLineEdit>(boks, "FilnavnEdit")->setText("https://www.dr.dk/sporten");
    control<QLineEdit>(boks, "tekstEdit")->setText("DR");
    Seen question;
    watch(app.spform, question);
    QTest::keyClick(boks, Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(app.spform->takeShown().size(), 1);
    QCOMPARE(question.owner, boks);
    QVERIFY((question.centre - boks->geometry().center()).manhattanLength() <= 4);

    // Closed, both belong to the main window again, and a message it asks for opens over it.
    QCOMPARE(app.infform->parentWidget(), app.mainform);
    QCOMPARE(app.spform->parentWidget(), app.mainform);
    app.mainform->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app.mainform));
    // A one-character short name falls below the main window's three-character minimum, so
    // actionIL refuses it with a message centred on the main window.
    control<QLineEdit>(app.mainform, "webEdit2")->setText("x");
    control<QLineEdit>(app.mainform, "webEdit1")->setText("https://www.dr.dk/");
    watch(app.infform, message);
    control<UpdateAction>(app.mainform, "actionIL")->execute();
    QCOMPARE(app.infform->takeShown(), QStringList{"Kort navn: Minimum 3 tegn!"});
    QCOMPARE(message.owner, app.mainform);
    QVERIFY((message.centre - app.mainform->geometry().center()).manhattanLength() <= 4);
}

void TstAdminwindow::addressFieldsNamedAsTheirLabels() {
    Fixture f;
    App& app = start(f);
    Tboksform* boks = app.boksform;
    // The order false, true, false tests the switch both ways. setChecked alone, without a click,
    // must relabel the fields.
    for (const bool programs : {false, true, false}) {
        control<QCheckBox>(boks, "funkCheck")->setChecked(programs);
        const QString caption = programs ? "Program" : "Werbadresse";
        // Labels carry the & mnemonic marker, while the accessible names of the entry and edit
        // fields hold the same caption without it.
        QCOMPARE(control<QLabel>(boks, "adrLabel")->text(), u'&' + caption);
        QCOMPARE(control<QLabel>(boks, "adrLabel2")->text(), u'&' + caption);
        QCOMPARE(control<QLineEdit>(boks, "FilnavnEdit")->accessibleName(), caption);
        QCOMPARE(control<QLineEdit>(boks, "webUrlEdit")->accessibleName(), caption);
    }
}

namespace {
// Presses Tab in window until widget has the focus; false when a whole round never reaches it.
bool tabReaches(QWidget* window, QWidget* widget) {
    // At most 40 presses are tried, so a widget outside the Tab chain ends the loop instead of
    // cycling forever.
    for (int i = 0; i < 40; ++i) {
        if (QApplication::focusWidget() == widget)
            return true;
        // Before anything has focus, the first Tab goes to the window itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_Tab);
    }
    // One last check after the final press, so a widget reached on press 40 still counts.
    return QApplication::focusWidget() == widget;
}
} // namespace

// A group renamed and an element's address edited without the mouse: "Valgt gruppe" is a Tab
// stop while "Rediger" is ticked, a row chosen with the arrows fills the edit tab's fields, and
// "Werbadresse" is a Tab stop.
void TstAdminwindow::renameAndEditByKeyboard() {
    Fixture f;
    // A second element in Nyheder gives the arrow keys two rows to move between.
    Fixture::element(f.web() + "/Nyheder", "TV 2", "https://nyheder.tv2.dk/", 2);
    App& app = start(f);
    Tboksform* boks = app.boksform;
    boks->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(boks));
    auto* name = control<QLineEdit>(boks, "valgtGruppeEdit");
    auto* groups = control<QListWidget>(boks, "gruppeBoks");
    groups->setFocus();
    // While "Rediger" is unticked, the group name field is not a Tab stop.
    QVERIFY(!tabReaches(boks, name));
    auto* rediger = control<QCheckBox>(boks, "redigerCheck");
    rediger->setFocus();
    QTest::keyClick(rediger, Qt::Key_Space);
    QVERIFY(rediger->isChecked());
    QVERIFY(tabReaches(boks, name));
    name->selectAll();
    // selectAll first, so the typed name replaces the old one instead of being added to it.
    QTest::keyClicks(name, "Aviser");
    QVERIFY(tabReaches(boks, control<QToolButton>(boks, "redigerKnap")));
    // Space on the edit button applies the rename. Afterwards the box is unticked and the name
    // field stops being a Tab stop again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(app.model->gruppenavn(), QStringLiteral("Aviser"));
    QVERIFY(!rediger->isChecked());
    QVERIFY(!(name->focusPolicy() & Qt::TabFocus));

    control<QTabWidget>(boks, "Bog")->setCurrentIndex(2);
    auto* list = control<QTreeView>(boks, "programBoks");
    list->setFocus();
    // End then Home makes row 0 current by a real move. Home alone could leave an already-current
    // row unchanged and fill nothing.
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(control<QLineEdit>(boks, "webUrlEdit")->text(), QStringLiteral("https://www.dr.dk/"));
    QCOMPARE(control<QLineEdit>(boks, "nytekstEdit")->text(), QStringLiteral("DR"));
    QVERIFY(tabReaches(boks, control<QLineEdit>(boks, "webUrlEdit")));
}

void TstAdminwindow::readableByScreenReaders() {
    Fixture f;
    App& app = start(f);
    // Screen readers get the administration window with the Window role and its title as the name.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(app.boksform);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Administrer grupper og elementer"));
}

void TstAdminwindow::elementListHasGridLines() {
    Fixture f;
    App& app = start(f);
    Tboksform* boks = app.boksform;
    control<QTabWidget>(boks, "Bog")->setCurrentIndex(2);
    QTreeView* list = control<QTreeView>(boks, "programBoks");
    QCOMPARE(list->model()->rowCount(), 1);
    // Pending layout runs before the cell rectangle is read and the viewport grabbed.
    QCoreApplication::processEvents();
    int shown = 0;
    // Hidden leading columns are skipped, so the cell checked is the first one drawn.
    while (list->isColumnHidden(shown))
        ++shown;
    const QRect cell = list->visualRect(list->model()->index(0, shown));
    const QImage image = list->viewport()->grab().toImage();
    QStyleOptionViewItem option;
    option.initFrom(list);
    // The style returns the grid colour as an integer RGBA value. A zero alpha would mean no
    // visible line, which the next check rules out.
    const QColor grid = QColor::fromRgba(
        QRgb(list->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, list)));
    QVERIFY(grid.alpha() > 0);
    // The grid line is drawn on the cell's bottom pixel row, while the cell's centre has another
    // colour.
    QCOMPARE(image.pixelColor(cell.center().x(), cell.bottom()), grid);
    QCOMPARE(image.pixelColor(cell.center().x(), cell.center().y()) == grid, false);
}

void TstAdminwindow::keepsProgramFontThroughStyles_data() {
    QTest::addColumn<QString>("style");
    // One row for each style StyleManager offers, named after the style.
    for (const QString& style : StyleManager::styleNames())
        QTest::newRow(qPrintable(style)) << style;
}

// A style changes colours and frames, never the program's font: the narrow 8-point font is what
// the columns and fields were made to fit.
void TstAdminwindow::keepsProgramFontThroughStyles() {
    QFETCH(QString, style);
    Fixture f;
    App& app = start(f);
    // The style is applied after start, and processing events lets the style-change events reach
    // the existing widgets.
    StyleManager::setStyle(style);
    QCoreApplication::processEvents();
    // QFontInfo gives the family actually resolved on this machine, so the check still holds where
    // the requested family falls back to another.
    const QString family = QFontInfo(tahoma(8)).family();
    QTableView* listen = control<QTableView>(app.mainform, "Listen");
    Tboksform* boks = app.boksform;
    for (QWidget* w : std::initializer_list<QWidget*>{
             listen, listen->horizontalHeader(), control<QLineEdit>(app.mainform, "webEdit1"),
             control<QLabel>(app.mainform, "Label2"), control<QComboBox>(boks, "designBox"),
             control<QListWidget>(boks, "gruppeBoks"), control<QTreeView>(boks, "programBoks"),
             control<QCheckBox>(boks, "funkCheck"), control<QToolButton>(boks, "insertKnap"),
             control<QPushButton>(app.infform, "BitBtn1"),
             control<QPushButton>(app.spform, "BitBtn1")}) {
        QCOMPARE(QFontInfo(w->font()).family(), family);
        // The message window's button uses 10 points. Every other widget listed uses 8.
        QCOMPARE(w->font().pointSize(),
                 w == static_cast<QWidget*>(control<QPushButton>(app.infform, "BitBtn1")) ? 10 : 8);
    }
    QVERIFY(control<QLabel>(app.mainform, "Label2")->font().bold());

    // The captions and a ten-character date fit the columns, the longest style name its list.
    const QFontMetrics header(listen->horizontalHeader()->font());
    // On failure the measured width is printed, which tells how far the caption misses its column.
    QVERIFY2(header.horizontalAdvance("Klokken") + 6 <= listen->columnWidth(1),
             qPrintable(QString::number(header.horizontalAdvance("Klokken"))));
    const QFontMetrics cells(listen->font());
    QVERIFY2(cells.horizontalAdvance("10-12-2026") + 8 <= listen->columnWidth(0),
             qPrintable(QString::number(cells.horizontalAdvance("10-12-2026"))));
    QComboBox* design = control<QComboBox>(boks, "designBox");
    QStyleOptionComboBox option;
    option.initFrom(design);
    // Measuring as a non-editable combo gives the text area of the closed box, which must hold the
    // longest style name.
    option.editable = false;
    const QRect field = design->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                        QStyle::SC_ComboBoxEditField, design);
    QVERIFY2(design->fontMetrics().horizontalAdvance("Windows10 Clear Day") <= field.width(),
             qPrintable(QString::number(field.width())));
}

void TstAdminwindow::lookUpFillsProgramPath() {
    Fixture f;
    App& app = start(f);
    Tboksform* boks = app.boksform;
    control<QCheckBox>(boks, "funkCheck")->click();
    control<QTabWidget>(boks, "Bog")->setCurrentIndex(1);
    // The queued file is taken by the next dialog. The dialog title and the root path it starts in
    // are recorded and compared.
    FileDialog::setNextFile(program);
    control<UpdateAction>(boks, "actionOpenEle")->execute();
    QCOMPARE(FileDialog::takeShown(), QStringList{"Vælg program|" + QDir::rootPath()});
    QCOMPARE(control<QLineEdit>(boks, "FilnavnEdit")->text(), program);
    // Nothing is queued now, so the dialog acts as cancelled and the field keeps the path.
    control<UpdateAction>(boks, "actionOpenEle")->execute(); // cancelled
    QCOMPARE(control<QLineEdit>(boks, "FilnavnEdit")->text(), program);
}

void TstAdminwindow::lookUpStartsBrowser() {
    Fixture f;
    const QString edge = f.tmp.path() + "/msedge";
    writeFixture(edge, {"x"});
    // The first browser path has no file, while the second exists. In web mode the lookup makes a
    // single shell call, to the second.
    App& app = start(f, {{f.tmp.path() + "/chrome"}, {edge}});
    Tboksform* boks = app.boksform;
    control<QTabWidget>(boks, "Bog")->setCurrentIndex(1);
    control<QLineEdit>(boks, "FilnavnEdit")->setText("uændret");
    control<UpdateAction>(boks, "actionOpenEle")->execute();
    QCOMPARE(f.fakes.shell->calls.size(), 1);
    QCOMPARE(f.fakes.shell->calls[0].file, edge);
    // Starting a browser leaves the address field as it was.
    QCOMPARE(control<QLineEdit>(boks, "FilnavnEdit")->text(), QStringLiteral("uændret"));
}

void TstAdminwindow::shelfTabShowsActiveGroups() {
    Fixture f;
    App& app = start(f);
    Tboksform* boks = app.boksform;
    control<QTabWidget>(boks, "Bog")->setCurrentIndex(3);
    // With no moves pending the draft is the active list.
    QCOMPARE(itemTexts(control<QListWidget>(boks, "Box")), (QStringList{"Nyheder", "Musik"}));
    // Extended selection lets several groups be marked at once.
    QCOMPARE(control<QListWidget>(boks, "Box")->selectionMode(),
             QAbstractItemView::ExtendedSelection);
}

void TstAdminwindow::showsHintsInOwnStatusBar() {
    Fixture f;
    App& app = start(f);
    Tboksform* boks = app.boksform;
    // The pointer entering a control shows its hint.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(control<QToolButton>(boks, "sletKnap"), &enter);
    QCOMPARE(control<QStatusBar>(boks, "infoBar")->currentMessage(),
             QStringLiteral("Slet aktuelle gruppe"));
    // Hints go to the administration window's own status bar, and the main window's bar stays
    // empty.
    QCOMPARE(control<QStatusBar>(app.mainform, "infoBar")->currentMessage(), QString());
    // The button's accessible name is compared exactly, double space and shortcut included.
    QCOMPARE(
        control<QToolButton>(boks, "openKnap")->accessibleName(),
        QStringLiteral("Indsæt program eller webadresse  ved Stifinder eller Browser: Ctrl+B"));
    QCOMPARE(control<QLineEdit>(boks, "FilnavnEdit")->accessibleName(),
             QStringLiteral("Werbadresse"));
    QCOMPARE(control<QLineEdit>(boks, "tekstEdit")->accessibleName(), QStringLiteral("Kort navn"));
}

void TstAdminwindow::informationButtons() {
    Fixture f;
    App& app = start(f);
    QVERIFY(!app.infoformen->isVisible());
    // The information button shows the info window, which start left hidden.
    control<QToolButton>(app.boksform, "sbInfo2")->click();
    QVERIFY(app.infoformen->isVisible());
}

// QTEST_MAIN creates the QApplication and runs every private slot. The class's Q_OBJECT in this
// .cpp needs the generated moc file included below it.
QTEST_MAIN(TstAdminwindow)
#include "tst_adminwindow.moc"
