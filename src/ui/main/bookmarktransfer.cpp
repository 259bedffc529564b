/*
 * Brings bookmarks into the model from an HTML bookmark file or a browser profile, and writes
 * groups of the model out to an HTML bookmark file, speaking to the user through the context's
 * inform and ask dialogs. Both imports read into a root folder plus counts of what the reader's
 * limits cut, then hand them to importFolders. importFolders turns the folders into groups and
 * asks at most once about overwriting. It then runs the import under a progress window and reports
 * what came in and what was skipped. Export may narrow the groups to the current one before the
 * save dialog.
 */
#include "ui/main/bookmarktransfer.h"

#include "platform/browserprofiles.h"
#include "platform/toolkit/filedialog.h"
#include "platform/toolkit/listchoice.h"
#include "platform/toolkit/progresswindow.h"
#include "store/bookmarkexchange.h"
#include "store/bookmarks.h"
#include "store/model.h"
#include "store/profilebookmarks.h"
#include "ui/dialogs/infUnit.h"
#include "ui/dialogs/report.h"
#include "ui/dialogs/spmUnit.h"
#include "ui/windowcontext.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

// The model is taken from the context once; window is the parent of every dialog shown.
BookmarkTransfer::BookmarkTransfer(WindowContext& context_, QWidget* window_)
    : context(context_), model(context_.model), window(window_) {}

namespace {
// Used by both the open and the save dialog; with "Alle filer" any file can be picked, and
// readFile then decides whether it holds bookmarks.
const QString bookmarkFilter = QStringLiteral("Bogmærkefiler (*.html *.htm);;Alle filer (*)");

// "1 gruppe", "2 grupper".
QString counted(qsizetype n, const char* one, const char* more) {
    // Only exactly 1 takes the singular: counted(1, "gruppe", "grupper") gives "1 gruppe", while 0
    // and 2 give "0 grupper" and "2 grupper".
    return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? one : more);
}
QString bookmarksCounted(qsizetype n) {
    return counted(n, "bogmærke", "bogmærker");
}
QString groupsCounted(qsizetype n) {
    return counted(n, "gruppe", "grupper");
}

// The question asked once before an import overwrites anything.
QString overwriteQuestion(const store::ExistingElements& existing) {
    const int n = existing.elements;
    QString where;
    // With one group the group is named; otherwise the groups are counted and listed by name.
    if (existing.groups.size() == 1) {
        where = QStringLiteral("gruppen \"%1\"").arg(existing.groups.first());
    } else {
        // A long list of groups is cut: the question must fit on the screen.
        constexpr int shownGroups = 10;
        QStringList names;
        for (const QString& group : existing.groups.mid(0, shownGroups))
            names << u'"' + group + u'"';
        where = QStringLiteral("%1: %2").arg(groupsCounted(existing.groups.size()),
                                             names.join(QStringLiteral(", ")));
        // With 12 groups, the first 10 names are listed and " og 2 flere" follows.
        if (existing.groups.size() > shownGroups)
            where += QStringLiteral(" og %1 flere").arg(existing.groups.size() - shownGroups);
    }
    // "\r" breaks the lines of the dialog; the pronoun at %4 agrees with the element count.
    return QStringLiteral("%1 findes allerede i %2.\r%3\r\r\"Nej\" beholder %4 og indfører resten.")
        .arg(counted(n, "element", "elementer"), where,
             n == 1 ? QStringLiteral("Skal det overskrives?")
                    : QStringLiteral("Skal de overskrives?"),
             n == 1 ? QStringLiteral("det") : QStringLiteral("dem"));
}
} // namespace

