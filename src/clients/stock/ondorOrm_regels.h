#pragma once
// The line rules of the wholesaler's order entry: the price and discount of a line
// (OrmvalePrijsRegel), the deposit article that follows a line, the text lines and the warning
// for an article whose stock is not kept.
#include "platform/sys/money.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <optional>

namespace rix::db
{
class Database;
}

namespace rix::clients::stock
{

struct OrmvalePrijsBronnen {
    // the article's AanvArt row
    rix::sys::Money verkoopPrijs;
    QString artikelKorting; // "J": the debtor's discounts apply
    std::optional<QDate> aktieVan;
    std::optional<QDate> aktieTot;
    std::optional<rix::sys::Money> aktiePrijs;
    // the order header
    QDate factuurDatum;
    int aflevercondities = 0;
    // the debtor's HeeftKorting and the constants' Korting1-3
    QString heeftKorting;
    double korting1 = 0, korting2 = 0, korting3 = 0;
    // the debtor's agreement for the article; an empty Prijs gives its Korting
    struct Afspraak {
        std::optional<rix::sys::Money> prijs;
        double korting = 0;
    };
    std::optional<Afspraak> afspraak;
    // the debtor's discount for the article's group
    std::optional<double> groepKorting;
};

class OrmvalePrijsRegel
{
public:
    struct Uitkomst {
        rix::sys::Money prijs;
        double korting = 0;
    };
    // The article's own price (the starting price when it has none) and discount 0; only for a
    // debtor with discount and an article that allows it, the first of: the agreement for the
    // article, the group's discount, the promotion (AktieVan up to the day before AktieTot),
    // the delivery condition's discount (1, 2, 9).
    static Uitkomst Bepaal(const OrmvalePrijsBronnen& b, rix::sys::Money startPrijs);
    static OrmvalePrijsBronnen LeesBronnen(rix::db::Database& db, int debiteur, int artikel,
                                           const QDate& factuurDatum, int aflevercondities);
    // The header's discount fills only a discount the user emptied, of an article that allows
    // discount; otherwise the line keeps what it has.
    static std::optional<double> MetKortingFactuur(std::optional<double> regelKorting,
                                                   double kortingFactuur,
                                                   const QString& artikelKorting);
    // The deposit article that goes with the article of the line above, when both exist.
    static std::optional<int> Emballage(rix::db::Database& db, std::optional<int> artikelBoven);
    // Whether a key typed in an article number makes the line a text line: "P" always, "T" on
    // a line above 1 whose line above is no "P" line (article number 0). The kind in upper
    // case, or nothing.
    static std::optional<QChar> TekstSoort(QChar toets, int volgNummer,
                                           std::optional<int> artikelBoven);
    // The warning for an article whose stock is not kept, or empty.
    static QString VoorraadWaarschuwing(rix::db::Database& db, int artikel);
};

} // namespace rix::clients::stock
