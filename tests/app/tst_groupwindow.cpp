/*
 * Tests that creating, renaming, deleting, re-listing and sorting groups in the administration
 * window (boksform) keeps four things in step: the list file webgruppe.txt, the group folders
 * under f.web(), the group lists of both windows, and the model's current group. Each test builds
 * a fresh Fixture, and most start the program through start(), which lays out three listed groups
 * and one shelved group before the app starts. Tests act through keystrokes, button clicks or by
 * calling execute on named UpdateActions. Questions go through spform, whose answer is set with
 * setNextAnswer before the action; the texts spform and infform showed are read back with
 * takeShown.
 */
#include "controls.h"
#include "fixture.h"
#include "ui/admin/edittab.h"
#include "writefile.h"

#include "platform/toolkit/updateaction.h"
#include "ui/admin/boks.h"
#include "ui/admin/elementviews.h"
#include "ui/main/main.h"
#include "ui/widgets/groupdelegate.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

// Groups created, renamed, deleted and sorted on the tab "Grupper", checked on disk.
class TstGroupwindow : public QObject {
    Q_OBJECT
private slots:
    void createsGroup();
    void createRefusals_data();
    void createRefusals();
    void takesDeletedGroupBack_data();
    void takesDeletedGroupBack();
    void firstGroupWritesList();
    void renamesGroup();
    void renameRefusals_data();
    void renameRefusals();
    void failedRenameChangesNothing();
    void deletesGroupFromList();
    void sortsGroups();
    void enterChoosesCurrentRowAfterDelete_data();
    void enterChoosesCurrentRowAfterDelete();

private:
    // Web groups b (with element DR), A and c; "b" is current; a shelved group "Gemt".
    App& start(Fixture& f) {
        f.makeUser();
        // Group b gets the only element, DR; the 4 written here is read back later at index 4 of
        // DR.txt when a deleted group is taken back.
        Fixture::element(f.web() + "/b", "DR", "https://www.dr.dk/", 4);
        // A and c stay empty folders, so their groups have no elements.
        QDir().mkpath(f.web() + "/A");
        QDir().mkpath(f.web() + "/c");
        // Gemt has a folder and is on the shelf list webLager.txt but not on the group list, so
        // names that clash with it must still be refused.
        QDir().mkpath(f.web() + "/Gemt");
        writeFixture(f.web() + "/webgruppe.txt", {"b", "A", "c"});
        writeFixture(f.web() + "/webLager.txt", {"Gemt"});
        // The options file must be written before f.start(); start's comment says it makes "b" the
        // current group.
        writeFixture(f.options() + "/main.txt",
                     {"Sky", "120", "120", "595", "380", "b", "b", "", "0"});
        App& app = f.start();
        app.mainform->show();
        app.boksform->show();
        return app;
    }

    static QStringList listFile(const Fixture& f) {
        // A missing or unreadable list file reads as {"(none)"}, so a comparison fails with a
        // visible value instead of dereferencing an empty optional.
        return textfile::readLines(f.web() + "/webgruppe.txt").value_or(QStringList{"(none)"});
    }
};

void TstGroupwindow::createsGroup() {
    Fixture f;
    App& app = start(f);
    Tboksform* boks = app.boksform;
    QTest::keyClicks(control<QLineEdit>(boks, "gEdit"), "Mu");
    // With only "Mu" typed the create action reports itself disabled, and the Return that follows
    // must not make a folder.
    QVERIFY(!control<UpdateAction>(boks, "aNyGruppe")->update());
    QTest::keyClick(control<QLineEdit>(boks, "gEdit"), Qt::Key_Return);
    QVERIFY(!QFileInfo::exists(f.web() + "/Mu"));
    QTest::keyClicks(control<QLineEdit>(boks, "gEdit"), "s");
    // One more letter, giving "Mus", is enough to enable the action.
    QVERIFY(control<UpdateAction>(boks, "aNyGruppe")->update());
    QTest::keyClick(control<QLineEdit>(boks, "gEdit"), Qt::Key_Return);
    QVERIFY(QFileInfo(f.web() + "/Mus").isDir());
    // A new group is appended after the existing ones, not sorted in.
    QCOMPARE(listFile(f), (QStringList{"b", "A", "c", "Mus"}));
    QCOMPARE(itemTexts(control<QListWidget>(boks, "gruppeBoks")), listFile(f));
    QCOMPARE(itemTexts(control<QListWidget>(app.mainform, "gruppeBoksen")), listFile(f));
    // Both current-group names in the model move to the new group, and its element table starts
    // empty.
    QCOMPARE(app.model->gruppenavn(), QStringLiteral("Mus"));
    QCOMPARE(app.model->gruppenavn0(), QStringLiteral("Mus"));
    QCOMPARE(control<QLabel>(app.mainform, "gruppenavnLabel")->text(), QStringLiteral("Mus"));
    QCOMPARE(control<QTableView>(app.mainform, "Listen")->model()->rowCount(), 0);
    // The name field is cleared on success, while the shelf list keeps its single entry.
    QCOMPARE(control<QLineEdit>(boks, "gEdit")->text(), QString());
    QCOMPARE(textfile::readLines(f.web() + "/webLager.txt")->size(), 1);
}

