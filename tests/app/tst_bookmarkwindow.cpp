#include "controls.h"
#include "core/placesdb.h"
#include "fixture.h"
#include "writefile.h"

#include "platform/toolkit/listchoice.h"
#include "platform/toolkit/progresswindow.h"
#include "platform/toolkit/updateaction.h"
#include "store/bookmarks.h"
#include "store/groups.h"
#include "store/model.h"
#include "ui/main/main.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <sys/stat.h>

// Bookmark files in and out through the main window's popup menu, as a user would.
class TstBookmarkWindow : public QObject {
    Q_OBJECT
private slots:
    void popupMenuEndsWithTheTwoItems();
    void importsBrowserFile();
    void importAsksBeforeOverwriting();
    void reimportKeepsVisits();
    void refusesFileThatIsNoBookmarkFile();
    void cancelledDialogDoesNothing();
    void exportsCurrentGroupOrAll();
    void onlyForWebAddresses();
    // Each _data slot adds the rows for the test of the same name, and QtTest runs that test once
    // per row, with QFETCH reading the row's columns.
    void asksOnceBeforeOverwritingMany_data();
    void asksOnceBeforeOverwritingMany();
    void progressWindowCancels();
    void closingMessageSaysWhatWasSkipped_data();
    void closingMessageSaysWhatWasSkipped();
    void importsFromBrowserProfile_data();
    void importsFromBrowserProfile();
    void browserProfileNotFoundOrUnreadable();
    void fileThatIsNoRegularFileIsNotRead_data();
    void fileThatIsNoRegularFileIsNotRead();
    void fileTooLargeIsRefused();
    void closingMessageSaysWhatTheLimitsLeftOut();
    void browserProfilePastTheLimits();
    void firefoxProfileWithALoop();
    void firefoxReasonIsDanish();
    void profileWithALineBreakInItsNameIsOneRow();
    void sameNamedProfilesAreToldApart();
};

namespace {

// FIXTURES is a folder set at build time; name is taken as Latin-1, so it has to be plain ASCII.
QString fixture(const char* name) {
    return QStringLiteral(FIXTURES "/") + QString::fromLatin1(name);
}

// A user with the web group Nyheder holding DR.
void nyheder(Fixture& f) {
    // makeUser comes first so that the web folder exists before the element and the group list are
    // written into it.
    f.makeUser();
    Fixture::element(f.web() + "/Nyheder", "DR", "https://www.dr.dk/", 7);
    // webgruppe.txt holds the group order; tests compare its lines with the rows of the main
    // window's group list.
    writeFixture(f.web() + "/webgruppe.txt", {"Nyheder"});
}

// A bookmark file of the given entries in the folder given, written as the text is.
QString bookmarkFile(Fixture& f, const QString& folder, const QString& entries) {
    // The name is fixed, so each call replaces the file the last call wrote. The open is not
    // checked, and folder and entries go in unescaped, so entities such as &#10; reach the parser
    // exactly as written.
    const QString path = f.tmp.filePath("bogmærker.html");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><H3>" + folder +
                "</H3>\n<DL><p>\n" + entries + "\n</DL><p>\n</DL><p>\n")
                   .toUtf8());
    return path;
}

// Copies the tree at from to to.
bool copyTree(const QString& from, const QString& to) {
    // mkpath also makes any missing parents of to, so a destination deep inside the temporary
    // folder needs no setup.
    QDir().mkpath(to);
    for (const QFileInfo& info :
         QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + u'/' + info.fileName();
        // Folders recurse and files are copied, and the first failure stops the walk. QFile::copy
        // does not replace an existing target, so to should be empty or new.
        if (info.isDir() ? !copyTree(info.filePath(), target)
                         : !QFile::copy(info.filePath(), target))
            return false;
    }
    return true;
}

// The user's home and configuration folder point at home for as long as it lives.
class Home {
public:
    // The old values are saved before they are replaced so the destructor can put them back. Tests
    // create a Home before f.start(), so the app they start sees the test's home.
    explicit Home(const QString& path)
        : oldHome(qgetenv("HOME")), oldConfig(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", path.toUtf8());
        // The configuration folder is home/config, which is why the Chromium fixtures are placed
        // under config/chromium.
        qputenv("XDG_CONFIG_HOME", (path + "/config").toUtf8());
    }
    ~Home() {
        qputenv("HOME", oldHome);
        // An empty saved value is taken to mean the variable was unset, and it is unset again
        // rather than set to an empty string.
        if (oldConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    }

private:
    QByteArray oldHome, oldConfig;
};

// Returns the row texts in display order, so a QCOMPARE also checks the order of the groups.
QStringList groupRows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// A Firefox profile "hjemme" under home whose places.sqlite holds Firefox's own folders and
// the rows given.
QString firefoxProfile(const QString& home, const QStringList& rows) {
    const QString dir = home + "/.mozilla/firefox";
    // profiles.ini gives this folder as a relative path under the firefox directory, with the
    // profile name hjemme that the messages later show.
    QDir().mkpath(dir + "/abc.hjemme");
    QFile ini(dir + "/profiles.ini");
    ini.open(QIODevice::WriteOnly);
    ini.write("[Profile0]\nName=hjemme\nIsRelative=1\nPath=abc.hjemme\n");
    ini.close();
    const QString places = dir + "/abc.hjemme/places.sqlite";
    // The given rows go in after firefoxRoots(). An empty result means the database could not be
    // made, and each caller checks for it with QVERIFY.
    return makePlaces(places, firefoxRoots() + rows) ? places : QString();
}

} // namespace

