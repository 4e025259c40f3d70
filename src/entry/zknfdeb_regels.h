#pragma once
// The open-invoice searches' rules: the queries over the open items of debtors and
// creditors (the relation a bound parameter), the calculated open amounts, the display
// formats, the description filter and the invoice handed back. Memorial and statement
// entry both use them.
#include "data/invoerregels.h"
#include "platform/db/filter.h"

#include <QString>
#include <optional>

namespace rix::db
{
class DataSet;
class Query;
} // namespace rix::db

namespace rix::entry
{

enum class OpenPostenLijst {
    EenRelatie,    // one relation's items (parameter :Relatie), in relation order
    AlleOpRelatie, // every relation's items, in relation order
    AlleOpFaktuur, // every relation's items, in invoice order
};

// The query text; every list gives the columns nummer, Naam1, Faktnr, FaktDat,
// Omschrijving, bedragNL, BetBedragNL, Valutakode, Koers, bedragV, BetBedragV.
QString OpenPostenSql(rix::data::Zijde zijde, OpenPostenLijst lijst);

// Points the query at one relation's open items and opens it.
void ZetRelatie(rix::db::Query& query, rix::data::Zijde zijde, qint64 relatie);

// Adds OpenStaanBedragNL, OpenStaanBedragV and (metRelatie) DebCredGegev, before Open.
void VoegBerekendeKolommenToe(rix::db::DataSet& query, bool metRelatie);

// Display formats after Open; without opmaak the stored amounts and the rate keep the
// default number format (the creditor page of the two-page search).
void ZetWeergave(rix::db::DataSet& query, bool opmaak = true);

// The description narrowed by the typed text: a case-insensitive prefix; empty: no filter.
rix::db::Filter OmschrijvingFilter(const QString& tekst);

struct GekozenFaktuur {
    qint64 nummer = 0;
    qint64 faktuurnummer = 0;
    double openstaandV = 0;
    double koers = 0;
    QString valutakode;
};

// The current row's invoice, when there is a row whose first column is not null.
std::optional<GekozenFaktuur> LeesGekozen(rix::db::DataSet& query, const QString& eersteKolom);

inline const QString GeenFaktuurGeselecteerd = QStringLiteral("Er is geen faktuur geselecteerd");

} // namespace rix::entry
