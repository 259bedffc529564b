// A sync engine's conflict copy beside an element, merged into it as the group is loaded. The
// copy is another computer's version of the file, or anything at all under such a name.
#include "platform/filenames.h"
#include "platform/syncnames.h"
#include "store/conflicts.h"
#include "store/elementstore.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {
void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    // The first line is a name as a folder may hold it, the rest the copy's content.
    const qsizetype cut = input.indexOf('\n');
    const QString name = filenames::decodeName(cut < 0 ? input : input.left(cut));
    if (const std::optional<QString> original = syncnames::conflictOriginal(name);
        original && (original->isEmpty() || original->size() >= name.size()))
        __builtin_trap(); // a copy's name always holds its file's name and more
    (void)syncnames::isTemporary(name);

    const QString element = dir.filePath(QStringLiteral("DR.txt"));
    const QString copy =
        dir.filePath(QStringLiteral("DR.sync-conflict-20261211-184512-7QXJ2MZ.txt"));
    writeRaw(element, "https://www.dr.dk/\r\nDR\r\n01-12-2026\r\n10:15\r\n41\r\n\r\n");
    writeRaw(copy, cut < 0 ? QByteArray() : input.mid(cut + 1));
    TWebArray web;
    QList<filenames::FileEntry> conflicts;
    store::readWeb(dir.path(), web, &conflicts);
    (void)store::mergeElementConflicts(dir.path(), conflicts, QLocale::c());
    // Whatever the copy held, the element is an element afterwards, and never counts fewer
    // visits than it had.
    const std::optional<TWebRecord> after = store::readElement(element, QFile::encodeName(element));
    if (!after || after->Visits < 41)
        __builtin_trap();
    QFile::remove(copy);
    return 0;
}