void TstBookmarkWindow::popupMenuEndsWithTheTwoItems() {
    Fixture f;
    App& app = f.start();
    QStringList items;
    // Separators become "-" so the comparison checks where the separators fall as well as the
    // texts. The whole menu is compared, so adding any action changes the expected list.
    for (const QAction* action : control<QMenu>(app.mainform, "popupMenu")->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // "Find element..." comes after them, behind a separator of its own.
    QCOMPARE(items,
             (QStringList{"Administrer grupper og elementer", "-", "Skift indhold", "-",
                          "Information", "-", "Importér bogmærker...", "Importér fra browser...",
                          "Eksportér bogmærker...", "-", "Find element..."}));
}

void TstBookmarkWindow::importsBrowserFile() {
    Fixture f;
    nyheder(f);
    App& app = f.start();
    // No file is chosen by hand: setNextFile decides what the import reads, and the FileDialog
    // takeShown below returns each dialog as "title|start folder".
    FileDialog::setNextFile(fixture("chromium.html"));
    QVERIFY(control<UpdateAction>(app.mainform, "aImportBookmarks")->execute());
    QCOMPARE(FileDialog::takeShown(), QStringList{"Vælg bogmærkefil|" + QDir::homePath()});
    // The file's folders become 4 new groups after Nyheder, holding 6 bookmarks between them. A
    // second folder named Opslag becomes "Opslag (2)", and a repeated element name in one group
    // becomes "youtube (2)".
    QCOMPARE(app.infform->takeShown(), QStringList{"6 bogmærker er indført i 4 grupper."});
    QVERIFY(app.spform->takeShown().isEmpty());
    const QStringList groups{"Nyheder", "Bogmærkelinje", "Opslag", "Andre bogmærker", "Opslag (2)"};
    QCOMPARE(groupRows(control<QListWidget>(app.mainform, "gruppeBoksen")), groups);
    // The stored group order must match what the list box shows: the existing group first, then
    // the imported ones in file order.
    QCOMPARE(*textfile::readLines(f.web() + "/webgruppe.txt"), groups);
    QCOMPARE(textfile::readLines(f.web() + "/Opslag/www.krak.dk.txt")->value(0),
             QStringLiteral("https://www.krak.dk/"));
    QVERIFY(QFileInfo::exists(f.web() + "/Andre bogmærker/youtube (2).txt"));
}

void TstBookmarkWindow::importAsksBeforeOverwriting() {
    Fixture f;
    nyheder(f);
    App& app = f.start();
    // The current group is chosen so the list of its elements can be checked for TV 2 right after
    // the import.
    app.model->selectGroup("Nyheder");
    const QString path = f.tmp.filePath("nyheder.html");
    QVERIFY(store::bookmarks::writeFile(
        path,
        {{"Nyheder", {{"DR", "https://www.dr.dk/nyheder"}, {"TV 2", "https://nyheder.tv2.dk/"}}}}));
    FileDialog::setNextFile(path);
    // Answering no keeps DR, so only TV 2 is new: 1 entered and 1 not overwritten, as the message
    // below counts.
    app.spform->setNextAnswer(false);
    QVERIFY(control<UpdateAction>(app.mainform, "aImportBookmarks")->execute());
    QCOMPARE(app.spform->takeShown(),
             QStringList{"1 element findes allerede i gruppen \"Nyheder\".\rSkal det "
                         "overskrives?\r\r\"Nej\" beholder det og indfører resten."});
    QCOMPARE(app.infform->takeShown(),
             QStringList{"1 bogmærke er indført i 1 gruppe.\r1 blev ikke overskrevet."});
    // DR keeps its address and visits; the current group's list shows TV 2 at once.
    QCOMPARE(textfile::readLines(f.web() + "/Nyheder/DR.txt")->value(4), QStringLiteral("7"));
    // Web() has DR and TV 2, which shows the model was updated from the import without a restart.
    QCOMPARE(app.model->Web().size(), 2);
    QCOMPARE(groupRows(control<QListWidget>(app.mainform, "gruppeBoksen")), QStringList{"Nyheder"});
}

void TstBookmarkWindow::reimportKeepsVisits() {
    Fixture f;
    nyheder(f);
    // TV 2 exists with a different address and 3 visits. DR has the same address as in the file,
    // so only TV 2 counts as a clash in the question.
    Fixture::element(f.web() + "/Nyheder", "TV 2", "https://tv2.dk/", 3);
    App& app = f.start();
    const QString path = f.tmp.filePath("nyheder.html");
    QVERIFY(store::bookmarks::writeFile(path, {{"Nyheder",
                                                {{"DR", "https://www.dr.dk/"},
                                                 {"TV 2", "https://nyheder.tv2.dk/"},
                                                 {"DMI", "https://www.dmi.dk/"}}}}));
    FileDialog::setNextFile(path);
    // Yes overwrites TV 2 and adds DMI, which makes 2 entered. DR matches exactly, so it is
    // reported as unchanged and not overwritten.
    app.spform->setNextAnswer(true);
    QVERIFY(control<UpdateAction>(app.mainform, "aImportBookmarks")->execute());
    QCOMPARE(app.spform->takeShown(),
             QStringList{"1 element findes allerede i gruppen \"Nyheder\".\rSkal det "
                         "overskrives?\r\r\"Nej\" beholder det og indfører resten."});
    QCOMPARE(app.infform->takeShown(),
             QStringList{"2 bogmærker er indført i 1 gruppe.\r1 var uændret."});
    QCOMPARE(textfile::readLines(f.web() + "/Nyheder/DR.txt")->mid(2, 3),
             (QStringList{"01-12-2026", "10:15", "7"}));
    // An overwritten element gets fresh lines: the new address, the name, the placeholder date and
    // time lines, and 0 visits.
    QCOMPARE(textfile::readLines(f.web() + "/Nyheder/TV 2.txt")->mid(0, 5),
             (QStringList{"https://nyheder.tv2.dk/", "TV 2", "Dato", "XX:XX", "0"}));

    // The same file again asks nothing and changes nothing.
    FileDialog::setNextFile(path);
    // All three now match, so nothing is asked, 0 are entered, and the message uses the plural
    // form "uændrede" for 3.
    QVERIFY(control<UpdateAction>(app.mainform, "aImportBookmarks")->execute());
    QVERIFY(app.spform->takeShown().isEmpty());
    QCOMPARE(app.infform->takeShown(),
             QStringList{"0 bogmærker er indført i 0 grupper.\r3 var uændrede."});
    QCOMPARE(textfile::readLines(f.web() + "/Nyheder/DR.txt")->mid(2, 3),
             (QStringList{"01-12-2026", "10:15", "7"}));
}

void TstBookmarkWindow::refusesFileThatIsNoBookmarkFile() {
    Fixture f;
    nyheder(f);
    App& app = f.start();
    // page.html is refused with a message in the info window. The checks below confirm that no
    // group folder was added and that the group list is untouched.
    FileDialog::setNextFile(fixture("page.html"));
    QVERIFY(control<UpdateAction>(app.mainform, "aImportBookmarks")->execute());
    QCOMPARE(app.infform->takeShown(),
             QStringList{"Filen er ikke en bogmærkefil!\rVælg en fil, som en browser har "
                         "eksporteret bogmærker til (HTML)."});
    QCOMPARE(QDir(f.web()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Nyheder"});
    QCOMPARE(*textfile::readLines(f.web() + "/webgruppe.txt"), QStringList{"Nyheder"});

    // A file that cannot be read is a file error, with its path.
    FileDialog::setNextFile(f.tmp.filePath("findes-ikke.html"));
    // A missing file is reported in a message box and not in the info window, which tells a read
    // error apart from a file of the wrong kind.
    QVERIFY(control<UpdateAction>(app.mainform, "aImportBookmarks")->execute());
    QCOMPARE(MessageBox::takeShown().size(), 1);
    QVERIFY(app.infform->takeShown().isEmpty());
}

void TstBookmarkWindow::cancelledDialogDoesNothing() {
    Fixture f;
    nyheder(f);
    App& app = f.start();
    // No file was queued, so both dialogs come back with nothing. The actions still report success
    // but show no message and change nothing.
    QVERIFY(control<UpdateAction>(app.mainform, "aImportBookmarks")->execute());
    QVERIFY(control<UpdateAction>(app.mainform, "aExportBookmarks")->execute());
    QCOMPARE(FileDialog::takeShown().size(), 2);
    QVERIFY(app.infform->takeShown().isEmpty());
    QVERIFY(MessageBox::takeShown().isEmpty());
}

void TstBookmarkWindow::exportsCurrentGroupOrAll() {
    Fixture f;
    nyheder(f);
    Fixture::element(f.web() + "/Opslag", "Krak", "https://www.krak.dk/");
    writeFixture(f.web() + "/webgruppe.txt", {"Nyheder", "Opslag"});
    App& app = f.start();
    app.model->selectGroup("Nyheder");
    const QString one = f.tmp.filePath("en.html");
    FileDialog::setNextFile(one);
    // Yes to the question exports only the current group. The save dialog then starts at home with
    // the group's name plus .html.
    app.spform->setNextAnswer(true);
    QVERIFY(control<UpdateAction>(app.mainform, "aExportBookmarks")->execute());
    QCOMPARE(app.spform->takeShown(),
             QStringList{"Eksportér kun gruppen \"Nyheder\"?\r\r\"Nej\" eksporterer alle "
                         "grupperne."});
    QCOMPARE(FileDialog::takeShown(),
             QStringList{"Gem bogmærkefil|" + QDir(QDir::homePath()).filePath("Nyheder.html")});
    QCOMPARE(app.infform->takeShown(),
             QStringList{"1 bogmærke i 1 gruppe er gemt i\r" + QDir::toNativeSeparators(one)});
    // The written file is read back with the store's own reader, so the test checks what was
    // exported and not just that a file appeared.
    auto groups = store::bookmarks::toGroups(store::bookmarks::readFile(one).root);
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups[0].navn, QStringLiteral("Nyheder"));

    const QString all = f.tmp.filePath("alle.html");
    FileDialog::setNextFile(all);
    // No exports every group in webgruppe.txt order, so Opslag is second and holds Krak.
    app.spform->setNextAnswer(false);
    QVERIFY(control<UpdateAction>(app.mainform, "aExportBookmarks")->execute());
    groups = store::bookmarks::toGroups(store::bookmarks::readFile(all).root);
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups[1].entries[0].url, QStringLiteral("https://www.krak.dk/"));
}

void TstBookmarkWindow::onlyForWebAddresses() {
    Fixture f;
    nyheder(f);
    App& app = f.start();
    // update() reports whether an action is enabled. Both are enabled while the model is in web
    // mode.
    QVERIFY(control<UpdateAction>(app.mainform, "aImportBookmarks")->update());
    QVERIFY(control<UpdateAction>(app.mainform, "aExportBookmarks")->update());
    // actionSI switches the model's funkNo to 1. After that both bookmark actions are disabled,
    // and execute returns false without opening a file dialog.
    control<UpdateAction>(app.mainform, "actionSI")->trigger();
    QCOMPARE(app.model->funkNo(), quint8(1));
    QVERIFY(!control<UpdateAction>(app.mainform, "aImportBookmarks")->update());
    QVERIFY(!control<UpdateAction>(app.mainform, "aExportBookmarks")->update());
    QVERIFY(!control<UpdateAction>(app.mainform, "aImportBookmarks")->execute());
    QVERIFY(FileDialog::takeShown().isEmpty());
}

void TstBookmarkWindow::asksOnceBeforeOverwritingMany_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Ja overwrites them all") << true;
    QTest::newRow("Nej keeps them all and enters the rest") << false;
}

