#include "invoicing/ordfakt.h"

#include "data/hoofddm.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/filter.h"
#include "platform/db/table.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

using rix::db::F;

TOrdersFacturenForm* OrdersFacturenForm = nullptr;

QString TOrdersFacturenForm::GewijzigdTekst(qint64 nummer)
{
    return QStringLiteral("Order %1 is intussen op een ander werkstation gewijzigd of "
                          "gefactureerd.\rEr is niets opgeslagen.")
        .arg(nummer);
}

TOrdersFacturenForm::TOrdersFacturenForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("OrdersFacturenForm"));
    setWindowTitle(QStringLiteral("Orders naar facturen"));
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    auto* hoofd = new QVBoxLayout(this);
    KopLabel = new QLabel(
        QStringLiteral("Overbrengen pakbonnen naar te factureren (status 2  --> 3)"), this);
    KopLabel->setObjectName(QStringLiteral("KopLabel"));
    hoofd->addWidget(KopLabel);
    // A status post is conditional on every value the row held when it was read (the layer's
    // default): an invoice run sets the status of the orders it invoices, and a post by row id
    // alone would write the user's status over an order the run invoiced meanwhile.
    OrdersTabel = new rix::db::Table(Hoofddatamodule->RixDatabase, QStringLiteral("facthfd"), this);
    OrdersDS = new rix::ui::DataSource(OrdersTabel, this);
    DBGrid1 = new rix::ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    hoofd->addWidget(DBGrid1, 1);
    AfsluitenBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenBitBtn->setObjectName(QStringLiteral("AfsluitenBitBtn"));
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(AfsluitenBitBtn);
    hoofd->addLayout(knoppen);
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { AfsluitenBitBtnClick(); });
    FormCreate();
}

TOrdersFacturenForm::~TOrdersFacturenForm() = default;

void TOrdersFacturenForm::FormCreate()
{
    OrdersTabel->SetIndexName(QStringLiteral("PakbonNummerIndex"));
    OrdersTabel->SetFilter(F(QStringLiteral("Status")) > 1);
    OrdersTabel->SetFiltered(true);
    OrdersTabel->Open();
    // The status goes only between 2 and 3 here; anything else keeps the old value.
    OrdersTabel->FieldByName(QStringLiteral("Status"))->OnValidate = [](rix::db::Field& f) {
        const int s = f.AsInteger();
        if (s != 2 && s != 3)
            rix::db::Abort();
    };
    // a refused post says so and shows the rows as they are stored now
    OrdersTabel->OnPostError = [this](rix::db::DataSet& t, const rix::db::DatabaseError& e,
                                      rix::db::DataAction& actie) {
        if (!dynamic_cast<const rix::db::RowChangedError*>(&e))
            return;
        rix::ui::MessageDlg(GewijzigdTekst(t.FieldByName(QStringLiteral("Nummer"))->AsInteger()),
                            rix::ui::MsgType::Warning);
        t.Cancel();
        t.Refresh();
        actie = rix::db::DataAction::Abort;
    };
    rix::ui::Column nummer{QStringLiteral("Nummer"), QStringLiteral("Nummer"), 70};
    nummer.ReadOnly = true;
    rix::ui::Column datum{QStringLiteral("Afleverdatum"), QStringLiteral("Afleverdatum"), 90};
    datum.ReadOnly = true;
    rix::ui::Column naam{QStringLiteral("DebiteurNaam"), QStringLiteral("Naam"), 200};
    naam.ReadOnly = true;
    rix::ui::Column plaats{QStringLiteral("DebiteurPlaats"), QStringLiteral("Plaats"), 150};
    plaats.ReadOnly = true;
    rix::ui::Column status{QStringLiteral("Status"), QStringLiteral("Status"), 50};
    status.Keys = rix::ui::KeyFilter::Digits;
    status.MaxLength = 1;
    DBGrid1->setDataSource(OrdersDS);
    DBGrid1->setColumns({nummer, datum, naam, plaats, status});
    DBGrid1->setEditing(true);
}

void TOrdersFacturenForm::AfsluitenBitBtnClick()
{
    close();
}

bool TOrdersFacturenForm::FormCloseQuery()
{
    // a status typed but not yet posted is saved, also when its row was not left
    DBGrid1->UpdateData();
    OrdersDS->UpdateRecord();
    if (OrdersTabel->State() == rix::db::DataSetState::Edit) {
        try {
            OrdersTabel->Post();
        } catch (const rix::db::AbortError&) {
            // refused and said so: the form closes on what is stored
        }
    }
    OrdersTabel->Close();
    return true;
}
