#pragma once
// The generic search: a modal dialog over the rows of a query, narrowed while the user
// types into one search edit per search field; returns the result field of the chosen row.
#include "dialogs/zknalg_regels.h"
#include "platform/db/filter.h"
#include "platform/ui/form.h"

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace rix::db
{
class DataSet;
class Database;
class Query;
} // namespace rix::db

namespace rix::ui
{
class DataSource;
class DBGrid;
class DBNavigator;
} // namespace rix::ui

class TFormZoekenAlg : public rix::ui::Form
{
    Q_OBJECT
public:
    explicit TFormZoekenAlg(QWidget* parent = nullptr);
    ~TFormZoekenAlg() override;

    QFrame* PanelKnop;
    QLabel* LabelZoekveld0;
    QLabel* LabelZoekveld1;
    QLabel* LabelZoekveld2;
    QLabel* LabelZoekveld3;
    QLineEdit* EditZoekVeld0;
    QLineEdit* EditZoekVeld1;
    QLineEdit* EditZoekVeld2;
    QLineEdit* EditZoekVeld3;
    QFrame* PanelGeg;
    QFrame* PanelKnoppen;
    rix::ui::DBNavigator* ProjectHoofdgegevensDBNavigator;
    QPushButton* OpslaanBitBtn;
    QPushButton* AnnulerenBitBtn;
    rix::ui::DBGrid* DBGridZoek; // reads the query's rows a block at a time as it scrolls
    rix::ui::DataSource* DSQueryZoek;
    QAbstractItemModel* DBGridZoekRijen; // the grid's rows
    rix::db::Query* QueryZoek;

    // Steps of opening up to showing: query, columns, layout. Throws what the database
    // throws for the SQL.
    void Openen(rix::db::Database* database, const QString& sqlText,
                const rix::db::Filter& baseFilter, const rix::dialogs::ZoekVelden& searchFields,
                const QString& resultField, const rix::dialogs::ZoekVelden& suffixes,
                const QList<int>& columnWidths);

    // The value of the result field of the chosen row; empty until one is chosen.
    QString Resultaat() const { return resultaat_; }

    void FormShow() override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
    void EditZoekVeldChange(QObject* sender);
    void EditZoekVeldKeyDown(QObject* sender, int& key);
    void EditZoekVeldKeyPress(QObject* sender, QChar& key);
    void DBGridZoekKeyDown(int& key);
    void DBGridZoekDblClick();
    void OpslaanBitBtnClick();
    void AnnulerenBitBtnClick();

    QLineEdit* EditZoekVeld(int i) const;
    QLabel* LabelZoekveld(int i) const;
    // The 1-based current row of the grid's rows; 0 when there is none.
    int HuidigeRij() const;

private:
    void pasFilterToe();
    int veldIndexVan(QObject* edit) const;

    rix::db::Filter basisFilter_;
    rix::db::Filter laatsteFilter_;
    QStringList laatsteTeksten_{QString(), QString(), QString(), QString()};
    rix::dialogs::ZoekVelden zoekVelden_;
    rix::dialogs::ZoekVelden suffixes_;
    QString resultaatVeld_;
    QString resultaat_;
};

extern TFormZoekenAlg* FormZoekenAlg;

namespace rix::dialogs
{

// The database a search runs on, by the name callers pass ("Rix"): without a resolver, the
// data module's database of that name. Tests set their own.
using ZoekenDatabaseResolver = std::function<rix::db::Database*(const QString& name)>;
void SetZoekenDatabaseResolver(ZoekenDatabaseResolver resolver);

// The generic search. Table names in the SQL may be written as the program always did
// ("rts.db", "\"Kostplts.DB\""). BaseFilter is always in force (empty: none). InitialText and
// Flag are accepted and not used. Result: the result field of the chosen row, empty on
// cancel. An SQL text the database refuses raises before the dialog shows.
void ZoekenAlg(const QString& Caption, const QString& DatabaseName, const QString& SqlText,
               const rix::db::Filter& BaseFilter, const ZoekVelden& SearchFields,
               const QString& ResultField, const QString& InitialText, const ZoekVelden& Suffixes,
               const QList<int>& ColumnWidths, bool Flag, QString& Result);

} // namespace rix::dialogs
