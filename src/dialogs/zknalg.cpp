/*
 * Runs a modal search over a query and hands back one field of the row the user picks. ZoekenAlg
 * finds the database, creates the dialog, lets Openen open the query and place the edits, and
 * blocks in exec. Typing goes through EditZoekVeldChange to pasFilterToe, which rebuilds the
 * query's filter; the grid reads the same query through the data source. Return, a double click
 * and the select button end in OpslaanBitBtnClick, Escape and the cancel button in
 * AnnulerenBitBtnClick. Openen must run before the user can type, because the filter code needs
 * the search fields it stores.
 */
#include "dialogs/zknalg.h"

#include "data/hoofddm.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

using rix::db::CaseInsensitive;
using rix::db::F;
using rix::db::Filter;
using namespace rix::dialogs;

TFormZoekenAlg* FormZoekenAlg = nullptr;

TFormZoekenAlg::TFormZoekenAlg(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("FormZoekenAlg"));
    setWindowTitle(QStringLiteral("Zoeken"));
    // These flags give a title bar without a close button, so the user leaves through the two
    // buttons or the keys handled in FormKeyDown.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(398, 470);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    PanelKnop = new QFrame(this);
    PanelKnop->setObjectName(QStringLiteral("PanelKnop"));
    PanelKnop->setFixedHeight(133);
    outer->addWidget(PanelKnop);
    // Addresses of the members, so that one loop can create the four pairs and still fill the
    // separately named pointers.
    QLabel** labels[] = {&LabelZoekveld0, &LabelZoekveld1, &LabelZoekveld2, &LabelZoekveld3};
    QLineEdit** edits[] = {&EditZoekVeld0, &EditZoekVeld1, &EditZoekVeld2, &EditZoekVeld3};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(PanelKnop);
        label->setObjectName(QStringLiteral("LabelZoekveld%1").arg(i));
        label->move(12, 12 + 24 * i);
        auto* edit = new QLineEdit(PanelKnop);
        edit->setObjectName(QStringLiteral("EditZoekVeld%1").arg(i));
        // Rows are 24 pixels apart: edit 2 starts at 8 + 48 = 56. Openen later changes the left
        // edge and width but keeps this height and top.
        edit->setGeometry(92, 8 + 24 * i, 121, 21);
        // Upper case does not narrow a text search, as pasFilterToe compares text without regard
        // to case.
        rix::ui::setUpperCase(edit, true);
        connect(edit, &QLineEdit::textChanged, this,
                [this, edit] { rix::ui::guarded(edit, [&] { EditZoekVeldChange(edit); }); });
        *labels[i] = label;
        *edits[i] = edit;
    }

    PanelGeg = new QFrame(this);
    PanelGeg->setObjectName(QStringLiteral("PanelGeg"));
    outer->addWidget(PanelGeg, 1);
    auto* geg = new QVBoxLayout(PanelGeg);
    geg->setContentsMargins(10, 10, 10, 10);

    PanelKnoppen = new QFrame(PanelGeg);
    PanelKnoppen->setObjectName(QStringLiteral("PanelKnoppen"));
    geg->addWidget(PanelKnoppen);
    auto* knoppen = new QHBoxLayout(PanelKnoppen);
    knoppen->setContentsMargins(0, 0, 0, 0);

    ProjectHoofdgegevensDBNavigator = new rix::ui::DBNavigator(PanelKnoppen);
    ProjectHoofdgegevensDBNavigator->setObjectName(
        QStringLiteral("ProjectHoofdgegevensDBNavigator"));
    knoppen->addWidget(ProjectHoofdgegevensDBNavigator);
    knoppen->addStretch();

    OpslaanBitBtn = new QPushButton(QStringLiteral("&Selecteren"), PanelKnoppen);
    OpslaanBitBtn->setObjectName(QStringLiteral("OpslaanBitBtn"));
    OpslaanBitBtn->setToolTip(QStringLiteral("Opslaan"));
    // Neither button may claim Return as the dialog's automatic default; the key handlers of the
    // edits and the grid deal with it.
    OpslaanBitBtn->setAutoDefault(false);
    AnnulerenBitBtn = new QPushButton(QStringLiteral("&Annuleren"), PanelKnoppen);
    AnnulerenBitBtn->setObjectName(QStringLiteral("AnnulerenBitBtn"));
    AnnulerenBitBtn->setToolTip(QStringLiteral("Annuleren"));
    AnnulerenBitBtn->setAutoDefault(false);
    knoppen->addWidget(OpslaanBitBtn);
    knoppen->addWidget(AnnulerenBitBtn);
    connect(OpslaanBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(OpslaanBitBtn, [this] { OpslaanBitBtnClick(); }); });
    connect(AnnulerenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(AnnulerenBitBtn, [this] { AnnulerenBitBtnClick(); }); });

    QueryZoek = new rix::db::Query(this);
    QueryZoek->SetName(QStringLiteral("QueryZoek"));
    QueryZoek->setObjectName(QStringLiteral("QueryZoek"));
    QueryZoek->SetReadOnly(true);
    DSQueryZoek = new rix::ui::DataSource(QueryZoek, this);
    DSQueryZoek->setObjectName(QStringLiteral("DSQueryZoek"));
    ProjectHoofdgegevensDBNavigator->setDataSource(DSQueryZoek);

    DBGridZoek = new rix::ui::DBGrid(PanelGeg);
    DBGridZoek->setObjectName(QStringLiteral("DBGridZoek"));
    DBGridZoek->setDataSource(DSQueryZoek);
    DBGridZoek->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridZoek->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridZoek->setShowGrid(true);
    DBGridZoek->verticalHeader()->setDefaultSectionSize(18);
    DBGridZoekRijen = DBGridZoek->model();
    geg->addWidget(DBGridZoek, 1);
    connect(DBGridZoek, &QTableView::doubleClicked, this,
            [this] { rix::ui::guarded(DBGridZoek, [this] { DBGridZoekDblClick(); }); });
}

