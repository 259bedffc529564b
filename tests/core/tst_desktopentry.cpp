/*
 * Checks that DesktopEntry turns desktop-entry bytes or files into groups of keys, and that its
 * lookups and command expansion give the expected results. DesktopEntry::parse takes raw bytes,
 * and DesktopEntry::read takes a path and also reports an error text. The entry object is then
 * queried with string, localeString, list, boolean, keys, hasGroup and command. Lookups without a
 * group name answer from the "Desktop Entry" group. Most checks are data-driven: each _data slot
 * declares columns and rows, and QtTest runs the slot of the same name once per row, with QFETCH
 * pulling that row's columns.
 */
#include "platform/desktopentry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// The reader of desktop entries and the desktop's other key files, from bytes and from files
// made in the test.
class TstDesktopentry : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs each name_data slot with the slot called name, so renaming one of the pair
    // without the other leaves the test running without its rows.
    void strings_data();
    void strings();
    void localeStrings_data();
    void localeStrings();
    void lists_data();
    void lists();
    void groupsAndLines();
    void onlySmallRegularFilesAreRead_data();
    void onlySmallRegularFilesAreRead();
    void execLine_data();
    void execLine();
};

namespace {
// Prefixes the group header and a Type line so each row supplies only its own keys; callers add
// the trailing newline of their last line themselves.
QByteArray entry(const QByteArray& lines) {
    return "[Desktop Entry]\nType=Application\n" + lines;
}
} // namespace

void TstDesktopentry::strings_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QByteArray("Name=Lommeregner") << "Lommeregner";
    // A comma is a character like any other: the name is one string.
    QTest::newRow("comma") << QByteArray("Name=Tekst, billeder og lyd") << "Tekst, billeder og lyd";
    // Blanks around the key and around the value are trimmed, so only the escaped blanks of the
    // next row can keep a leading or trailing space.
    QTest::newRow("blanks around the equals sign")
        << QByteArray("Name  =   Lommeregner  ") << "Lommeregner";
    QTest::newRow("escaped blanks") << QByteArray("Name=\\sTo  ord\\s") << " To  ord ";
    QTest::newRow("escapes") << QByteArray("Name=a\\nb\\tc\\rd\\\\e") << "a\nb\tc\rd\\e";
    QTest::newRow("no escape stays as written")
        << QByteArray("Name=C:\\Programmer\\x") << "C:\\Programmer\\x";
    QTest::newRow("backslash last") << QByteArray("Name=slut\\") << "slut\\";
    // Only the first equals sign splits key from value.
    QTest::newRow("equals sign in the value") << QByteArray("Name=a=b") << "a=b";
    QTest::newRow("danish letters")
        << QByteArray("Name=Ærø Ålborg") << QStringLiteral("Ærø Ålborg");
    QTest::newRow("windows-1252") << QByteArray("Name=\xe6\xf8\xe5") << QStringLiteral("æøå");
    QTest::newRow("empty value") << QByteArray("Name=") << "";
}

void TstDesktopentry::strings() {
    QFETCH(QByteArray, line);
    QFETCH(QString, value);
    const DesktopEntry e = DesktopEntry::parse(entry(line + "\n"));
    QCOMPARE(e.string("Name"), value);
    QVERIFY(!e.string("Name").isNull());
    QVERIFY(e.string("Comment").isNull());
}

void TstDesktopentry::localeStrings_data() {
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("value");
    // Fallback for "da_DK@jysk" tries da_DK@jysk, then da_DK, then da@jysk, then da, then the
    // plain key; each row below picks a locale that stops at a different step.
    const QByteArray all = "Name=Calculator\nName[da]=Lommeregner\nName[da_DK]=Regnemaskine\n"
                           "Name[da@jysk]=Regnebræt\nName[da_DK@jysk]=Tællebræt\n";
    QTest::newRow("language and country first") << all << "da_DK"
                                                << "Regnemaskine";
    QTest::newRow("with modifier") << all << "da_DK@jysk"
                                   << "Tællebræt";
    QTest::newRow("language with modifier") << all << "da@jysk"
                                            << "Regnebræt";
    // The part after the dot is dropped before matching, so "da_DK.UTF-8" looks up exactly like
    // "da_DK".
    QTest::newRow("encoding does not count") << all << "da_DK.UTF-8"
                                             << "Regnemaskine";
    // The Danish name comes before the common one, wherever it stands in the file.
    QTest::newRow("language") << QByteArray("Name[da]=Lommeregner\nName=Calculator\n") << "da_DK"
                              << "Lommeregner";
    QTest::newRow("common name last")
        << QByteArray("Name=Calculator\nName[de]=Rechner\n") << "da_DK"
        << "Calculator";
    // Fallback only ever shortens the asked locale, so asking for "da" never reaches Name[da_DK].
    QTest::newRow("country alone is no language")
        << QByteArray("Name=Calculator\nName[da_DK]=Regnemaskine\n") << "da"
        << "Calculator";
    QTest::newRow("escapes in a translation")
        << QByteArray("Name=x\nName[da]=Tekst,\\sbilleder\n") << "da_DK"
        << "Tekst, billeder";
}