void TstBookmarkWindow::asksOnceBeforeOverwritingMany() {
    QFETCH(bool, yes);
    Fixture f;
    nyheder(f);
    // Opslag holds Krak with 3 visits and DDO with 4 visits, next to DR in Nyheder, so the file
    // below clashes in two groups.
    Fixture::element(f.web() + "/Opslag", "Krak", "https://www.krak.dk/", 3);
    Fixture::element(f.web() + "/Opslag", "DDO", "https://ordnet.dk/ddo", 4);
    writeFixture(f.web() + "/webgruppe.txt", {"Nyheder", "Opslag"});
    App& app = f.start();
    const QString path = f.tmp.filePath("mange.html");
    QVERIFY(store::bookmarks::writeFile(
        path, {{"Nyheder", {{"DR", "https://www.dr.dk/nyheder"}, {"TV 2", "https://tv2.dk/"}}},
               {"opslag", {{"krak", "https://krak.dk/"}, {"DDO", "https://ordnet.dk/"}}},
               {"Ny", {{"DMI", "https://www.dmi.dk/"}}}}));
    FileDialog::setNextFile(path);
    app.spform->setNextAnswer(yes);
    QVERIFY(control<UpdateAction>(app.mainform, "aImportBookmarks")->execute());
    // One question, naming how many and where, before anything is written.
    QCOMPARE(app.spform->takeShown(),
             QStringList{"3 elementer findes allerede i 2 grupper: \"Nyheder\", \"Opslag\".\r"
                         "Skal de overskrives?\r\r\"Nej\" beholder dem og indfører resten."});
    // Yes enters all 5 in Nyheder, Opslag and Ny. No keeps the 3 clashes and enters only TV 2 and
    // DMI, which makes 2 in 2 groups.
    QCOMPARE(app.infform->takeShown(),
             QStringList{yes ? QStringLiteral("5 bogmærker er indført i 3 grupper.")
                             : QStringLiteral("2 bogmærker er indført i 2 grupper.\r3 blev ikke "
                                              "overskrevet.")});
    QCOMPARE(textfile::readLines(f.web() + "/Opslag/Krak.txt")->value(0),
             yes ? QStringLiteral("https://krak.dk/") : QStringLiteral("https://www.krak.dk/"));
    QCOMPARE(textfile::readLines(f.web() + "/Nyheder/DR.txt")->value(4),
             yes ? QStringLiteral("0") : QStringLiteral("7"));
    QVERIFY(QFileInfo::exists(f.web() + "/Ny/DMI.txt"));
    QVERIFY(QFileInfo::exists(f.web() + "/Nyheder/TV 2.txt"));
}

