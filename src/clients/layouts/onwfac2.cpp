/*
 * Builds the printed document of a run of collective invoices, in one of three layouts that share
 * the same bands. The invoices, their orders and the order lines are first flattened into one list
 * of records, which the report walks from top to bottom. A change of invoice or slip in that list
 * opens a new group, and the fields are small functions that look up the current record when they
 * print. Detail lines add to a running amount that the page footer shows as long as the invoice
 * continues. Those functions refer to local variables, so the report is generated before the
 * building function returns.
 */
#include "clients/layouts/onwfac2.h"

#include "platform/report/report.h"
#include "platform/sys/formats.h"

namespace rix::clients::layouts
{

using namespace rix::report;
using rix::sys::Money;

namespace
{

QString bedragTekst(Money m)
{
    return m.toString(2);
}

QString getalTekst(double d)
{
    // The width of 12 pads short numbers with blanks on the left; trimming takes them off again,
    // so that the element's own alignment decides the position.
    return rix::sys::formatPrintf(QStringLiteral("%12.2f"), d).trimmed();
}

// An NZI line: the description up to 48 characters with the amount flush right at the end.
QString nziRegel(const QString& omschrijving, Money bedrag)
{
    // The last argument also cuts a longer description, so the result is exactly 48 characters and
    // the replacement below stays inside it.
    QString regel = omschrijving.leftJustified(48, u' ', true);
    const QString b = rix::sys::formatMoney(QStringLiteral("0.00"), bedrag).left(13);
    // The amount overwrites the tail of the description instead of being appended: a text of 6
    // characters lands on positions 42 to 47. With at most 13 characters it starts no earlier than
    // position 35.
    regel.replace(48 - b.size(), b.size(), b);
    return regel;
}

// The amount of a line of an order; none for a text line or an order without lines.
std::optional<Money> regelBedrag(const QList<QList<std::optional<Money>>>& perOrder, int order,
                                 int regel)
{
    // A record without a line carries regel -1 and ends here too, so callers can pass the record's
    // numbers on without a check of their own.
    if (order < 0 || order >= perOrder.size() || regel < 0 || regel >= perOrder[order].size())
        return std::nullopt;
    return perOrder[order][regel];
}

// The invoice's records in print order: each stands for one line (or an order without lines)
// and knows its invoice, order and line, so the fields reach them without a look-up per field.
struct FactuurRegel {
    int factuur = 0;
    int slip = 0; // the order's place among all the run's orders
    // The pointers f, o and l refer to the caller's invoices and orders and own nothing; those
    // lists must stay unchanged while the report is generated.
    const CollectieveFactuur* f = nullptr;
    int order = 0; // within the invoice
    const KlantOrder* o = nullptr;
    int regel = -1; // -1: an order without lines
    // Null together with regel -1.
    const KlantRegel* l = nullptr;
};

// A forward cursor over the flattened records. pos_ runs from 0 up to the number of records, and
// that last value means the end. value() gives nothing at the end, whereas huidig() then stays on
// the last record, so a footer printed after the final line can still reach its invoice.
class FactuurRegels : public DataSource
{
public:
    // Filled completely before the report starts; huidig() needs at least one record, because it
    // has no answer for an empty list.
    std::vector<FactuurRegel> rijen;

    // The record being printed; after the last one still the last.
    const FactuurRegel& huidig() const { return rijen[std::min(pos_, rijen.size() - 1)]; }

