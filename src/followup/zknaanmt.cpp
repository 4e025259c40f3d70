/*
 * Lets the user pick a reminder text from a table and hands one field of the chosen row back to
 * the caller. The base form does all the work on whichever table it is given; the two derived
 * forms supply only the table, the caption and the object name. KiesAanmTekst builds the right
 * one, runs it modally, reads the current row through Huidig and then closes the table.
 */
#include "followup/zknaanmt.h"

#include "data/hoofddm.h"
#include "platform/db/table.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

// The table is opened before the controls are tied to it. Table, data source and controls are
// children of the form and go with it.
TZoekenAanmTekstBasis::TZoekenAanmTekstBasis(const QString& tabel, const QString& caption,
                                             QWidget* parent)
    : Form(parent)
{
    setWindowTitle(caption);
    Tabel = new rix::db::Table(Hoofddatamodule->RixDatabase, tabel, this);
    Tabel->Open();
    TekstDS = new rix::ui::DataSource(Tabel, this);
    // Together with the read-only column and memo, this keeps the search from changing texts by
    // typing.
    TekstDS->AutoEdit = false;

    DBGrid1 = new rix::ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(TekstDS);
    rix::ui::Column kode{QStringLiteral("TekstKode"), QStringLiteral("Kode"), 60};
    kode.ReadOnly = true;
    DBGrid1->setColumns({kode});
    DBNavigator1 = new rix::ui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(TekstDS);
    TekstDBMemo = new rix::ui::DBMemo(this);
    TekstDBMemo->setObjectName(QStringLiteral("TekstDBMemo"));
    TekstDBMemo->setDataSource(TekstDS);
    TekstDBMemo->setDataField(QStringLiteral("Tekst"));
    TekstDBMemo->setReadOnly(true);
    SelecterenBitBtn = new QPushButton(QStringLiteral("&Selecteren"), this);
    SelecterenBitBtn->setObjectName(QStringLiteral("SelecterenBitBtn"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(DBNavigator1);
    layout->addWidget(new QLabel(QStringLiteral("Aanmanings tekst"), this));
    layout->addWidget(TekstDBMemo, 1);
    layout->addWidget(SelecterenBitBtn);

    connect(SelecterenBitBtn, &QPushButton::clicked, this, [this] { SelecterenBitBtnClick(); });
    // A double click on a row does the same as the button.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { SelecterenBitBtnClick(); });
}

void TZoekenAanmTekstBasis::SelecterenBitBtnClick()
{
    accept();
}

QVariant TZoekenAanmTekstBasis::Huidig(const QString& veld) const
{
    // A closed table is treated like an empty one and gives a null variant, so the field is not
    // looked up without a row.
    if (!Tabel->Active() || Tabel->IsEmpty())
        return {};
    return Tabel->FieldByName(veld)->Value();
}

TZoekenAanmaningtekstenForm::TZoekenAanmaningtekstenForm(QWidget* parent)
    : TZoekenAanmTekstBasis(QStringLiteral("AanMText"), QStringLiteral("Zoeken aanmanings teksten"),
                            parent)
{
    setObjectName(QStringLiteral("ZoekenAanmaningtekstenForm"));
}

TZoekenAanmaningSluittekstenForm::TZoekenAanmaningSluittekstenForm(QWidget* parent)
    : TZoekenAanmTekstBasis(QStringLiteral("AanMSTxt"),
                            QStringLiteral("Zoeken aanmanings sluitteksten"), parent)
{
    setObjectName(QStringLiteral("ZoekenAanmaningSluittekstenForm"));
}

QVariant rix::followup::KiesAanmTekst(QWidget* parent, bool sluittekst, const QString& veld)
{
    // The pointer deletes the form on return even though it has a parent; a Qt child takes itself
    // off its parent's list when deleted, so it is not deleted twice.
    std::unique_ptr<TZoekenAanmTekstBasis> z;
    if (sluittekst)
        z = std::make_unique<TZoekenAanmaningSluittekstenForm>(parent);
    else
        z = std::make_unique<TZoekenAanmaningtekstenForm>(parent);
    z->exec();
    // Has to come before Close, because Huidig returns null once the table is inactive.
    const QVariant v = z->Huidig(veld);
    z->Tabel->Close();
    return v;
}
