/*
 * Supplies the column names and the values with which a posting row is stored. The link between
 * the two is position alone: the n-th name of kolommen() belongs to the n-th value of waarden(),
 * 21 of them for DoorbDebRij and 15 for DoorbGbrRij. A field added, dropped or moved in one list
 * must change in the other at the same place. rijId is in neither list.
 */
#include "data/doorboekrij.h"

namespace rix::data
{

namespace
{

// Money is not a type QVariant has a constructor for, so fromValue wraps it and the variant keeps
// the Money itself.
QVariant doorboekGeld(rix::sys::Money m)
{
    return QVariant::fromValue(m);
}

// Keeps empty apart from zero: an optional holding 0 gives a variant with 0, an optional without a
// value gives an invalid variant.
template <class T> QVariant doorboekOfLeeg(const std::optional<T>& v)
{
    return v ? QVariant(*v) : QVariant();
}

} // namespace

// The list is built on the first call and shared after that, so the returned reference stays
// valid.
const QStringList& DoorbDebRij::kolommen()
{
    static const QStringList k{QStringLiteral("Faktnr"),      QStringLiteral("Debnr"),
                               QStringLiteral("FaktDatum"),   QStringLiteral("Periode"),
                               QStringLiteral("Jaar"),        QStringLiteral("Naam"),
                               QStringLiteral("Adres"),       QStringLiteral("Postkode"),
                               QStringLiteral("Woonplaats"),  QStringLiteral("BedrExclBtw"),
                               QStringLiteral("BtwL"),        QStringLiteral("BtwH"),
                               QStringLiteral("BedrInclBtw"), QStringLiteral("BedrVreemdeVal"),
                               QStringLiteral("ValutaKode"),  QStringLiteral("Koers"),
                               QStringLiteral("KoersPer"),    QStringLiteral("TegenRekening"),
                               QStringLiteral("KodeInk"),     QStringLiteral("BankInk"),
                               QStringLiteral("Omschrijving")};
    return k;
}

// A bit in leeg wins over the number in its field. With leeg = 5 (GeenValutaKode 1 + GeenKoersPer
// 4) the currency code and the unit go out empty, while koers is written even when it is 0.
QVariantList DoorbDebRij::waarden() const
{
    return {faktnr,
            debnr,
            faktDatum,
            periode,
            jaar,
            naam,
            adres,
            postkode,
            woonplaats,
            doorboekGeld(bedrExclBtw),
            doorboekGeld(btwL),
            doorboekGeld(btwH),
            doorboekGeld(bedrInclBtw),
            doorboekGeld(bedrVreemdeVal),
            (leeg & GeenValutaKode) ? QVariant() : QVariant(valutaKode),
            (leeg & GeenKoers) ? QVariant() : QVariant(koers),
            (leeg & GeenKoersPer) ? QVariant() : QVariant(koersPer),
            tegenRekening,
            kodeInk,
            bankInk,
            omschrijving};
}

const QStringList& DoorbGbrRij::kolommen()
{
    static const QStringList k{QStringLiteral("Rekeningnummer"), QStringLiteral("Faktdatum"),
                               QStringLiteral("Periode"),        QStringLiteral("Boekjaar"),
                               QStringLiteral("Volgnr"),         QStringLiteral("Omschrijving"),
                               QStringLiteral("Dagboekkode"),    QStringLiteral("DagboekSoort"),
                               QStringLiteral("Bedrag"),         QStringLiteral("Valutakode"),
                               QStringLiteral("Valutakoers"),    QStringLiteral("ValutaPer"),
                               QStringLiteral("BedragV"),        QStringLiteral("Type"),
                               QStringLiteral("Aantal")};
    return k;
}

// Unlike DoorbDebRij, the fields that may be empty carry that in their own optional; the three
// currency fields here have no empty state and go out as numbers.
QVariantList DoorbGbrRij::waarden() const
{
    return {rekeningnummer,
            faktdatum,
            doorboekOfLeeg(periode),
            doorboekOfLeeg(boekjaar),
            volgnr,
            omschrijving,
            doorboekOfLeeg(dagboekkode),
            dagboekSoort,
            doorboekGeld(bedrag),
            valutakode,
            valutakoers,
            valutaPer,
            doorboekGeld(bedragV),
            type,
            doorboekOfLeeg(aantal)};
}

} // namespace rix::data
