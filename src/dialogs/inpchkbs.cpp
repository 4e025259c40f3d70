/*
 * Asks for a document date in a dialog with a text edit and a date picker that follow each other.
 * The text is leading: the picker writes its date into the edit, and each change of the edit sets
 * the picker with its signals blocked. OK stores the text in Boekstukdatum once it proves to be a
 * date, Annuleren clears it, and each sets the flag that FormCloseQuery needs before it lets the
 * box close.
 */
#include "dialogs/inpchkbs.h"

#include "dialogs/seldatum_regels.h"
#include "platform/sys/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/focus.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}
} // namespace

TInputcheckdatumboxBasis::TInputcheckdatumboxBasis(const QString& question, QWidget* parent)
    : rix::ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Boekstukdatum "));
    // Fixed border without border icons: OK or "Annuleren" is the way out.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setDefaultCloseAction(rix::ui::CloseAction::Free);

    auto* outer = new QVBoxLayout(this);
    // The box always takes the size its contents ask for and cannot be resized by hand.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    vraagRij_ = new QGridLayout;
    Label1 = label(this, "Label1", question);
    vraagRij_->addWidget(Label1, 0, 0);
    vraagRij_->setColumnStretch(2, 1);
    outer->addLayout(vraagRij_);

    Label2 = label(this, "Label2", QStringLiteral("Datum ingave als volgt: dd-mm-yyyy"));
    outer->addWidget(Label2);

    auto* info = new QGridLayout;
    Label3 = label(this, "Label3", QStringLiteral("Dagboekkode: "));
    DagboekLabel = label(this, "DagboekLabel", QString());
    Label4 = label(this, "Label4", QStringLiteral("Boekjaar: "));
    BoekjaarLabel = label(this, "BoekjaarLabel", QString());
    Label5 = label(this, "Label5", QStringLiteral("Periode: "));
    PeriodeLabel = label(this, "PeriodeLabel", QString());
    info->addWidget(Label3, 0, 0);
    info->addWidget(DagboekLabel, 0, 1);
    info->addWidget(Label4, 1, 0);
    info->addWidget(BoekjaarLabel, 1, 1);
    info->addWidget(Label5, 2, 0);
    info->addWidget(PeriodeLabel, 2, 1);
    info->setColumnStretch(2, 1);
    outer->addLayout(info);

    auto* dateRow = new QHBoxLayout;
    DateEdit = new rix::ui::MaskEdit(QStringLiteral("!99/99/9999;1; "), this);
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    // Ten characters is exactly a date as dd-mm-yyyy.
    DateEdit->setMaxLength(10);
    DateTimePicker = new rix::ui::DatePicker(this);
    DateTimePicker->setObjectName(QStringLiteral("DateTimePicker"));
    dateRow->addWidget(DateEdit);
    dateRow->addWidget(DateTimePicker);
    dateRow->addStretch();
    outer->addLayout(dateRow);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    AnnulerenButton = new QPushButton(QStringLiteral("Annuleren"), this);
    AnnulerenButton->setObjectName(QStringLiteral("AnnulerenButton"));
    // Otherwise this button would become the default as soon as it had the focus, taking that role
    // from OK.
    AnnulerenButton->setAutoDefault(false);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(Button1);
    knoppen->addWidget(AnnulerenButton);
    knoppen->addStretch();
    outer->addLayout(knoppen);

    rix::ui::onEnter(DateEdit, [this] {
        // After the focus event itself, or the click that brought it would deselect again.
        QMetaObject::invokeMethod(
            this, [this] { DateEditEnter(); }, Qt::QueuedConnection);
    });
    // Only a move to another control of this box leaves the edit; OK checks for itself.
    rix::ui::onExit(
        DateEdit,
        [this] {
            if (QApplication::focusWidget() != Button1 &&
                QApplication::focusWidget() != AnnulerenButton)
                DateEditExit();
        },
        rix::ui::WhileAway::Skipped);
    rix::ui::onEnter(
        DateTimePicker, [this] { DateTimePickerEnter(); }, rix::ui::WhileAway::Skipped);
    connect(DateEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(DateEdit, [this] { DateEditChange(); }); });
    connect(DateTimePicker, &QDateEdit::dateChanged, this,
            [this] { rix::ui::guarded(DateTimePicker, [this] { DateTimePickerChange(); }); });
    connect(Button1, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(Button1, [this] { Button1Click(); }); });
    connect(AnnulerenButton, &QPushButton::clicked, this, [this] { AnnulerenButtonClick(); });

    // Comes last because setting the text fires textChanged, and DateEditChange needs the picker
    // to exist. This way the picker starts on today as well.
    FormCreate();
}

