/*
 * Walks the open items once in debtor order and writes the pages as it goes. A change of debtor
 * number closes the running group with its sums and opens the next. Each item line adds its
 * amounts to both the debtor's sums and the grand totals, so the closing total needs no second
 * query. Every band asks KalePaginas for room, writes its texts and closes with the same height; a
 * band that does not fit starts a new page, which calls the page head set in the constructor.
 */
#pragma once
// The debtors' ageing as a plain program does the whole job: the open items read in plain SQL,
// each put in its age bucket (a part payment on a line of its own), summed per debtor and in
// all, and laid out on plain pages (kalepaginas.h) in the report's bands and heights.
#include "platform/sys/formats.h"
#include "platform/sys/money.h"
#include "support/kaalsql.h"
#include "support/kalepaginas.h"

#include <QDate>
#include <QSqlQuery>
#include <array>
#include <optional>

namespace kaal
{

// One object makes one document: klaar moves the pages out and totaal_ is not set back afterwards.
class KaleOuderdom
{
public:
    KaleOuderdom(const QString& bedrijfKop, const QDate& vandaag)
        : vandaag_(vandaag),
          p_([bedrijfKop, datum = QStringLiteral("Datum : ") +
                                  vandaag.toString(QStringLiteral("dd-MM-yyyy"))](KalePaginas& p,
                                                                                  int pagina) {
              p.tekst(0, 0, bedrijfKop);
              p.tekst(60, 6, QStringLiteral("**  Debiteuren ouderdomsanalyse  **"), true);
              p.tekst(150, 0, datum);
              p.tekst(150, 6, QStringLiteral("Bladnr ") + QString::number(pagina));
              static const char* const links[] = {"Debnr.", "Naam",      "Woonplaats",
                                                  "Faknum", "Fakt.dat.", "Omschrijving"};
              static const double x[] = {0, 14, 40, 0, 16, 36};
              for (int i = 0; i < 6; ++i)
                  p.tekst(x[i], i >= 3 ? 20 : 17, QLatin1String(links[i]));
              static const char* const koppen[] = {"< 30 Dgn", "30-60 Dgn", "60-90 Dgn", "90 > Dgn",
                                                   "Saldo"};
              for (int i = 0; i < 5; ++i)
                  p.rechts(Kolom[i], Breedte[i], 17, QLatin1String(koppen[i]));
              // The head's height: the first band starts 24 below the top margin, clear of the
              // column titles at 17 and 20.
              return 24.0;
          })
    {
    }

    rix::report::PageDocument maak(rix::db::Database& db)
    {
        QSqlQuery q(db.connection());
        q.setForwardOnly(true);
        if (!q.exec(OuderdomSql))
            throw std::runtime_error(q.lastError().text().toStdString());
        p_.begin();
        qint64 relatie = 0;
        bool eerste = true;
        while (q.next()) {
            const qint64 r = q.value(0).toLongLong();
            // Comparing with the previous row is enough because OuderdomSql orders by debtor
            // number. The flag eerste is needed beside it, since a first debtor numbered 0 would
            // equal the starting value of relatie.
            if (eerste || r != relatie) {
                if (!eerste)
                    relatieVoet();
                relatie = r;
                eerste = false;
                relatieKop(q);
            }
            const QDate faktdat = datum(q.value(2));
            // An item without a readable date counts as 0 days old and lands in the first bucket.
            const int bak = bakVan(faktdat.isValid() ? faktdat.daysTo(vandaag_) : 0);
            const Money bedr = geld(q.value(4)), betBedr = geld(q.value(5));
            const QString faktnr = q.value(1).toString();
            // An invoice of 121 with 21 paid gives a line of 121 without a balance, then a line of
            // -21 with balance 100. Both use the invoice's bucket, so the buckets still add up to
            // the balance column.
            if (betBedr == Money()) {
                regel(faktnr, faktdat, q.value(3).toString(), bak, bedr, bedr);
            } else {
                regel(faktnr, faktdat, q.value(3).toString(), bak, bedr, std::nullopt);
                regel(faktnr, datum(q.value(6)), QStringLiteral("Deelbetaling"), bak, -betBedr,
                      bedr - betBedr);
            }
            // The currency comes from a left join: a null code means no currency row was found,
            // and then no line is written.
            if (!q.value(15).isNull() && q.value(16).toString().trimmed().compare(
                                             QStringLiteral("EURO"), Qt::CaseInsensitive) != 0) {
                p_.ruimte(4.5);
                p_.tekst(36, 0, QStringLiteral("Valuta: "));
                p_.tekst(50, 0, q.value(16).toString().left(6));
                p_.sluit(4.5);
            }
        }
        // Closes the last debtor, which no following row does; without any items there is no group
        // to close.
        if (!eerste)
            relatieVoet();
        // the summary: the totals between their rules
        p_.ruimte(14);
        p_.tekst(36, 4, QStringLiteral("Totaal"));
        streepjes(0, QStringLiteral("------------"));
        bedragen(totaal_, 4);
        streepjes(8, QStringLiteral("========"));
        p_.sluit(14);
        return p_.klaar();
    }

private:
    using Money = rix::sys::Money;
    // Left edges and widths of the four age buckets and, last, the balance; the sums use the same
    // index.
    static constexpr double Kolom[] = {93, 112, 131, 150, 170};
    static constexpr double Breedte[] = {18, 18, 18, 18, 20};

