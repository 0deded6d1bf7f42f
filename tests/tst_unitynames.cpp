#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

// A unity unit compiles several sources as one file: their anonymous namespaces are one namespace
// and their file scopes one scope. Two sources of a unit that keep the same name to themselves
// clash, or, worse, overload each other without a word. CMake decides which sources share a unit,
// and a new source shifts its batches; so no two sources that may share one keep one name. CMake
// lists them, by program, in unity-sources.txt.
namespace {

const QString Tree = QStringLiteral(KESTOVAN_TEST_DATA "/../..");
const QString Manifest = QStringLiteral(KESTOVAN_BINARY_DIR "/unity-sources.txt");

enum class Scope { File, Named, Anonymous, Block };

bool isIdentifier(const QString &token)
{
    return !token.isEmpty() && (token.at(0).isLetter() || token.at(0) == QLatin1Char('_'));
}

// The code's tokens, without comments and preprocessor lines; a literal is one token of its own.
QStringList tokensOf(const QString &text)
{
    static const QRegularExpression rawString(QStringLiteral("\\GR\"([^(\\s]*)\\("));
    QStringList tokens;
    const qsizetype size = text.size();
    bool lineStart = true;
    qsizetype i = 0;
    while (i < size) {
        const QChar c = text.at(i);
        const QStringView two = QStringView(text).mid(i, 2);
        if (c == QLatin1Char('\n') || c.isSpace()) {
            lineStart = lineStart || c == QLatin1Char('\n');
            ++i;
        } else if (lineStart && c == QLatin1Char('#')) {
            while (i < size && !(text.at(i) == QLatin1Char('\n') && text.at(i - 1) != QLatin1Char('\\')))
                ++i;
        } else if (two == QLatin1String("//")) {
            i = text.indexOf(QLatin1Char('\n'), i);
            i = i < 0 ? size : i;
        } else if (two == QLatin1String("/*")) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? size : end + 2;
        } else if (const QRegularExpressionMatch raw = two == QLatin1String("R\"") ? rawString.match(text, i)
                                                                                  : QRegularExpressionMatch();
                   raw.hasMatch()) {
            const QString end = ')' + raw.captured(1) + '"';
            const qsizetype at = text.indexOf(end, raw.capturedEnd());
            i = at < 0 ? size : at + end.size();
            tokens << QStringLiteral("\"\"");
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            qsizetype j = i + 1;
            while (j < size && text.at(j) != c)
                j += text.at(j) == QLatin1Char('\\') ? 2 : 1;
            i = j + 1;
            tokens << QString(2, c);
        } else if (isIdentifier(QString(c)) || c.isDigit()) {
            // Numbers with their suffixes and digit separators, as one token.
            qsizetype j = i + 1;
            while (j < size && (text.at(j).isLetterOrNumber() || text.at(j) == QLatin1Char('_')
                                || (c.isDigit() && (text.at(j) == QLatin1Char('.') || text.at(j) == QLatin1Char('\'')))))
                ++j;
            tokens << text.mid(i, j - i);
            i = j;
        } else {
            const bool pair = two == QLatin1String("::") || two == QLatin1String("[[") || two == QLatin1String("]]");
            tokens << text.mid(i, pair ? 2 : 1);
            i += pair ? 2 : 1;
        }
        lineStart = lineStart && (c == QLatin1Char('\n') || c.isSpace());
    }
    return tokens;
}

// Skips the tokens from an opening bracket at 'at' to its closing one; the index after it.
qsizetype afterBrackets(const QStringList &tokens, qsizetype at, const QString &open, const QString &close)
{
    int depth = 0;
    for (qsizetype i = at; i < tokens.size(); ++i) {
        if (tokens.at(i) == open)
            ++depth;
        else if (tokens.at(i) == close && --depth == 0)
            return i + 1;
    }
    return tokens.size();
}

