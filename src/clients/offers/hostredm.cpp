/*
 * Sets up the linked tables for orders, offers, articles and invoice transfer in maak(), without
 * opening any of them. Openen() then opens what a caller asks for, climbing the master links
 * first. While a header or line table is open its OnCalcFields handler fills the calculated
 * fields: headers go through KopVeldenBerekenen(), lines through regelBerekenen() with the area
 * and amount rules of hostredm_regels. The company constants table is shared by both paths, as the
 * header handler opens it itself when no caller has done so.
 */
#include "clients/offers/hostredm.h"

#include "clients/offers/hostredm_regels.h"
#include "data/globals.h"
#include "data/hoofddm.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/datasource.h"

#include <memory>
#include <optional>

// Neither constructor nor destructor touches this pointer, so whoever makes or frees a module has
// to set or reset it too.
THostrelDM* HostrelDM = nullptr;

using namespace rix::db;

namespace
{
const QString Bedragformaat = QStringLiteral("###,###,##0.00");
}

// Needs a live Hoofddatamodule, as both of its databases are read here at once.
THostrelDM::THostrelDM(QObject* parent) : QObject(parent)
{
    maak(Hoofddatamodule->RixDatabase, Hoofddatamodule->RixBedrijfDatabase);
}

THostrelDM::THostrelDM(Database* rix, Database* bedrijven, QObject* parent) : QObject(parent)
{
    maak(rix, bedrijven);
}

// Closing happens here rather than in ~QObject, which deletes the child datasets only after the
// THostrelDM part is gone, while the header tables' handlers still hold this.
THostrelDM::~THostrelDM()
{
    // details before their masters
    for (DataSet* d : findChildren<DataSet*>())
        if (d->Active() && qobject_cast<Table*>(d) && static_cast<Table*>(d)->MasterSource())
            d->Close();
    // The second pass takes what is left: masters, unlinked tables and the query.
    for (DataSet* d : findChildren<DataSet*>())
        if (d->Active())
            d->Close();
}

namespace
{
// The fields the line handler reads and writes, resolved once per opening.
struct RegelVelden {
    Field *isTekst, *lengte, *breedte, *dikte, *aantal, *prijs, *korting, *eenheid, *regelPrijs,
        *oppervlak, *totaal, *bedrag;
    // Looks up each field by name once, so that calculating a line costs no searches. The pointers
    // are borrowed from the dataset and must not be kept past a reopening.
    explicit RegelVelden(const DataSet& d)
    {
        const auto v = [&d](const char* naam) { return d.FieldByName(QString::fromLatin1(naam)); };
        isTekst = v("IsTekst");
        lengte = v("Lengte");
        breedte = v("Breedte");
        dikte = v("Dikte");
        aantal = v("Aantal");
        prijs = v("ValutaPrijs");
        korting = v("KortingsPercentage");
        eenheid = v("PrijsEenheid");
        regelPrijs = v("RegelPrijs");
        oppervlak = v("Oppervlak");
        totaal = v("TotaalOpperVlak");
        bedrag = v("Bedrag");
    }
};

// Computes one line from its stored fields. The area depends only on length and width, the amount
// on whether a unit price is filled in.
void regelBerekenen(const RegelVelden& v)
{
    // Any non-blank IsTekst marks a text line: it gets an empty amount rather than 0, and its area
    // fields are left alone.
    if (!v.isTekst->AsString().trimmed().isEmpty()) {
        v.bedrag->Clear();
        return;
    }
    const double lengte = v.lengte->AsFloat();
    const double breedte = v.breedte->AsFloat();
    // Both measures are needed for an area; with one missing the fields are emptied, so no 0 is
    // shown.
    if (lengte != 0 && breedte != 0) {
        const double opp = rix::clients::offers::BerekenOppervlak(lengte, breedte);
        v.oppervlak->SetAsFloat(opp);
        v.totaal->SetAsFloat(opp * v.aantal->AsFloat());
    } else {
        v.oppervlak->Clear();
        v.totaal->Clear();
    }
    const double prijs = v.prijs->AsFloat();
    // Without a unit price the line price is the amount as it stands: quantity, unit and discount
    // play no part.
    if (prijs == 0)
        v.bedrag->SetValue(v.regelPrijs->Value());
    else
        v.bedrag->SetAsFloat(rix::clients::offers::BerekenRegelBedrag(
            v.eenheid->AsString(), lengte, breedte, v.dikte->AsFloat(), v.aantal->AsFloat(), prijs,
            v.korting->AsFloat()));
}
} // namespace