void TstBookmarkWindow::progressWindowCancels() {
    Fixture f;
    nyheder(f);
    App& app = f.start();
    const QString path = f.tmp.filePath("fem.html");
    QVERIFY(store::bookmarks::writeFile(
        path, {{"A", {{"Et", "https://et.dk/"}, {"To", "https://to.dk/"}}},
               {"B", {{"Tre", "https://tre.dk/"}, {"Fire", "https://fire.dk/"}}},
               {"C", {{"Fem", "https://fem.dk/"}}}}));
    FileDialog::setNextFile(path);
    // The window's cancel takes effect once 3 of the 5 bookmarks are done. It shows its title,
    // text and total, then the count it reached.
    ProgressWindow::setNextCancelAt(3);
    QVERIFY(control<UpdateAction>(app.mainform, "aImportBookmarks")->execute());
    QCOMPARE(ProgressWindow::takeShown(), (QStringList{"Lenkaro|Bogmærkerne indføres ...|5", "3"}));
    QCOMPARE(app.infform->takeShown(),
             QStringList{"Importen blev annulleret efter 3 af 5 bogmærker.\r"
                         "3 bogmærker er indført i 2 grupper."});
    // What was written stays, and its groups are listed; nothing after it was written.
    QCOMPARE(groupRows(control<QListWidget>(app.mainform, "gruppeBoksen")),
             (QStringList{"Nyheder", "A", "B"}));
    // The order is A's two, then Tre in B, then cancel. So Tre exists, Fire was never written, and
    // group C was never made.
    QVERIFY(QFileInfo::exists(f.web() + "/B/Tre.txt"));
    QVERIFY(!QFileInfo::exists(f.web() + "/B/Fire.txt"));
    QVERIFY(!QFileInfo::exists(f.web() + "/C"));
}

