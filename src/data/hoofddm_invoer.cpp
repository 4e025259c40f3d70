// The entry rules of the data module under the program's handler names.
#include "data/bow.h"
#include "data/faktuurregels.h"
#include "data/hoofddm.h"
#include "data/regelregels.h"

using rix::data::InvoerLid;
using rix::data::RegelRegels;
using rix::data::Zijde;
using rix::db::DataSet;
using rix::db::Field;
using rix::sys::Money;

// Passes the table and field events of the booking entry tables on to four rule objects, so no
// entry rule is worked out here. Sales and purchase invoices each have their own FaktuurRegels
// object, and the memorial and general journals each have their own RegelRegels object. Entry
// screens register with the same object that handles their table's events, and amounts pending on
// invoices come from bow_. The methods here use these members without testing them, so the module
// must have created them before a screen registers or an event fires.
RegelRegels& THoofddatamodule::Regels(InvoerLid lid)
{
    // There are two outcomes and no error path: a value other than Memoriaal gets the general
    // journal rules, InvoerLid::Verkoop included. For invoice entry call FaktuurRegels instead.
    return lid == InvoerLid::Memoriaal ? *memRegels_ : *algemeenRegels_;
}

void THoofddatamodule::RegistreerMemInvoer(rix::data::RegelInvoerScherm* scherm)
{
    // Registration is kept per rule object, so a closing screen must pass its nullptr through the
    // method it registered with. Passing it to RegistreerAlgemeenInvoer would reach
    // algemeenRegels_ and not this object.
    memRegels_->Registreer(scherm);
}

void THoofddatamodule::RegistreerAlgemeenInvoer(rix::data::RegelInvoerScherm* scherm)
{
    algemeenRegels_->Registreer(scherm);
}

rix::data::FaktuurRegels& THoofddatamodule::FaktuurRegels(InvoerLid lid)
{
    // Tests only for Verkoop, so InvoerLid::Memoriaal would also get the purchase rules. Journal
    // entry goes through Regels.
    return lid == InvoerLid::Verkoop ? *verkoopRegels_ : *inkoopRegels_;
}

void THoofddatamodule::RegistreerVerkoopInvoer(rix::data::FaktuurInvoerScherm* scherm)
{
    // Invoice screens register through FaktuurInvoerScherm, the journal screens above through
    // RegelInvoerScherm.
    verkoopRegels_->Registreer(scherm);
}

void THoofddatamodule::RegistreerInkoopInvoer(rix::data::FaktuurInvoerScherm* scherm)
{
    inkoopRegels_->Registreer(scherm);
}

Money THoofddatamodule::BowDebiteurBedrag(int faktnr, int debnr)
{
    // The invoice number comes first and the relation second. Both are int, so swapped arguments
    // compile and ask for a different invoice of a different relation.
    return bow_->DebiteurBedrag(faktnr, debnr);
}

Money THoofddatamodule::BowCrediteurBedrag(int faktnr, int crednr)
{
    return bow_->CrediteurBedrag(faktnr, crednr);
}

QHash<int, Money> THoofddatamodule::BowDebiteurBedragen(int debnr)
{
    // Fetches the amounts of a debtor's invoices in one call, where BowDebiteurBedrag needs a call
    // for each invoice number.
    return bow_->DebiteurBedragen(debnr);
}

QHash<int, Money> THoofddatamodule::BowCrediteurBedragen(int crednr)
{
    return bow_->CrediteurBedragen(crednr);
}

Money THoofddatamodule::VoorstelOpenBedrag(InvoerLid lid, DataSet& regel)
{
    // Bow takes the line first and the InvoerLid second, the reverse of this method. No side is
    // passed on, so the choice of debtor or creditor is left to Bow.
    return bow_->VoorstelOpenBedrag(regel, lid);
}

Money THoofddatamodule::VoorstelOpenBedrag(InvoerLid lid, DataSet& regel, rix::data::Zijde zijde)
{
    // Here the caller fixes the side, and it is handed on unchanged.
    return bow_->VoorstelOpenBedrag(regel, lid, zijde);
}

