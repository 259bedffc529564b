/*
 * Merges the conflict copies that sit beside element files and the two list files back into their
 * originals, then deletes the copies. mergeElementConflicts and mergeListConflicts each find a
 * copy's original through syncnames::conflictOriginal and read both versions. They take the one
 * last written later as the newer and merge with mergeElementVersions or mergeListVersions. Each
 * copy handled yields a ConflictMerge, which conflictNotice turns into one Danish sentence apiece.
 */
#include "store/conflicts.h"

#include "platform/filestamp.h"
#include "platform/syncnames.h"
#include "platform/textcompare.h"
#include "platform/textfile.h"
#include "store/elementstore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace store {

namespace {
// The moment of an element's last visit, as far as its texts tell it; invalid when they do not.
// The two computers may write dates in the forms of different locales.
QDateTime visitMoment(const TWebRecord& record, const QLocale& locale) {
    // Tried in this order and the first valid parse wins, so a text that fits several forms takes
    // the earliest one; "03-04-2024" is read as the 3rd of April.
    const QStringList formats{locale.dateFormat(QLocale::ShortFormat),
                              QStringLiteral("dd-MM-yyyy"),
                              QStringLiteral("dd.MM.yyyy"),
                              QStringLiteral("d.M.yyyy"),
                              QStringLiteral("yyyy-MM-dd"),
                              QStringLiteral("dd/MM/yyyy"),
                              QStringLiteral("M/d/yy")};
    QDate date;
    for (const QString& format : formats) {
        date = QDate::fromString(record.dato, format);
        if (date.isValid())
            break;
    }
    if (!date.isValid())
        return {};
    // Two-digit years are of this century.
    if (date.year() < 1950)
        date = date.addYears(100);
    // Hours and minutes split by any non-digit, with the rest ignored: "9.05" and "09:05:33" both
    // give 9:05. No match gives midnight.
    static const QRegularExpression time(QStringLiteral("^(\\d{1,2})\\D(\\d{1,2})"));
    const QRegularExpressionMatch hm = time.match(record.klokken);
    const QTime clock =
        hm.hasMatch() ? QTime(hm.captured(1).toInt(), hm.captured(2).toInt()) : QTime(0, 0);
    // A time that matches but is out of range, such as "25:70", makes an invalid QTime and falls
    // back to midnight too.
    return QDateTime(date, clock.isValid() ? clock : QTime(0, 0));
}

// The fields a user sees; line 6 names the place the file was written on each computer.
bool sameFields(const TWebRecord& a, const TWebRecord& b) {
    return a.Url == b.Url && a.Navn == b.Navn && a.dato == b.dato && a.klokken == b.klokken &&
           a.Visits == b.Visits;
}

// The lines of a file, or nothing when it is there but cannot be read.
std::optional<QStringList> linesOf(const QString& path) {
    // A missing file counts as an empty list, so its merge is the other version alone. Only a file
    // that is there but unreadable gives nothing.
    if (!QFileInfo::exists(path))
        return QStringList{};
    return textfile::readLines(path, nullptr, textfile::largestFile);
}
} // namespace

TWebRecord mergeElementVersions(const TWebRecord& newer, const TWebRecord& older,
                                const QLocale& locale) {
    // The newer version's fields stand, except its visit moment. The older one's date and time win
    // when they are valid and later, or when the newer's cannot be read. Example: newer with 10
    // visits on 01-02-2024 and older with 12 on 05-02-2024 gives the older date and time and 12
    // visits.
    TWebRecord merged = newer;
    const QDateTime newerVisit = visitMoment(newer, locale);
    const QDateTime olderVisit = visitMoment(older, locale);
    if (olderVisit.isValid() && (!newerVisit.isValid() || olderVisit > newerVisit)) {
        merged.dato = older.dato;
        merged.klokken = older.klokken;
    }
    merged.Visits = std::max(newer.Visits, older.Visits);
    return merged;
}

QStringList mergeListVersions(const QStringList& newer, const QStringList& older) {
    QStringList merged;
    // The newer lines come first in their own order, each only once.
    for (const QString& line : newer) {
        if (!merged.contains(line))
            merged << line;
    }
    // Each older line that is missing goes in just after the last older line already placed. Newer
    // [A,C] and older [A,B,C,D] give [A,B,C,D]. An older list that starts with an unknown line
    // puts it at the front, since after starts at -1.
    qsizetype after = -1; // where the older's last line stands in the merged list
    for (const QString& line : older) {
        const qsizetype at = merged.indexOf(line);
        if (at >= 0) {
            after = at;
            continue;
        }
        merged.insert(++after, line);
    }
    return merged;
}