void BookmarkTransfer::importFile() {
    const QString path = FileDialog::open(window, QStringLiteral("Vælg bogmærkefil"),
                                          QDir::homePath(), bookmarkFilter);
    // An empty path means the dialog was left without a choice.
    if (path.isEmpty())
        return;
    namespace bookmarks = store::bookmarks;
    const bookmarks::ReadResult read = bookmarks::readFile(path);
    // A file that cannot be read is shown as a file error; a readable file without bookmarks gets
    // a hint about what to choose.
    if (read.error == bookmarks::ReadError::NotRead) {
        showFileError({store::Result::FileNotRead, path, read.reason});
        return;
    }
    if (read.error == bookmarks::ReadError::NotBookmarks) {
        context.infform->inform(QStringLiteral("Filen er ikke en bogmærkefil!\r"
                                               "Vælg en fil, som en browser har eksporteret "
                                               "bogmærker til (HTML)."));
        return;
    }
    importFolders(read.root, read.cut, QStringLiteral("Der er ingen webadresser i bogmærkefilen."));
}

void BookmarkTransfer::importProfile() {
    const QList<BrowserProfile> profiles = findBrowserProfiles();
    if (profiles.isEmpty()) {
        context.infform->inform(QStringLiteral("Der er ingen browserprofiler med bogmærker."));
        return;
    }
    QStringList labels;
    for (const BrowserProfile& profile : profiles)
        labels << profile.label();
    // The chooser gives back the label chosen: two profiles of one label (the snap's and the
    // package's Firefox both "default") are told apart by their folders.
    const QStringList plain = labels;
    // Duplicates are counted in the unchanged copy, so a label already given its folder does not
    // alter the count for a later profile of the same label.
    for (qsizetype i = 0; i < profiles.size(); ++i) {
        if (plain.count(plain[i]) > 1)
            labels[i] += QStringLiteral(" (%1)").arg(
                QDir::toNativeSeparators(QFileInfo(profiles[i].file).absolutePath()));
    }
    const int chosen = ListChoice::choose(window, QStringLiteral("Importér fra browser"),
                                          QStringLiteral("Vælg den browserprofil, hvis bogmærker "
                                                         "skal indføres:"),
                                          labels);
    // A negative index or one past the list imports nothing.
    if (chosen < 0 || chosen >= profiles.size())
        return;
    const BrowserProfile& profile = profiles[chosen];
    namespace bookmarks = store::bookmarks;
    // Only Firefox profiles are read as places; every other kind is read as Chromium bookmarks.
    const bookmarks::ProfileRead read = profile.kind == BrowserProfile::Firefox
                                            ? bookmarks::readFirefoxPlaces(profile.file)
                                            : bookmarks::readChromiumBookmarks(profile.file);
    if (!read.ok) {
        context.infform->inform(
            QStringLiteral("Bogmærkerne i %1 kan ikke læses:\r%2\r%3")
                .arg(profile.label(), QDir::toNativeSeparators(profile.file), read.reason));
        return;
    }
    importFolders(read.root, read.cut,
                  QStringLiteral("Der er ingen webadresser i browserprofilen."));
}

