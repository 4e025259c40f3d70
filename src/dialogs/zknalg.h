#pragma once
// The generic search: a modal dialog over the rows of a query, narrowed while the user
// types into one search edit per search field; returns the result field of the chosen row.
#include "dialogs/zknregel.h"
#include "platform/db/filter.h"
#include "platform/ui/form.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <functional>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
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
class DBNavigator;
} // namespace rix::ui

// The grid's rows: read from the query a block at a time as the grid scrolls, so a search
// over a large table never reads every row to show the first ones.
class ZoekenGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int Blok = 256;

    ZoekenGridModel(rix::db::DataSet* dataSet, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Makes sure the first `rows` rows (as far as they exist) are in the grid.
    void haalTot(int rows);
    // While the model itself moves the record, the grid must not follow.
    bool bezig() const { return bezig_; }
    // The query's rows changed as a whole (opened, closed, filtered).
    void herlaad();

private:
    rix::db::DataSet* ds_;
    int bekend_ = 0;
    bool einde_ = true;
    bool bezig_ = false;
};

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
    QTableView* DBGridZoek;
    rix::ui::DataSource* DSQueryZoek;
    ZoekenGridModel* DBGridZoekRijen; // the grid's rows, read as it scrolls
    rix::db::Query* QueryZoek;

    // Steps of opening up to showing: query, columns, layout. Throws what the database
    // throws for the SQL.
    void Openen(rix::db::Database* database, const QString& sqlText,
                const rix::db::Filter& baseFilter, const ZoekVelden& searchFields,
                const QString& resultField, const ZoekVelden& suffixes,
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
    void volgGrid();

    rix::db::Filter basisFilter_;
    rix::db::Filter laatsteFilter_;
    QStringList laatsteTeksten_{QString(), QString(), QString(), QString()};
    ZoekVelden zoekVelden_;
    ZoekVelden suffixes_;
    QString resultaatVeld_;
    QString resultaat_;
};

extern TFormZoekenAlg* FormZoekenAlg;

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