void TstBookmarkWindow::closingMessageSaysWhatWasSkipped_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("message");
    const QString dr = "<DT><A HREF=\"https://www.dr.dk/\">DR</A>\n";
    const QString js = "<DT><A HREF=\"javascript:alert(1)\">JS</A>\n";
    // &#10; decodes to a line break inside the address. A file line cannot hold one, so the
    // bookmark is skipped with its own reason.
    const QString broken = "<DT><A HREF=\"https://www.dr.dk/&#10;x\">Brudt</A>\n";
    QTest::newRow("one no web address")
        << "Nyt" << dr + js
        << "1 bogmærke er indført i 1 gruppe.\r1 var ikke en webadresse og blev sprunget over.";
    QTest::newRow("two no web addresses")
        << "Nyt" << dr + js + js
        << "1 bogmærke er indført i 1 gruppe.\r2 var ikke webadresser og blev sprunget over.";
    QTest::newRow("one line break in an address")
        << "Nyt" << dr + broken
        << "1 bogmærke er indført i 1 gruppe.\r1 havde et navn eller en adresse, som ikke kan "
           "stå i en fil, og blev sprunget over.";
    // Each reason is counted on its own line: 1 not a web address, and 2 that could not be stored.
    QTest::newRow("two, and one no web address")
        << "Nyt" << dr + broken + broken + js
        << "1 bogmærke er indført i 1 gruppe.\r1 var ikke en webadresse og blev sprunget "
           "over.\r2 havde navne eller adresser, som ikke kan stå i en fil, og blev sprunget over.";
    // With nothing left to enter, the first line says the file has no web addresses, but the
    // skipped count is still reported.
    QTest::newRow("nothing left to enter")
        << "Nyt" << broken
        << "Der er ingen webadresser i bogmærkefilen.\r1 havde et navn eller en adresse, som ikke "
           "kan stå i en fil, og blev sprunget over.";
    // A folder named as the program's own list becomes a group of another name.
    QTest::newRow("a folder named as the shelf's list")
        << "webLager.txt" << dr << "1 bogmærke er indført i 1 gruppe.";
}

void TstBookmarkWindow::closingMessageSaysWhatWasSkipped() {
    QFETCH(QString, folder);
    QFETCH(QString, entries);
    QFETCH(QString, message);
    Fixture f;
    nyheder(f);
    App& app = f.start();
    FileDialog::setNextFile(bookmarkFile(f, folder, entries));
    QVERIFY(control<UpdateAction>(app.mainform, "aImportBookmarks")->execute());
    QCOMPARE(app.infform->takeShown(), QStringList{message});
    QVERIFY(MessageBox::takeShown().isEmpty());
    // No line of any file was broken, and no folder stands where a list belongs.
    QVERIFY(QFileInfo(f.web() + "/webLager.txt").isFile() ||
            !QFileInfo::exists(f.web() + "/webLager.txt"));
    const QStringList groups = *textfile::readLines(f.web() + "/webgruppe.txt");
    for (const QString& group : groups) {
        // Each group in the list must be a name the store accepts. Each element file must have
        // exactly 6 lines with an https address first, which shows no entry spilled onto extra
        // lines.
        QVERIFY(store::isGroupName(group));
        for (const QFileInfo& file : QDir(f.web() + u'/' + group).entryInfoList(QDir::Files)) {
            const QStringList lines = *textfile::readLines(file.filePath());
            QCOMPARE(lines.size(), 6);
            QVERIFY(lines[0].startsWith("https://"));
        }
    }
}