    void first() override { pos_ = 0; }
    void next() override
    {
        // Stops one past the last record, so further calls at the end change nothing.
        if (pos_ < rijen.size())
            ++pos_;
    }
    bool eof() const override { return pos_ >= rijen.size(); }
    bool hasNext() const override { return pos_ + 1 < rijen.size(); }
    int recordCount() const override { return int(rijen.size()); }
    QVariant value(const QString& veld) const override
    {
        return eof() ? QVariant() : waarde(rijen[pos_], veld);
    }
    QVariant peekValue(const QString& veld) const override
    {
        // Looks one record ahead without moving pos_; on the last record there is nothing to
        // compare with and the value is invalid.
        return hasNext() ? waarde(rijen[pos_ + 1], veld) : QVariant();
    }

private:
    static QVariant waarde(const FactuurRegel& r, const QString& veld)
    {
        // The group keys ask for every record: one comparison each.
        auto is = [&veld](const char* naam) {
            const QLatin1StringView n(naam);
            // The exact comparison comes first because it is the cheaper one; the case-insensitive
            // one runs just for a different spelling.
            return veld == n || veld.compare(n, Qt::CaseInsensitive) == 0;
        };
        // The length of the name picks the candidates, so a key of another length needs its own
        // case here, otherwise it falls through to an invalid value.
        switch (veld.size()) {
        case 7:
            if (is("Factuur"))
                return r.factuur;
            break;
        case 4:
            if (is("Slip"))
                return r.slip;
            break;
        case 5:
            if (is("Order"))
                return r.order;
            if (is("Regel"))
                return r.regel;
            break;
        default:
            break;
        }
        return {};
    }
    size_t pos_ = 0;
};

} // namespace

PageDocument collectieveFactuurDocument(const CollectieveLayoutInvoer& in, CollectieveOpmaak opmaak)
{
    // True for both Calvora layouts; alternatief narrows it to the second one, so a test on
    // calvora alone also applies to the alternative layout.
    const bool calvora = opmaak != CollectieveOpmaak::Tarvelo;
    const bool alternatief = opmaak == CollectieveOpmaak::CalvoraAlternatief;
    const QList<KlantOrder>& orders = *in.orders;
    const QList<CollectieveFactuur>& facturen = in.facturen;

    FactuurRegels bron;
    // Counts on across invoices instead of restarting. Two invoices with 2 and 1 orders give slips
    // 0, 1 and 2, while the order number within the invoice gives 0, 1 and 0. With one order per
    // invoice the latter would stay 0 throughout and show no change between slips.
    int slipNummer = 0;
    for (qsizetype fi = 0; fi < facturen.size(); ++fi)
        for (qsizetype oi = 0; oi < facturen[fi].orders.size(); ++oi, ++slipNummer) {
            FactuurRegel plaats;
            plaats.factuur = int(fi);
            plaats.slip = slipNummer;
            plaats.f = &facturen[fi];
            plaats.order = int(oi);
            plaats.o = &orders[facturen[fi].orders[oi]];
            // An order without lines still gets one record, with regel -1 and l null, so that its
            // slip is not lost from the invoice.
            if (plaats.o->regels.isEmpty())
                bron.rijen.push_back(plaats);
            for (qsizetype ri = 0; ri < plaats.o->regels.size(); ++ri) {
                // plaats is reused for each line of the order: the invoice and order parts stay,
                // and push_back stores a copy.
                plaats.regel = int(ri);
                plaats.l = &plaats.o->regels[ri];
                bron.rijen.push_back(plaats);
            }
        }

    // The fields printed per page, slip and line: each finds its place once in the rows read
    // together.
    const struct {
        KlantVeld debiteurNaam{QStringLiteral("DebiteurNaam")};
        KlantVeld debiteurAdres{QStringLiteral("DebiteurAdres")};
        KlantVeld btwNummer{QStringLiteral("BTW-nummer")};
        KlantVeld verzendNaam{QStringLiteral("VerzendNaam")};
        KlantVeld verzendAdres{QStringLiteral("VerzendAdres")};
        KlantVeld debiteurNummer{QStringLiteral("DebiteurNummer")};
        KlantVeld pakbonNummer{QStringLiteral("PakbonNummer")};
        KlantVeld artikelNummer{QStringLiteral("ArtikelNummer")};
        KlantVeld aantal{QStringLiteral("Aantal")};
        KlantVeld eenheid{QStringLiteral("Eenheid")};
        KlantVeld artikelOmschrijving{QStringLiteral("ArtikelOmschrijving")};
        KlantVeld fabrikant{QStringLiteral("Fabrikant")};
        KlantVeld valutaPrijs{QStringLiteral("ValutaPrijs")};
        KlantVeld kortingsPercentage{QStringLiteral("KortingsPercentage")};
        KlantVeld btwKode{QStringLiteral("BTWKode")};
        KlantVeld tekst{QStringLiteral("Tekst")};
        KlantVeld isTekst{QStringLiteral("IsTekst")};
    } veld;

    Report r(calvora ? QStringLiteral("QuickReportFactuurCalvora")
                     : QStringLiteral("QuickReportFactuurTarvelo"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    // The report works on the local bron, as do the functions below, so bron has to outlive
    // generate().
    r.data = &bron;
    r.printIfEmpty = false;
    r.firstPageHeader = true;
    r.lastPageFooter = true;

    // These helpers look up the current record at the moment a field prints. Storing their result
    // while the bands are being set up would freeze the first record into the whole document.
    auto factuur = [&]() -> const CollectieveFactuur& { return *bron.huidig().f; };
    auto order = [&]() -> const KlantOrder& { return *bron.huidig().o; };
    auto kop = [&]() -> const KlantRij& { return order().kop; };
    auto regel = [&]() -> const KlantRegel* { return bron.huidig().l; };
    // Two amounts exist for the same line: the unrounded one feeds Calvora's carried total, the
    // rounded one is what the line prints. Both are empty when the line has no amount.
    auto onafgerond = [&] {
        const FactuurRegel& h = bron.huidig();
        return regelBedrag(h.f->onafgerond, h.order, h.regel);
    };
    auto afgerond = [&] {
        const FactuurRegel& h = bron.huidig();
        return regelBedrag(h.f->bedragen, h.order, h.regel);
    };

    // ---- page header
    auto& koptekst = r.addPageHeader(QStringLiteral("QRBand2"), calvora ? 113.0 : 102.1);
    koptekst.addLabel(QStringLiteral("FirmaLabel"), 0, 0, in.bedrijf.naam)
        .setFontSize(14)
        .setBold();
    // The invoice address left and the delivery address right; Calvora the other way round.
    const double factuurX = calvora ? 95.3 : 2.7;
    const double afleverX = calvora ? 2.7 : 95.3;
    const double blokY = calvora ? 44.8 : 40;
    // Collects the address lines from top to bottom; the alternative layout relies on that order
    // when it moves them. The caption and the VAT number stay out of the list because that layout
    // hides them.
    QList<Element*> factuurBlok;
    auto& factuurKopje =
        koptekst.addLabel(QStringLiteral("FaktuuradresLabel"), factuurX, blokY, "Faktuuradres:");
    factuurBlok << &koptekst.addText(QStringLiteral("DebiteurNaamQRDBText"), factuurX, blokY + 5,
                                     90, [&] { return kop().tekst(veld.debiteurNaam); });
    factuurBlok << &koptekst.addText(QStringLiteral("DebiteurAdresQRDBText"), factuurX, blokY + 10,
                                     90, [&] { return kop().tekst(veld.debiteurAdres); });
    factuurBlok << &koptekst.addText(QStringLiteral("PcPlaatsDebQRDBText"), factuurX, blokY + 15,
                                     90, [&] { return CollectieveBoeking::postkodePlaats(kop()); });
    auto& btwNummer = koptekst.addText(QStringLiteral("QRDBText25"), factuurX, blokY + 20, 90, [&] {
        return QStringLiteral("Btwnr. ") + order().debiteur.tekst(veld.btwNummer);
    });
    QList<Element*> afleverBlok;
    afleverBlok << &koptekst.addLabel(QStringLiteral("AfleveradresLabel"), afleverX, blokY,
                                      "Afleveradres:");
    afleverBlok << &koptekst.addText(QStringLiteral("VerzendNaamQRDBText"), afleverX, blokY + 5, 90,
                                     [&] { return kop().tekst(veld.verzendNaam); });
    afleverBlok << &koptekst.addText(QStringLiteral("VerzendAdresQRDBText"), afleverX, blokY + 10,
                                     90, [&] { return kop().tekst(veld.verzendAdres); });
    afleverBlok << &koptekst.addText(
        QStringLiteral("PcPlaatsAflQRDBText"), afleverX, blokY + 15, 90,
        [&] { return CollectieveBoeking::postkodePlaats(kop(), true); });

    auto& titel = koptekst.addLabel(QStringLiteral("QRLabel33"), calvora ? 7.1 : 71.4,
                                    calvora ? 81.2 : 71.2, in.titel);
    titel.setFont(
        {calvora ? QStringLiteral("Arial") : QStringLiteral("Times New Roman"), 12, true});
    if (alternatief) {
        // Only the debtor's address, where the delivery address would stand.
        titel.at(73.3, 77.3);
        for (Element* e : afleverBlok)
            e->visible = false;
        factuurKopje.visible = false;
        btwNummer.visible = false;
        // The 5 mm spacing is kept from the new top: the name goes to 51.9, the address to 56.9
        // and the postcode with the town to 61.9.
        for (qsizetype i = 0; i < factuurBlok.size(); ++i)
            factuurBlok[i]->at(12.7, 51.9 + 5 * double(i));
    }
    // The debtor number, invoice number, date, text and column headings hang below this one
    // height, so moving it shifts the block as a whole.
    const double y = calvora ? 89 : 78;
    koptekst.addLabel(QStringLiteral("DebnrLabel"), 0, y,
                      calvora ? QStringLiteral("Debiteurnummer")
                              : QStringLiteral("Debiteur nummer"));
    koptekst.addText(QStringLiteral("DebiteurNummerQRDBText"), 35, y, 30,
                     [&] { return ": " + kop().tekst(veld.debiteurNummer); });
    koptekst.addLabel(QStringLiteral("FaktnrLabel"), 0, y + 5, QStringLiteral("Faktuurnummer "));
    koptekst.addText(QStringLiteral("FactuurNummerQRDBText"), 35, y + 5, 30, [&] {
        const qint64 n = factuur().nummer;
        // Number 0 stands for an invoice that has not been numbered and leaves just the colon.
        return n == 0 ? QStringLiteral(":") : QStringLiteral(": ") + QString::number(n);
    });
    koptekst.addLabel(QStringLiteral("DatumLabel"), 0, y + 10, QStringLiteral("Datum"));
    koptekst.addText(QStringLiteral("FactuurDatumQRDBText"), 35, y + 10, 30, [&] {
        // A date given for the run goes before the one stored in the order; if neither is valid,
        // the colon prints without a date.
        const QDate d = in.factuurDatum.isValid() ? in.factuurDatum
                                                  : kop().datum(QStringLiteral("FactuurDatum"));
        return QStringLiteral(": ") + (d.isValid() ? rix::sys::dateToStr(d) : QString());
    });
    koptekst.addLabel(QStringLiteral("BladLabel"), 120, y, QStringLiteral("Blad nummer"));
    // Still null here, because the group is added after the header. The function below captures
    // the variable itself, so it sees the group assigned further down, provided that happens
    // before generate().
    Band* debGroepPtr = nullptr;
    koptekst.addText(QStringLiteral("BladNummerQRLabel"), 150, y, 20, [&] {
        return QStringLiteral(": ") + QString::number(r.groupPageNumber(debGroepPtr));
    });
    koptekst.addLabel(QStringLiteral("FaktuurTekst1QRLabel"), 0, y + 15, in.bedrijf.faktuurTekst1);
    // The rule under the headings falls at the bottom of the band: for Calvora 89 + 19 + 5 = 113
    // in a band of 113.0, for Tarvelo 78 + 19 + 5 = 102 in one of 102.1. A change to either height
    // has to keep the two in step.
    const double kolom = y + 19;
    struct Kolom {
        const char* naam;
        double x;
        const char* tekst;
        bool rechts;
    };
    const Kolom koppen[] = {
        {"ArtnrKop", 0, "Artnr.", false}, {"AantalKop", 14, "Aantal", true},
        {"EenhKop", 32, "Eenh.", false},  {"OmschrKop", 46, "Omschrijving", false},
        {"MerkKop", 110, "Merk", false},  {"PrijsKop", 135, "Prijs", true},
        {"KortingKop", 155, "%", true},   {"BedragKop", 168, "Bedrag", true},
        {"BtwKop", 184, "Btw", false}};
    for (const Kolom& k : koppen) {
        auto& e = koptekst.addLabel(QString::fromLatin1(k.naam), k.x, kolom,
                                    QString::fromLatin1(k.tekst));
        if (k.rechts) {
            e.autoSize = false;
            // naam is a char pointer, so the comparison goes through string_view to compare the
            // text and not the address. The widths, 16 for the quantity and 14 for the others,
            // match the detail columns at the same positions.
            e.resize(k.naam == std::string_view("AantalKop") ? 16 : 14, 4.5)
                .setAlignment(Qt::AlignRight);
        }
    }
    koptekst.addLine(QStringLiteral("KopLijn"), 0, kolom + 5, 190);

    // ---- one invoice per debtor, from a new page
    auto& debGroep =
        r.addGroupHeader(QStringLiteral("QRGroupDebiteur"), 1.3, QStringLiteral("Factuur"));
    // Starts each invoice on a fresh page, so a page header and footer never have to serve two
    // invoices.
    debGroep.forceNewPage = true;
    debGroepPtr = &debGroep;
    // The amount carried to the next page, shared by the group header that clears it, the detail
    // band that adds to it and the footer that prints it. Calvora adds unrounded amounts: three
    // lines of 0.333 print as 0.33 each but carry 0.999, shown as 1.00, where rounded lines would
    // carry 0.99.
    Money transport;
    // Without this reset the next invoice would carry on from the lines of the previous one.
    debGroep.beforePrint = [&](Band&, bool&) { transport = Money(); };

    // Added after the invoice group and therefore nested in it.
    auto& slip = r.addGroupHeader(QStringLiteral("QRGroup1"), 5.0, QStringLiteral("Slip"));
    slip.addLabel(QStringLiteral("PakbonLabel"), 0, 0.5,
                  QStringLiteral("Geleverd volgens pakbonnummer:"));
    slip.addText(QStringLiteral("PakbonNummerQRDBText"), 55, 0.5, 25,
                 [&] { return kop().tekst(veld.pakbonNummer); });
    slip.addLabel(QStringLiteral("PakbonDatumLabel"), 85, 0.5, QStringLiteral("Datum :"));
    slip.addText(QStringLiteral("AfleverdatumQRDBText"), 100, 0.5, 25, [&] {
        const QDate d = kop().datum(QStringLiteral("Afleverdatum"));
        return d.isValid() ? rix::sys::dateToStr(d) : QString();
    });
    // An order without a pakbon number keeps its lines but gets no heading above them.
    slip.beforePrint = [&](Band&, bool& print) { print = !kop().leeg(veld.pakbonNummer); };

    // ---- lines
    auto& detail = r.addDetail(QStringLiteral("QRSubDetail1"), 4.5);
    // Fixes the width before aligning, so that the figures end at the same right edge as their
    // column heading.
    auto rechts = [](Element& e, double w) {
        e.autoSize = false;
        e.resize(w, 4.5).setAlignment(Qt::AlignRight);
        return &e;
    };
    // The article fields from here on use regel() without a null check, so they are meant for
    // records that have a line; beforePrint below switches the band off for the others.
    rechts(detail.addText(QStringLiteral("ArtikelNummerQRDBText"), 0, 0, 12,
                          [&] { return regel()->rij.tekst(veld.artikelNummer); }),
           12);
    rechts(detail.addText(QStringLiteral("AantalQRDBText"), 14, 0, 16,
                          [&] {
                              // The alternative layout prints quantities as whole numbers, the
                              // other two with two decimals.
                              return rix::sys::formatFloat(alternatief ? QStringLiteral("0")
                                                                       : QStringLiteral("0.00"),
                                                           regel()->rij.getal(veld.aantal));
                          }),
           16);
    detail.addText(QStringLiteral("EenheidQRDBText"), 32, 0, 13,
                   [&] { return regel()->aanvArt.tekst(veld.eenheid); });
    detail.addText(QStringLiteral("ArtikelOmschrijvingQRDBText"), 46, 0, 63,
                   [&] { return regel()->rij.waarde(veld.artikelOmschrijving).toString(); });
    detail.addText(QStringLiteral("FabrikantQRDBText"), 110, 0, 24,
                   [&] { return regel()->rij.tekst(veld.fabrikant); });
    rechts(detail.addText(QStringLiteral("ValutaPrijsQRDBText"), 135, 0, 14,
                          [&] {
                              return rix::sys::formatMoney(QStringLiteral("#,###,##0.00"),
                                                           regel()->rij.bedrag(veld.valutaPrijs));
                          }),
           14);
    rechts(detail.addText(QStringLiteral("QRDBText8"), 155, 0, 14,
                          [&] {
                              const QString t = rix::sys::formatFloat(
                                  QStringLiteral("##0.0"),
                                  regel()->rij.getal(veld.kortingsPercentage));
                              // The test is on the formatted text, so it depends on the single
                              // decimal and the decimal comma. A discount of 0.04 also becomes
                              // "0,0" and is left blank, just like 0.
                              return t == QLatin1String("0,0") ? QString() : t;
                          }),
           14);
    rechts(detail.addText(QStringLiteral("QRDBText9"), 168, 0, 14,
                          [&] {
                              // The rounded amount is printed in Calvora as well, even though its
                              // carried total uses the unrounded one.
                              const auto b = afgerond();
                              return b ? rix::sys::formatMoney(QStringLiteral("0.00"), *b)
                                       : QString();
                          }),
           14);
    detail.addText(QStringLiteral("BTWKodeQRDBText"), 186, 0, 4,
                   [&] { return regel()->rij.tekst(veld.btwKode); });
    // A text line ("T") prints its text over the description column instead, at the height of
    // the text band; other text lines print nothing.
    auto& tekst = detail.addText(QStringLiteral("TekstQRDBText"), 46, 0, 140,
                                 [&] { return regel()->rij.waarde(veld.tekst).toString(); });
    // Built from the elements already in the band, so a new article field has to be added above
    // this point, or it would stay visible on text lines.
    QList<Element*> artikelVelden;
    for (const auto& e : detail.elements())
        if (e.get() != &tekst)
            artikelVelden << e.get();
    detail.beforePrint = [&](Band& b, bool& print) {
        const KlantRegel* l = regel();
        // Read once: empty (or null) is an article line.
        const QString isTekst = l ? l->rij.tekst(veld.isTekst) : QString();
        // Three outcomes: an empty IsTekst prints the article fields, "T" prints the text alone,
        // and any other value or a missing line suppresses the band. The null check on l matters
        // because isTekst is also empty for an order without lines.
        const bool artikel = l && isTekst.isEmpty();
        const bool tekstRegel = isTekst == QLatin1String("T");
        print = artikel || tekstRegel;
        b.height = artikel ? 4.5 : 5.3;
        // Visibility is set both ways for each record, since the same elements are reused and
        // would otherwise keep the state of the previous line.
        for (Element* e : artikelVelden)
            e->visible = artikel;
        tekst.visible = tekstRegel;
        // Calvora carries the unrounded amounts to the next page.
        if (artikel)
            if (const auto bedrag = calvora ? onafgerond() : afgerond())
                transport += *bedrag;
    };

    r.addGroupFooter(slip, QStringLiteral("QRBand3"), 1.9);

    // ---- the NZI list under the invoice
    auto& nzi = r.addGroupFooter(debGroep, QStringLiteral("QRBand5"), 12.7);
    nzi.addLabel(QStringLiteral("NziOmschrLabel"), 0, 1, QStringLiteral("NZI-OMSCHRIJVING"));
    nzi.addLabel(QStringLiteral("NziGoederenLabel"), 80, 1, QStringLiteral("GOEDEREN"));
    nzi.addLine(QStringLiteral("NziLijn"), 0, 6, 100);
    auto& nziLijst = nzi.addMemo(QStringLiteral("NziMemo"), 0, 7, 110, 5);
    // nziRegel() lines up its columns by counting characters, which needs a fixed-width font and
    // no wrapping. The memo grows with the number of lines instead.
    nziLijst.font.family = QStringLiteral("Courier New");
    nziLijst.wordWrap = false;
    nziLijst.autoStretch = true;
    // The memo is filled here because the list belongs to the invoice just finished; nziOpFactuur
    // decides whether the band prints at all.
    nzi.beforePrint = [&](Band&, bool& print) {
        const CollectieveFactuur& f = factuur();
        print = f.nziOpFactuur;
        QStringList regels;
        for (const auto& [omschrijving, bedrag] : f.nziLijst)
            regels << nziRegel(omschrijving, bedrag);
        nziLijst.text = regels.join(u'\n');
    };

    // ---- page footer: transport, or the totals of the invoice's last page
    auto& voet = r.addPageFooter(QStringLiteral("QRBand1"), calvora ? 62.2 : 48.7);
    // Holds the elements that show on the last page of an invoice only. totaal() registers an
    // element and hands it back, so that calls can be chained on it.
    QList<Element*> totalen;
    auto totaal = [&](Element& e) -> Element& {
        totalen << &e;
        return e;
    };
    // Adds an amount of the totals block: registered as a total, 25 wide and right-aligned.
    auto waarde = [&](const QString& naam, double x, double top,
                      std::function<QString()> f) -> Element& {
        Element& e = totaal(voet.addText(naam, x, top, 25, std::move(f)));
        e.autoSize = false;
        e.resize(25, 4.5).setAlignment(Qt::AlignRight);
        return e;
    };
    totaal(voet.addLabel(QStringLiteral("GoederenKop"), 40, 1, QStringLiteral("Goederen")));
    totaal(voet.addLabel(QStringLiteral("BtwKop2"), 72, 1, QStringLiteral("BTW")));
    totaal(voet.addLabel(QStringLiteral("BtwPercKop"), 92, 1, QStringLiteral("BTW %")));
    totaal(voet.addLine(QStringLiteral("TotaalKopLijn"), 0, 5.5, 105));
    // Left out of totalen on purpose: it shows on each page, as the caption of the high rate or as
    // the carry-over text.
    auto& qrLabel18 =
        voet.addLabel(QStringLiteral("QRLabel18"), 0, 6, QStringLiteral("Tarief hoog"));
    // Set by the footer's beforePrint. The amounts below read the invoice through it, so they must
    // not be evaluated before that has run.
    const CollectieveFactuur* huidig = nullptr;
    auto f = [&]() -> const CollectieveFactuur& { return *huidig; };
    totaal(voet.addLabel(QStringLiteral("HoogSep"), 27, 6, QStringLiteral(":")));
    waarde(QStringLiteral("BasisHoogQRLabel"), 35, 6, [&] { return bedragTekst(f().basisHoog); });
    waarde(QStringLiteral("BtwHoogQRLabel"), 60, 6, [&] { return bedragTekst(f().btwHoog); });
    waarde(QStringLiteral("PercHoogQRLabel"), 80, 6,
           [&] { return getalTekst(in.bedrijf.tariefHoog); });
    totaal(voet.addLabel(QStringLiteral("LaagLabel"), 0, 11, QStringLiteral("Tarief laag")));
    totaal(voet.addLabel(QStringLiteral("LaagSep"), 27, 11, QStringLiteral(":")));
    waarde(QStringLiteral("BasisLaagQRLabel"), 35, 11, [&] { return bedragTekst(f().basisLaag); });
    waarde(QStringLiteral("BtwLaagQRLabel"), 60, 11, [&] { return bedragTekst(f().btwLaag); });
    waarde(QStringLiteral("PercLaagQRLabel"), 80, 11,
           [&] { return getalTekst(in.bedrijf.tariefLaag); });
    totaal(voet.addLabel(QStringLiteral("NulLabel"), 0, 16, QStringLiteral("Tarief nul")));
    totaal(voet.addLabel(QStringLiteral("NulSep"), 27, 16, QStringLiteral(":")));
    waarde(QStringLiteral("BasisNulQRLabel"), 35, 16,
           [&] { return bedragTekst(f().basisNul - f().emballage); });
    auto& kopieEmb = totaal(
        voet.addLabel(QStringLiteral("KopieEmballageQRLabel"), 0, 21, QStringLiteral("Emballage")));
    auto& kopieSep = totaal(voet.addLabel(QStringLiteral("KopieSeperatorEmballageQRLabel"), 27, 21,
                                          QStringLiteral(":")));
    auto& kopieBedrag = waarde(QStringLiteral("KopieEmballagebedragQRLabel"), 35, 21,
                               [&] { return bedragTekst(f().emballage); });
    // Registered as totals too, but beforePrint decides on these again after the loop over
    // totalen.
    QList<Element*> colli;
    colli << &totaal(
        voet.addLabel(QStringLiteral("ColliLabel"), 0, 26, QStringLiteral("Totaal colli")));
    colli << &totaal(voet.addLabel(QStringLiteral("ColliSep"), 27, 26, QStringLiteral(":")));
    colli << &waarde(QStringLiteral("ColliQRLabel"), 35, 26,
                     [&] { return getalTekst(f().aantal); });
    // Not registered as totals: the points also print on pages where the invoice continues.
    QList<Element*> spaar;
    spaar << &voet.addLabel(QStringLiteral("SpaarpuntenLabel"), 0, 31,
                            QStringLiteral("Totaal spaarpunten"));
    spaar << &voet.addText(QStringLiteral("SpaarpuntenQRLabel"), 40, 31, 25,
                           [&] { return getalTekst(f().spaarpunten); });
    totaal(
        voet.addLabel(QStringLiteral("TotGoedLabel"), 115, 6, QStringLiteral("Totaal Goederen ")));
    waarde(QStringLiteral("TotGoedQRLabel"), 165, 6, [&] { return bedragTekst(f().goederen); });
    totaal(voet.addLabel(QStringLiteral("TotBtwLabel"), 115, 11, QStringLiteral("Totaal BTW ")));
    waarde(QStringLiteral("TotBtwQRLabel"), 165, 11, [&] { return bedragTekst(f().btwTotaal); });
    // Kept apart from totalen because the amount, and not just the page, decides whether these
    // show.
    QList<Element*> emb;
    emb << &voet.addLabel(QStringLiteral("EmballageLabel"), 115, 16, QStringLiteral("Emballage"));
    emb << &voet.addText(QStringLiteral("EmballageQRLabel"), 165, 16, 25,
                         [&] { return bedragTekst(f().emballage); });
    emb[1]->autoSize = false;
    emb[1]->resize(25, 4.5).setAlignment(Qt::AlignRight);
    totaal(voet.addLine(QStringLiteral("TotaalLijn"), 140, 21.5, 50));
    totaal(voet.addLabel(QStringLiteral("TotaalLabel"), 115, 23, QStringLiteral("Totaal"))
               .setFontSize(11)
               .setBold());
    waarde(QStringLiteral("TotaalQRLabel"), 165, 23, [&] {
        return bedragTekst(f().totaal);
    }).setBold();
    if (calvora)
        totaal(voet.addDoubleLine(QStringLiteral("TotaalDubbeleLijn"), 140, 28.5, 50));
    const double onder = calvora ? 45 : 37;
    auto& incasso = voet.addLabel(
        QStringLiteral("IncassoLabel"), 0, onder,
        QStringLiteral("Het totaalbedrag zal automatisch van uw rekening worden afgeschreven."));
    // Sits on the same spot as the goods total, at 165 by 6; beforePrint shows one or the other,
    // never both.
    auto& transportLabel =
        voet.addText(QStringLiteral("TransportQRLabel"), 165, 6, 25,
                     [&] { return rix::sys::formatMoney(QStringLiteral("0.00"), transport); })
            .setBold();
    transportLabel.autoSize = false;
    transportLabel.resize(25, 4.5).setAlignment(Qt::AlignRight);
    voet.addLabel(QStringLiteral("FaktuurTekst2QRLabel"), 0, onder + 6, in.bedrijf.faktuurTekst2);

    // Chooses between the two faces of the footer, using whether the invoice goes on after this
    // page. The loop over totalen has to come first, because the colli and the second emballage
    // line belong to that list and get their exceptions afterwards.
    voet.beforePrint = [&](Band&, bool&) {
        huidig = &factuur();
        const bool verder = r.groupContinues(&debGroep);
        for (Element* e : totalen)
            e->visible = !verder;
        transportLabel.visible = verder;
        // The page number counts within the invoice, so page 2 announces "Transporteren naar 3".
        qrLabel18.text = verder ? QStringLiteral("Transporteren naar ") +
                                      QString::number(r.groupPageNumber(&debGroep) + 1)
                                : QStringLiteral("Tarief hoog");
        const bool metColli = !verder && !calvora;
        for (Element* e : colli)
            e->visible = metColli;
        for (Element* e : spaar)
            e->visible = !calvora && !qFuzzyIsNull(f().spaarpunten);
        // Below half a cent the amount would print as zero and the line is dropped; the absolute
        // value keeps a negative amount, such as returned emballage, visible.
        const bool embZichtbaar = !verder && qAbs(f().emballage.toDouble()) >= 0.005;
        for (Element* e : emb)
            e->visible = embZichtbaar;
        if (alternatief)
            kopieEmb.visible = kopieSep.visible = kopieBedrag.visible = false;
        // The sentence needs an amount strictly above zero, so an invoice that comes to nothing or
        // to a credit does not announce a collection. The test uses incassoToets and not the
        // printed total.
        incasso.visible = !verder && f().incasso && f().incassoToets > Money();
    };

    // Everything the functions captured by reference is still alive here, which is why the
    // finished document is returned and not the report.
    return r.generate();
}

// This is the one layout value that turns both calvora and alternatief off, and so the one on
// which the colli and the points can appear.
PageDocument TQuickReportFactuurTarvelo(const CollectieveLayoutInvoer& in)
{
    return collectieveFactuurDocument(in, CollectieveOpmaak::Tarvelo);
}

} // namespace rix::clients::layouts