void TstGroupwindow::createRefusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString exists = QStringLiteral(
        "Der findes allerede en gruppe med angivne navn!\rKald gruppen noget andet.");
    // Both clashing names differ from an existing folder only in case, so the clash check must
    // ignore case; "MUSIK" hits the unlisted folder createRefusals makes.
    QTest::newRow("unlisted folder in other case") << "MUSIK" << exists;
    QTest::newRow("shelved group in other case") << "gemt" << exists;
    // A relative path and a trailing blank both give the folder-name message rather than the clash
    // message.
    QTest::newRow("path") << "../ud"
                          << "Navnet kan ikke bruges som mappenavn.";
    QTest::newRow("trailing blank") << "Musik "
                                    << "Navnet kan ikke bruges som mappenavn.";
    // A folder of the list files' names would stand where the list belongs.
    QTest::newRow("the shelf list's name") << "webLager.txt"
                                           << "Navnet kan ikke bruges som mappenavn.";
    // The list file's name is refused even when its case differs.
    QTest::newRow("the group list's name, other case") << "WebGruppe.TXT"
                                                       << "Navnet kan ikke bruges som mappenavn.";
}

void TstGroupwindow::createRefusals() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    Fixture f;
    // Musik is a folder with no entry in either list, made before start so the program sees it
    // only on disk.
    QDir().mkpath(f.web() + "/Musik");
    App& app = start(f);
    // A listing of the user directory taken now proves afterwards that a refused name wrote
    // nothing anywhere under it.
    const QStringList before = QDir(f.user()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    control<QLineEdit>(app.boksform, "gEdit")->setText(name);
    control<UpdateAction>(app.boksform, "aNyGruppe")->execute();
    QCOMPARE(app.infform->takeShown(), QStringList{message});
    // The refused name stays in the field so it can be corrected.
    QCOMPARE(control<QLineEdit>(app.boksform, "gEdit")->text(), name);
    QCOMPARE(listFile(f), (QStringList{"b", "A", "c"}));
    // The folder count stays at five: b, A, c, Gemt and Musik.
    QCOMPARE(QDir(f.web()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 5);
    QCOMPARE(QDir(f.user()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(app.model->gruppenavn(), QStringLiteral("b"));
}

void TstGroupwindow::takesDeletedGroupBack_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    // The case of the restored group follows its folder, not the typed text: "NYHEDER" comes back
    // as "Nyheder".
    QTest::addColumn<QString>("group"); // as its folder names it
    QTest::addColumn<QStringList>("elements");
    // The question names the number of elements in the folder, here 1; the other rows cover 2 and
    // none, each with its own wording.
    const QString one = QStringLiteral(
        "Gruppen \"Nyheder\" er slettet fra listen, men dens mappe findes stadig med 1 "
        "element.\rSkal gruppen og dens element tages med i listen igen?");
    QTest::newRow("deleted group, Ja")
        << "NYHEDER" << true << one << "Nyheder" << QStringList{"DR"};
    QTest::newRow("deleted group, Nej")
        << "NYHEDER" << false << one << "Nyheder" << QStringList{"DR"};
    QTest::newRow("folder of elements")
        << "gammelt" << true
        << "Gruppen \"Gammelt\" er slettet fra listen, men dens mappe findes stadig med 2 "
           "elementer.\rSkal gruppen og dens elementer tages med i listen igen?"
        << "Gammelt" << QStringList{"DMI", "Krak"};
    QTest::newRow("empty folder")
        << "MUSIK" << true
        << "Gruppen \"Musik\" er slettet fra listen, men dens mappe findes stadig, uden "
           "elementer.\rSkal gruppen tages med i listen igen?"
        << "Musik" << QStringList{};
}

// A deleted group keeps its folder, so its elements are not lost; typing its name under
// "Ny gruppe" offers to list it again, where the folder would only block the name.
void TstGroupwindow::takesDeletedGroupBack() {
    QFETCH(QString, typed);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QString, group);
    QFETCH(QStringList, elements);
    Fixture f;
    QDir().mkpath(f.web() + "/Musik");
    // Gammelt is a folder of two elements with no list entry; the expected order DMI, Krak is not
    // the order they are made in.
    Fixture::element(f.web() + "/Gammelt", "Krak", "https://www.krak.dk/", 3);
    Fixture::element(f.web() + "/Gammelt", "DMI", "https://www.dmi.dk/", 1);
    App& app = start(f);
    Tboksform* boks = app.boksform;
    // Renaming b to Nyheder through the model gives a listed group with one element (DR) that the
    // delete below can remove.
    QVERIFY(app.model->RedigerGruppe("Nyheder").ok());
    app.spform->setNextAnswer(true);
    // Deleting drops Nyheder from the list but leaves its folder and DR.txt on disk.
    QVERIFY(control<UpdateAction>(boks, "aSletGruppe")->execute());
    QCOMPARE(app.spform->takeShown(), QStringList{"Skal programgruppen Nyheder slettes?"});
    QCOMPARE(listFile(f), (QStringList{"A", "c"}));
    QVERIFY(QFileInfo::exists(f.web() + "/Nyheder/DR.txt"));

    control<QLineEdit>(boks, "gEdit")->setText(typed);
    // This second answer goes to the take-back question the create action asks.
    app.spform->setNextAnswer(yes);
    QVERIFY(control<UpdateAction>(boks, "aNyGruppe")->execute());
    QCOMPARE(app.spform->takeShown(), QStringList{question});
    // Answering Nej falls through to the ordinary clash refusal; the typed text and both lists
    // stay as they were.
    if (!yes) {
        QCOMPARE(app.infform->takeShown(),
                 QStringList{"Der findes allerede en gruppe med angivne navn!\rKald gruppen "
                             "noget andet."});
        QCOMPARE(control<QLineEdit>(boks, "gEdit")->text(), typed);
        QCOMPARE(listFile(f), (QStringList{"A", "c"}));
        QCOMPARE(itemTexts(control<QListWidget>(app.mainform, "gruppeBoksen")),
                 (QStringList{"A", "c"}));
        return;
    }
    // On Ja no information message appears, and the group is appended at the end under its
    // folder's name.
    QVERIFY(app.infform->takeShown().isEmpty());
    QCOMPARE(control<QLineEdit>(boks, "gEdit")->text(), QString());
    QCOMPARE(listFile(f), (QStringList{"A", "c", group}));
    QCOMPARE(itemTexts(control<QListWidget>(boks, "gruppeBoks")), listFile(f));
    QCOMPARE(itemTexts(control<QListWidget>(app.mainform, "gruppeBoksen")), listFile(f));
    QCOMPARE(app.model->gruppenavn(), group);
    QCOMPARE(control<QLabel>(app.mainform, "gruppenavnLabel")->text(), group);
    const QTableView* listen = control<QTableView>(app.mainform, "Listen");
    QStringList shown;
    // The element names are collected row by row from the main window's table.
    for (int r = 0; r < listen->model()->rowCount(); ++r)
        shown << elementName(listen, r);
    QCOMPARE(shown, elements);
    // The elements come back as they were, visits and all; the shelf is as before.
    if (group == u"Nyheder")
        QCOMPARE(textfile::readLines(f.web() + "/Nyheder/DR.txt")->value(4), QStringLiteral("4"));
    QCOMPARE(*textfile::readLines(f.web() + "/webLager.txt"), QStringList{"Gemt"});
}

void TstGroupwindow::firstGroupWritesList() {
    Fixture f;
    f.makeUser();
    App& app = f.start();
    // After funkCheck is clicked, the group list is looked for under f.programs(), and it does not
    // exist before the first group is made.
    control<QCheckBox>(app.boksform, "funkCheck")->click();
    QVERIFY(!QFileInfo::exists(f.programs() + "/webgruppe.txt"));
    control<QLineEdit>(app.boksform, "gEdit")->setText("Værktøj");
    control<UpdateAction>(app.boksform, "aNyGruppe")->execute();
    // Creating the first group writes the list file with just that name, and gruppenavn1 is the
    // name that becomes current.
    QCOMPARE(*textfile::readLines(f.programs() + "/webgruppe.txt"), QStringList{"Værktøj"});
    QCOMPARE(app.model->gruppenavn1(), QStringLiteral("Værktøj"));
    QCOMPARE(control<QTableView>(app.mainform, "Listen")->model()->rowCount(), 0);
}

void TstGroupwindow::renamesGroup() {
    Fixture f;
    App& app = start(f);
    Tboksform* boks = app.boksform;
    // The selected-group field is read-only until redigerCheck is ticked, and while editing, the
    // delete action is disabled.
    QVERIFY(control<QLineEdit>(boks, "valgtGruppeEdit")->isReadOnly());
    QVERIFY(control<UpdateAction>(boks, "aSletGruppe")->update());
    control<QCheckBox>(boks, "redigerCheck")->click();
    QVERIFY(!control<QLineEdit>(boks, "valgtGruppeEdit")->isReadOnly());
    QVERIFY(!control<UpdateAction>(boks, "aSletGruppe")->update());
    control<QLineEdit>(boks, "valgtGruppeEdit")->setText("Nyheder");
    control<UpdateAction>(boks, "aRedigerGruppe")->execute();
    // A successful rename leaves edit mode: the box is unticked and the field is read-only again.
    QVERIFY(!control<QCheckBox>(boks, "redigerCheck")->isChecked());
    QVERIFY(control<QLineEdit>(boks, "valgtGruppeEdit")->isReadOnly());
    // The folder itself is renamed, so DR.txt now lies under Nyheder.
    QVERIFY(!QFileInfo::exists(f.web() + "/b"));
    QVERIFY(QFileInfo::exists(f.web() + "/Nyheder/DR.txt"));
    // The renamed group keeps its place in the list.
    QCOMPARE(listFile(f), (QStringList{"Nyheder", "A", "c"}));
    QCOMPARE(itemTexts(control<QListWidget>(boks, "gruppeBoks")), listFile(f));
    QCOMPARE(itemTexts(control<QListWidget>(app.mainform, "gruppeBoksen")), listFile(f));
    QCOMPARE(app.model->gruppenavn(), QStringLiteral("Nyheder"));
    // The edit tab's heading and both name fields show the new name.
    QCOMPARE(control<EditTab>(boks, "editTab")->tickedElements()->heading(),
             QStringLiteral("Nyheder"));
    QCOMPARE(control<QLineEdit>(boks, "gruppeEdit")->text(), QStringLiteral("Nyheder"));
    QCOMPARE(control<QLineEdit>(boks, "gNameEdit")->text(), QStringLiteral("Nyheder"));

    // The elements are not rewritten; the next save of one writes its new place.
    control<QTableView>(app.mainform, "Listen")->selectRow(0);
    control<QLineEdit>(app.mainform, "webEdit1")->setText("x");
    control<UpdateAction>(app.mainform, "webUrl")->execute();
    // Index 5 of the element file must now hold the file's path under Nyheder, written by the save
    // just made through webUrl.
    QCOMPARE(textfile::readLines(f.web() + "/Nyheder/DR.txt")->at(5), f.web() + "/Nyheder/DR.txt");
}

void TstGroupwindow::renameRefusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // Keeping the current name, changing only its case, or taking the shelved group's name are all
    // refused as not unique.
    QTest::newRow("unchanged")
        << "b"
        << "Gruppen b eksisterer allerede.\rDet nye gruppenavn skal være unikt.";
    QTest::newRow("other case")
        << "B"
        << "Gruppen B eksisterer allerede.\rDet nye gruppenavn skal være unikt.";
    QTest::newRow("shelved")
        << "Gemt"
        << "Gruppen Gemt eksisterer allerede.\rDet nye gruppenavn skal være unikt.";
    QTest::newRow("separator") << "x/y"
                               << "Navnet kan ikke bruges som mappenavn.";
    // An empty name is refused without any message.
    QTest::newRow("empty") << ""
                           << "";
}

