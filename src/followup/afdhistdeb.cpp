/*
 * Drives the selection windows for the historical overviews: one shared base builds the fields and
 * handles printing, and two thin subclasses pass the side and set title and help context. The
 * print handler copies the fields into a HistorieSelectie, fetches the rows through HistorieRijen
 * and hands the document made by HistorieRapport to Uitvoeren. Checks on the J/N box while typing
 * and on leaving it are connected on the debtor side only.
 */
#include "followup/afdhistdeb.h"

#include "data/hoofddm.h"
#include "followup/afdhistdeb_regels.h"
#include "platform/sys/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

TAfdHistDebForm* AfdHistDebForm = nullptr;
TAfdHistCredForm* AfdHistCredForm = nullptr;

using namespace rix::followup;

using rix::dialogs::OngeldigeDatum;

TAfdHistForm::TAfdHistForm(bool crediteuren, QWidget* parent)
    : TAfdRelatieSelectieForm(crediteuren, parent)
{
    VanafDatumEdit = DatumVeld("VanafDatumEdit", QStringLiteral("Vanaf datum"), "DateTimePicker",
                               OngeldigeDatum::TekstBlijft);
    TotenmetDatum = DatumVeld("TotenmetDatum", QStringLiteral("Tot en met datum"),
                              "DateTimePicker1", OngeldigeDatum::TekstBlijft);
    RelatieVelden();
    EersteEnLaatste();
    JaNeeComboBox = new QComboBox(this);
    JaNeeComboBox->setObjectName(QStringLiteral("JaNeeComboBox"));
    JaNeeComboBox->setEditable(true);
    JaNeeComboBox->addItems({QStringLiteral("J"), QStringLiteral("N")});
    JaNeeComboBox->setCurrentText(QStringLiteral("N"));
    OptieLayout->addWidget(new QLabel(QStringLiteral("Gecomprimeerd"), this));
    OptieLayout->addWidget(JaNeeComboBox);
    // Creditors return here, so their J/N box gets neither of the handlers connected below. For
    // debtors AlleenCheckBox stays null, which AfdrukBitBtnClick tests before reading it.
    if (crediteuren) {
        AlleenCheckBox = new QCheckBox(QStringLiteral("Alleen fakturen"), this);
        AlleenCheckBox->setObjectName(QStringLiteral("AlleenCheckBox"));
        OptieLayout->addWidget(AlleenCheckBox);
        return;
    }
    connect(JaNeeComboBox, &QComboBox::currentTextChanged, this,
            [this] { rix::ui::guarded(JaNeeComboBox, [this] { JaNeeComboBoxChange(); }); });
    // Leaving the window or opening the list is no exit from the box.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* oud, QWidget* nieuw) {
        // An editable combo box gives the focus to its inner line edit, so descendants count as
        // the box too.
        auto inBox = [this](QWidget* w) {
            return w && (w == JaNeeComboBox || JaNeeComboBox->isAncestorOf(w));
        };
        if (inBox(oud) && nieuw && !inBox(nieuw) && nieuw->window() == this)
            rix::ui::guarded(JaNeeComboBox, [this] { JaNeeComboBoxExit(); });
    });
}

void TAfdHistForm::JaNeeComboBoxChange()
{
    // Setting the text fires the change signal again; the nested call finds the text already
    // reduced and stops. Typing "ja" thus ends as "J", and an empty text stays empty.
    const QString t = JaNeeComboBox->currentText();
    const QString eerste = t.left(1).toUpper();
    if (t != eerste)
        JaNeeComboBox->setCurrentText(eerste);
}

bool TAfdHistForm::JaNeeComboBoxExit()
{
    // Empty text may be left as it is; AfdrukBitBtnClick then treats it as not compressed.
    const QString t = JaNeeComboBox->currentText();
    if (t.isEmpty() || t == QLatin1String("J") || t == QLatin1String("N"))
        return true;
    rix::ui::MessageDlg(OngeldigeKeuzeTekst, rix::ui::MsgType::Information);
    // Back once the focus change that left the box is over.
    QTimer::singleShot(0, JaNeeComboBox, [this] { JaNeeComboBox->setFocus(); });
    return false;
}

void TAfdHistForm::AfdrukBitBtnClick()
{
    Uitvoering run(this);
    if (!DatumBereikInOrde(VanafDatumEdit, TotenmetDatum))
        return;
    HistorieSelectie s;
    s.crediteuren = crediteuren_;
    s.gecomprimeerd = JaNeeComboBox->currentText() == QLatin1String("J");
    s.alleenFakturen = AlleenCheckBox && AlleenCheckBox->isChecked();
    s.vanafDatum = VanafDatumEdit->date().value_or(QDate());
    s.totenmetDatum = TotenmetDatum->date().value_or(QDate());
    // When the range cannot be read the query is skipped, but the report is still generated, from
    // an empty list.
    const bool geldig = LeesBereik(s);
    const QList<HistorieRij> rijen =
        geldig ? HistorieRijen(*Hoofddatamodule->RixDatabase, s) : QList<HistorieRij>();
    Uitvoeren(HistorieRapport(rijen, s, rix::dialogs::BedrijfKop(), rix::sys::Clock::today()),
              rix::dialogs::FinancieleGroep, windowTitle());
}

TAfdHistDebForm::TAfdHistDebForm(QWidget* parent) : TAfdHistForm(false, parent)
{
    setWindowTitle(QStringLiteral("Afdrukken historisch overzicht debiteuren"));
    setProperty("helpContext", 56);
}

TAfdHistCredForm::TAfdHistCredForm(QWidget* parent) : TAfdHistForm(true, parent)
{
    setWindowTitle(QStringLiteral("Afdrukken historisch overzicht crediteuren"));
    setProperty("helpContext", 55);
}