void TInputcheckdatumboxBasis::FormCreate()
{
    SetDateEditText(rix::sys::dateToStr(rix::dialogs::DatumVandaag()));
}

// The other methods read the text through this one and write it through SetDateEditText; only
// selecting and focusing go to DateEdit directly.
QString TInputcheckdatumboxBasis::DateEditText() const
{
    return DateEdit->text();
}

void TInputcheckdatumboxBasis::SetDateEditText(const QString& text)
{
    DateEdit->setText(text);
}

void TInputcheckdatumboxBasis::DateEditEnter()
{
    DateEdit->selectAll();
}

void TInputcheckdatumboxBasis::DateEditChange()
{
    const QDate d = rix::dialogs::BoekstukdatumRegel::alsDatum(DateEditText());
    // Without the block setDate would fire dateChanged and DateTimePickerChange would write into
    // the edit. A half-typed date, which is not valid yet and puts the picker on today, would then
    // be overwritten by today's date while the user types.
    const QSignalBlocker block(DateTimePicker);
    DateTimePicker->setDate(d.isValid() ? d : rix::dialogs::DatumVandaag());
}

// Returns false after a refusal, with the message shown and the focus back in the edit, so that
// Button1Click can stop on it.
bool TInputcheckdatumboxBasis::DateEditExit()
{
    QString text = DateEditText();
    const auto uitkomst =
        rix::dialogs::BoekstukdatumRegel::verlaat(text, rix::dialogs::DatumVandaag().year());
    // verlaat can change the text, for instance by completing the year. It is written back only
    // when it differs, and before the check on the outcome, so the edit shows the same text that
    // the message is about.
    if (text != DateEditText())
        SetDateEditText(text);
    if (uitkomst == rix::dialogs::BoekstukdatumRegel::Uitkomst::Ongeldig) {
        rix::ui::MessageDlg(rix::dialogs::DatumWeigering(text), rix::ui::MsgType::Error);
        DateEdit->setFocus();
        return false;
    }
    return true;
}

void TInputcheckdatumboxBasis::DateTimePickerEnter()
{
    // Blocked so that merely entering the picker leaves the typed date in the edit alone; only a
    // change of the picker's date replaces it.
    const QSignalBlocker block(DateTimePicker);
    DateTimePicker->setDate(rix::dialogs::DatumVandaag());
}

// The new text fires DateEditChange, which sets the picker to the same date under a block, so the
// round ends there.
void TInputcheckdatumboxBasis::DateTimePickerChange()
{
    SetDateEditText(rix::sys::dateToStr(DateTimePicker->date()));
}

void TInputcheckdatumboxBasis::Button1Click()
{
    // Tested first, so that an empty edit gets its own warning and the box stays open.
    if (rix::dialogs::BoekstukdatumRegel::nietsIngevoerd(DateEditText())) {
        rix::ui::MessageDlg(QStringLiteral("U heeft geen datum ingevoerd!"),
                            rix::ui::MsgType::Warning);
        return;
    }
    // OK can be reached without leaving the edit (Enter), and a text with only a year passes
    // the leave check: the caller must never get a text that is no date.
    if (!DateEditExit())
        return;
    if (!rix::dialogs::BoekstukdatumRegel::alsDatum(DateEditText()).isValid()) {
        rix::ui::MessageDlg(rix::dialogs::DatumWeigering(DateEditText()), rix::ui::MsgType::Error);
        DateEdit->setFocus();
        return;
    }
    // Read again from the edit, because DateEditExit may have completed the text since the click.
    Boekstukdatum = DateEditText();
    // Set before accept, so that FormCloseQuery already answers true if closing asks it.
    okGekozen_ = true;
    accept();
}

void TInputcheckdatumboxBasis::AnnulerenButtonClick()
{
    // An empty Boekstukdatum tells the caller that no date was chosen; after OK it is never empty.
    Boekstukdatum.clear();
    geannuleerd_ = true;
    reject();
}

// Both flags start the box as unanswered, so a close by any way other than the two buttons is
// refused when this is asked.
bool TInputcheckdatumboxBasis::FormCloseQuery()
{
    return okGekozen_ || geannuleerd_;
}