QList<ConflictMerge> mergeElementConflicts(const QString& dir,
                                           const QList<filenames::FileEntry>& copies,
                                           const QLocale& locale) {
    QList<ConflictMerge> merges;
    for (const filenames::FileEntry& copy : copies) {
        // Names that conflictOriginal does not recognise are not conflict copies and are passed
        // over.
        const std::optional<QString> originalName = syncnames::conflictOriginal(copy.name);
        if (!originalName)
            continue;
        ConflictMerge merge{copy.name, *originalName, true, {}};
        const QString copyPath = filenames::join(dir, copy.name);
        const std::optional<TWebRecord> fromCopy = readElement(copyPath, copy.native);
        // A copy that cannot be read as an element is skipped with no ConflictMerge, so it stays
        // on disk.
        if (!fromCopy)
            continue;
        const QString originalPath = filenames::entryPath(dir, *originalName);
        const QByteArray originalNative = filenames::nativePath(originalPath);
        TWebRecord merged = *fromCopy;
        std::optional<TWebRecord> fromOriginal;
        // Without an original, the copy's element becomes the original unchanged.
        if (filenames::existsNative(originalNative)) {
            fromOriginal = readElement(originalPath, originalNative);
            if (!fromOriginal)
                continue;
            const std::optional<qint64> copyWritten = lastWritten(copyPath);
            const std::optional<qint64> originalWritten = lastWritten(originalPath);
            // A missing time stamp counts as 0. On a tie the original counts as the newer.
            const bool copyNewer = copyWritten.value_or(0) > originalWritten.value_or(0);
            merged = copyNewer ? mergeElementVersions(*fromCopy, *fromOriginal, locale)
                               : mergeElementVersions(*fromOriginal, *fromCopy, locale);
        }
        // The notice names the original as the folder spells it on disk.
        merge.original = QFileInfo(originalPath).fileName();
        // The merged element is written as the original file and refers to it.
        merged.filnavn = originalPath;
        merged.file = ElementFile(originalPath);
        // A file that already holds all the copy had is not written again: two computers that
        // merged the same copy at once would otherwise make a new conflict of their two writes.
        const bool write = !fromOriginal || !sameFields(merged, *fromOriginal);
        // The copy is removed even when no write is needed. A failed write stops before the
        // removal, so the copy stays and ok turns false.
        if ((write &&
             !textfile::writeNativeLines(originalNative, elementLines(merged), &merge.error)) ||
            !filenames::removeNative(copy.native, &merge.error))
            merge.ok = false;
        merges << merge;
    }
    return merges;
}

QList<ConflictMerge> mergeListConflicts(const QString& contentDir) {
    QList<ConflictMerge> merges;
    QList<filenames::FileEntry> copies;
    (void)filenames::listFileEntries(contentDir, nullptr, &copies);
    for (const filenames::FileEntry& copy : copies) {
        const std::optional<QString> originalName = syncnames::conflictOriginal(copy.name);
        // Only the conflict copies of the two list files are merged here, their names compared
        // through sameTextAZ.
        if (!originalName || (!sameTextAZ(*originalName, QStringLiteral("webgruppe.txt")) &&
                              !sameTextAZ(*originalName, QStringLiteral("webLager.txt"))))
            continue;
        const QString copyPath = filenames::join(contentDir, copy.name);
        const QString originalPath = filenames::entryPath(contentDir, *originalName);
        const std::optional<QStringList> fromCopy = linesOf(copyPath);
        const std::optional<QStringList> fromOriginal = linesOf(originalPath);
        // A version that cannot be read is not merged from nothing.
        if (!fromCopy || !fromOriginal)
            continue;
        const bool copyNewer =
            lastWritten(copyPath).value_or(0) > lastWritten(originalPath).value_or(0);
        const QStringList merged = copyNewer ? mergeListVersions(*fromCopy, *fromOriginal)
                                             : mergeListVersions(*fromOriginal, *fromCopy);
        ConflictMerge merge{copy.name, QFileInfo(originalPath).fileName(), true, {}};
        // The original is rewritten only when the merge changed it.
        if ((merged != *fromOriginal &&
             !textfile::writeLines(originalPath, merged, &merge.error)) ||
            !filenames::removeNative(copy.native, &merge.error))
            merge.ok = false;
        merges << merge;
    }
    return merges;
}

QString conflictNotice(const QList<ConflictMerge>& merges) {
    QStringList sentences;
    for (const ConflictMerge& merge : merges) {
        if (merge.ok)
            sentences << QStringLiteral("Konfliktkopien \"%1\" er flettet ind i \"%2\" og slettet.")
                             .arg(merge.copy, merge.original);
        else
            sentences << QStringLiteral(
                             "Konfliktkopien \"%1\" kunne ikke flettes ind i \"%2\": %3.")
                             .arg(merge.copy, merge.original, merge.error);
    }
    // One sentence per merge, joined by spaces. No merges give an empty string.
    return sentences.join(u' ');
}

} // namespace store