void TstGroupwindow::renameRefusals() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    Fixture f;
    App& app = start(f);
    Tboksform* boks = app.boksform;
    control<QCheckBox>(boks, "redigerCheck")->click();
    control<QLineEdit>(boks, "valgtGruppeEdit")->setText(name);
    // The rename is started here through the redigerKnap button instead of the action.
    control<QToolButton>(boks, "redigerKnap")->click();
    // An empty expected message stands for no dialog at all.
    QCOMPARE(app.infform->takeShown(), message.isEmpty() ? QStringList{} : QStringList{message});
    // A refused rename leaves edit mode too, and the group, its folder and the current name stay
    // b.
    QVERIFY(!control<QCheckBox>(boks, "redigerCheck")->isChecked());
    QVERIFY(control<QLineEdit>(boks, "valgtGruppeEdit")->isReadOnly());
    QCOMPARE(listFile(f), (QStringList{"b", "A", "c"}));
    QVERIFY(QFileInfo(f.web() + "/b").isDir());
    QCOMPARE(app.model->gruppenavn(), QStringLiteral("b"));
}

void TstGroupwindow::failedRenameChangesNothing() {
    Fixture f;
    App& app = start(f);
    // The folder went away behind the program's back.
    QVERIFY(QDir(f.web() + "/b").removeRecursively());
    control<QCheckBox>(app.boksform, "redigerCheck")->click();
    control<QLineEdit>(app.boksform, "valgtGruppeEdit")->setText("Ny");
    // With b's folder gone, renaming it on disk fails; the list, the administration list and the
    // current group must stay on b.
    control<UpdateAction>(app.boksform, "aRedigerGruppe")->execute();
    QCOMPARE(app.infform->takeShown(),
             QStringList{"En mappe kunne ikke omdøbes af ukendte årsager."});
    QCOMPARE(listFile(f), (QStringList{"b", "A", "c"}));
    QCOMPARE(itemTexts(control<QListWidget>(app.boksform, "gruppeBoks")),
             (QStringList{"b", "A", "c"}));
    QCOMPARE(app.model->gruppenavn(), QStringLiteral("b"));
    // No folder Ny may be left behind by the failed attempt.
    QVERIFY(!QFileInfo::exists(f.web() + "/Ny"));
}

