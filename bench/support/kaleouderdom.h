#pragma once
// The debtors' ageing as a plain program does the whole job: the open items read in plain SQL,
// each put in its age bucket (a part payment on a line of its own), summed per debtor and in
// all, and written as texts onto A4 pages of a page document, a page head on every page, the
// same bands and heights as the report, with no report engine in between.
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"
#include "platform/sys/money.h"
#include "support/kaalsql.h"

#include <QDate>
#include <QSqlQuery>
#include <array>

namespace kaal
{

class KaleOuderdom
{
public:
    KaleOuderdom(const QString& bedrijfKop, const QDate& vandaag)
        : bedrijfKop_(bedrijfKop), vandaag_(vandaag),
          datum_(QStringLiteral("Datum : ") + vandaag.toString(QStringLiteral("dd-MM-yyyy")))
    {
        rix::report::Font vet;
        vet.bold = true;
        gewoon_ = stijl({}, Qt::AlignLeft);
        rechts_ = stijl({}, Qt::AlignRight);
        vet_ = stijl(vet, Qt::AlignLeft);
    }

    rix::report::PageDocument maak(rix::db::Database& db)
    {
        QSqlQuery q(db.connection());
        q.setForwardOnly(true);
        if (!q.exec(OuderdomSql))
            throw std::runtime_error(q.lastError().text().toStdString());
        nieuwePagina();
        qint64 relatie = 0;
        bool eerste = true;
        while (q.next()) {
            const qint64 r = q.value(0).toLongLong();
            if (eerste || r != relatie) {
                if (!eerste)
                    relatieVoet();
                relatie = r;
                eerste = false;
                relatieKop(q);
            }
            const QDate faktdat = datum(q.value(2));
            const int bak = bakVan(faktdat.isValid() ? faktdat.daysTo(vandaag_) : 0);
            const Money bedr = geld(q.value(4)), betBedr = geld(q.value(5));
            const QString faktnr = q.value(1).toString();
            if (betBedr == Money()) {
                regel(faktnr, faktdat, q.value(3).toString(), bak, bedr, bedr);
            } else {
                regel(faktnr, faktdat, q.value(3).toString(), bak, bedr, std::nullopt);
                regel(faktnr, datum(q.value(6)), QStringLiteral("Deelbetaling"), bak, -betBedr,
                      bedr - betBedr);
            }
            if (!q.value(15).isNull() &&
                q.value(16).toString().trimmed().compare(QStringLiteral("EURO"),
                                                         Qt::CaseInsensitive) != 0)
                valutaRegel(q);
        }
        if (!eerste)
            relatieVoet();
        // the summary: the totals between their rules
        ruimte(14);
        tekst(36, 4, QStringLiteral("Totaal"));
        streepjes(0, QStringLiteral("------------"));
        bedragen(totaal_, 4);
        streepjes(8, QStringLiteral("========"));
        y_ += 14;
        doc_.pages.finish();
        return std::move(doc_);
    }

private:
    using Money = rix::sys::Money;
    static constexpr double Marge = 10, Onder = 297 - 10;
    static constexpr double Kolom[] = {93, 112, 131, 150, 170};
    static constexpr double Breedte[] = {18, 18, 18, 18, 20};

    quint32 stijl(const rix::report::Font& font, Qt::Alignment a)
    {
        rix::report::ItemStyle s;
        s.font = font;
        s.alignment = a;
        s.height = rix::report::lineHeight(font);
        return doc_.pages.styleIndex(s);
    }

    static QDate datum(const QVariant& v) { return QDate::fromString(v.toString().left(10), Qt::ISODate); }
    static Money geld(const QVariant& v) { return v.isNull() ? Money() : Money::fromDouble(v.toDouble()); }
    static int bakVan(qint64 dagen) { return dagen < 30 ? 0 : dagen < 60 ? 1 : dagen <= 90 ? 2 : 3; }
    static QString bedrag(Money m) { return rix::sys::formatMoney(QStringLiteral("0.00"), m); }