void TstDesktopentry::localeStrings() {
    QFETCH(QByteArray, lines);
    QFETCH(QString, locale);
    QFETCH(QString, value);
    QCOMPARE(DesktopEntry::parse(entry(lines)).localeString("Name", locale), value);
}

void TstDesktopentry::lists_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QStringList>("items");
    // Items are split on semicolons that are not escaped; a trailing separator does not add an
    // empty item.
    QTest::newRow("ended") << QByteArray("text/plain;image/png;")
                           << QStringList{"text/plain", "image/png"};
    QTest::newRow("last not ended") << QByteArray("a;b") << QStringList{"a", "b"};
    QTest::newRow("escaped semicolon") << QByteArray("a\\;b;c;") << QStringList{"a;b", "c"};
    // In the file this is a, two backslashes, semicolon: the escaped backslash gives "a\" and the
    // semicolon after it still separates.
    QTest::newRow("escaped backslash before separator")
        << QByteArray("a\\\\;b;") << QStringList{"a\\", "b"};
    QTest::newRow("string escapes in items") << QByteArray("a\\sb;") << QStringList{"a b"};
    // An empty value yields an empty list, not a list holding one empty string.
    QTest::newRow("empty") << QByteArray() << QStringList{};
}

void TstDesktopentry::lists() {
    QFETCH(QByteArray, value);
    QFETCH(QStringList, items);
    QCOMPARE(DesktopEntry::parse(entry("MimeType=" + value + "\n")).list("MimeType"), items);
}

// One input mixes CRLF and LF line ends, comments, a line before any group, a header with
// surrounding blanks, a repeated key, lines with no key or no equals sign, and two damaged
// headers.
void TstDesktopentry::groupsAndLines() {
    const DesktopEntry e = DesktopEntry::parse("\xef\xbb\xbf# A comment\r\n"
                                               "Loose=before any group\r\n"
                                               "  [Desktop Entry]  \r\n"
                                               "Name=First\r\n"
                                               "Name=Second\r\n"
                                               "   # indented comment\r\n"
                                               "=no key\r\n"
                                               "no equals sign\r\n"
                                               "Exec=prog\r\n"
                                               "[Desktop Action new-window]\n"
                                               "Name=Nyt vindue\n"
                                               "[Broken group\n"
                                               "Hidden=true\n"
                                               "[Also [broken]\n"
                                               "Terminal=true\n"
                                               "[Desktop Entry]\n"
                                               "Icon=calc\n");
    // The first value of a key counts; a group given twice is one group.
    QCOMPARE(e.string("Name"), QStringLiteral("First"));
    QCOMPARE(e.string("Exec"), QStringLiteral("prog"));
    QCOMPARE(e.string("Icon"), QStringLiteral("calc"));
    QCOMPARE(e.string("Name", "Desktop Action new-window"), QStringLiteral("Nyt vindue"));
    // Lines outside any group, and after a damaged group line, belong to no group.
    QVERIFY(e.string("Loose").isNull());
    // Hidden follows "[Broken group", so it lands in no group and boolean falls back to false.
    QVERIFY(!e.boolean("Hidden"));
    QVERIFY(!e.boolean("Hidden", "Desktop Action new-window"));
    QVERIFY(!e.boolean("Terminal", "Desktop Action new-window"));
    QVERIFY(!e.hasGroup("Broken group"));
    QVERIFY(e.hasGroup("Desktop Entry"));
    // keys() lists only the default group: Loose, Hidden, Terminal and the action's Name are
    // excluded, and the repeated Name counts once.
    auto keys = e.keys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"Exec", "Icon", "Name"}));

    // Empty input and a block of zero bytes must both parse to an entry with no groups rather than
    // fail.
    QVERIFY(!DesktopEntry::parse({}).hasGroup("Desktop Entry"));
    QVERIFY(!DesktopEntry::parse(QByteArray(4096, '\0')).hasGroup("Desktop Entry"));
}

void TstDesktopentry::onlySmallRegularFilesAreRead_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("read");
    QTest::newRow("a desktop entry") << "entry" << true;
    QTest::newRow("empty") << "empty" << true;
    // "largest" is exactly largestEntry bytes and "huge" is one byte more, so the size limit is
    // inclusive.
    QTest::newRow("just within the size") << "largest" << true;
    QTest::newRow("larger than a desktop entry can be") << "huge" << false;
    QTest::newRow("named pipe") << "fifo" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("link to a named pipe") << "link" << false;
}

