// The shape of the source tree: includes point down only, every unit is in its guide, no type
// name is defined twice in one namespace, forms are global and other types in their folder's
// namespace; the captions the guides give are in the code.
//   platform/sys <- db <- ui <- report <- data <- dialogs <- subsystems <- app <- main.cpp
// A subsystem reaches another only through that subsystem's one public header.
#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace
{

const QStringList subsystemen = {"masterdata",     "entry",      "processing",      "reports",
                                 "followup",       "invoicing",  "clients/layouts", "clients/stock",
                                 "clients/offers", "maintenance"};

QString bronmap()
{
    return QStringLiteral(RIX_SOURCE_TREE);
}

// The folder of a path below src/ ("platform/db/table.h" -> "platform/db").
QString mapVan(const QString& pad)
{
    for (const QString& s : subsystemen)
        if (pad.startsWith(s + u'/'))
            return s;
    const QStringList delen = pad.split(u'/');
    if (delen.size() < 2)
        return QString();
    if (delen[0] == u"platform")
        return delen[0] + u'/' + delen[1];
    return delen[0];
}

int laag(const QString& map)
{
    static const QStringList lagen = {"platform/sys",    "platform/db", "platform/ui",
                                      "platform/report", "data",        "dialogs"};
    if (lagen.contains(map))
        return lagen.indexOf(map);
    if (subsystemen.contains(map))
        return 6;
    if (map == u"app")
        return 7;
    return 8; // main.cpp
}

// Why an include of `doel` from a file in `van` goes against the order; empty when it is fine.
QString overtreding(const QString& van, const QString& doel)
{
    const QString doelMap = mapVan(doel);
    if (doelMap.isEmpty() || doelMap == van)
        return QString();
    if (doelMap == u"app")
        return van == u"main" ? QString() : QStringLiteral("only main.cpp includes app");
    if (laag(doelMap) > laag(van))
        return QStringLiteral("includes a folder above it");
    if (laag(doelMap) == 6) {
        const QString publiek = doelMap + u'/' + doelMap.section(u'/', -1) + QStringLiteral(".h");
        if (doel != publiek)
            return QStringLiteral("a subsystem is reached through ") + publiek;
    }
    return QString();
}

TEST(Structuur, IncludesPointDownOnly)
{
    const QDir src(bronmap() + QStringLiteral("/src"));
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    int bestanden = 0;
    QDirIterator it(src.path(), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pad = src.relativeFilePath(it.next());
        const QString van = pad == u"main.cpp" ? QStringLiteral("main") : mapVan(pad);
        QFile f(it.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pad.toStdString();
        const QString tekst = QString::fromUtf8(f.readAll());
        ++bestanden;
        for (auto m = include.globalMatch(tekst); m.hasNext();) {
            const QString doel = m.next().captured(1);
            const QString fout = overtreding(van, doel);
            EXPECT_TRUE(fout.isEmpty()) << pad.toStdString() << " includes " << doel.toStdString()
                                        << ": " << fout.toStdString();
        }
    }
    EXPECT_GT(bestanden, 50);
}

// The check itself, on the cases that matter.
TEST(Structuur, IncludeOrderRules)
{
    struct Geval {
        const char* van;
        const char* doel;
        bool toegestaan;
    };
    for (const Geval& g : {
             Geval{"platform/db", "platform/sys/money.h", true},
             Geval{"platform/sys", "platform/db/table.h", false},
             Geval{"platform/ui", "data/hoofddm.h", false},
             Geval{"data", "dialogs/zknalg.h", false},
             Geval{"dialogs", "data/hoofddm.h", true},
             Geval{"dialogs", "masterdata/masterdata.h", false},
             Geval{"entry", "masterdata/masterdata.h", true},
             Geval{"entry", "masterdata/onddeb.h", false},
             Geval{"entry", "app/hoofdmenu.h", false},
             Geval{"app", "app/hoofdmenu.h", true},
             Geval{"app", "invoicing/invoicing.h", true},
             Geval{"app", "invoicing/ondart.h", false},
             Geval{"clients/stock", "clients/layouts/layouts.h", true},
             Geval{"main", "app/rix.h", true},
         })
        EXPECT_EQ(overtreding(QString::fromUtf8(g.van), QString::fromUtf8(g.doel)).isEmpty(),
                  g.toegestaan)
            << g.van << " -> " << g.doel;
}

// The text without comments, literals and preprocessor lines, which may hold braces or
// keywords that are no code.
QString alleenCode(const QString& tekst)
{
    QString uit;
    uit.reserve(tekst.size());
    bool regelBegin = true;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        const QChar volgende = i + 1 < tekst.size() ? tekst[i + 1] : QChar();
        if (c == u'/' && volgende == u'/') {
            while (i + 1 < tekst.size() && tekst[i + 1] != u'\n')
                ++i;
        } else if (c == u'/' && volgende == u'*') {
            const qsizetype eind = tekst.indexOf(QStringLiteral("*/"), i + 2);
            i = eind < 0 ? tekst.size() : eind + 1;
            uit += u' ';
        } else if (c == u'#' && regelBegin) {
            // A directive runs on over lines ending in a backslash.
            while (i + 1 < tekst.size() && (tekst[i + 1] != u'\n' || tekst[i] == u'\\'))
                ++i;
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && tekst[i - 1].isLetterOrNumber()))) {
            // A quote after a digit is a digit separator.
            while (i + 1 < tekst.size() && tekst[i + 1] != c)
                i += tekst[i + 1] == u'\\' ? 2 : 1;
            ++i;
            uit += QStringLiteral("\"\"");
        } else {
            uit += c;
        }
        if (c == u'\n')
            regelBegin = true;
        else if (!c.isSpace())
            regelBegin = false;
    }
    return uit;
}