// The declaration without what precedes its type: attributes, a template head, a call of a macro
// such as Q_DECLARE_METATYPE(T), and specifiers, of which "static" is reported.
QStringList withoutPrefixes(QStringList tokens, bool *isStatic)
{
    static const QRegularExpression macro(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    static const QSet<QString> specifiers{"static", "inline", "constexpr", "const", "thread_local"};
    for (;;) {
        const QString first = tokens.value(0);
        qsizetype skip = 0;
        if (first == QLatin1String("[["))
            skip = tokens.indexOf(QStringLiteral("]]")) + 1;
        else if (first == QLatin1String("template") && tokens.value(1) == QLatin1String("<"))
            skip = afterBrackets(tokens, 1, QStringLiteral("<"), QStringLiteral(">"));
        else if (macro.match(first).hasMatch() && tokens.value(1) == QLatin1String("("))
            skip = afterBrackets(tokens, 1, QStringLiteral("("), QStringLiteral(")"));
        else if (specifiers.contains(first))
            skip = 1;
        if (skip <= 0)
            return tokens;
        *isStatic = *isStatic || first == QLatin1String("static");
        tokens = tokens.mid(skip);
    }
}

// The name a declaration at namespace scope gives, if it gives one.
QString declaredName(const QStringList &tokens)
{
    static const QSet<QString> classKeys{"class", "struct", "union", "namespace"};
    static const QSet<QString> ends{"=", "(", "{", "[", ";"};
    const QString first = tokens.value(0);
    if (classKeys.contains(first))
        return isIdentifier(tokens.value(1)) ? tokens.at(1) : QString();
    if (first == QLatin1String("enum")) {
        const bool scoped = tokens.value(1) == QLatin1String("class") || tokens.value(1) == QLatin1String("struct");
        const QString name = tokens.value(scoped ? 2 : 1);
        return isIdentifier(name) ? name : QString();
    }
    if (first == QLatin1String("using"))
        return tokens.value(2) == QLatin1String("=") ? tokens.value(1) : QString();
    if (first == QLatin1String("typedef"))
        return tokens.size() > 2 ? tokens.at(tokens.size() - 2) : QString();
    // A function or a variable: the name before the first of these outside template arguments. A
    // name after "::" is a member, declared in a header.
    int angles = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString &token = tokens.at(i);
        if (token == QLatin1String("<"))
            ++angles;
        else if (token == QLatin1String(">"))
            angles = qMax(0, angles - 1);
        else if (angles == 0 && ends.contains(token)) {
            const QString name = tokens.value(i - 1);
            const QString before = tokens.value(i - 2);
            const bool member = before == QLatin1String("::") || before == QLatin1String("operator");
            return isIdentifier(name) && name != QLatin1String("operator") && !member ? name : QString();
        }
    }
    return QString();
}

// The enumerators of an unscoped enumeration whose body opens at 'at'.
QStringList enumerators(const QStringList &tokens, qsizetype at)
{
    QStringList names;
    int depth = 0;
    bool expectName = true;
    for (qsizetype i = at + 1; i < tokens.size(); ++i) {
        const QString &token = tokens.at(i);
        if (token == QLatin1String("(") || token == QLatin1String("{"))
            ++depth;
        else if ((token == QLatin1String(")") || token == QLatin1String("}")) && depth-- == 0)
            break;
        else if (depth == 0 && token == QLatin1String(","))
            expectName = true;
        else if (depth == 0 && expectName && isIdentifier(token)) {
            names << token;
            expectName = false;
        }
    }
    return names;
}

// What the statement that ends at the token 'at' ("{" or ";") declares for its file alone.
QStringList ownNamesOf(const QStringList &statement, Scope scope, const QStringList &tokens, qsizetype at)
{
    bool isStatic = false;
    const QStringList declaration = withoutPrefixes(statement, &isStatic);
    if (scope != Scope::Anonymous && !isStatic)
        return {};
    QStringList names;
    if (const QString name = declaredName(declaration + QStringList{tokens.at(at)}); !name.isEmpty())
        names << name;
    const bool unscopedEnum = declaration.value(0) == QLatin1String("enum") && declaration.value(1) != QLatin1String("class")
        && declaration.value(1) != QLatin1String("struct");
    if (unscopedEnum && tokens.at(at) == QLatin1String("{"))
        names << enumerators(tokens, at);
    return names;
}

