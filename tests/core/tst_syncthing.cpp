#include "modelstart.h"
#include "platform/syncnames.h"
#include "platform/urlcheck.h"
#include "store/model.h"
#include "writefile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using store::Model;

// One user folder on two computers, kept alike by two real Syncthing instances on this machine
// (loopback only: no discovery, no relays). Each side is driven through its own model, as the
// program on each computer would be, and both change the same files at the same time. Nothing
// either side did may be lost, and no conflict copy may be left.
class TstSyncthing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void twoComputersChangeOneElement();
    void cleanupTestCase();
};

namespace {
const QString folderId = QStringLiteral("lenkaro");
const QString apiKey = QStringLiteral("lenkaro-test-key");

int freePort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// One computer: a Syncthing instance and the user folder it shares.
struct Side {
    QString home;       // Syncthing's configuration
    QString userFolder; // <base>/<login>
    QString deviceId;
    int listenPort = 0;
    int guiPort = 0;
    std::unique_ptr<QProcess> process;
    std::unique_ptr<UrlCheck> urlCheck = UrlCheck::system();
    std::unique_ptr<Model> model;

    QString web() const { return userFolder + "/Program"; }
};

QProcessEnvironment syncthingEnvironment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Nothing of the user running the test is read or written.
    env.insert("HOME", home);
    env.insert("STNOUPGRADE", "1");
    env.insert("STNODEFAULTFOLDER", "1");
    env.remove("STGUIADDRESS");
    return env;
}

// Runs syncthing with arguments to its end; its standard output, or nothing when it failed.
std::optional<QByteArray> runSyncthing(const QString& home, const QStringList& arguments) {
    QProcess run;
    run.setProcessEnvironment(syncthingEnvironment(home));
    run.start(QStringLiteral("syncthing"), arguments);
    if (!run.waitForFinished(30000) || run.exitStatus() != QProcess::NormalExit ||
        run.exitCode() != 0)
        return std::nullopt;
    return run.readAllStandardOutput();
}

// The configuration of one side: the shared folder with both devices, the other device on its
// loopback port, and every way of finding devices elsewhere turned off. The folder is rescanned
// on every change seen (fsWatcher) a second after it.
QByteArray configFor(const Side& me, const Side& other) {
    const QString xml = QStringLiteral(R"(<configuration version="36">
  <folder id="%1" label="Lenkaro" path="%2" type="sendreceive" rescanIntervalS="60"
          fsWatcherEnabled="true" fsWatcherDelayS="1" ignorePerms="false" autoNormalize="true">
    <device id="%3"></device>
    <device id="%4"></device>
    <markerName>.stfolder</markerName>
    <maxConflicts>10</maxConflicts>
  </folder>
  <device id="%3" name="denne" compression="metadata"><address>dynamic</address></device>
  <device id="%4" name="anden" compression="metadata"><address>tcp://127.0.0.1:%5</address></device>
  <gui enabled="true" tls="false"><address>127.0.0.1:%6</address><apikey>%7</apikey></gui>
  <options>
    <listenAddress>tcp://127.0.0.1:%8</listenAddress>
    <globalAnnounceEnabled>false</globalAnnounceEnabled>
    <localAnnounceEnabled>false</localAnnounceEnabled>
    <relaysEnabled>false</relaysEnabled>
    <natEnabled>false</natEnabled>
    <startBrowser>false</startBrowser>
    <urAccepted>-1</urAccepted>
    <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
    <crashReportingEnabled>false</crashReportingEnabled>
    <reconnectionIntervalS>1</reconnectionIntervalS>
  </options>
</configuration>
)")
                            .arg(folderId, me.userFolder, me.deviceId, other.deviceId)
                            .arg(other.listenPort)
                            .arg(me.guiPort)
                            .arg(apiKey)
                            .arg(me.listenPort);
    return xml.toUtf8();
}

// Every file under folder but Syncthing's own marker, by its path inside folder.
QMap<QString, QByteArray> contents(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString inside = QDir(folder).relativeFilePath(path);
        // The engine's own files: a temporary one it keeps after a pull it must try again
        // (the file changed under it) is its own to reuse or clean up, as the program leaves it.
        if (inside.startsWith(".stfolder") || inside == ".stignore" ||
            syncnames::isTemporary(QFileInfo(path).fileName()))
            continue;
        QFile file(path);
        files.insert(inside, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?"));
    }
    return files;
}

bool holdsConflict(const QMap<QString, QByteArray>& files) {
    for (const QString& path : files.keys()) {
        const QString name = QFileInfo(path).fileName();
        if (syncnames::conflictOriginal(name))
            return true;
    }
    return false;
}
} // namespace

