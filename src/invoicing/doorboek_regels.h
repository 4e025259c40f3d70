#pragma once
// The one writer of the rows an invoice run or an import leaves behind: the debtor rows of
// DoorbDeb, the ledger rows of DoorbGbr, the statistics of OSDEBAR and OSDEBAG and the shipment
// rows of zending. A run collects them in memory while it computes; pasToe adds them to the
// stored rows inside the caller's transaction, so two runs applying at once both keep their
// amounts and a run that is not confirmed leaves nothing behind.
#include "data/doorboekrij.h"
#include "platform/sys/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <map>
#include <optional>
#include <tuple>

namespace rix::db
{
class Database;
}

namespace rix::invoicing
{

// How a line's quantity adds to OSDEBAR.Aantal: whole numbers with halves to the even one
// (each line rounded before adding, a stored fraction rounded when the row is updated), or
// the exact quantity.
enum class AantalRegel { HeleGetallen, Exact };

// The transfer rows are the data layer's, shared with the posting.
using DoorbDebRij = rix::data::DoorbDebRij;
using DoorbGbrRij = rix::data::DoorbGbrRij;

// The currency fields a DoorbGbr row takes from the last invoice that added to it.
struct Valuta {
    int kode = 0;
    double koers = 0;
    double per = 0;
};

// One posting on a ledger account for an invoice date, period and year.
struct GbrPost {
    QString rekening;
    QDate datum;
    int periode = 0;
    int boekjaar = 0;
    QString type; // "D" or "C"
    rix::sys::Money bedrag;
    rix::sys::Money bedragV;
    int dagboekkode = 0;
    QString dagboekSoort = QStringLiteral("Fak");
    QString omschrijving = QStringLiteral("Fakturering");
    Valuta valuta;
    std::optional<double> aantal; // only runs that count quantities pass one
};

class DoorboekRijen
{
public:
    struct Instellingen {
        // Volgnr of a new matched DoorbGbr row when it is free (a taken one: the next free).
        int volgnrStart = 1;
        AantalRegel aantalRegel = AantalRegel::HeleGetallen;
    };
    DoorboekRijen() = default;
    explicit DoorboekRijen(Instellingen instellingen) : inst_(instellingen) {}

    void debiteur(const DoorbDebRij& rij);
    // Adds to the row of this account, date, period, year, side and kind of source; a row of
    // the other side or another kind is never added to.
    void grootboek(const GbrPost& post);
    // A row of its own per posting, with the first Volgnr from vanafVolgnr that the table and
    // the rows before it leave free.
    void grootboekApart(const GbrPost& post, int vanafVolgnr);
    // Sales per debtor and article; the margin is the line amount less the purchase price of
    // the quantity sold.
    void artikel(int debnr, int artKode, int boekjaar, int periode, rix::sys::Money bedrag,
                 double aantal, rix::sys::Money inkoopPrijs);
    // Sales per debtor and article group (no group: nothing).
    void groep(int debnr, const QString& groep, int boekjaar, int periode, rix::sys::Money bedrag,
               double aantal);
    // A shipment's amount (no shipment number: nothing).
    void zending(int jaartal, std::optional<int> zendingNr, const QString& inkoopVerkoop,
                 qint64 faktuurnr, int debnrCrednr, rix::sys::Money bedrag);

    // Writes every pending row in the caller's transaction (one of its own when there is none)
    // and forgets them. A failure throws; the caller's transaction then holds part of the rows
    // and must be rolled back (a transaction of its own is).
    void pasToe(rix::db::Database& db);
    bool leeg() const;
    void wis();

    // What is pending, for previews and tests.
    struct GbrSleutel {
        QString rekening;
        QDate datum;
        int periode, boekjaar;
        QString type, dagboekSoort;
        bool operator<(const GbrSleutel& o) const
        {
            return std::tie(rekening, datum, periode, boekjaar, type, dagboekSoort) <
                   std::tie(o.rekening, o.datum, o.periode, o.boekjaar, o.type, o.dagboekSoort);
        }
    };
    struct GbrSom {
        rix::sys::Money bedrag, bedragV;
        std::optional<double> aantal;
        int dagboekkode = 0;
        QString omschrijving;
        Valuta valuta;
    };
    struct ArtSom {
        rix::sys::Money bedrag, marge;
        double aantal = 0;
    };
    struct GroepSom {
        rix::sys::Money bedrag;
        double aantal = 0;
    };
    const QList<DoorbDebRij>& debiteuren() const { return deb_; }
    const std::map<GbrSleutel, GbrSom>& grootboekRijen() const { return gbr_; }
    const QList<GbrPost>& grootboekApart() const { return apart_; }
    const std::map<std::tuple<int, int, int, int>, ArtSom>& artikelRijen() const { return art_; }
    const std::map<std::tuple<int, QString, int, int>, GroepSom>& groepRijen() const
    {
        return groep_;
    }

private:
    Instellingen inst_;
    QList<DoorbDebRij> deb_;
    std::map<GbrSleutel, GbrSom> gbr_;
    QList<GbrPost> apart_;
    QList<int> apartVanaf_;
    // debnr, artKode, boekjaar, periode
    std::map<std::tuple<int, int, int, int>, ArtSom> art_;
    // debnr, groep, boekjaar, periode
    std::map<std::tuple<int, QString, int, int>, GroepSom> groep_;
    // jaartal, zendingnr, inkoopVerkoop, faktuurnr, debnrCrednr
    std::map<std::tuple<int, int, QString, qint64, int>, rix::sys::Money> zending_;
};

} // namespace rix::invoicing
