#include "core/modeltree.h"
#include "store/elementindex.h"
#include "store/filefollower.h"
#include "store/model.h"
#include "store/shelfdraft.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

using store::Model;
using store::Result;

// Files changed behind the model's back: by hand, by another program, or by a sync engine
// bringing a change made on another computer. No write of the model replaces such a change
// with what the model read before it.
class TstOutsideChanges : public QObject {
    Q_OBJECT
private slots:
    void visitCountsOnTopOfOutsideChange();
    void editOfChangedElementAsks_data();
    void editOfChangedElementAsks();
    void unchangedElementIsNotAsked();
    void listWriteKeepsOutsideChanges_data();
    void listWriteKeepsOutsideChanges();
    void lookingAgainKeepsRowsInPlace();
    void fileWrittenOutsideIsShown();
    void listChangedOutsideIsShown();
    void folderRemovedOutsideEmptiesTheGroup();
    void heldLookWaitsForTheAnswer();
    void unsavedShelfMovesSurvive();
};

namespace {
const QStringList changedDr{"https://www.dr.dk/nyheder", "DR", "11-12-2026", "18:45", "50", ""};
}

void TstOutsideChanges::visitCountsOnTopOfOutsideChange() {
    Tree t;
    QCOMPARE(t.model.Web()[0].Visits, 41);
    // Visited three times on the other computer, and its address changed there.
    writeFixture(t.web() + "/B/DR.txt", changedDr);
    QVERIFY(t.model.recordVisit(0, "12-12-2026", "09:30:12").ok());
    QCOMPARE(t.onDisk("B/DR.txt"), (QStringList{"https://www.dr.dk/nyheder", "DR", "12-12-2026",
                                                "09:30", "51", t.web() + "/B/DR.txt"}));
    QCOMPARE(t.model.Web()[0].Visits, 51);
    QCOMPARE(t.model.Web()[0].Url, QStringLiteral("https://www.dr.dk/nyheder"));
    // The other element was not touched.
    QCOMPARE(t.onDisk("B/TV 2.txt").value(4), QStringLiteral("2"));
}

void TstOutsideChanges::editOfChangedElementAsks_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("navn");
    QTest::addColumn<QStringList>("onDisk");
    QTest::newRow("yes, new address")
        << true << "DR" << QStringList{"https://www.dr.dk/tv", "DR", "11-12-2026", "18:45", "50"};
    QTest::newRow("yes, new name")
        << true << "Danmarks Radio"
        << QStringList{"https://www.dr.dk/tv", "Danmarks Radio", "11-12-2026", "18:45", "50"};
    QTest::newRow("no") << false << "DR" << changedDr.first(5);
}

void TstOutsideChanges::editOfChangedElementAsks() {
    QFETCH(bool, answer);
    QFETCH(QString, navn);
    QFETCH(QStringList, onDisk);
    Tree t;
    writeFixture(t.web() + "/B/DR.txt", changedDr);
    QStringList asked;
    const Result result =
        t.model.editElement(0, "https://www.dr.dk/tv", navn, [&](const QString& name) {
            asked << name;
            return answer;
        });
    QCOMPARE(asked, QStringList{"DR"});
    QCOMPARE(result.kind, answer ? Result::Done : Result::Declined);
    QCOMPARE(t.onDisk("B/" + navn + ".txt").mid(0, 5), onDisk);
    // The list shows the element as it now is on disk either way.
    QCOMPARE(t.model.Web()[0].Visits, 50);
    QCOMPARE(t.model.Web()[0].Navn, onDisk[1]);
}

void TstOutsideChanges::unchangedElementIsNotAsked() {
    Tree t;
    bool asked = false;
    QVERIFY(t.model
                .editElement(0, "https://www.dr.dk/tv", "DR",
                             [&](const QString&) {
                                 asked = true;
                                 return false;
                             })
                .ok());
    QVERIFY(!asked);
    QCOMPARE(t.onDisk("B/DR.txt").value(0), QStringLiteral("https://www.dr.dk/tv"));
}