// The types and aliases a header defines at namespace scope, with their namespace
// ("rix::entry::Naam", "::Naam" for the global namespace).
QStringList typenVan(const QString& tekst)
{
    static const QRegularExpression teken(
        QStringLiteral("\\bnamespace\\s+([\\w:]*)\\s*(?=\\{)"
                       "|\\b(?:class|struct|union|enum(?:\\s+class|\\s+struct)?)\\s+(\\w+)"
                       "(?:\\s+final)?\\s*(?=[:{])"
                       "|\\busing\\s+(\\w+)\\s*="
                       "|[{}]"));
    const QString code = alleenCode(tekst);
    QStringList uit;
    QStringList blokken; // per open brace: its namespace, or no name for any other block
    QString wachtendeNamespace;
    bool namespaceWacht = false;
    const auto opNamespaceNiveau = [&] {
        return std::all_of(blokken.cbegin(), blokken.cend(),
                           [](const QString& b) { return !b.isNull(); });
    };
    const auto volledigeNaam = [&](const QString& naam) {
        QString pad;
        for (const QString& b : blokken)
            if (!b.isEmpty())
                pad += QStringLiteral("::") + b;
        return pad + QStringLiteral("::") + naam;
    };
    for (auto it = teken.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString t = m.captured(0);
        if (t == u"{") {
            blokken << (namespaceWacht ? wachtendeNamespace : QString());
            namespaceWacht = false;
        } else if (t == u"}") {
            if (!blokken.isEmpty())
                blokken.removeLast();
        } else if (t.startsWith(u"namespace")) {
            // An anonymous namespace still is one namespace per header set.
            wachtendeNamespace =
                m.captured(1).isEmpty() ? QStringLiteral("(anoniem)") : m.captured(1);
            namespaceWacht = true;
        } else if (opNamespaceNiveau()) {
            if (!m.captured(2).isEmpty()) {
                // A definition has its body before the next semicolon; `enum class E : int;` does
                // not.
                const qsizetype body = code.indexOf(u'{', m.capturedEnd(0));
                const qsizetype puntkomma = code.indexOf(u';', m.capturedEnd(0));
                if (body >= 0 && (puntkomma < 0 || body < puntkomma))
                    uit << volledigeNaam(m.captured(2));
            } else if (!m.captured(3).isEmpty()) {
                uit << volledigeNaam(m.captured(3));
            }
        }
    }
    return uit;
}

