/*
 * Lays computed invoices out as one A4 document and returns its pages. maak builds the bands once;
 * their expressions and hooks run later, inside generate, and look up the invoice and line that
 * RegelBron's current record points at. Amounts come ready from BerekendeFactuur, and the one sum
 * made here is the running total carried from page to page. Both entry points share maak and
 * differ in Opmaak and the reprint flag. Elements are placed first and moved by the layout
 * settings afterwards, so a hook that needs a position must read it from the element.
 */
#include "invoicing/prtfact.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/sys/formats.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace rix::invoicing
{

using namespace rix::report;
using rix::sys::Money;

namespace
{

// Column names of FactText and at the same time the keys that tekst() is called with; leesTeksten
// selects them in this order and reads them back by position.
const QStringList tekstVelden = {"FactVoor", "DebNr",   "FactNr", "OrderNr",   "Aantal", "Omschr",
                                 "Prijs",    "Korting", "Bedrag", "Subtotaal", "BTW",    "Totaal"};

// The captions of FactText per language.
QHash<QString, QHash<QString, QString>> leesTeksten(rix::db::Database* db)
{
    QHash<QString, QHash<QString, QString>> t;
    if (!db)
        return t;
    rix::db::Statement q(
        *db,
        QStringLiteral("SELECT Taal, %1 FROM FactText").arg(tekstVelden.join(QStringLiteral(", "))),
        QStringLiteral("FactText"));
    for (q.exec(); q.next();) {
        // Trimmed and in lower case, because tekst() looks the language up by toLower(); a
        // language without a row gives empty captions.
        QHash<QString, QString>& rij = t[q.value(0).toString().trimmed().toLower()];
        for (qsizetype i = 0; i < tekstVelden.size(); ++i)
            rij.insert(tekstVelden[i], q.value(int(i) + 1).toString());
    }
    return t;
}

// A measure of Rix.ini in centimetres with a decimal comma, as millimetres; stored empty: the
// default. A value that is no number stops the print.
double maat(const rix::sys::IniFile& ini, const char* sleutel, const char* standaard)
{
    QString w = ini.readString(QStringLiteral("Layout"), QString::fromLatin1(sleutel));
    if (w.trimmed().isEmpty())
        w = QString::fromLatin1(standaard);
    return rix::sys::strToFloat(w.trimmed()) * 10;
}

QString geld(const QString& mask, Money m)
{
    return rix::sys::formatMoney(mask, m);
}

const QString totaalMasker = QStringLiteral("#,###,###,##0.00");

// The records the invoice prints: a line of an invoice (an invoice without lines: one record
// with line -1), worked out from the position, so thousands of invoices take no row store.
class RegelBron : public DataSource
{
public:
    // Holds the list by reference, so it must outlive the source. eerste_ adds up the record
    // counts: invoices of 3, 0 and 2 lines give 0, 3, 4, 6, where the invoice without lines still
    // takes record 3 and the last entry is the total.
    RegelBron(const QList<BerekendeFactuur>& facturen, std::function<void(qsizetype)> uitgeprint)
        : facturen_(facturen), uitgeprint_(std::move(uitgeprint))
    {
        eerste_.reserve(size_t(facturen.size()) + 1);
        int n = 0;
        for (const BerekendeFactuur& f : facturen) {
            eerste_.push_back(n);
            n += std::max(1, int(f.regels.size()));
        }
        eerste_.push_back(n);
    }
    void first() override { zetOp(0); }
    void next() override { zetOp(pos_ + 1); }
    bool eof() const override { return pos_ >= aantal(); }
    QVariant value(const QString& veld) const override { return waarde(veld, pos_, factuur_); }
    QVariant peekValue(const QString& veld) const override
    {
        if (!hasNext())
            return {};
        // The record ahead belongs to the next invoice exactly when it is that invoice's first;
        // the comparison then adds 1. With eerste_ 0, 3, 4, 6 and pos_ 2 in invoice 0, position 3
        // equals eerste_[1], so the peek answers invoice 1.
        return waarde(veld, pos_ + 1, factuur_ + (eerste_[size_t(factuur_) + 1] == pos_ + 1));
    }
    bool hasNext() const override { return pos_ + 1 < aantal(); }
    int recordCount() const override { return aantal(); }

private:
    int aantal() const { return eerste_.back(); }
    // Moves either back to the start or one record on. Since an invoice takes at least one record,
    // such a step crosses at most one boundary and factuur_ needs no search; a larger jump would
    // leave it behind.
    void zetOp(int pos)
    {
        if (pos == 0) {
            factuur_ = 0;
        } else if (pos < aantal() && eerste_[size_t(factuur_) + 1] == pos) {
            // On entering the third invoice, index 2, the callback gets 0. The last two invoices
            // get no call from here, so the caller cannot wait for one.
            ++factuur_;
            // The page that closed the invoice before the last one has been laid out.
            if (uitgeprint_ && factuur_ >= 2)
                uitgeprint_(factuur_ - 2);
        }
        pos_ = pos;
    }
    QVariant waarde(const QString& veld, int pos, int factuur) const
    {
        if (pos < 0 || pos >= aantal())
            return {};
        if (veld.compare(QLatin1String("Factuur"), Qt::CaseInsensitive) == 0)
            return factuur;
        if (veld.compare(QLatin1String("Regel"), Qt::CaseInsensitive) == 0)
            return facturen_[factuur].regels.isEmpty() ? -1 : pos - eerste_[size_t(factuur)];
        return {};
    }

    const QList<BerekendeFactuur>& facturen_;
    std::function<void(qsizetype)> uitgeprint_;
    std::vector<int> eerste_; // each invoice's first record, and the number of records
    int pos_ = -1;
    int factuur_ = 0;
};

// The defaults are the standard invoice. kopieContact reaches further than the contact line: it
// also shows the concept mark beside the number and prints the debtor's VAT number under the
// address in any language.
struct Opmaak {
    bool instellingen = true;  // read Rix.ini and Rix5.ini (not the copy)
    bool kopieContact = false; // the copy prints the title code itself
};

// Bands, expressions and hooks capture the locals below by reference, which works because generate
// runs before maak returns; they must not be called after that.
PageDocument maak(const FactuurLayoutInvoer& in, const Opmaak& opmaak)
{
    const auto teksten = leesTeksten(in.db);
    const QList<BerekendeFactuur>& facturen = in.facturen;

    RegelBron bron(facturen, in.uitgeprint);

    Report r(QStringLiteral("QuickReportFactuur"));
    r.page = PageSetup::a4();
    r.page.setMargins(10);
    r.data = &bron;
    r.font.family = QStringLiteral("Times New Roman");

    // The invoice of the current record. An empty value reads as 0 and the clamp keeps the index
    // inside a filled list, so a band evaluated outside the records still finds an invoice.
    auto factuur = [&]() -> const BerekendeFactuur& {
        return facturen[qBound(0, r.value(QStringLiteral("Factuur")).toInt(),
                               int(facturen.size()) - 1)];
    };
    auto tekst = [&](const char* veld) {
        const auto rij = teksten.value(factuur().kop.taalKode.toLower());
        return rij.value(QString::fromLatin1(veld));
    };
    // Decides the number, its caption and the concept mark together. A run that is neither final
    // nor a reprint prints the mark and leaves the other two blank.
    const bool nummerZichtbaar = in.herdruk || in.modus == FactuurRunModus::Definitief;
    auto valuta = [&] { return factuur().kop.valutaAfkorting; };
    auto ned = [&] {
        return factuur().kop.taalKode.compare(QLatin1String("Ned"), Qt::CaseInsensitive) == 0;
    };

    // ---- page header
    auto& kop = r.addPageHeader(QStringLiteral("PageHeaderBand1"), 95);
    kop.addLabel(QStringLiteral("ConceptLabel"), 120, 0, QStringLiteral("Concept"))
        .setBold()
        .setFontSize(16)
        .visible = !nummerZichtbaar || opmaak.kopieContact;
    // The order matters: the hook below takes entry 1 as the name line, and the settings block at
    // the end moves that same entry to the front of its own copy.
    QList<Element*> venster;
    venster << &kop.addExpression(QStringLiteral("FactVoorDBText"), 99, 41, 80,
                                  [&] { return tekst("FactVoor"); });
    venster << &kop.addExpression(QStringLiteral("DebiteurNaamDBText"), 99, 47, 90,
                                  [&] { return factuur().kop.naam; });
    venster << &kop.addExpression(QStringLiteral("DebiteurAdresDBText"), 99, 52, 90,
                                  [&] { return factuur().kop.adres; });
    venster << &kop.addExpression(QStringLiteral("PcPlaatsDBText"), 99, 57, 90, [&] {
        const FactuurKop& k = factuur().kop;
        return k.postKode.isEmpty() ? k.plaats : k.postKode + u' ' + k.plaats;
    });
    venster << &kop.addExpression(QStringLiteral("DebiteurLandOmschDBText"), 99, 62, 90,
                                  [&] { return factuur().kop.landOmsch; });
    // Blank parts are dropped before joining, so no double spaces appear. With all of them blank
    // the result is empty, without the prefix, and the hook below uses that to close the gap.
    auto kontakt = [&] {
        const FactuurKop& k = factuur().kop;
        QStringList delen;
        for (const QString& d : {opmaak.kopieContact ? k.titulatuurKode : k.titulatuur,
                                 k.voorletters, k.voorvoegsel, k.kontaktNaam})
            if (!d.trimmed().isEmpty())
                delen << d.trimmed();
        return delen.isEmpty() ? QString() : QStringLiteral("T.a.v. ") + delen.join(u' ');
    };
    Element& kontaktElement =
        kop.addExpression(QStringLiteral("KontaktLabel"), 99, 67, 90, kontakt);
    venster << &kontaktElement;
    // A debtor with another language gets the number in the English line on the left instead; the
    // copy prints it here as well, so for such a debtor it stands in both places.
    Element& btwElement = kop.addExpression(QStringLiteral("BtwNummerLabel"), 99, 72, 90, [&] {
        return ned() || opmaak.kopieContact ? QStringLiteral("Btwnr. ") + factuur().kop.btwNummer
                                            : QString();
    });
    venster << &btwElement;
    QList<Element*> kenmerk;
    kenmerk << &kop.addExpression(QStringLiteral("DatumPlaatsDBText"), 12, 63, 80, [&] {
        return in.bedrijf.woonplaats + QStringLiteral(", ") +
               rix::sys::formatDateTime(QStringLiteral("dd  mmmm  yyyy"), in.afdrukDatum);
    });
    kenmerk << &kop.addExpression(QStringLiteral("EngelsBtwLabel"), 12, 68, 85, [&] {
        if (ned())
            return QString();
        return QStringLiteral("Our VAT number: ") + in.bedrijf.btwNummerEigen +
               QStringLiteral(" , Your VAT number: ") + factuur().kop.btwNummer;
    });
    // The lines under the address close up when the country or the contact is empty.
    kop.beforePrint = [&](Band&, bool&) {
        // Worked from the name line, since the settings may have moved the block. With the name at
        // 47 the town stands at 57; with a country the contact comes at 67 and the VAT line at 72,
        // without one at 62 and 67. Without a contact the VAT line takes its place. Both tops are
        // set anew each time, as the next invoice may differ.
        const double naam = venster[1]->top;
        const double onderPlaats = naam + 10 + (factuur().kop.landOmsch.isEmpty() ? 0 : 5);
        kontaktElement.top = onderPlaats + 5;
        btwElement.top = kontakt().isEmpty() ? kontaktElement.top : kontaktElement.top + 5;
    };
    kop.addLine(QStringLiteral("Lijn1"), 0, 79, 190);
    kop.addExpression(QStringLiteral("DebNrLabel"), 0, 80, 30, [&] { return tekst("DebNr"); });
    kop.addExpression(QStringLiteral("DebiteurNummerDBText"), 32, 80, 25,
                      [&] { return QString::number(factuur().kop.debiteurNummer); });
    kop.addExpression(QStringLiteral("FactNrLabel"), 62, 80, 30,
                      [&] { return nummerZichtbaar ? tekst("FactNr") : QString(); });
    kop.addExpression(QStringLiteral("FactuurNummerDBText"), 94, 80, 25, [&] {
        return nummerZichtbaar ? QString::number(factuur().kop.factuurNummer) : QString();
    });
    kop.addExpression(QStringLiteral("OrderNrLabel"), 128, 80, 30,
                      [&] { return tekst("OrderNr"); });
    kop.addExpression(QStringLiteral("NummerDBText"), 160, 80, 25,
                      [&] { return QString::number(factuur().kop.nummer); });
    kop.addLine(QStringLiteral("Lijn2"), 0, 85, 190);
    kop.addExpression(QStringLiteral("AantalLabel"), 0, 87, 18, [&] { return tekst("Aantal"); });
    kop.addExpression(QStringLiteral("OmschrLabel"), 20, 87, 80, [&] { return tekst("Omschr"); });
    kop.addExpression(QStringLiteral("PrijsLabel"), 105, 87, 25, [&] { return tekst("Prijs"); })
        .setAlignment(Qt::AlignRight);
    kop.addExpression(QStringLiteral("KortingLabel"), 132, 87, 20, [&] { return tekst("Korting"); })
        .setAlignment(Qt::AlignRight);
    kop.addExpression(QStringLiteral("BedragLabel"), 165, 87, 25, [&] { return tekst("Bedrag"); })
        .setAlignment(Qt::AlignRight);
    kop.addLine(QStringLiteral("Lijn3"), 0, 93, 190);

    // ---- groups: one invoice, from a new page
    auto& groep = r.addGroupHeader(QStringLiteral("FactuurGroep"), 0, QStringLiteral("Factuur"));
    groep.forceNewPage = true;
    // The amount of the invoice's lines so far. The group header clears it, the detail hook adds
    // to it, and the carried lines at the foot of one page and the head of the next print it.
    Money transport;
    groep.beforePrint = [&](Band&, bool&) { transport = Money(); };

    auto& transportBand = kop.addChild(QStringLiteral("TransportBand"), 6);
    transportBand.addLabel(QStringLiteral("TransportLabel"), 20, 0, QStringLiteral("Transport"));
    transportBand
        .addExpression(QStringLiteral("TransportBedrag"), 165, 0, 25,
                       [&] { return geld(QStringLiteral("0.00"), transport); })
        .setAlignment(Qt::AlignRight);
    transportBand.beforePrint = [&](Band&, bool& print) { print = r.groupPageNumber(&groep) > 1; };

    // ---- lines
    auto regel = [&]() -> const FactuurRegel* {
        const int j = r.value(QStringLiteral("Regel")).toInt();
        const BerekendeFactuur& f = factuur();
        // -1, the record of an invoice without lines, gives no line; the detail hook then drops
        // the band, while the invoice keeps a record for its header and totals.
        return j >= 0 && j < f.regels.size() ? &f.regels[j] : nullptr;
    };
    auto bedrag = [&]() -> std::optional<Money> {
        const int j = r.value(QStringLiteral("Regel")).toInt();
        return factuur().regelBedragen.value(j);
    };
    auto& detail = r.addDetail(QStringLiteral("DetailBand1"), 5);
    // Text lines of kind "T" and "P" print their text across the line.
    detail.addExpression(QStringLiteral("TekstDBText"), 0, 0, 190, [&] {
        // isTekst decides the look of the row: when filled, this element prints and the article
        // columns stay blank; when empty, the reverse.
        const FactuurRegel* l = regel();
        return l && !l->isTekst.isEmpty() ? l->tekst.left(132) : QString();
    });
    detail
        .addExpression(QStringLiteral("AantalDBText"), 0, 0, 18,
                       [&] {
                           const FactuurRegel* l = regel();
                           if (!l || !l->isTekst.isEmpty() || !l->aantal)
                               return QString();
                           return rix::sys::formatFloat(QStringLiteral("0.##"), *l->aantal);
                       })
        .setAlignment(Qt::AlignRight);
    detail.addExpression(QStringLiteral("ArtikelOmschrijvingDBText"), 20, 0, 80, [&] {
        const FactuurRegel* l = regel();
        return l && l->isTekst.isEmpty() ? l->artikelOmschrijving : QString();
    });
    detail
        .addExpression(QStringLiteral("ValutaPrijsDBText"), 105, 0, 25,
                       [&] {
                           const FactuurRegel* l = regel();
                           if (!l || !l->isTekst.isEmpty() || !l->valutaPrijs)
                               return QString();
                           return rix::sys::formatMoney(QStringLiteral("0.00#"), *l->valutaPrijs);
                       })
        .setAlignment(Qt::AlignRight);
    detail
        .addExpression(
            QStringLiteral("KortingsPercentageDBText"), 132, 0, 20,
            [&] {
                const FactuurRegel* l = regel();
                if (!l || !l->isTekst.isEmpty())
                    return QString();
                // The test below is on the formatted text, not on the number, so a discount that
                // the mask shows as zero leaves the column blank too.
                const QString t =
                    rix::sys::formatFloat(QStringLiteral("0.##%"), l->kortingsPercentage);
                return t == QLatin1String("0%") || t == QLatin1String("0,00%") ? QString() : t;
            })
        .setAlignment(Qt::AlignRight);
    detail.addExpression(QStringLiteral("ValutaDBText"), 155, 0, 10, [&] {
        const FactuurRegel* l = regel();
        return l && l->isTekst.isEmpty() ? valuta() : QString();
    });
    detail
        .addExpression(QStringLiteral("TotprijsDBText"), 165, 0, 25,
                       [&] {
                           const auto b = bedrag();
                           return b ? geld(QStringLiteral("0.00"), *b) : QString();
                       })
        .setAlignment(Qt::AlignRight);
    detail.beforePrint = [&](Band&, bool& print) {
        if (!regel()) {
            print = false;
            return;
        }
        if (const auto b = bedrag())
            transport += *b;
    };

    // ---- totals
    auto& totalen = r.addGroupFooter(groep, QStringLiteral("TotaalBand"), 32);
    totalen.addLine(QStringLiteral("TotaalLijn"), 130, 0, 60);
    // Adds caption, currency and amount as three elements. Their functions run in generate, after
    // this call has returned, so bedragTekst is captured by value; a reference to a parameter
    // would dangle. The currency follows the amount: where that text is empty, it is blank too.
    auto totaalRegel = [&](const QString& naam, double top, std::function<QString()> caption,
                           std::function<QString()> bedragTekst) {
        totalen.addExpression(naam + QStringLiteral("Label"), 105, top, 45, caption);
        totalen.addExpression(naam + QStringLiteral("Valuta"), 155, top, 10, [&, bedragTekst] {
            return bedragTekst().isEmpty() ? QString() : valuta();
        });
        totalen.addExpression(naam + QStringLiteral("Bedrag"), 165, top, 25, bedragTekst)
            .setAlignment(Qt::AlignRight);
    };
    auto plichtig = [&] { return factuur().kop.btwPlichtig; };
    totaalRegel(
        QStringLiteral("Subtotaal"), 2, [&] { return tekst("Subtotaal"); },
        [&] { return geld(totaalMasker, factuur().subtotaal); });
    // A VAT line whose amount reads 0,00 is left blank entirely.
    auto btwRegel = [&](const QString& naam, double top, bool laag) {
        // laag is a parameter and is copied for the same reason. Caption and currency both ask
        // this function, so one test clears the whole row.
        auto bedragTekst = [&, laag]() -> QString {
            const BerekendeFactuur& f = factuur();
            const Money v = laag ? f.btwLaag : f.btwHoog;
            if (!plichtig() || v.isZero())
                return QString();
            return geld(totaalMasker, v);
        };
        totaalRegel(
            naam, top,
            [&, laag, bedragTekst] {
                if (bedragTekst().isEmpty())
                    return QString();
                const double pct = laag ? factuur().kop.btwLaag : factuur().kop.btwHoog;
                return rix::sys::formatFloat(QStringLiteral("0.0 %"), pct) + u' ' + tekst("BTW");
            },
            bedragTekst);
    };
    btwRegel(QStringLiteral("BtwLaag"), 7, true);
    btwRegel(QStringLiteral("BtwHoog"), 12, false);
    totaalRegel(
        QStringLiteral("Totaal"), 18, [&] { return tekst("Totaal"); },
        [&] { return geld(totaalMasker, factuur().totaal); });
    totalen.addLabel(QStringLiteral("SterretjesLabel"), 150, 23, QString(26, u'*'));

    // ---- page footer: carried on, or the closing line under the invoice's last page
    QString slotregel;
    // Millimetres from the margin: 36 from the paper's edge less the margin of 10, the same as the
    // default 3,60 below. An unreadable setting falls back to 3.6, and one of zero or less leaves
    // this value standing.
    double slotLinks = 36 - 10;
    if (opmaak.instellingen) {
        const rix::sys::IniFile rix5(rix::sys::Paths::iniFile(QStringLiteral("Rix5.ini")));
        const QString sectie = QStringLiteral("Bedr%1").arg(in.bedrijfsNummer);
        slotregel = rix5.readString(sectie, QStringLiteral("Slotregel"));
        const double links =
            rix::sys::tryStrToFloat(rix5.readString(sectie, QStringLiteral("Slotregel_Linkerkant"),
                                                    QStringLiteral("3,60"))
                                        .trimmed())
                .value_or(3.6);
        if (links > 0)
            slotLinks = links * 10 - 10;
    }
    auto& voet = r.addPageFooter(QStringLiteral("PageFooterBand1"), 10);
    auto& transporteren =
        voet.addLabel(QStringLiteral("TransporterenLabel"), 20, 1, QStringLiteral("Transporteren"))
            .setBold();
    auto& transporterenBedrag =
        voet.addExpression(QStringLiteral("TransporterenBedrag"), 165, 1, 25,
                           [&] { return geld(QStringLiteral("0.00"), transport); })
            .setBold()
            .setAlignment(Qt::AlignRight);
    auto& slot = voet.addExpression(QStringLiteral("SlotregelLabel"), slotLinks, 1, 160,
                                    [&] { return slotregel; });
    voet.beforePrint = [&](Band&, bool&) {
        // The foot shows either the carried sum or the closing line, both at the same height. The
        // copy reads no settings and shows no closing line.
        const bool verder = r.groupContinues(&groep);
        transporteren.visible = verder;
        transporterenBedrag.visible = verder;
        slot.visible = !verder && opmaak.instellingen;
    };

    // ---- the layout settings: fonts, and the address window and reference moved as blocks
    if (opmaak.instellingen) {
        const rix::sys::IniFile ini(rix::sys::Paths::iniFile(QStringLiteral("Rix.ini")));
        const QString letter =
            ini.readString(QStringLiteral("Layout"), QStringLiteral("LetterType"),
                           QStringLiteral("MS Sans Serif"));
        // Measured from the paper's edge, and the defaults reproduce the coded places: 10,9
        // becomes 109, less the margin 99, the name line's left; 5,7 gives 47, its top; 2,2 and
        // 7,3 give 12 and 63 for the reference.
        const double boven = maat(ini, "Bovenmarge", "5,7");
        const double links = maat(ini, "VensterLinks", "10,9");
        const double kLinks = maat(ini, "KenmerkLinks", "2,2");
        const double kBoven = maat(ini, "KenmerkBovenmarge", "7,3");
        // A band added to the report takes the configured font only when its name is in this list.
        for (const char* band :
             {"PageHeaderBand1", "TransportBand", "DetailBand1", "TotaalBand", "PageFooterBand1"})
            for (const auto& e : r.band(QString::fromLatin1(band))->elements())
                e->font.family = letter;
        // Shifts a whole block by the distance its first element has to travel, so the spacing
        // inside it stays. Zero or less leaves that axis alone.
        auto verplaats = [](const QList<Element*>& blok, double x, double y) {
            const double dx = x > 0 ? x - 10 - blok[0]->left : 0;
            const double dy = y > 0 ? y - 10 - blok[0]->top : 0;
            for (Element* e : blok) {
                e->left += dx;
                e->top += dy;
            }
        };
        // The block's reference is the name line; FactVoor stands above it.
        QList<Element*> blok = venster;
        // Done on the copy, so venster keeps the name line at 1 for the page header's hook.
        blok.move(1, 0);
        verplaats(blok, links, boven);
        verplaats(kenmerk, kLinks, kBoven);
    }
    return r.generate();
}

} // namespace

PageDocument TQuickReportFactuur(const FactuurLayoutInvoer& invoer)
{
    return maak(invoer, Opmaak{});
}

// Goes through maak without the ini files: coded positions, the report's own font, no closing
// line. The input is copied because herdruk changes and the caller's must not.
PageDocument TQuickReportFactuurKopie(const FactuurLayoutInvoer& invoer)
{
    FactuurLayoutInvoer kopie = invoer;
    // The copy shows its number and the concept mark alike.
    kopie.herdruk = true;
    return maak(kopie, Opmaak{false, true});
}

} // namespace rix::invoicing
