#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace store {

class Model;

// Follows the files the model shows, so that a change made by others (by hand, by another
// program, by a sync engine bringing what was done on another computer) is shown at once: the
// current content folder with its two group lists, and the current group's folder with its
// element files. A change seen makes the model look again a moment later, when the burst of
// changes a sync or a save makes is over.
//
// Not every folder can be watched (a network folder, or more files than the system lets a user
// watch): the windows ask for a look when they are activated, and every write of the model
// checks its file first, so nothing is lost where nothing is seen.
class FileFollower : public QObject {
    Q_OBJECT
public:
    // model must outlive the follower.
    explicit FileFollower(Model& model, QObject* parent = nullptr);

    // While held() is true (a question or another modal window is open, and an operation waits
    // for its answer), looking again waits, so the rows the question is about stay where they
    // are.
    void setHeld(std::function<bool()> held);

    // Looks again soon: a window was activated, or a change was seen.
    void lookSoon();

    // The paths being watched, files and folders.
    QStringList watched() const;

    // The most element files watched one by one: each costs the system a watch of the user's
    // limited number; beyond them the group's folder still tells of files that come and go.
    static constexpr int mostWatchedFiles = 4096;

private:
    void look();
    void rewatch();

    Model& model;
    QFileSystemWatcher watcher;
    QTimer soon;
    QTimer rearm;
    std::function<bool()> held;
};

} // namespace store
