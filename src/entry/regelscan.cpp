/*
 * Reads the lines of a booking by position and turns the first offence into a refusal with line,
 * column and text. ScanRegels applies a table of checks to the lines' own values, while
 * ControleerFakturen sets each relation line against the open items of one side. Both read through
 * RegelLezer, so the line component's cursor stays where it is. VolgnrInGebruik stands apart and
 * asks the database about the booking number.
 */
#include "entry/regelscan.h"

#include "entry/faktuurovername.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/sys/formats.h"

#include <QHash>

namespace rix::entry
{

using rix::db::DataSet;

QString TotaalTekst(rix::sys::Money bedrag)
{
    return rix::sys::formatPrintf(QStringLiteral("%12.2f"), bedrag.toDouble());
}

bool Gevuld(const QVariant& waarde)
{
    if (waarde.isNull())
        return false;
    // a save asks this of every line several times: text and numbers are read in place
    switch (waarde.typeId()) {
    case QMetaType::QString:
        for (const QChar c : *static_cast<const QString*>(waarde.constData()))
            if (!c.isSpace())
                return true;
        return false;
    // A number is filled even when it is 0; callers for whom 0 means none test that themselves.
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return true;
    default:
        return !waarde.toString().trimmed().isEmpty();
    }
}

namespace
{

// Walks the lines by position, reading their buffered values.
class RegelLezer
{
public:
    // The count is taken once, so no lines may be added or removed while a reader is in use.
    explicit RegelLezer(DataSet& regels) : regels_(regels), aantal_(regels.RecordCount()) {}
    int Aantal() const { return aantal_; }
    RegelWaarde Regel(int n)
    {
        // The returned function uses this reader's index cache and must not outlive it. Each field
        // name is resolved once and its index reused for the other lines.
        return [this, n](const QString& veld) {
            auto it = index_.constFind(veld);
            if (it == index_.constEnd())
                it = index_.insert(veld, regels_.FieldByName(veld)->Index());
            return regels_.ValueAt(n, *it);
        };
    }

private:
    DataSet& regels_;
    int aantal_;
    QHash<QString, int> index_;
};

} // namespace

std::optional<ScanWeigering> ScanRegels(DataSet& regels, const QList<RegelControle>& controles)
{
    RegelLezer lezer(regels);
    for (const RegelControle& c : controles)
        for (int n = 1; n <= lezer.Aantal(); ++n)
            if (c.fout(lezer.Regel(n)))
                return ScanWeigering{n, c.kolom, c.tekst.arg(n) + KanNietOpslaan};
    return std::nullopt;
}

PassUitkomst ControleerFakturen(rix::db::Database& db, DataSet& regels, const FaktuurPass& pass)
{
    PassUitkomst uit;
    RegelLezer lezer(regels);
    OpenPostZoeker zoeker(db, pass.zijde);
    for (int n = 1; n <= lezer.Aantal(); ++n) {
        const RegelWaarde regel = lezer.Regel(n);
        const QVariant relatie = regel(pass.relatieVeld);
        if (!Gevuld(relatie))
            continue;
        const QVariant faktnr = regel(QStringLiteral("Faktnr"));
        // an empty invoice number looks up invoice 0
        const OpenPost post = zoeker.Zoek(relatie.toLongLong(), faktnr.toLongLong());
        if (!post.gevonden) {
            // An empty number and a typed 0 both get the "geen faktuurnummer" text; any other
            // number without an open item gets "niet bestaand".
            const QString tekst =
                Gevuld(faktnr) && faktnr.toLongLong() != 0
                    ? QStringLiteral("U heeft een niet bestaand faktuurnummer "
                                     "ingevoerd op regel %1")
                    : QStringLiteral("U heeft geen faktuurnummer ingevoerd op regel %1");
            uit.weigering = ScanWeigering{n, pass.kolom, tekst.arg(n) + KanNietOpslaan};
            return uit;
        }
        if (!uit.waarschuwing.isEmpty())
            continue;
        const Afwijking a =
            FaktuurOvername::Vergelijk(post, rix::data::Bedrag(regel(pass.bedragVeld)));
        if (a != Afwijking::Geen)
            uit.waarschuwing = FaktuurOvername::Waarschuwing(a, pass.woord) +
                               QStringLiteral("\rzie regel %1").arg(n);
    }
    return uit;
}

bool VolgnrInGebruik(rix::db::Database& db, const QString& hoofdTabel, const QVariant& dagboek,
                     const QVariant& boekjaar, const QVariant& periode, int volgnr)
{
    // The table name goes into the text because SQL cannot bind it as a parameter. No booking is
    // excluded, so one already stored under this number counts itself.
    return db.SelectValue(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Dagboekkode = ? "
                                         "AND Boekjaar = ? AND Periode = ? AND Afschriftnr = ?")
                              .arg(rix::db::Database::sqlTableName(hoofdTabel)),
                          {dagboek, boekjaar, periode, volgnr})
               .toInt() > 0;
}

} // namespace rix::entry
