/*
 * Runs the window in which companies are looked up, added, changed and deleted, all on one table
 * reached through Hoofddatamodule. The constructor opens that table, builds the pages, hands the
 * controls to the maintenance base class, connects the signals and then calls FormCreate. While
 * browsing, NummerEdit and the table steer each other: a typed number locates a row, and a moved
 * row writes its number back through volgTabel, with laden_ breaking the circle. The base class
 * keeps the edit mode; the click methods start and end it. The work on a company's folder is left
 * to CompanyRegister, after a new row is saved or when one is deleted.
 */
#include "app/ondbedr.h"

#include "data/bedrijfsregister.h"
#include "data/hoofddm.h"
#include "dialogs/voortgang.h"
#include "platform/sys/formats.h"
#include "platform/sys/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TOnderhoudBedrijfskonstantenForm* OnderhoudBedrijfskonstantenForm = nullptr;

using namespace rix::data::bedrijfsteksten;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;
using rix::ui::named;

namespace
{

// Hoofddatamodule has to exist before the form is constructed, because the constructor already
// goes through this pointer.
rix::db::Table* tabel()
{
    return Hoofddatamodule->BedrijfsKonstantenTabel;
}

// Control keys (backspace, Tab) always pass.
bool isDigitKey(QChar ch)
{
    // Codes below 0x20 are control characters, such as backspace (0x08) and Tab (0x09); if they
    // were refused, the user could not correct or leave the field by keyboard. The point passes
    // along with the digits.
    return ch.isDigit() || ch == u'.' || ch.unicode() < 0x20;
}

} // namespace

// Ties a new edit to one column of the current row. BedrijfsKonstantenDS must exist before the
// first call. The edit has no parent yet; the layout it is added to takes it over. Both names
// become QStrings here, so the caller's buffers need to last no longer than the call.
rix::ui::DBEdit* TOnderhoudBedrijfskonstantenForm::bind(const char* name, const char* field)
{
    auto* edit = new rix::ui::DBEdit;
    edit->setObjectName(QString::fromUtf8(name));
    edit->setDataSource(BedrijfsKonstantenDS);
    edit->setDataField(QString::fromUtf8(field));
    return edit;
}

