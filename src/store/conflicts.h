#pragma once

#include "platform/filenames.h"
#include "store/webrecord.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// A sync engine that meets one file changed on two computers keeps one version under the file's
// name and the other as a conflict copy beside it. Neither version may be lost: a visit counted
// on one computer and an address changed on the other both belong in the element. These merge
// the copy into the file and then remove the copy: the one file the program deletes without
// being asked, as what it held is in the file it was a copy of.
namespace store {

// An element as the two versions make it: the later visit (date and time read as locale writes
// them, or in the forms other locales write them), the higher count, and the address and name of
// the newer version. A visit that reads as no date ("Dato") is older than any that does.
TWebRecord mergeElementVersions(const TWebRecord& newer, const TWebRecord& older,
                                const QLocale& locale);

// A group list as the two versions make it: every line of both, each once, in the newer
// version's order; a line only the older holds follows the line it followed there.
QStringList mergeListVersions(const QStringList& newer, const QStringList& older);

// One conflict copy merged into its file.
struct ConflictMerge {
    QString copy;     // the copy's name
    QString original; // the name of the file it was merged into
    bool ok = true;   // false: nothing was changed, for error
    QString error;
};

// Merges the element conflict copies of the group folder dir (as listFileEntries gave them) into
// their element files, the newer by the time each was last written, and removes each copy once
// its file is written. A copy whose element is not there takes the element's name; a copy or an
// element that cannot be read as one is left as it is.
QList<ConflictMerge> mergeElementConflicts(const QString& dir,
                                           const QList<filenames::FileEntry>& copies,
                                           const QLocale& locale);

// Merges the conflict copies of the two group list files of the content folder contentDir.
QList<ConflictMerge> mergeListConflicts(const QString& contentDir);

// The status bar's words for what was merged: one sentence per copy.
QString conflictNotice(const QList<ConflictMerge>& merges);

} // namespace store