void TstGroupwindow::deletesGroupFromList() {
    // Each answer runs on its own fresh fixture, so the Ja pass does not see the Nej pass's state.
    for (bool yes : {false, true}) {
        Fixture f;
        App& app = start(f);
        app.spform->setNextAnswer(yes);
        control<QToolButton>(app.boksform, "sletKnap")->click();
        QCOMPARE(app.spform->takeShown(), QStringList{"Skal programgruppen b slettes?"});
        // The folder and its element survive either answer.
        QVERIFY(QFileInfo::exists(f.web() + "/b/DR.txt"));
        if (!yes) {
            QCOMPARE(listFile(f), (QStringList{"b", "A", "c"}));
            // On Nej, b stays listed and current, with its single DR row.
            QCOMPARE(control<QTableView>(app.mainform, "Listen")->model()->rowCount(), 1);
            continue;
        }
        QCOMPARE(listFile(f), (QStringList{"A", "c"}));
        QCOMPARE(*textfile::readLines(f.web() + "/webLager.txt"), QStringList{"Gemt"});
        QCOMPARE(itemTexts(control<QListWidget>(app.mainform, "gruppeBoksen")),
                 (QStringList{"A", "c"}));
        // After the delete no group is current; the label falls back to "Valgt gruppe" and both
        // the element table and programBoks are empty.
        QCOMPARE(app.model->gruppenavn(), QString());
        QCOMPARE(control<QLabel>(app.mainform, "gruppenavnLabel")->text(),
                 QStringLiteral("Valgt gruppe"));
        QCOMPARE(control<QTableView>(app.mainform, "Listen")->model()->rowCount(), 0);
        QCOMPARE(control<QTreeView>(app.boksform, "programBoks")->model()->rowCount(), 0);
        QVERIFY(app.infform->takeShown().isEmpty());
    }
}