void TstOutsideChanges::listWriteKeepsOutsideChanges_data() {
    // The lists as read: active A, B, C (B current), shelf X.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("outside"); // the active list as changed elsewhere
    QTest::addColumn<QStringList>("active");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("new group, one added there")
        << "new" << QStringList{"A", "B", "C", "D"} << QStringList{"A", "B", "C", "D", "N"}
        << QStringList{"X"};
    QTest::newRow("new group, one taken out there")
        << "new" << QStringList{"A", "B"} << QStringList{"A", "B", "N"} << QStringList{"X"};
    QTest::newRow("group taken out of the list, one added there")
        << "delete" << QStringList{"D", "A", "B", "C"} << QStringList{"D", "A", "C"}
        << QStringList{"X"};
    QTest::newRow("sorted, one added there after its neighbour")
        << "sort" << QStringList{"C", "A", "D", "B"} << QStringList{"A", "D", "B", "C"}
        << QStringList{"X"};
    QTest::newRow("renamed, one added there")
        << "rename" << QStringList{"A", "B", "C", "D"} << QStringList{"A", "Bb", "C", "D"}
        << QStringList{"X"};
    QTest::newRow("shelf saved, one added there")
        << "shelf" << QStringList{"A", "B", "C", "D"} << QStringList{"A", "C", "D"}
        << QStringList{"X", "B"};
}

void TstOutsideChanges::listWriteKeepsOutsideChanges() {
    QFETCH(QString, operation);
    QFETCH(QStringList, outside);
    QFETCH(QStringList, active);
    QFETCH(QStringList, stored);
    Tree t;
    QDir().mkpath(t.web() + "/D");
    writeFixture(t.web() + "/webgruppe.txt", outside);
    Result result;
    if (operation == "new")
        result = t.model.NyGruppe("N");
    else if (operation == "delete")
        result = t.model.deleteGruppefil();
    else if (operation == "sort")
        result = t.model.sortGroups(QLocale::c());
    else if (operation == "rename")
        result = t.model.RedigerGruppe("Bb");
    else
        result = t.model.saveShelf({"A", "C"}, {"X", "B"});
    QVERIFY(result.ok());
    QCOMPARE(t.onDisk("webgruppe.txt"), active);
    QCOMPARE(t.onDisk("webLager.txt"), stored);
    QCOMPARE(t.model.gruppeliste(), active);
    QCOMPARE(t.model.lagerliste(), stored);
}