void TstBookmarkWindow::importsFromBrowserProfile_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("element");
    // DR of the group Nyheder is there already, as the profile has it: nothing is asked, and
    // it is left as it is.
    QTest::newRow("Firefox ESR") << 0
                                 << "23 bogmærker er indført i 9 grupper.\r1 var uændret.\r1 var "
                                    "ikke en webadresse og blev sprunget over."
                                 << "Bogmærker"
                                 << "Folketinget – ft.dk";
    QTest::newRow("Chromium") << 1
                              << "24 bogmærker er indført i 7 grupper.\r1 var uændret.\r1 var "
                                 "ikke en webadresse og blev sprunget over."
                              << "Øer"
                              << "Ærø Avis";
}

void TstBookmarkWindow::importsFromBrowserProfile() {
    QFETCH(int, choice);
    QFETCH(QString, message);
    QFETCH(QString, group);
    QFETCH(QString, element);
    Fixture f;
    nyheder(f);
    // The profiles the two browsers made, in the places where they keep them.
    const QString home = f.tmp.filePath("hjem");
    QVERIFY(copyTree(fixture("profiles"), home));
    // Home is set before start so that the profile search sees the copied tree. The chooser lists
    // the Firefox profile first and the Chromium one second, which fixes what choice 0 and 1 mean.
    Home user(home);
    App& app = f.start();
    ListChoice::setNextChoice(choice);
    QVERIFY(control<UpdateAction>(app.mainform, "aImportProfile")->execute());
    QCOMPARE(ListChoice::takeShown(),
             QStringList{"Importér fra browser|Vælg den browserprofil, hvis bogmærker skal "
                         "indføres:|Firefox: lenkaro|Chromium: Default"});
    // DR in Nyheder is identical in both profiles, so there is no question. It is counted once as
    // unchanged, as the row messages state.
    QCOMPARE(app.spform->takeShown().size(), 0);
    QCOMPARE(app.infform->takeShown(), QStringList{message});
    QVERIFY(QFileInfo(f.web() + u'/' + group + u'/' + element + ".txt").isFile());
    QVERIFY(textfile::readLines(f.web() + "/webgruppe.txt")->contains(group));
    // Read while the browser may hold it: its files stay as they are.
    QVERIFY(!QFileInfo::exists(home + "/config/mozilla/firefox/lenkaro.profile/places.sqlite-shm"));
}

void TstBookmarkWindow::browserProfileNotFoundOrUnreadable() {
    Fixture f;
    nyheder(f);
    const QString home = f.tmp.filePath("hjem");
    QDir().mkpath(home);
    Home user(home);
    App& app = f.start();
    // An empty home has no profiles, so the info window says so and the chooser is never shown.
    QVERIFY(control<UpdateAction>(app.mainform, "aImportProfile")->execute());
    QCOMPARE(app.infform->takeShown(), QStringList{"Der er ingen browserprofiler med bogmærker."});
    QVERIFY(ListChoice::takeShown().isEmpty());

    // A profile whose file cannot be read is named, with the reason.
    const QString bookmarks = home + "/config/chromium/Default/Bookmarks";
    QDir().mkpath(QFileInfo(bookmarks).path());
    QFile file(bookmarks);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is cut off partway through its JSON, so it is still listed as a profile but fails
    // when it is read.
    file.write("{\"roots\": ");
    file.close();
    ListChoice::setNextChoice(0);
    QVERIFY(control<UpdateAction>(app.mainform, "aImportProfile")->execute());
    const QStringList shown = app.infform->takeShown();
    QCOMPARE(shown.size(), 1);
    // The message is checked only up to the path, since the reason after it comes from the JSON
    // parser.
    QVERIFY2(shown[0].startsWith("Bogmærkerne i Chromium: Default kan ikke læses:\r" +
                                 QDir::toNativeSeparators(bookmarks) + "\r"),
             qPrintable(shown[0]));
    // A failed read leaves the group list as it was.
    QCOMPARE(*textfile::readLines(f.web() + "/webgruppe.txt"), QStringList{"Nyheder"});
}

void TstBookmarkWindow::fileThatIsNoRegularFileIsNotRead_data() {
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<QString>("reason");
    // A pipe would keep the window waiting, frozen, for a writer that never comes.
    QTest::newRow("a named pipe") << true << "Det er ikke en almindelig fil";
    QTest::newRow("a folder") << false << "Det er en mappe";
}