// The names a source keeps to itself: those its anonymous namespaces declare at their top, and
// those it declares static at namespace scope.
QSet<QString> ownNames(const QString &text)
{
    const QStringList tokens = tokensOf(text);
    QSet<QString> names;
    QList<Scope> scopes{Scope::File};
    QStringList statement;
    // After the body of a class or an initialiser, up to the ";" of its statement.
    bool skipping = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString &token = tokens.at(i);
        const Scope scope = scopes.last();
        if (scope != Scope::Block && token == QLatin1String("namespace")) {
            qsizetype open = i + 1;
            while (isIdentifier(tokens.value(open)) || tokens.value(open) == QLatin1String("::"))
                ++open;
            if (tokens.value(open) == QLatin1String("{")) {
                if (scope == Scope::Anonymous && open > i + 1)
                    names.insert(tokens.at(i + 1));
                scopes << (open == i + 1 ? Scope::Anonymous : Scope::Named);
                statement.clear();
                skipping = false;
                i = open;
                continue;
            }
        }
        if (token == QLatin1String("{")) {
            if (scope != Scope::Block && !skipping) {
                const QStringList found = ownNamesOf(statement, scope, tokens, i);
                names.unite(QSet<QString>(found.cbegin(), found.cend()));
                skipping = true;
            }
            scopes << Scope::Block;
        } else if (token == QLatin1String("}")) {
            if (scopes.size() > 1)
                scopes.removeLast();
            statement.clear();
            skipping = tokens.value(i + 1) == QLatin1String(";") || tokens.value(i + 1) == QLatin1String(",");
        } else if (scope != Scope::Block && token == QLatin1String(";")) {
            if (!skipping) {
                const QStringList found = ownNamesOf(statement, scope, tokens, i);
                names.unite(QSet<QString>(found.cbegin(), found.cend()));
            }
            statement.clear();
            skipping = false;
        } else if (scope != Scope::Block && !skipping) {
            statement << token;
        }
    }
    return names;
}

// Every name that two sources of one program keep to themselves, one line each. The manifest
// holds lines "program path", the path from root.
QStringList check(const QString &root, const QString &manifestPath)
{
    QFile manifest(manifestPath);
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text))
        return {manifestPath + ": cannot be read"};
    QStringList problems;
    QMap<QString, QMap<QString, QStringList>> keptBy;  // program -> name -> sources
    while (!manifest.atEnd()) {
        const QString line = QString::fromUtf8(manifest.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        const QString program = line.section(' ', 0, 0);
        const QString path = line.section(' ', 1);
        QFile source(root + '/' + path);
        if (!source.open(QIODevice::ReadOnly)) {
            problems << path + ": cannot be read";
            continue;
        }
        for (const QString &name : ownNames(QString::fromUtf8(source.readAll())))
            keptBy[program][name] << path;
    }
    for (auto program = keptBy.cbegin(); program != keptBy.cend(); ++program) {
        for (auto name = program->cbegin(); name != program->cend(); ++name) {
            if (name->size() > 1)
                problems << QString("%1: %2 is kept by %3").arg(program.key(), name.key(), name->join(", "));
        }
    }
    problems.sort();
    return problems;
}

QStringList sortedNames(const QSet<QString> &names)
{
    QStringList list(names.cbegin(), names.cend());
    list.sort();
    return list;
}

} // namespace

