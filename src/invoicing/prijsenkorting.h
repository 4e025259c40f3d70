#pragma once
// The unit price and discount of an order line filled from its article: the promotion, then
// the debtor's agreement for the article, then the debtor's discount for the article's group,
// then the general discount of the delivery condition. The first source that applies decides.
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
    std::optional<QDate> aktieVan; // empty: the earliest date
    std::optional<QDate> aktieTot; // empty: no promotion
    std::optional<rix::sys::Money> aktiePrijs;
    QString artikelKorting; // "J": general discounts apply
    // the order header
    QDate orderDatum;
    int aflevercondities = 0;
    // the debtor's AanvDebp HeeftKorting and the constants' Korting1-3
    QString heeftKorting;
    double korting1 = 0, korting2 = 0, korting3 = 0;
    // the debtor's agreement for the article (debkrtar); a blank Prijs takes its Korting
    struct Afspraak {
        std::optional<double> prijs;
        double korting = 0;
    };
    std::optional<Afspraak> afspraak;
    // the debtor's discount for the article's group (debkrtag)
    std::optional<double> groepKorting;
};

struct PrijsEnKorting {
    rix::sys::Money prijs;
    double korting = 0;

    static PrijsEnKorting Bepaal(const PrijsBronnen& b);
    // Reads the sources for one article and order: the article's AanvArt row, the debtor's
    // agreement for it and its discount for the first six characters of the article's group
    // (case ignored), HeeftKorting and the constants.
    static PrijsBronnen LeesBronnen(rix::db::Database& db, int debiteur, int artikel,
                                    const QDate& orderDatum, int aflevercondities);
    // The invoice discount of the header replaces the line's discount for an article that
    // allows discount (its Korting "J"); without one the line keeps its own.
    static double MetFactuurKorting(double regelKorting, double kortingFactuur,
                                    const QString& artikelKorting);
};

} // namespace rix::invoicing
