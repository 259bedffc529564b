// lenkaro-bench help: F1 in the main window to the help page painted, the first time in a run
// and again after the help window was closed, with the memory the help adds.
#include "help.h"

#include "app/app.h"
#include "data.h"
#include "display.h"
#include "ui/help/info.h"
#include "ui/main/main.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

namespace benchhelp {

namespace {

// The resident memory of this process and every process it started (the web engine's), in
// megabytes.
double residentMb() {
    // Parent of each process, from its stat line: "pid (name) state ppid ...".
    std::vector<std::pair<qint64, qint64>> parents;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            parents.push_back({pid, fields[1].toLongLong()});
    }
    std::vector<qint64> ours{::getpid()};
    for (std::size_t i = 0; i < ours.size(); ++i) {
        for (const auto& [pid, parent] : parents) {
            if (parent == ours[i])
                ours.push_back(pid);
        }
    }
    double kb = 0;
    for (qint64 pid : ours) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                kb += line.mid(6).trimmed().split(' ').value(0).toDouble();
        }
    }
    return kb / 1024;
}

// Notes when the page view (or anything inside it) was last painted, on the clock of F1.
class PaintWatch : public QObject {
public:
    QPointer<QWidget> view;
    const QElapsedTimer* clock = nullptr;
    qint64 lastPaint = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && view && clock && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w == view || view->isAncestorOf(w))
                lastPaint = clock->nsecsElapsed();
        }
        return QObject::eventFilter(watched, event);
    }
};

// The web engine's view inside the page view, when a page of it is shown.
QObject* engineView(QWidget* view) {
    if (view->inherits("QWebEngineView"))
        return view;
    for (QWidget* w : view->findChildren<QWidget*>()) {
        if (w->inherits("QWebEngineView") && w->isVisible())
            return w;
    }
    return nullptr;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int child(const QString& base) {
    int argc = 1;
    char name[] = "lenkaro";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    // The page view's plugin where the build leaves it.
    QCoreApplication::addLibraryPath(QStringLiteral(LENKARO_PAGEVIEW_DIR));
    App app(base, benchdata::login);
    app.mainform->show();
    if (!QTest::qWaitForWindowExposed(app.mainform))
        return 3;
    QCoreApplication::processEvents();
    PaintWatch watch;
    application.installEventFilter(&watch);
    const double before = residentMb();

    auto openHelp = [&]() -> double {
        // F1 is a key of the main window: it is the active window when F1 is pressed.
        app.mainform->activateWindow();
        if (!QTest::qWaitForWindowActive(app.mainform)) {
            std::fprintf(stderr, "help: the main window is not active\n");
            return -1;
        }
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        watch.clock = &timer;
        watch.lastPaint = -1;
        // The engine's view, when it is there before F1: it may then show the page asked for
        // already and load nothing.
        QWidget* shown = app.infoformen->findChild<QWidget*>(QStringLiteral("Web"));
        const bool engineBefore = shown && engineView(shown);
        QTest::keyClick(app.mainform, Qt::Key_F1);
        // The page view is made by the first F1.
        auto* view = app.infoformen->findChild<QWidget*>(QStringLiteral("Web"));
        if (!view) {
            std::fprintf(stderr, "help: no page view\n");
            return -1;
        }
        watch.view = view;
        // The light view has its page when F1 returns: the page is there at its first paint. A
        // web engine loads it afterwards, and may paint it before it says so: the page is there
        // at the later of its load and the next paint, if one comes soon.
        qint64 loadedAt = 0;
        qint64 paintWait = 30000;
        if (QObject* engine = engineView(view)) {
            QSignalSpy started(engine, SIGNAL(loadStarted()));
            QSignalSpy loaded(engine, SIGNAL(loadFinished(bool)));
            QElapsedTimer grace;
            grace.start();
            while (engineBefore && started.isEmpty() && loaded.isEmpty() && grace.elapsed() < 300)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const bool loads = !engineBefore || !started.isEmpty() || !loaded.isEmpty();
            if (loads && loaded.isEmpty() && !loaded.wait(30000)) {
                std::fprintf(stderr, "help: the page did not load\n");
                return -1;
            }
            if (loads) {
                loadedAt = timer.nsecsElapsed();
                paintWait = 100;
            }
        }
        QElapsedTimer limit;
        limit.start();
        while (watch.lastPaint < loadedAt && limit.elapsed() < paintWait)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (watch.lastPaint < 0) {
            std::fprintf(stderr, "help: the page was not painted\n");
            return -1;
        }
        if (watch.lastPaint < loadedAt)
            return loadedAt / 1e6;
        return timer.nsecsElapsed() / 1e6;
    };

    const double cold = openHelp();
    const double grown = residentMb() - before;
    app.infoformen->close();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != app.mainform && w->isVisible())
            w->close();
    }
    // The window manager takes the closed window down before it is asked for again.
    QWindow* window = app.infoformen->windowHandle();
    if (!QTest::qWaitFor([&] { return !window || !window->isExposed(); }, 5000))
        std::fprintf(stderr, "help: the closed window is still on the screen\n");
    QCoreApplication::processEvents();
    const double warm = openHelp();
    std::printf("%.2f %.2f %.1f\n", cold, warm, grown);
    std::fflush(stdout);
    ::_exit(cold < 0 || warm < 0 ? 4 : 0);
}

int measure(const QStringList&) {
    benchdisplay::XDisplay display;
    QTemporaryDir root;
    const QString base = benchdata::makeBase(root.path(), 20, 100);
    std::vector<double> cold, warm, memory;
    for (int i = 0; i < 5; ++i) {
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromLocal8Bit(display.name()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        run.setProcessEnvironment(env);
        run.start(QCoreApplication::applicationFilePath(), {"child-help", base});
        if (!run.waitForFinished(120000) || run.exitCode() != 0) {
            std::fprintf(stderr, "help: the program did not show its help (%d)\n%s\n",
                         run.exitCode(), run.readAllStandardError().right(2000).constData());
            return 1;
        }
        const QList<QByteArray> figures = run.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 3)
            return 1;
        cold.push_back(figures[0].toDouble());
        warm.push_back(figures[1].toDouble());
        memory.push_back(figures[2].toDouble());
    }
    auto range = [](const std::vector<double>& v) {
        return std::pair{*std::min_element(v.begin(), v.end()),
                         *std::max_element(v.begin(), v.end())};
    };
    const auto [coldLeast, coldMost] = range(cold);
    const auto [warmLeast, warmMost] = range(warm);
    const auto [memoryLeast, memoryMost] = range(memory);
    std::printf("help: cold %.1f ms (%.1f to %.1f), goal 250 ms; warm %.1f ms (%.1f to %.1f), "
                "goal 50 ms\n",
                median(cold), coldLeast, coldMost, median(warm), warmLeast, warmMost);
    std::printf("help-memory: +%.1f MB (%.1f to %.1f), goal 20 MB\n", median(memory), memoryLeast,
                memoryMost);
    return 0;
}

} // namespace benchhelp
