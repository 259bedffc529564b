/*
 * Checks how the store treats the files a sync engine leaves behind, on a fresh `Tree` fixture per
 * test. `syncnames` decides from a file name alone whether it is an engine's temporary file or a
 * conflict copy, and which file a copy belongs to. Reading a group (`selectGroup`) or the folder
 * (`setMappe`) then merges each readable copy into that file, deletes the copy and emits one
 * `notice`. `setWritten` fixes file modification times so the tests control which version counts
 * as newer.
 */
#include "core/modeltree.h"
#include "platform/syncnames.h"
#include "store/conflicts.h"
#include "store/model.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using store::Model;

// What a sync engine leaves in the folders it syncs: its temporary files and the conflict copies
// it keeps when one file was changed on two computers. They are never elements nor groups, and
// a conflict copy is merged into its file and then removed.
class TstConflicts : public QObject {
    Q_OBJECT
private slots:
    void engineNames_data();
    // Each row must hold for all three checks: the original a conflict copy belongs to, whether
    // the name is a temporary file, and whether it may name a group.
    void engineNames();
    void engineFilesAreNoElements();
    void elementCopyIsMerged_data();
    void elementCopyIsMerged();
    void unreadableCopyIsLeftAlone();
    void listCopyIsMerged_data();
    void listCopyIsMerged();
};

namespace {
// Gives the file at path the time it was last written, seconds from now.
void setWritten(const QString& path, int secondsAgo) {
    // `ReadWrite` lets the file time be set. A failed `QVERIFY` here returns only from this
    // helper, but the test is still marked failed.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                             QFileDevice::FileModificationTime));
}
} // namespace

void TstConflicts::engineNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("original"); // empty: no conflict copy
    QTest::addColumn<bool>("temporary");
    QTest::newRow("element") << "DR.txt"
                             << "" << false;
    QTest::newRow("syncthing temporary") << ".syncthing.DR.txt.tmp"
                                         << "" << true;
    QTest::newRow("syncthing temporary, Windows") << "~syncthing~DR.txt.tmp"
                                                  << "" << true;
    // The program's own temporary names are not an engine's, so `isTemporary` is false for them.
    QTest::newRow("own temporary is no engine's") << ".lenkaro-Ab12Cd.tmp"
                                                  << "" << false;
    // The original's name is the copy's name with the marker between stem and extension removed.
    QTest::newRow("syncthing copy") << "DR.sync-conflict-20261211-184512-7QXJ2MZ.txt"
                                    << "DR.txt" << false;
    QTest::newRow("syncthing copy of a name with dots")
        << "Aftenposten v. 2.sync-conflict-20261211-184512-7QXJ2MZ.txt"
        << "Aftenposten v. 2.txt" << false;
    QTest::newRow("syncthing copy without extension")
        << "README.sync-conflict-20261211-184512-7QXJ2MZ"
        << "README" << false;
    QTest::newRow("nextcloud copy") << "TV 2 (conflicted copy 2026-12-11 184512).txt"
                                    << "TV 2.txt" << false;
    QTest::newRow("dropbox copy") << "TV 2 (Anna's conflicted copy 2026-12-11).txt"
                                  << "TV 2.txt" << false;
    QTest::newRow("list copy") << "webgruppe.sync-conflict-20261211-184512-7QXJ2MZ.txt"
                               << "webgruppe.txt" << false;
    // Near misses: the engine's words without its exact pattern give no original.
    QTest::newRow("a name that only looks like one") << "DR sync-conflict 2026.txt"
                                                     << "" << false;
    QTest::newRow("brackets without the words") << "TV 2 (kopi).txt"
                                                << "" << false;
}

void TstConflicts::engineNames() {
    QFETCH(QString, name);
    QFETCH(QString, original);
    QFETCH(bool, temporary);
    QCOMPARE(syncnames::conflictOriginal(name).value_or(QString()), original);
    QCOMPARE(syncnames::isTemporary(name), temporary);
    // Comparing a value with itself and-ed with a condition only fails when the value is true and
    // the condition false. So a conflict copy or temporary file is never a group name, and other
    // names are left unconstrained.
    QCOMPARE(store::isGroupName(name),
             store::isGroupName(name) && original.isEmpty() && !temporary);
}