class SyncthingPair {
public:
    QTemporaryDir tmp;
    Side sides[2];
    QNetworkAccessManager network;

    QJsonObject rest(const Side& side, const QByteArray& verb, const QString& path) {
        QNetworkRequest request(
            QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(side.guiPort).arg(path)));
        request.setRawHeader("X-API-Key", apiKey.toUtf8());
        QNetworkReply* reply = network.sendCustomRequest(request, verb);
        QSignalSpy done(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            done.wait(30000);
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return QJsonDocument::fromJson(body).object();
    }

    bool connected(const Side& side) {
        const QJsonObject connections =
            rest(side, "GET", "/rest/system/connections").value("connections").toObject();
        const QJsonObject other =
            connections
                .value(sides[0].deviceId == side.deviceId ? sides[1].deviceId : sides[0].deviceId)
                .toObject();
        return other.value("connected").toBool();
    }

    bool idle(const Side& side) {
        const QJsonObject status = rest(side, "GET", "/rest/db/status?folder=" + folderId);
        return status.value("state").toString() == "idle" &&
               status.value("needTotalItems").toInt(-1) == 0;
    }

    // Until both folders are alike and stay so: each side's changes scanned and sent, each
    // model looking at its files again (merging the conflict copies the engine made), and
    // nothing left to do for either engine.
    bool settle() {
        const QDeadlineTimer deadline(60000);
        int calm = 0;
        QMap<QString, QByteArray> last;
        while (!deadline.hasExpired()) {
            for (Side& side : sides)
                rest(side, "POST", "/rest/db/scan?folder=" + folderId);
            for (Side& side : sides)
                side.model->lookAgain();
            const QMap<QString, QByteArray> a = contents(sides[0].userFolder);
            const QMap<QString, QByteArray> b = contents(sides[1].userFolder);
            const bool alike = a == b && !holdsConflict(a) && idle(sides[0]) && idle(sides[1]);
            calm = alike && a == last ? calm + 1 : 0;
            last = a;
            if (calm >= 2)
                return true;
            QTest::qWait(200);
        }
        // What stood between the two, for the log.
        const QMap<QString, QByteArray> a = contents(sides[0].userFolder);
        const QMap<QString, QByteArray> b = contents(sides[1].userFolder);
        qWarning() << "Not alike:" << a.keys() << b.keys() << idle(sides[0]) << idle(sides[1])
                   << rest(sides[0], "GET", "/rest/db/status?folder=" + folderId);
        return false;
    }
};

namespace {
SyncthingPair* pair = nullptr;
QString skipReason;

int rowOf(const Model& model, const QString& navn) {
    for (int i = 0; i < model.Web().size(); ++i) {
        if (model.Web()[i].Navn == navn)
            return i;
    }
    return -1;
}

bool yes(const QString&) {
    return true;
}
} // namespace

void TstSyncthing::initTestCase() {
    if (QStandardPaths::findExecutable("syncthing").isEmpty()) {
        skipReason = "syncthing is not installed (Debian's package \"syncthing\")";
        return;
    }
    pair = new SyncthingPair;
    QVERIFY(pair->tmp.isValid());
    const char* names[2] = {"hjemme", "arbejde"};
    for (int i = 0; i < 2; ++i) {
        Side& side = pair->sides[i];
        side.home = pair->tmp.path() + "/" + names[i] + "/syncthing";
        side.userFolder = pair->tmp.path() + "/" + names[i] + "/base/anna";
        for (const char* sub : {"/Program", "/Programmer", "/Egenskaber"})
            QVERIFY(QDir().mkpath(side.userFolder + sub));
        // The ignore patterns the README gives.
        writeFixture(side.userFolder + "/.stignore",
                     {"/Egenskaber/*.txt", "/Egenskaber/*.lock", "(?d).lenkaro-*.tmp"});
        const std::optional<QByteArray> generated =
            runSyncthing(side.home, {"generate", "--home=" + side.home, "--no-default-folder"});
        if (!generated) {
            skipReason = "syncthing cannot make its keys here";
            return;
        }
        const std::optional<QByteArray> id =
            runSyncthing(side.home, {"serve", "--home=" + side.home, "--device-id"});
        QVERIFY(id);
        side.deviceId = QString::fromUtf8(*id).trimmed();
        side.listenPort = freePort();
        side.guiPort = freePort();
        QVERIFY(side.listenPort > 0 && side.guiPort > 0);
    }
    for (int i = 0; i < 2; ++i) {
        Side& side = pair->sides[i];
        QFile config(side.home + "/config.xml");
        QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write(configFor(side, pair->sides[1 - i]));
        config.close();
        side.process = std::make_unique<QProcess>();
        side.process->setProcessEnvironment(syncthingEnvironment(side.home));
        side.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        side.process->setStandardOutputFile(side.home + "/log.txt");
        side.process->start("syncthing", {"serve", "--home=" + side.home, "--no-browser",
                                          "--no-restart", "--no-upgrade"});
        QVERIFY(side.process->waitForStarted());
        side.model = std::make_unique<Model>(*side.urlCheck);
        QVERIFY(startModel(*side.model, side.web(), side.userFolder + "/Programmer", {}).ok());
    }
    QTRY_VERIFY_WITH_TIMEOUT(pair->connected(pair->sides[0]) && pair->connected(pair->sides[1]),
                             60000);
}

