#pragma once
// The unit price and discount of an order line filled from its article. Every order entry takes
// them by the same steps from the same kind of sources: a running promotion, the debtor's
// agreement for the article, the debtor's discount for the article's group, the general
// discount of the delivery condition; the first that applies decides. Where the promotion
// stands among them and how the discount flags are read is the entry's own (PrijsStappen).
#include "platform/sys/money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

struct PrijsBronnen {
    // the article's AanvArt row
    rix::sys::Money verkoopPrijs;
    std::optional<QDate> aktieVan; // empty: the earliest date (see PrijsStappen)
    std::optional<QDate> aktieTot; // empty: no promotion
    std::optional<rix::sys::Money> aktiePrijs;
    QString artikelKorting; // "J": discounts apply
    // the order header
    QDate orderDatum;
    int aflevercondities = 0;
    // the debtor's AanvDebp HeeftKorting and the constants' Korting1-3
    QString heeftKorting;
    double korting1 = 0, korting2 = 0, korting3 = 0;
    // the debtor's agreement for the article (debkrtar); a blank Prijs takes its Korting
    struct Afspraak {
        std::optional<rix::sys::Money> prijs;
        double korting = 0;
    };
    std::optional<Afspraak> afspraak;
    // the debtor's discount for the article's group (debkrtag)
    std::optional<double> groepKorting;
};

// How an order entry goes through the sources.
struct PrijsStappen {
    // true: a running promotion decides first, for any debtor, and the discount flags hold back
    // only the delivery condition's discount. false: without both flags the article's own price
    // and no discount; with them the agreement, the group, then the promotion.
    bool aktieVoorAfspraken = true;
    // the flags "J" as stored, or trimmed and in any case
    bool vlaggenRuim = false;
    // a promotion without its first day: from the earliest date, or none
    bool aktieZonderBeginLoopt = true;
};

// How the debtor's group discount matches the article's group (its first six characters).
enum class GroepVergelijking { Exact, HoofdletterVrij };

struct PrijsEnKorting {
    rix::sys::Money prijs;
    double korting = 0;

    static PrijsEnKorting Bepaal(const PrijsBronnen& b, const PrijsStappen& stappen = {});
    // Reads the sources for one article and order: the article's AanvArt row, the debtor's
    // agreement for it and its discount for the first six characters of the article's group,
    // HeeftKorting and the constants. A blank price is no price.
    static PrijsBronnen LeesBronnen(rix::db::Database& db, int debiteur, int artikel,
                                    const QDate& orderDatum, int aflevercondities,
                                    GroepVergelijking groep = GroepVergelijking::HoofdletterVrij);
    // The invoice discount of the header replaces the line's discount for an article that
    // allows discount (its Korting "J"); without one the line keeps its own.
    static double MetFactuurKorting(double regelKorting, double kortingFactuur,
                                    const QString& artikelKorting);
};

} // namespace rix::invoicing