// Makes a header table for orders or offers alike; both share one handler, so they need the same
// postcode and place columns.
Table* THostrelDM::kop(Database* db, const QString& naam)
{
    auto* t = new Table(db, naam, this);
    t->AddCalculatedField(textField(QStringLiteral("PcPlaatsAfl"), 48));
    t->AddCalculatedField(textField(QStringLiteral("PcPlaatsDeb"), 48));
    t->AddCalculatedField(textField(QStringLiteral("DatumPlaats"), 80));
    t->OnCalcFields = [this](DataSet& d) { KopVeldenBerekenen(d); };
    return t;
}

// Makes a line table that follows the given header on Nummer, with the lines of one header sorted
// by VolgNummer.
Table* THostrelDM::regels(Database* db, const QString& naam, Table* kop)
{
    auto* t = new Table(db, naam, this);
    t->SetIndexFieldNames(QStringLiteral("Nummer;VolgNummer"));
    t->SetMasterSource(kop);
    t->SetMasterFields(QStringLiteral("Nummer"));
    t->AddCalculatedField(floatField(QStringLiteral("Oppervlak")));
    t->AddCalculatedField(floatField(QStringLiteral("TotaalOpperVlak")));
    t->AddCalculatedField(floatField(QStringLiteral("Bedrag")))->DisplayFormat = Bedragformaat;
    // the data fields exist once the table is open: the handler resolves them then
    auto velden = std::make_shared<std::optional<RegelVelden>>();
    // Both lambdas share the one holder, which outlives this function through the shared pointer.
    // Emptying it before each opening keeps the handler from using fields of the previous one.
    t->BeforeOpen = [velden](DataSet&) { velden->reset(); };
    t->OnCalcFields = [velden](DataSet& d) {
        if (!*velden)
            velden->emplace(d);
        regelBerekenen(**velden);
    };
    // Runs at each opening, so the display formats are set again every time.
    t->AfterOpen = [](DataSet& d) {
        d.FieldByName(QStringLiteral("ValutaPrijs"))->DisplayFormat = Bedragformaat;
        d.FieldByName(QStringLiteral("RegelPrijs"))->DisplayFormat = Bedragformaat;
        for (const char* maat : {"Lengte", "Breedte", "Dikte"})
            d.FieldByName(QString::fromLatin1(maat))->DisplayFormat = QStringLiteral("0.0");
        // Changes only the text shown, not the stored value: 3 shows without decimals, 2.5 with
        // two.
        d.FieldByName(QStringLiteral("Aantal"))->OnGetText = [](Field& f, QString& tekst, bool) {
            tekst = rix::clients::offers::AantalTekst(f.Value());
        };
    };
    return t;
}

