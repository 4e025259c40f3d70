#pragma once
// TUrenDataModule: employees, hour types and the hours registered on the made-to-measure orders,
// with the looked-up columns of an hours row. Each hours menu item makes it in UrenDataModule
// around its form.
#include "dialogs/screenregistry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QObject>

namespace rix::db
{
class Database;
class DataSet;
class Table;
} // namespace rix::db
namespace rix::ui
{
class DataSource;
}

class TUrenDataModule : public QObject
{
    Q_OBJECT
public:
    explicit TUrenDataModule(QObject* parent = nullptr);
    explicit TUrenDataModule(rix::db::Database* db, QObject* parent = nullptr);
    ~TUrenDataModule() override;

    rix::db::Table* TableWerknemers;
    rix::ui::DataSource* DSWerknemers;
    rix::db::Table* TableUursoort;
    rix::ui::DataSource* DSUursoort;
    // The hours with Uuromschrijving, UurTarief, ManNaam, OrderOmschrijving, OrderBestemdVoor.
    rix::db::Table* TableUren;
    rix::ui::DataSource* DSUren;
    rix::db::Table* TableOrders;

    // Reads the hour types, employees and orders the looked-up columns show again; the data
    // module's own edits of hour types and employees do it themselves.
    void LookupsLaden();

private:
    void maak(rix::db::Database* db);
    void urenBerekenen(rix::db::DataSet& uren);
    struct Soort {
        QString omschrijving;
        QVariant tarief;
    };
    struct Order {
        QString debiteurNaam, bestemdVoor;
    };
    QHash<int, Soort> soorten_;
    QHash<int, QString> namen_;
    QHash<int, Order> orders_;
};

extern TUrenDataModule* UrenDataModule;

namespace rix::clients::offers
{

// A menu item's opener with the data module made before the form and freed after it closed.
template <class F> rix::dialogs::ScreenFunction metUrenDataModule(F*& global)
{
    return [open = rix::dialogs::showModal(global)]() {
        UrenDataModule = new TUrenDataModule;
        struct Vrijgeven {
            ~Vrijgeven()
            {
                // the form that freed itself goes before the tables it showed
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                delete UrenDataModule;
                UrenDataModule = nullptr;
            }
        } vrijgeven;
        open();
    };
}

} // namespace rix::clients::offers