void TstSyncthing::cleanupTestCase() {
    if (!pair)
        return;
    for (Side& side : pair->sides) {
        if (side.process && side.process->state() != QProcess::NotRunning) {
            side.process->terminate();
            if (!side.process->waitForFinished(10000))
                side.process->kill();
            side.process->waitForFinished(5000);
        }
    }
    delete pair;
    pair = nullptr;
}

void TstSyncthing::twoComputersChangeOneElement() {
    if (!skipReason.isEmpty())
        QSKIP(qPrintable(skipReason));
    Model& home = *pair->sides[0].model;
    Model& work = *pair->sides[1].model;

    // A group made at home reaches work.
    QVERIFY(home.NyGruppe("Nyheder").ok());
    QVERIFY(pair->settle());
    QCOMPARE(work.gruppeliste(), QStringList{"Nyheder"});
    work.selectGroup("Nyheder");

    // Both add an element and a group at the same time.
    QVERIFY(home.insertElement("https://www.dr.dk/", "DR", yes).ok());
    QVERIFY(work.insertElement("https://politiken.dk/", "Politiken", yes).ok());
    QVERIFY(home.NyGruppe("Sport").ok());
    QVERIFY(work.NyGruppe("Musik").ok());
    home.selectGroup("Nyheder");
    work.selectGroup("Nyheder");
    QVERIFY(pair->settle());
    for (Model* m : {&home, &work}) {
        QCOMPARE(m->WebAntal(), 2);
        for (const char* group : {"Nyheder", "Sport", "Musik"})
            QVERIFY2(m->gruppeliste().contains(group), group);
    }

    // Both visit DR at the same time: two visits at home, three at work.
    int highest = 0;
    auto visit = [&highest](Model& m, int times, const QString& time) {
        for (int i = 0; i < times; ++i) {
            const int row = rowOf(m, "DR");
            QVERIFY(row >= 0);
            QVERIFY(m.recordVisit(row, "11-12-2026", time).ok());
            highest = std::max(highest, int(m.Web()[row].Visits));
        }
    };
    visit(home, 2, "18:40:00");
    visit(work, 3, "18:41:00");
    QVERIFY(pair->settle());
    for (Model* m : {&home, &work})
        QVERIFY(m->Web()[rowOf(*m, "DR")].Visits >= highest);

    // Both edit at the same time, one element each; once that is synced, both visit DR again.
    // (A copy merged keeps the newer version's address: a visit written on a computer that has
    // not yet had an edit made on the other would keep the address it had.)
    QVERIFY(home.editElement(rowOf(home, "DR"), "https://www.dr.dk/nyheder", "DR", yes).ok());
    QVERIFY(
        work.editElement(rowOf(work, "Politiken"), "https://politiken.dk/kultur", "Politiken", yes)
            .ok());
    QVERIFY(pair->settle());
    visit(home, 1, "18:43:00");
    visit(work, 1, "18:43:30");
    QVERIFY(pair->settle());

    const QMap<QString, QByteArray> atHome = contents(pair->sides[0].userFolder);
    QCOMPARE(atHome, contents(pair->sides[1].userFolder));
    QVERIFY(!holdsConflict(atHome));
    for (Model* m : {&home, &work}) {
        QCOMPARE(m->WebAntal(), 2);
        const TWebRecord& dr = m->Web()[rowOf(*m, "DR")];
        QVERIFY2(dr.Visits >= highest, qPrintable(QString::number(dr.Visits)));
        QCOMPARE(dr.Url, QStringLiteral("https://www.dr.dk/nyheder"));
        QCOMPARE(m->Web()[rowOf(*m, "Politiken")].Url,
                 QStringLiteral("https://politiken.dk/kultur"));
    }
}

QTEST_GUILESS_MAIN(TstSyncthing)
#include "tst_syncthing.moc"
