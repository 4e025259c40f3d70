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

namespace
{

// A status post refused because another workstation changed the row since it was read.
class StatusGewijzigd : public rix::db::DatabaseError
{
public:
    using rix::db::DatabaseError::DatabaseError;
};

// The grid's orders: a status post is conditional on the status the row had when it was read.
// An invoice run sets the status of the orders it invoices; a post by row id alone would write
// the user's status over an order the run invoiced meanwhile.
class OrdersTabel : public rix::db::Table
{
public:
    using rix::db::Table::Table;

protected:
    void writeUpdate(qint64& rowId, const std::vector<QVariant>& values,
                     const std::vector<QVariant>& original) override
    {
        const int status = Definition().fieldIndex(QStringLiteral("Status"));
        const int nummer = Definition().fieldIndex(QStringLiteral("Nummer"));
        auto waarde = [](const QVariant& v) { return v.isNull() ? 0 : v.toInt(); };
        if (waarde(values[size_t(status)]) == waarde(original[size_t(status)])) {
            rix::db::Table::writeUpdate(rowId, values, original);
            return;
        }
        rix::db::Database& db = *GetDatabase();
        const QVariant n = original[size_t(nummer)];
        rix::db::Transaction t(db);
        // the header held first (on a server a row lock, so a run setting its status waits or
        // went first; SQLite's transaction holds the file), then its status as stored now
        const int gehouden =
            db.Execute(QStringLiteral("UPDATE facthfd SET Status = Status WHERE Nummer = ?"), {n});
        const QVariant nu =
            db.SelectValue(QStringLiteral("SELECT COALESCE(Status, 0) AS s FROM facthfd WHERE "
                                          "Nummer = ?"),
                           {n});
        if (gehouden == 0 || nu.isNull() || nu.toInt() != waarde(original[size_t(status)]))
            throw StatusGewijzigd(TOrdersFacturenForm::GewijzigdTekst(n.toLongLong()));
        rix::db::Table::writeUpdate(rowId, values, original);
        t.Commit();
    }
};

} // namespace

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
    OrdersTabel = new ::OrdersTabel(Hoofddatamodule->RixDatabase, QStringLiteral("facthfd"), this);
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
        if (!dynamic_cast<const StatusGewijzigd*>(&e))
            return;
        rix::ui::MessageDlg(e.message(), rix::ui::MsgType::Warning);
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
