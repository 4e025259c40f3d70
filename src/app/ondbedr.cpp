#include "app/ondbedr.h"

#include "data/bedrijfsregister.h"
#include "data/hoofddm.h"
#include "dialogs/voortgang.h"
#include "platform/sys/formats.h"
#include "platform/sys/paths.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TOnderhoudBedrijfskonstantenForm* OnderhoudBedrijfskonstantenForm = nullptr;

using namespace rix::data::bedrijfsteksten;
using rix::ui::Button;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

namespace
{

rix::db::Table* tabel()
{
    return Hoofddatamodule->BedrijfsKonstantenTabel;
}

template <class W> W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// Control keys (backspace, Tab) always pass.
bool isDigitKey(QChar ch)
{
    return ch.isDigit() || ch == u'.' || ch.unicode() < 0x20;
}

} // namespace

QLineEdit* TOnderhoudBedrijfskonstantenForm::bind(QLineEdit* edit, const char* name,
                                                  const char* field)
{
    edit->setObjectName(QString::fromUtf8(name));
    velden_.append({edit, QString::fromUtf8(field)});
    return edit;
}

TOnderhoudBedrijfskonstantenForm::TOnderhoudBedrijfskonstantenForm(QWidget* parent)
    : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("OnderhoudBedrijfskonstantenForm"));
    OnderhoudBedrijfskonstantenForm = this;
    setWindowTitle(QStringLiteral("Onderhoud bedrijfskonstanten"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    setMinimumWidth(720);
    BasisDirectory = rix::sys::Paths::baseFolder();
    buildPages();

    NummerDBText = named(new QLabel(this), QStringLiteral("NummerDBText"));
    NaamDBText = named(new QLabel(this), QStringLiteral("NaamDBText"));
    auto nav = [this](const char* name, Qt::ArrowType arrow, const QString& text) {
        auto* b = named(new QToolButton(this), QString::fromUtf8(name));
        if (arrow != Qt::NoArrow)
            b->setArrowType(arrow);
        else
            b->setText(text);
        return b;
    };
    NavigatorFirst = nav("NavigatorFirst", Qt::NoArrow, QStringLiteral("|<"));
    NavigatorPrior = nav("NavigatorPrior", Qt::LeftArrow, {});
    NavigatorNext = nav("NavigatorNext", Qt::RightArrow, {});
    NavigatorLast = nav("NavigatorLast", Qt::NoArrow, QStringLiteral(">|"));
    auto button = [this](const char* name, const QString& text) {
        return named(new QPushButton(text, this), QString::fromUtf8(name));
    };
    NieuwBitBtn = button("NieuwBitBtn", QStringLiteral("&Nieuw"));
    WijzigenBitBtn = button("WijzigenBitBtn", QStringLiteral("&Wijzigen"));
    VerwijderenBitBtn = button("VerwijderenBitBtn", QStringLiteral("&Verwijderen"));
    OpslaanBitBtn = button("OpslaanBitBtn", QStringLiteral("&Opslaan"));
    AnnulerenBitBtn = button("AnnulerenBitBtn", QStringLiteral("&Annuleren"));
    AfsluitenBitBtn = button("AfsluitenBitBtn", QStringLiteral("&Afsluiten"));

    auto* navRow = new QHBoxLayout;
    for (QToolButton* b : {NavigatorFirst, NavigatorPrior, NavigatorNext, NavigatorLast})
        navRow->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addLayout(navRow);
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

    connect(NummerEdit, &QLineEdit::textChanged, this, [this] { NummerEditChange(); });
    connect(NieuwBitBtn, &QPushButton::clicked, this, [this] { NieuwBitBtnClick(); });
    connect(WijzigenBitBtn, &QPushButton::clicked, this, [this] { WijzigenBitBtnClick(); });
    connect(VerwijderenBitBtn, &QPushButton::clicked, this, [this] { VerwijderenBitBtnClick(); });
    connect(OpslaanBitBtn, &QPushButton::clicked, this, [this] { OpslaanBitBtnClick(); });
    connect(AnnulerenBitBtn, &QPushButton::clicked, this, [this] { AnnulerenBitBtnClick(); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { AfsluitenBitBtnClick(); });
    connect(DirectoryBitBtn, &QPushButton::clicked, this, [this] { DirectoryBitBtnClick(); });
    connect(NavigatorFirst, &QToolButton::clicked, this, [] { tabel()->First(); });
    connect(NavigatorPrior, &QToolButton::clicked, this, [] { tabel()->Prior(); });
    connect(NavigatorNext, &QToolButton::clicked, this, [] { tabel()->Next(); });
    connect(NavigatorLast, &QToolButton::clicked, this, [] { tabel()->Last(); });
    connect(tabel(), &rix::db::DataSet::scrolled, this, [this] { volgTabel(); });
    connect(tabel(), &rix::db::DataSet::dataSetChanged, this, [this] { volgTabel(); });

    FormCreate();
}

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
    NummerEdit->setMaxLength(8);
    algemeen->addRow(QStringLiteral("Nummer"), NummerEdit);
    const struct {
        const char* label;
        const char* name;
        const char* field;
        int size;
        QLineEdit** edit;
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
        *v.edit = bind(new QLineEdit, v.name, v.field);
        (*v.edit)->setMaxLength(v.size);
        algemeen->addRow(QString::fromUtf8(v.label), *v.edit);
    }
    RixDirectoryEdit = named(new QLineEdit, QStringLiteral("RixDirectoryEdit"));
    RixDirectoryEdit->setReadOnly(true);
    algemeen->addRow(QStringLiteral("Rix directory"), RixDirectoryEdit);

    auto* financieel = new QFormLayout(FinancieelTabSheet);
    PrijsExclusiefBTWKeuzeDBComboBox =
        named(new QComboBox, QStringLiteral("PrijsExclusiefBTWKeuzeDBComboBox"));
    PrijsExclusiefBTWKeuzeDBComboBox->setEditable(true);
    PrijsExclusiefBTWKeuzeDBComboBox->addItems({QStringLiteral("J"), QStringLiteral("N")});
    PrijsExclusiefBTWKeuzeDBComboBox->lineEdit()->setMaxLength(1);
    PrijsExclusiefBTWKeuzeDBComboBox->setInsertPolicy(QComboBox::NoInsert);
    PrijsExclusiefBTWKeuzeDBComboBox->lineEdit()->installEventFilter(this);
    velden_.append({PrijsExclusiefBTWKeuzeDBComboBox, QStringLiteral("PrijsExclusiefBTWKeuze")});
    financieel->addRow(QStringLiteral("Subadministratie D/K ?"), PrijsExclusiefBTWKeuzeDBComboBox);
    const struct {
        const char* label;
        const char* name;
        const char* field;
        QLineEdit** edit;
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
        *v.edit = bind(new QLineEdit, v.name, v.field);
        financieel->addRow(QString::fromUtf8(v.label), *v.edit);
    }
    for (QLineEdit* e : {RekeningBetKortDBEdit, RekeningDebiteurDBEdit, RekeningCrediteurDBEdit,
                         RekeningKoersVerschilDBEdit})
        e->setMaxLength(8);

    auto* selectie = new QFormLayout(SelectieTabSheet);
    for (int i = 1; i <= 10; ++i) {
        const QByteArray name = "DebSelectieOmschrijving" + QByteArray::number(i) + "DBEdit";
        const QByteArray field = "DebSelectieOmschrijving" + QByteArray::number(i);
        auto* e = bind(new QLineEdit, name.constData(), field.constData());
        e->setMaxLength(25);
        DebSelectieOmschrijvingDBEdits << e;
        selectie->addRow(QStringLiteral("Debiteuren selectie omschrijving %1").arg(i), e);
    }

    auto* database = new QFormLayout(DatabaseTabSheet);
    DatabaseAliasDBEdit = bind(new QLineEdit, "DatabaseAliasDBEdit", "DatabaseAlias");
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
    DatabaseDirectoryEdit = named(new QLineEdit, QStringLiteral("DatabaseDirectoryEdit"));
    DatabaseDirectoryEdit->setReadOnly(true);
    VEKDirectoryDBEdit = bind(new QLineEdit, "VEKDirectoryDBEdit", "VEKDirectory");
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
    if (!tabel()->Active())
        tabel()->Open();
    PageControl->setCurrentWidget(AlgemeenTabSheet);
    RixDirectoryEdit->setText(BasisDirectory);
    const int nummer =
        tabel()->IsEmpty() ? 0 : tabel()->FieldByName(QStringLiteral("Nummer"))->AsInteger();
    DatabaseDirectoryEdit->setText(rix::sys::Paths::companyFolder(nummer));
    for (const char* f : {"BTWHoog", "BTWLaag"}) {
        tabel()->FieldByName(QString::fromUtf8(f))->DisplayFormat = QStringLiteral("0.00");
        tabel()->FieldByName(QString::fromUtf8(f))->EditFormat = QStringLiteral("0.00");
    }
    setModus(Modus::Bladeren);
    laadRecord();
}

void TOnderhoudBedrijfskonstantenForm::showEvent(QShowEvent* event)
{
    rix::ui::Form::showEvent(event);
    FormActivate();
}

void TOnderhoudBedrijfskonstantenForm::FormActivate()
{
    if (modus_ != Modus::Bladeren)
        return;
    setModus(Modus::Bladeren);
    tabel()->Locate(QStringLiteral("Nummer"), BedrijfsNummer);
    volgTabel();
}

void TOnderhoudBedrijfskonstantenForm::setModus(Modus modus)
{
    modus_ = modus;
    const bool bewerken = modus != Modus::Bladeren;
    for (QWidget* page : {FinancieelTabSheet, SelectieTabSheet, DatabaseTabSheet})
        page->setEnabled(bewerken);
    for (QLineEdit* e :
         {NaamDBEdit, AdresDBEdit, PostcodeDBEdit, WoonplaatsDBEdit, TelefoonNummerDBEdit,
          FaxNummerDBEdit, StdBackupDriveletterDBEdit, RixDirectoryEdit})
        e->setEnabled(bewerken);
    for (QWidget* w : std::initializer_list<QWidget*>{
             NieuwBitBtn, WijzigenBitBtn, VerwijderenBitBtn, AfsluitenBitBtn, NavigatorFirst,
             NavigatorPrior, NavigatorNext, NavigatorLast})
        w->setEnabled(!bewerken);
    OpslaanBitBtn->setEnabled(bewerken);
    AnnulerenBitBtn->setEnabled(bewerken);
}

void TOnderhoudBedrijfskonstantenForm::laadRecord()
{
    laden_ = true;
    auto* t = tabel();
    const bool leeg = !t->Active() || (t->IsEmpty() && t->State() == rix::db::DataSetState::Browse);
    for (const auto& [widget, field] : velden_) {
        const QString text = leeg ? QString() : t->FieldByName(field)->Text();
        if (auto* e = qobject_cast<QLineEdit*>(widget))
            e->setText(text);
        else if (auto* c = qobject_cast<QComboBox*>(widget))
            c->setEditText(text);
    }
    NummerDBText->setText(leeg ? QString() : t->FieldByName(QStringLiteral("Nummer"))->AsString());
    NaamDBText->setText(leeg ? QString() : t->FieldByName(QStringLiteral("Naam"))->AsString());
    laden_ = false;
}

void TOnderhoudBedrijfskonstantenForm::volgTabel()
{
    if (laden_ || modus_ == Modus::Nieuw)
        return;
    if (modus_ == Modus::Bladeren) {
        laden_ = true;
        const auto* t = tabel();
        NummerEdit->setText(!t->Active() || (t->Eof() && t->Bof())
                                ? QString()
                                : t->FieldByName(QStringLiteral("Nummer"))->AsString());
        laden_ = false;
    }
    laadRecord();
}

void TOnderhoudBedrijfskonstantenForm::schrijfRecord()
{
    auto* t = tabel();
    for (const auto& [widget, field] : velden_) {
        if (widget == DatabaseAliasDBEdit)
            continue;
        QString text;
        if (auto* e = qobject_cast<QLineEdit*>(widget))
            text = e->text();
        else if (auto* c = qobject_cast<QComboBox*>(widget))
            text = c->currentText();
        if (t->FieldByName(field)->Text() != text)
            t->FieldByName(field)->SetText(text);
    }
}

void TOnderhoudBedrijfskonstantenForm::NummerEditChange()
{
    if (laden_)
        return;
    const QString text = NummerEdit->text();
    const auto nummer = rix::sys::tryStrToInt(text);
    if (!text.isEmpty() && !nummer) {
        NummerEdit->clear();
        return;
    }
    if (modus_ == Modus::Bladeren) {
        if (nummer)
            tabel()->Locate(QStringLiteral("Nummer"), *nummer);
    } else if (nummer) {
        tabel()
            ->FieldByName(QStringLiteral("DatabaseDirectory"))
            ->SetAsString(rix::sys::Paths::companyFolder(*nummer));
    }
}

void TOnderhoudBedrijfskonstantenForm::nieuw(bool nummerHouden)
{
    const QString nummer = NummerEdit->text();
    setModus(Modus::Nieuw);
    PageControl->setCurrentWidget(AlgemeenTabSheet);
    tabel()->Append();
    tabel()
        ->FieldByName(QStringLiteral("DatabaseAlias"))
        ->SetAsString(QStringLiteral("RixDatabase"));
    tabel()->FieldByName(QStringLiteral("VEKDirectory"))->SetAsString(BasisDirectory);
    laadRecord();
    laden_ = true;
    NummerEdit->setText(nummerHouden ? nummer : QString());
    laden_ = false;
    if (nummerHouden) {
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

void TOnderhoudBedrijfskonstantenForm::WijzigenBitBtnClick()
{
    const auto nummer = rix::sys::tryStrToInt(NummerEdit->text());
    if (nummer && tabel()->Locate(QStringLiteral("Nummer"), *nummer)) {
        bewerktNummer_ = *nummer;
        setModus(Modus::Wijzigen);
        tabel()->Edit();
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

void TOnderhoudBedrijfskonstantenForm::OpslaanBitBtnClick()
{
    if (modus_ == Modus::Bladeren)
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
    if (modus_ == Modus::Wijzigen && nummer != bewerktNummer_) {
        MessageDlg(NummerNietWijzigen, MsgType::Information);
        PageControl->setCurrentWidget(AlgemeenTabSheet);
        NummerEdit->setFocus();
        return;
    }
    try {
        schrijfRecord();
        tabel()->FieldByName(QStringLiteral("Nummer"))->SetAsInteger(nummer);
        tabel()
            ->FieldByName(QStringLiteral("DatabaseDirectory"))
            ->SetAsString(rix::sys::Paths::companyFolder(nummer));
        tabel()->Post();
    } catch (const std::exception&) {
        MessageDlg(KanNietOpslaan, MsgType::Error);
        return;
    }
    const Modus was = modus_;
    setModus(Modus::Bladeren);
    if (was == Modus::Nieuw)
        maakBedrijf(nummer);
    volgTabel();
}

void TOnderhoudBedrijfskonstantenForm::maakBedrijf(int nummer)
{
    rix::data::CompanyRegister bedrijven(*tabel(), rix::sys::Paths::dataFolder());
    auto* voortgang = new TVoortgangForm(this);
    const auto uitkomst = bedrijven.CreateCompany(
        nummer,
        [voortgang](int max) {
            voortgang->InitForm(VoortgangTitel, max);
            voortgang->show();
            QCoreApplication::processEvents();
        },
        [voortgang] {
            voortgang->IncProgress();
            QCoreApplication::processEvents();
        });
    voortgang->close();
    switch (uitkomst) {
    case rix::data::CompanyRegister::CreateOutcome::Created:
        break;
    case rix::data::CompanyRegister::CreateOutcome::FolderInUse:
        MessageDlg(NummerInGebruik, MsgType::Error);
        break;
    case rix::data::CompanyRegister::CreateOutcome::CopyFailed:
        MessageDlg(AanmakenMislukt, MsgType::Error);
        break;
    }
}

void TOnderhoudBedrijfskonstantenForm::AnnulerenBitBtnClick()
{
    if (modus_ != Modus::Bladeren)
        tabel()->Cancel();
    setModus(Modus::Bladeren);
    volgTabel();
    NummerEdit->setFocus();
}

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
    t->Refresh();
    if (!t->IsEmpty())
        t->First();
    volgTabel();
}

void TOnderhoudBedrijfskonstantenForm::AfsluitenBitBtnClick()
{
    close();
}

bool TOnderhoudBedrijfskonstantenForm::FormCloseQuery()
{
    if (modus_ != Modus::Bladeren) {
        MessageDlg(NietOpgeslagen, MsgType::Information);
        return false;
    }
    tabel()->Close();
    return true;
}

void TOnderhoudBedrijfskonstantenForm::DirectoryBitBtnClick()
{
    const QString map = rix::ui::getExistingDirectory(this, QStringLiteral("Database directory"),
                                                      DirectoryEdit->text());
    if (map.isEmpty())
        return;
    DirectoryEdit->setText(map);
    if (VariantKode == QLatin1String("4"))
        VEKDirectoryDBEdit->setText(map);
    else
        tabel()->FieldByName(QStringLiteral("DatabaseDirectory"))->SetAsString(map);
}

void TOnderhoudBedrijfskonstantenForm::PrijsExclusiefBTWKeuzeExit()
{
    QComboBox* c = PrijsExclusiefBTWKeuzeDBComboBox;
    const QString text = c->currentText();
    if (text.isEmpty())
        return;
    const QString eerste = text.left(1).toUpper();
    if (eerste == QLatin1String("J") || eerste == QLatin1String("N")) {
        c->setEditText(eerste);
        return;
    }
    MessageDlg(OngeldigeKeuze, MsgType::Information);
    c->setFocus();
}

void TOnderhoudBedrijfskonstantenForm::PrijsExclusiefBTWKeuzeDblClick()
{
    QComboBox* c = PrijsExclusiefBTWKeuzeDBComboBox;
    const QString text = c->currentText().toUpper();
    c->setEditText(text == QLatin1String("J")   ? QStringLiteral("N")
                   : text == QLatin1String("N") ? QStringLiteral("J")
                   : text.isEmpty()             ? QStringLiteral("N")
                                                : c->currentText());
}

bool TOnderhoudBedrijfskonstantenForm::eventFilter(QObject* watched, QEvent* event)
{
    if (PrijsExclusiefBTWKeuzeDBComboBox &&
        watched == PrijsExclusiefBTWKeuzeDBComboBox->lineEdit()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            PrijsExclusiefBTWKeuzeDblClick();
            return true;
        }
        // Leaving the field, not the window: the refusal's own message box takes the focus too.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            PrijsExclusiefBTWKeuzeExit();
    }
    return rix::ui::Form::eventFilter(watched, event);
}

void TOnderhoudBedrijfskonstantenForm::FormKeyDown(QObject* sender, int& key,
                                                   Qt::KeyboardModifiers shift)
{
    if (modus_ != Modus::Bladeren) {
        if (key == Qt::Key_Escape) {
            key = 0;
            if (MessageDlg(AnnulerenVraag, MsgType::Confirmation, Buttons::YesNo) == Button::Yes)
                AnnulerenBitBtnClick();
        }
        return;
    }
    switch (key) {
    case Qt::Key_Up:
        key = 0;
        tabel()->Next();
        break;
    case Qt::Key_Down:
        key = 0;
        tabel()->Prior();
        break;
    case Qt::Key_Insert:
        key = 0;
        NieuwBitBtnClick();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = 0;
        WijzigenBitBtnClick();
        break;
    default:
        rix::ui::Form::FormKeyDown(sender, key, shift);
    }
}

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
    if (OnderhoudBedrijfskonstantenForm == this)
        OnderhoudBedrijfskonstantenForm = nullptr;
}
