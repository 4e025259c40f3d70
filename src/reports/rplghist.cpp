/*
 * Finds the processing runs of one journal, year and period, lists them in a grid and produces the
 * report of the chosen run. A search checks the input, empties a temporary work table, writes one
 * row per run into it and opens a sorted query over it. Printing rebuilds the run from that
 * query's current row and takes the journal kind from soort_, which the last search set, so a
 * search has to come first. Changing an input disables the grid and the print button until a
 * search finds runs. FormCreate makes the work table and FormClose drops it.
 */
#include "reports/rplghist.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "dialogs/selectieframe.h"
#include "dialogs/zknalg.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>

using rix::dialogs::ZoekenAlg;
using rix::dialogs::ZoekVelden;

TRaadplegenHistorischeMutatiesForm* RaadplegenHistorischeMutatiesForm = nullptr;

using namespace rix::reports;

using namespace rix::dialogs;

using rix::ui::MessageDlg;
using rix::ui::MsgType;

namespace
{

rix::db::Database& db()
{
    // The data module and its database must exist before the form is built, since the constructor
    // already reaches this through FormCreate.
    return *Hoofddatamodule->RixDatabase;
}

// The name is pasted into the SQL texts with arg, because a table name cannot be a bound
// parameter.
const QString WerkTabel = QStringLiteral("TmpHistM");

// One row per run found; a temporary table of this connection, so workstations never share it.
rix::db::TableDef WerkTabelDefinitie()
{
    using namespace rix::db;
    // The column names return in the INSERT and SELECT of SearchBitBtnClick and, through the
    // aliases there, in AfdrukkenBitBtnClick; rename them together.
    TableDef def{
        WerkTabel,
        {dateField("DatumVerwerking"), timeField("TijdVerwerking"), textField("Type", 1),
         intField("Dagboekkode"), intField("Boekjaar"), intField("Periode"),
         textField("Soort", 15)},
        {"DatumVerwerking", "TijdVerwerking", "Type", "Dagboekkode", "Boekjaar", "Periode"},
        {{"Sec_idx", {"Type", "Dagboekkode", "Boekjaar", "Periode"}, true}}};
    def.workTable = true;
    return def;
}

} // namespace

