#include "fixture.h"
#include "platform/toolkit/updateaction.h"
#include "ui/main/main.h"

#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

// The whole program while others change its files: an editor, another program, a sync engine.
// Both windows show the change without a restart, and what the user chose or typed stays.
class TstLivefiles : public QObject {
    Q_OBJECT
private slots:
    void outsideChangesShowInBothWindows();
    void visitAfterOutsideChange();
    void conflictCopyMergedIsReported();
    void editOfChangedElementAsks_data();
    void editOfChangedElementAsks();

private:
    App& start(Fixture& f) {
        f.makeGroupsWithShelf();
        Fixture::element(f.web() + "/B", "TV 2", "https://nyheder.tv2.dk/", 2);
        App& app = f.start();
        app.mainform->show();
        return app;
    }
};

void TstLivefiles::outsideChangesShowInBothWindows() {
    Fixture f;
    App& app = start(f);
    auto* listen = control<QTableView>(app.mainform, "Listen");
    auto* programBoks = control<QTreeView>(app.boksform, "programBoks");
    auto* groups = control<QListWidget>(app.mainform, "gruppeBoksen");
    QCOMPARE(listen->model()->rowCount(), 2);
    listen->selectRow(1); // TV 2
    control<QLineEdit>(app.mainform, "webEdit2")->setText("Halvskrevet");
    control<QLineEdit>(app.boksform, "gEdit")->setText("Ny gruppe");

    // An element written from outside, before the chosen one, and a group listed from outside.
    Fixture::element(f.web() + "/B", "Berlingske", "https://www.berlingske.dk/", 0);
    QDir().mkpath(f.web() + "/D");
    writeFixture(f.web() + "/webgruppe.txt", {"A", "B", "C", "D"});
    QTRY_COMPARE(listen->model()->rowCount(), 3);
    QCOMPARE(elementName(listen, 0), QStringLiteral("Berlingske"));
    QCOMPARE(programBoks->model()->rowCount(), 3);
    QTRY_COMPARE(groups->count(), 4);
    QCOMPARE(groups->item(3)->text(), QStringLiteral("D"));
    QCOMPARE(groups->currentItem()->text(), QStringLiteral("B"));
    // The chosen row and what was typed stay.
    QCOMPARE(listen->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(listen->selectionModel()->selectedRows()[0].row(), 2);
    QCOMPARE(control<QLineEdit>(app.mainform, "webEdit2")->text(), QStringLiteral("Halvskrevet"));
    QCOMPARE(control<QLineEdit>(app.boksform, "gEdit")->text(), QStringLiteral("Ny gruppe"));

    // The group's folder removed from outside: no elements are left to show.
    QVERIFY(QDir(f.web() + "/B").removeRecursively());
    QTRY_COMPARE(listen->model()->rowCount(), 0);
    QCOMPARE(programBoks->model()->rowCount(), 0);
}

void TstLivefiles::visitAfterOutsideChange() {
    // Changed on another computer and synced here a moment ago, and visited before the program
    // has looked: the visit counts on top of what the file holds now.
    Fixture f;
    App& app = start(f);
    auto* listen = control<QTableView>(app.mainform, "Listen");
    writeFixture(f.web() + "/B/DR.txt",
                 {"https://www.dr.dk/nyheder", "DR", "11-12-2026", "18:45", "50", ""});
    // A double-click on the row, as a user visits.
    const QPoint at = listen->visualRect(listen->model()->index(0, 3)).center();
    QTest::mouseClick(listen->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(listen->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    QCOMPARE(textfile::readLines(f.web() + "/B/DR.txt")->value(4), QStringLiteral("51"));
    QCOMPARE(cell(listen, 0, 2), QStringLiteral("51"));
    QCOMPARE(f.fakes.shell->calls.size(), 1);
    QCOMPARE(f.fakes.shell->calls[0].file, QStringLiteral("https://www.dr.dk/nyheder"));
}

void TstLivefiles::conflictCopyMergedIsReported() {
    Fixture f;
    App& app = start(f);
    auto* listen = control<QTableView>(app.mainform, "Listen");
    const QString copy = "DR.sync-conflict-20261211-184512-7QXJ2MZ.txt";
    writeFixture(f.web() + "/B/" + copy,
                 {"https://www.dr.dk/", "DR", "11-12-2026", "18:45", "9", ""});
    QTRY_COMPARE(
        control<QStatusBar>(app.mainform, "infoBar")->currentMessage(),
        QStringLiteral("Konfliktkopien \"%1\" er flettet ind i \"DR.txt\" og slettet.").arg(copy));
    QCOMPARE(listen->model()->rowCount(), 2);
    QCOMPARE(cell(listen, 0, 2), QStringLiteral("9"));
    QVERIFY(!QFile::exists(f.web() + "/B/" + copy));
}

void TstLivefiles::editOfChangedElementAsks_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("address"); // on disk afterwards
    QTest::newRow("Ja: the typed address, the visits found") << true << "https://www.dr.dk/tv";
    QTest::newRow("Nej: the element as it was changed") << false << "https://www.dr.dk/nyheder";
}

void TstLivefiles::editOfChangedElementAsks() {
    QFETCH(bool, answer);
    QFETCH(QString, address);
    Fixture f;
    App& app = start(f);
    QTreeView* list = control<QTreeView>(app.boksform, "programBoks");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, elementRect(list, 0).center());
    control<QLineEdit>(app.boksform, "webUrlEdit")->setText("https://www.dr.dk/tv");
    // Changed on the other computer while the address was being typed here.
    writeFixture(f.web() + "/B/DR.txt",
                 {"https://www.dr.dk/nyheder", "DR", "11-12-2026", "18:45", "50", ""});
    app.spform->setNextAnswer(answer);
    control<UpdateAction>(app.boksform, "aRedigerNavn")->execute();
    QCOMPARE(app.spform->takeShown(),
             QStringList{"Elementet \"DR\" er ændret et andet sted, siden det blev vist.\r\r"
                         "Skal din rettelse alligevel gemmes?"});
    const QStringList file = *textfile::readLines(f.web() + "/B/DR.txt");
    QCOMPARE(file.value(0), address);
    QCOMPARE(file.value(4), QStringLiteral("50"));
    QCOMPARE(cell(control<QTableView>(app.mainform, "Listen"), 0, 2), QStringLiteral("50"));
}

QTEST_MAIN(TstLivefiles)
#include "tst_livefiles.moc"
