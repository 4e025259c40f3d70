#pragma once
// The record rules of sales and purchase entry, one rule set for both members: the booking
// number from the journal counter, the defaults of a new booking and a new line (the amount
// still to divide), currency conversion of the booking and its lines, the cost centre of a
// line, and lines numbered 1..n without gaps. The open screen is reached through
// FaktuurInvoerScherm.
#include "data/invoerregels.h"

#include <QDate>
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

class FaktuurRegels
{
public:
    FaktuurRegels(THoofddatamodule& dm, InvoerLid lid);

    void Installeer();
    void Registreer(FaktuurInvoerScherm* scherm) { scherm_ = scherm; }
    FaktuurInvoerScherm* Scherm() const { return scherm_; }

    // ---- booking
    void HoofdBeforeInsert(rix::db::DataSet& hoofd);
    void HoofdNewRecord(rix::db::DataSet& hoofd);
    void HoofdBedragVChange();
    // Rate, unit or currency: the booking and every line are converted again.
    void HoofdValutaChange();
    // ---- lines
    void RegelBeforeInsert(rix::db::DataSet& regels);
    void RegelNewRecord(rix::db::DataSet& regels);
    void RegelAfterCancel(rix::db::DataSet& regels);
    void RegelBeforeDelete(rix::db::DataSet& regels);
    void RegelAfterDelete(rix::db::DataSet& regels);
    void RegelRekeningNummerChange();
    void RegelKostenPlaatsValidate(rix::db::Field& veld);
    void RegelBedragVChange();

private:
    rix::db::Table& hoofd() const;
    rix::db::Table& regels() const;
    bool boekingBezig() const;
    void zetBedragNL(rix::db::DataSet& d);
    QDate vandaag() const;
    const char* kostenplaats() const;

    THoofddatamodule& dm_;
    InvoerLid lid_;
    FaktuurInvoerScherm* scherm_ = nullptr;
    bool omrekenen_ = false; // the lines are being converted again
};

} // namespace rix::data
