#pragma once
// The selection of the debtor and creditor lists: modes, bounds and filters as typed
// predicates. A selection that cannot be made prints nothing.
#include "masterdata/onddeb_regels.h"
#include "platform/db/filter.h"

#include <QString>
#include <optional>

namespace rix::masterdata
{

enum class LijstModus { OpNummer, Zoekveld1, Zoekveld2 };

// What choosing a mode puts in the form.
struct LijstModusTeksten {
    QString labelVan;
    QString labelTot;
    QString van;
    QString tot;
};
LijstModusTeksten lijstModusTeksten(Relatiesoort soort, LijstModus modus);

// The range the debtor list opens with: the first and last debtor number; an empty table
// gives "00000000" and "99999999".
std::pair<QString, QString> eersteEnLaatsteNummer(rix::db::Database& db, Relatiesoort soort);

struct LijstSelectie {
    QString indexVelden; // the table's order while printing
    rix::db::Filter filter;
    QString selectieTekst;
};

// The selection for the typed bounds; nothing when a bound is empty or not a number in
// number mode. Category bounds count for debtors only.
std::optional<LijstSelectie> lijstSelectie(Relatiesoort soort, LijstModus modus, const QString& van,
                                           const QString& tot, const QString& categorieVan = {},
                                           const QString& categorieTot = {});

QString onjuisteSelectieTekst(); // "Onjuiste selectie!"

} // namespace rix::masterdata