// The free functions a header declares in the global namespace (outside every block).
QStringList globaleFunctiesVan(const QString& tekst)
{
    const QString code = alleenCode(tekst);
    QString buiten; // the text outside every brace, blocks reduced to their braces
    int diepte = 0;
    for (const QChar c : code) {
        if (c == u'{' && diepte++ == 0)
            buiten += c;
        else if (c == u'}' && --diepte == 0)
            buiten += c;
        else if (diepte == 0)
            buiten += c;
    }
    static const QRegularExpression scheiding(QStringLiteral("[;{}]"));
    static const QRegularExpression geenFunctie(QStringLiteral(
        "^(?:extern|class|struct|union|enum|using|typedef|template|namespace|friend|Q_)\\b"));
    static const QRegularExpression functie(
        QStringLiteral("^(?:(?:inline|static|constexpr|\\[\\[nodiscard\\]\\])\\s+)*"
                       "[\\w:<>,*&]+(?:\\s*[\\w:<>,*&]+)*?[\\s*&]+(\\w+)\\s*\\("));
    QStringList uit;
    for (const QString& deel : buiten.split(scheiding)) {
        const QString zin = deel.trimmed();
        if (zin.isEmpty() || geenFunctie.match(zin).hasMatch())
            continue;
        const QRegularExpressionMatch m = functie.match(zin);
        if (m.hasMatch())
            uit << m.captured(1);
    }
    return uit;
}

