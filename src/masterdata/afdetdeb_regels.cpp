#include "masterdata/afdetdeb_regels.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/statement.h"
#include "platform/sys/paths.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringEncoder>
#include <algorithm>

namespace rix::masterdata
{

namespace
{

bool isDebiteur(Relatiesoort s)
{
    return s == Relatiesoort::Debiteur;
}

const RelatieKenmerken& kenmerken(Relatiesoort s)
{
    return RelatieKenmerken::van(s);
}

// The relations in number order with the fields `kolommen` (SQL expressions over d, the
// relation, a, its AanvDebp row, and l, its country), forward only.
rix::db::Statement leesRelaties(rix::db::Database& db, Relatiesoort soort, const QString& kolommen)
{
    const auto& k = kenmerken(soort);
    const QString nr = rix::db::Database::quoteName(k.nummerVeld);
    QString sql = QStringLiteral("SELECT d.%1, %2 FROM %3 d")
                      .arg(nr, kolommen, rix::db::Database::sqlTableName(k.tabel));
    if (kolommen.contains(QLatin1String("a.")))
        sql += QStringLiteral(" LEFT JOIN AanvDebp a ON a.DebiteurNummer = d.DebiteurNummer");
    if (kolommen.contains(QLatin1String("l.")))
        sql += QStringLiteral(" LEFT JOIN Landen l ON l.Kode = d.LandKodeA");
    sql += QStringLiteral(" ORDER BY d.%1").arg(nr);
    rix::db::Statement q(db, sql, k.tabel);
    q.exec();
    return q;
}

bool debiteurMetAanvDebp(rix::db::Database& db, Relatiesoort soort)
{
    return isDebiteur(soort) && db.TableExists(QStringLiteral("AanvDebp"));
}

bool inaktief(const QString& aktief)
{
    return aktief.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
}

qint64 geheelGetal(const QString& tekst)
{
    bool ok = false;
    const qint64 n = tekst.trimmed().toLongLong(&ok);
    if (!ok)
        throw rix::db::ConversionError(
            QStringLiteral("'%1' is not a valid integer value").arg(tekst));
    return n;
}

} // namespace

QStringList selectieOpItems()
{
    return {QStringLiteral("Nummer"), QStringLiteral("Postcode"), QStringLiteral("Zoekveld1"),
            QStringLiteral("Zoekveld2")};
}

SelectieOptie selectieOptie(Relatiesoort soort, SelectieOp op)
{
    const QString wie = isDebiteur(soort) ? QStringLiteral(" van de debiteur")
                                          : QStringLiteral(" van de Crediteur");
    switch (op) {
    case SelectieOp::Nummer:
        return {QStringLiteral("Nummer") + wie, QStringLiteral("1"), QStringLiteral("99999999"),
                false};
    case SelectieOp::Postcode:
        return {QStringLiteral("Postcode") + wie, QStringLiteral("0000 AA"),
                QStringLiteral("9999 ZZ"), false};
    case SelectieOp::Zoekveld1:
        return {QStringLiteral("Zoekveld1") + wie, QString(10, QLatin1Char(' ')),
                QStringLiteral("ZZZZZZZZZZ"), true};
    case SelectieOp::Zoekveld2:
        return {QStringLiteral("Zoekveld2") + wie, QString(10, QLatin1Char(' ')),
                QStringLiteral("ZZZZZZZZZZ"), true};
    }
    return {};
}

Selectiebereik::Selectiebereik(Relatiesoort soort, SelectieOp op, const QString& van,
                               const QString& tot)
    : soort_(soort), op_(op), van_(van), tot_(tot)
{
    if (op_ == SelectieOp::Nummer) {
        vanNummer_ = geheelGetal(van);
        totNummer_ = geheelGetal(tot);
    } else if (op_ != SelectieOp::Postcode) {
        van_ = van_.toUpper();
        tot_ = tot_.toUpper();
    }
}

bool Selectiebereik::past(const ExportRelatie& r) const
{
    if (isDebiteur(soort_) && inaktief(r.aktief))
        return false;
    switch (op_) {
    case SelectieOp::Nummer:
        return vanNummer_ <= r.nummer && r.nummer <= totNummer_;
    case SelectieOp::Postcode:
        // Character by character, letter case counting.
        return van_.compare(r.postkode, Qt::CaseSensitive) <= 0 &&
               r.postkode.compare(tot_, Qt::CaseSensitive) <= 0;
    case SelectieOp::Zoekveld1:
    case SelectieOp::Zoekveld2: {
        const QString sleutel =
            (op_ == SelectieOp::Zoekveld1 ? r.zoekveld1 : r.zoekveld2).toUpper();
        return sleutel.left(van_.size()).compare(van_) >= 0 &&
               sleutel.left(tot_.size()).compare(tot_) <= 0;
    }
    }
    return false;
}

bool Selectielijst::voegToe(const QString& nummer)
{
    const auto it = std::lower_bound(nummers_.begin(), nummers_.end(), nummer);
    if (it != nummers_.end() && *it == nummer)
        return false;
    nummers_.insert(it, nummer);
    return true;
}

bool Selectielijst::haalWeg(const QString& nummer)
{
    const auto it = std::lower_bound(nummers_.begin(), nummers_.end(), nummer);
    if (it == nummers_.end() || *it != nummer)
        return false;
    nummers_.erase(it);
    return true;
}

bool Selectielijst::bevat(const QString& nummer) const
{
    return std::binary_search(nummers_.begin(), nummers_.end(), nummer);
}

void Selectielijst::voegToe(QStringList nummers)
{
    std::sort(nummers.begin(), nummers.end());
    QStringList samen;
    samen.reserve(nummers_.size() + nummers.size());
    std::set_union(nummers_.begin(), nummers_.end(), nummers.begin(), nummers.end(),
                   std::back_inserter(samen));
    samen.erase(std::unique(samen.begin(), samen.end()), samen.end());
    nummers_ = std::move(samen);
}

void Selectielijst::haalWeg(QStringList nummers)
{
    std::sort(nummers.begin(), nummers.end());
    QStringList rest;
    rest.reserve(nummers_.size());
    std::set_difference(nummers_.begin(), nummers_.end(), nummers.begin(), nummers.end(),
                        std::back_inserter(rest));
    nummers_ = std::move(rest);
}

QString Selectielijst::aantalTekst() const
{
    return QString::number(aantal()) + QStringLiteral(" geselecteerd");
}

void pasSelectieToe(rix::db::Database& db, Relatiesoort soort, const Selectiebereik& bereik,
                    Selectielijst& lijst, bool erbij, const Voortgang& voortgang)
{
    const bool metAanv = debiteurMetAanvDebp(db, soort);
    const auto& k = kenmerken(soort);
    const int totaal = db.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM %1")
                                          .arg(rix::db::Database::sqlTableName(k.tabel)))
                           .toInt();
    rix::db::Statement q =
        leesRelaties(db, soort,
                     metAanv ? QStringLiteral("d.PostKode, d.Zoekveld1, d.Zoekveld2, "
                                              "a.Aktief")
                             : QStringLiteral("d.PostKode, d.Zoekveld1, d.Zoekveld2"));
    // Collected first: a range that cannot be read leaves the list as it was.
    QStringList getroffen;
    int gedaan = 0;
    ExportRelatie r;
    while (q.next()) {
        r.nummer = q.value(0).toInt();
        r.postkode = q.value(1).toString();
        r.zoekveld1 = q.value(2).toString();
        r.zoekveld2 = q.value(3).toString();
        r.aktief = metAanv ? q.value(4).toString() : QString();
        if (bereik.past(r))
            getroffen << QString::number(r.nummer);
        if (voortgang)
            voortgang(++gedaan, totaal);
    }
    if (erbij)
        lijst.voegToe(std::move(getroffen));
    else
        lijst.haalWeg(std::move(getroffen));
}

