/*
 * Checks the input of an invoice run and looks up an invoice number. PeriodeWeigering is the basis
 * of the period check, periodeTekst adds the upper and lower limit, and both forms of
 * BoekingWeigeringen end in the same list of messages.
 */
#include "dialogs/factuurselectie.h"

#include "dialogs/seldatum_regels.h"
#include "dialogs/zknalg.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

namespace rix::dialogs
{

bool FactuurDatumVerlaten(rix::ui::DateEdit* edit)
{
    QString tekst = edit->text();
    if (BoekstukdatumRegel::nietsIngevoerd(tekst))
        return true;
    // verlaat can complete the year in `tekst`, so the date below is made from `tekst` and not
    // from what the edit still shows.
    if (BoekstukdatumRegel::verlaat(tekst, rix::sys::Clock::today().year()) ==
        BoekstukdatumRegel::Uitkomst::Ongeldig) {
        rix::ui::MessageDlg(DatumWeigering(tekst), rix::ui::MsgType::Error);
        edit->setFocus();
        return false;
    }
    edit->setDate(BoekstukdatumRegel::alsDatum(tekst));
    return true;
}

// Does not look at the limits: -1 and 13 pass here and are stopped by periodeTekst.
std::optional<QString> PeriodeWeigering(std::optional<int> periode)
{
    if (!periode)
        return QStringLiteral("Geef een geldige periode op!");
    if (*periode == 0)
        return QStringLiteral("Periode moet ongelijk zijn aan de waarde \"0\"!");
    return std::nullopt;
}

namespace
{

QString periodeTekst(std::optional<int> periode)
{
    if (const auto w = PeriodeWeigering(periode))
        return *w;
    if (*periode < 1 || *periode > HoogstePeriode)
        return QStringLiteral("Periode moet liggen tussen 1 en %1!").arg(HoogstePeriode);
    return {};
}

} // namespace

// No check ends the others. Period "13", an empty book year, journal "5" and no date give three
// messages, in the order period, year, date.
QStringList BoekingWeigeringen(const QString& periode, const QString& boekjaar,
                               const QString& dagboek, const std::optional<QDate>& factuurDatum)
{
    QStringList w;
    if (const QString t = periodeTekst(rix::sys::tryStrToInt(periode.trimmed())); !t.isEmpty())
        w << t;
    const auto jaar = rix::sys::tryStrToInt(boekjaar.trimmed());
    if (!jaar || *jaar <= 0)
        w << QStringLiteral("Geef een geldig boekjaar op!");
    const auto kode = rix::sys::tryStrToInt(dagboek.trimmed());
    if (!kode || *kode <= 0)
        w << QStringLiteral("Geef een geldige dagboekcode op!");
    if (!factuurDatum || !factuurDatum->isValid())
        w << QStringLiteral("Geef een geldige factuurdatum op!");
    return w;
}

QStringList BoekingWeigeringen(int periode, int boekjaar, int dagboek, const QDate& factuurDatum)
{
    // Year and journal of 0 or less become an empty text and so get their usual refusal. The
    // period is passed as it is, because 0 has a message of its own.
    auto tekst = [](int getal) { return getal > 0 ? QString::number(getal) : QString(); };
    return BoekingWeigeringen(QString::number(periode), tekst(boekjaar), tekst(dagboek),
                              factuurDatum.isValid() ? std::optional<QDate>(factuurDatum)
                                                     : std::nullopt);
}

// The table name is put into the statement as text, since a name cannot be bound as a value.
// Grouping on all four columns shows rows that agree in them once. `result` starts empty and stays
// so unless the search fills it.
QString ZoekFactuurnummer(const QString& tabel)
{
    QString result;
    ZoekenAlg(QStringLiteral("Zoeken factuur"), QStringLiteral("Rix"),
              QStringLiteral("Select FactuurNummer as Nummer, FactuurDatum as Datum, Debiteurnaam, "
                             "ZoekKodeDebiteur as Zoekveld From %1 Where status>=3 Group By "
                             "FactuurNummer, FactuurDatum, Debiteurnaam, ZoekKodeDebiteur Order by "
                             "FactuurDatum desc, FactuurNummer")
                  .arg(tabel),
              {},
              ZoekVelden{QStringLiteral("Zoekveld"), QStringLiteral("Debiteurnaam"),
                         QStringLiteral("Nummer")},
              QStringLiteral("Nummer"), QString(), ZoekVelden{QString(), QString(), QString()},
              {80, 80, 150, 80}, false, result);
    return result;
}

} // namespace rix::dialogs