void TstBookmarkWindow::fileThatIsNoRegularFileIsNotRead() {
    QFETCH(bool, fifo);
    QFETCH(QString, reason);
    Fixture f;
    nyheder(f);
    App& app = f.start();
    const QString path = f.tmp.filePath("bogmærker.html");
    if (fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkdir(path));
    FileDialog::setNextFile(path);
    QVERIFY(control<UpdateAction>(app.mainform, "aImportBookmarks")->execute());
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    // The message gives the native path and the reason on its own line, and the info window stays
    // empty.
    QCOMPARE(shown[0].text,
             "Kan ikke læse filen \"" + QDir::toNativeSeparators(path) + "\".\n" + reason);
    QVERIFY(app.infform->takeShown().isEmpty());
    QCOMPARE(*textfile::readLines(f.web() + "/webgruppe.txt"), QStringList{"Nyheder"});
}

void TstBookmarkWindow::fileTooLargeIsRefused() {
    // Refused before it is read, with the reason every reader gives; the file is sparse, so it
    // takes no room on the disk.
    Fixture f;
    nyheder(f);
    App& app = f.start();
    const QString path = bookmarkFile(f, "Nyt", "<DT><A HREF=\"https://www.dr.dk/\">DR</A>");
    QFile file(path);
    // file.resize grows the file to one byte past textfile::largestFile, so the size alone decides
    // the refusal.
    QVERIFY(file.resize(textfile::largestFile + 1));
    FileDialog::setNextFile(path);
    QVERIFY(control<UpdateAction>(app.mainform, "aImportBookmarks")->execute());
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.endsWith("\nFilen er for stor til at blive læst (over 64 MB)"),
             qPrintable(shown[0].text));
    QVERIFY(app.infform->takeShown().isEmpty());
}

void TstBookmarkWindow::closingMessageSaysWhatTheLimitsLeftOut() {
    // Folders inside folders, deeper than an import goes, a bookmark in each.
    Fixture f;
    nyheder(f);
    App& app = f.start();
    // There are deepestFolder + 5 levels with one bookmark each. The expected message, "Mappe 200"
    // existing and "Mappe 201" missing, together mean deepestFolder is 200.
    constexpr int depth = store::bookmarks::deepestFolder + 5;
    QString folders, ends;
    for (int level = 1; level <= depth; ++level) {
        folders += QStringLiteral("<DT><H3>Mappe %1</H3>\n<DL><p>\n"
                                  "<DT><A HREF=\"https://eksempel.dk/%1\">Side</A>\n")
                       .arg(level);
        // Every closing tag is added after all the openings, so each folder is nested inside the
        // one before it.
        ends += "</DL><p>\n";
    }
    const QString path = f.tmp.filePath("dyb.html");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        ("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n" + folders + ends + "</DL>\n").toUtf8());
    file.close();
    FileDialog::setNextFile(path);
    QVERIFY(control<UpdateAction>(app.mainform, "aImportBookmarks")->execute());
    QCOMPARE(app.infform->takeShown(),
             QStringList{"200 bogmærker er indført i 200 grupper.\r5 bogmærker blev sprunget "
                         "over: en import læser mapper højst 200 niveauer ned."});
    QVERIFY(QFileInfo::exists(f.web() + "/Mappe 200/Side.txt"));
    QVERIFY(!QFileInfo::exists(f.web() + "/Mappe 201"));
}

void TstBookmarkWindow::browserProfilePastTheLimits() {
    // More folders than an import takes, and the bookmarks in a folder past them: what was left
    // out is told, also when nothing else is entered.
    Fixture f;
    nyheder(f);
    const QString home = f.tmp.filePath("hjem");
    QJsonArray children;
    // This makes exactly mostFolders empty folders, so the next folder is one past the limit.
    for (int n = 0; n < store::bookmarks::mostFolders; ++n)
        children.append(QJsonObject{{"type", "folder"}, {"name", QString::number(n)}});
    // The folder past the limit holds the only two addresses. Both are skipped, which leaves
    // nothing to enter, and the message reports that along with the limits.
    children.append(QJsonObject{
        {"type", "folder"},
        {"name", "For mange"},
        {"children", QJsonArray{QJsonObject{{"type", "url"}, {"url", "https://www.dr.dk/"}},
                                QJsonObject{{"type", "url"}, {"url", "https://www.tv2.dk/"}}}}});
    // The file is written under home/config before Home is set, so the path is built from home
    // directly.
    const QString bookmarks = home + "/config/chromium/Default/Bookmarks";
    QVERIFY(QDir().mkpath(QFileInfo(bookmarks).path()));
    QFile file(bookmarks);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        QJsonDocument(QJsonObject{{"roots", QJsonObject{{"bookmark_bar",
                                                         QJsonObject{{"children", children}}}}}})
            .toJson(QJsonDocument::Compact));
    file.close();
    Home user(home);
    App& app = f.start();
    ListChoice::setNextChoice(0);
    QVERIFY(control<UpdateAction>(app.mainform, "aImportProfile")->execute());
    QCOMPARE(app.infform->takeShown(),
             QStringList{"Der er ingen webadresser i browserprofilen.\r2 bogmærker blev sprunget "
                         "over: en import tager højst 1.000.000 bogmærker og 100.000 mapper."});
}

