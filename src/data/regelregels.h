#pragma once
// The record rules of memorial and statement entry, one rule set for both members: they
// number bookings, give new lines their defaults, complete typed dates, follow a changed
// relation, invoice or ledger account, pick a relation line's counter account, split VAT,
// convert foreign amounts, keep the open screen's amount slots and the payments in
// transit in step, and renumber lines after a delete. Installed on the module's header and
// line components; the open screen is reached through RegelInvoerScherm.
#include "data/invoerregels.h"

#include <QDate>
#include <QVariant>
#include <functional>

class THoofddatamodule;

namespace rix::db
{
class DataSet;
class Field;
class Table;
} // namespace rix::db

namespace rix::data
{

class Bow;

class RegelRegels
{
public:
    RegelRegels(THoofddatamodule& dm, InvoerLid lid, Bow& bow);

    // Sets the rules on the header and line components (field rules when the lines open).
    void Installeer();
    void Registreer(RegelInvoerScherm* scherm);
    RegelInvoerScherm* Scherm() const { return scherm_; }
    InvoerLid Lid() const { return lid_; }

    // ---- header
    void HoofdBeforeInsert(rix::db::DataSet& hoofd);
    void HoofdNewRecord(rix::db::DataSet& hoofd);
    void HoofdAfterScroll(rix::db::DataSet& hoofd);
    void HoofdNummerChange(rix::db::Field& nummer);
    // ---- lines
    void RegelAfterOpen(rix::db::DataSet& regels);
    void RegelBeforeInsert(rix::db::DataSet& regels);
    void RegelNewRecord(rix::db::DataSet& regels);
    void RegelAfterCancel(rix::db::DataSet& regels);
    void RegelBeforePost(rix::db::DataSet& regels);
    void RegelBeforeDelete(rix::db::DataSet& regels);
    void RegelAfterDelete(rix::db::DataSet& regels);
    // ---- line fields
    void RelatieChange(Zijde zijde);
    void FaktnrChange();
    void RekeningnummerChange();
    void DatumTempChange(rix::db::Field& veld);
    void KostenplaatsValidate(rix::db::Field& veld);
    void VreemdValidate(rix::db::Field& veld, Zijde zijde);
    void VreemdChange(Zijde zijde);
    void BtwKodeChange();
    void BtwBedragChange();
    void KoersChange();

private:
    rix::db::Table& hoofd() const;
    rix::db::Table& regels() const;
    rix::db::Field& veld(const char* naam) const;
    bool invoerBezig() const;
    void zetSlot(Zijde zijde);
    void berekenThuis(Zijde zijde);
    void berekentotaal();
    void initbedrag();
    void zetBtwKode(const QVariant& kode);
    QDate vandaag() const;

    THoofddatamodule& dm_;
    InvoerLid lid_;
    Bow& bow_;
    RegelInvoerScherm* scherm_ = nullptr;
    // The code whose VAT the current line's BtwBedrag holds: an inclusive one has made the
    // foreign amount net, so a new code starts from the gross amount.
    QVariant kodeBijBtw_;
    // The line's VAT code is its relation's default, not typed: settling an invoice drops it.
    bool btwVanRelatie_ = false;
};

} // namespace rix::data