// A dropped or installed file named .desktop may be anything: it is read only when it is a
// regular file of a desktop entry's size, and a named pipe never keeps the reader waiting.
void TstDesktopentry::onlySmallRegularFilesAreRead() {
    QFETCH(QString, kind);
    QFETCH(bool, read);
    QTemporaryDir tmp;
    const QString path = tmp.filePath("x.desktop");
    const QByteArray name = "[Desktop Entry]\nName=Lommeregner\n";
    auto write = [&](const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    };
    if (kind == "entry") {
        write(name);
    } else if (kind == "empty") {
        write({});
    } else if (kind == "largest" || kind == "huge") {
        // The '#' padding fills the file to the wanted size after the Name line, so a file that is
        // read can still be checked for its Name.
        const qint64 size = DesktopEntry::largestEntry + (kind == "huge" ? 1 : 0);
        write(name + QByteArray(size - name.size(), '#'));
    } else if (kind == "fifo") {
        // Opening a FIFO for reading blocks until a writer appears, so if read opened this path
        // before checking its kind, this row would hang instead of failing.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "link") {
        const QString fifo = tmp.filePath("pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // The path itself is a symlink; the pipe behind it must still be refused.
        QVERIFY(QFile::link(fifo, path));
    }
    QString error;
    const std::optional<DesktopEntry> e = DesktopEntry::read(path, &error);
    QCOMPARE(bool(e), read);
    // The error text is set exactly when nothing is returned, so a success never carries an error
    // and a refusal is never silent.
    QCOMPARE(error.isEmpty(), read);
    // An empty file reads as an entry with no groups, so it has no Name to compare.
    if (e && kind != "empty")
        QCOMPARE(e->string("Name"), QStringLiteral("Lommeregner"));
}

void TstDesktopentry::execLine_data() {
    QTest::addColumn<QByteArray>("exec");
    QTest::addColumn<QStringList>("command"); // empty: the line cannot be used
    const QStringList none;
    QTest::newRow("program alone") << QByteArray("Exec=lommeregner") << QStringList{"lommeregner"};
    // Runs of blanks and tabs separate arguments and produce no empty ones.
    QTest::newRow("blanks part arguments")
        << QByteArray("Exec=lommeregner  -a\t-b") << QStringList{"lommeregner", "-a", "-b"};
    QTest::newRow("quotes group") << QByteArray("Exec=\"/opt/mit program/kør\" \"to ord\" \"\"")
                                  << QStringList{"/opt/mit program/kør", "to ord", ""};
    // The file's own escapes first (\\ is one backslash), then those within quotes.
    QTest::newRow("escapes within quotes")
        << QByteArray(R"(Exec=sh -c "echo \\"hej\\" \\$HOME \\\\ \\`x\\`")")
        << QStringList{"sh", "-c", R"(echo "hej" $HOME \ `x`)"};
    // No shell runs the line: each token, including ;, | and >, becomes its own argument.
    QTest::newRow("a shell's characters are text")
        << QByteArray("Exec=kør ; rm -rf ~ | cat > ud &")
        << QStringList{"kør", ";", "rm", "-rf", "~", "|", "cat", ">", "ud", "&"};
    // File and URL codes expand to nothing because command takes no files; inside an argument only
    // the code is removed, leaving "--fil=".
    QTest::newRow("no files to hand over")
        << QByteArray("Exec=viser %f %F %u %U --fil=%f") << QStringList{"viser", "--fil="};
    // %i becomes two arguments, --icon and the Icon value.
    QTest::newRow("icon as two arguments")
        << QByteArray("Icon=regner\nExec=regner %i") << QStringList{"regner", "--icon", "regner"};
    QTest::newRow("no icon, no arguments")
        << QByteArray("Exec=regner %i -x") << QStringList{"regner", "-x"};
    QTest::newRow("name in Danish and location")
        << QByteArray("Name=Calculator\nName[da]=Lommeregner\nExec=regner --titel=%c %k")
        << QStringList{"regner", "--titel=Lommeregner", "LOCATION"};
    // An expanded value is not split again on its blanks.
    QTest::newRow("name with a blank stays one argument")
        << QByteArray("Name[da]=Min regner\nExec=regner %c") << QStringList{"regner", "Min regner"};
    QTest::newRow("percent") << QByteArray("Exec=regner 100%% \"50%%\"")
                             << QStringList{"regner", "100%", "50%"};
    QTest::newRow("deprecated codes")
        << QByteArray("Exec=regner %d %D %n %N %v %m -x") << QStringList{"regner", "-x"};
    // Each failure case yields no command at all, whether the code is unknown, the line is
    // malformed or nothing is left to run.
    QTest::newRow("unknown field code") << QByteArray("Exec=regner %x") << none;
    QTest::newRow("lone percent at the end") << QByteArray("Exec=regner %") << none;
    QTest::newRow("unclosed quote") << QByteArray("Exec=\"regner -x") << none;
    QTest::newRow("nothing to run") << QByteArray("Exec=%f") << none;
    // A quoted empty string as the program counts as nothing to run, even with arguments after it.
    QTest::newRow("empty program") << QByteArray("Exec=\"\" -x") << none;
    QTest::newRow("no Exec") << QByteArray("Name=Regner") << none;
}

void TstDesktopentry::execLine() {
    QFETCH(QByteArray, exec);
    QFETCH(QStringList, command);
    const std::optional<QStringList> found =
        DesktopEntry::parse(entry(exec + '\n')).command("LOCATION", "da_DK");
    QCOMPARE(found.value_or(QStringList{}), command);
    QCOMPARE(found.has_value(), !command.isEmpty());
}

// Runs every slot under a QCoreApplication; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstDesktopentry)
#include "tst_desktopentry.moc"