void TstConflicts::engineFilesAreNoElements() {
    // A group as a computer that syncs it had it: a temporary file being written, half there,
    // and conflict copies of two elements.
    Tree t;
    const QString b = t.web() + "/B";
    // A few bytes of a date, like a file the engine was cut off while writing.
    QFile part(b + "/.syncthing.DR.txt.tmp");
    QVERIFY(part.open(QIODevice::WriteOnly));
    part.write("11-12-");
    part.close();
    // It holds an address and a name, yet it must not become an element.
    writeFixture(b + "/~syncthing~TV 2.txt.tmp", {"https://nyheder.tv2.dk/", "TV 2"});
    writeFixture(b + "/DR.sync-conflict-20261211-184512-7QXJ2MZ.txt",
                 {"https://www.dr.dk/", "DR", "11-12-2026", "18:45", "45", ""});
    writeFixture(b + "/TV 2 (conflicted copy 2026-12-11 184512).txt",
                 {"https://nyheder.tv2.dk/", "TV 2", "11-12-2026", "18:45", "3", ""});
    t.model.selectGroup("B");
    // The fixture's B holds DR and TV 2, so neither the temporaries nor the copies add elements.
    QCOMPARE(t.model.WebAntal(), 2);
    QCOMPARE(t.model.Web()[0].Navn, QStringLiteral("DR"));
    QCOMPARE(t.model.Web()[1].Navn, QStringLiteral("TV 2"));
    // 45 comes from the copy; the fixture's DR has 41 visits. The higher count wins.
    QCOMPARE(t.model.Web()[0].Visits, 45);
    QCOMPARE(t.model.Web()[1].Visits, 3);
    // The engine's temporary files are its own, and stay.
    QVERIFY(QFile::exists(b + "/.syncthing.DR.txt.tmp"));
    QVERIFY(QFile::exists(b + "/~syncthing~TV 2.txt.tmp"));
    // `QDir::Hidden` is needed to count the dot-led temporary. The two conflict copies no longer
    // exist after their merge.
    QCOMPARE(QDir(b).entryList(QDir::Files | QDir::Hidden).size(), 4); // DR, TV 2 and the two
}