    static QDate datum(const QVariant& v)
    {
        // The first ten characters are the ISO date, so a time behind it is dropped.
        return QDate::fromString(v.toString().left(10), Qt::ISODate);
    }
    static Money geld(const QVariant& v)
    {
        return v.isNull() ? Money() : Money::fromDouble(v.toDouble());
    }
    static int bakVan(qint64 dagen)
    {
        // Day 30 falls in the second bucket, days 60 and 90 both in the third, 91 in the last; a
        // date in the future gives negative days and the first bucket.
        return dagen < 30 ? 0 : dagen < 60 ? 1 : dagen <= 90 ? 2 : 3;
    }

    void streepjes(double top, const QString& t)
    {
        for (int i = 0; i < 5; ++i)
            p_.rechts(Kolom[i], Breedte[i], top, t);
    }
    // Amounts of zero stay blank.
    void bedragen(const std::array<Money, 5>& b, double top)
    {
        for (size_t i = 0; i < 5; ++i)
            if (b[i] != Money())
                p_.rechts(Kolom[i], Breedte[i], top,
                          rix::sys::formatMoney(QStringLiteral("0.00"), b[i]));
    }

    // Reads the query's current row and clears the debtor's sums, so relatieVoet must have printed
    // the previous ones first.
    void relatieKop(const QSqlQuery& q)
    {
        p_.ruimte(13);
        p_.tekst(0, 0, q.value(0).toString());
        p_.tekst(16, 0, q.value(10).toString());
        p_.tekst(16, 4, q.value(11).toString());
        p_.tekst(16, 8, q.value(12).toString());
        p_.tekst(34, 8, q.value(13).toString());
        p_.sluit(13);
        relatieSom_ = {};
    }
    // Without a saldo the balance column stays blank and adds nothing to the sums.
    void regel(const QString& faktnr, const QDate& d, const QString& oms, int bak, Money b,
               std::optional<Money> saldo)
    {
        p_.ruimte(4.5);
        p_.tekst(0, 0, faktnr);
        p_.tekst(16, 0, rix::sys::dateToStr(d));
        p_.tekst(36, 0, oms);
        std::array<Money, 5> b5{};
        b5[size_t(bak)] = b;
        if (saldo)
            b5[4] = *saldo;
        bedragen(b5, 0);
        for (size_t i = 0; i < 5; ++i) {
            relatieSom_[i] += b5[i];
            totaal_[i] += b5[i];
        }
        p_.sluit(4.5);
    }
    void relatieVoet()
    {
        p_.ruimte(10);
        streepjes(0, QStringLiteral("------------"));
        bedragen(relatieSom_, 4);
        p_.sluit(10);
    }

    const QDate vandaag_;
    KalePaginas p_;
    std::array<Money, 5> relatieSom_{}, totaal_{};
};

} // namespace kaal