TFormZoekenAlg::~TFormZoekenAlg()
{
    // Clears the global only while it still points here, so a dialog created later keeps its own
    // entry.
    if (FormZoekenAlg == this)
        FormZoekenAlg = nullptr;
    // The grid's model reads the query: the query closes while both still exist.
    QueryZoek->Close();
}

// Gives null outside 0 to 3, so callers with an index of their own must stay in that range or test
// the result.
QLineEdit* TFormZoekenAlg::EditZoekVeld(int i) const
{
    QLineEdit* const edits[] = {EditZoekVeld0, EditZoekVeld1, EditZoekVeld2, EditZoekVeld3};
    return i >= 0 && i < 4 ? edits[i] : nullptr;
}

QLabel* TFormZoekenAlg::LabelZoekveld(int i) const
{
    QLabel* const labels[] = {LabelZoekveld0, LabelZoekveld1, LabelZoekveld2, LabelZoekveld3};
    return i >= 0 && i < 4 ? labels[i] : nullptr;
}

// Opens the query first and builds columns and layout from the opened fields. The search fields,
// suffixes and result field are stored at the end, so an exception from the query leaves them
// untouched. The dialog is not shown here; ZoekenAlg does that afterwards.
void TFormZoekenAlg::Openen(rix::db::Database* database, const QString& sqlText,
                            const Filter& baseFilter, const ZoekVelden& searchFields,
                            const QString& resultField, const ZoekVelden& suffixes,
                            const QList<int>& columnWidths)
{
    QueryZoek->SetDatabase(database);
    QueryZoek->SetSQL(sqlMetTabelnamen(sqlText));
    basisFilter_ = baseFilter;
    // The base filter is the first one known to work, which gives pasFilterToe something to return
    // to when the first typed filter is refused.
    laatsteFilter_ = baseFilter;
    // The filter is set before opening, so the rows are restricted from the start.
    QueryZoek->SetFilter(baseFilter);
    QueryZoek->SetFiltered(true);
    QueryZoek->Open();

    // a column per field of the query, amounts as "1.234,56"
    QList<rix::ui::Column> columns;
    for (int i = 0; i < QueryZoek->FieldCount(); ++i) {
        rix::db::Field* field = QueryZoek->FieldAt(i);
        // A format the field already has takes precedence.
        if (field->DataType() == rix::db::FieldType::Money && field->DisplayFormat.isEmpty())
            field->DisplayFormat = QStringLiteral("#,##0.00");
        rix::ui::Column c;
        c.FieldName = field->FieldName();
        c.Title = field->DisplayLabel;
        c.ReadOnly = true;
        columns.append(c);
    }
    DBGridZoek->setColumns(columns);
    QHeaderView* header = DBGridZoek->horizontalHeader();
    // A negative width keeps the column at the grid's own width, as does a missing entry; entries
    // beyond the last column are ignored.
    for (int i = 0; i < columnWidths.size() && i < columns.size(); ++i)
        if (columnWidths.at(i) >= 0)
            header->resizeSection(i, columnWidths.at(i));
    // Widths are read back from the header because columns without a requested width also count
    // towards the form's width.
    QList<int> gridWidths;
    for (int i = 0; i < columns.size(); ++i)
        gridWidths.append(header->sectionSize(i));

    // A single text always means one edit. An array uses at most its first four names, since there
    // are four edits; an empty array shows none.
    const int n = searchFields.IsArray ? std::min(searchFields.count(), 4) : 1;
    QList<int> labelWidths;
    for (int i = 0; i < 4; ++i) {
        QLabel* label = LabelZoekveld(i);
        const bool used = i < n;
        label->setText(used ? searchFields.at(i) : QString());
        // The label is sized to its new text before its width is taken, because the left edge of
        // the edit depends on it.
        label->adjustSize();
        label->setVisible(used);
        EditZoekVeld(i)->setVisible(used);
        if (used)
            labelWidths.append(label->width());
    }
    // compute returns one left edge and one width per label measured above, so the loop below can
    // index both lists up to n.
    const ZoekenLayout layout =
        ZoekenLayout::compute(gridWidths, searchFields.IsArray, labelWidths, columnWidths);
    for (int i = 0; i < n; ++i) {
        QLineEdit* edit = EditZoekVeld(i);
        edit->setGeometry(layout.EditLeft.at(i), edit->y(), layout.EditWidth.at(i), edit->height());
    }
    PanelKnop->setFixedHeight(layout.PanelKnopHeight);
    resize(layout.FormWidth, height());

    suffixes_ = suffixes;
    zoekVelden_ = searchFields;
    resultaatVeld_ = resultField;
    resultaat_.clear();
}