void TstConflicts::elementCopyIsMerged_data() {
    QTest::addColumn<QString>("copyName");
    QTest::addColumn<QStringList>("original");
    QTest::addColumn<QStringList>("copy");
    QTest::addColumn<bool>("copyNewer");
    QTest::addColumn<QStringList>("merged");
    const QString syncthing = "DR.sync-conflict-20261211-184512-7QXJ2MZ.txt";
    const QString nextcloud = "DR (conflicted copy 2026-12-11 184512).txt";
    const QString dropbox = "DR (Anna's conflicted copy 2026-12-11).txt";
    const QStringList visitedHere{"https://www.dr.dk/", "DR", "11-12-2026", "18:40", "42", "x"};
    const QStringList visitedThere{"https://www.dr.dk/", "DR", "11-12-2026", "18:45", "42", "y"};
    const QStringList editedThere{"https://dr.dk/nyheder", "DR", "10-12-2026", "09:00", "41", "y"};
    // The copy's visit is later (18:45 against 18:40), so its time wins, even though the copy file
    // is the older one.
    QTest::newRow("syncthing: same count, later time in the copy")
        << syncthing << visitedHere << visitedThere << false
        << QStringList{"https://www.dr.dk/", "DR", "11-12-2026", "18:45", "42"};
    // The address follows the file written last; the visit date follows the later visit (11-12
    // 18:40 over 10-12 09:00).
    QTest::newRow("syncthing: address of the newer copy, visit of the other")
        << syncthing << visitedHere << editedThere << true
        << QStringList{"https://dr.dk/nyheder", "DR", "11-12-2026", "18:40", "42"};
    // The same contents with the original file newer: the original's address stays.
    QTest::newRow("syncthing: the file is newer, its address stays")
        << syncthing << visitedHere << editedThere << false
        << QStringList{"https://www.dr.dk/", "DR", "11-12-2026", "18:40", "42"};
    // Count and visit time are taken separately: 90 from the copy, but date and time from the
    // original's later visit.
    QTest::newRow("nextcloud: higher count in the older copy")
        << nextcloud << QStringList{"https://www.dr.dk/", "DR", "09-12-2026", "08:00", "7", ""}
        << QStringList{"https://www.dr.dk/", "DR", "01-12-2026", "10:15", "90", ""} << false
        << QStringList{"https://www.dr.dk/", "DR", "09-12-2026", "08:00", "90"};
    // The date is compared before the time: 10-12 00:01 is later than 09-12 23:59.
    QTest::newRow("nextcloud: a later date wins over a later time")
        << nextcloud << QStringList{"https://www.dr.dk/", "DR", "09-12-2026", "23:59", "7", ""}
        << QStringList{"https://www.dr.dk/", "DR", "10-12-2026", "00:01", "8", ""} << false
        << QStringList{"https://www.dr.dk/", "DR", "10-12-2026", "00:01", "8"};
    // The placeholders "Dato" and "XX:XX" count as no visit, so any real visit is later.
    QTest::newRow("dropbox: a visit is later than none")
        << dropbox << QStringList{"https://www.dr.dk/", "DR", "Dato", "XX:XX", "0", ""}
        << QStringList{"https://www.dr.dk/", "DR", "01-12-2026", "10:15", "1", ""} << false
        << QStringList{"https://www.dr.dk/", "DR", "01-12-2026", "10:15", "1"};
    // The original's date and time are kept as written, not rewritten into another form.
    QTest::newRow("dates of another locale's form")
        << syncthing << QStringList{"https://www.dr.dk/", "DR", "11.12.2026", "18.40", "3", ""}
        << QStringList{"https://www.dr.dk/", "DR", "2026-12-10", "20:00", "2", ""} << true
        << QStringList{"https://www.dr.dk/", "DR", "11.12.2026", "18.40", "3"};
}

void TstConflicts::elementCopyIsMerged() {
    QFETCH(QString, copyName);
    QFETCH(QStringList, original);
    QFETCH(QStringList, copy);
    QFETCH(bool, copyNewer);
    QFETCH(QStringList, merged);
    Tree t;
    const QString b = t.web() + "/B";
    writeFixture(b + "/DR.txt", original);
    writeFixture(b + "/" + copyName, copy);
    // The file set to 60 seconds ago is the newer of the two.
    setWritten(b + "/DR.txt", copyNewer ? 120 : 60);
    setWritten(b + "/" + copyName, copyNewer ? 60 : 120);
    QSignalSpy notices(&t.model, &Model::notice);
    // Reading the group is what finds and merges the copy.
    t.model.selectGroup("B");

    // Line 6 names where the file was last written, on whichever computer that was.
    QCOMPARE(t.onDisk("B/DR.txt").mid(0, 5), merged);
    // The copy is gone, and the group shows the element once, as it now is.
    QVERIFY(!QFile::exists(b + "/" + copyName));
    QCOMPARE(t.model.WebAntal(), 2);
    QCOMPARE(t.model.Web()[0].Url, merged[0]);
    QCOMPARE(t.model.Web()[0].Visits, merged[4].toInt());
    // One notice for the one copy merged and deleted.
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices[0][0].toString(),
             QStringLiteral("Konfliktkopien \"%1\" er flettet ind i \"DR.txt\" og slettet.")
                 .arg(copyName));
}

