/*
 * Copies a company's folder to another number and gives the copy a row in the register. kopieer
 * fills a staging folder first, so a file that fails to copy leaves the target as it was. It then
 * claims the target, moves an existing folder aside and renames the staging folder into place; the
 * register row comes last, through VoegBedrijfToe. The failures it detects leave as KopieFout,
 * with a text for the user.
 */
#include "maintenance/kopbedr_regels.h"

#include "data/bedrijfsgebruik.h"
#include "data/bedrijfsmappen.h"
#include "data/bedrijfsregister.h"
#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace rix::maintenance
{

namespace
{

// Journal and lock files belong to the source database in use, not to a copy of it, so they are
// left out.
bool zijbestand(const QString& naam)
{
    return naam.endsWith(QLatin1String("-wal")) || naam.endsWith(QLatin1String("-shm")) ||
           naam.endsWith(QLatin1String("-journal")) || naam == QLatin1String("rix.lock") ||
           naam == QLatin1String(rix::db::Database::LockFileName);
}

// Takes the files directly in the folder, not those in subfolders. kopieer and aantalBestanden
// share this list, so the count matches the number of stap calls in a full copy.
QFileInfoList bronBestanden(const QString& map)
{
    QFileInfoList lijst;
    for (const QFileInfo& f : QDir(map).entryInfoList(QDir::Files, QDir::Name))
        if (!f.isSymLink() && !zijbestand(f.fileName()))
            lijst << f;
    return lijst;
}

QString mislukt(const QString& reden)
{
    return rix::data::bedrijfsteksten::AanmakenMislukt + u'\r' + reden;
}

} // namespace

QString BestaandBedrijfVraag(int doel, int eigen)
{
    return QStringLiteral("Bedrijfnummer %1 is een bestaand bedrijf!\rWilt de gegevens van "
                          "bedrijf %2 naar bedrijf %1 kopiëren?")
        .arg(doel)
        .arg(eigen);
}

int bedrijfsnummerUit(const QString& tekst)
{
    // The pattern comes before toInt because toInt also takes a sign: "+5" must give 0. " 03 "
    // gives 3; "0", "2.5" and "99999999999" (too large for an int) give 0.
    static const QRegularExpression cijfers(QStringLiteral("^[0-9]+$"));
    const QString t = tekst.trimmed();
    if (!cijfers.match(t).hasMatch())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n >= 1 ? n : 0;
}

KopieFout::KopieFout(QString melding)
    : std::runtime_error(melding.toStdString()), melding_(std::move(melding))
{
}

// Copies the row bron stands on, so the caller must have located it. Fields are matched by name,
// and one that doel lacks is skipped. Nummer becomes the new number and a Naam of "Bakkerij"
// becomes "Bakkerij (kopie)".
void VoegBedrijfToe(rix::db::Table& doel, rix::db::Table& bron, int nummer)
{
    doel.Append();
    try {
        for (int i = 0; i < bron.FieldCount(); ++i) {
            const rix::db::Field* van = bron.FieldAt(i);
            rix::db::Field* naar = doel.FindField(van->FieldName());
            if (!naar)
                continue;
            if (van->FieldName().compare(QLatin1String("Nummer"), Qt::CaseInsensitive) == 0)
                naar->SetValue(nummer);
            else if (van->FieldName().compare(QLatin1String("Naam"), Qt::CaseInsensitive) == 0)
                naar->SetValue(van->Value().toString() + QStringLiteral(" (kopie)"));
            else
                naar->SetValue(van->Value());
        }
        doel.Post();
    } catch (...) {
        // Drops the half-filled record, so the caller's table is not left in the middle of an
        // append.
        doel.Cancel();
        throw;
    }
}

BedrijfKopieren::BedrijfKopieren(QString dataMap) : data_(QDir::cleanPath(std::move(dataMap))) {}

bool BedrijfKopieren::doelBestaat(int doel) const
{
    return QFileInfo(QDir(data_).filePath(QString::number(doel))).isDir();
}

int BedrijfKopieren::aantalBestanden(int bron) const
{
    return int(bronBestanden(QDir(data_).filePath(QString::number(bron))).size());
}

void BedrijfKopieren::kopieer(int bron, int doel, rix::db::Table& registerTabel,
                              const std::function<void()>& stap) const
{
    // Checked before anything on disk is touched, as the message promises.
    if (rix::db::Backend::onServer())
        throw KopieFout(QStringLiteral("Een bedrijf op de databaseserver kan hier nog niet "
                                       "worden gekopieerd; er is niets gewijzigd."));
    const QDir data(data_);
    const QString bronMap = data.filePath(QString::number(bron));
    const QString doelMap = data.filePath(QString::number(doel));
    // Lies in the data folder beside the target, so the final rename moves no file contents. For
    // 2001 it is ".nieuw-2001", which doelBestaat does not take for a company; what an interrupted
    // run left there is removed first.
    const QString staging = data.filePath(QStringLiteral(".nieuw-") + QString::number(doel));
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging))
        throw KopieFout(mislukt(staging));
    const auto opruimen = [&staging] { QDir(staging).removeRecursively(); };

    for (const QFileInfo& f : bronBestanden(bronMap)) {
        const QString naar = QDir(staging).filePath(f.fileName());
        QString fout;
        bool ok = false;
        if (rix::data::isDatabaseFile(f.filePath()))
            ok = rix::data::copyDatabaseFile(f.filePath(), naar, &fout);
        else {
            QFile van(f.filePath());
            ok = van.copy(naar);
            fout = van.errorString();
        }
        if (!ok) {
            opruimen();
            throw KopieFout(mislukt(f.fileName() + QStringLiteral(": ") + fout));
        }
        if (stap)
            stap();
    }

    // Read before the rename, after which the folder exists in either case; the clean-up at the
    // end depends on it.
    const bool bestond = doelBestaat(doel);
    {
        // an existing target is replaced only while no program has it open
        std::unique_ptr<rix::data::CompanyUse> gebruik = rix::data::makeCompanyUse(data_);
        // Held until the end of this block, so it covers both moving the old folder aside and
        // putting the new one in place.
        std::unique_ptr<rix::data::CompanyMark> claim = gebruik->claimExclusive(doel);
        if (!claim) {
            opruimen();
            throw KopieFout(QStringLiteral("Bedrijf %1 is in gebruik in een ander RIX-programma; "
                                           "er is niets gekopieerd.")
                                .arg(doel));
        }
        if (bestond) {
            const QString herstel =
                QDir(rix::sys::Paths::backupFolder()).filePath(QStringLiteral("Herstel"));
            const QString bewaard = QDir(herstel).filePath(
                QString::number(doel) +
                rix::sys::Clock::now().toString(QStringLiteral("-yyyyMMdd-HHmmss")));
            // The order counts: the old folder is moved only once Herstel exists and the name is
            // free. Company 2001 ends up as, say, "2001-20260314-101500".
            if (!QDir().mkpath(herstel) || QFileInfo::exists(bewaard) ||
                !QDir().rename(doelMap, bewaard)) {
                opruimen();
                throw KopieFout(mislukt(QStringLiteral("Bedrijf %1 kon niet opzij worden gezet "
                                                       "naar ")
                                            .arg(doel) +
                                        bewaard));
            }
        }
        // The target appears with its files in one step; the name is free because an existing
        // folder was moved aside above.
        if (!QDir().rename(staging, doelMap)) {
            opruimen();
            throw KopieFout(mislukt(doelMap));
        }
    }

    registerTabel.Refresh();
    // A number already registered keeps its row unchanged, including its name.
    if (registerTabel.Locate(QStringLiteral("Nummer"), doel))
        return;
    try {
        // A second table on the same register: the source row must stay current here while
        // registerTabel appends.
        rix::db::Table bronRij(registerTabel.GetDatabase(), QStringLiteral("bdrksn"));
        bronRij.Open();
        if (!bronRij.Locate(QStringLiteral("Nummer"), bron))
            throw std::runtime_error("bedrijf " + std::to_string(bron) +
                                     " staat niet in het register");
        VoegBedrijfToe(registerTabel, bronRij, doel);
    } catch (const std::exception& e) {
        // Without a register row a new company's folder is removed again; where a company already
        // stood, the new folder stays and the earlier one remains in Herstel.
        if (!bestond)
            QDir(doelMap).removeRecursively();
        throw KopieFout(QStringLiteral("Bedrijf %1 kon niet in het bedrijvenregister worden "
                                       "opgenomen.\r")
                            .arg(doel) +
                        QString::fromUtf8(e.what()));
    }
}

} // namespace rix::maintenance
