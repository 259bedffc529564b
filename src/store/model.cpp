#include "store/model.h"

#include "platform/filenames.h"
#include "platform/textfile.h"
#include "platform/urlcheck.h"
#include "store/conflicts.h"
#include "store/elementedit.h"
#include "store/elementlistmodel.h"
#include "store/elementstore.h"
#include "store/groups.h"
#include "store/shelf.h"
#include "store/visits.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <functional>

namespace store {

namespace {
bool sameElement(const TWebRecord& a, const TWebRecord& b) {
    return a.Url == b.Url && a.Navn == b.Navn && a.dato == b.dato && a.klokken == b.klokken &&
           a.Visits == b.Visits && a.filnavn == b.filnavn && a.file == b.file;
}
} // namespace

Model::Model(const UrlCheck& urlCheck_, QObject* parent)
    : QObject(parent), urlCheck(urlCheck_), elementList(new ElementListModel(Web_, this)) {}

Model::~Model() = default;

void Model::setFolders(const QString& dir0, const QString& dir1) {
    programdir0_ = dir0;
    programdir1_ = dir1;
}

QString& Model::remembered() {
    return funkNo_ != 0 ? gruppenavn1_ : gruppenavn0_;
}

void Model::restore(const std::optional<QString>& gruppenavn,
                    const std::optional<QString>& gruppenavn0,
                    const std::optional<QString>& gruppenavn1, std::optional<quint8> funkNo) {
    // A name that could lead out of the content folder is no group. One a file manager made
    // ("Film: klassikere") is, as it is in the group lists.
    auto take = [](QString& field, const std::optional<QString>& read) {
        if (read)
            field = isListableName(*read) ? *read : QString();
    };
    take(gruppenavn_, gruppenavn);
    take(gruppenavn0_, gruppenavn0);
    take(gruppenavn1_, gruppenavn1);
    if (!funkNo)
        return;
    funkNo_ = *funkNo;
    remembered() = gruppenavn_;
}

Result Model::setMappe() {
    programdir_ = funkNo_ != 0 ? programdir1_ : programdir0_;
    gruppenavn_ = remembered();
    webGruppefil_ = programdir_ + QStringLiteral("webgruppe.txt");
    webLagerfil_ = programdir_ + QStringLiteral("webLager.txt");
    Result result;
    // A sync engine's conflict copies of the lists are merged before the lists are read.
    const QList<ConflictMerge> merges = mergeListConflicts(contentFolder());
    readLists(result);
    if (!merges.isEmpty())
        emit notice(conflictNotice(merges));
    emit groupListsChanged();
    emit currentGroupChanged();
    return result;
}

void Model::readLists(Result& result) {
    QStringList lists[2];
    const QString paths[2] = {webGruppefil_, webLagerfil_};
    for (int i = 0; i < 2; ++i) {
        QString error;
        kept_[i].clear();
        if (const auto lines = readGroupList(paths[i], &error)) {
            GroupList read = readGroupLines(*lines, contentFolder());
            lists[i] = std::move(read.names);
            kept_[i] = std::move(read.kept);
            unreadable_[i].clear();
        } else {
            unreadable_[i] = error.isEmpty() ? QStringLiteral("Ukendt fejl") : error;
            if (result.ok())
                result = {Result::FileNotRead, paths[i], error};
        }
    }
    gruppeliste_ = lists[0];
    lagerliste_ = lists[1];
}

Result Model::listWritable(List list) const {
    if (unreadable_[list].isEmpty())
        return {};
    return {Result::FileNotRead, list == Active ? webGruppefil_ : webLagerfil_,
            unreadable_[list] +
                QStringLiteral(".\nFilen kunne ikke læses, og den ændres ikke, før den kan læses "
                               "igen.")};
}

Result Model::switchMode(quint8 funkNo) {
    funkNo_ = funkNo == 1 ? 1 : 0;
    Result result = setMappe();
    loadGruppefil();
    emit modeChanged();
    return result;
}

QString Model::contentFolder() const {
    return programdir_.isEmpty() ? QString() : programdir_.chopped(1);
}

QString Model::groupFolder(const QString& navn) const {
    return filenames::entryPath(contentFolder(), navn);
}

void Model::loadGruppefil() {
    QList<ConflictMerge> merges;
    elementList->beginReplace();
    Web_.clear();
    WebNo_ = -1;
    WebAntal_ = 0;
    if (!gruppenavn_.isEmpty()) {
        gruppeDir_ = groupFolder(gruppenavn_);
        if (QFileInfo(gruppeDir_).isDir()) {
            QList<filenames::FileEntry> conflicts;
            readWeb(gruppeDir_, Web_, &conflicts);
            if (!conflicts.isEmpty()) {
                // Merged into their elements, which are then read as they now are.
                merges = mergeElementConflicts(gruppeDir_, conflicts, locale_);
                Web_.clear();
                readWeb(gruppeDir_, Web_);
            }
            WebAntal_ = int(Web_.size());
            WebNo_ = WebAntal_ - 1;
        }
    }
    elementList->endReplace();
    emit groupLoaded();
    emit currentGroupChanged();
    if (!merges.isEmpty())
        emit notice(conflictNotice(merges));
}

void Model::lookAgain() {
    if (programdir_.isEmpty())
        return;
    QList<ConflictMerge> merges = mergeListConflicts(contentFolder());
    bool listsChanged = false;
    const QString paths[2] = {webGruppefil_, webLagerfil_};
    QStringList* lists[2] = {&gruppeliste_, &lagerliste_};
    for (int i = 0; i < 2; ++i) {
        // A list that cannot be read now keeps what it showed; a write reads it again first.
        const std::optional<QStringList> lines = readGroupList(paths[i], nullptr);
        if (!lines)
            continue;
        if (unreadable_[i].isEmpty() && *lines == groupListLines(*lists[i], kept_[i]))
            continue;
        GroupList read = readGroupLines(*lines, contentFolder());
        *lists[i] = std::move(read.names);
        kept_[i] = std::move(read.kept);
        unreadable_[i].clear();
        listsChanged = true;
    }
    TWebArray fresh;
    if (!gruppenavn_.isEmpty()) {
        const QString dir = groupFolder(gruppenavn_);
        if (QFileInfo(dir).isDir()) {
            gruppeDir_ = dir;
            QList<filenames::FileEntry> conflicts;
            readWeb(dir, fresh, &conflicts);
            if (!conflicts.isEmpty()) {
                merges += mergeElementConflicts(dir, conflicts, locale_);
                fresh.clear();
                readWeb(dir, fresh);
            }
        }
    }
    const bool elementsChanged = takeElements(fresh);
    if (listsChanged)
        emit groupListsChanged();
    if (elementsChanged)
        emit groupRefreshed();
    if (!merges.isEmpty())
        emit notice(conflictNotice(merges));
}

bool Model::takeElements(const TWebArray& fresh) {
    // Both are in listing order: one walk matches the files that stayed, and the rows between
    // them go or come.
    QHash<QByteArray, qsizetype> before;
    for (qsizetype i = 0; i < Web_.size(); ++i)
        before.insert(Web_[i].file.systemPath(), i);
    bool changed = false;
    qsizetype old = 0; // the first row of the old array not yet matched
    int row = 0;
    for (const TWebRecord& record : fresh) {
        const qsizetype at = before.value(record.file.systemPath(), -1);
        if (at >= old) {
            if (at > old) {
                elementList->beginRemove(row, row + int(at - old) - 1);
                Web_.remove(row, at - old);
                elementList->endRemove();
                old = at;
                changed = true;
            }
            if (!sameElement(Web_[row], record)) {
                Web_[row] = record;
                elementList->elementChanged(row);
                changed = true;
            }
            ++old;
        } else {
            elementList->beginInsert(row);
            Web_.insert(row, record);
            elementList->endInsert();
            changed = true;
        }
        ++row;
    }
    if (row < Web_.size()) {
        elementList->beginRemove(row, int(Web_.size()) - 1);
        Web_.remove(row, Web_.size() - row);
        elementList->endRemove();
        changed = true;
    }
    WebAntal_ = int(Web_.size());
    WebNo_ = WebAntal_ - 1;
    return changed;
}

void Model::selectGroup(const QString& navn) {
    gruppenavn_ = navn;
    remembered() = navn;
    loadGruppefil();
}

Result Model::GemWeb(int row, TWebRecord record) {
    // An element is written to the file it was read from, whatever its name says: line 2 is
    // only text, and a name such as "../Nyheder/DR", or that of a stray copy, names another
    // element's file or one outside the group.
    QString error;
    if (!saveElement(record, &error))
        return {Result::FileNotCreated, record.file.path, error};
    Web_[row] = record;
    WebNo_ = row;
    elementList->elementChanged(row);
    return {};
}

std::optional<TWebRecord> Model::changedOnDisk(int row) const {
    // By content, not by time: a file system that keeps times to the second or two would hide a
    // change made in the same second, and the file is a few lines.
    const TWebRecord& shown = Web_[row];
    std::optional<TWebRecord> now = readElement(shown.file.path, shown.file.systemPath());
    if (!now)
        return std::nullopt;
    now->file = shown.file;
    if (sameElement(*now, shown))
        return std::nullopt;
    return now;
}

Result Model::recordVisit(int row, const QString& dateText, const QString& timeText) {
    TWebRecord record = changedOnDisk(row).value_or(Web_[row]);
    stampVisit(record, dateText, timeText);
    return GemWeb(row, record);
}

namespace {
// Writes an element without visits to path, which its line 6 names.
Result writeNewElement(const QString& path, const QString& url, const QString& navn) {
    QString error;
    if (!writeElement(path, newElement(path, url, navn), &error))
        return {Result::FileNotCreated, path, error};
    return {};
}
} // namespace

Result Model::insertElement(const QString& aUrl, const QString& aNavn,
                            const std::function<bool(const QString&)>& confirmOverwrite) {
    if (gruppenavn_.isEmpty())
        return {Result::NoGroup};
    // The name becomes a file name inside the group folder; a path separator or another
    // character no file name may hold would write elsewhere or fail.
    if (!filenames::isUsableName(aNavn))
        return {Result::UnusableName};
    // Nor can an address hold a line break: it would cut the element's file.
    if (!textfile::isLineText(aUrl))
        return {Result::InvalidAddress};
    const QString dir = groupFolder(gruppenavn_);
    if (filenames::fileExists(dir, elementFileName(aNavn)) && !confirmOverwrite(aNavn))
        return {Result::Declined};
    // Overwriting finds the existing file whatever the case of its name, so a group never
    // holds two element files whose names differ only in case.
    if (Result written = writeNewElement(elementFilePath(dir, aNavn), aUrl, aNavn); !written.ok())
        return written;
    loadGruppefil();
    return {};
}

Result Model::editElement(int row, const QString& url, const QString& navn,
                          const std::function<bool(const QString&)>& confirmChanged) {
    if (!urlCheck.IsValidURL(url) || !textfile::isLineText(url))
        return {Result::InvalidAddress};
    const ElementEdit plan = planEdit(Web_[row], url, navn);
    if (plan.original)
        return {Result::Original};
    // The typed texts were made from what the row showed; a change made elsewhere meanwhile is
    // not written over unasked.
    const std::optional<TWebRecord> now = changedOnDisk(row);
    if (now) {
        if (!confirmChanged || !confirmChanged(Web_[row].Navn)) {
            loadGruppefil();
            return {Result::Declined};
        }
    }
    const TWebRecord base = now.value_or(Web_[row]);
    if (plan.newName) {
        // The new name is checked before anything is written; the address travels with it.
        TWebArray web = Web_;
        web[row] = base;
        if (plan.newUrl)
            web[row].Url = url;
        const ElementChange change = renameElement(gruppeDir_, web, row, navn);
        switch (change.result) {
        case ElementChange::UnusableName:
            return {Result::UnusableName};
        case ElementChange::NameTaken:
            return {Result::NameTaken};
        case ElementChange::WriteFailed:
            return {Result::FileNotCreated, change.path, change.error};
        case ElementChange::OldFileKept:
            loadGruppefil();
            return {Result::FileNotDeleted, change.path, change.error};
        case ElementChange::Done:
            break;
        }
        loadGruppefil();
        return {};
    }
    if (plan.newUrl) {
        TWebRecord record = base;
        record.Url = url;
        return GemWeb(row, record);
    }
    return {};
}

Result Model::resetVisits(int row, const QString& url, const QString& navn,
                          const std::function<bool(const QString&)>& confirmOverwrite) {
    if (!isOriginal(Web_[row], url, navn))
        return {Result::NotOriginal};
    if (!urlCheck.IsValidURL(url) || !textfile::isLineText(url))
        return {Result::InvalidAddress};
    // The element is entered again, as the typed texts have it, in its own file: asking first,
    // as entering does before it overwrites a file.
    TWebRecord record = Web_[row];
    if (filenames::isNativeFile(record.file.systemPath()) && !confirmOverwrite(navn))
        return {Result::Declined};
    record.Url = url;
    record.Navn = navn;
    record.dato = QStringLiteral("Dato");
    record.klokken = QStringLiteral("XX:XX");
    record.Visits = 0;
    QString error;
    if (!saveElement(record, &error))
        return {Result::FileNotCreated, record.file.path, error};
    loadGruppefil();
    return {};
}

Result Model::removeElements(const QList<int>& rows) {
    QList<int> order = rows;
    std::sort(order.begin(), order.end(), std::greater<int>());
    QStringList paths;
    QList<QByteArray> natives;
    // Each row removes the file it was read from: two rows of one name (a stray copy beside
    // the element) are two files, and a name holding a path names no file of this group.
    for (int row : order) {
        paths << Web_[row].file.path;
        natives << Web_[row].file.systemPath();
    }
    const FileRemoval removal = removeElementFiles(natives);
    loadGruppefil();
    if (!removal.ok())
        return {Result::FileNotDeleted, paths[removal.failed], removal.error};
    return {};
}

void Model::mergeWithFile(List list, QStringList& names, QList<KeptLine>& kept) const {
    const QString& path = list == Active ? webGruppefil_ : webLagerfil_;
    const QStringList& before = list == Active ? gruppeliste_ : lagerliste_;
    kept = kept_[list];
    // A file that cannot be read now (a folder in its place, rights taken away) holds no change
    // to keep; the write then meets what stands there and says why it fails.
    const std::optional<QStringList> lines = readGroupList(path, nullptr);
    if (!lines || *lines == groupListLines(before, kept_[list]))
        return;
    GroupList now = readGroupLines(*lines, contentFolder());
    QStringList merged;
    for (const QString& name : names) {
        const bool takenOut = groupIndex(before, name) >= 0 && groupIndex(now.names, name) < 0;
        if (!takenOut && groupIndex(merged, name) < 0)
            merged << name;
    }
    // A group added elsewhere follows the group it follows there.
    qsizetype after = -1;
    for (const QString& name : now.names) {
        if (const qsizetype at = groupIndex(merged, name); at >= 0) {
            after = at;
            continue;
        }
        if (groupIndex(before, name) < 0)
            merged.insert(++after, name);
    }
    names = merged;
    kept = now.kept;
}

bool Model::writeActive(QStringList& names, Result& failure) {
    if (Result refused = listWritable(Active); !refused.ok()) {
        failure = refused;
        return false;
    }
    QList<KeptLine> kept;
    mergeWithFile(Active, names, kept);
    QString error;
    if (writeGroupList(webGruppefil_, groupListLines(names, kept), &error)) {
        kept_[Active] = kept;
        return true;
    }
    failure = {Result::FileNotCreated, webGruppefil_, error};
    return false;
}

namespace {
Result refusal(const GroupChange& change, const QString& folder, Result::Kind failed) {
    switch (change.result) {
    case GroupChange::UnusableName:
        return {Result::UnusableName};
    case GroupChange::Exists:
        return {Result::Exists};
    case GroupChange::Failed:
        return {failed, folder, change.error};
    case GroupChange::Done:
        break;
    }
    return {};
}
} // namespace

Result Model::NyGruppe(const QString& navn) {
    if (Result refused = listWritable(Active); !refused.ok())
        return refused;
    const QString contentDir = contentFolder();
    const QString folder = filenames::join(contentDir, navn);
    if (Result refused = refusal(createGroup(contentDir, navn), folder, Result::FolderNotCreated);
        !refused.ok())
        return refused;
    QStringList list = gruppeliste_ + QStringList{navn};
    Result failure;
    if (!writeActive(list, failure)) {
        // The group is not listed, so its new, empty folder goes again.
        QDir().rmdir(folder);
        return failure;
    }
    gruppeliste_ = list;
    emit groupListsChanged();
    selectGroup(navn);
    return {};
}

Result Model::RedigerGruppe(const QString& nytNavn) {
    if (gruppenavn_.isEmpty())
        return {Result::NoGroup};
    if (nytNavn.isEmpty())
        return {Result::NoName};
    if (Result refused = listWritable(Active); !refused.ok())
        return refused;
    const QString contentDir = contentFolder();
    const QString oldName = QFileInfo(gruppeDir_).fileName();
    const QString newFolder = filenames::join(contentDir, nytNavn);
    if (Result refused =
            refusal(renameGroup(contentDir, oldName, nytNavn), newFolder, Result::RenameRefused);
        !refused.ok())
        return refused;
    QStringList list = gruppeliste_;
    if (const qsizetype position = groupIndex(list, gruppenavn_); position >= 0)
        list[position] = nytNavn;
    Result failure;
    if (!writeActive(list, failure)) {
        // The list still names the old folder, so the folder takes its old name back.
        QDir().rename(newFolder, filenames::join(contentDir, oldName));
        return failure;
    }
    // The element files are not rewritten; they are where they were, in the renamed folder.
    for (TWebRecord& record : Web_)
        record.file.moveFolder(gruppeDir_, newFolder);
    gruppeliste_ = list;
    gruppenavn_ = nytNavn;
    remembered() = nytNavn;
    gruppeDir_ = newFolder;
    emit groupListsChanged();
    emit currentGroupChanged();
    return {};
}

Result Model::sortGroups(const QLocale& locale) {
    QStringList list = store::sortGroups(gruppeliste_, locale);
    Result failure;
    if (!writeActive(list, failure))
        return failure;
    gruppeliste_ = list;
    emit groupListsChanged();
    return {};
}

Result Model::deleteGruppefil() {
    if (!gruppenavn_.isEmpty()) {
        QStringList list = gruppeliste_;
        if (const qsizetype position = groupIndex(list, gruppenavn_); position >= 0)
            list.removeAt(position);
        Result failure;
        if (!writeActive(list, failure))
            return failure;
        gruppeliste_ = list;
        emit groupListsChanged();
    }
    gruppenavn_.clear();
    remembered().clear();
    loadGruppefil();
    return {};
}

Result Model::saveShelf(const QStringList& active, const QStringList& stored) {
    for (List list : {Active, Stored}) {
        if (Result refused = listWritable(list); !refused.ok())
            return refused;
    }
    // A name that can be no group would lead out of the content folder, or stand where a list
    // file belongs. One that could not have been typed is a group the lists showed.
    const auto isGroup = [this](const QString& name) {
        return isGroupName(name) || (isListableName(name) &&
                                     (gruppeliste_.contains(name) || lagerliste_.contains(name)));
    };
    for (const QStringList* names : {&active, &stored}) {
        if (!std::all_of(names->cbegin(), names->cend(), isGroup))
            return {Result::UnusableName};
    }
    QStringList newActive, newStored;
    for (const QString& name : active) {
        if (groupIndex(newActive, name) < 0)
            newActive << name;
    }
    for (const QString& name : stored) {
        if (groupIndex(newActive, name) < 0 && groupIndex(newStored, name) < 0)
            newStored << name;
    }
    // Groups listed or shelved elsewhere since the lists were read are kept as they are there.
    QList<KeptLine> keptActive, keptStored;
    mergeWithFile(Active, newActive, keptActive);
    mergeWithFile(Stored, newStored, keptStored);
    newStored.removeIf([&newActive](const QString& name) { return groupIndex(newActive, name) >= 0; });
    const ListPairWrite written =
        writeListPair(webGruppefil_, groupListLines(newActive, keptActive), webLagerfil_,
                      groupListLines(newStored, keptStored));
    if (written.result == ListPairWrite::Failed)
        return {Result::FileNotCreated, written.failedPath, written.error};
    if (written.result == ListPairWrite::UndoFailed) {
        // Neither list is what memory holds: what the files now say is shown instead.
        Result reread;
        readLists(reread);
        if (groupIndex(gruppeliste_, gruppenavn_) < 0) {
            gruppenavn_.clear();
            remembered().clear();
            loadGruppefil();
        }
        emit groupListsChanged();
        return {Result::FileNotCreated, written.failedPath,
                written.error + QStringLiteral(".\nFilen \"") +
                    QDir::toNativeSeparators(webGruppefil_) +
                    QStringLiteral("\" kunne ikke sættes tilbage, som den var: ") +
                    written.undoError +
                    QStringLiteral(".\nListerne viser nu, hvad de to filer indeholder.")};
    }
    const bool leaves = shelf::currentGroupLeavesActive(gruppenavn_, newActive);
    kept_[Active] = keptActive;
    kept_[Stored] = keptStored;
    gruppeliste_ = newActive;
    lagerliste_ = newStored;
    emit groupListsChanged();
    if (leaves) {
        // The current group was shelved or moved out: nothing is selected any more.
        gruppenavn_.clear();
        remembered().clear();
        loadGruppefil();
        emit groupShelved();
    }
    return {};
}

Result Model::listGroups(const QStringList& navne) {
    if (Result refused = listWritable(Active); !refused.ok())
        return refused;
    QStringList list = gruppeliste_;
    for (const QString& navn : navne) {
        if (groupIndex(list, navn) < 0 && groupIndex(lagerliste_, navn) < 0)
            list << navn;
    }
    if (list == gruppeliste_)
        return {};
    Result failure;
    if (!writeActive(list, failure))
        return failure;
    gruppeliste_ = list;
    emit groupListsChanged();
    return {};
}

std::optional<Model::UnlistedGroup> Model::unlistedGroup(const QString& navn) const {
    const QString contentDir = contentFolder();
    const QString folder = filenames::findEntry(contentDir, navn);
    if (folder.isEmpty() || !filenames::folderExists(contentDir, folder) ||
        groupIndex(gruppeliste_, folder) >= 0 || groupIndex(lagerliste_, folder) >= 0)
        return std::nullopt;
    return UnlistedGroup{folder,
                         int(filenames::listFiles(filenames::join(contentDir, folder)).size())};
}

Result Model::takeBackGroup(const QString& navn) {
    if (Result failed = listGroups({navn}); !failed.ok())
        return failed;
    selectGroup(navn);
    return {};
}

} // namespace store