    void tekst(double x, double top, const QString& t, quint32 stijl = ~0u)
    {
        if (!t.isEmpty())
            doc_.pages.addText(Marge + x, y_ + top, 60, stijl == ~0u ? gewoon_ : stijl, t);
    }
    void rechtsInKolom(int i, double top, const QString& t)
    {
        if (t.isEmpty())
            return;
        const double w = rix::report::textWidth(font_, t);
        doc_.pages.addText(Marge + Kolom[i] + Breedte[i] - w, y_ + top, w, rechts_, t);
    }
    void streepjes(double top, const QString& t)
    {
        for (int i = 0; i < 5; ++i)
            rechtsInKolom(i, top, t);
    }
    // Amounts of zero stay blank.
    void bedragen(const std::array<Money, 5>& b, double top)
    {
        for (int i = 0; i < 5; ++i)
            if (b[size_t(i)] != Money())
                rechtsInKolom(i, top, bedrag(b[size_t(i)]));
    }

    void nieuwePagina()
    {
        doc_.pages.addPage(QSizeF(210, 297));
        ++pagina_;
        y_ = Marge;
        heeftRegels_ = false;
        tekst(0, 0, bedrijfKop_);
        tekst(60, 6, QStringLiteral("**  Debiteuren ouderdomsanalyse  **"), vet_);
        tekst(150, 0, datum_);
        tekst(150, 6, QStringLiteral("Bladnr ") + QString::number(pagina_));
        static const char* const links[] = {"Debnr.", "Naam", "Woonplaats", "Faknum",
                                            "Fakt.dat.", "Omschrijving"};
        static const double x[] = {0, 14, 40, 0, 16, 36};
        for (int i = 0; i < 6; ++i)
            tekst(x[i], i >= 3 ? 20 : 17, QLatin1String(links[i]));
        static const char* const koppen[] = {"< 30 Dgn", "30-60 Dgn", "60-90 Dgn", "90 > Dgn",
                                             "Saldo"};
        for (int i = 0; i < 5; ++i)
            rechtsInKolom(i, 17, QLatin1String(koppen[i]));
        y_ += 24;
    }
    // A band of height h goes to a new page when the page has lines and it does not fit.
    void ruimte(double h)
    {
        if (heeftRegels_ && y_ + h > Onder + 1e-6)
            nieuwePagina();
        heeftRegels_ = true;
    }

    void relatieKop(const QSqlQuery& q)
    {
        ruimte(13);
        tekst(0, 0, q.value(0).toString());
        tekst(16, 0, q.value(10).toString());
        tekst(16, 4, q.value(11).toString());
        tekst(16, 8, q.value(12).toString());
        tekst(34, 8, q.value(13).toString());
        y_ += 13;
        relatieSom_ = {};
    }
    void regel(const QString& faktnr, const QDate& d, const QString& oms, int bak, Money b,
               std::optional<Money> saldo)
    {
        ruimte(4.5);
        tekst(0, 0, faktnr);
        tekst(16, 0, rix::sys::dateToStr(d));
        tekst(36, 0, oms);
        std::array<Money, 5> b5{};
        b5[size_t(bak)] = b;
        if (saldo)
            b5[4] = *saldo;
        bedragen(b5, 0);
        for (size_t i = 0; i < 5; ++i) {
            relatieSom_[i] += b5[i];
            totaal_[i] += b5[i];
        }
        y_ += 4.5;
    }
    void valutaRegel(const QSqlQuery& q)
    {
        ruimte(4.5);
        tekst(36, 0, QStringLiteral("Valuta: "));
        tekst(50, 0, q.value(16).toString().left(6));
        y_ += 4.5;
    }
    void relatieVoet()
    {
        ruimte(10);
        streepjes(0, QStringLiteral("------------"));
        bedragen(relatieSom_, 4);
        y_ += 10;
    }

    rix::report::PageDocument doc_;
    const QString bedrijfKop_;
    const QDate vandaag_;
    const QString datum_;
    const rix::report::Font font_;
    quint32 gewoon_ = 0, rechts_ = 0, vet_ = 0;
    double y_ = 0;
    int pagina_ = 0;
    bool heeftRegels_ = false;
    std::array<Money, 5> relatieSom_{}, totaal_{};
};

// The texts of a document, to compare the plain side's end state with the program's.
inline qint64 tekstenIn(const rix::report::PageDocument& doc)
{
    qint64 n = 0;
    for (size_t i = 0; i < doc.pages.size(); ++i)
        for (const rix::report::Item& it : doc.pages.page(i).items)
            n += it.kind == rix::report::Item::Text;
    return n;
}

} // namespace kaal