// clang-format off
void THoofddatamodule::InboekenverkoophoofdtabelBeforeInsert(DataSet& d) { verkoopRegels_->HoofdBeforeInsert(d); }
void THoofddatamodule::InboekenverkoophoofdtabelNewRecord(DataSet& d) { verkoopRegels_->HoofdNewRecord(d); }
// The rule takes no field, so the handler drops its argument. It is there to fit the signature of
// a field event.
void THoofddatamodule::InboekenverkoophoofdtabelBedragVChange(Field&) { verkoopRegels_->HoofdBedragVChange(); }
// The rate and the number of units it applies to share one rule, so a change in either has the
// same effect. Keep this handler and the next one pointing to the same rule.
void THoofddatamodule::InboekenverkoophoofdtabelValutakoersChange(Field&) { verkoopRegels_->HoofdValutaChange(); }
void THoofddatamodule::InboekenverkoophoofdtabelValutaPerChange(Field&) { verkoopRegels_->HoofdValutaChange(); }
void THoofddatamodule::InboekenverkoopRegeltabelBeforeInsert(DataSet& d) { verkoopRegels_->RegelBeforeInsert(d); }
void THoofddatamodule::InboekenverkoopRegeltabelNewRecord(DataSet& d) { verkoopRegels_->RegelNewRecord(d); }
void THoofddatamodule::InboekenverkoopRegeltabelAfterCancel(DataSet& d) { verkoopRegels_->RegelAfterCancel(d); }
void THoofddatamodule::InboekenverkoopRegeltabelBeforeDelete(DataSet& d) { verkoopRegels_->RegelBeforeDelete(d); }
void THoofddatamodule::InboekenverkoopRegeltabelAfterDelete(DataSet& d) { verkoopRegels_->RegelAfterDelete(d); }
void THoofddatamodule::InboekenverkoopRegeltabelRekeningNummerChange(Field&) { verkoopRegels_->RegelRekeningNummerChange(); }
// A validate rule does receive the field, unlike the change rules around it, because it judges the
// field being edited.
void THoofddatamodule::InboekenverkoopRegeltabelKostenPlaatsValidate(Field& f) { verkoopRegels_->RegelKostenPlaatsValidate(f); }
void THoofddatamodule::InboekenverkoopRegeltabelBedragVChange(Field&) { verkoopRegels_->RegelBedragVChange(); }
void THoofddatamodule::InboekeninkoophoofdtabelBeforeInsert(DataSet& d) { inkoopRegels_->HoofdBeforeInsert(d); }
void THoofddatamodule::InboekeninkoophoofdtabelNewRecord(DataSet& d) { inkoopRegels_->HoofdNewRecord(d); }
// The purchase column has another name than the sales one, but the rule is the same method on
// inkoopRegels_. A change inside FaktuurRegels therefore reaches both kinds of invoice.
void THoofddatamodule::InboekeninkoophoofdtabelBedragVInkChange(Field&) { inkoopRegels_->HoofdBedragVChange(); }
void THoofddatamodule::InboekeninkoophoofdtabelValutakoersChange(Field&) { inkoopRegels_->HoofdValutaChange(); }
void THoofddatamodule::InboekeninkoophoofdtabelValutaPerChange(Field&) { inkoopRegels_->HoofdValutaChange(); }
void THoofddatamodule::InboekeninkoopRegeltabelBeforeInsert(DataSet& d) { inkoopRegels_->RegelBeforeInsert(d); }
void THoofddatamodule::InboekeninkoopRegeltabelNewRecord(DataSet& d) { inkoopRegels_->RegelNewRecord(d); }
void THoofddatamodule::InboekeninkoopRegeltabelAfterCancel(DataSet& d) { inkoopRegels_->RegelAfterCancel(d); }
void THoofddatamodule::InboekeninkoopRegeltabelBeforeDelete(DataSet& d) { inkoopRegels_->RegelBeforeDelete(d); }
void THoofddatamodule::InboekeninkoopRegeltabelAfterDelete(DataSet& d) { inkoopRegels_->RegelAfterDelete(d); }
void THoofddatamodule::InboekeninkoopRegeltabelRekeningNummerChange(Field&) { inkoopRegels_->RegelRekeningNummerChange(); }
void THoofddatamodule::InboekeninkoopRegeltabelKostenplaatsValidate(Field& f) { inkoopRegels_->RegelKostenPlaatsValidate(f); }
void THoofddatamodule::InboekeninkoopRegeltabelBedragVInkRegelsChange(Field&) { inkoopRegels_->RegelBedragVChange(); }
void THoofddatamodule::InboekenMemhoofdtabelBeforeInsert(DataSet& d) { memRegels_->HoofdBeforeInsert(d); }
void THoofddatamodule::InboekenMemhoofdtabelNewRecord(DataSet& d) { memRegels_->HoofdNewRecord(d); }
// Journal headers also have a scroll event, which the invoice headers above lack.
void THoofddatamodule::InboekenMemhoofdtabelAfterScroll(DataSet& d) { memRegels_->HoofdAfterScroll(d); }
void THoofddatamodule::InboekenMemRegeltabelAfterOpen(DataSet& d) { memRegels_->RegelAfterOpen(d); }
void THoofddatamodule::InboekenMemRegeltabelBeforeInsert(DataSet& d) { memRegels_->RegelBeforeInsert(d); }
void THoofddatamodule::InboekenMemRegeltabelNewRecord(DataSet& d) { memRegels_->RegelNewRecord(d); }
void THoofddatamodule::InboekenMemRegeltabelAfterCancel(DataSet& d) { memRegels_->RegelAfterCancel(d); }
void THoofddatamodule::InboekenMemRegeltabelBeforePost(DataSet& d) { memRegels_->RegelBeforePost(d); }
void THoofddatamodule::InboekenMemRegeltabelBeforeDelete(DataSet& d) { memRegels_->RegelBeforeDelete(d); }
void THoofddatamodule::InboekenMemRegeltabelAfterDelete(DataSet& d) { memRegels_->RegelAfterDelete(d); }
// The field that changed decides the side: one rule serves both relation numbers and learns from
// the Zijde which was edited.
void THoofddatamodule::InboekenMemRegeltabelDebnrChange(Field&) { memRegels_->RelatieChange(Zijde::Debiteur); }
void THoofddatamodule::InboekenMemRegeltabelCrednrChange(Field&) { memRegels_->RelatieChange(Zijde::Crediteur); }
void THoofddatamodule::InboekenMemRegeltabelFaktnrChange(Field&) { memRegels_->FaktnrChange(); }
void THoofddatamodule::InboekenMemRegeltabelRekeningnummerChange(Field&) { memRegels_->RekeningnummerChange(); }
void THoofddatamodule::InboekenMemRegeltabelDatumTempChange(Field& f) { memRegels_->DatumTempChange(f); }
// The sides look crossed but follow bookkeeping: paying a supplier 121.00 debits the creditor
// account, so a debit amount belongs to Zijde::Crediteur.
void THoofddatamodule::InboekenMemRegeltabelDebetVValidate(Field& f) { memRegels_->VreemdValidate(f, Zijde::Crediteur); }
// The mirror case: 121.00 received from a customer is credited to the debtor account, hence
// Zijde::Debiteur.
void THoofddatamodule::InboekenMemRegeltabelCreditVValidate(Field& f) { memRegels_->VreemdValidate(f, Zijde::Debiteur); }
// Must name the same side as the validate handler of this column, or an amount would be checked
// for one side and processed for the other.
void THoofddatamodule::InboekenMemRegeltabelDebetVChange(Field&) { memRegels_->VreemdChange(Zijde::Crediteur); }
void THoofddatamodule::InboekenMemRegeltabelCreditVChange(Field&) { memRegels_->VreemdChange(Zijde::Debiteur); }
void THoofddatamodule::InboekenMemRegeltabelBtwKodeChange(Field&) { memRegels_->BtwKodeChange(); }
void THoofddatamodule::InboekenMemRegeltabelBtwBedragChange(Field&) { memRegels_->BtwBedragChange(); }
// A journal line has one handler for its rate, where the invoice headers have two.
void THoofddatamodule::InboekenMemRegeltabelKoersChange(Field&) { memRegels_->KoersChange(); }
// From here on the handlers mirror the memorial ones on a second RegelRegels object. The rules are
// shared code, while each object has its own registered screen.
void THoofddatamodule::InboekenAlgemeenhoofdtabelBeforeInsert(DataSet& d) { algemeenRegels_->HoofdBeforeInsert(d); }
void THoofddatamodule::InboekenAlgemeenhoofdtabelNewRecord(DataSet& d) { algemeenRegels_->HoofdNewRecord(d); }
void THoofddatamodule::InboekenAlgemeenhoofdtabelAfterScroll(DataSet& d) { algemeenRegels_->HoofdAfterScroll(d); }
void THoofddatamodule::InboekenAlgemeenRegeltabelAfterOpen(DataSet& d) { algemeenRegels_->RegelAfterOpen(d); }
void THoofddatamodule::InboekenAlgemeenRegeltabelBeforeInsert(DataSet& d) { algemeenRegels_->RegelBeforeInsert(d); }
void THoofddatamodule::InboekenAlgemeenRegeltabelNewRecord(DataSet& d) { algemeenRegels_->RegelNewRecord(d); }
void THoofddatamodule::InboekenAlgemeenRegeltabelAfterCancel(DataSet& d) { algemeenRegels_->RegelAfterCancel(d); }
void THoofddatamodule::InboekenAlgemeenRegeltabelBeforePost(DataSet& d) { algemeenRegels_->RegelBeforePost(d); }
void THoofddatamodule::InboekenAlgemeenRegeltabelBeforeDelete(DataSet& d) { algemeenRegels_->RegelBeforeDelete(d); }
void THoofddatamodule::InboekenAlgemeenRegeltabelAfterDelete(DataSet& d) { algemeenRegels_->RegelAfterDelete(d); }
void THoofddatamodule::InboekenAlgemeenRegeltabelDebnrChange(Field&) { algemeenRegels_->RelatieChange(Zijde::Debiteur); }
void THoofddatamodule::InboekenAlgemeenRegeltabelCrednrChange(Field&) { algemeenRegels_->RelatieChange(Zijde::Crediteur); }
void THoofddatamodule::InboekenAlgemeenRegeltabelFaktnrChange(Field&) { algemeenRegels_->FaktnrChange(); }
void THoofddatamodule::InboekenAlgemeenRegeltabelRekeningnummerChange(Field&) { algemeenRegels_->RekeningnummerChange(); }
void THoofddatamodule::InboekenAlgemeenRegeltabelDatumTempChange(Field& f) { algemeenRegels_->DatumTempChange(f); }
// Cost centre validation is wired for general journal lines only; the memorial handlers have no
// counterpart.
void THoofddatamodule::InboekenAlgemeenRegeltabelKostenplaatsValidate(Field& f) { algemeenRegels_->KostenplaatsValidate(f); }
// Money going out takes the place of the memorial debit column, so it maps to the creditor side: a
// payment of 50.00 is handled as Zijde::Crediteur.
void THoofddatamodule::InboekenAlgemeenRegeltabelUitGaveVValidate(Field& f) { algemeenRegels_->VreemdValidate(f, Zijde::Crediteur); }
// Money coming in matches the memorial credit column and maps to the debtor side. The two change
// handlers below keep the same pairing.
void THoofddatamodule::InboekenAlgemeenRegeltabelOntVangstVValidate(Field& f) { algemeenRegels_->VreemdValidate(f, Zijde::Debiteur); }
void THoofddatamodule::InboekenAlgemeenRegeltabelUitGaveVChange(Field&) { algemeenRegels_->VreemdChange(Zijde::Crediteur); }
void THoofddatamodule::InboekenAlgemeenRegeltabelOntVangstVChange(Field&) { algemeenRegels_->VreemdChange(Zijde::Debiteur); }
void THoofddatamodule::InboekenAlgemeenRegeltabelBtwkodeChange(Field&) { algemeenRegels_->BtwKodeChange(); }
// The VAT code and the VAT amount have separate rules, so an edited amount does not go through the
// rule for the code.
void THoofddatamodule::InboekenAlgemeenRegeltabelBtwBedragChange(Field&) { algemeenRegels_->BtwBedragChange(); }
void THoofddatamodule::InboekenAlgemeenRegeltabelkoersChange(Field&) { algemeenRegels_->KoersChange(); }
// clang-format on