bool exporterenMogelijk(const Selectielijst& lijst, const QString& brief)
{
    return lijst.aantal() > 0 && !brief.isEmpty();
}

QString selectieBestand()
{
    return QDir(rix::sys::Paths::exportFolder()).filePath(QStringLiteral("SELECTIE.TXT"));
}

QString exportWaarde(Relatiesoort soort, const QString& waarde)
{
    const bool aanhalingsteken = waarde.contains(QLatin1Char('"'));
    // Creditor values stay bare unless they would break the line.
    if (!isDebiteur(soort) && !aanhalingsteken && !waarde.contains(QLatin1Char(';')) &&
        !waarde.contains(QLatin1Char('\r')) && !waarde.contains(QLatin1Char('\n')))
        return waarde;
    QString uit;
    uit.reserve(waarde.size() + 2);
    uit += QLatin1Char('"');
    if (aanhalingsteken)
        uit += QString(waarde).replace(QLatin1Char('"'), QLatin1String("\"\""));
    else
        uit += waarde;
    uit += QLatin1Char('"');
    return uit;
}

ExportResultaat schrijfSelectie(rix::db::Database& db, Relatiesoort soort,
                                const Selectielijst& lijst, const QString& pad)
{
    const bool metAanv = debiteurMetAanvDebp(db, soort);
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile bestand(pad);
    if (!bestand.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return ExportResultaat::InGebruik;

    struct Regel {
        QString tekst;
        bool aktief = true;
    };
    QHash<int, Regel> regels;
    regels.reserve(lijst.aantal());
    rix::db::Statement q =
        leesRelaties(db, soort,
                     QStringLiteral("d.Naam1, d.Adres1, d.PostKode, d.Woonplaats, l.Omschrijving") +
                         (metAanv ? QStringLiteral(", a.Aktief") : QString()));
    const QString scheiding = QStringLiteral(";");
    while (q.next()) {
        const int nummer = q.value(0).toInt();
        if (!lijst.bevat(QString::number(nummer)))
            continue;
        QString regel;
        for (int i = 1; i <= 5; ++i) {
            if (i > 1)
                regel += scheiding;
            regel += exportWaarde(soort, q.value(i).toString());
        }
        regels.insert(nummer, Regel{regel, !(metAanv && inaktief(q.value(6).toString()))});
    }

    QStringEncoder encoder("windows-1252");
    if (!encoder.isValid())
        encoder = QStringEncoder(QStringEncoder::Latin1);
    const QString kop = isDebiteur(soort)
                            ? QStringLiteral("\"Naam\";\"Adres\";\"PostKode\";\"Plaats\";\"Land\"")
                            : QStringLiteral("Naam;Adres;PostKode;Plaats;Land");
    QByteArray uit = encoder.encode(kop + QStringLiteral("\r\n"));
    for (const QString& nummer : lijst.nummers()) {
        const auto it = regels.constFind(nummer.toInt());
        if (it == regels.constEnd() || !it->aktief)
            continue;
        uit += encoder.encode(it->tekst + QStringLiteral("\r\n"));
    }
    if (bestand.write(uit) != uit.size() || !bestand.flush())
        throw rix::db::DatabaseError(bestand.errorString());
    bestand.close();
    return ExportResultaat::Geschreven;
}

QString inGebruikMelding()
{
    return QStringLiteral("Het uitvoerbestand voor uw selectie is in gebruik. Waarschijnlijk moet "
                          "u eerst uw tekstverwerker sluiten.");
}

QString briefNietGeopendMelding(const QString& brief)
{
    return QStringLiteral("De brief ") + brief + QStringLiteral(" kan niet worden geopend.");
}

} // namespace rix::masterdata
