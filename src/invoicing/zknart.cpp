#include "invoicing/zknart.h"

#include "data/globals.h"
#include "data/hoofddm.h"
#include "invoicing/afdart_regels.h"
#include "platform/db/filter.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
class DubbelKlik : public QObject
{
public:
    DubbelKlik(TZoekenArtikelBasis* f) : QObject(f), f_(f) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick)
            rix::ui::guarded(o, [this] { f_->SelecterenBitBtnClick(); });
        return false;
    }

private:
    TZoekenArtikelBasis* f_;
};
} // namespace

TZoekenArtikelBasis::TZoekenArtikelBasis(const Instelling& i, QWidget* parent)
    : rix::ui::Form(parent), i_(i)
{
    setWindowTitle(i_.caption);
    auto* hoofd = new QVBoxLayout(this);
    auto* zoek = new QHBoxLayout;
    ZoekEdit = new QLineEdit(this);
    ZoekEdit->setObjectName(QStringLiteral("ZoekEdit"));
    auto* label = new QLabel(i_.zoekLabel, this);
    label->setBuddy(ZoekEdit);
    zoek->addWidget(label);
    zoek->addWidget(ZoekEdit, 1);
    hoofd->addLayout(zoek);
    Tabel = new rix::db::Table(Hoofddatamodule->RixDatabase, i_.tabel, this);
    Tabel->SetIndexFieldNames(i_.volgorde);
    Tabel->Open();
    auto* ds = new rix::ui::DataSource(Tabel, this);
    DBGrid1 = new rix::ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(ds);
    QList<rix::ui::Column> kolommen;
    for (const auto& [veld, titel] : i_.kolommen) {
        rix::ui::Column c{veld, titel};
        c.ReadOnly = true;
        kolommen << c;
    }
    DBGrid1->setColumns(kolommen);
    DBGrid1->installEventFilter(new DubbelKlik(this));
    for (QWidget* w : DBGrid1->findChildren<QWidget*>())
        w->installEventFilter(new DubbelKlik(this));
    hoofd->addWidget(DBGrid1, 1);
    auto* knoppen = new QHBoxLayout;
    SelecterenBitBtn = new QPushButton(QStringLiteral("  &Selecteren"), this);
    SelecterenBitBtn->setObjectName(QStringLiteral("SelecterenBitBtn"));
    AfsluitenBitBtn = new QPushButton(QStringLiteral("&Afsluiten"), this);
    AfsluitenBitBtn->setObjectName(QStringLiteral("AfsluitenBitBtn"));
    SelecterenBitBtn->setAutoDefault(false);
    AfsluitenBitBtn->setAutoDefault(false);
    knoppen->addWidget(SelecterenBitBtn);
    knoppen->addWidget(AfsluitenBitBtn);
    hoofd->addLayout(knoppen);
    connect(ZoekEdit, &QLineEdit::textChanged, this,
            [this] { rix::ui::guarded(ZoekEdit, [this] { ZoekEditChange(); }); });
    connect(SelecterenBitBtn, &QPushButton::clicked, this,
            [this] { rix::ui::guarded(SelecterenBitBtn, [this] { SelecterenBitBtnClick(); }); });
    connect(AfsluitenBitBtn, &QPushButton::clicked, this, [this] { reject(); });
}

void TZoekenArtikelBasis::ZoekEditChange()
{
    // The typed text is the start of the value, taken literally ("*", "%" and quotes too).
    const QString t = ZoekEdit->text();
    Tabel->SetFilter(t.isEmpty() ? rix::db::Filter()
                                 : rix::db::F(i_.zoekveld).StartsWith(t, rix::db::CaseInsensitive));
    Tabel->SetFiltered(!t.isEmpty());
    Tabel->First();
}

void TZoekenArtikelBasis::SelecterenBitBtnClick()
{
    if (Tabel->IsEmpty()) {
        rix::ui::MessageDlg(i_.nietsGekozen, rix::ui::MsgType::Information);
        return;
    }
    Kode = Tabel->FieldByName(i_.kodeVeld)->AsString();
    Geselecteerd = true;
    accept();
}

void TZoekenArtikelBasis::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    switch (key) {
    case Qt::Key_Up:
        Tabel->Prior();
        key = 0;
        return;
    case Qt::Key_Down:
        Tabel->Next();
        key = 0;
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = 0;
        SelecterenBitBtnClick();
        return;
    case Qt::Key_Escape:
        key = 0;
        reject();
        return;
    default:
        rix::ui::Form::FormKeyDown(sender, key, shift);
    }
}

TZoekenArtikelGroepForm::TZoekenArtikelGroepForm(QWidget* parent)
    : TZoekenArtikelBasis({QStringLiteral("Artikelgroep zoeken"),
                           QStringLiteral("artgpn"),
                           QStringLiteral("Omschrijving"),
                           QStringLiteral("Omschrijving"),
                           QStringLiteral("Kode"),
                           QStringLiteral("Omschrijving"),
                           QStringLiteral("Er is geen Artikelgroep geselecteerd"),
                           {{QStringLiteral("Kode"), QStringLiteral("Kode")},
                            {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving")}}},
                          parent)
{
    setObjectName(QStringLiteral("ZoekenArtikelGroepForm"));
}

TZoekenArtikelForm::TZoekenArtikelForm(QWidget* parent)
    : TZoekenArtikelBasis(
          {QStringLiteral("Artikel zoeken"),
           QStringLiteral("art"),
           QStringLiteral("Zoekkode"),
           QStringLiteral("Zoekkode"),
           rix::invoicing::artikelKodeAlpha(VariantKode) ? QStringLiteral("KodeAlpha")
                                                         : QStringLiteral("Kode"),
           QStringLiteral("Zoekkode"),
           QStringLiteral("Er is geen Artikel geselecteerd"),
           {{rix::invoicing::artikelKodeAlpha(VariantKode) ? QStringLiteral("KodeAlpha")
                                                           : QStringLiteral("Kode"),
             QStringLiteral("Kode")},
            {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving")},
            {QStringLiteral("Zoekkode"), QStringLiteral("Zoekkode")}}},
          parent)
{
    setObjectName(QStringLiteral("ZoekenArtikelForm"));
}