void TstConflicts::unreadableCopyIsLeftAlone() {
    // A copy that is no element (cut short) is no version to merge: it stays, and is not shown.
    Tree t;
    const QString b = t.web() + "/B";
    const QString copyName = "DR.sync-conflict-20261211-184512-7QXJ2MZ.txt";
    // Three lines ending in half a date: not a whole element.
    writeFixture(b + "/" + copyName, {"https://www.dr.dk/", "DR", "11-12-"});
    QSignalSpy notices(&t.model, &Model::notice);
    t.model.selectGroup("B");
    QVERIFY(QFile::exists(b + "/" + copyName));
    // 41 is the fixture's own count, unchanged.
    QCOMPARE(t.onDisk("B/DR.txt").value(4), QStringLiteral("41"));
    QCOMPARE(t.model.WebAntal(), 2);
    QCOMPARE(notices.size(), 0);
}

void TstConflicts::listCopyIsMerged_data() {
    QTest::addColumn<QString>("copyName");
    QTest::addColumn<QStringList>("original");
    QTest::addColumn<QStringList>("copy");
    QTest::addColumn<bool>("copyNewer");
    QTest::addColumn<QStringList>("merged");
    const QString syncthing = "webgruppe.sync-conflict-20261211-184512-7QXJ2MZ.txt";
    const QString nextcloud = "webgruppe (conflicted copy 2026-12-11 184512).txt";
    // The copy's new group is put after the original's groups.
    QTest::newRow("syncthing: a group added on each computer")
        << syncthing << QStringList{"A", "B", "C", "Nyt her"}
        << QStringList{"A", "B", "C", "Nyt der"} << true
        << QStringList{"A", "B", "C", "Nyt her", "Nyt der"};
    // The order of the newer list wins. "Ny", only in the older list, comes right after "A", the
    // group it followed there.
    QTest::newRow("syncthing: the newer order, the older's group after its neighbour")
        << syncthing << QStringList{"A", "Ny", "B", "C"} << QStringList{"C", "B", "A"} << true
        << QStringList{"C", "B", "A", "Ny"};
    // The same lists with the file as the newer one give the same result.
    QTest::newRow("nextcloud: the file is newer")
        << nextcloud << QStringList{"C", "B", "A"} << QStringList{"A", "Ny", "B", "C"} << false
        << QStringList{"C", "B", "A", "Ny"};
    // A group missing from the copy is kept: merging only adds groups.
    QTest::newRow("nextcloud: nothing new in the copy")
        << nextcloud << QStringList{"A", "B", "C"} << QStringList{"A", "B"} << true
        << QStringList{"A", "B", "C"};
}

void TstConflicts::listCopyIsMerged() {
    QFETCH(QString, copyName);
    QFETCH(QStringList, original);
    QFETCH(QStringList, copy);
    QFETCH(bool, copyNewer);
    QFETCH(QStringList, merged);
    Tree t;
    // Folders for the groups the lists name beyond the fixture's A, B and C.
    for (const char* g : {"Ny", "Nyt her", "Nyt der"})
        QDir().mkpath(t.web() + "/" + g);
    writeFixture(t.web() + "/webgruppe.txt", original);
    writeFixture(t.web() + "/" + copyName, copy);
    setWritten(t.web() + "/webgruppe.txt", copyNewer ? 120 : 60);
    setWritten(t.web() + "/" + copyName, copyNewer ? 60 : 120);
    QSignalSpy notices(&t.model, &Model::notice);
    // Reading the folder again is what merges the list copy.
    QVERIFY(t.model.setMappe().ok());
    QCOMPARE(t.onDisk("webgruppe.txt"), merged);
    QCOMPARE(t.model.gruppeliste(), merged);
    QVERIFY(!QFile::exists(t.web() + "/" + copyName));
    QCOMPARE(notices.size(), 1);
    // The shelf list is not touched.
    QCOMPARE(t.onDisk("webLager.txt"), QStringList{"X"});
}

// The model needs no GUI application object.
QTEST_GUILESS_MAIN(TstConflicts)
#include "tst_conflicts.moc"