TEST(Structuur, NoTypeIsDefinedTwiceInOneNamespace)
{
    const QDir src(bronmap() + QStringLiteral("/src"));
    QMap<QString, QStringList> waar;
    QDirIterator it(src.path(), {"*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pad = src.relativeFilePath(it.next());
        QFile f(it.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pad.toStdString();
        for (const QString& naam : typenVan(QString::fromUtf8(f.readAll())))
            waar[naam] << pad;
    }
    EXPECT_GT(waar.size(), 100);
    for (auto i = waar.cbegin(); i != waar.cend(); ++i)
        EXPECT_EQ(i.value().size(), 1) << i.key().toStdString() << " in "
                                       << i.value().join(QStringLiteral(", ")).toStdString();
}

// Forms keep their Delphi names in the global namespace; every other type of a folder is in
// rix::<folder> ("clients/stock" -> rix::clients::stock). The headers listed are the ones not
// moved yet, each with its reason.
TEST(Structuur, FormsGlobalAndEveryOtherTypeInItsFolder)
{
    const QMap<QString, QString> nogNiet = {
        {"data/myerrors.h", "the program's refusal classes, named after the Delphi ones"},
    };
    static const QRegularExpression formNaam(QStringLiteral("^T[A-Z]"));
    QStringList mappen = subsystemen;
    mappen << QStringLiteral("data") << QStringLiteral("dialogs") << QStringLiteral("app");
    const QDir src(bronmap() + QStringLiteral("/src"));
    int bekeken = 0;
    for (const QString& map : mappen) {
        const QString eigen = QStringLiteral("::rix::") +
                              QString(map).replace(u'/', QStringLiteral("::")) +
                              QStringLiteral("::");
        QDirIterator it(src.filePath(map), {"*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pad = src.relativeFilePath(it.next());
            if (nogNiet.contains(pad))
                continue;
            QFile f(it.filePath());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pad.toStdString();
            for (const QString& naam : typenVan(QString::fromUtf8(f.readAll()))) {
                ++bekeken;
                const QString kort = naam.section(QStringLiteral("::"), -1);
                if (formNaam.match(kort).hasMatch())
                    EXPECT_EQ(naam, QStringLiteral("::") + kort)
                        << pad.toStdString() << ": a form stays in the global namespace";
                else
                    EXPECT_TRUE(naam.startsWith(eigen))
                        << pad.toStdString() << ": " << naam.toStdString() << " belongs in "
                        << eigen.chopped(2).toStdString();
            }
        }
    }
    EXPECT_GT(bekeken, 100);
}

// A free function is in its folder's namespace too: only forms and their program-wide variables
// stay global.
TEST(Structuur, NoFreeFunctionInTheGlobalNamespace)
{
    QStringList mappen = subsystemen;
    mappen << QStringLiteral("data") << QStringLiteral("dialogs") << QStringLiteral("app");
    const QDir src(bronmap() + QStringLiteral("/src"));
    for (const QString& map : mappen) {
        QDirIterator it(src.filePath(map), {"*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pad = src.relativeFilePath(it.next());
            QFile f(it.filePath());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pad.toStdString();
            for (const QString& naam : globaleFunctiesVan(QString::fromUtf8(f.readAll())))
                ADD_FAILURE() << pad.toStdString() << ": " << naam.toStdString()
                              << " belongs in its folder's namespace";
        }
    }
}

TEST(Structuur, GlobalFunctionScan)
{
    const QString tekst = QStringLiteral(R"(
#define MAAK(x) void x();
class TForm1 : public QWidget {
    void FormCreate();
};
extern TForm1* Form1;
namespace rix::entry {
QString Binnen(int a);
}
Q_DECLARE_METATYPE(rix::entry::Rij)
QDebug operator<<(QDebug d, const Rij& r);
// void InCommentaar();
QList<rix::ui::Column> Kolommen(const Lid& lid);
[[nodiscard]] inline bool Vrij(int a) { return a > 0; }
)");
    EXPECT_EQ(globaleFunctiesVan(tekst), (QStringList{"Kolommen", "Vrij"}));
}

// The scan itself, on the cases that matter.
TEST(Structuur, TypeDefinitionScan)
{
    const QString tekst = QStringLiteral(R"(
#define MAAK(x) struct x {};
class TVooruit;
enum class Soort : int;
// struct InCommentaar {};
/* class OokCommentaar {}; */
class TForm1 : public QWidget {
    struct Binnen {
        int a = '{';
    };
    using Intern = int;
};
namespace rix::entry {
using namespace rix::db;
struct Rij final {
    QString s = "}";
};
enum class Kant : int { Links, Rechts };
using Rijen = QList<Rij>;
inline void f()
{
    struct Lokaal {};
    int n = 1'000;
}
namespace {
struct Hulp {};
}
} // namespace rix::entry
struct Daarna {};
)");
    EXPECT_EQ(typenVan(tekst),
              (QStringList{"::TForm1", "::rix::entry::Rij", "::rix::entry::Kant",
                           "::rix::entry::Rijen", "::rix::entry::(anoniem)::Hulp", "::Daarna"}));
}

// The shared dialogs name their rules after the unit they serve ("zknalg" -> "zknalg_regels"),
// so a listing shows the dialog and its rules together.
TEST(Structuur, DialogsRulesBesideTheirUnit)
{
    const QDir dir(bronmap() + QStringLiteral("/src/dialogs"));
    // "invoerkopregels" is the header-and-lines frame, no rules unit
    static const QRegularExpression regels(QStringLiteral("(?:regel|_regels)$"));
    int gevonden = 0;
    for (const QFileInfo& f : dir.entryInfoList({"*.h"}, QDir::Files)) {
        const QString naam = f.completeBaseName();
        if (!regels.match(naam).hasMatch())
            continue;
        ++gevonden;
        EXPECT_TRUE(naam.endsWith(QStringLiteral("_regels")))
            << naam.toStdString() << ": rules are named <unit>_regels";
        EXPECT_TRUE(dir.exists(naam.section(u'_', 0, -2) + QStringLiteral(".h")))
            << naam.toStdString() << ": no unit of that name beside it";
    }
    EXPECT_GE(gevonden, 4);
}

// Each guide's index has a row for every unit of its folder.
TEST(Structuur, EveryUnitIsInItsGuide)
{
    ASSERT_TRUE(QDir(bronmap() + QStringLiteral("/src/dialogs")).exists());
    QStringList mappen = subsystemen;
    mappen.prepend(QStringLiteral("dialogs"));
    for (const QString& map : mappen) {
        const QDir dir(bronmap() + QStringLiteral("/src/") + map);
        if (!dir.exists())
            continue;
        QFile gids(bronmap() + QStringLiteral("/docs/") + map.section(u'/', -1) +
                   QStringLiteral(".md"));
        ASSERT_TRUE(gids.open(QIODevice::ReadOnly)) << gids.fileName().toStdString();
        QString rijen;
        for (const QString& regel : QString::fromUtf8(gids.readAll()).split(u'\n'))
            if (regel.startsWith(u'|'))
                rijen += regel + u'\n';
        QSet<QString> units;
        for (const QFileInfo& f : dir.entryInfoList({"*.h", "*.cpp"}, QDir::Files))
            units.insert(f.completeBaseName());
        for (const QString& unit : units)
            EXPECT_TRUE(rijen.contains(u'`' + unit + u'`'))
                << "docs for " << map.toStdString() << " lack " << unit.toStdString();
    }
}

// Each caption in a guide's index is in its unit or in a unit its row names; "... x" stands
// for the first caption with its end changed, so only x has to be there.
TEST(Structuur, EveryCaptionOfAGuideIsInItsUnits)
{
    static const QRegularExpression genoemd(QStringLiteral("`([\\w]+)"));
    static const QRegularExpression aanhaling(QStringLiteral("\"([^\"]*)\""));
    QStringList mappen = subsystemen;
    mappen.prepend(QStringLiteral("dialogs"));
    int captions = 0;
    for (const QString& map : mappen) {
        const QDir dir(bronmap() + QStringLiteral("/src/") + map);
        if (!dir.exists())
            continue;
        QFile gids(bronmap() + QStringLiteral("/docs/") + map.section(u'/', -1) +
                   QStringLiteral(".md"));
        ASSERT_TRUE(gids.open(QIODevice::ReadOnly)) << gids.fileName().toStdString();
        qsizetype kolom = -1;
        for (const QString& regel : QString::fromUtf8(gids.readAll()).split(u'\n')) {
            if (!regel.startsWith(u'|'))
                continue;
            const QStringList cellen = regel.trimmed().split(u'|');
            if (cellen.contains(QStringLiteral(" Caption "))) {
                kolom = cellen.indexOf(QStringLiteral(" Caption "));
                continue;
            }
            if (kolom < 0 || kolom >= cellen.size())
                continue;
            QString code;
            for (auto m = genoemd.globalMatch(regel); m.hasNext();) {
                const QString unit = m.next().captured(1);
                for (const QString& ext : {QStringLiteral(".h"), QStringLiteral(".cpp")}) {
                    QFile f(dir.filePath(unit + ext));
                    if (f.open(QIODevice::ReadOnly))
                        code += QString::fromUtf8(f.readAll());
                }
            }
            for (auto m = aanhaling.globalMatch(cellen[kolom]); m.hasNext();) {
                QString caption = m.next().captured(1);
                if (caption.startsWith(QStringLiteral("... ")))
                    caption.remove(0, 4);
                ++captions;
                EXPECT_TRUE(code.contains(caption))
                    << "docs for " << map.toStdString() << ": " << cellen[1].trimmed().toStdString()
                    << " has no \"" << caption.toStdString() << '"';
            }
        }
    }
    EXPECT_GT(captions, 50);
}

} // namespace
