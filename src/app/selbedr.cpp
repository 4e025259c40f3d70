/*
 * Lets the user pick a company by number and opens its database. Each change of the number field,
 * whether typed, spun or set by code, leads to BedrijfsnummerEditChange, which looks the number up
 * in the shared company table, shows name and place and enables the select button only on a match.
 * Selecting looks the record up once more and passes it to the data module. The flag selected_
 * decides whether the dialog may close. The data module must exist before the form is constructed.
 */
#include "app/selbedr.h"

#include "app/ondbedr.h"
#include "data/hoofddm.h"
#include "platform/sys/formats.h"
#include "platform/sys/paths.h"
#include "platform/ui/messages.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The current instance: set by the constructor and cleared by the destructor, so that callers can
// reuse an open dialog instead of making a second one.
TSelectBedrijfForm* SelectBedrijfForm = nullptr;
std::function<void()> TSelectBedrijfForm::ProgrammaAfsluiten;

namespace
{
// Upper limit for stepping only; typing can still enter a larger number of up to eight digits.
constexpr int HoogsteNummer = 32767;
}

TSelectBedrijfForm::TSelectBedrijfForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("SelectBedrijfForm"));
    SelectBedrijfForm = this;
    setWindowTitle(QStringLiteral("Selecteer bedrijf"));
    // No close box: the dialog ends through "&Selecteren" or by ending the program.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    auto make = [this](auto* w, const char* name) {
        w->setObjectName(QString::fromUtf8(name));
        return w;
    };
    Label1 = make(new QLabel(QStringLiteral("Bedrijfsnummer"), this), "Label1");
    Label2 = make(new QLabel(QStringLiteral("Bedrijfsnaam"), this), "Label2");
    Label3 = make(new QLabel(QStringLiteral("Plaats"), this), "Label3");
    BedrijfsnummerEdit = make(new QLineEdit(this), "BedrijfsnummerEdit");
    BedrijfsnummerEdit->setMaxLength(8);
    // Digits only, so no sign can be typed. The largest entry, 99999999, fits a 32-bit int.
    BedrijfsnummerEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,8}")), BedrijfsnummerEdit));
    SpinButtonUp = make(new QToolButton(this), "SpinButtonUp");
    SpinButtonUp->setArrowType(Qt::UpArrow);
    SpinButtonDown = make(new QToolButton(this), "SpinButtonDown");
    SpinButtonDown->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {SpinButtonUp, SpinButtonDown}) {
        // Without focus of their own, the buttons leave the cursor in the number field while they
        // are clicked.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(18, 12);
    }
    BedrijfsnaamEdit = make(new QLineEdit(this), "BedrijfsnaamEdit");
    BedrijfsnaamEdit->setReadOnly(true);
    BedrijfsnaamEdit->setFocusPolicy(Qt::NoFocus);
    PlaatsEdit = make(new QLineEdit(this), "PlaatsEdit");
    PlaatsEdit->setReadOnly(true);
    PlaatsEdit->setFocusPolicy(Qt::NoFocus);
    SelecterenBitBtn =
        make(new QPushButton(QStringLiteral("&Selecteren"), this), "SelecterenBitBtn");
    // Enter triggers this button, but only once a lookup has found a company and enabled it.
    SelecterenBitBtn->setDefault(true);
    SelecterenBitBtn->setEnabled(false);
    BedrijfsgegevensBitBtn = make(new QPushButton(QStringLiteral("&Bedrijfsgegevens..."), this),
                                  "BedrijfsgegevensBitBtn");
    AfsluitenBitBtn =
        make(new QPushButton(QStringLiteral("&Afsluiten RIX"), this), "AfsluitenBitBtn");

    auto* spinBox = new QVBoxLayout;
    spinBox->setSpacing(0);
    spinBox->addWidget(SpinButtonUp);
    spinBox->addWidget(SpinButtonDown);
    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(BedrijfsnummerEdit);
    numberRow->addLayout(spinBox);
    numberRow->addStretch();
    grid->addLayout(numberRow, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(BedrijfsnaamEdit, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(PlaatsEdit, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SelecterenBitBtn);
    buttons->addWidget(BedrijfsgegevensBitBtn);
    buttons->addWidget(AfsluitenBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    BedrijfsnaamEdit->setMinimumWidth(260);

    connect(BedrijfsnummerEdit, &QLineEdit::textChanged, this,
            [this] { BedrijfsnummerEditChange(); });
    connect(SpinButtonUp, &QToolButton::clicked, this, [this] { SpinButtonUpClick(); });
    connect(SpinButtonDown, &QToolButton::clicked, this, [this] { SpinButtonDownClick(); });
    connect(SelecterenBitBtn, &QPushButton::clicked, this, [this] { SelecterenBitBtnClick(); });
    connect(BedrijfsgegevensBitBtn, &QPushButton::clicked, this,
            [this] { BedrijfsgegevensBitBtnClick(); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { AfsluitenBitBtnClick(); });
    BedrijfsnummerEdit->installEventFilter(this);

    // Comes last because it fills the edits made above and relies on their connections.
    FormCreate();
}

// Resets the global company number, so merely opening this dialog drops the earlier choice. The
// table is refreshed and put on its first record, whose number becomes the proposal.
void TSelectBedrijfForm::FormCreate()
{
    BasisDirectory = rix::sys::Paths::baseFolder();
    BedrijfsNummer = 0;
    auto* tabel = Hoofddatamodule->BedrijfsKonstantenTabel;
    tabel->Open();
    tabel->Refresh();
    tabel->First();
    BedrijfsnummerEdit->setText(
        tabel->IsEmpty() ? QString() : tabel->FieldByName(QStringLiteral("Nummer"))->AsString());
    // Called explicitly because textChanged fires only on a real change: with an empty table the
    // field goes from empty to empty and no signal comes.
    BedrijfsnummerEditChange();
}

void TSelectBedrijfForm::showEvent(QShowEvent* event)
{
    rix::ui::Form::showEvent(event);
    FormActivate();
}

void TSelectBedrijfForm::FormActivate()
{
    BedrijfsnummerEdit->setFocus();
}

bool TSelectBedrijfForm::eventFilter(QObject* watched, QEvent* event)
{
    // A click in the number field selects its whole text.
    if (watched == BedrijfsnummerEdit && event->type() == QEvent::MouseButtonRelease) {
        // After the edit has handled the click itself, so its own selection does not win.
        QTimer::singleShot(0, BedrijfsnummerEdit, [e = BedrijfsnummerEdit] { e->selectAll(); });
    }
    // The click is passed on, not swallowed, so the edit still places its cursor before the queued
    // selectAll runs.
    return rix::ui::Form::eventFilter(watched, event);
}

void TSelectBedrijfForm::BedrijfsnummerEditChange()
{
    const auto nummer = rix::sys::tryStrToInt(BedrijfsnummerEdit->text());
    auto* tabel = Hoofddatamodule->BedrijfsKonstantenTabel;
    // Checked from left to right: the number is used only if the text parsed, and Locate runs only
    // on an open table. Locate also moves the table to the record found, which the field reads
    // below depend on.
    if (nummer && tabel->Active() && tabel->Locate(QStringLiteral("Nummer"), *nummer)) {
        BedrijfsnaamEdit->setText(tabel->FieldByName(QStringLiteral("Naam"))->AsString());
        PlaatsEdit->setText(tabel->FieldByName(QStringLiteral("Woonplaats"))->AsString());
        SelecterenBitBtn->setEnabled(true);
    } else {
        BedrijfsnaamEdit->clear();
        PlaatsEdit->clear();
        SelecterenBitBtn->setEnabled(false);
    }
}

// Steps the number itself, not the records, so it can land on a number without a company; the
// select button is then disabled. Empty text counts as 0: up gives 1, down stays at 0. A typed
// 99999999 goes to 32767 on either step.
void TSelectBedrijfForm::spin(int delta)
{
    const int nummer = rix::sys::tryStrToInt(BedrijfsnummerEdit->text()).value_or(0);
    BedrijfsnummerEdit->setText(QString::number(std::clamp(nummer + delta, 0, HoogsteNummer)));
}

void TSelectBedrijfForm::SpinButtonUpClick()
{
    spin(1);
}

void TSelectBedrijfForm::SpinButtonDownClick()
{
    spin(-1);
}

// The arrow keys act like the spin buttons. Setting key to 0 marks it as handled; the other keys
// go to the base form.
void TSelectBedrijfForm::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Up) {
        spin(1);
        key = 0;
    } else if (key == Qt::Key_Down) {
        spin(-1);
        key = 0;
    } else if (key == Qt::Key_Escape) {
        key = 0; // no cancel key
    } else {
        rix::ui::Form::FormKeyDown(sender, key, shift);
    }
}

void TSelectBedrijfForm::BedrijfsgegevensBitBtnClick()
{
    (OnderhoudBedrijfskonstantenForm ? OnderhoudBedrijfskonstantenForm
                                     : new TOnderhoudBedrijfskonstantenForm(this))
        ->exec();
    // The maintenance form works on company data, so the table is made sure to be open and the
    // lookup is repeated. The number text has not changed, so no signal would refresh name and
    // place.
    Hoofddatamodule->BedrijfsKonstantenTabel->Open();
    BedrijfsnummerEditChange();
}

void TSelectBedrijfForm::AfsluitenBitBtnClick()
{
    // Here the flag only gets the dialog past FormCloseQuery; it does not mean that a company was
    // chosen. The result code Rejected tells the two endings apart.
    selected_ = true; // let the dialog go: the program ends
    done(QDialog::Rejected);
    if (ProgrammaAfsluiten)
        ProgrammaAfsluiten();
}

// Refuses to close until one of the two ending buttons has set the flag.
bool TSelectBedrijfForm::FormCloseQuery()
{
    return selected_;
}

void TSelectBedrijfForm::SelecterenBitBtnClick()
{
    auto* tabel = Hoofddatamodule->BedrijfsKonstantenTabel;
    const auto nummer = rix::sys::tryStrToInt(BedrijfsnummerEdit->text());
    // Locate is repeated to put the shared table on the chosen record, since the name is read from
    // it next.
    if (!nummer || !tabel->Locate(QStringLiteral("Nummer"), *nummer))
        return;
    const QString naam = tabel->FieldByName(QStringLiteral("Naam"))->AsString();
    // The dialog closes only once the company's database is open; on failure it stays, with
    // nothing selected, so another company can be chosen.
    try {
        Hoofddatamodule->SelecteerBedrijf(*nummer, naam);
    } catch (const rix::db::DatabaseError& e) {
        rix::ui::MessageDlg(e.message(), rix::ui::MsgType::Error);
        // BedrijfsnummerEditChange disables the select button when the table is closed, so it is
        // opened first in case the failed attempt closed it.
        tabel->Open();
        BedrijfsnummerEditChange();
        BedrijfsnummerEdit->setFocus();
        return;
    }
    // Set only after SelecteerBedrijf has returned, so an exception leaves the dialog locked open.
    selected_ = true;
    done(QDialog::Accepted);
}

TSelectBedrijfForm::~TSelectBedrijfForm()
{
    // Clears the global only if it still points here, so a newer instance stays registered and no
    // caller gets a dangling pointer.
    if (SelectBedrijfForm == this)
        SelectBedrijfForm = nullptr;
}