// Creates every dataset as a child of the module. The order matters: the members have no initial
// value, so a master has to be assigned before a detail is linked to it.
void THostrelDM::maak(Database* rix, Database* bedrijven)
{
    auto tabel = [&](const QString& naam, Database* db = nullptr) {
        auto* t = new Table(db ? db : rix, naam, this);
        return t;
    };
    auto bron = [this](DataSet* d) { return new rix::ui::DataSource(d, this); };
    // Links a detail to its master. The columns of order and velden pair up by position, and order
    // may have further columns that only sort.
    auto volg = [](Table* detail, DataSet* master, const QString& order, const QString& velden) {
        detail->SetIndexFieldNames(order);
        detail->SetMasterSource(master);
        detail->SetMasterFields(velden);
    };

    TableFactHfd = kop(rix, QStringLiteral("fcthfdHo"));
    TableFactRgl = regels(rix, QStringLiteral("fctrglHo"), TableFactHfd);
    TableOffHfd = kop(rix, QStringLiteral("offhfdHo"));
    TableOffRgl = regels(rix, QStringLiteral("offrglHo"), TableOffHfd);
    DSTableFactHfd = bron(TableFactHfd);
    DSTableFactRgl = bron(TableFactRgl);
    DSTableOffHfd = bron(TableOffHfd);
    DSTableOffRgl = bron(TableOffRgl);

    TableOffDebprs = tabel(QStringLiteral("Debprs"));
    volg(TableOffDebprs, TableOffHfd, QStringLiteral("DebiteurNummer"),
         QStringLiteral("DebiteurNummer"));
    DSTableOffDebprs = bron(TableOffDebprs);
    // A second instance of the same table, because this one follows the order header and
    // TableOffDebprs the offer header.
    TableDebprs = tabel(QStringLiteral("Debprs"));
    volg(TableDebprs, TableFactHfd, QStringLiteral("DebiteurNummer"),
         QStringLiteral("DebiteurNummer"));
    DSTableDebPrs = bron(TableDebprs);
    TableAanvDebp = tabel(QStringLiteral("AanvDebp"));
    volg(TableAanvDebp, TableFactHfd, QStringLiteral("DebiteurNummer"),
         QStringLiteral("DebiteurNummer"));
    TableDEBKRTAR = tabel(QStringLiteral("DEBKRTAR"));
    volg(TableDEBKRTAR, TableFactHfd, QStringLiteral("DebiteurNummer;ArtikelKode"),
         QStringLiteral("DebiteurNummer"));
    TableDEBKRTAG = tabel(QStringLiteral("debkrtag"));
    volg(TableDEBKRTAG, TableFactHfd, QStringLiteral("DebiteurNummer;ArtikelgroepKode"),
         QStringLiteral("DebiteurNummer"));
    TableAssld = tabel(QStringLiteral("assld"));
    volg(TableAssld, TableFactHfd, QStringLiteral("DebiteurNummer;ArtikelKode"),
         QStringLiteral("DebiteurNummer"));

    TableArtikel = tabel(QStringLiteral("art"));
    DSTableArtikel = bron(TableArtikel);
    TableAanvArt = tabel(QStringLiteral("AanvArt"));
    volg(TableAanvArt, TableArtikel, QStringLiteral("Kode"), QStringLiteral("Kode"));
    // Follows the article of the current order line, apart from the freely positioned
    // TableArtikel. Opening TableFactAanvArt therefore opens a chain: order header, order line,
    // article, then itself.
    TableFactArtikel = tabel(QStringLiteral("art"));
    volg(TableFactArtikel, TableFactRgl, QStringLiteral("Kode"), QStringLiteral("ArtikelNummer"));
    DSTableFactArtikel = bron(TableFactArtikel);
    TableFactAanvArt = tabel(QStringLiteral("AanvArt"));
    volg(TableFactAanvArt, TableFactArtikel, QStringLiteral("Kode"), QStringLiteral("Kode"));

    TableLstNum = tabel(QStringLiteral("LstNum"));
    TableValuta = tabel(QStringLiteral("valuta"));
    DSTableValuta = bron(TableValuta);
    TableLanden = tabel(QStringLiteral("Landen"));
    TableAanvBkn = tabel(QStringLiteral("AanvBkn"));
    TableBedrijfsConstanten = tabel(QStringLiteral("bdrksn"), bedrijven);

    TableTempDDeb = tabel(QStringLiteral("DoorbDeb"));
    // The names differ on the two sides: Debnr is matched with DebiteurNummer and Faktnr with
    // FactuurNummer.
    volg(TableTempDDeb, TableFactHfd, QStringLiteral("Debnr;Faktnr"),
         QStringLiteral("DebiteurNummer;FactuurNummer"));
    TableTempDGbr = tabel(QStringLiteral("DoorbGbr"));
    TableOSDEBAR = tabel(QStringLiteral("OSDEBAR"));
    TableOSDEBAR->SetIndexFieldNames(QStringLiteral("Debnr"));
    TableOSDEBAG = tabel(QStringLiteral("OSDEBAG"));
    TableOSDEBAG->SetIndexFieldNames(QStringLiteral("Debnr"));

    QueryHoogsteOfferteNummer =
        new Query(rix, QStringLiteral("SELECT max(Nummer) AS MaxNummer FROM offhfdHo"), this);
}