void TFormZoekenAlg::FormShow()
{
    EditZoekVeld0->setFocus();
}

// Gives the search field that belongs to an edit, or -1 for another control; the key handlers also
// use it to recognise a search edit. With a single search field the answer is 0 for any of the
// four edits.
int TFormZoekenAlg::veldIndexVan(QObject* edit) const
{
    for (int i = 0; i < 4; ++i)
        if (EditZoekVeld(i) == edit)
            return zoekVelden_.IsArray ? i : 0;
    return -1;
}

void TFormZoekenAlg::EditZoekVeldChange(QObject*)
{
    // The edits also signal a change that leaves their text as it was.
    QStringList texts;
    for (int i = 0; i < 4; ++i)
        texts << EditZoekVeld(i)->text();
    if (texts == laatsteTeksten_)
        return;
    // Remembered before the filter is applied: if that throws, a repeated signal with the same
    // texts does not raise the same error again.
    laatsteTeksten_ = texts;
    pasFilterToe();
}

// Combines the base filter with one condition per filled edit. With an array of fields, "AB" in a
// text field and "12" in a numeric one give: base filter, and begins with AB, and equals 12.
void TFormZoekenAlg::pasFilterToe()
{
    // The same limit as in Openen, so hidden edits do not take part.
    const int n = zoekVelden_.IsArray ? std::min(zoekVelden_.count(), 4) : 1;
    QList<ZoekenFilterBouwer::Veld> velden;
    QStringList typed;
    for (int i = 0; i < n; ++i) {
        const rix::db::Field* field = QueryZoek->FieldByName(zoekVelden_.at(i));
        velden.append({field->FieldName(), isNumeriekZoekveld(field->DataType())});
        typed.append(EditZoekVeld(i)->text());
    }
    const ZoekenFilterBouwer bouwer(velden, zoekVelden_.IsArray, suffixes_.Namen);
    // Starting from the base filter each time lets the rows widen again when the user deletes a
    // character.
    Filter filter = basisFilter_;
    // A typed text that is no number makes build throw here, before the query is touched, so the
    // current filter stays in force.
    for (const ZoekConditie& c : bouwer.build(typed)) {
        switch (c.Vergelijking) {
        case ZoekConditie::Soort::BeginsWith:
            filter = filter && F(c.Veld).StartsWith(c.Waarde.toString(), CaseInsensitive);
            break;
        case ZoekConditie::Soort::AtLeast:
            filter = filter && F(c.Veld) >= c.Waarde;
            break;
        case ZoekConditie::Soort::Equal:
            filter = filter && F(c.Veld) == c.Waarde;
            break;
        }
    }
    try {
        QueryZoek->SetFilter(filter);
        // Reached only when the query accepted the filter; the handler below depends on that.
        laatsteFilter_ = filter;
    } catch (...) {
        // The rows shown stay those of the filter that worked.
        QueryZoek->SetFilter(laatsteFilter_);
        throw;
    }
}

int TFormZoekenAlg::HuidigeRij() const
{
    return QueryZoek->Active() && !QueryZoek->IsEmpty() ? QueryZoek->RecNo() : 0;
}

