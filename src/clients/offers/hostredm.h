#pragma once
// THostrelDM: the datasets of the made-to-measure orders and offers with their look-ups, the
// transfer and statistics tables of the invoice run, and the calculated fields that orders and
// offers share. Made and freed by each function that needs it, in HostrelDM; it opens only the
// datasets its caller asks for.
#include <QObject>
#include <QVariant>
#include <initializer_list>

namespace rix::db
{
class Database;
class DataSet;
class Table;
class Query;
} // namespace rix::db
namespace rix::ui
{
class DataSource;
}

class THostrelDM : public QObject
{
    Q_OBJECT
public:
    // On the selected company (Hoofddatamodule), or on the given databases (tests, runs with
    // their own connection).
    explicit THostrelDM(QObject* parent = nullptr);
    THostrelDM(rix::db::Database* rix, rix::db::Database* bedrijven, QObject* parent = nullptr);
    ~THostrelDM() override;

    // Opens these datasets (masters before their details are opened first); the company
    // constants are positioned on the selected company.
    void Openen(std::initializer_list<rix::db::DataSet*> datasets);

    // The highest offer number; 0 for no offer. An error reading it goes to the caller.
    int HoogsteOfferteNummer();

    // The shared calculated-field handlers of the header and line datasets.
    void KopVeldenBerekenen(rix::db::DataSet& kop);
    static void RegelVeldenBerekenen(rix::db::DataSet& regel);

    rix::db::Table* TableFactHfd;
    rix::ui::DataSource* DSTableFactHfd;
    rix::db::Table* TableFactRgl;
    rix::ui::DataSource* DSTableFactRgl;
    rix::db::Table* TableOffHfd;
    rix::ui::DataSource* DSTableOffHfd;
    rix::db::Table* TableOffRgl;
    rix::ui::DataSource* DSTableOffRgl;
    rix::db::Table* TableOffDebprs;
    rix::ui::DataSource* DSTableOffDebprs;
    rix::db::Table* TableDebprs;
    rix::ui::DataSource* DSTableDebPrs;
    rix::db::Table* TableAanvDebp;
    rix::db::Table* TableDEBKRTAR;
    rix::db::Table* TableDEBKRTAG;
    rix::db::Table* TableAssld;
    rix::db::Table* TableArtikel;
    rix::ui::DataSource* DSTableArtikel;
    rix::db::Table* TableAanvArt;
    rix::db::Table* TableFactArtikel;
    rix::ui::DataSource* DSTableFactArtikel;
    rix::db::Table* TableFactAanvArt;
    rix::db::Table* TableLstNum;
    rix::db::Table* TableValuta;
    rix::ui::DataSource* DSTableValuta;
    rix::db::Table* TableLanden;
    rix::db::Table* TableAanvBkn;
    rix::db::Table* TableBedrijfsConstanten;
    rix::db::Table* TableTempDDeb;
    rix::db::Table* TableTempDGbr;
    rix::db::Table* TableOSDEBAR;
    rix::db::Table* TableOSDEBAG;
    rix::db::Query* QueryHoogsteOfferteNummer;

private:
    void maak(rix::db::Database* rix, rix::db::Database* bedrijven);
    rix::db::Table* kop(rix::db::Database* db, const QString& naam);
    rix::db::Table* regels(rix::db::Database* db, const QString& naam, rix::db::Table* kop);
};

extern THostrelDM* HostrelDM;