// Calls itself for the master of each linked table, so a chain of any depth opens from the top
// down. Datasets already open stay open.
void THostrelDM::Openen(std::initializer_list<DataSet*> datasets)
{
    for (DataSet* d : datasets) {
        if (auto* t = qobject_cast<Table*>(d); t && t->MasterSource())
            Openen({t->MasterSource()});
        if (!d->Active())
            d->Open();
        // Also done when the table was open already, so each request puts it back on the
        // BedrijfsNummer of that moment.
        if (d == TableBedrijfsConstanten)
            TableBedrijfsConstanten->Locate(QStringLiteral("Nummer"), BedrijfsNummer);
    }
}

// The local guard closes the query on return and on an exception alike, so the next call runs it
// afresh and sees offers added since.
int THostrelDM::HoogsteOfferteNummer()
{
    struct Sluiten {
        Query* q;
        ~Sluiten() { q->Close(); }
    } sluiten{QueryHoogsteOfferteNummer};
    QueryHoogsteOfferteNummer->Open();
    return QueryHoogsteOfferteNummer->FieldByName(QStringLiteral("MaxNummer"))->AsInteger();
}

namespace
{
QString pcPlaats(const DataSet& d, const char* postkode, const char* plaats)
{
    const QString pc = d.FieldByName(QString::fromLatin1(postkode))->AsString();
    const QString p = d.FieldByName(QString::fromLatin1(plaats))->AsString();
    return pc.isEmpty() ? p : pc + QStringLiteral("  ") + p;
}
} // namespace

// Runs as the calculated-field handler of both header tables and writes only the three fields that
// kop() added.
void THostrelDM::KopVeldenBerekenen(DataSet& kop)
{
    kop.FieldByName(QStringLiteral("PcPlaatsAfl"))
        ->SetAsString(pcPlaats(kop, "VerzendPostKode", "VerzendPlaats"));
    kop.FieldByName(QStringLiteral("PcPlaatsDeb"))
        ->SetAsString(pcPlaats(kop, "DebiteurPostKode", "DebiteurPlaats"));
    // The handler may run before anyone asked for the company constants, so it opens them itself.
    // The date is today's by the clock, not one of the order's dates.
    try {
        if (!TableBedrijfsConstanten->Active())
            Openen({TableBedrijfsConstanten});
        kop.FieldByName(QStringLiteral("DatumPlaats"))
            ->SetAsString(
                TableBedrijfsConstanten->FieldByName(QStringLiteral("Woonplaats"))->AsString() +
                QStringLiteral(", ") +
                rix::sys::formatDateTime(QStringLiteral("dd  mmmm  yyyy"),
                                         rix::sys::Clock::today()));
    } catch (const std::exception&) {
        // the place and date are a courtesy line: without the company row it stays as it was
    }
}

// For callers without a RegelVelden of their own: it resolves all fields again on every call,
// whereas the tables of regels() reuse theirs.
void THostrelDM::RegelVeldenBerekenen(DataSet& regel)
{
    regelBerekenen(RegelVelden(regel));
}