TRaadplegenHistorischeMutatiesForm::TRaadplegenHistorischeMutatiesForm(QWidget* parent)
    : rix::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Raadplegen historische mutaties"));
    setProperty("helpContext", 145);
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    auto veld = [this](const char* naam, int lengte) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(naam));
        e->setMaxLength(lengte);
        return e;
    };
    auto toets = [this](const char* naam, const QString& tekst) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(naam));
        b->setText(tekst);
        // Without a focus policy a click on these small buttons leaves the cursor in the input
        // field.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    auto* hoofd = new QVBoxLayout(this);
    auto* selectie = new QGridLayout;
    DagboekkodeEdit = veld("DagboekkodeEdit", 8);
    ZoekDagBoekSpeedButton = toets("ZoekDagBoekSpeedButton", QStringLiteral("..."));
    DagboekOmschrijvingEdit = veld("DagboekOmschrijvingEdit", 30);
    TypeDagboekEdit = veld("TypeDagboekEdit", 15);
    // These two show what DagboekkodeEditChange looked up. Read-only stops typing but not setText,
    // and the search relies on the type shown here.
    for (QLineEdit* e : {DagboekOmschrijvingEdit, TypeDagboekEdit}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    JaarEdit = veld("JaarEdit", 4);
    SpinButtonJaarUp = toets("SpinButtonJaarUp", QStringLiteral("+"));
    SpinButtonJaarDown = toets("SpinButtonJaarDown", QStringLiteral("-"));
    PeriodeEdit = veld("PeriodeEdit", 2);
    SpinButtonPeriodeUp = toets("SpinButtonPeriodeUp", QStringLiteral("+"));
    SpinButtonPeriodeDown = toets("SpinButtonPeriodeDown", QStringLiteral("-"));
    // The filter works on keys only; the search still converts year and period with toInt and
    // refuses what is not a whole number.
    for (QLineEdit* e : {DagboekkodeEdit, JaarEdit, PeriodeEdit})
        rix::ui::setKeyFilter(e, rix::ui::KeyFilter::DigitsAndDot);
    selectie->addWidget(new QLabel(QStringLiteral("Dagboekkode "), this), 0, 0);
    selectie->addWidget(DagboekkodeEdit, 0, 1);
    selectie->addWidget(ZoekDagBoekSpeedButton, 0, 2);
    selectie->addWidget(DagboekOmschrijvingEdit, 0, 3);
    selectie->addWidget(TypeDagboekEdit, 0, 4);
    selectie->addWidget(new QLabel(QStringLiteral("Jaar"), this), 1, 0);
    selectie->addWidget(JaarEdit, 1, 1);
    auto* jaarSpin = new QHBoxLayout;
    jaarSpin->addWidget(SpinButtonJaarUp);
    jaarSpin->addWidget(SpinButtonJaarDown);
    selectie->addLayout(jaarSpin, 1, 2);
    selectie->addWidget(new QLabel(QStringLiteral("Periode"), this), 2, 0);
    selectie->addWidget(PeriodeEdit, 2, 1);
    auto* periodeSpin = new QHBoxLayout;
    periodeSpin->addWidget(SpinButtonPeriodeUp);
    periodeSpin->addWidget(SpinButtonPeriodeDown);
    selectie->addLayout(periodeSpin, 2, 2);
    SearchBitBtn = new QPushButton(QStringLiteral("&Zoeken"), this);
    SearchBitBtn->setObjectName(QStringLiteral("SearchBitBtn"));
    // In a dialog Qt lets an autoDefault button answer Enter; here Enter is handled in FormKeyDown
    // instead.
    SearchBitBtn->setAutoDefault(false);
    selectie->addWidget(SearchBitBtn, 2, 3);
    ResultLabel = new QLabel(QStringLiteral("0 record(s) gevonden"), this);
    ResultLabel->setObjectName(QStringLiteral("ResultLabel"));
    selectie->addWidget(ResultLabel, 2, 4);
    hoofd->addLayout(selectie);

    auto* uitvoer = new QGroupBox(this);
    auto* uitvoerLayout = new QHBoxLayout(uitvoer);
    // Radio buttons with the same parent exclude each other, so printing needs to look at
    // SchermRadioButton alone.
    SchermRadioButton = new QRadioButton(QStringLiteral("Scherm"), uitvoer);
    SchermRadioButton->setObjectName(QStringLiteral("SchermRadioButton"));
    SchermRadioButton->setChecked(true);
    PrintRadioButton = new QRadioButton(QStringLiteral("Printer"), uitvoer);
    PrintRadioButton->setObjectName(QStringLiteral("PrintRadioButton"));
    uitvoerLayout->addWidget(SchermRadioButton);
    uitvoerLayout->addWidget(PrintRadioButton);
    hoofd->addWidget(uitvoer);

    DBGrid = new rix::ui::DBGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    hoofd->addWidget(DBGrid);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    AfdrukkenBitBtn = new QPushButton(QStringLiteral("Af&drukken"), this);
    AfdrukkenBitBtn->setObjectName(QStringLiteral("AfdrukkenBitBtn"));
    CloseBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    CloseBitBtn->setObjectName(QStringLiteral("CloseBitBtn"));
    for (QPushButton* b : {AfdrukkenBitBtn, CloseBitBtn}) {
        b->setAutoDefault(false);
        knoppen->addWidget(b);
    }
    hoofd->addLayout(knoppen);

    // The query has no database or SQL until the first search supplies them; before that it is
    // only closed.
    TmpHistM = new rix::db::Query(this);
    TmpHistM->SetName(QStringLiteral("TmpHistM"));
    TmpHistMDS = new rix::ui::DataSource(TmpHistM, this);

    // Connected before FormCreate fills the fields, so those first setText calls already run
    // Gewijzigd, which needs the grid and the print button to exist.
    connect(DagboekkodeEdit, &QLineEdit::textChanged, this, [this] { DagboekkodeEditChange(); });
    connect(JaarEdit, &QLineEdit::textChanged, this, [this] { Gewijzigd(); });
    connect(PeriodeEdit, &QLineEdit::textChanged, this, [this] { Gewijzigd(); });
    // f is copied into the connection because it must outlive this constructor. A click runs
    // through guarded, with the button as its context.
    auto klik = [this](QAbstractButton* b, std::function<void()> f) {
        connect(b, &QAbstractButton::clicked, this, [b, f] { rix::ui::guarded(b, [&f] { f(); }); });
    };
    klik(ZoekDagBoekSpeedButton, [this] { ZoekDagBoekSpeedButtonClick(); });
    klik(SpinButtonJaarUp, [this] { Spin(JaarEdit, 1, false); });
    klik(SpinButtonJaarDown, [this] { Spin(JaarEdit, -1, false); });
    klik(SpinButtonPeriodeUp, [this] { Spin(PeriodeEdit, 1, true); });
    klik(SpinButtonPeriodeDown, [this] { Spin(PeriodeEdit, -1, true); });
    klik(SearchBitBtn, [this] { SearchBitBtnClick(); });
    klik(AfdrukkenBitBtn, [this] { AfdrukkenBitBtnClick(); });
    connect(CloseBitBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(DBGrid, &QAbstractItemView::doubleClicked, this,
            [this] { rix::ui::guarded(DBGrid, [this] { DBGridDblClick(); }); });
    // Has to stay last: it uses the widgets, the query and the connections made above.
    FormCreate();
}

TRaadplegenHistorischeMutatiesForm::~TRaadplegenHistorischeMutatiesForm() = default;

void TRaadplegenHistorischeMutatiesForm::FormCreate()
{
    JaarEdit->setText(QString::number(rix::sys::Clock::today().year()));
    PeriodeEdit->setText(QStringLiteral("01"));
    // The table must exist before WerkTabelLeeg can delete from it.
    db().CreateWorkTable(WerkTabelDefinitie());
    WerkTabelLeeg();
    AfdrukkenBitBtn->setEnabled(false);
    DBGrid->setEnabled(false);
    DagboekkodeEdit->setFocus();
}

void TRaadplegenHistorischeMutatiesForm::WerkTabelLeeg()
{
    // Closed first, so that no open result still stands on rows that are about to go.
    TmpHistM->Close();
    db().Execute(QStringLiteral("DELETE FROM \"%1\"").arg(WerkTabel));
}

void TRaadplegenHistorischeMutatiesForm::FormClose(rix::ui::CloseAction& action)
{
    TmpHistM->Close();
    // A failed drop must not keep the form from closing, so a database error ends here and the
    // base FormClose is still reached. Other exceptions pass through.
    try {
        if (db().WorkTableExists(WerkTabel))
            db().DropTable(WerkTabel);
    } catch (const rix::db::DatabaseError&) {
        // It goes with the connection anyway.
    }
    rix::ui::Form::FormClose(action);
}

void TRaadplegenHistorischeMutatiesForm::Gewijzigd()
{
    // The old rows stay visible but belong to the earlier input, so they can be neither opened nor
    // printed until a new search.
    AfdrukkenBitBtn->setEnabled(false);
    DBGrid->setEnabled(false);
}

void TRaadplegenHistorischeMutatiesForm::DagboekkodeEditChange()
{
    Gewijzigd();
    // Cleared before the lookup, so each early return below leaves the type empty, and
    // SearchBitBtnClick refuses an empty type. Text such as 12a does not convert and ends that
    // way; 007 is looked up as 7.
    DagboekOmschrijvingEdit->clear();
    TypeDagboekEdit->clear();
    bool ok = false;
    const int kode = DagboekkodeEdit->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    rix::db::Query q(&db(), QStringLiteral("SELECT d.\"Omschrijving\" AS Omschrijving, "
                                           "d.\"Dagboektype\" AS Dagboektype FROM \"dagbkn\" d "
                                           "WHERE d.\"Kode\" = :k"));
    q.ParamByName(QStringLiteral("k"))->SetAsInteger(kode);
    q.Open();
    if (q.Eof())
        return;
    DagboekOmschrijvingEdit->setText(q.FieldByName(QStringLiteral("Omschrijving"))->AsString());
    TypeDagboekEdit->setText(q.FieldByName(QStringLiteral("Dagboektype"))->AsString());
}

void TRaadplegenHistorischeMutatiesForm::ZoekDagBoekSpeedButtonClick()
{
    QString kode;
    ZoekenAlg(QStringLiteral("Zoeken dagboeken"), QStringLiteral("Rix"),
              QStringLiteral("Select Kode , Omschrijving From dagbkn.DB"), {},
              ZoekVelden{QStringList{QStringLiteral("kode"), QStringLiteral("Omschrijving")}},
              QStringLiteral("Kode"), DagboekkodeEdit->text(),
              ZoekVelden{QStringList{QString(), QString()}}, {80, 250}, false, kode);
    // An empty kode leaves the field as it was. A different code set here fires textChanged, so
    // the description and type are looked up as if it had been typed.
    if (!kode.isEmpty()) {
        DagboekkodeEdit->setText(kode);
        DagboekkodeEdit->setFocus();
    }
}

void TRaadplegenHistorischeMutatiesForm::Spin(QLineEdit* veld, int stap, bool tweeCijfers)
{
    // A changed text fires textChanged, so stepping disables the old results just as typing does.
    veld->setText(Gespind(veld->text(), stap, tweeCijfers));
}

void TRaadplegenHistorischeMutatiesForm::SearchBitBtnClick()
{
    auto waarschuw = [](const QString& tekst, QWidget* focus) {
        MessageDlg(tekst, MsgType::Warning);
        if (focus)
            focus->setFocus();
    };
    const QString kode = DagboekkodeEdit->text().trimmed();
    // Tested before the type, because an empty code also leaves the type empty and would otherwise
    // get the wrong message.
    if (kode.isEmpty())
        return waarschuw(QStringLiteral("Geef een dagboekkode op!"), DagboekkodeEdit);
    // Also reached for a code that is unknown or not a number, since DagboekkodeEditChange then
    // leaves the type empty. No field gets the focus, as the message sends the user to another
    // screen.
    if (TypeDagboekEdit->text().trimmed().isEmpty())
        return waarschuw(QStringLiteral("Dagboek type ontbreekt voor dagboekkode ") + kode + u' ' +
                             DagboekOmschrijvingEdit->text() + QStringLiteral(" !") + u'\r' +
                             QStringLiteral("Ga naar onderhoud dagboeken en geef het dagboek "
                                            "type op!"),
                         nullptr);
    if (JaarEdit->text().trimmed().isEmpty())
        return waarschuw(QStringLiteral("Geef een jaar op!"), JaarEdit);
    if (PeriodeEdit->text().trimmed().isEmpty())
        return waarschuw(QStringLiteral("Geef een periode op!"), PeriodeEdit);
    bool jaarOk = false, periodeOk = false;
    const int jaar = JaarEdit->text().trimmed().toInt(&jaarOk);
    const int periode = PeriodeEdit->text().trimmed().toInt(&periodeOk);
    // When both fail to convert, the year field is the one passed on.
    if (!jaarOk || !periodeOk)
        return Weigeren(jaarOk ? PeriodeEdit : JaarEdit);

    // Disabled only after the checks, so a refused input never touches the button. The guard
    // enables it again on every way out, an exception included, and the QPointer is null if the
    // button has been destroyed by then.
    SearchBitBtn->setEnabled(false);
    const QPointer<QPushButton> knop = SearchBitBtn;
    auto weer = qScopeGuard([knop] {
        if (knop)
            knop->setEnabled(true);
    });
    // Closes the previous result and removes its rows; without this the new runs would be added to
    // the old ones.
    WerkTabelLeeg();
    // A journal type outside the known kinds has no runs to show.
    soort_ = HistorieSoortVan(TypeDagboekEdit->text());
    // kode.toInt() needs no check here: a type is shown only after the same text converted and a
    // journal was found. Without a known kind the list stays empty and the search ends with 0
    // records.
    const QList<HistorieRun> runs =
        soort_ ? VerwerkingsRuns(db(), *soort_, kode.toInt(), jaar, periode) : QList<HistorieRun>();
    // The values follow the column order of the INSERT. Date and time go in as text such as
    // 2024-03-05 and 14:07:09, so anything below a second is dropped.
    for (const HistorieRun& r : runs)
        db().Execute(QStringLiteral("INSERT INTO \"%1\" (\"DatumVerwerking\", \"TijdVerwerking\", "
                                    "\"Type\", \"Dagboekkode\", \"Boekjaar\", \"Periode\", "
                                    "\"Soort\") VALUES (?, ?, ?, ?, ?, ?, ?)")
                         .arg(WerkTabel),
                     {r.datum.toString(Qt::ISODate), r.tijd.toString(QStringLiteral("HH:mm:ss")),
                      r.type, r.dagboek, r.boekjaar, r.periode, r.soort});
    TmpHistM->SetDatabase(&db());
    // The aliases fix the names by which the grid columns and the FieldByName calls find the
    // fields. Sorting on date and time first puts the oldest run on top.
    TmpHistM->SetSQL(
        QStringLiteral(
            "SELECT t.\"Soort\" AS Soort, t.\"DatumVerwerking\" AS DatumVerwerking, "
            "t.\"TijdVerwerking\" AS TijdVerwerking, t.\"Boekjaar\" AS Boekjaar, t.\"Periode\" AS "
            "Periode, t.\"Dagboekkode\" AS Dagboekkode, t.\"Type\" AS Type FROM \"%1\" t ORDER BY "
            "t.\"DatumVerwerking\", t.\"TijdVerwerking\", t.\"Type\", t.\"Dagboekkode\", "
            "t.\"Boekjaar\", t.\"Periode\"")
            .arg(WerkTabel));
    // Date and time were written as text, so the query is told to deliver them as a date and a
    // time.
    TmpHistM->SetFieldType(QStringLiteral("DatumVerwerking"), rix::db::FieldType::Date);
    TmpHistM->SetFieldType(QStringLiteral("TijdVerwerking"), rix::db::FieldType::Time);
    TmpHistM->Open();
    DBGrid->setDataSource(TmpHistMDS);
    // Type is selected but not shown: printing needs it to rebuild the run.
    DBGrid->setColumns(
        {{QStringLiteral("Soort"), QStringLiteral("Soort"), 80, true},
         {QStringLiteral("DatumVerwerking"), QStringLiteral("Dat.verwerkt"), 80, true},
         {QStringLiteral("TijdVerwerking"), QStringLiteral("Tijd"), 70, true},
         {QStringLiteral("Boekjaar"), QStringLiteral("Jaar"), 50, true},
         {QStringLiteral("Periode"), QStringLiteral("Periode"), 50, true},
         {QStringLiteral("Dagboekkode"), QStringLiteral("Dagb.kd"), 60, true}});
    ResultLabel->setText(QString::number(runs.size()) + QStringLiteral(" record(s) gevonden"));
    // With no runs both stay disabled, so an empty result cannot be opened or printed.
    AfdrukkenBitBtn->setEnabled(!runs.isEmpty());
    DBGrid->setEnabled(!runs.isEmpty());
}

void TRaadplegenHistorischeMutatiesForm::DBGridDblClick()
{
    // Goes through the button, because click() does nothing while it is disabled; a double click
    // during a report therefore does not start a second one.
    if (TmpHistM->Active() && TmpHistM->RecordCount() > 0)
        AfdrukkenBitBtn->click();
}

void TRaadplegenHistorischeMutatiesForm::AfdrukkenBitBtnClick()
{
    // soort_ is empty before the first search and after one on an unknown journal type, and is
    // dereferenced below.
    if (!soort_ || !TmpHistM->Active() || TmpHistM->RecordCount() == 0)
        return;
    // Both are off while the report is made, so these buttons cannot start it twice or close the
    // form halfway. The guard turns them on again, also when the report is empty or an exception
    // is thrown.
    AfdrukkenBitBtn->setEnabled(false);
    CloseBitBtn->setEnabled(false);
    const QPointer<QPushButton> afdrukken = AfdrukkenBitBtn, sluiten = CloseBitBtn;
    auto weer = qScopeGuard([afdrukken, sluiten] {
        for (QPushButton* b : {afdrukken.data(), sluiten.data()})
            if (b)
                b->setEnabled(true);
    });
    // Takes the run from the row the query now stands on; together with soort_ these fields tell
    // HistorieRapport which run to report.
    HistorieRun run;
    run.datum = VerwerkDatum(TmpHistM->FieldByName(QStringLiteral("DatumVerwerking"))->Value());
    run.tijd = VerwerkTijd(TmpHistM->FieldByName(QStringLiteral("TijdVerwerking"))->Value());
    run.type = TmpHistM->FieldByName(QStringLiteral("Type"))->AsString();
    run.dagboek = TmpHistM->FieldByName(QStringLiteral("Dagboekkode"))->AsInteger();
    run.boekjaar = TmpHistM->FieldByName(QStringLiteral("Boekjaar"))->AsInteger();
    run.periode = TmpHistM->FieldByName(QStringLiteral("Periode"))->AsInteger();
    HistorieKop kop;
    kop.bedrijfNaam = BedrijfNaam();
    kop.moment = rix::sys::Clock::now();
    kop.zendingNummer = VariantKode == QLatin1String("1");
    const rix::report::PageDocument doc = HistorieRapport(db(), *soort_, run, kop);
    // An empty report is dropped without a message, and nothing goes to screen or printer.
    if (doc.isEmpty())
        return;
    Uitvoeren(doc, FinancieleGroep, soort_->titel, SchermRadioButton->isChecked(), this);
}

void TRaadplegenHistorischeMutatiesForm::FormKeyDown(QObject* sender, int& key,
                                                     Qt::KeyboardModifiers shift)
{
    // Enter and F2 are special only in the three input fields; with the focus elsewhere they go on
    // to the base form.
    const bool invoer = sender == DagboekkodeEdit || sender == JaarEdit || sender == PeriodeEdit;
    if (invoer && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // Setting key to 0 marks it as used for the caller, so Enter does not act a second time.
        // While a search is running the button is disabled and click() does nothing.
        key = 0;
        SearchBitBtn->click();
        return;
    }
    // F2 opens the journal search from the year and period fields too, not just from the code
    // field.
    if (invoer && key == Qt::Key_F2) {
        key = 0;
        ZoekDagBoekSpeedButton->click();
        return;
    }
    rix::ui::Form::FormKeyDown(sender, key, shift);
}