TOnderhoudBedrijfskonstantenForm::TOnderhoudBedrijfskonstantenForm(QWidget* parent)
    : rix::ui::MaintenanceForm(parent)
{
    setObjectName(QStringLiteral("OnderhoudBedrijfskonstantenForm"));
    OnderhoudBedrijfskonstantenForm = this;
    setWindowTitle(QStringLiteral("Onderhoud bedrijfskonstanten"));
    // Closing frees the form, which is why the destructor resets the global pointer.
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    setMinimumWidth(720);
    BasisDirectory = rix::sys::Paths::baseFolder();
    // FormCloseQuery closes this table, and others may have it open, so either state is possible
    // here. It must be open before FormCreate reads its fields.
    if (!tabel()->Active())
        tabel()->Open();
    BedrijfsKonstantenDS = new rix::ui::DataSource(tabel(), this);
    BedrijfsKonstantenDS->setObjectName(QStringLiteral("BedrijfsKonstantenDS"));
    setMaintainedSource(BedrijfsKonstantenDS);
    // Must follow the data source, which bind gives to the edits, and precede the layout below,
    // which places PageControl.
    buildPages();

    NummerDBText = named(new rix::ui::DBText(this), QStringLiteral("NummerDBText"));
    NummerDBText->setDataSource(BedrijfsKonstantenDS);
    NummerDBText->setDataField(QStringLiteral("Nummer"));
    NaamDBText = named(new rix::ui::DBText(this), QStringLiteral("NaamDBText"));
    NaamDBText->setDataSource(BedrijfsKonstantenDS);
    NaamDBText->setDataField(QStringLiteral("Naam"));
    DBNavigator = named(new rix::ui::DBNavigator(this), QStringLiteral("DBNavigator"));
    auto button = [this](const char* name, const QString& text) {
        return named(new QPushButton(text, this), QString::fromUtf8(name));
    };
    NieuwBitBtn = button("NieuwBitBtn", QStringLiteral("&Nieuw"));
    WijzigenBitBtn = button("WijzigenBitBtn", QStringLiteral("&Wijzigen"));
    VerwijderenBitBtn = button("VerwijderenBitBtn", QStringLiteral("&Verwijderen"));
    OpslaanBitBtn = button("OpslaanBitBtn", QStringLiteral("&Opslaan"));
    AnnulerenBitBtn = button("AnnulerenBitBtn", QStringLiteral("&Annuleren"));
    AfsluitenBitBtn = button("AfsluitenBitBtn", QStringLiteral("&Afsluiten"));

    auto* right = new QVBoxLayout;
    right->addWidget(DBNavigator);
    for (QPushButton* b : {NieuwBitBtn, WijzigenBitBtn, VerwijderenBitBtn, OpslaanBitBtn,
                           AnnulerenBitBtn, AfsluitenBitBtn})
        right->addWidget(b);
    right->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(NummerDBText);
    bottom->addWidget(NaamDBText, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(PageControl);
    left->addLayout(bottom);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    // The pattern: Insert, Enter, Esc with the question, Up to the next row and Down to the
    // previous one, the buttons and the navigator; leaving unsaved is refused.
    rix::ui::MaintenanceControls controls;
    // Three pages are passed whole, but the first one field by field, so that NummerEdit stays out
    // of the data widgets: it is typed in while browsing, to look up a row.
    controls.dataWidgets = {FinancieelTabSheet, SelectieTabSheet, DatabaseTabSheet};
    for (QWidget* w : std::initializer_list<QWidget*>{
             NaamDBEdit, AdresDBEdit, PostcodeDBEdit, WoonplaatsDBEdit, TelefoonNummerDBEdit,
             FaxNummerDBEdit, StdBackupDriveletterDBEdit, RixDirectoryEdit})
        controls.dataWidgets << w;
    controls.insert = NieuwBitBtn;
    controls.change = WijzigenBitBtn;
    controls.remove = VerwijderenBitBtn;
    controls.save = OpslaanBitBtn;
    controls.cancel = AnnulerenBitBtn;
    controls.close = AfsluitenBitBtn;
    controls.navigator = DBNavigator;
    reverseArrows = true;
    cancelQuestion = AnnulerenVraag;
    cancelQuestionType = MsgType::Confirmation;
    setControls(controls);

    // textChanged also fires when code sets the text, so volgTabel and nieuw raise laden_ around
    // their setText.
    connect(NummerEdit, &QLineEdit::textChanged, this, [this] { NummerEditChange(); });
    connect(DirectoryBitBtn, &QPushButton::clicked, this, [this] { DirectoryBitBtnClick(); });
    // The table does not belong to this form and can go on sending signals after it is gone. With
    // the form as context object, Qt drops both connections when the form is destroyed.
    connect(tabel(), &rix::db::DataSet::scrolled, this, [this] { volgTabel(); });
    connect(tabel(), &rix::db::DataSet::dataSetChanged, this, [this] { volgTabel(); });

    // Comes last, because it uses the pages, the fields and the controls handed to the base class.
    FormCreate();
}

// Creates the pages and their fields and stores them in the members. Small tables of label, object
// name, column and target member drive the loops, so a further plain field takes a member and one
// row in such a table.
void TOnderhoudBedrijfskonstantenForm::buildPages()
{
    PageControl = named(new QTabWidget(this), QStringLiteral("PageControl"));
    AlgemeenTabSheet = named(new QWidget, QStringLiteral("AlgemeenTabSheet"));
    FinancieelTabSheet = named(new QWidget, QStringLiteral("FinancieelTabSheet"));
    SelectieTabSheet = named(new QWidget, QStringLiteral("SelectieTabSheet"));
    DatabaseTabSheet = named(new QWidget, QStringLiteral("DatabaseTabSheet"));
    PageControl->addTab(AlgemeenTabSheet, QStringLiteral("Algemeen"));
    PageControl->addTab(FinancieelTabSheet, QStringLiteral("Financieel"));
    PageControl->addTab(SelectieTabSheet, QStringLiteral("Selectievelden voor de debiteuren"));
    PageControl->addTab(DatabaseTabSheet, QStringLiteral("Database"));

    auto* algemeen = new QFormLayout(AlgemeenTabSheet);
    NummerEdit = named(new QLineEdit, QStringLiteral("NummerEdit"));
    // Eight digits give at most 99999999, which fits an int, so the toInt on saving cannot
    // overflow.
    NummerEdit->setMaxLength(8);
    algemeen->addRow(QStringLiteral("Nummer"), NummerEdit);
    // The sizes limit what can be typed. For the postcode, 7 is four digits, a blank and two
    // letters, as in 1234 AB.
    const struct {
        const char* label;
        const char* name;
        const char* field;
        int size;
        // Address of the member that receives the new edit. The loop writes through it, so a
        // member such as NaamDBEdit is null until its row has been handled.
        rix::ui::DBEdit** edit;
    } algemeenVelden[] = {
        {"Naam", "NaamDBEdit", "Naam", 30, &NaamDBEdit},
        {"Adres", "AdresDBEdit", "Adres", 30, &AdresDBEdit},
        {"Postcode", "PostcodeDBEdit", "Postcode", 7, &PostcodeDBEdit},
        {"Woonplaats", "WoonplaatsDBEdit", "Woonplaats", 30, &WoonplaatsDBEdit},
        {"Telefoon", "TelefoonNummerDBEdit", "TelefoonNummer", 11, &TelefoonNummerDBEdit},
        {"FAX", "FaxNummerDBEdit", "FaxNummer", 11, &FaxNummerDBEdit},
        {"Standaard backup driveletter", "StdBackupDriveletterDBEdit", "StdBackupDriveletter", 1,
         &StdBackupDriveletterDBEdit},
    };
    for (const auto& v : algemeenVelden) {
        *v.edit = bind(v.name, v.field);
        (*v.edit)->setMaxLength(v.size);
        algemeen->addRow(QString::fromUtf8(v.label), *v.edit);
    }
    // the company's postcode as a relation's: four digits, a blank, two capitals
    PostcodeDBEdit->setEditMask(QStringLiteral("9999 >ll;1;_"));
    RixDirectoryEdit = named(new QLineEdit, QStringLiteral("RixDirectoryEdit"));
    RixDirectoryEdit->setReadOnly(true);
    algemeen->addRow(QStringLiteral("Rix directory"), RixDirectoryEdit);

    auto* financieel = new QFormLayout(FinancieelTabSheet);
    PrijsExclusiefBTWKeuzeDBComboBox =
        named(new rix::ui::DBComboBox, QStringLiteral("PrijsExclusiefBTWKeuzeDBComboBox"));
    // Must come before lineEdit() is used below: a combo box that is not editable has no line edit
    // and returns null. Being editable also allows other letters than J and N, which
    // PrijsExclusiefBTWKeuzeExit deals with.
    PrijsExclusiefBTWKeuzeDBComboBox->setEditable(true);
    PrijsExclusiefBTWKeuzeDBComboBox->addItems({QStringLiteral("J"), QStringLiteral("N")});
    PrijsExclusiefBTWKeuzeDBComboBox->lineEdit()->setMaxLength(1);
    PrijsExclusiefBTWKeuzeDBComboBox->setInsertPolicy(QComboBox::NoInsert);
    PrijsExclusiefBTWKeuzeDBComboBox->setDataSource(BedrijfsKonstantenDS);
    PrijsExclusiefBTWKeuzeDBComboBox->setDataField(QStringLiteral("PrijsExclusiefBTWKeuze"));

    financieel->addRow(QStringLiteral("Subadministratie D/K ?"), PrijsExclusiefBTWKeuzeDBComboBox);
    const struct {
        const char* label;
        const char* name;
        const char* field;
        rix::ui::DBEdit** edit;
    } financieelVelden[] = {
        {"BTW hoog", "BTWHoogDBEdit", "BTWHoog", &BTWHoogDBEdit},
        {"BTW laag", "BTWLaagDBEdit", "BTWLaag", &BTWLaagDBEdit},
        {"Grootboeknummer BTW hoog", "GBNummerBTWHoogDBEdit", "GBNummerBTWHoog",
         &GBNummerBTWHoogDBEdit},
        {"Grootboeknummer BTW laag", "GBNummerBTWLaagDBEdit", "GBNummerBTWLaag",
         &GBNummerBTWLaagDBEdit},
        {"Grootboeknummer Bet.korting", "RekeningBetKortDBEdit", "RekeningBetKort",
         &RekeningBetKortDBEdit},
        {"Rekening Debiteuren", "RekeningDebiteurDBEdit", "RekeningDebiteur",
         &RekeningDebiteurDBEdit},
        {"Rekening Crediteuren", "RekeningCrediteurDBEdit", "RekeningCrediteur",
         &RekeningCrediteurDBEdit},
        {"Rekening Koersverschillen", "RekeningKoersVerschilDBEdit", "RekeningKoersVerschil",
         &RekeningKoersVerschilDBEdit},
    };
    for (const auto& v : financieelVelden) {
        *v.edit = bind(v.name, v.field);
        financieel->addRow(QString::fromUtf8(v.label), *v.edit);
    }
    for (rix::ui::DBEdit* e : {RekeningBetKortDBEdit, RekeningDebiteurDBEdit,
                               RekeningCrediteurDBEdit, RekeningKoersVerschilDBEdit})
        e->setMaxLength(8);

    auto* selectie = new QFormLayout(SelectieTabSheet);
    // For i = 3 this binds DebSelectieOmschrijving3DBEdit to the column DebSelectieOmschrijving3
    // and puts it at position 2 of the list. The byte arrays are named variables so that their
    // data is still there while bind reads it.
    for (int i = 1; i <= 10; ++i) {
        const QByteArray name = "DebSelectieOmschrijving" + QByteArray::number(i) + "DBEdit";
        const QByteArray field = "DebSelectieOmschrijving" + QByteArray::number(i);
        auto* e = bind(name.constData(), field.constData());
        e->setMaxLength(25);
        DebSelectieOmschrijvingDBEdits << e;
        selectie->addRow(QStringLiteral("Debiteuren selectie omschrijving %1").arg(i), e);
    }

    auto* database = new QFormLayout(DatabaseTabSheet);
    DatabaseAliasDBEdit = bind("DatabaseAliasDBEdit", "DatabaseAlias");
    // Not for typing: nieuw fills in the alias of a new company.
    DatabaseAliasDBEdit->setReadOnly(true);
    database->addRow(QStringLiteral("Database alias"), DatabaseAliasDBEdit);
    DirectoryEdit = named(new QLineEdit, QStringLiteral("DirectoryEdit"));
    DirectoryEdit->setReadOnly(true);
    DirectoryBitBtn =
        named(new QPushButton(QStringLiteral("...")), QStringLiteral("DirectoryBitBtn"));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(DirectoryEdit, 1);
    folderRow->addWidget(DirectoryBitBtn);
    database->addRow(QString(), folderRow);
    // Both directory fields are made in every variant although only one gets a row, because
    // FormCreate fills DatabaseDirectoryEdit without looking at VariantKode.
    DatabaseDirectoryEdit = named(new QLineEdit, QStringLiteral("DatabaseDirectoryEdit"));
    DatabaseDirectoryEdit->setReadOnly(true);
    VEKDirectoryDBEdit = bind("VEKDirectoryDBEdit", "VEKDirectory");
    VEKDirectoryDBEdit->setMaxLength(60);
    if (VariantKode == QLatin1String("4")) {
        database->addRow(QStringLiteral("VEK directory"), VEKDirectoryDBEdit);
        DatabaseDirectoryEdit->hide();
    } else {
        database->addRow(QStringLiteral("Database directory"), DatabaseDirectoryEdit);
        VEKDirectoryDBEdit->hide();
    }
}

void TOnderhoudBedrijfskonstantenForm::FormCreate()
{
    PageControl->setCurrentWidget(AlgemeenTabSheet);
    RixDirectoryEdit->setText(BasisDirectory);
    // An empty table has no current row to read a number from, so 0 takes its place.
    const int nummer =
        tabel()->IsEmpty() ? 0 : tabel()->FieldByName(QStringLiteral("Nummer"))->AsInteger();
    DatabaseDirectoryEdit->setText(rix::sys::Paths::companyFolder(nummer));
    for (const char* f : {"BTWHoog", "BTWLaag"}) {
        tabel()->FieldByName(QString::fromUtf8(f))->DisplayFormat = QStringLiteral("0.00");
        tabel()->FieldByName(QString::fromUtf8(f))->EditFormat = QStringLiteral("0.00");
    }
    // Browse mode has to be set before volgTabel, which does nothing while the form is editing.
    setMode(rix::ui::EditMode::Browse);
    volgTabel();
}

void TOnderhoudBedrijfskonstantenForm::showEvent(QShowEvent* event)
{
    rix::ui::Form::showEvent(event);
    FormActivate();
}

// Runs at every show event, and Qt also sends one when a minimised window is restored. It puts the
// table on the current company, but not during an edit, when Locate would move away from the row
// being worked on.
void TOnderhoudBedrijfskonstantenForm::FormActivate()
{
    if (editing())
        return;
    tabel()->Locate(QStringLiteral("Nummer"), BedrijfsNummer);
    // Called explicitly, since the table may already stand on the wanted row and then need not
    // send a signal.
    volgTabel();
}

TOnderhoudBedrijfskonstantenForm::Modus TOnderhoudBedrijfskonstantenForm::modus() const
{
    // Browse leaves the switch by break, so the return below it covers that case and every path
    // yields a value.
    switch (mode()) {
    case rix::ui::EditMode::New:
        return Modus::Nieuw;
    case rix::ui::EditMode::Change:
        return Modus::Wijzigen;
    case rix::ui::EditMode::Browse:
        break;
    }
    return Modus::Bladeren;
}

// Copies the row's number to NummerEdit. During an edit it leaves the field alone, because the
// user's number is then not yet in the table and would be lost.
void TOnderhoudBedrijfskonstantenForm::volgTabel()
{
    // The number field shows the current row's number while browsing.
    if (laden_ || editing())
        return;
    // Without this flag the setText below would call NummerEditChange, which would locate the row
    // again and could come back here.
    laden_ = true;
    const auto* t = tabel();
    // Eof and Bof together mean that there are no rows. Active is tested first, so a table that
    // has just been closed gives an empty field and no field is read from it.
    NummerEdit->setText(!t->Active() || (t->Eof() && t->Bof())
                            ? QString()
                            : t->FieldByName(QStringLiteral("Nummer"))->AsString());
    laden_ = false;
}

// What a typed number does depends on the mode. While browsing it looks up the company at each
// keystroke: typing 12 first tries 1, then 12. During an edit it moves nothing and only sets the
// folder that belongs to the number.
void TOnderhoudBedrijfskonstantenForm::NummerEditChange()
{
    if (laden_)
        return;
    const QString text = NummerEdit->text();
    const auto nummer = rix::sys::tryStrToInt(text);
    if (!text.isEmpty() && !nummer) {
        // clear() fires textChanged and so enters this method again, with an empty text that gets
        // past this test and ends the chain.
        NummerEdit->clear();
        return;
    }
    if (!editing()) {
        if (nummer)
            tabel()->Locate(QStringLiteral("Nummer"), *nummer);
    } else if (nummer) {
        tabel()
            ->FieldByName(QStringLiteral("DatabaseDirectory"))
            ->SetAsString(rix::sys::Paths::companyFolder(*nummer));
    }
}

// Starts a new row with its default values. With nummerHouden the number the user already typed is
// kept and the focus goes to the name; otherwise the number field is emptied and gets the focus.
void TOnderhoudBedrijfskonstantenForm::nieuw(bool nummerHouden)
{
    // Read before beginNew, as signals from the table may let volgTabel overwrite the field until
    // the form counts as editing.
    const QString nummer = NummerEdit->text();
    PageControl->setCurrentWidget(AlgemeenTabSheet);
    beginNew(true);
    tabel()
        ->FieldByName(QStringLiteral("DatabaseAlias"))
        ->SetAsString(QStringLiteral("RixDatabase"));
    tabel()->FieldByName(QStringLiteral("VEKDirectory"))->SetAsString(BasisDirectory);
    laden_ = true;
    NummerEdit->setText(nummerHouden ? nummer : QString());
    laden_ = false;
    if (nummerHouden) {
        // Called by hand because laden_ held it back during setText. It fills DatabaseDirectory
        // for the number that was kept.
        NummerEditChange();
        NaamDBEdit->setFocus();
    } else {
        NummerEdit->setFocus();
    }
}

void TOnderhoudBedrijfskonstantenForm::NieuwBitBtnClick()
{
    nieuw(false);
}

// Looks the number up again instead of trusting the current row, because a typed number without a
// company may still be in the field. With 15 typed and no company 15, the user is asked whether to
// add it: Yes starts a new row with 15, No cancels and lets volgTabel restore the number of the
// current row.
void TOnderhoudBedrijfskonstantenForm::WijzigenBitBtnClick()
{
    const auto nummer = rix::sys::tryStrToInt(NummerEdit->text());
    if (nummer && tabel()->Locate(QStringLiteral("Nummer"), *nummer)) {
        // Kept for OpslaanBitBtnClick, which refuses to save this company under another number.
        bewerktNummer_ = *nummer;
        beginChange();
        QWidget* page = PageControl->currentWidget();
        if (page == AlgemeenTabSheet)
            NaamDBEdit->setFocus();
        else if (page == FinancieelTabSheet)
            PrijsExclusiefBTWKeuzeDBComboBox->setFocus();
        else if (page == SelectieTabSheet)
            DebSelectieOmschrijvingDBEdits.first()->setFocus();
        return;
    }
    if (MessageDlg(ToevoegenVraag, MsgType::Confirmation, Buttons::YesNo) == Button::Yes)
        nieuw(true);
    else
        AnnulerenBitBtnClick();
}

// Checks the number, writes it with its folder into the row, saves, and for a new company creates
// the folder. A refusal returns before anything is saved and leaves the form in its edit mode, so
// the user can correct the number and try again.
void TOnderhoudBedrijfskonstantenForm::OpslaanBitBtnClick()
{
    if (!editing())
        return;
    const QString text = NummerEdit->text().trimmed();
    if (text.isEmpty()) {
        MessageDlg(NummerInvullen, MsgType::Information);
        PageControl->setCurrentWidget(AlgemeenTabSheet);
        NummerEdit->setFocus();
        return;
    }
    const int nummer = text.toInt();
    // The number names the company's folder: an existing company keeps it.
    if (modus() == Modus::Wijzigen && nummer != bewerktNummer_) {
        MessageDlg(NummerNietWijzigen, MsgType::Information);
        PageControl->setCurrentWidget(AlgemeenTabSheet);
        NummerEdit->setFocus();
        return;
    }
    // Remembered before save(), since the mode may have changed once the row is saved, and
    // maakBedrijf must run for new companies only.
    const Modus was = modus();
    try {
        // The number enters the table only here; until now it stood just in NummerEdit. The folder
        // is derived from it again, so the two agree in the saved row.
        tabel()->FieldByName(QStringLiteral("Nummer"))->SetAsInteger(nummer);
        tabel()
            ->FieldByName(QStringLiteral("DatabaseDirectory"))
            ->SetAsString(rix::sys::Paths::companyFolder(nummer));
    } catch (const std::exception& e) {
        SaveFailed(e);
        return;
    }
    if (!save())
        return;
    // Only after a successful save, so no folder is made for a row that was refused.
    if (was == Modus::Nieuw)
        maakBedrijf(nummer);
    volgTabel();
}

// Also called directly by OpslaanBitBtnClick when filling the fields throws, so both kinds of
// failure give the same message. The text of the exception is not shown.
void TOnderhoudBedrijfskonstantenForm::SaveFailed(const std::exception&)
{
    MessageDlg(KanNietOpslaan, MsgType::Error);
}

// Lets CompanyRegister create the company's data and reports how that went. The first callback
// receives the number of steps and opens the progress window, the second moves it on by one. The
// row itself has been saved by then.
void TOnderhoudBedrijfskonstantenForm::maakBedrijf(int nummer)
{
    rix::data::CompanyRegister bedrijven(*tabel(), rix::sys::Paths::dataFolder());
    auto* voortgang = new TVoortgangForm(this);
    QString fout;
    const auto uitkomst = bedrijven.CreateCompany(
        nummer,
        [voortgang](int max) {
            voortgang->InitForm(VoortgangTitel, max);
            voortgang->show();
            // The copying runs on the user interface thread, so without processEvents the progress
            // window would not be painted until the end.
            QCoreApplication::processEvents();
        },
        [voortgang] {
            voortgang->IncProgress();
            QCoreApplication::processEvents();
        },
        &fout);
    // Closed before the outcome is examined, so it does not stand behind or over an error message.
    voortgang->close();
    switch (uitkomst) {
    case rix::data::CompanyRegister::CreateOutcome::Created:
        break;
    case rix::data::CompanyRegister::CreateOutcome::FolderInUse:
        MessageDlg(NummerInGebruik, MsgType::Error);
        break;
    case rix::data::CompanyRegister::CreateOutcome::CopyFailed:
        // The reason is added on a new line only when CreateCompany gave one; otherwise the
        // general message stands alone.
        MessageDlg(fout.isEmpty() ? AanmakenMislukt : AanmakenMislukt + u'\r' + fout,
                   MsgType::Error);
        break;
    }
}

// cancelEdit comes first because volgTabel skips its work during an edit. If the form is still
// editing afterwards, the typed number stays as it was.
void TOnderhoudBedrijfskonstantenForm::AnnulerenBitBtnClick()
{
    cancelEdit();
    volgTabel();
    NummerEdit->setFocus();
}

// Deletes the current row's company after a series of checks: there must be a row, it must not be
// the company in use here, nor one that CompanyRegister reports as in use. The question comes only
// after these, so the user is not asked to confirm something that will be refused.
void TOnderhoudBedrijfskonstantenForm::VerwijderenBitBtnClick()
{
    auto* t = tabel();
    if (t->IsEmpty()) {
        MessageDlg(GeenGegevens, MsgType::Information);
        return;
    }
    const int nummer = t->FieldByName(QStringLiteral("Nummer"))->AsInteger();
    // BedrijfsNummer is 0 while the company dialog is open, but the company it came from
    // is still open: that one counts as well.
    if (nummer == BedrijfsNummer || nummer == Hoofddatamodule->GeopendBedrijf()) {
        MessageDlg(HuidigBedrijf, MsgType::Information);
        return;
    }
    rix::data::CompanyRegister bedrijven(*t, rix::sys::Paths::dataFolder());
    if (bedrijven.InUse(nummer)) {
        MessageDlg(InGebruik, MsgType::Information);
        return;
    }
    if (MessageDlg(VerwijderenVraag, MsgType::Confirmation, Buttons::YesNo) != Button::Yes)
        return;
    // The company may have been opened while the question was on screen, so the in-use outcome is
    // handled once more here.
    switch (bedrijven.DeleteCompany(nummer)) {
    case rix::data::CompanyRegister::DeleteOutcome::Deleted:
        break;
    case rix::data::CompanyRegister::DeleteOutcome::InUse:
        MessageDlg(InGebruik, MsgType::Information);
        return;
    case rix::data::CompanyRegister::DeleteOutcome::DataNotRemoved:
        MessageDlg(VerwijderenMislukt(nummer), MsgType::Error);
        return;
    }
    // CompanyRegister did the deleting, so the rows are read again before moving to the first one.
    // After the last company is gone there is no first row, and volgTabel empties the number
    // field.
    t->Refresh();
    if (!t->IsEmpty())
        t->First();
    volgTabel();
}

void TOnderhoudBedrijfskonstantenForm::AfsluitenBitBtnClick()
{
    close();
}

// The base class decides first; if it refuses, the table stays open for the edit in progress.
bool TOnderhoudBedrijfskonstantenForm::FormCloseQuery()
{
    if (!rix::ui::MaintenanceForm::FormCloseQuery())
        return false;
    tabel()->Close();
    return true;
}

void TOnderhoudBedrijfskonstantenForm::DirectoryBitBtnClick()
{
    const QString map = rix::ui::getExistingDirectory(this, QStringLiteral("Database directory"),
                                                      DirectoryEdit->text());
    // An empty path means that the dialog was cancelled; field and row then keep their values.
    if (map.isEmpty())
        return;
    DirectoryEdit->setText(map);
    if (VariantKode == QLatin1String("4"))
        tabel()->FieldByName(QStringLiteral("VEKDirectory"))->SetAsString(map);
    else
        tabel()->FieldByName(QStringLiteral("DatabaseDirectory"))->SetAsString(map);
}

// Checks the choice when the focus leaves the box. Empty is accepted, j becomes J, and a letter
// such as x gives a message and brings the focus back.
void TOnderhoudBedrijfskonstantenForm::PrijsExclusiefBTWKeuzeExit()
{
    rix::ui::DBComboBox* c = PrijsExclusiefBTWKeuzeDBComboBox;
    const QString text = c->currentText();
    if (text.isEmpty())
        return;
    const QString eerste = text.left(1).toUpper();
    if (eerste == QLatin1String("J") || eerste == QLatin1String("N")) {
        if (eerste != text)
            keuzeZetten(eerste);
        return;
    }
    MessageDlg(OngeldigeKeuze, MsgType::Information);
    c->setFocus();
}

// Switches between the two choices: J or j gives N, N or n gives J, and an empty box gives N.
// Another text is put back unchanged and left for the check on leaving.
void TOnderhoudBedrijfskonstantenForm::PrijsExclusiefBTWKeuzeDblClick()
{
    rix::ui::DBComboBox* c = PrijsExclusiefBTWKeuzeDBComboBox;
    const QString text = c->currentText().toUpper();
    keuzeZetten(text == QLatin1String("J")   ? QStringLiteral("N")
                : text == QLatin1String("N") ? QStringLiteral("J")
                : text.isEmpty()             ? QStringLiteral("N")
                                             : c->currentText());
}

void TOnderhoudBedrijfskonstantenForm::keuzeZetten(const QString& keuze)
{
    // Written into the field too while the row is being edited, as a typed choice would be.
    PrijsExclusiefBTWKeuzeDBComboBox->setEditText(keuze);
    if (editing())
        tabel()->FieldByName(QStringLiteral("PrijsExclusiefBTWKeuze"))->SetAsString(keuze);
}

// The box can still be null here, as events may arrive before buildPages has made it.
bool TOnderhoudBedrijfskonstantenForm::eventFilter(QObject* watched, QEvent* event)
{
    QComboBox* keuze = PrijsExclusiefBTWKeuzeDBComboBox;
    if (keuze && watched == keuze->lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
        PrijsExclusiefBTWKeuzeDblClick();
        // Stops the event here, so the line edit does not also select the text as it normally does
        // on a double click.
        return true;
    }
    // The window sees every event of its controls. The focus leaves the box itself: its line
    // edit only hears of it from the box, never as an event of its own.
    if (keuze && watched == keuze) {
        // Leaving the field, not the window: the refusal's own message box takes the focus too.
        if (event->type() == QEvent::FocusOut &&
            !rix::ui::focusTakenForAWhile(static_cast<QFocusEvent*>(event)->reason()))
            PrijsExclusiefBTWKeuzeExit();
    }
    return rix::ui::Form::eventFilter(watched, event);
}

// Runs before the character reaches the field. A null QChar drops the key, so a letter typed in
// the number or in these two account fields has no effect. In the VAT rates a point turns into a
// comma: 5.5 is entered as 5,5. Other fields get the key unchanged.
void TOnderhoudBedrijfskonstantenForm::FormKeyPress(QObject* sender, QChar& key)
{
    if (sender == NummerEdit || sender == RekeningDebiteurDBEdit ||
        sender == RekeningCrediteurDBEdit) {
        if (!isDigitKey(key))
            key = QChar();
    } else if ((sender == BTWHoogDBEdit || sender == BTWLaagDBEdit) && key == u'.') {
        key = u',';
    }
}

TOnderhoudBedrijfskonstantenForm::~TOnderhoudBedrijfskonstantenForm()
{
    // A later form may have put itself in the global pointer already; that one must not be wiped
    // out by this one going away.
    if (OnderhoudBedrijfskonstantenForm == this)
        OnderhoudBedrijfskonstantenForm = nullptr;
}