void BookmarkTransfer::importFolders(const store::bookmarks::Folder& root,
                                     const store::bookmarks::Cut& cut, const QString& noneText) {
    namespace bookmarks = store::bookmarks;
    bookmarks::Skipped skipped;
    const QList<bookmarks::Group> groups = bookmarks::toGroups(root, &skipped);
    // The counts are arguments, not read from skipped, because after the import the import's own
    // unusable entries are added to them.
    auto skippedLines = [&cut](int notWeb, int unusable) {
        // What the reader's limits left out comes first: it was never looked at.
        const QLocale danish(QLocale::Danish, QLocale::Denmark);
        QString text;
        if (cut.tooDeep > 0)
            text += QStringLiteral("\r%1 blev sprunget over: en import læser mapper højst %2 "
                                   "niveauer ned.")
                        .arg(bookmarksCounted(cut.tooDeep))
                        .arg(bookmarks::deepestFolder);
        if (cut.tooMany > 0)
            text +=
                QStringLiteral("\r%1 blev sprunget over: en import tager højst %2 bogmærker "
                               "og %3 mapper.")
                    .arg(bookmarksCounted(cut.tooMany), danish.toString(bookmarks::mostBookmarks),
                         danish.toString(bookmarks::mostFolders));
        if (notWeb == 1)
            text += QStringLiteral("\r1 var ikke en webadresse og blev sprunget over.");
        else if (notWeb > 1)
            text += QStringLiteral("\r%1 var ikke webadresser og blev sprunget over.").arg(notWeb);
        if (unusable == 1)
            text += QStringLiteral("\r1 havde et navn eller en adresse, som ikke kan stå i en "
                                   "fil, og blev sprunget over.");
        else if (unusable > 1)
            text += QStringLiteral("\r%1 havde navne eller adresser, som ikke kan stå i en fil, "
                                   "og blev sprunget over.")
                        .arg(unusable);
        return text;
    };
    // When no group holds a web address, only noneText and the reasons for skipping are shown.
    if (groups.isEmpty()) {
        context.infform->inform(noneText + skippedLines(skipped.notWeb, skipped.unusable));
        return;
    }
    bool overwrite = false;
    // The question comes only when some element already exists; "Nej" leaves overwrite false, and
    // the import then keeps those and brings in the rest.
    if (const store::ExistingElements existing = store::existingElements(model, groups);
        existing.elements > 0)
        overwrite = context.spform->ask(overwriteQuestion(existing));
    store::Imported imported;
    store::Result result;
    {
        // The progress window's range is the entry count over all groups: two groups of 3 and 5
        // entries give 8.
        int total = 0;
        for (const bookmarks::Group& group : groups)
            total += int(group.entries.size());
        // The progress window lives only in this block, so it is gone before any error or report
        // below is shown.
        ProgressWindow progress(window, QStringLiteral("Lenkaro"),
                                QStringLiteral("Bogmærkerne indføres ..."), total);
        result = store::importBookmarks(
            model, groups, overwrite,
            [&progress](int handled, int) { return progress.advance(handled); }, &imported);
    }
    // After a file error no report follows.
    if (showFileError(result))
        return;
    QString text;
    // A cancelled import first says how far it got, then what did come in.
    if (imported.cancelled)
        text = QStringLiteral("Importen blev annulleret efter %1 af %2.\r")
                   .arg(imported.handled)
                   .arg(bookmarksCounted(imported.total));
    text += QStringLiteral("%1 er indført i %2.")
                .arg(bookmarksCounted(imported.elements), groupsCounted(imported.groups));
    if (imported.declined > 0)
        text += QStringLiteral("\r%1 blev ikke overskrevet.").arg(imported.declined);
    if (imported.unchanged == 1)
        text += QStringLiteral("\r1 var uændret.");
    else if (imported.unchanged > 1)
        text += QStringLiteral("\r%1 var uændrede.").arg(imported.unchanged);
    // Entries the import itself found unusable are reported together with those toGroups left out.
    text += skippedLines(skipped.notWeb, skipped.unusable + imported.unusable);
    context.infform->inform(text);
}

void BookmarkTransfer::exportGroups() {
    // By default every group is exported to one file.
    QStringList names = model.gruppeliste();
    QString fileName = QStringLiteral("Lenkaro bogmærker.html");
    // The question is asked only when a group is current; "Ja" narrows the export to that group
    // and names the file after it.
    if (model.hasGroup() &&
        context.spform->ask(QStringLiteral("Eksportér kun gruppen \"") + model.gruppenavn() +
                            QStringLiteral("\"?\r\r\"Nej\" eksporterer alle grupperne."))) {
        names = QStringList{model.gruppenavn()};
        fileName = model.gruppenavn() + QStringLiteral(".html");
    }
    const QString path =
        FileDialog::save(window, QStringLiteral("Gem bogmærkefil"),
                         QDir(QDir::homePath()).filePath(fileName), bookmarkFilter);
    if (path.isEmpty())
        return;
    int written = 0;
    // written receives the number of bookmarks saved; the report counts the groups in names.
    if (showFileError(store::exportBookmarks(model, path, names, &written)))
        return;
    context.infform->inform(QStringLiteral("%1 i %2 er gemt i\r%3")
                                .arg(bookmarksCounted(written), groupsCounted(names.size()),
                                     QDir::toNativeSeparators(path)));
}
