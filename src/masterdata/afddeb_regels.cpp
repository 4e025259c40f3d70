/*
 * Holds the rules of the relation lists apart from the form, so they work on plain texts and give
 * back values. lijstModusTeksten supplies the labels and starting bounds for a mode. lijstSelectie
 * takes the bounds as typed and builds the order, the filter and the line that describes the
 * selection, or gives nothing when they are unusable.
 */
#include "masterdata/afddeb_regels.h"

#include "platform/db/database.h"

namespace rix::masterdata
{

using rix::db::F;
using rix::db::Filter;

LijstModusTeksten lijstModusTeksten(Relatiesoort soort, LijstModus modus)
{
    const bool deb = soort == Relatiesoort::Debiteur;
    switch (modus) {
    case LijstModus::OpNummer:
        return {deb ? QStringLiteral("Vanaf debnr") : QStringLiteral("Vanaf crednr"),
                deb ? QStringLiteral("Tot en met debnr") : QStringLiteral("Tot en met crednr"),
                QStringLiteral("1"), QStringLiteral("99999999")};
    case LijstModus::Zoekveld1:
        // The lower bound starts empty, and lijstSelectie refuses an empty bound, so the user has
        // to type one first.
        return {QStringLiteral("Vanaf zoekveld1"),
                QStringLiteral("Tot en met zoekveld1"),
                {},
                QStringLiteral("ZZZZZZZ")};
    case LijstModus::Zoekveld2:
        return {QStringLiteral("Vanaf zoekveld2"),
                QStringLiteral("Tot en met zoekveld2"),
                {},
                QStringLiteral("ZZZZZZZ")};
    }
    return {};
}

std::pair<QString, QString> eersteEnLaatsteNummer(rix::db::Database& db, Relatiesoort soort)
{
    const auto& k = RelatieKenmerken::van(soort);
    // Table and column names cannot be bound as SQL parameters, so they are put into the text in
    // quoted form.
    const QString tabel = rix::db::Database::sqlTableName(k.tabel);
    const QString veld = rix::db::Database::quoteName(k.nummerVeld);
    const QVariant laag =
        db.SelectValue(QStringLiteral("SELECT MIN(%1) AS laag FROM %2").arg(veld, tabel));
    const QVariant hoog =
        db.SelectValue(QStringLiteral("SELECT MAX(%1) AS hoog FROM %2").arg(veld, tabel));
    // MIN and MAX over no rows give null, which is how an empty table shows itself.
    if (laag.isNull() || hoog.isNull())
        return {QStringLiteral("00000000"), QStringLiteral("99999999")};
    return {laag.toString(), hoog.toString()};
}

std::optional<LijstSelectie> lijstSelectie(Relatiesoort soort, LijstModus modus, const QString& van,
                                           const QString& tot, const QString& categorieVan,
                                           const QString& categorieTot)
{
    // Tests the text untrimmed. In number mode a bound of blanks gets past this and is stopped by
    // the conversion below.
    if (van.isEmpty() || tot.isEmpty())
        return std::nullopt;
    const auto& k = RelatieKenmerken::van(soort);
    const bool deb = soort == Relatiesoort::Debiteur;
    LijstSelectie s;
    s.indexVelden = k.nummerVeld;
    switch (modus) {
    case LijstModus::OpNummer: {
        bool okVan = false, okTot = false;
        // Compared as numbers, so 9 comes before 10, which text order would reverse. Blanks around
        // the digits are allowed: " 12 " gives 12, but "12a" fails and there is no selection.
        const qint64 n1 = van.trimmed().toLongLong(&okVan);
        const qint64 n2 = tot.trimmed().toLongLong(&okTot);
        if (!okVan || !okTot)
            return std::nullopt;
        s.filter = F(k.nummerVeld) >= n1 && F(k.nummerVeld) <= n2;
        break;
    }
    case LijstModus::Zoekveld1:
        s.indexVelden = QStringLiteral("Zoekveld1;Zoekveld2");
        s.filter = F(QStringLiteral("Zoekveld1")) >= van && F(QStringLiteral("Zoekveld1")) <= tot;
        break;
    case LijstModus::Zoekveld2: {
        // The search keys hold 6 characters; the debtor list trims the bounds first.
        const QString v = (deb ? van.trimmed() : van).left(6);
        const QString t = (deb ? tot.trimmed() : tot).left(6);
        s.filter = F(QStringLiteral("Zoekveld2")) >= v && F(QStringLiteral("Zoekveld2")) <= t;
        break;
    }
    }
    // Narrows the filter already made. A blank bound leaves its side open, so with only "05" as
    // lower bound all categories from "05" up remain.
    if (deb) {
        if (!categorieVan.trimmed().isEmpty())
            s.filter = s.filter && F(QStringLiteral("CategorieKode")) >= categorieVan;
        if (!categorieTot.trimmed().isEmpty())
            s.filter = s.filter && F(QStringLiteral("CategorieKode")) <= categorieTot;
    }
    // Shows the bounds as typed, not as trimmed or cut for the filter: 1 and 500 give "SELECTIE
    // van  1  tot en met  500."
    s.selectieTekst = QStringLiteral("SELECTIE  van  ") + van + QStringLiteral("  tot en met  ") +
                      tot + QStringLiteral(".");
    return s;
}

QString onjuisteSelectieTekst()
{
    return QStringLiteral("Onjuiste selectie!");
}

} // namespace rix::masterdata