void TstOutsideChanges::lookingAgainKeepsRowsInPlace() {
    // Where a folder cannot be watched, the windows ask the model to look again. Rows come and
    // go one by one: a chosen row stays chosen, and nothing says the group was loaded anew, which
    // would clear the fields typed into.
    Tree t;
    QItemSelectionModel chosen(t.model.elements());
    chosen.select(t.model.elements()->index(1, 0),
                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QSignalSpy loaded(&t.model, &Model::groupLoaded);
    QSignalSpy reset(t.model.elements(), &QAbstractItemModel::modelReset);
    QSignalSpy refreshed(&t.model, &Model::groupRefreshed);
    Tree::element(t.web() + "/B", "Berlingske", "https://www.berlingske.dk/", 0);
    Tree::element(t.web() + "/B", "Zetland", "https://www.zetland.dk/", 3);
    writeFixture(t.web() + "/B/DR.txt", changedDr);
    t.model.lookAgain();
    QCOMPARE(t.model.WebAntal(), 4);
    QStringList names;
    for (const TWebRecord& r : t.model.Web())
        names << r.Navn;
    QCOMPARE(names, (QStringList{"Berlingske", "DR", "TV 2", "Zetland"}));
    QCOMPARE(t.model.Web()[1].Visits, 50);
    QCOMPARE(chosen.selectedRows().size(), 1);
    QCOMPARE(chosen.selectedRows()[0].row(), 2);
    QCOMPARE(loaded.size(), 0);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(refreshed.size(), 1);

    // Nothing changed: nothing said.
    t.model.lookAgain();
    QCOMPARE(refreshed.size(), 1);

    QVERIFY(QFile::remove(t.web() + "/B/Berlingske.txt"));
    QVERIFY(QFile::remove(t.web() + "/B/DR.txt"));
    t.model.lookAgain();
    QCOMPARE(t.model.WebAntal(), 2);
    QCOMPARE(t.model.Web()[0].Navn, QStringLiteral("TV 2"));
    QCOMPARE(chosen.selectedRows()[0].row(), 0);
    QCOMPARE(reset.size(), 0);
}

void TstOutsideChanges::fileWrittenOutsideIsShown() {
    Tree t;
    store::FileFollower follower(t.model);
    store::ElementIndex index(t.model);
    index.open();
    QCOMPARE(index.elementCount(), 2);
    QVERIFY(follower.watched().contains(t.web() + "/B/DR.txt"));
    // A new element, and one changed in place as an editor saves it.
    Tree::element(t.web() + "/B", "Berlingske", "https://www.berlingske.dk/", 0);
    QTRY_COMPARE(t.model.WebAntal(), 3);
    QCOMPARE(t.model.Web()[0].Navn, QStringLiteral("Berlingske"));
    QTRY_COMPARE(index.elementCount(), 3);
    {
        QFile dr(t.web() + "/B/DR.txt");
        QVERIFY(dr.open(QIODevice::WriteOnly | QIODevice::Truncate));
        dr.write("https://www.dr.dk/\r\nDR\r\n11-12-2026\r\n18:45\r\n77\r\n\r\n");
    }
    QTRY_COMPARE(t.model.Web()[1].Visits, 77);
    // Written again through the program: the visit counts on top of what is there.
    QVERIFY(t.model.recordVisit(1, "12-12-2026", "09:30").ok());
    QCOMPARE(t.onDisk("B/DR.txt").value(4), QStringLiteral("78"));
}

void TstOutsideChanges::listChangedOutsideIsShown() {
    Tree t;
    store::FileFollower follower(t.model);
    QSignalSpy lists(&t.model, &Model::groupListsChanged);
    QDir().mkpath(t.web() + "/D");
    writeFixture(t.web() + "/webgruppe.txt", {"A", "D", "B"});
    QTRY_COMPARE(t.model.gruppeliste(), (QStringList{"A", "D", "B"}));
    writeFixture(t.web() + "/webLager.txt", {"X", "C"});
    QTRY_COMPARE(t.model.lagerliste(), (QStringList{"X", "C"}));
    // The current group stays current, with its elements.
    QCOMPARE(t.model.gruppenavn(), QStringLiteral("B"));
    QCOMPARE(t.model.WebAntal(), 2);
}

void TstOutsideChanges::folderRemovedOutsideEmptiesTheGroup() {
    Tree t;
    store::FileFollower follower(t.model);
    store::ElementIndex index(t.model);
    index.open();
    QVERIFY(QDir(t.web() + "/B").removeRecursively());
    QTRY_COMPARE(t.model.WebAntal(), 0);
    QCOMPARE(t.model.Web().size(), 0);
    QCOMPARE(t.model.elements()->rowCount(), 0);
    QTRY_COMPARE(index.elementCount(), 0);
    // Made again elsewhere (a sync brings it back): shown again.
    Tree::element(t.web() + "/B", "DR", "https://www.dr.dk/", 41);
    QTRY_COMPARE(t.model.WebAntal(), 1);
}

void TstOutsideChanges::heldLookWaitsForTheAnswer() {
    // While a question is open the rows it is about stay; the change is shown after the answer.
    Tree t;
    store::FileFollower follower(t.model);
    bool questionOpen = true;
    int asked = 0;
    follower.setHeld([&] {
        ++asked;
        return questionOpen;
    });
    Tree::element(t.web() + "/B", "Berlingske", "https://www.berlingske.dk/", 0);
    QTRY_VERIFY(asked >= 2);
    QCOMPARE(t.model.WebAntal(), 2);
    questionOpen = false;
    QTRY_COMPARE(t.model.WebAntal(), 3);
}

void TstOutsideChanges::unsavedShelfMovesSurvive() {
    // A group moved to the shelf and not yet saved stays moved when another computer lists a
    // group meanwhile; the new group joins the draft, and saving writes both.
    Tree t;
    store::FileFollower follower(t.model);
    store::ShelfDraft draft(t.model);
    draft.apply(store::shelf::valgteTilLager, {0}, {}); // A to the shelf
    QCOMPARE(draft.active(), (QStringList{"B", "C"}));
    QDir().mkpath(t.web() + "/D");
    writeFixture(t.web() + "/webgruppe.txt", {"A", "B", "C", "D"});
    QTRY_COMPARE(t.model.gruppeliste(), (QStringList{"A", "B", "C", "D"}));
    QCOMPARE(draft.active(), (QStringList{"B", "C", "D"}));
    QVERIFY(draft.stored().contains("A"));
    QVERIFY(draft.listerModified());
    QVERIFY(draft.save().ok());
    QCOMPARE(t.onDisk("webgruppe.txt"), (QStringList{"B", "C", "D"}));
    QVERIFY(t.onDisk("webLager.txt").contains("A"));
}

QTEST_GUILESS_MAIN(TstOutsideChanges)
#include "tst_outsidechanges.moc"
