/*
 * Turns the typed texts of range fields into values and clauses that narrow a report's data.
 * BereikFilter collects clauses through VeldLeeg and VeldWaarde, and hands them on as a Filter or
 * as an SQL condition with named parameters. With SQL the order matters: sqlVoorwaarde fills the
 * value list that bind reads, so it must run first. The rest checks from/to pairs, reads default
 * limits from gmmut, and makes the heading, date and amount texts of the printed page.
 */
#include "dialogs/selectieframe_regels.h"

#include "data/gedeeldetabellen.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/seldatum_regels.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"

using rix::db::Database;
using rix::db::Filter;

namespace rix::dialogs
{

bool VeldLeeg(const QString& tekst, VeldSoort soort)
{
    const QString t = tekst.trimmed();
    // The empty mask "  -  -    " trims to "-  -": both separators with the blank month between
    // them.
    return t.isEmpty() || (soort == VeldSoort::Datum && t == QLatin1String("-  -"));
}

// A date or whole number that does not convert gives an invalid QVariant. Text is not refused, and
// blank text gives a valid empty string, so callers test VeldLeeg first.
QVariant VeldWaarde(const QString& tekst, VeldSoort soort)
{
    switch (soort) {
    case VeldSoort::Datum: {
        const QDate d = rix::dialogs::BoekstukdatumRegel::alsDatum(tekst.trimmed());
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case VeldSoort::Geheel: {
        const auto n = rix::sys::tryStrToInt(tekst.trimmed());
        return n ? QVariant(*n) : QVariant();
    }
    case VeldSoort::Tekst:
        return tekst.trimmed();
    }
    return {};
}

bool BereikFilter::voegToe(const QString& veld, rix::db::CompareOp op, VeldSoort soort,
                           const QString& tekst)
{
    // Tested before converting: a blank date would otherwise come back invalid and be refused
    // instead of skipped.
    if (VeldLeeg(tekst, soort))
        return true;
    const QVariant waarde = VeldWaarde(tekst, soort);
    if (!waarde.isValid())
        return false;
    clausules_.append({veld, op, waarde});
    return true;
}

Filter BereikFilter::filter() const
{
    Filter f;
    for (const Clausule& c : clausules_) {
        const Filter clausule = Filter::Compare(c.veld, c.op, c.waarde);
        // The first clause replaces the empty filter; later ones are joined to it, as in Boekjaar
        // >= 2003 and Boekjaar <= 2004.
        f = f.IsEmpty() ? clausule : (f && clausule);
    }
    return f;
}

QString BereikFilter::sqlVoorwaarde(const QString& tabel, const QString& alias) const
{
    // Cleared on each call, so numbering starts at :w0 and bind matches the condition made last.
    // Without clauses the list stays empty and bind sets nothing.
    waarden_.clear();
    if (clausules_.isEmpty())
        return QStringLiteral("1 = 1");
    return SqlVoorwaarde(filter(), tabel, alias, waarden_);
}

void BereikFilter::bind(rix::db::Query& query) const
{
    BindWaarden(query, waarden_);
}

QString SqlVoorwaarde(const rix::db::Filter& filter, const QString& tabel, const QString& alias,
                      QVariantList& waarden, const QString& voorvoegsel)
{
    if (filter.IsEmpty())
        return QStringLiteral("1 = 1");
    const rix::db::TableDef* def = rix::db::Catalogue::find(tabel);
    const QString voor = alias.isEmpty() ? QString() : alias + u'.';
    // Uses the catalogue's spelling of the column. A field missing from a known table throws; for
    // a table the catalogue does not know, name and value pass as given.
    auto kolom = [&](const QString& veld) {
        const rix::db::FieldDef* fd = def ? def->field(veld) : nullptr;
        if (def && !fd)
            throw rix::db::FieldNotFoundError(tabel, veld);
        return voor + Database::quoteName(fd ? fd->name : veld);
    };
    auto opslag = [&](const QString& veld, const QVariant& v) {
        const rix::db::FieldDef* fd = def ? def->field(veld) : nullptr;
        return fd ? rix::db::Field::toStorage(*fd, v) : v;
    };
    QVariantList binds;
    const QString sql = filter.toSql(kolom, opslag, binds);
    // The layer's marks become named parameters; no value is in the text.
    QString uit;
    // Counting on from the values already held lets several conditions share one query: with two
    // values in waarden, the next marks become :w2 and :w3. This relies on the marks standing in
    // the same order as binds.
    int n = int(waarden.size());
    for (const QChar c : sql)
        uit += c == u'?' ? QStringLiteral(":%1%2").arg(voorvoegsel).arg(n++) : QString(c);
    waarden << binds;
    return uit;
}

void BindWaarden(rix::db::Query& query, const QVariantList& waarden, const QString& voorvoegsel)
{
    // Covers the whole list from 0, so it runs after the last condition is added, with the same
    // voorvoegsel.
    for (int i = 0; i < waarden.size(); ++i)
        query.ParamByName(voorvoegsel + QString::number(i))->SetValue(waarden[i]);
}

DatumVeldRegel::Uitkomst DatumVeldRegel::verlaat(QString& tekst, int huidigJaar)
{
    if (tekst == QLatin1String(LegeTekst))
        return Uitkomst::Leeg;
    // Positions 6 to 9 hold the year: "05-03-    " with huidigJaar 2004 becomes "05-03-2004". The
    // added year stays in tekst even when the date proves invalid.
    if (tekst.mid(6, 4).trimmed().isEmpty())
        tekst = tekst.left(6) + QStringLiteral("%1").arg(huidigJaar, 4, 10, QLatin1Char('0'));
    const QDate d = rix::dialogs::BoekstukdatumRegel::alsDatum(tekst);
    if (!d.isValid())
        return Uitkomst::Ongeldig;
    tekst = rix::sys::dateToStr(d);
    return Uitkomst::Geldig;
}

PaarUitkomst ControleerPaar(const QString& van, const QString& tot)
{
    const bool vanGevuld = !VeldLeeg(van, VeldSoort::Geheel);
    const bool totGevuld = !VeldLeeg(tot, VeldSoort::Geheel);
    const QVariant v = VeldWaarde(van, VeldSoort::Geheel);
    const QVariant t = VeldWaarde(tot, VeldSoort::Geheel);
    // Refusals come before the comparison, the from-field first, because toInt on an invalid value
    // would give 0 and distort the order.
    if (vanGevuld && !v.isValid())
        return PaarUitkomst::VanOngeldig;
    if (totGevuld && !t.isValid())
        return PaarUitkomst::TotOngeldig;
    if (vanGevuld && totGevuld && t.toInt() < v.toInt())
        return PaarUitkomst::Omgekeerd;
    return PaarUitkomst::InOrde;
}

MutatieGrenzen MutatieStandaarden(Database& db)
{
    MutatieGrenzen g;
    const QDate vandaag = rix::sys::Clock::today();
    const QString jaar = QString::number(vandaag.year());
    // Fallbacks are set first, and each survives when its own column yields nothing. Without a
    // gmmut table, leeg keeps its initial true.
    g.vanDatum = g.totDatum = rix::sys::dateToStr(vandaag);
    g.vanJaar = g.totJaar = jaar;
    g.vanPeriode = QStringLiteral("0");
    g.totPeriode = QStringLiteral("9999");
    g.vanRekening = QStringLiteral("00000000");
    g.totRekening = QStringLiteral("99999999");
    if (!db.TableExists(QStringLiteral("gmmut")))
        return g;
    // One aggregate per query, so each is answered from an index where there is one.
    auto waarde = [&db](const char* functie, const char* veld) {
        return db.SelectValue(
            QStringLiteral("SELECT %1(%2) AS Grens FROM gmmut")
                .arg(QLatin1String(functie), Database::quoteName(QLatin1String(veld))));
    };
    auto tekst = [](const QVariant& v, const QString& anders) {
        return v.isNull() || v.toString().isEmpty() ? anders : v.toString();
    };
    auto datum = [](const QVariant& v, const QString& anders) {
        const QDate d = rix::sys::isoToDate(v.toString());
        return d.isValid() ? rix::sys::dateToStr(d) : anders;
    };
    const QVariant laagsteRekening = waarde("MIN", "Rekeningnummer");
    // Both must be NULL to count as empty: rows with a year but no account number still supply
    // limits.
    g.leeg = laagsteRekening.isNull() && waarde("MAX", "Boekjaar").isNull();
    if (g.leeg)
        return g;
    g.vanRekening = tekst(laagsteRekening, g.vanRekening);
    g.totRekening = tekst(waarde("MAX", "Rekeningnummer"), g.totRekening);
    g.vanJaar = tekst(waarde("MIN", "Boekjaar"), g.vanJaar);
    g.totJaar = tekst(waarde("MAX", "Boekjaar"), g.totJaar);
    g.vanPeriode = tekst(waarde("MIN", "Periode"), g.vanPeriode);
    g.totPeriode = tekst(waarde("MAX", "Periode"), g.totPeriode);
    g.vanDatum = datum(waarde("MIN", "Boekstukdatum"), g.vanDatum);
    g.totDatum = datum(waarde("MAX", "Boekstukdatum"), g.totDatum);
    return g;
}

QString DateToSqlDate(const QString& datum)
{
    QString t = datum;
    t.replace(u'-', u'/');
    // From "31/12/2004" this joins "12/", "31/" and "2004"; the fixed positions need two-digit
    // days and months.
    return t.mid(3, 3) + t.mid(0, 3) + t.mid(6, 4);
}

QString BedrijfKopTekst(int nummer, const QString& naam, bool enkeleSpaties)
{
    const QString tussen = enkeleSpaties ? QStringLiteral(" ") : QStringLiteral("  ");
    return QStringLiteral("Bedrijf") + tussen + QString::number(nummer) + tussen + naam;
}

QString BedrijfNaam()
{
    // Without a connected company database the name is empty, and BedrijfKop ends after the number
    // and its blanks.
    if (!Hoofddatamodule || !Hoofddatamodule->RixBedrijfDatabase->Connected())
        return {};
    rix::data::SharedTables gedeeld;
    gedeeld.Open(Hoofddatamodule->BedrijfsKonstantenTabel);
    return Hoofddatamodule->BedrijfsKonstantenTabel
        ->Lookup(QStringLiteral("Nummer"), BedrijfsNummer, QStringLiteral("Naam"))
        .toString();
}

QString BedrijfKop(bool enkeleSpaties)
{
    return BedrijfKopTekst(BedrijfsNummer, BedrijfNaam(), enkeleSpaties);
}

QString DatumTekst(const QVariant& waarde)
{
    if (waarde.typeId() == QMetaType::QDate)
        return rix::sys::dateToStr(waarde.toDate());
    const QDate d = rix::sys::isoToDate(waarde.toString());
    return d.isValid() ? rix::sys::dateToStr(d) : waarde.toString();
}

rix::report::Element& RechtsLabel(rix::report::Band& band, const QString& naam, double rechts,
                                  double top, const QString& tekst)
{
    // The box is 30 wide, so a rechts of 100 spans 70 to 100. The text is captured by value and
    // does not depend on the caller's string staying alive.
    auto& e = band.addExpression(naam, rechts - 30, top, 30, [tekst] { return QVariant(tekst); });
    e.setAlignment(Qt::AlignRight);
    return e;
}

QString ZonderNul(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t == QLatin1String("0,00") || t == QLatin1String("0") || t == QLatin1String("0,00T"))
        return QString();
    return tekst;
}

void NulOnderdrukken(rix::report::Element& element)
{
    element.onPrint = [](rix::report::Element&, QString& tekst) { tekst = ZonderNul(tekst); };
}

QString BedragTekst(rix::sys::Money bedrag)
{
    return bedrag.toString(2);
}

QString SqlBedragEenheden(const QString& kolom)
{
    // An amount of 12.34 becomes 123400. kolom is inserted as written, so an expression such as a
    // - b needs its own brackets.
    return QStringLiteral("CAST(ROUND(%1 * 10000) AS BIGINT)").arg(kolom);
}

} // namespace rix::dialogs