void TstGroupwindow::enterChoosesCurrentRowAfterDelete_data() {
    QTest::addColumn<bool>("mainWindow");
    QTest::addColumn<int>("key");
    // Rows cover Enter and Space in each of the two windows' group lists.
    QTest::newRow("main window, Enter") << true << int(Qt::Key_Return);
    QTest::newRow("main window, Space") << true << int(Qt::Key_Space);
    QTest::newRow("administration window, Enter") << false << int(Qt::Key_Return);
    QTest::newRow("administration window, Space") << false << int(Qt::Key_Space);
}

// With no group current after a delete, a group list reached by Tab has a current row but no
// selected one. The row the keys are on is drawn so that it can be seen, and Enter or Space
// chooses it, as it does a selected row.
void TstGroupwindow::enterChoosesCurrentRowAfterDelete() {
    QFETCH(bool, mainWindow);
    QFETCH(int, key);
    Fixture f;
    App& app = start(f);
    app.spform->setNextAnswer(true);
    // Deleting b leaves A and c listed and no group current.
    control<QToolButton>(app.boksform, "sletKnap")->click();
    QCOMPARE(app.model->gruppenavn(), QString());
    // The cast gives both branches of the conditional the same pointer type.
    QWidget* window = mainWindow ? static_cast<QWidget*>(app.mainform) : app.boksform;
    auto* list = control<QListWidget>(window, mainWindow ? "gruppeBoksen" : "gruppeBoks");
    // Focus only reaches the list once its window is active.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    // Row 0 (A) is current but nothing is selected, which is the case under test.
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(list->selectedItems().isEmpty());

    // The current row differs from the next one by more than its name.
    const QImage shot = list->viewport()->grab().toImage();
    const QRect current = list->visualItemRect(list->item(0));
    const QRect next = list->visualItemRect(list->item(1));
    int marked = 0;
    for (int y = 0; y < current.height() - 1; ++y) {
        for (int x = 0; x < current.width(); ++x) {
            if (x >= 14 && x < 60)
                continue; // the names
            marked += shot.pixel(current.left() + x, current.top() + y) !=
                      shot.pixel(next.left() + x, next.top() + y);
        }
    }
    // More than half the row width must differ: for a 200-pixel-wide row, over 100 pixels; the
    // count is printed on failure.
    QVERIFY2(marked > current.width() / 2, qPrintable(QString::number(marked)));

    // The data column holds an int, so it is cast back to a key.
    QTest::keyClick(list, Qt::Key(key));
    // The key chooses A, the current row, just as choosing a selected row would.
    QCOMPARE(app.model->gruppenavn(), QStringLiteral("A"));
    QCOMPARE(control<QLabel>(app.mainform, "gruppenavnLabel")->text(), QStringLiteral("A"));
    // Both lists now mark the chosen group as the current one.
    for (auto* groups : {control<QListWidget>(app.mainform, "gruppeBoksen"),
                         control<QListWidget>(app.boksform, "gruppeBoks")}) {
        // Both lists end with row 0 current and selected.
        QCOMPARE(groups->currentRow(), 0);
        QVERIFY(groups->item(0)->isSelected());
    }
}

void TstGroupwindow::sortsGroups() {
    Fixture f;
    App& app = start(f);
    // Sorting rewrites the list file and both lists, and the current group stays b.
    control<QToolButton>(app.boksform, "sorterKnap")->click();
    QCOMPARE(listFile(f), (QStringList{"A", "b", "c"}));
    QCOMPARE(itemTexts(control<QListWidget>(app.boksform, "gruppeBoks")), listFile(f));
    QCOMPARE(itemTexts(control<QListWidget>(app.mainform, "gruppeBoksen")), listFile(f));
    QCOMPARE(app.model->gruppenavn(), QStringLiteral("b"));
    // The shelf list is left untouched by sorting.
    QCOMPARE(*textfile::readLines(f.web() + "/webLager.txt"), QStringList{"Gemt"});
    // A group made after sorting goes to the end.
    control<QLineEdit>(app.boksform, "gEdit")->setText("Aaa");
    control<UpdateAction>(app.boksform, "aNyGruppe")->execute();
    // The list is not kept sorted: a new group still goes to the end.
    QCOMPARE(listFile(f), (QStringList{"A", "b", "c", "Aaa"}));
}

QTEST_MAIN(TstGroupwindow)
#include "tst_groupwindow.moc"
