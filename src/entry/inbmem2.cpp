/*
 * Sets up the memorial line grid and ties it to the memorial rules. memoriaal() describes the
 * columns, totals, scans and invoice passes to the base form, and the constructor then points this
 * form's own members at the widgets the base made from it. The overrides turn a line into a
 * RegelVulling and pass it to MemNavigeer or MemCelKleur, so the rules themselves know nothing of
 * forms or tables.
 */
#include "entry/inbmem2.h"

#include "data/hoofddm.h"
#include "data/opzoeken.h"
#include "entry/inbmem1.h"
#include "platform/db/table.h"
#include "platform/sys/formats.h"
#include "platform/sys/shared.h"
#include "platform/ui/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace rix::entry;

TInboekenMemboek2Form* InboekenMemboek2Form = nullptr;
int TInboekenMemboek2Form::VorigeKolom = 0;

namespace MemKolom = rix::entry::MemKolom;

namespace
{

// The order of kolommen has to match the MemKolom constants, because the rules address cells by
// index: counting from 0, DebetV is 8, CreditV is 9 and AANTAL is 13. Inserting or moving a column
// means changing those constants as well. The debit total is paired with creditors and the credit
// total with debtors, as in MemoriaalPass.
RegelInvoerOpzet memoriaal()
{
    const auto kolom = [](const char* veld, const char* titel, int breedte, bool knop = false) {
        return TInboekenRegel2Form::gridKolom(veld, titel, breedte, knop);
    };
    RegelInvoerOpzet o{
        .kolomOpzet = rix::entry::MemoriaalOpzet(),
        .caption = QStringLiteral("Inboeken memoriaal"),
        .kolommen = {kolom("Afschriftvolgnr", "Nr", 30), kolom("DatumTemp", "Datum", 84),
                     kolom("Rekeningnummer", "Rekeningnr", 70, true),
                     kolom("Debnr", "Debnr", 56, true), kolom("Crednr", "Crednr", 56, true),
                     kolom("Koers", "Koers", 62), kolom("Faktnr", "Faktnr/boekst", 80, true),
                     kolom("BtwKode", "Btwk", 36, true), kolom("DebetV", "Debet", 80),
                     kolom("CreditV", "Credit", 80),
                     kolom("Kostenplaats", "Kostenplaats", 70, true),
                     kolom("BtwBedrag", "BtwBedrag", 70),
                     kolom("Omschrijving", "Omschrijving", 200), kolom("AANTAL", "Aantal", 50)},
        .kommaKolommen = {MemKolom::Koers, MemKolom::DebetV, MemKolom::CreditV, MemKolom::BtwBedrag,
                          MemKolom::Aantal},
        .nieuwNaam = "NieuwBitBtn",
        .wijzigNaam = "WijzigenBitBtn",
        .totaalNaam = {"DebetAlignEdit", "CreditAlignEdit"},
        .totaalTitel = {"Debet", "Credit"},
        .totaalZijde = {rix::data::Zijde::Crediteur, rix::data::Zijde::Debiteur},
        .gridBeginKolomDatum = true,
        .scans = rix::entry::MemoriaalScans,
        .pass = rix::entry::MemoriaalPass};
    o.kolommen[MemKolom::Nr].ReadOnly = true;
    return o;
}

} // namespace

TInboekenMemboek2Form::TInboekenMemboek2Form(QWidget* parent)
    : TInboekenRegel2Form(memoriaal(), InboekenMemboek1Form, &VorigeKolom, parent)
{
    NieuwBitBtn = nieuwKnop();
    WijzigenBitBtn = wijzigKnop();
    // The totals follow the order of totaalNaam: index 0 is debit, index 1 is credit.
    DebetAlignEdit = totaal_[0];
    CreditAlignEdit = totaal_[1];
    BoekingenDS = hoofdDS_;
    DagboekOmschrijvingEdit->setMaximumWidth(300);
    RelatieInfoLabel = infoLabel(InformatiePanel, "RelatieInfoLabel");
    relatieRij_->addWidget(RelatieInfoLabel);
    FormCreate();
    resize(1100, 560);
}

// Works on the difference as displayed, so that edit has to be up to date before the check runs.
// Debit 100 against credit 90 gives the warning, puts the cursor in the date column and returns
// false.
bool TInboekenMemboek2Form::eersteControle()
{
    if (rix::sys::StrToCurrZero(VerschilAlignEdit->text().trimmed()).isZero())
        return true;
    rix::ui::MessageDlg(QStringLiteral("Het verschil tussen debet en credit moet nul zijn!"),
                        rix::ui::MsgType::Warning);
    DrawDBGrid->setFocus();
    DrawDBGrid->SetSelectedIndex(MemKolom::Datum);
    return false;
}

rix::entry::Sprong TInboekenMemboek2Form::navigeer(int kolom, int vorigeKolom)
{
    // The cursor moves within the current record, so the values come from the line table itself.
    rix::db::Table& r = regels();
    const rix::entry::RegelVulling v = rix::entry::RegelVulling::Van(
        [&r](const QString& n) { return QVariant(r.FieldByName(n)->AsString()); });
    return {rix::entry::MemNavigeer(v, kolom, vorigeKolom)};
}

rix::entry::CelKleur TInboekenMemboek2Form::celKleur(int kolom, const rix::ui::GridRow& rij)
{
    // The painted row need not be the current record, so its cells are read from rij and not from
    // regels().
    return rix::entry::MemCelKleur(kolom,
                                   rix::entry::RegelVulling::Van([&rij](const QString& veld) {
                                       return QVariant(rij.text(veld));
                                   }),
                                   invoerBezig());
}

void TInboekenMemboek2Form::toonRelatie(const QVariant& deb, const QVariant& cred)
{
    // The debtor goes first when both numbers are filled; with neither, the label is emptied so
    // that no earlier relation stays visible.
    RelatieInfoLabel->setText(
        rix::entry::Gevuld(deb) ? deb.toString() + u' ' +
                                      rix::data::RelatieNaam(*Hoofddatamodule->RixDatabase,
                                                             rix::data::Relatiekant::Debiteur, deb)
        : rix::entry::Gevuld(cred)
            ? cred.toString() + u' ' +
                  rix::data::RelatieNaam(*Hoofddatamodule->RixDatabase,
                                         rix::data::Relatiekant::Crediteur, cred)
            : QString());
}
