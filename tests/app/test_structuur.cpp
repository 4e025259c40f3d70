// The shape of the source tree: includes point down only, and every unit is in its guide.
//   platform/sys <- db <- ui <- report <- data <- dialogs <- subsystems <- app <- main.cpp
// A subsystem reaches another only through that subsystem's one public header.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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
        QFile gids(bronmap() + QStringLiteral("/docs/") + QString(map).replace(u'/', u'-') +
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

} // namespace