void TstBookmarkWindow::firefoxProfileWithALoop() {
    // A folder listed under itself (twice: the table has no primary key) is walked once.
    Fixture f;
    nyheder(f);
    const QString home = f.tmp.filePath("hjem");
    // The loop folder is walked once, so its one bookmark makes a single group Loop holding DR,
    // with no repeats and no endless walk.
    QVERIFY(
        !firefoxProfile(home, QStringList{folderRow(5, 2, 0, "Loop"), folderRow(5, 5, 1, "Loop"),
                                          folderRow(5, 5, 2, "Loop")} +
                                  bookmarkRow(6, 5, 0, "DR", "https://www.dr.dk/"))
             .isEmpty());
    Home user(home);
    App& app = f.start();
    ListChoice::setNextChoice(0);
    QVERIFY(control<UpdateAction>(app.mainform, "aImportProfile")->execute());
    QCOMPARE(app.infform->takeShown(), QStringList{"1 bogmærke er indført i 1 gruppe."});
    QCOMPARE(*textfile::readLines(f.web() + "/webgruppe.txt"), (QStringList{"Nyheder", "Loop"}));
}

void TstBookmarkWindow::firefoxReasonIsDanish() {
    Fixture f;
    nyheder(f);
    const QString home = f.tmp.filePath("hjem");
    const QString places =
        firefoxProfile(home, {"DROP TABLE moz_places", "CREATE TABLE noter (tekst TEXT)"});
    QVERIFY(!places.isEmpty());
    Home user(home);
    App& app = f.start();
    ListChoice::setNextChoice(0);
    QVERIFY(control<UpdateAction>(app.mainform, "aImportProfile")->execute());
    // The message names the profile label and the native path, then gives the reason as a Danish
    // sentence.
    QCOMPARE(app.infform->takeShown(),
             QStringList{"Bogmærkerne i Firefox: hjemme kan ikke læses:\r" +
                         QDir::toNativeSeparators(places) +
                         "\rFilen er ikke en bogmærkedatabase fra Firefox."});
}

void TstBookmarkWindow::profileWithALineBreakInItsNameIsOneRow() {
    Fixture f;
    nyheder(f);
    const QString home = f.tmp.filePath("hjem");
    const QString chromium = home + "/config/chromium";
    QVERIFY(QDir().mkpath(chromium + "/Default"));
    QVERIFY(QFile::copy(fixture("profiles/config/chromium/Default/Bookmarks"),
                        chromium + "/Default/Bookmarks"));
    QFile state(chromium + "/Local State");
    QVERIFY(state.open(QIODevice::WriteOnly));
    // The profile's name in Local State contains an escaped line break.
    state.write("{\"profile\": {\"info_cache\": {\"Default\": {\"name\": \"Arbejde\\nPrivat\"}}}}");
    state.close();
    Home user(home);
    App& app = f.start();
    // With -1 given, the test checks only the rows the chooser showed.
    ListChoice::setNextChoice(-1);
    QVERIFY(control<UpdateAction>(app.mainform, "aImportProfile")->execute());
    // The line break becomes a space so the label stays one row, and the profile's folder is added
    // in parentheses.
    QCOMPARE(ListChoice::takeShown(),
             QStringList{"Importér fra browser|Vælg den browserprofil, hvis bogmærker skal "
                         "indføres:|Chromium: Arbejde Privat (Default)"});
}

// The chooser gives back the label chosen: two profiles of one name, in the two places Firefox
// keeps its profiles, are told apart by their folders.
void TstBookmarkWindow::sameNamedProfilesAreToldApart() {
    Fixture f;
    nyheder(f);
    const QString home = f.tmp.filePath("hjem");
    QVERIFY(copyTree(fixture("profiles"), home));
    // The same profile now exists in both Firefox locations. Chromium is removed so that only
    // these two rows are left.
    QVERIFY(copyTree(home + "/config/mozilla", home + "/.mozilla"));
    QDir(home + "/config/chromium").removeRecursively();
    Home user(home);
    App& app = f.start();
    ListChoice::setNextChoice(-1);
    QVERIFY(control<UpdateAction>(app.mainform, "aImportProfile")->execute());
    // The shown string is split on "|", and the title and prompt are dropped, leaving one entry
    // per profile row.
    const QStringList rows = ListChoice::takeShown().value(0).split(u'|').mid(2);
    QCOMPARE(rows.size(), 2);
    QVERIFY2(rows[0] != rows[1], qPrintable(rows.join(u'|')));
    // Both rows share the name lenkaro, so each is told apart by the folder path shown in its
    // parentheses.
    for (const QString& row : rows)
        QVERIFY2(row.startsWith("Firefox: lenkaro (") && row.endsWith("lenkaro.profile)"),
                 qPrintable(row));
}

// QTEST_MAIN creates the application and runs every private slot in turn, feeding each test the
// rows of its _data slot.
QTEST_MAIN(TstBookmarkWindow)
#include "tst_bookmarkwindow.moc"