// Handles the keys that work throughout the dialog before passing the rest to the edit or grid
// concerned. Up and Down move the query's current row even while the focus is in an edit, so the
// user can type and choose without leaving it. Setting key to 0 marks it as used.
void TFormZoekenAlg::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_Down:
        if (QueryZoek->Active())
            QueryZoek->Next();
        key = 0;
        return;
    case Qt::Key_Up:
        if (QueryZoek->Active())
            QueryZoek->Prior();
        key = 0;
        return;
    case Qt::Key_Escape:
        key = 0;
        AnnulerenBitBtnClick();
        return;
    default:
        break;
    }
    if (veldIndexVan(sender) >= 0)
        EditZoekVeldKeyDown(sender, key);
    else if (sender == DBGridZoek || sender == DBGridZoek->viewport())
        DBGridZoekKeyDown(key);
}

void TFormZoekenAlg::FormKeyPress(QObject* sender, QChar& key)
{
    if (veldIndexVan(sender) >= 0)
        EditZoekVeldKeyPress(sender, key);
}

void TFormZoekenAlg::EditZoekVeldKeyDown(QObject*, int& key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        OpslaanBitBtnClick();
    }
}

// Replaces an unwanted character by the null character for fields that accept digits only. While
// the query is closed no field is found and nothing is held back.
void TFormZoekenAlg::EditZoekVeldKeyPress(QObject* sender, QChar& key)
{
    const int i = veldIndexVan(sender);
    const rix::db::Field* field =
        i >= 0 && QueryZoek->Active() ? QueryZoek->FindField(zoekVelden_.at(i)) : nullptr;
    // A field that cannot be found takes every key.
    if (!field || !alleenCijfersInZoekveld(field->DataType()))
        return;
    const char16_t c = key.unicode();
    // 0x7f is the Delete character. A minus sign or decimal separator does not pass, so such text
    // can arrive by pasting but not by typing.
    if (c == u'\b' || c == 0x7f || (c >= u'0' && c <= u'9'))
        return;
    key = QChar();
}

void TFormZoekenAlg::DBGridZoekKeyDown(int& key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        OpslaanBitBtnClick();
    }
}

void TFormZoekenAlg::DBGridZoekDblClick()
{
    OpslaanBitBtnClick();
}

// Takes the result from the query's current row. Without a row the dialog still closes as
// accepted, with an empty result, which the caller of ZoekenAlg cannot tell from a cancel.
void TFormZoekenAlg::OpslaanBitBtnClick()
{
    resultaat_.clear();
    if (QueryZoek->Active() && !QueryZoek->IsEmpty())
        resultaat_ = QueryZoek->FieldByName(resultaatVeld_)->AsString();
    accept();
}

void TFormZoekenAlg::AnnulerenBitBtnClick()
{
    // Resultaat is read after exec however the dialog ended, so a cancel has to leave it empty.
    resultaat_.clear();
    reject();
}

namespace rix::dialogs
{

namespace
{

ZoekenDatabaseResolver& resolver()
{
    // Created at first use, so it can be set during start-up of other code regardless of
    // initialisation order.
    static ZoekenDatabaseResolver r;
    return r;
}

} // namespace

// Holds for later searches throughout the program; an empty function brings back the lookup in the
// data module.
void SetZoekenDatabaseResolver(ZoekenDatabaseResolver r)
{
    resolver() = std::move(r);
}

void ZoekenAlg(const QString& Caption, const QString& DatabaseName, const QString& SqlText,
               const Filter& BaseFilter, const ZoekVelden& SearchFields, const QString& ResultField,
               const QString& /*InitialText*/, const ZoekVelden& Suffixes,
               const QList<int>& ColumnWidths, bool /*Flag*/, QString& Result)
{
    // Emptied first, so the caller does not keep an old value when an exception leaves this
    // function.
    Result.clear();
    rix::db::Database* database = nullptr;
    // A resolver that is set has the final say: if it returns null the search fails below, without
    // a try at the data module.
    if (resolver()) {
        database = resolver()(DatabaseName);
    } else if (Hoofddatamodule) {
        // Case is ignored, so "rix" finds "Rix". Should both names match, the second database is
        // taken, as the loop runs on.
        for (rix::db::Database* db :
             {Hoofddatamodule->RixDatabase, Hoofddatamodule->RixBedrijfDatabase})
            if (db && db->DatabaseName().compare(DatabaseName, Qt::CaseInsensitive) == 0)
                database = db;
    }
    if (!database)
        throw rix::db::DatabaseError(QStringLiteral("Unknown database: %1").arg(DatabaseName));
    // The pointer destroys the dialog on return and also when Openen throws; its destructor then
    // closes the query and clears the global.
    std::unique_ptr<TFormZoekenAlg> form(new TFormZoekenAlg);
    FormZoekenAlg = form.get();
    form->setWindowTitle(Caption);
    form->Openen(database, SqlText, BaseFilter, SearchFields, ResultField, Suffixes, ColumnWidths);
    form->exec();
    Result = form->Resultaat();
}

} // namespace rix::dialogs
