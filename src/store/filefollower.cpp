#include "store/filefollower.h"

#include "store/model.h"

#include <QFileInfo>
#include <QSet>

namespace store {

namespace {
// Long enough for a sync engine or an editor to finish the few files of one change, short
// enough that a change shows well within a second.
constexpr int settleMs = 100;
// How often a held look is tried again.
constexpr int heldRetryMs = 250;
} // namespace

FileFollower::FileFollower(Model& model_, QObject* parent) : QObject(parent), model(model_) {
    soon.setSingleShot(true);
    soon.setInterval(settleMs);
    connect(&soon, &QTimer::timeout, this, &FileFollower::look);
    rearm.setSingleShot(true);
    rearm.setInterval(0);
    connect(&rearm, &QTimer::timeout, this, &FileFollower::rewatch);
    connect(&watcher, &QFileSystemWatcher::fileChanged, this, &FileFollower::lookSoon);
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, &FileFollower::lookSoon);
    // What is watched follows what the model shows; once per turn of the event loop.
    for (auto signal : {&Model::groupListsChanged, &Model::currentGroupChanged, &Model::groupLoaded,
                        &Model::groupRefreshed, &Model::modeChanged})
        connect(&model, signal, &rearm, qOverload<>(&QTimer::start));
    rewatch();
}

void FileFollower::setHeld(std::function<bool()> held_) {
    held = std::move(held_);
}

void FileFollower::lookSoon() {
    if (!soon.isActive())
        soon.start(settleMs);
}

void FileFollower::look() {
    if (held && held()) {
        soon.start(heldRetryMs);
        return;
    }
    model.lookAgain();
    // A file replaced by renaming another over it is no longer the file watched.
    rewatch();
}

QStringList FileFollower::watched() const {
    return watcher.directories() + watcher.files();
}

void FileFollower::rewatch() {
    QStringList wanted;
    const QString content = model.contentFolder();
    if (!content.isEmpty() && QFileInfo(content).isDir()) {
        wanted << content;
        for (const QString& list : {model.webGruppefil(), model.programdir() + "webLager.txt"}) {
            if (QFileInfo(list).isFile())
                wanted << list;
        }
    }
    if (model.hasGroup() && QFileInfo(model.gruppeDir()).isDir()) {
        wanted << model.gruppeDir();
        const TWebArray& web = model.Web();
        for (qsizetype i = 0; i < web.size() && i < mostWatchedFiles; ++i)
            wanted << web[i].file.path;
    }
    const QSet<QString> want(wanted.cbegin(), wanted.cend());
    const QStringList now = watched();
    const QSet<QString> have(now.cbegin(), now.cend());
    QStringList gone, added;
    for (const QString& path : now) {
        if (!want.contains(path))
            gone << path;
    }
    for (const QString& path : wanted) {
        if (!have.contains(path))
            added << path;
    }
    if (!gone.isEmpty())
        watcher.removePaths(gone);
    // A path that cannot be watched is looked at when a window is activated and at each write.
    if (!added.isEmpty())
        (void)watcher.addPaths(added);
}

} // namespace store
