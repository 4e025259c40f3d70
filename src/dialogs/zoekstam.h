#pragma once
// The frame of the master-data searches: a modal dialog over a data set of its own (a query
// on a code table or a table of its own), narrowed while the user types, returning the key of
// the chosen row. Members add their search edits, their narrowing and their way of returning.
#include "platform/ui/dbgrid.h"
#include "platform/ui/form.h"

#include <QList>
#include <QVariant>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rix::db
{
class DataSet;
class Table;
} // namespace rix::db
namespace rix::ui
{
class DBNavigator;
}

namespace rix::dialogs
{

struct ZoekStamInstelling {
    QString Caption;
    // The data set: a query "SELECT <columns> FROM <Tabel> ORDER BY <Volgorde>", or with
    // EigenTabel the table itself in the order of the field list Volgorde.
    QString Tabel;
    bool EigenTabel = false;
    QString Volgorde;
    // A query of its own (a join) in place of Tabel and Volgorde; its columns are the grid's.
    QString Sql;
    QList<rix::ui::Column> Kolommen; // the first is the key that is returned or located
    QString Melding;                 // nothing chosen (empty: no message)
};

} // namespace rix::dialogs

class TZoekenStamForm : public rix::ui::Form
{
    Q_OBJECT
public:
    TZoekenStamForm(const rix::dialogs::ZoekStamInstelling& instelling, QWidget* parent);
    ~TZoekenStamForm() override;

    // Read by the caller after exec(): true only when a row was chosen.
    bool Geselecteerd = false;

    QWidget* ZoekPanel;
    rix::ui::DBGrid* DBGrid1;
    rix::ui::DBNavigator* DBNavigator1;
    QPushButton* SelecterenBitBtn;
    QPushButton* AfsluitenBitBtn;
    rix::db::DataSet* ZoekData;
    rix::ui::DataSource* ZoekDS;

    void SelecterenBitBtnClick();
    void AfsluitenBitBtnClick();
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormShow() override;

    // The narrowing of the current edit texts.
    virtual void PasFilterToe() = 0;

protected:
    // Hands the chosen key back; false when it cannot be returned (the member's message
    // follows and nothing is selected).
    virtual bool Teruggeven(const QVariant& kode) = 0;
    // "&Afsluiten" and Esc, beyond clearing Geselecteerd.
    virtual void Afgesloten() {}

    // A labelled search edit in the search panel: upper case, at most maxLengte characters
    // (0: no limit); each change narrows again, Up and Down move the list.
    QLineEdit* ZoekEditToevoegen(const QString& naam, const QString& label, int maxLengte);
    QList<QLineEdit*> ZoekEdits;
    QBoxLayout* ZoekPanelLayout;

    // Sets the filter of the data set (empty: off) and shows the list from its first row.
    void ZetFilter(const rix::db::Filter& filter);
    // Return kind L: positions the data module's table on the key; false when it is not there.
    static bool LocateInModule(rix::db::Table* tabel, const QString& veld, const QVariant& kode);

private:
    rix::dialogs::ZoekStamInstelling instelling_;
};