class TestUnityNames : public QObject
{
    Q_OBJECT

private slots:
    void testOwnNamesAreFound_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("functions and constants of an anonymous namespace")
            << "namespace {\nconst int Limit = 3;\nconst QSize Size(400, 400);\nQString timeText(const QDateTime &time)\n"
               "{\n    const int inside = 1;\n    return {};\n}\nvoid declaredFirst();\n}\n"
            << QStringList{"Limit", "Size", "declaredFirst", "timeText"};
        QTest::newRow("types, enumerators and aliases")
            << "namespace {\nclass Reader : public QObject\n{\n    int member = 0;\n};\nstruct Row;\n"
               "enum Page { First = 0, Second = (1 << 2) };\nenum class Mode { Plain, Rich };\n"
               "using Rows = QList<Row>;\nusing std::swap;\nnamespace detail {\nint hidden;\n}\n}\n"
            << QStringList{"First", "Mode", "Page", "Reader", "Row", "Rows", "Second", "detail"};
        QTest::newRow("templates, attributes, arrays and initialisers")
            << "namespace {\ntemplate <typename T, int N = 2>\nT *child(QObject *object) { return nullptr; }\n"
               "[[maybe_unused]] const char *const Texts[] = {\"a\", \"b\"};\n"
               "const auto sorted = [](QStringList list) { list.sort(); return list; };\n"
               "const QMap<QString, std::pair<int, int>> table{{\"x\", {1, 2}}};\nint after;\n}\n"
            << QStringList{"Texts", "after", "child", "sorted", "table"};
        QTest::newRow("static at namespace scope; members and locals are not a file's own")
            << "static void load()\n{\n    static int local = 0;\n}\nnamespace Tools {\nstatic int count = 0;\nint shared();\n}\n"
               "template <typename T>\nstatic bool assign(T &member) { return true; }\n"
               "void Sync::plain() {}\nconst QByteArray Sync::c_prefix(\"x\");\nint global = 0;\n"
            << QStringList{"assign", "count", "load"};
        QTest::newRow("comments, literals and preprocessor lines hold no declarations")
            << "// namespace { int a; }\n/* namespace {\nint b; } */\n#define HIDE namespace { \\\n int c; }\n"
               "namespace {\nconst char *text = \"} int d; {\";\nconst QString raw = R\"x(}\";\n)x\";\nconst char brace = '}';\n"
               "bool operator==(const Row &a, const Row &b) { return true; }\nQ_DECLARE_SOMETHING(Row)\nint e = 1'000;\n}\n"
            << QStringList{"brace", "e", "raw", "text"};
    }

    void testOwnNamesAreFound()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, names);
        QCOMPARE(sortedNames(ownNames(code)), names);
    }

    void testCheckNamesWhatTwoSourcesOfAProgramShare()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto write = [&dir](const QString &name, const QByteArray &text) {
            QFile file(dir.filePath(name));
            return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
        };
        QVERIFY(write("a.cpp", "namespace {\nQString translated(const QVariant &text);\nint only;\n}\n"));
        QVERIFY(write("b.cpp", "namespace {\nQString translated(const char *text);\n}\n"));
        QVERIFY(write("c.cpp", "static int only = 0;\n"));
        QVERIFY(write("unity-sources.txt", "core a.cpp\ncore b.cpp\ntests c.cpp\ncore gone.cpp\n"));
        QCOMPARE(check(dir.path(), dir.filePath("unity-sources.txt")),
                 (QStringList{"core: translated is kept by a.cpp, b.cpp", "gone.cpp: cannot be read"}));
    }

    // The tests of a folder are one program, which runs the test it is started as.
    void testProgramStartedAsNoTestSaysSo()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString stranger = dir.filePath("tst_nosuch");
        QVERIFY(QFile::link(QCoreApplication::applicationFilePath(), stranger));
        QProcess program;
        program.start(stranger, {});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 2);
        const QString said = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(said.startsWith("There is no test named tst_nosuch. ") && said.contains(" tst_unitynames"), qPrintable(said));
    }

    void testSourcesKeepTheirNamesApart()
    {
        QFile manifest(Manifest);
        QVERIFY(manifest.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString listed = QString::fromUtf8(manifest.readAll());
        QVERIFY(listed.contains(QLatin1String("kestovancore src/window/monitorlist.cpp\n")));
        QVERIFY(listed.contains(QLatin1String("unitynames_tests tests/tst_unitynames.cpp\n")));
        const QStringList problems = check(Tree, Manifest);
        // One line each: a test message would be cut short.
        for (const QString &problem : problems)
            qWarning().noquote() << problem;
        QVERIFY2(problems.isEmpty(), "see the warnings above");
    }
};

QTEST_GUILESS_MAIN(TestUnityNames)
#include "tst_unitynames.moc"
